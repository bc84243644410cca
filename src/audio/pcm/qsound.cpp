/*
 * Mixes 16 looping sample channels into a stereo stream. Two writes fill the halves of a latch,
 * and a third names the register that takes the word; QSOUND_set_command does the same in one call
 * and leaves the latch alone. The registers act on the channels at once, and render adds each
 * channel whose key is on to a silent mix. A channel's step comes from its pitch and the output's
 * rate and is not saved, so after_load works it out again.
 */
#include "audio/pcm/qsound.h"

#include <cmath>

#include "audio/chip.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"

namespace vesk {
namespace {

// Registers 3 and 7 have no case in write_channel, so words for them are dropped.
enum ChannelRegister {
    NEXT_BANK = 0,
    ADDRESS = 1,
    PITCH = 2,
    LOOP_LENGTH = 4,
    END = 5,
    VOLUME = 6
};

constexpr int channel_count = 16;
constexpr int first_pan_command = 0x80;

struct QSoundChannel {
    u32 bank = 0;  // as an address
    // The place now playing, as well as the register: add_to moves it on, so a sound is heard from
    // its beginning again only once the address is written again.
    u32 address = 0;
    u16 pitch = 0;
    u32 step = 0;  // follows the pitch at the output's rate
    u16 loop_length = 0;
    u16 end = 0;
    int volume = 0;
    int left_pan = 0;  // in 256ths
    int right_pan = 0;

    bool key = false;
    // In 65536ths of a sample. What stands above the low 16 bits is whole samples, which add_to
    // steps over before its next output.
    u32 fraction = 0;
    int last_sample = 0;

    // There is no key of its own: a channel starts when it is given a volume.
    void set_volume(u16 data) {
        // Only the change from silence to a volume starts a channel. Another volume while it plays
        // changes the loudness and leaves the place in the sample alone. From a start the output
        // is 0 until the first whole step.
        if (data != 0 && !key) fraction = last_sample = 0;
        key = data != 0;
        volume = data;
    }

    // From 0x10, all to the left, to 0x30, at constant power.
    void set_pan(u16 data) {
        constexpr int steps = 32;
        const auto gain = [](int share) { return int(std::sqrt(256 * 256 * share / steps)); };
        // The mask and the limit keep the pan within 0 to 32 for any word. In the middle, 0x20
        // gives 16, and each side sqrt(65536 * 16 / 32) = 181, whose squares add up to about 256
        // squared.
        const int pan = std::min((data - 0x10) & 0x3f, steps);
        left_pan = gain(steps - pan);
        right_pan = gain(pan);
    }

    void register_state(const ChipState& save) {
        save("bank", bank);
        save("address", address);
        save("pitch", pitch);
        save("loop_length", loop_length);
        save("end", end);
        save("volume", volume);
        save("left_pan", left_pan);
        save("right_pan", right_pan);
        save("key", key);
        save("fraction", fraction);
        save("last_sample", last_sample);
    }

    // For values from a saved state: within these limits the products in add_to fit an int.
    void keep_in_range() {
        volume = u16(volume);
        left_pan = std::clamp(left_pan, 0, 256);
        right_pan = std::clamp(right_pan, 0, 256);
        last_sample = i8(last_sample);
    }

    void add_to(StereoMix mix, SampleRom rom) {
        const SampleRom samples = rom.from(bank);
        const int left_gain = volume * left_pan >> 8;
        const int right_gain = volume * right_pan >> 8;
        for (StereoSample& sum : mix) {
            if (const u32 whole = fraction >> 16) {
                fraction = bits(fraction, 0, 16);
                address += whole;
                // The end itself is not played. With an end of 0x1000 and a loop length of 0x200
                // the channel goes on at 0xe00, however far the step went past the end. A loop
                // length of 0 turns the key off, and the rest of the frame gets nothing from this
                // channel.
                if (address >= end) {
                    key = loop_length != 0;
                    if (!key) return;
                    address = u16(end - loop_length);
                }
                last_sample = samples.signed_byte(address);
            }
            sum.left += last_sample * left_gain >> 6;
            sum.right += last_sample * right_gain >> 6;
            fraction += step;
        }
    }
};

class QSoundChip {
public:
    bool start(const StereoOutputs& outputs, SampleRom rom, int clock) {
        rom_ = rom;
        const ChipState save{"QSound", 0};
        save("latch", latch_);
        for (int n = 0; n < channel_count; ++n)
            channels_[n].register_state(save.part(string_printf("ch%d.", n)));
        // The state is registered before this return, so it has the same entries with sound off.
        // The ratio then stays 0, and with it every step.
        if (Machine->audio_sample_rate == 0) return true;

        // A pitch of 0x1000 plays a sample for every 166 clocks.
        frequency_ratio_ = float(clock * double{1.0f / 166} / Machine->audio_sample_rate * 16);
        return stream_.create_multi<&QSoundChip::render>(this, outputs, Machine->audio_sample_rate);
    }

