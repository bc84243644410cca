/*
 * Makes the chip's sound sample by sample from three square tones and a noise. Tones, vibrato and
 * the noise's clock are all the same kind of counter. Vibrato or noise first bends the master
 * divider, and each tone then multiplies it by its own to get the length of half a wave. Writes
 * catch the stream up before they change a setting, so a change is heard from its own moment on;
 * rendering reads the settings afresh for each buffer.
 */
#include "audio/psg/astrocade.h"

#include "audio/chip.h"
#include "audio/cpu_hooks.h"
#include "audio/psg/frame_timing.h"
#include "base/noise.h"
#include "core/cpu_interface.h"

namespace vesk {
namespace {

enum Register { MASTER, TONE_A, TONE_B, TONE_C, VIBRATO, VOLUME_C, VOLUME_AB, NOISE, BLOCK };

// Counts output samples; half a wave is one more than the divider.
struct Oscillator {
    int counter = 0;
    int polarity = 1;

    void advance(int divider) {
        // A divider of 0 turns the polarity at each call. If the divider falls below the counter,
        // the half wave ends at the next call, as the test is not for equality.
        if (counter++ < divider) return;
        counter = 0;
        polarity = -polarity;
    }

    void register_state(const ChipState& save) {
        save("counter", counter);
        save("polarity", polarity);
    }

    // A counter far above its divider would count for ever.
    void keep_in_range() {
        counter = std::clamp(counter, 0, 1 << 24);
        polarity = polarity < 0 ? -1 : 1;
    }
};

class AstrocadeChip {
public:
    bool start(int number, int clock, int mixing_level) {
        const int sample_rate = FrameTiming::of_machine().sample_rate;
        // A clock of 1,800,000 at 48,000 samples a second gives 37. It is a divisor in what
        // follows, and so must not be 0.
        clocks_per_sample_ = std::max(clock / sample_rate, 1);
        noise_ = Noise(machine_noise.next());
        register_state(number);
        return stream_.create<&AstrocadeChip::render>(this, {"", mixing_level}, sample_rate);
    }

    void write(u32 reg, u8 data) {
        stream_.catch_up();
        auto& [a, b, c] = tones_;
        switch (reg) {
        // Kept as the byte and one, from 1 to 256; 0 is found only before the first write.
        case MASTER: master_frequency_ = data + 1; break;
        case TONE_A:
        case TONE_B:
        case TONE_C: tones_[reg - TONE_A].frequency = data + 1; break;
        case VIBRATO:
            vibrato_depth_ = bits(data, 0, 6);
            // Also turned from clocks into samples: 0x40 with 37 clocks a sample gives 0x10000 /
            // 37 = 1771.
            vibrato_divider_ = (0x8000 << bits(data, 6, 2)) / clocks_per_sample_;
            break;
        case VOLUME_C:
            c.volume = bits(data, 0, 4);
            noise_modulates_ = bit(data, 4);
            noise_heard_ = bit(data, 5);
            break;
        case VOLUME_AB:
            a.volume = bits(data, 0, 4);
            b.volume = bits(data, 4, 4);
            break;
        case NOISE: noise_mask_ = data; break;
        }
    }

    void catch_up() const { stream_.catch_up(); }

    // Frequencies are a byte and one, whose products must not overflow.
    void after_load() {
        master_frequency_ = std::clamp(master_frequency_, 0, 256);
        vibrato_depth_ &= 0x3f;
        for (Tone& tone : tones_) {
            tone.keep_in_range();
            tone.frequency = std::clamp(tone.frequency, 0, 256);
            tone.volume &= 0x0f;
        }
        vibrato_.keep_in_range();
        noise_clock_.keep_in_range();
    }

private:
    void register_state(int number) {
        const ChipState save{"astrocade", number};
        save("master_frequency", master_frequency_);
        for (int n = 0; Tone & tone : tones_) {
            const std::string name = string_printf("tone %c", 'A' + n++);
            tone.register_state(save.part(name + " "));
            save(name + " frequency", tone.frequency);
            save(name + " volume", tone.volume);
        }
        vibrato_.register_state(save.part("vibrato "));
        save("vibrato_depth", vibrato_depth_);
        save("vibrato_divider", vibrato_divider_);
        save("noise", noise_.state());
        noise_clock_.register_state(save.part("noise clock "));
        save("noise_divider", noise_divider_);
        save("random_byte", random_byte_);
        save("noise_mask", noise_mask_);
        save("noise_modulates", noise_modulates_);
        save("noise_heard", noise_heard_);
    }

