/*
 * Plays eight voices a chip from ROM and interrupts the CPU as they end. A write first catches the
 * stream up, so that the samples due before it are made with the old settings, and then changes a
 * voice or the interrupt. Rendering decodes each voice at its own rate, converts it to the
 * output's and adds it to the mix by its two gains. A voice that comes to its end sets its bit in
 * the status, and the status, the mask and the enable together decide the state given to the
 * callback.
 */
#include "audio/pcm/ymz280b.h"

#include <utility>
#include <vector>

#include "audio/chip.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/pcm/ymz280b_voice.h"
#include "core/save_state.h"

namespace vesk {
namespace {

// A voice's registers are 0rrvvvnn: the row, the voice, and one of four.
enum Row { ROW_PLAYING, ROW_ADDRESS_HIGH, ROW_ADDRESS_MIDDLE, ROW_ADDRESS_LOW };
enum PlayingRegister { PITCH, KEY_AND_MODE, LEVEL, PAN };
enum ChipRegister : u8 { FIRST_CHIP_REGISTER = 0x80, IRQ_MASK = 0xfe, ENABLES = 0xff };

// At the centre, 8, both sides have the full level; away from it one side keeps that level and the
// other falls, to 0 at pan 0 or 15. Level 255 at pan 12 gives 255 * 3 / 8 = 95 on the left and 255
// on the right.
void update_gains(YMZ280BVoice& voice) {
    constexpr int centre = 8;
    voice.output_left = voice.pan > centre ? voice.level * (15 - voice.pan) / 8 : voice.level;
    voice.output_right = voice.pan < centre ? voice.level * voice.pan / 8 : voice.level;
}

// The CPU writes byte addresses, but a voice counts nibbles, so each byte goes one bit higher:
// 0x01, 0x02 and 0x03 in the three rows make 0x020406. Register 0x26 is row 1, voice 1, address 2:
// the high byte of that voice's loop end.
void write_address(YMZ280BVoice& voice, u32 row, u32 which, u8 data) {
    const std::array addresses{&voice.start, &voice.loop_start, &voice.loop_end, &voice.stop};
    *addresses[which] = with_bits(*addresses[which], 1 + 8 * (ROW_ADDRESS_LOW - row), 8, data);
}

// The voices of all chips share one module name and are told apart by `instance` alone: voice 2 of
// chip 1 is number 10.
void register_voice_state(YMZ280BVoice& voice, int instance) {
    constexpr const char* module = "YMZ280B.voice";
    const ChipState save{module, instance};
    save("playing", voice.playing);
    save("keyon", voice.keyon);
    save("looping", voice.looping);
    save("mode", voice.mode);
    save("fnum", voice.fnum);
    save("level", voice.level);
    save("pan", voice.pan);
    save("start", voice.start);
    save("stop", voice.stop);
    save("loop_start", voice.loop_start);
    save("loop_end", voice.loop_end);
    save("position", voice.position);
    save("signal", voice.signal);
    save("step", voice.step);
    save("loop_signal", voice.loop_signal);
    save("loop_step", voice.loop_step);
    save("loop_count", voice.loop_count);
    save("output_left", voice.output_left);
    save("output_right", voice.output_right);
    // States have always held this position as signed.
    state_save_add_entry(module, instance, "output_pos", SS_TYPE_INT32, &voice.converter.source_pos,
                         1);
    save("last_sample", voice.converter.last_sample);
    save("curr_sample", voice.converter.curr_sample);
}

// For values from a loaded state. The decoder multiplies by the step and the mix by the gains, and
// these ranges keep the products, and the sum of eight voices, within 32 bits.
void keep_in_range(YMZ280BVoice& voice) {
    for (i32* signal : {&voice.signal, &voice.loop_signal}) *signal = clip_sample(*signal);
    for (i32* step : {&voice.step, &voice.loop_step})
        *step = std::clamp(*step, YMZ280BVoice::smallest_step, YMZ280BVoice::largest_step);
    for (i32* gain : {&voice.output_left, &voice.output_right}) *gain = std::clamp(*gain, 0, 255);
    voice.pan &= 0x0f;
    voice.converter.keep_in_range();
}

class YMZ280BChip {
public:
    struct Wiring {
        SampleRom rom;
        int clock = 0;
        void (*irq_callback)(int state) = nullptr;
    };

    bool start(int number, const StereoOutputs& outputs, const Wiring& wiring) {
        wiring_ = wiring;
        register_state(number);
        return stream_.create_multi<&YMZ280BChip::render>(this, outputs,
                                                          Machine->audio_sample_rate);
    }

