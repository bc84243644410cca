/*
 * Turns ADPCM codes that the board supplies one at a time into a sound level that holds from one
 * beat to the next. The port functions at the end only latch a code, a mode or the reset line;
 * decoding waits for a beat. A master's beats come from its timer and a slave's from falling edges
 * of VCLK, and both lead to the same tick. That tick lets the board's callback supply a code,
 * decodes it, and brings the stream up to date before the level changes.
 */
#include "audio/pcm/msm5205.h"

#include <string>
#include <utility>

#include "audio/adpcm_decoder.h"
#include "audio/chip.h"
#include "core/timer.h"

namespace vesk {
namespace {

class MSM5205Voice {
public:
    struct Wiring {
        int number = 0;  // what the timer and the callback are given
        int clock = 0;
        int initial_mode = 0;
        void (*vclk_callback)(int chip) = nullptr;
        Timer* timer = nullptr;  // calls `tick`
    };

    // The wiring has to be stored first: the reset takes its mode, clock and timer from it, and
    // the saved state its number.
    bool start(const MixerInput& output, const Wiring& wiring) {
        wiring_ = wiring;
        reset();
        register_state();
        return wiring.timer &&
               stream_.create<&MSM5205Voice::render>(this, output, Machine->audio_sample_rate);
    }

    void reset() {
        data_ = 0;
        vclk_ = reset_held_ = false;
        decoder_ = {};
        set_mode(wiring_.initial_mode);
    }

    // Mode 5 has bit 2 set, for four-bit codes, and 1 in its low bits, for a divisor of 48. With
    // the same divisor as before the timer is left alone, so a change of width or a repeated write
    // does not shift the beat.
    void set_mode(int mode) {
        four_bits_ = bit(mode, 2);
        const int prescaler = prescalers[bits(mode, 0, 2)];
        if (std::exchange(prescaler_, prescaler) == prescaler) return;
        arm_timer(period());
    }

    // The timer comes back with the state, as it stood.
    void after_load() {
        // The prescaler is used as a divisor, so a loaded value outside the table becomes slave.
        if (std::ranges::find(prescalers, prescaler_) == std::end(prescalers)) prescaler_ = slave;
        data_ &= 0x0f;
        decoder_.keep_in_range();
    }

    bool is_master() const { return prescaler_ != slave; }

    // A three-bit code lacks the lowest bit of a four-bit one.
    void set_data(int data) { data_ = four_bits_ ? bits(data, 0, 4) : bits(data, 0, 3) * 2; }
    void set_reset(bool held) { reset_held_ = held; }
    void set_volume(int volume) { mixer_set_channel_volume(stream_.channel(), volume); }

    void set_vclk(bool level) {
        if (std::exchange(vclk_, level) && !level) tick();
    }

    void tick() {
        // Comes before the decoding, so that a code or reset level set by the callback counts in
        // this same tick.
        if (wiring_.vclk_callback) wiring_.vclk_callback(wiring_.number);

        // Stays a fresh decoder while reset is held, which drops both the signal and the step.
        OkiAdpcmDecoder next;
        if (!reset_held_) {
            next = decoder_;
            next.decode(data_);
        }
        // Output up to this moment must still be rendered with the old signal. An unchanged signal
        // needs no catching up.
        if (next.signal != decoder_.signal) stream_.catch_up();
        decoder_ = next;
    }

private:
    static constexpr int slave = 0;
    static constexpr int prescalers[] = {96, 48, 64, slave};

    // Between two codes a master asks for; 0 for a slave, or a master without a clock.
    double period() const {
        // A clock of 384000 divided by 48 gives 8000 codes a second, 125 microseconds apart. A
        // clock below the divisor gives a rate of 0, and so no beat.
        const int rate = is_master() ? wiring_.clock / prescaler_ : 0;
        return rate > 0 ? 1.0 / rate : 0;
    }

    void arm_timer(double first) {
        if (period() > 0) {
            timer_arm(wiring_.timer, first, wiring_.number, period());
        } else {
            timer_arm(wiring_.timer, TIMER_NEVER);
        }
    }

    void register_state() {
        const ChipState save{"MSM5205", wiring_.number};
        save("signal", decoder_.signal);
        save("step", decoder_.step);
        save("prescaler", prescaler_);
        save("bitwidth", four_bits_);
        save("data", data_);
        save("vclk", vclk_);
        save("reset", reset_held_);
        timer_save_schedule(wiring_.timer, "MSM5205", "timer " + std::to_string(wiring_.number));
    }

    // One value fills the whole buffer, since ticks that change the signal catch the stream up
    // first. A 12-bit signal spans the 16-bit range: 2047 becomes 32752.
    void render(StreamBuffer buffer) { std::ranges::fill(buffer, i16(decoder_.signal * 16)); }

    Wiring wiring_;
    SoundStream stream_;
    OkiAdpcmDecoder decoder_;
    int prescaler_ = slave;
    bool four_bits_ = false;
    u32 data_ = 0;
    bool vclk_ = false;
    bool reset_held_ = false;
};

ChipSet<MSM5205Voice, MAX_MSM5205> chips;

bool MSM5205_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<MSM5205Interface>(slot);
    register_state_hooks<chips>();
    // Here i picks the entry in the interface's arrays, while the timer and callback get the
    // chip's number in the set.
    return chips.add(interface.num, [&](MSM5205Voice& chip, int i) {
        return chip.start({string_printf("MSM5205 #%d", i), interface.mixing_level[i]},
                          {.number = chips.number_of(chip),
                           .clock = interface.baseclock,
                           .initial_mode = interface.select[i],
                           .vclk_callback = interface.vclk_callback[i],
                           .timer = timer_new([](int number) { chips[number].tick(); })});
    });
}

void MSM5205_sh_reset() {
    for (MSM5205Voice& chip : chips) chip.reset();
}

}  // namespace

extern const SoundTypeInfo sound_type_msm5205{
    .id = SOUND_MSM5205,
    .name = "MSM5205",
    .chip_count = interface_field<&MSM5205Interface::num>,
    .chip_clock = interface_field<&MSM5205Interface::baseclock>,
    .start = MSM5205_sh_start,
    .stop = [] { chips.clear(); },
    .reset = MSM5205_sh_reset,
};

void MSM5205_nibble_w(int chip, int data) { chips[chip].set_data(data); }
void MSM5205_mode_w(int chip, int mode) { chips[chip].set_mode(mode); }
void MSM5205_set_volume(int chip, int volume) { chips[chip].set_volume(volume); }

void MSM5205_reset_w(int number, bool reset) {
    if (MSM5205Voice* const chip = chips.find(number, __func__)) chip->set_reset(reset);
}

void MSM5205_vclk_w(int number, bool vclk) {
    MSM5205Voice* const chip = chips.find(number, __func__);
    if (!chip) return;
    if (chip->is_master()) {
        error_log_printf(
            "error: MSM5205_vclk_w() called with chip = %d, but VCLK selected master mode\n",
            number);
        return;
    }
    chip->set_vclk(vclk);
}

}  // namespace vesk
