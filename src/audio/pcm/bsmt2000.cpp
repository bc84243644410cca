/*
 * Mixes looping 8-bit voices, and in one layout a 4-bit voice that plays once, into a stereo sum
 * at the chip's own rate, which is then converted to the output's rate. A register write brings
 * the stream up to date and is split by its offset into a voice and a register. The voices keep
 * their registers as written and work out rates, banks and loop points afresh whenever they
 * render.
 */
#include "audio/pcm/bsmt2000.h"

#include <vector>

#include "audio/chip.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"
#include "core/memory_map.h"

namespace vesk {
namespace {

// The order is that of the register groups, so a group's number serves directly as an index into a
// voice's registers.
enum Register : u32 {
    POSITION,
    UNUSED,
    RATE,
    LOOP_END,
    LOOP_START,
    BANK,
    RIGHT_VOLUME,
    LEFT_VOLUME,
    REGISTER_COUNT,
};

// The position is kept apart from its register because playing moves it, while the register holds
// what was last written.
class BSMT2000Voice {
public:
    BSMT2000Voice() { reg_[RIGHT_VOLUME] = reg_[LEFT_VOLUME] = 0x7fff; }

    void write(u32 number, u16 data, u16 mem_mask) {
        combine_data(reg_[number], data, mem_mask);
        // A write places the voice exactly on a byte, with no fraction: 0x1234 gives 0x12340000.
        if (number == POSITION) position_ = as_position(POSITION);
    }

    void add_looping(StereoMix mix, SampleRom rom) {
        const SampleRom samples = bank(rom);
        if (samples.size() == 0) return;
        // The register counts 2048ths of a byte, so 0x800 becomes 0x10000, one byte for each
        // sample.
        const u32 rate = reg_[RATE] << 5;
        const u32 loop_end = as_position(LOOP_END);
        const u32 loop_length = loop_end - as_position(LOOP_START);
        for (StereoSample& sum : mix) {
            const u32 index = position_ >> 16;
            position_ += rate;
            add(sum, between(samples.signed_byte(index), samples.signed_byte(index + 1), 16));
            // Going back by the loop's length keeps the overshoot and so the pitch: in a loop from
            // 0x100 to 0x200, a position of 0x200.8 becomes 0x100.8.
            if (position_ >= loop_end) position_ -= loop_length;
        }
    }

    // Each nibble is the upper half of a sample.
    void add_compressed(StereoMix mix, SampleRom rom) {
        // The rate is fixed. The position has 32768 steps to a nibble, so this moves about a third
        // of a nibble for each sample.
        constexpr u32 rate = 0x2aa0;
        const SampleRom samples = bank(rom);
        if (samples.size() == 0) return;
        // The cast makes the nibble signed: 7 gives 112 and 8 gives -128.
        const auto sample = [&](u32 n) { return i8(samples.nibble_high_first(n) << 4); };
        for (StereoSample& sum : mix) {
            // Having reached its end the voice stays there, silent, until a write moves its
            // position or its end. Both begin at 0, so it is silent at first too.
            if (position_ >= as_position(LOOP_END)) return;
            const u32 index = position_ >> 15;
            position_ += rate;
            add(sum, between(sample(index), sample(index + 1), 15));
        }
    }

    void register_state(const ChipState& save) {
        save("registers", reg_);
        save("position", position_);
    }

private:
    u32 as_position(Register number) const { return make_dword(reg_[number], 0); }

    // Empty unless the ROM has all of the bank.
    SampleRom bank(SampleRom rom) const {
        // Only whole banks of 64K count: a ROM of 0x28000 bytes has banks 0 and 1, and bank 2
        // comes out empty.
        return reg_[BANK] < rom.size() >> 16 ? rom.from(u64{reg_[BANK]} << 16) : SampleRom();
    }

    int between(int from, int to, int fraction_bits) const {
        // Halfway from 10 to 20 the fraction is 0x8000 of 16 bits, which gives 15. The product
        // stays below 255 * 65536, so an int holds it.
        return from + ((to - from) * int(bits(position_, 0, fraction_bits)) >> fraction_bits);
    }

    void add(StereoSample& sum, int sample) const {
        sum.left += sample * reg_[LEFT_VOLUME];
        sum.right += sample * reg_[RIGHT_VOLUME];
    }

