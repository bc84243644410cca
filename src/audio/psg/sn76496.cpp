/*
 * Turns one-byte commands into pitches, volumes and noise settings, and renders three tones and a
 * noise with counters that divide an output sample into 65536 units. The time each source spends
 * high in a sample is weighted by its volume and summed, so an edge inside a sample gives a level
 * in between. A command without the latch bit acts on the register that the last latch selected,
 * which makes the order of writes matter. The volumes start at 0, so a channel is silent until its
 * attenuation is written.
 */
#include "audio/psg/sn76496.h"

#include "audio/chip.h"
#include "audio/psg/square_wave.h"

namespace vesk {
namespace {

class SN76496Chip {
public:
    bool start(int number, const MixerInput& output, int clock, int gain) {
        register_state(number);
        // At 3579545 Hz and 44100 samples a second, 16 clocks come to about 12918 units.
        step_ = units_per_tick(clock / 16.0, Machine->audio_sample_rate, sample_units);
        for (SquareWave& tone : tones_) tone.change_period(step_);
        noise_.change_period(step_);
        build_volume_table(gain);
        return stream_.create<&SN76496Chip::render>(this, output, Machine->audio_sample_rate);
    }

    // 1ccv dddd selects channel c's pitch or, with v, its attenuation, and sets the low four bits.
    // 0-dd dddd sets the upper six bits of a selected tone's pitch.
    void write(u8 command) {
        stream_.catch_up();
        const bool is_latch = bit(command, 7);
        // After 0x8e and then 0x0f, tone 0 has pitch 0x0fe: the latch sets the low bits to 0xe,
        // and the second byte puts 0x0f above them.
        if (is_latch) last_register_ = bits(command, 4, 3);
        const int channel = last_register_ / 2;
        const bool is_attenuation = bit(last_register_, 0);

        if (is_attenuation) {
            // A byte without the latch bit changes nothing here or in the noise control.
            if (is_latch) volume_[channel] = volume_table_[bits(command, 0, 4)];
        } else if (channel == noise_channel) {
            if (is_latch) set_noise_control(command);
        } else {
            const u16 pitch = pitch_[channel];
            set_pitch(channel,
                      is_latch ? with_bits(pitch, 0, 4, command) : with_bits(pitch, 4, 6, command));
        }
    }

    void after_load() {
        last_register_ &= 7;
        for (int channel = 0; channel < tone_count; ++channel) {
            // Tone periods are not saved, so they are worked out again from the pitch and from
            // step_, which depends on the sample rate.
            set_pitch(channel, pitch_[channel] & 0x3ff);
            tones_[channel].keep_in_range();
        }
        // These are levels taken from the table, not attenuations, and entry 0 is the largest.
        for (int& volume : volume_) volume = std::clamp(volume, 0, volume_table_[0]);
        noise_rate_ &= 3;
        noise_shift_ &= 0x1ffff;
        noise_.keep_in_range();
    }

private:
    static constexpr int sample_bits = 16;
    static constexpr int sample_units = 1 << sample_bits;
    static constexpr int tone_count = 3;
    static constexpr int noise_channel = 3;
    static constexpr int rate_of_tone_2 = 3;
    static constexpr u32 noise_preset = 0xf35;
    static constexpr u32 white_feedback = 0x12000;
    static constexpr u32 periodic_feedback = 0x8000;

    // Steps of 2 dB, the last of them silent. Gain lifts the quiet ones towards the loudest.
    void build_volume_table(int gain) {
        // This is 10922, so three full tones fit in 16 bits. Full noise on top makes 43688, which
        // is left to clip_sample().
        constexpr int loudest = 32767 / tone_count;
        double volume = loudest;
        for (int i = 0; i < gain; ++i) volume *= 1.023292992;
        for (int attenuation = 0; attenuation < 15; ++attenuation) {
            // Only the entry is capped, while the volume itself goes on falling from its raised
            // value. Without gain the entries begin 10922, 8675, 6891.
            volume_table_[attenuation] = int(std::min<double>(volume, loudest));
            volume *= 0.7943282345944098;
        }
    }

    void set_pitch(int channel, u16 pitch) {
        pitch_[channel] = pitch;
        // Pitch 0 counts as 1. A period of 0 could reach the noise through tone 2, and the loop in
        // advance_noise() would then never end.
        tones_[channel].period = std::max(pitch * step_, step_);
        if (noise_rate_ == rate_of_tone_2) set_noise_period();
    }

