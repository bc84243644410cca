// The ROM window of Tecmo's Z80 boards: 2 KB at f000-f7ff, moved through the ROM above the fixed
// program at 0x10000 by a register whose low three bits are not wired.
#pragma once

#include "base/types.h"
#include "core/memory.h"
#include "core/regions.h"

namespace vesk {

// A step past the end of the banked ROM wraps round, as the chips' missing address lines would.
inline void tecmo_bank_select(int bank, int region, u8 data) {
    constexpr u32 banked_rom = 0x10000;
    const u32 banked_length = region_length(region) - banked_rom;
    bank_select(bank, region, banked_rom + ((data & 0xf8u) << 8) % banked_length);
}

}  // namespace vesk
