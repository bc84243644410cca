/*
 * Two channels read 7-bit samples from their own banks of one ROM until they meet a marked byte,
 * then stop or start over. Register writes bring the stream up to date before they change a
 * channel, and rendering adds both channels to a stereo mix. Pitch, start address, position and
 * banks are saved, while the step and the view of the ROM are worked out from them, at the start
 * and again after a load.
 */
#include "audio/pcm/k007232.h"

#include "audio/chip.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"

namespace vesk {
namespace {

enum ChannelRegister { PITCH_LOW, PITCH_HIGH, START_LOW, START_MIDDLE, START_HIGH, KEY_ON };

// Register 7 is thus PITCH_HIGH of the second channel.
constexpr u32 registers_per_channel = 6;
constexpr u32 port_register = 12;
constexpr u32 loop_register = 13;

class Channel {
public:
    SampleRom samples;
    std::array<u8, 2> volume{};
    bool loops = false;

    void write(u32 reg, u8 data) {
        switch (reg) {
        case PITCH_LOW: set_pitch(with_bits(pitch_, 0, 8, data)); break;
        case PITCH_HIGH: set_pitch(with_bits(pitch_, 8, 1, data)); break;
        case START_LOW: start_ = with_bits(start_, 0, 8, data); break;
        case START_MIDDLE: start_ = with_bits(start_, 8, 8, data); break;
        case START_HIGH: start_ = with_bits(start_, 16, 1, data); break;
        case KEY_ON: key_on(); break;
        }
    }

    void key_on() {
        playing_ = true;
        // Both go back together, since the index must not run ahead of the position it follows.
        position_ = index_ = 0;
    }

    void register_state(const ChipState& save) {
        save("volume", volume);
        save("loops", loops);
        save("pitch", pitch_);
        save("start", start_);
        save("position", position_);
        save("index", index_);
        save("playing", playing_);
    }

    // The step follows the pitch at this run's output rate: from the start, before the program
    // first sets a pitch, as after a load.
    void derive_step() {
        // Cuts loaded values to the widths that register writes can give. A pitch of 512 would
        // make set_pitch divide by zero.
        start_ = bits(start_, 0, 17);
        set_pitch(bits(pitch_, 0, 9));
    }

    void add_to(StereoMix mix) {
        for (StereoSample& sum : mix) {
            // The end is looked for before the sample is fetched, so a marked byte ends the sound
            // instead of being heard.
            if (playing_ && passes_end()) {
                playing_ = loops;
                position_ = index_ = 0;
            }
            if (!playing_) return;
            position_ += step_;
            // The range is -128 to 126, and 0x40 gives 0. The marker is masked off because a
            // looping sample whose first byte is marked still plays that byte after its restart.
            const int sample = ((byte_at(index_) & ~end_marker) - silence) * 2;
            sum.left += sample * volume[0];
            sum.right += sample * volume[1];
        }
    }

private:
    static constexpr int fraction_bits = 12;
    static constexpr u8 end_marker = 0x80;
    static constexpr u8 silence = 0x40;

    // The pitch is where a counter starts that fetches a sample when it reaches 512.
    void set_pitch(u32 pitch) {
        // Stored even with sound off, so that a saved state holds the right pitch.
        pitch_ = pitch;
        if (Machine->audio_sample_rate == 0) return;
        // Pitch 0 gives 28160 / 512 = 55. At an output rate of 44100 the step is then 163, or
        // about 0.04 of a byte for each output sample.
        const u32 frequency = 0x6e00 / (0x200 - pitch);
        step_ = u32(
            i64(7850.0 / Machine->audio_sample_rate * (1.0 / 220) * frequency * 3665.919921875));
    }

    // The end of the ROM ends a sample too.
    u8 byte_at(u32 index) const {
        const u32 address = start_ + index;
        // A byte outside the ROM has the marker set, which also guarantees that the search in
        // passes_end comes to a stop.
        return samples.contains(address) ? samples.byte(address) : end_marker | silence;
    }

