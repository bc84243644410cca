/*
 * Turns register writes into samples that the mixer plays from the sound ROM. A write to a control
 * register starts or stops one of the sixteen mixer channels taken at the start; the other
 * registers are merely stored, and are read when the key comes on, so they have to be written
 * before it. No samples are made here: the mixer keeps the position, and is asked whether a
 * channel still plays. The bounds of each sample are saved, so that a loaded state can give the
 * mixer its data back.
 */
#include "audio/pcm/x1010.h"

#include "audio/chip.h"
#include "audio/mixer.h"
#include "core/cpu_interface.h"
#include "core/regions.h"

namespace vesk {
namespace {

constexpr int channel_count = 16;
constexpr u32 registers_per_channel = 8;
constexpr u32 register_count = channel_count * registers_per_channel;
constexpr u32 sample_unit = 0x1000;
constexpr int channel_level = 13;

enum Register : u32 { CONTROL = 0, VOLUME = 1, STEP = 2, START = 4, END = 5 };

class X1010Chip {
public:
    bool start(int clock) {
        const std::array<int, channel_count> levels = [] {
            std::array<int, channel_count> all{};
            all.fill(mixer_level(channel_level, MIXER_PAN_BOTH));
            return all;
        }();
        first_channel_ = mixer_alloc_channels(levels);
        if (first_channel_ == NO_CHANNEL) return false;
        for (int c = 0; c < channel_count; ++c)
            mixer_set_channel_name(first_channel_ + c, string_printf("X1-010 Channel #%d", c));
        clock_ = clock;

        const ChipState save{"X1-010", 0};
        save("registers", std::span<u8>(registers_));
        save("sample start", std::span<u32>(sample_start_));
        save("sample end", std::span<u32>(sample_end_));
        return true;
    }

    u8 read(u32 offset) const {
        if (offset >= register_count) return 0;
        const u8 stored = registers_[offset];
        if (offset % registers_per_channel != CONTROL) return stored;
        // The stored bit stays set when a sample runs out, so the mixer's answer takes its place.
        return u8(with_bits(stored, 0, 1, playing(int(offset / registers_per_channel))));
    }

    void write(u32 offset, u8 data) {
        if (offset >= register_count) return;
        registers_[offset] = data;
        // The byte is stored even with sound off, so that it can be read back, but the mixer is
        // then left alone.
        if (Machine->audio_sample_rate == 0 || offset % registers_per_channel != CONTROL) return;
        const int c = int(offset / registers_per_channel);
        if (!bit(data, 0) || playing(c)) {
            mixer_stop_channel(first_channel_ + c);
        } else if (!bit(data, 1)) {
            key_on(c);
        }
    }

    // The sample each channel was playing, bounded by the ROM as it is now.
    void after_load() {
        const std::span<const i8> rom = sample_rom();
        for (int c = 0; c < channel_count; ++c) {
            // The end is bounded first and then the start by the end, so the length cannot wrap
            // below 0. A channel that was never keyed has 0 for both and gets an empty span.
            const u32 end = std::min<u32>(sample_end_[c], u32(rom.size()));
            const u32 start = std::min(sample_start_[c], end);
            mixer_resume_sample_8(first_channel_ + c, rom.subspan(start, end - start));
        }
    }

private:
    static std::span<const i8> sample_rom() {
        const std::span<u8> rom = region_bytes(REGION_TYPE_SOUND1);
        return {reinterpret_cast<const i8*>(rom.data()), rom.size()};
    }

    bool playing(int c) const { return mixer_is_channel_playing(first_channel_ + c); }

    const u8* channel_registers(int c) const { return &registers_[c * registers_per_channel]; }

    void key_on(int c) {
        const u8* const reg = channel_registers(c);
        // A start of 0x02 and an end of 0xfd give 0x2000 to 0x3000, which is one unit. An end of 0
        // means 0x100000.
        const u32 start = reg[START] * sample_unit;
        const u32 end = (0x100 - reg[END]) * sample_unit;
        const std::span<const i8> rom = sample_rom();
        // Checked before anything is changed: a refused key leaves the saved bounds as they were.
        if (start >= end || end > rom.size()) {
            error_log_printf("PC: %06X - X1-010 OUT OF RANGE SAMPLE: %06X - %06X, channel %X\n",
                             activecpu_get_pc_byte(), start, end, c);
            return;
        }
        const int volume = std::max(bits(reg[VOLUME], 0, 4), bits(reg[VOLUME], 4, 4));
        const int step = reg[STEP] != 0 ? reg[STEP] : 4;
        // A step of 4 at 16 MHz gives 8,000 samples a second. The product needs 64 bits, as a step
        // of 255 at that clock passes 4,000,000,000.
        const int frequency = int(i64{step} * clock_ / 8000);
        const int channel = first_channel_ + c;
        sample_start_[c] = start;
        sample_end_[c] = end;
        // From 0 to 15 into percent: 15 gives 100, and 7 gives 46.
        mixer_set_channel_volume(channel, volume * 100 / 15);
        mixer_start_sample_8(channel, rom.subspan(start, end - start), frequency, false);
    }

    std::array<u8, register_count> registers_{};
    std::array<u32, channel_count> sample_start_{};
    std::array<u32, channel_count> sample_end_{};
    int first_channel_ = NO_CHANNEL;
    int clock_ = 0;
};

ChipSet<X1010Chip, 1> chips;

bool x1010_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<X1010Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(1, [&](X1010Chip& chip, int) { return chip.start(interface.clock); });
}

}  // namespace

extern const SoundTypeInfo sound_type_x1010{
    .id = SOUND_X1010,
    .name = "X1-010",
    .chip_clock = interface_field<&X1010Interface::clock>,
    .start = x1010_sh_start,
    .stop = [] { chips.clear(); },
};

u8 x1010_reg_r(u32 offset) { return chips[0].read(offset); }
void x1010_reg_w(u32 offset, u8 data) { chips[0].write(offset, data); }
void x1010_enable(bool on) { mixer_set_sound_enable(on); }

}  // namespace vesk
