/*
 * Plays eight channels from RAM that the CPU fills through a window. A register write goes to the
 * channel chosen by the low bits of CONTROL, so that has to be written first; CHANNELS_OFF alone
 * reaches all eight. A channel is heard while it is both on and enabled, and render lets it run
 * through its bytes, follow the loop markers and add itself to the mix. Registers, RAM and
 * positions are saved; the steps are worked out again after a load.
 */
#include "audio/pcm/rf5c68.h"

#include <vector>

#include "audio/chip.h"
#include "audio/pcm/smoothed_voice.h"

namespace vesk {
namespace {

enum Register : u32 {
    ENVELOPE,
    PAN,
    PITCH_LOW,
    PITCH_HIGH,
    LOOP_LOW,
    LOOP_HIGH,
    START_PAGE,
    CONTROL,
    CHANNELS_OFF,
    REGISTER_COUNT,
};

constexpr u32 ram_size = 0x10000;
constexpr u8 loop_marker = 0xff;

struct Channel {
    // A position has the RAM address above these 15 bits.
    static constexpr int fraction_bits = 15;

    u8 envelope = 0;
    u8 pan = 0;
    u16 start = 0;
    u16 loop = 0;
    u16 pitch = 0;
    u32 step = 0;  // follows the pitch at the output's rate
    bool on = false;
    bool enabled = false;

    u32 position = 0;
    u16 address = 0;  // of the byte last played
    int filtered = 0;

    void register_state(const ChipState& save) {
        save("envelope", envelope);
        save("pan", pan);
        save("start", start);
        save("loop", loop);
        save("pitch", pitch);
        save("on", on);
        save("enabled", enabled);
        save("position", position);
        save("address", address);
        save("filtered", filtered);
    }

    void move_to(u16 to) {
        address = to;
        position = u32{to} << fraction_bits;
    }

    // Plays every byte up to the position. False if the loop leads to another marker.
    bool filter_bytes(std::span<const u8> ram) {
        // The loop starts at the byte last played, so that byte goes into the filter again even if
        // the position is still on it. `at` is wider than an address so that it can pass a `last`
        // of 0xffff and end the loop.
        u16 last = u16(position >> fraction_bits);
        for (u32 at = address; at <= last; ++at) {
            if (ram[at] == loop_marker) {
                // What the step went beyond the marker is kept: with the marker at 0x1234, the
                // position at 0x1236 and a loop address of 0x2000, the channel goes on at 0x2002.
                // The fraction is dropped.
                move_to(u16(loop + last - at));
                at = last = address;
                // Without this test the marker would be heard as a sample of +127.
                if (ram[at] == loop_marker) return false;
            }
            // 0x85 is +5 and 0x05 is -5. As 0xff is the marker, the highest sample is 0xfe, +126,
            // and the lowest 0x7f, -127.
            const int magnitude = ram[at] & 0x7f;
            filtered = smoothed(filtered, bit(ram[at], 7) ? magnitude : -magnitude);
        }
        address = last;
        return true;
    }

    void add_to(StereoMix mix, std::span<const u8> ram) {
        // A gain is at most 15 * 255 = 3825, so one channel alone reaches 127 * 3825 >> 4 = 30360,
        // within 16 bits. The sum of several may not be, hence add_clipped.
        const int left_gain = (pan & 0x0f) * envelope;
        const int right_gain = (pan >> 4) * envelope;
        for (StereoSample& sum : mix) {
            if (!filter_bytes(ram)) {
                // With both flags cleared, it takes a write to CHANNELS_OFF and one to CONTROL to
                // hear the channel again.
                on = enabled = false;
                return;
            }
            position += step;
            add_clipped(sum, filtered * left_gain >> 4, filtered * right_gain >> 4);
        }
    }
};

class RF5C68Chip {
public:
    bool start(const StereoOutputs& outputs, int clock) {
        clock_ = clock;
        const ChipState save{"RF5C68", 0};
        save("registers", registers_);
        save("ram", std::span(ram_));
        for (u32 n = 0; n < channels_.size(); ++n)
            channels_[n].register_state(save.part(string_printf("ch%u.", n)));
        return Machine->audio_sample_rate == 0 ||
               stream_.create_multi<&RF5C68Chip::render>(this, outputs, Machine->audio_sample_rate);
    }