    // Moves the index up to the position, looking at every byte on the way.
    bool passes_end() {
        const u32 target = position_ >> fraction_bits;
        // At the highest pitch and a rate of 44100 the position moves about 20 bytes at a time, so
        // testing only the target could jump over a marker.
        for (index_ = std::min(index_, target); !(byte_at(index_) & end_marker); ++index_) {
            if (index_ == target) return false;
        }
        return true;
    }

    u32 pitch_ = 0;
    u32 start_ = 0;
    u32 step_ = 0;
    u32 position_ = 0;  // from the start address
    u32 index_ = 0;     // of the byte last played
    bool playing_ = false;
};

class K007232Chip {
public:
    bool start(int number, const StereoOutputs& outputs, SampleRom rom, void (*port_write)(int)) {
        rom_ = rom;
        port_write_ = port_write;
        // Needs rom_, from which both channels' views are cut.
        set_bank(0, 0);
        set_volume(0, 255, 0);
        set_volume(1, 0, 255);
        const ChipState save{"K007232", number};
        save("bank", banks_);
        channels_[0].register_state(save.part("A."));
        channels_[1].register_state(save.part("B."));
        for (Channel& channel : channels_) channel.derive_step();
        return stream_.create_multi<&K007232Chip::render>(this, outputs,
                                                          Machine->audio_sample_rate);
    }

    void write(u32 reg, u8 data) {
        stream_.catch_up();
        if (reg < port_register) {
            channels_[reg / registers_per_channel].write(reg % registers_per_channel, data);
        } else if (reg == port_register) {
            // The handler is optional. It runs after the stream has caught up, so volumes that it
            // sets apply only from now on.
            if (port_write_) port_write_(data);
        } else if (reg == loop_register) {
            channels_[0].loops = bit(data, 0);
            channels_[1].loops = bit(data, 1);
        }
    }

    u8 read(u32 reg) {
        // Reading register 5 or 11 starts the channel just as writing it does, so a read has an
        // effect although its result is 0.
        if (reg < port_register && reg % registers_per_channel == KEY_ON)
            channels_[reg / registers_per_channel].key_on();
        return 0;
    }

    void set_bank(u32 base_a, u32 base_b) {
        banks_ = {base_a, base_b};
        channels_[0].samples = rom_.from(base_a);
        channels_[1].samples = rom_.from(base_b);
    }

    void after_load() {
        // The views of the ROM are not part of the saved state and must be cut again from the
        // loaded banks.
        set_bank(banks_[0], banks_[1]);
        for (Channel& channel : channels_) channel.derive_step();
    }

    void set_volume(int channel, u8 first, u8 second) {
        // Only the lowest bit counts, which keeps the index inside the array.
        channels_[channel & 1].volume = {first, second};
    }

private:
    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (Channel& channel : channels_) channel.add_to(mix);
        write_mix(mix, buffers);
    }

    SoundStream stream_;
    SampleRom rom_;
    void (*port_write_)(int data) = nullptr;
    std::array<u32, 2> banks_{};  // where in the ROM each channel's samples begin
    std::array<Channel, 2> channels_;
};

ChipSet<K007232Chip, MAX_K007232> chips;

bool K007232_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<K007232Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num_chips, [&](K007232Chip& chip, int i) {
        const auto name = [i](char letter) { return string_printf("007232 #%d Ch %c", i, letter); };
        // The name takes the index within this interface, while saved state goes by the chip's
        // number in the set.
        return chip.start(chips.number_of(chip),
                          stereo_outputs(name('A'), name('B'), interface.volume[i]),
                          SampleRom::of_region(interface.bank[i]), interface.portwritehandler[i]);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_007232{
    .id = SOUND_007232,
    .name = "007232",
    .chip_count = interface_field<&K007232Interface::num_chips>,
    .start = K007232_sh_start,
    .stop = [] { chips.clear(); },
};

void K007232_write_reg(u32 reg, u8 data, int chip) { chips[chip].write(reg, data); }
u8 K007232_read_reg(u32 reg, int chip) { return chips[chip].read(reg); }
void K007232_set_bank(int chip, u32 base_a, u32 base_b) { chips[chip].set_bank(base_a, base_b); }

void K007232_set_volume(int chip, int channel, u8 first, u8 second) {
    chips[chip].set_volume(channel, first, second);
}

}  // namespace vesk
