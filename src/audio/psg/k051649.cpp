/*
 * Plays looping waves from RAM through one mixer stream. The port functions at the end pass each
 * register write to the single chip object, whose write methods bring the stream up to date before
 * they change anything, so samples already due keep the old settings. Rendering then adds up the
 * channels that are keyed on and scales their sum. A channel's pitch is worked out when its
 * frequency is written, from the clock stored at start, and not while rendering.
 */
#include "audio/psg/k051649.h"

#include "audio/chip.h"
#include "audio/psg/konami_wave.h"

namespace vesk {
namespace {

class K051649Chip {
public:
    bool start(const K051649Interface& interface) {
        clock_ = interface.master_clock;
        register_state();
        return stream_.create<&K051649Chip::render>(this, {"K051649", interface.volume},
                                                    Machine->audio_sample_rate);
    }

    void write_waveform(u32 offset, u8 data) {
        stream_.catch_up();
        // Bits 5 and 6 pick the wave, bits 0 to 4 the step: offset 0x47 is step 7 of wave 2. Bytes
        // are signed, so 0xff plays as -1.
        waves_[bits(offset, 5, 2)][bits(offset, 0, 5)] = i8(data);
    }

    void write_frequency(u32 offset, u8 data) {
        if (offset / 2 >= channel_count) return;
        stream_.catch_up();
        Channel& channel = channels_[offset / 2];
        // Each write replaces its own part and keeps the other. Offset 3 sets bits 8 to 11 of
        // channel 1: data 0x12 after a low byte of 0x34 gives 0x234.
        channel.frequency = bit(offset, 0) ? with_bits(channel.frequency, 8, 4, data)
                                           : with_bits(channel.frequency, 0, 8, data);
        channel.position.set_pitch(clock_, channel.frequency + 1, Machine->audio_sample_rate);
    }

    void write_volume(u32 number, u8 data) {
        if (number >= channel_count) return;
        stream_.catch_up();
        channels_[number].volume = bits(data, 0, 4);
    }

    void write_keys(u8 data) {
        stream_.catch_up();
        keys_ = data;
    }

    // The positions' steps are loaded as they were saved, not derived again from the frequency. A
    // volume above 15 could take the sum in render out of a sample's range.
    void after_load() {
        for (Channel& channel : channels_) {
            channel.frequency &= 0x0fff;
            channel.volume &= 0x0f;
        }
    }

private:
    static constexpr int channel_count = 5;
    static constexpr int wave_count = 4;
    static constexpr int gain = 128;

    struct Channel {
        u16 frequency = 0;
        int volume = 0;
        KonamiWavePosition position;
    };

    void register_state() {
        // Each channel and each waveform is saved under its own number, the keys with the first.
        for (int n = 0; n < wave_count; ++n) {
            const ChipState wave{"k051649", n};
            wave("waveform", waves_[n]);
        }
        for (int n = 0; Channel & channel : channels_) {
            const ChipState save{"k051649", n++};
            save("frequency", channel.frequency);
            save("volume", channel.volume);
            channel.position.register_state(save);
        }
        const ChipState first{"k051649", 0};
        first("keys", keys_);
    }

    void render(StreamBuffer buffer) {
        std::ranges::fill(buffer, 0);
        for (int number = 0; number < channel_count; ++number) {
            Channel& channel = channels_[number];
            // A skipped channel's position stands still, so it later resumes from the step where
            // it stopped.
            if (channel.volume == 0 || channel.frequency == 0 || !bit(keys_, number)) continue;
            const auto& wave = waves_[std::min(number, wave_count - 1)];
            for (i16& mix : buffer) mix += wave[channel.position.advance()] * channel.volume >> 3;
        }
        // A channel reaches at most -128 * 15 >> 3 = -240, so five reach -1200, and -1200 * 128 /
        // 5 = -30720 still fits 16 bits without clipping.
        for (i16& sample : buffer) sample = i16(sample * gain / channel_count);
    }

    SoundStream stream_;
    int clock_ = 0;
    std::array<std::array<i8, KonamiWavePosition::wave_length>, wave_count> waves_{};
    std::array<Channel, channel_count> channels_{};
    u8 keys_ = 0;
};

ChipSet<K051649Chip, 1> chips;

bool K051649_sh_start(const SoundSlot& slot) {
    register_state_hooks<chips>();
    return chips.add(1, [&](K051649Chip& chip, int) {
        return chip.start(sound_interface<K051649Interface>(slot));
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_051649{
    .id = SOUND_051649,
    .name = "051649",
    .chip_clock = interface_field<&K051649Interface::master_clock>,
    .start = K051649_sh_start,
    .stop = [] { chips.clear(); },
};

void K051649_waveform_w(u32 offset, u8 data) { chips[0].write_waveform(offset, data); }
void K051649_frequency_w(u32 offset, u8 data) { chips[0].write_frequency(offset, data); }
// Three bits of the offset count: 8 is channel 0 again, while 5 to 7 are dropped by write_volume.
void K051649_volume_w(u32 offset, u8 data) { chips[0].write_volume(bits(offset, 0, 3), data); }
void K051649_keyonoff_w(u32, u8 data) { chips[0].write_keys(data); }

}  // namespace vesk