    void select(u8 reg) { current_register_ = reg; }

    void write(u8 data) {
        stream_.catch_up();
        const u8 reg = current_register_;
        if (reg < FIRST_CHIP_REGISTER) {
            YMZ280BVoice& voice = voices_[bits(reg, 2, 3)];
            if (const u32 row = bits(reg, 5, 2); row == ROW_PLAYING) {
                write_playing_register(voice, bits(reg, 0, 2), data);
            } else {
                write_address(voice, row, bits(reg, 0, 2), data);
            }
        } else if (reg == IRQ_MASK) {
            irq_mask_ = data;
            // Bits already in the status count at once: a voice that ended while masked raises the
            // interrupt when the mask lets it through.
            update_interrupt();
        } else if (reg == ENABLES) {
            irq_enable_ = bit(data, 4);
            update_interrupt();
            set_keyon_enable(bit(data, 7));
        } else {
            error_log_printf("YMZ280B: unknown register write %02X = %02X\n", reg, data);
        }
        if (Machine->audio_sample_rate == 0) end_unheard_voices();
    }

    u8 read_status() {
        // Voices may end in the samples still due, and their bits have to be in the status before
        // it is taken and cleared.
        stream_.catch_up();
        const u8 status = std::exchange(status_register_, 0);
        update_interrupt();
        return status;
    }

    void after_load() {
        for (YMZ280BVoice& voice : voices_) {
            keep_in_range(voice);
            // The state holds the converter's position and its two samples; the rate is worked out
            // again from the pitch, the mode and the present output rate.
            update_step(voice);
        }
    }

private:
    static constexpr int voice_count = 8;

    void write_playing_register(YMZ280BVoice& voice, u32 which, u8 data) {
        switch (which) {
        case PITCH: voice.fnum = with_bits(voice.fnum, 0, 8, data); break;
        case KEY_AND_MODE:
            // The pitch's ninth bit shares this register with the key and the mode. A value of
            // 0xa0 keys on plain ADPCM, and 0xb0 the same with its loop.
            voice.fnum = with_bit(voice.fnum, 8, bit(data, 0));
            voice.looping = bit(data, 4);
            voice.mode = YMZ280BVoice::Mode(bits(data, 5, 2));
            // The key comes last, because letting it go looks at the `looping` just written.
            set_key(voice, bit(data, 7));
            break;
        case LEVEL: voice.level = data; break;
        case PAN: voice.pan = data & 0x0f; break;
        }
        if (which == LEVEL || which == PAN) {
            update_gains(voice);
        } else {
            // A new mode matters here as well as a new pitch, since ADPCM uses one bit less of it.
            update_step(voice);
        }
    }

    // A looping voice that is let go plays on to its end.
    void set_key(YMZ280BVoice& voice, bool held) const {
        // Only a change of the key counts, so the register can be written again with the key held,
        // for a new pitch or mode, without starting the sample over.
        if (std::exchange(voice.keyon, held) == held) return;
        // With keys disabled the key is still remembered, and `set_keyon_enable` looks at it
        // later.
        if (held && keyon_enable_) voice.restart();
        if (!held && !voice.looping) voice.playing = false;
    }

    void set_keyon_enable(bool enable) {
        // Disabling stops all voices. Enabling brings back the looping ones whose key is held;
        // they go on from their present position, as `restart` is not called.
        if (std::exchange(keyon_enable_, enable) == enable) return;
        for (YMZ280BVoice& voice : voices_)
            voice.playing = enable && (voice.playing || (voice.keyon && voice.looping));
    }

    // With sound off nothing is played, so a voice ends as soon as no held key keeps it in its
    // loop: the sound CPU waits for that in the status and the interrupt.
    void end_unheard_voices() {
        for (int v = 0; v < voice_count; ++v) {
            YMZ280BVoice& voice = voices_[v];
            const bool held = voice.keyon && voice.looping;
            // A voice in silent mode has no end to report, just as in `is_at_end`.
            if (!voice.playing || held || voice.mode == YMZ280BVoice::Mode::silent) continue;
            voice.playing = false;
            status_register_ = with_bit(status_register_, v, true);
        }
        update_interrupt();
    }