    void latch_high(u8 data) { latch_ = with_bits(latch_, 8, 8, data); }
    void latch_low(u8 data) { latch_ = with_bits(latch_, 0, 8, data); }
    void store_latch(u8 command) { write(command, latch_); }

    // The registers that are missing here belong to the echo and the filters.
    void write(u8 command, u16 data) {
        if (command < first_pan_command) {
            write_channel(command / 8, command % 8, data);
        } else if (command < first_pan_command + channel_count) {
            channels_[command - first_pan_command].set_pan(data);
        }
    }

    void after_load() {
        for (QSoundChannel& channel : channels_) {
            channel.keep_in_range();
            set_pitch(channel, channel.pitch);
        }
    }

private:
    void set_pitch(QSoundChannel& channel, u16 pitch) const {
        channel.pitch = pitch;
        // Goes through i64 because a double too large for a u32 has no defined conversion to one.
        channel.step = u32(i64(pitch * double{frequency_ratio_}));
    }

    void write_channel(int n, int reg, u16 data) {
        QSoundChannel& channel = channels_[n];
        switch (reg) {
        // The bank goes to the channel after the one addressed, and from channel 15 round to
        // channel 0: a 3 written there puts channel 0 at 0x30000.
        case NEXT_BANK: channels_[(n + 1) % channel_count].bank = bits(data, 0, 7) << 16; break;
        case ADDRESS: channel.address = data; break;
        case PITCH:
            set_pitch(channel, data);
            // A later pitch does not turn the key on again; that takes a write of a volume other
            // than 0.
            if (data == 0) channel.key = false;
            break;
        case LOOP_LENGTH: channel.loop_length = data; break;
        case END: channel.end = data; break;
        case VOLUME: channel.set_volume(data); break;
        }
    }

    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (QSoundChannel& channel : channels_) {
            if (channel.key) channel.add_to(mix, rom_);
        }
        write_mix(mix, buffers);
    }

    SoundStream stream_;
    SampleRom rom_;
    float frequency_ratio_ = 0;
    u16 latch_ = 0;
    std::array<QSoundChannel, channel_count> channels_;
};

ChipSet<QSoundChip, 1> chips;

bool QSOUND_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<QSoundInterface>(slot);
    const char* const name = sound_type_name(slot);
    const int levels = stereo_levels(interface.mixing_level[0], interface.mixing_level[1]);
    register_state_hooks<chips>();
    return chips.add(1, [&](QSoundChip& chip, int) {
        return chip.start(
            stereo_outputs(string_printf("%s L", name), string_printf("%s R", name), levels),
            SampleRom::of_region(interface.region), interface.clock);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_qsound{
    .id = SOUND_QSOUND,
    .name = "QSound",
    .chip_clock = interface_field<&QSoundInterface::clock>,
    .start = QSOUND_sh_start,
    .stop = [] { chips.clear(); },
};

void QSOUND_set_command(u8 command, u16 data) { chips[0].write(command, data); }
void QSOUND_data_h_w(u32, u8 data) { chips[0].latch_high(data); }
void QSOUND_data_l_w(u32, u8 data) { chips[0].latch_low(data); }
void QSOUND_cmd_w(u32, u8 data) { chips[0].store_latch(data); }

}  // namespace vesk
