// One voice of an ES5505 or ES5506. The fields are the ES5506's registers.
#pragma once

#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"

namespace vesk {

struct ES5506Voice {
    // Bits 10 and 11 are stored, but do nothing.
    enum Control : u32 {
        STOP0 = 0x0001,  // set by the chip
        STOP1 = 0x0002,
        IGNORE_LOOP_END = 0x0004,
        LOOP_MODE = 0x0018,
        IRQ_ENABLE = 0x0020,
        BACKWARDS = 0x0040,
        IRQ_PENDING = 0x0080,
        STAGE3_TAKES_K1 = 0x0100,  // as a low-pass; else it is like stage 4
        STAGE4_IS_LOW_PASS = 0x0200,
        COMPRESSED = 0x2000,
        BANK = 0xc000,
    };

    // A volume or a cut-off, and what is added to it while the envelope runs.
    struct Ramped {
        u16 value = 0;
        i8 ramp = 0;
        bool slow = false;  // only on every eighth step
    };

    // What the stages gave for the last sample and the one before, in the order of the registers.
    enum FilterValue { O4N1, O3N1, O3N2, O2N1, O2N2, O1N1, FILTER_VALUE_COUNT };

    // Of the accumulator, the loop points and the frequency; above them is the word's address.
    static constexpr int fraction_bits = 11;

    u32 control = STOP0 | STOP1;
    u32 freq_count = 0;
    u32 loop_start = 0;
    u32 loop_end = 0;
    u32 accum = 0;
    u32 exbank = 0;

    Ramped left_vol{.value = 0xffff};
    Ramped right_vol{.value = 0xffff};
    Ramped k1;
    Ramped k2;
    u32 envelope_count = 0;  // steps to go
    u8 filter_count = 0;     // steps gone
    std::array<i32, FILTER_VALUE_COUNT> filter{};

    bool is_stopped() const { return control & (STOP0 | STOP1); }
    u32 bank() const { return bits(control, 14, 2); }
    u64 word_address() const { return u64{exbank} + (accum >> fraction_bits); }

    // Without a ROM the voice goes its way unheard.
    void add_to(StereoMix mix, SampleRom rom, u32 accum_mask);
};

}  // namespace vesk
