/*
 * Holds one level for each converter and fills its stream with that level until a write changes
 * it. The write functions for bytes and words all reduce their data to a signed 16-bit level and
 * hand it to the same setter.
 */
#include "audio/pcm/dac.h"

#include "audio/chip.h"

namespace vesk {
namespace {

class DACChip {
public:
    bool start(int number, const MixerInput& output) {
        // Any level is one that it can hold, so a loaded state needs no `after_load`.
        const ChipState save{"DAC", number};
        save("output", level_);
        return stream_.create<&DACChip::render>(this, output, Machine->audio_sample_rate);
    }

    void set_level(int level) {
        // Repeating a level can't alter the output, so the stream is left alone.
        if (level == level_) return;
        // The samples due so far must still get the old level, or the change would be heard too
        // early.
        stream_.catch_up();
        level_ = i16(level);
    }

private:
    void render(StreamBuffer buffer) { std::ranges::fill(buffer, level_); }

    SoundStream stream_;
    i16 level_ = 0;
};

ChipSet<DACChip, MAX_DAC> chips;

bool DAC_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<DACInterface>(slot);
    return chips.add(interface.num, [&](DACChip& chip, int i) {
        return chip.start(chips.number_of(chip),
                          {string_printf("DAC #%d", i), interface.mixing_level[i]});
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_dac{
    .id = SOUND_DAC,
    .name = "DAC",
    .chip_count = interface_field<&DACInterface::num>,
    .start = DAC_sh_start,
    .stop = [] { chips.clear(); },
};

// Halving keeps the level positive: 0xffff gives 32767.
void DAC_data_16bit_w(int dac, u16 data) { chips[dac].set_level(data / 2); }
// 0 gives -32768, 0x8000 gives 0 and 0xffff gives 32767.
void DAC_signed_data_16bit_w(int dac, u16 data) { chips[dac].set_level(data - 0x8000); }

// A byte in both halves spans the whole word.
void DAC_level_w(int dac, u8 data) { DAC_data_16bit_w(dac, make_word(data, data)); }
void DAC_signed_level_w(int dac, u8 data) { DAC_signed_data_16bit_w(dac, make_word(data, data)); }

}  // namespace vesk
