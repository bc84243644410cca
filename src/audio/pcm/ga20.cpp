/*
 * Plays four channels straight from ROM addresses and sums them into one signal for both outputs.
 * A write first brings the stream up to date and then changes one channel; rendering moves each
 * playing channel on by a step that all share. A channel stops itself near its end address and
 * starts again only by its key register.
 */
#include "audio/pcm/ga20.h"

#include "audio/chip.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"

namespace vesk {
namespace {

class GA20Channel {
public:
    void write(u32 reg, u8 data) {
        enum { START_LOW = 0, START_HIGH = 2, END_LOW = 4, END_HIGH = 6, KEY = 12 };
        switch (reg) {
        // Addresses are kept in bytes: 0x34 here and 0x12 in the high register make 0x12340.
        case START_LOW: start_ = with_bits(start_, 4, 8, data); break;
        case START_HIGH: start_ = with_bits(start_, 12, 8, data); break;
        case END_LOW: end_ = with_bits(end_, 4, 8, data); break;
        case END_HIGH: end_ = with_bits(end_, 12, 8, data); break;
        case KEY:
            playing_ = data != 0;
            // The start address is taken over only here, so changing it does not disturb a sample
            // that is playing. The end address counts at once.
            position_ = start_ << fraction_bits;
            break;
        }
    }

    void register_state(const ChipState& save) {
        save("start", start_);
        save("end", end_);
        save("position", position_);
        save("playing", playing_);
    }

    void add_to(StereoMix mix, SampleRom rom, u32 step) {
        for (StereoSample& sum : mix) {
            const u32 address = position_ >> fraction_bits;
            // The last 32 bytes are left out: with an end of 0x1000, the last address played is
            // 0xfdf.
            playing_ = playing_ && address + unplayed_tail < end_;
            if (!playing_) return;
            position_ += step;
            // Copying left to right is enough because every channel adds the same to both sides.
            sum.right = sum.left += rom.offset_byte(address) * volume >> 2;
        }
    }

private:
    static constexpr int fraction_bits = 8;
    static constexpr u32 unplayed_tail = 0x20;
    static constexpr int volume = 127;

    u32 start_ = 0;
    u32 end_ = 0;
    u32 position_ = 0;
    bool playing_ = false;
};

class GA20Chip {
public:
    bool start(const StereoOutputs& outputs, SampleRom rom, int clock) {
        rom_ = rom;
        const ChipState save{"GA20", 0};
        for (size_t n = 0; n < channels_.size(); ++n)
            channels_[n].register_state(save.part(string_printf("ch%zu.", n)));
        // The state is registered by now, so a save has the same entries with sound off. The
        // return also avoids a division by zero.
        if (Machine->audio_sample_rate == 0) return true;
        // In 1/256 of a sample: 3579545 Hz at a rate of 44100 gives 81.
        step_ = u32(clock / Machine->audio_sample_rate);
        return stream_.create_multi<&GA20Chip::render>(this, outputs, Machine->audio_sample_rate);
    }

    void write(u32 offset, u8 data) {
        constexpr u32 registers_per_channel = 16;
        error_log_printf("GA20:  Offset %02x, data %04x\n", offset, data);
        stream_.catch_up();
        // Offset 0x1c is register 12 of channel 1; offsets from 0x40 on are ignored.
        if (const u32 n = offset / registers_per_channel; n < channels_.size())
            channels_[n].write(offset % registers_per_channel, data);
    }

private:
    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (GA20Channel& channel : channels_) channel.add_to(mix, rom_, step_);
        write_mix(mix, buffers);
    }

    SoundStream stream_;
    SampleRom rom_;
    u32 step_ = 0;
    std::array<GA20Channel, 4> channels_;
};

ChipSet<GA20Chip, 1> chips;

bool GA20_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<GA20Interface>(slot);
    const auto output = [&](int n) {
        return MixerInput{string_printf("%s Ch %d", sound_type_name(slot), n),
                          interface.mixing_level[n]};
    };
    return chips.add(1, [&](GA20Chip& chip, int) {
        return chip.start({output(0), output(1)}, SampleRom::of_region(interface.region),
                          interface.clock);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_ga20{
    .id = SOUND_GA20,
    .name = "GA20",
    .chip_clock = interface_field<&GA20Interface::clock>,
    .start = GA20_sh_start,
    .stop = [] { chips.clear(); },
};

void GA20_w(u32 offset, u8 data) { chips[0].write(offset, data); }

}  // namespace vesk
