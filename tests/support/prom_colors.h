// Colours that resistor weights make of PROM bytes, as a board's description gives them, and the
// checks of a palette and a colour table against the PROMs. A gun is the sum of the weights of its
// set bits; most boards of the early 1980s share one network, 33, 71 and 151 (0x21, 0x47, 0x97) on
// bits 0-2 for red and 3-5 for green, 71 and 151 on bits 6-7 for blue.
//
//     EXPECT_EQ(palette_get_color(i), bbgggrrr(prom[i]));
//     EXPECT_EQ(palette_get_color(i), (Rgb{weighted(a, 0, {0x0e, 0x1f, 0x43, 0x8f}), ...}));
//     expect_prom_colors(16);  // pens 0-15 from the first 16 PROM bytes
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/hashed_rom.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {

// A gun from the bits of `byte` from `first_bit` up: the first weight on that bit, each next weight
// on the next bit.
constexpr u8 weighted(u32 byte, int first_bit, std::initializer_list<int> weights) {
    int sum = 0;
    int n = first_bit;
    for (const int weight : weights) sum += int(byte >> n++ & 1) * weight;
    return u8(sum);
}

// The common network: red in bits 0-2 and green in bits 3-5 through 0x21, 0x47, 0x97; blue in bits
// 6-7 through 0x47, 0x97 or the board's own two weights.
constexpr Rgb bbgggrrr(u32 byte, std::initializer_list<int> blue = {0x47, 0x97}) {
    return {weighted(byte, 0, {0x21, 0x47, 0x97}), weighted(byte, 3, {0x21, 0x47, 0x97}),
            weighted(byte, 6, blue)};
}

// Colour n of three 256-byte PROMs of `hashed_byte`, red, green and blue, each low nibble through
// the weights.
inline Rgb hashed_proms(u32 n, std::initializer_list<int> weights) {
    return {weighted(hashed_byte(n) & 15u, 0, weights),
            weighted(hashed_byte(0x100 + n) & 15u, 0, weights),
            weighted(hashed_byte(0x200 + n) & 15u, 0, weights)};
}

// Pens from `first` on take the PROM's bytes from `offset` on, through the common network.
inline void expect_prom_colors(u32 count, u32 offset = 0, u32 first = 0) {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    ASSERT_GE(prom.size(), offset + count);
    for (u32 i = 0; i < count; ++i) {
        EXPECT_EQ(palette_get_color(first + i), bbgggrrr(prom[offset + i]))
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