    std::array<u16, REGISTER_COUNT> reg_{};
    u32 position_ = 0;  // in 65536ths of a byte
};

class BSMT2000Chip {
public:
    bool start(int number, const StereoOutputs& outputs, SampleRom rom, int clock,
               int voice_count) {
        // Writes divide their offset by the number of voices, so there has to be at least one.
        if (voice_count < 1) return false;
        rom_ = rom;
        // The vector must have its final size before the states are registered, since they refer
        // to the voices inside it and resizing could move them.
        voices_.resize(voice_count);
        register_state(ChipState{"BSMT2000", number});
        // A clock of 24 MHz gives 23437.5 samples a second; dividing as floating point keeps the
        // half.
        converter_.set_rates(clock / 1024.0, Machine->audio_sample_rate);
        return stream_.create_multi<&BSMT2000Chip::render>(this, outputs,
                                                           Machine->audio_sample_rate);
    }

    // A ninth group repeats the right volumes.
    void write(u32 offset, u16 data, u16 mem_mask) {
        if (voices_.empty()) return;
        stream_.catch_up();
        // With 11 voices, offset 25 is voice 3 in group 2, its rate.
        BSMT2000Voice& voice = voices_[offset % voices_.size()];
        const u32 group = offset / voices_.size();
        if (group <= REGISTER_COUNT) {
            voice.write(group == REGISTER_COUNT ? RIGHT_VOLUME : group, data, mem_mask);
        } else if (has_compressed_voice()) {
            write_compressed(offset, data, mem_mask);
        }
    }

    void after_load() { converter_.keep_in_range(); }

private:
    // The converter's step is left out, because it follows from the clock alone and start has
    // already set it.
    void register_state(const ChipState& save) {
        for (size_t v = 0; v < voices_.size(); ++v)
            voices_[v].register_state(save.part(string_printf("voice%zu.", v)));
        compressed_.register_state(save.part("compressed."));
        save("last_left", converter_.last_sample.left);
        save("last_right", converter_.last_sample.right);
        save("current_left", converter_.curr_sample.left);
        save("current_right", converter_.curr_sample.right);
        save("source_pos", converter_.source_pos);
    }

    bool has_compressed_voice() const { return voices_.size() == 11; }

    // With 11 voices the nine groups end at offset 98, so none of these offsets can also mean a
    // looping voice. Other offsets are ignored.
    void write_compressed(u32 offset, u16 data, u16 mem_mask) {
        switch (offset) {
        case 109: compressed_.write(LOOP_END, data, mem_mask); break;
        case 111: compressed_.write(BANK, data, mem_mask); break;
        case 116: compressed_.write(RIGHT_VOLUME, data, mem_mask); break;
        case 117: compressed_.write(POSITION, data, mem_mask); break;
        case 120: compressed_.write(LEFT_VOLUME, data, mem_mask); break;
        }
    }

    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(converter_.samples_needed(buffers[0].size()));
        for (BSMT2000Voice& voice : voices_) voice.add_looping(mix, rom_);
        if (has_compressed_voice()) compressed_.add_compressed(mix, rom_);
        write_converted_mix(mix, 9, converter_, buffers);
    }

    SoundStream stream_;
    SampleRom rom_;
    RateConverter<StereoSample> converter_{.source_pos = 0};
    std::vector<BSMT2000Voice> voices_;
    BSMT2000Voice compressed_;
};

ChipSet<BSMT2000Chip, MAX_BSMT2000> chips;

bool BSMT2000_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<BSMT2000Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](BSMT2000Chip& chip, int i) {
        const int levels = stereo_levels(interface.mixing_level[i], interface.mixing_level[i]);
        return chip.start(
            chips.number_of(chip), numbered_stereo_outputs(sound_type_name(slot), i, levels),
            SampleRom::of_region(interface.region[i]), interface.baseclock[i], interface.voices[i]);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_bsmt2000{
    .id = SOUND_BSMT2000,
    .name = "BSMT2000",
    .chip_count = interface_field<&BSMT2000Interface::num>,
    .chip_clock = interface_field<&BSMT2000Interface::baseclock>,
    .start = BSMT2000_sh_start,
    .stop = [] { chips.clear(); },
};

void BSMT2000_reg_write(int chip, u32 offset, u16 data, u16 mem_mask) {
    chips[chip].write(offset, data, mem_mask);
}

}  // namespace vesk
