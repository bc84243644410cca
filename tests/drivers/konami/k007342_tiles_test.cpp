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

namespace vesk {
namespace {

// The K007420 draws its entries from 63 down to 0: of two 1 x 1 sprites at one place, entry 0
// lies on top. Rock 'n Rage's callback makes code c tile 4c (colour byte 0) in colour 0.
TEST(K007342Tiles, OfTwoK007420SpritesAtOnePlaceTheFirstEntryLiesOnTop) {
    for (const bool swapped : {false, true}) {
        BoardRig board("rockrage", graphics_of(0x00));
        fill_element(1, 0x40, 3);
        fill_element(1, 0x44, 3);
        const u8 first = swapped ? 0x11 : 0x10, second = swapped ? 0x10 : 0x11;
        // y 256 - 156 = 100, x 120, 1 x 1, full size.
        board.write_bytes(0x2000, {156, first, 0x00, 120, 0x30, 0x80, 0, 0});
        board.write_bytes(0x2008, {156, second, 0x00, 120, 0x30, 0x80, 0, 0});
        EXPECT_EQ(corner_of({.set = 1, .code = u32(first) << 2, .color = 0}), pixel(120, 100))
            << swapped;
        EXPECT_EQ(corner_of({.set = 1, .code = u32(second) << 2, .color = 0}), nowhere) << swapped;
    }
}

}  // namespace
}  // namespace vesk
