// BSMT2000: a signal processor whose program plays samples. It has 11 or 12 voices of 8-bit
// samples, which loop for ever; with 11 there is one more, which plays 4-bit samples once.
//
// The registers are words, in groups that have one for each voice: position, (unused), rate, loop
// end, loop start, bank, right volume, left volume.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_BSMT2000 = 1;

// Each array has an entry for each chip.
struct BSMT2000Interface {
    static constexpr SoundType sound_type = SOUND_BSMT2000;

    int num = 0;
    int baseclock[MAX_BSMT2000]{};  // 1024 to a sample
    int voices[MAX_BSMT2000]{};
    int region[MAX_BSMT2000]{};
    int mixing_level[MAX_BSMT2000]{};  // a plain level, for both sides
};

void BSMT2000_reg_write(int chip, u32 offset, u16 data, u16 mem_mask);

inline void BSMT2000_data_0_w(u32 offset, u16 data, u16 mem_mask) {
    BSMT2000_reg_write(0, offset, data, mem_mask);
}

}  // namespace vesk