    struct Tone : Oscillator {
        int frequency = 0;
        int volume = 0;
    };

    // The vibrato or the noise takes its share off the master in eight bits. A counter loaded with
    // 0 counts 256, as the master of 0xff does: taking nothing off that master leaves it as it is.
    int master_divider() const {
        const auto bent = [this](int share) {
            // The difference wraps within a byte: a master of 16 less a share of 20 gives 252.
            const int master = low_byte(master_frequency_ - share);
            return master ? master : 256;
        };
        // Noise goes before vibrato: while it modulates, the vibrato has no effect on the pitch,
        // though its counter runs on.
        if (noise_modulates_) return bent(noise_mask_ & random_byte_);
        // Vibrato is a square wave too: the master is bent for one half of it and plain for the
        // other.
        if (vibrato_.polarity < 0) return bent(vibrato_depth_);
        return master_frequency_;
    }

    void render(StreamBuffer buffer) {
        const int noise_volume = bits(noise_mask_, 4, 4);
        for (i16& sample : buffer) {
            // A new byte is drawn as each half wave of the noise clock begins, and before the
            // master is worked out, which may use it.
            if (noise_clock_.counter == 0) random_byte_ = u8(noise_.next());
            const int master = master_divider();
            // Follows the master only while noise modulates; otherwise the noise clock keeps the
            // last divider it had.
            if (noise_modulates_) noise_divider_ = master * 2 / clocks_per_sample_;

            // One random bit switches the noise between 0 and its volume, where a tone swings to
            // both sides of 0.
            int sum = noise_heard_ ? bit(noise_.next(), 0) * noise_volume : 0;
            for (Tone& tone : tones_) {
                sum += tone.polarity * tone.volume;
                // A master of 16 and a frequency of 100 with 37 clocks a sample give 1600 / 37 =
                // 43, so half a wave lasts 44 samples.
                tone.advance(master * tone.frequency / clocks_per_sample_);
            }
            vibrato_.advance(vibrato_divider_);
            noise_clock_.advance(noise_divider_);
            // Three tones and the noise at 15 each make 60 at most, and 60 * 256 = 15,360 fits 16
            // bits without clipping.
            sample = i16(sum * 256);
        }
    }

    SoundStream stream_;
    int clocks_per_sample_ = 1;

    int master_frequency_ = 0;
    std::array<Tone, 3> tones_{};

    Oscillator vibrato_;
    int vibrato_depth_ = 0;
    int vibrato_divider_ = 0;

    Noise noise_;
    Oscillator noise_clock_;
    int noise_divider_ = 0;
    u8 random_byte_ = 0;
    u8 noise_mask_ = 0;  // its upper half is also the noise's volume
    bool noise_modulates_ = false;
    bool noise_heard_ = false;
};

ChipSet<AstrocadeChip, MAX_ASTROCADE> chips;

bool astrocade_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<AstrocadeInterface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](AstrocadeChip& chip, int i) {
        return chip.start(chips.number_of(chip), interface.baseclock, interface.volume[i]);
    });
}

void astrocade_sh_update() {
    for (const AstrocadeChip& chip : chips) chip.catch_up();
}

}  // namespace

extern const SoundTypeInfo sound_type_astrocade{
    .id = SOUND_ASTROCADE,
    .name = "Astrocade",
    .chip_count = interface_field<&AstrocadeInterface::num>,
    .chip_clock = interface_field<&AstrocadeInterface::baseclock>,
    .start = astrocade_sh_start,
    .stop = [] { chips.clear(); },
    .update = astrocade_sh_update,
};

// A port write through C puts B on the upper address lines, where the chip looks for it.
void astrocade_register_w(int chip, u32 reg, u8 data) {
    // The mask leaves 0 to 7, so `BLOCK` itself never reaches `write`. A Z80 block output counts B
    // down as it goes, and so one instruction can fill the registers from the highest to the
    // lowest.
    chips[chip].write(reg == BLOCK ? z80_upper_port_address() & 7 : reg, data);
}

}  // namespace vesk
