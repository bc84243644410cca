// Colours from a PROM byte through the resistor network that many boards of the early 1980s share:
// 33, 71 and 151 on bits 0-2 for red and 3-5 for green, 71 and 151 on bits 6 and 7 for blue.
//
//     expect_prom_colors(16);  // pens 0-15 from the first 16 PROM bytes
#pragma once

#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {

constexpr Rgb resistor_color(u8 byte) {
    const auto on = [byte](int n) { return (byte >> n) & 1; };
    return {u8(33 * on(0) + 71 * on(1) + 151 * on(2)), u8(33 * on(3) + 71 * on(4) + 151 * on(5)),
            u8(71 * on(6) + 151 * on(7))};
}

// Pens from `first` on take the PROM's bytes from `offset` on.
inline void expect_prom_colors(u32 count, u32 offset = 0, u32 first = 0) {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    ASSERT_GE(prom.size(), offset + count);
    for (u32 i = 0; i < count; ++i) {
        EXPECT_EQ(palette_get_color(first + i), resistor_color(prom[offset + i]))
            << "pen " << first + i << " from byte " << int(prom[offset + i]);
    }
}

// PROMs whose bytes differ from their neighbours in every bit, for the tests above and below.
inline RomFiller numbered_prom_bytes() {
    return numbered_regions({REGION_TYPE_PROMS}, [](u32 i) { return u8(i * 37 + 11); });
}

// Entry i of set `set`'s colour table is the pen that the lookup PROM's byte at `offset` + i names,
// under `mask`.
inline void expect_color_lookup(int set, u32 entries, u32 offset, u8 mask) {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    ASSERT_GE(prom.size(), offset + entries);
    for (u32 i = 0; i < entries; ++i) {
        EXPECT_EQ(Machine->gfx[set]->colortable[i], Machine->pens[prom[offset + i] & mask]) << i;
    }
}

}  // namespace vesk