    void update_step(YMZ280BVoice& voice) const {
        // With a clock of 16,934,400 this is 44,100, so a pitch of 255 plays 44,100 samples a
        // second and a pitch of 511, which ADPCM cannot reach, 88,200.
        const double master_clock = wiring_.clock * (1.0 / 384);
        const u32 pitch = bits(voice.fnum, 0, voice.mode == YMZ280BVoice::Mode::adpcm ? 8 : 9);
        voice.converter.set_rates((pitch + 1) * master_clock / 256, Machine->audio_sample_rate);
    }

    void update_interrupt() {
        // The callback hears of changes only, not of each further voice that ends while the
        // interrupt is up. The new state is stored before the call, so a callback that leads back
        // here finds nothing to change.
        const bool wanted = irq_enable_ && (status_register_ & irq_mask_);
        if (std::exchange(irq_state_, wanted) != wanted && wiring_.irq_callback)
            wiring_.irq_callback(wanted);
    }

    // Fills `samples_`. After its end a voice dies away, so as not to click.
    void make_samples(int v, size_t count) {
        YMZ280BVoice& voice = voices_[v];
        samples_.resize(count);
        size_t made = 0;
        if (voice.playing) {
            made = count - YMZ280B_decode(voice, wiring_.rom, samples_);
            // The position decides, not the number of samples made: a voice may come to `stop`
            // with the very last sample asked for.
            if (voice.is_at_end()) {
                voice.playing = false;
                status_register_ = with_bit(status_register_, v, true);
            }
        }
        // The tail goes on from the last sample made, or from the converter's if there is none. It
        // loses a sixteenth each time, as in 1000, 937, 878, and rounding towards 0 brings it to
        // exactly 0, where `render` can skip the voice.
        i16 tail = made ? samples_[made - 1] : voice.converter.curr_sample;
        for (i16& sample : std::span(samples_).subspan(made)) sample = tail = i16(tail * 15 / 16);
    }

    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (int v = 0; v < voice_count; ++v) {
            YMZ280BVoice& voice = voices_[v];
            if (!voice.playing && voice.converter.curr_sample == 0) continue;
            // The same count that `next` will ask for below, so `taken` stays within `samples_`.
            make_samples(v, voice.converter.samples_needed(mix.size()));
            size_t taken = 0;
            for (StereoSample& sum : mix) {
                const i16 sample = voice.converter.next([&] { return samples_[taken++]; });
                sum.left += sample * voice.output_left;
                sum.right += sample * voice.output_right;
            }
        }
        // The gains are in 256ths.
        write_mix(mix, buffers, [](i32 sum) { return sum / 256; });
        // Done once after all voices, so several that end in the same stretch make one change of
        // the interrupt.
        update_interrupt();
    }

    void register_state(int number) {
        const ChipState save{"YMZ280B", number};
        save("current_register", current_register_);
        save("status_register", status_register_);
        save("irq_state", irq_state_);
        save("irq_mask", irq_mask_);
        save("irq_enable", irq_enable_);
        save("keyon_enable", keyon_enable_);
        for (int v = 0; v < voice_count; ++v)
            register_voice_state(voices_[v], voice_count * number + v);
    }

    Wiring wiring_;
    SoundStream stream_;
    u8 current_register_ = 0;
    u8 status_register_ = 0;
    u8 irq_mask_ = 0;
    bool irq_state_ = false;
    bool irq_enable_ = false;
    bool keyon_enable_ = false;
    std::array<YMZ280BVoice, voice_count> voices_;
    std::vector<i16> samples_;  // of one voice, at its own rate
};

ChipSet<YMZ280BChip, MAX_YMZ280B> chips;

bool YMZ280B_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<YMZ280BInterface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](YMZ280BChip& chip, int i) {
        return chip.start(
            chips.number_of(chip),
            numbered_stereo_outputs(sound_type_name(slot), i, interface.mixing_level[i]),
            {SampleRom::of_region(interface.region[i]), interface.baseclock[i],
             interface.irq_callback[i]});
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_ymz280b{
    .id = SOUND_YMZ280B,
    .name = "YMZ280B",
    .chip_count = interface_field<&YMZ280BInterface::num>,
    .chip_clock = interface_field<&YMZ280BInterface::baseclock>,
    .start = YMZ280B_sh_start,
    .stop = [] { chips.clear(); },
};

void YMZ280B_select_register(int chip, u8 data) { chips[chip].select(data); }
void YMZ280B_write_register(int chip, u8 data) { chips[chip].write(data); }
u8 YMZ280B_read_status(int chip) { return chips[chip].read_status(); }

}  // namespace vesk