    void set_noise_control(u8 control) {
        noise_feedback_ = bit(control, 2) ? white_feedback : periodic_feedback;
        noise_rate_ = bits(control, 0, 2);
        // Every write to the noise control starts the sequence again, even if the value is the
        // same.
        noise_shift_ = noise_preset;
        set_noise_period();
    }

    void set_noise_period() {
        // Rates 0 to 2 give 32, 64 and 128 steps, or 512, 1024 and 2048 clocks. The count already
        // running is not touched, so the new period begins at its end.
        noise_.period =
            noise_rate_ == rate_of_tone_2 ? 2 * tones_[2].period : step_ << (5 + noise_rate_);
    }

    // Gives how much of one sample's time the noise was high.
    i64 advance_noise() {
        i64 high = 0;
        i64 left = sample_units;
        // With 20000 units to the next shift, a period of 50000 and an output going from 1 to 0,
        // the result is 20000. The other 45536 units are low, and the count ends at 4464.
        while (noise_.count <= left) {
            high += bit(noise_shift_, 0) * noise_.count;
            left -= noise_.count;
            noise_.count = noise_.period;
            // The feedback goes in before the shift, so 0x8000 lands in bit 14 and the preset
            // comes round again after 15 shifts.
            noise_shift_ = (noise_shift_ ^ bit(noise_shift_, 0) * noise_feedback_) >> 1;
        }
        noise_.count -= left;
        return high + bit(noise_shift_, 0) * left;
    }

    void render(StreamBuffer buffer) {
        const i64 time = i64(buffer.size()) * sample_units;
        for (int channel = 0; channel < tone_count; ++channel) {
            if (volume_[channel] == 0) tones_[channel].hold_off(time);
        }
        if (volume_[noise_channel] == 0) noise_.hold_off(time);

        for (i16& sample : buffer) {
            // The sum needs 64 bits, since four sources at full volume reach 65536 * 43688, beyond
            // a signed 32-bit integer.
            i64 sum = advance_noise() * volume_[noise_channel];
            for (int channel = 0; channel < tone_count; ++channel)
                sum += tones_[channel].advance(sample_units) * volume_[channel];
            sample = clip_sample(sum >> sample_bits);
        }
    }

    void register_state(int number) {
        const ChipState save{"SN76496", number};
        save("last_register", last_register_);
        save("pitch", pitch_);
        save("volume", volume_);
        for (int channel = 0; channel < tone_count; ++channel) {
            save(string_printf("tone %d count", channel), tones_[channel].count);
            save(string_printf("tone %d output", channel), tones_[channel].output);
        }
        save("noise_period", noise_.period);
        save("noise_count", noise_.count);
        save("noise_rate", noise_rate_);
        save("noise_shift", noise_shift_);
        save("noise_feedback", noise_feedback_);
    }

    SoundStream stream_;
    i64 step_ = 1;  // counter units for 16 clocks
    std::array<int, 16> volume_table_{};

    int last_register_ = 0;
    std::array<u16, tone_count> pitch_{};
    std::array<int, tone_count + 1> volume_{};
    std::array<SquareWave, tone_count> tones_;

    PeriodCounter noise_;
    int noise_rate_ = 0;
    u32 noise_shift_ = noise_preset;  // its lowest bit is the output
    u32 noise_feedback_ = 0;
};

ChipSet<SN76496Chip, MAX_SN76496> chips;

bool SN76496_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<SN76496Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](SN76496Chip& chip, int i) {
        // The low byte is the mixer level and the high byte the gain, so 0x0a64 means level 100
        // and gain 10.
        const int level = low_byte(interface.mixing_level[i]);
        const int gain = high_byte(interface.mixing_level[i]);
        return chip.start(chips.number_of(chip), {string_printf("SN76496 #%d", i), level},
                          interface.baseclock[i], gain);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_sn76496{
    .id = SOUND_SN76496,
    .name = "SN76496",
    .chip_count = interface_field<&SN76496Interface::num>,
    .chip_clock = interface_field<&SN76496Interface::baseclock>,
    .start = SN76496_sh_start,
    .stop = [] { chips.clear(); },
};

void SN76496_write(int chip, u8 command) { chips[chip].write(command); }

}  // namespace vesk
