// The K007342's layer 0 on a Rock 'n Rage board: a tile where the chip's two 32 x 32 pages put it,
// facing the way its attribute's flip bits (bit 4 across, bit 5 down) turn it.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Column 40, row 6 lies in the second page: memory index (40 & 0x1f) + (6 << 5) + (0x20 << 5),
// map pixel (320, 48); column 10, row 6 in the first, at (80, 48). Neither is scrolled.
TEST(K007342Tiles, ATileLiesInItsPageFacingItsFlips) {
    struct Case {
        u32 column;
        u8 attribute;  // colour 1, and the flips
        Rectangle corner;
    };
    const Case cases[] = {
        {10, 0x01, pixel(80, 48)}, {10, 0x11, pixel(87, 48)}, {10, 0x21, pixel(80, 55)},
        {10, 0x31, pixel(87, 55)}, {40, 0x01, nowhere},  // beyond the 256-pixel screen
    };
    for (const Case& c : cases) {
        BoardRig board("rockrage", graphics_of(0x00));
        const u32 index = (c.column & 0x1f) + (6 << 5) + ((c.column & 0x20) << 5);
        board.write<u8>(0x0000 + index, c.attribute);
        board.write<u8>(0x0800 + index, 0x33);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x33, .color = 1}), c.corner)
            << c.column << " " << int(c.attribute);
    }
}

}  // namespace
}  // namespace vesk