    // The two halves of a number meet in registers that all channels share.
    void write_register(u32 reg, u8 data) {
        if (reg >= REGISTER_COUNT) return;
        // Stored before the channel is looked up, so that a write to CONTROL enables the channel
        // it has just chosen and not the one before.
        registers_[reg] = data;
        Channel& channel = selected_channel();
        switch (reg) {
        case ENVELOPE: channel.envelope = data; break;
        case PAN: channel.pan = data; break;
        case PITCH_LOW:
        case PITCH_HIGH:
            // Each half takes effect at once, together with whatever the other register last held,
            // perhaps for another channel. After a change of channel both halves have to be
            // written. 0x00 and then 0x08 make 0x0800.
            channel.pitch = load_le<u16>(&registers_[PITCH_LOW]);
            channel.step = step_for(channel.pitch);
            break;
        case LOOP_LOW:
        case LOOP_HIGH: channel.loop = load_le<u16>(&registers_[LOOP_LOW]); break;
        case START_PAGE:
            channel.start = make_word(data, 0);
            // Starts over even a channel that is playing; turning a channel on does not move it.
            channel.move_to(channel.start);
            break;
        case CONTROL: channel.enabled |= bit(data, 7); break;
        case CHANNELS_OFF:
            // 0xfe turns on channel 0 and turns off the others.
            for (u32 n = 0; n < channels_.size(); ++n) channels_[n].on = !bit(data, n);
            break;
        }
    }

    u8& window(u32 offset) {
        const u8 control = registers_[CONTROL];
        // A control of 0x83 opens the window at 0x3000, and one of 0xc2 at the start page of
        // channel 2. The remainder lets a window near the top of the RAM go on at address 0.
        const u32 base = bit(control, 6) ? selected_channel().start : bits(control, 0, 4) * 0x1000;
        return ram_[(base + offset) % ram_size];
    }

    void after_load() {
        for (Channel& channel : channels_) {
            channel.step = step_for(channel.pitch);
            channel.filtered = std::clamp(channel.filtered, -0x7f, 0x7f);
        }
    }

private:
    Channel& selected_channel() { return channels_[bits(registers_[CONTROL], 0, 3)]; }

    // At 8 MHz a pitch of 0x800 plays 28,456 samples a second.
    u32 step_for(u16 pitch) const {
        // Without an output rate there is nothing to divide by. At 48000 Hz and 8 MHz, a pitch of
        // 0x800 gives 28456 / 48000 * 32768, cut to 19425.
        const int rate = emulation_rate();
        if (rate == 0) return 0;
        const double bytes = 28456.0 / rate * (pitch / 2048.0) * 1.25e-07 * clock_;
        return u32(i64(bytes * (1 << Channel::fraction_bits)));
    }

    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (Channel& channel : channels_) {
            if (channel.on && channel.enabled) channel.add_to(mix, ram_);
        }
        write_mix(mix, buffers);
    }

    SoundStream stream_;
    int clock_ = 0;
    std::array<u8, REGISTER_COUNT> registers_{};
    std::array<Channel, 8> channels_;
    // Filled with markers, so a channel sent into RAM that has not been written finds one at its
    // loop address too, and stops.
    std::vector<u8> ram_ = std::vector<u8>(ram_size, loop_marker);
};

ChipSet<RF5C68Chip, 1> chips;

bool RF5C68_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<RF5C68Interface>(slot);
    const char* const name = sound_type_name(slot);
    register_state_hooks<chips>();
    return chips.add(1, [&](RF5C68Chip& chip, int) {
        return chip.start(
            stereo_outputs(string_printf("%s Left", name), string_printf("%s Right", name),
                           stereo_levels(interface.volume, interface.volume)),
            interface.clock);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_rf5c68{
    .id = SOUND_RF5C68,
    .name = "RF5C68",
    .start = RF5C68_sh_start,
    .stop = [] { chips.clear(); },
};

void RF5C68_reg_w(u32 offset, u8 data) { chips[0].write_register(offset, data); }
u8 RF5C68_r(u32 offset) { return chips[0].window(offset); }
void RF5C68_w(u32 offset, u8 data) { chips[0].window(offset) = data; }

}  // namespace vesk
