// Colours from a PROM byte through the resistor network that many boards of the early 1980s share:
// 33, 71 and 151 on bits 0-2 for red and 3-5 for green, 71 and 151 on bits 6 and 7 for blue.
//
//     expect_prom_colors(16);  // pens 0-15 from the first 16 PROM bytes
#pragma once

#include <gtest/gtest.h>

#include "core/regions.h"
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

}  // namespace vesk
