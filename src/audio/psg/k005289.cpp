/*
 * Plays two channels of 4-bit waveforms read from a PROM, mixed into one stream. A board latches a
 * pitch first, then keys the channel to make it take effect; wave and volume come from a separate
 * control write. Pitch writes carry their value in the address, and the key writes ignore address
 * and data alike. Whatever changes the sound brings the stream up to date first, so that samples
 * already due keep the old settings.
 */
#include "audio/psg/k005289.h"

#include "audio/chip.h"
#include "audio/psg/konami_wave.h"
#include "audio/sample_rom.h"

namespace vesk {
namespace {

enum ChannelName { CHANNEL_A, CHANNEL_B };

class K005289Chip {
public:
    bool start(const K005289Interface& interface) {
        clock_ = interface.master_clock;
        prom_ = SampleRom::of_region(interface.region);
        register_state();
        return stream_.create<&K005289Chip::render>(this, {"K005289", interface.volume},
                                                    Machine->audio_sample_rate);
    }

    void latch_pitch(ChannelName name, u32 offset) {
        // Gives 1 to 0x1000: offset 0xf00 latches 0x100, and offset 0 latches 0x1000. Rendering
        // never looks at the latch, so the stream needs no catching up here.
        channels_[name].pitch_latch = 0x1000 - bits(offset, 0, 12);
    }

    void key(ChannelName name) {
        stream_.catch_up();
        Channel& channel = channels_[name];
        // No pitch write can latch 0, so this is a channel that has had none yet, and it stays as
        // it was.
        if (channel.pitch_latch == 0) return;
        channel.keyed = true;
        channel.position.set_pitch(clock_, channel.pitch_latch, Machine->audio_sample_rate);
    }

    void control(ChannelName name, u8 data) {
        stream_.catch_up();
        // B's waves follow A's eight: 0xa7 written to B picks wave 8 + 5 = 13 at volume 7.
        channels_[name].wave_number = name * waves_per_channel + bits(data, 5, 3);
        channels_[name].volume = bits(data, 0, 4);
        find_wave(channels_[name]);
    }

    void after_load() {
        // The wave itself is not saved, only its number, so it is looked up again.
        for (Channel& channel : channels_) {
            channel.volume &= 0x0f;
            find_wave(channel);
        }
    }

private:
    static constexpr int waves_per_channel = 8;
    static constexpr int gain = 128;

    struct Channel {
        int pitch_latch = 0;
        bool keyed = false;
        int volume = 0;
        int wave_number = 0;
        SampleRom wave;  // in the PROM, by the number
        KonamiWavePosition position;
    };

    void find_wave(Channel& channel) const {
        channel.wave = prom_.from(u32(channel.wave_number) * KonamiWavePosition::wave_length);
    }

    void register_state() {
        // Each channel is saved under its own number.
        for (int n = 0; Channel & channel : channels_) {
            const ChipState save{"k005289", n++};
            save("pitch_latch", channel.pitch_latch);
            save("keyed", channel.keyed);
            save("volume", channel.volume);
            save("wave", channel.wave_number);
            channel.position.register_state(save);
        }
    }

    void render(StreamBuffer buffer) {
        for (i16& sample : buffer) {
            int mix = 0;
            for (Channel& channel : channels_) {
                // A channel at volume 0 does not advance, and goes on from the same position when
                // it is turned up again.
                if (channel.volume == 0 || !channel.keyed) continue;
                mix += ((channel.wave.byte(channel.position.advance()) & 15) - 8) * channel.volume;
            }
            // Each channel gives -8 to 7 times at most 15, so two reach -240 to 210, and the gain
            // makes that -30720 to 26880, which fits 16 bits without clamping.
            sample = i16(mix * gain);
        }
    }

    SoundStream stream_;
    int clock_ = 0;
    SampleRom prom_;
    std::array<Channel, 2> channels_{};
};

ChipSet<K005289Chip, 1> chips;

bool K005289_sh_start(const SoundSlot& slot) {
    register_state_hooks<chips>();
    return chips.add(1, [&](K005289Chip& chip, int) {
        return chip.start(sound_interface<K005289Interface>(slot));
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_005289{
    .id = SOUND_005289,
    .name = "005289",
    .start = K005289_sh_start,
    .stop = [] { chips.clear(); },
};

void K005289_pitch_A_w(u32 offset, u8) { chips[0].latch_pitch(CHANNEL_A, offset); }
void K005289_pitch_B_w(u32 offset, u8) { chips[0].latch_pitch(CHANNEL_B, offset); }
void K005289_keylatch_A_w(u32, u8) { chips[0].key(CHANNEL_A); }
void K005289_keylatch_B_w(u32, u8) { chips[0].key(CHANNEL_B); }
void K005289_control_A_w(u32, u8 data) { chips[0].control(CHANNEL_A, data); }
void K005289_control_B_w(u32, u8 data) { chips[0].control(CHANNEL_B, data); }

}  // namespace vesk
