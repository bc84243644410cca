// The K007121's sprites on a Haunted Castle board: a block of 2 x 2 tiles where the chip puts it,
// and with register 7's flip each tile mirrored across the 256-pixel screen and turned both ways,
// so that the block as a whole turns round.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Entry 0 of the first chip's list at 0x3000, which register 3 with bit 3 copies into the chip's
// buffer: sprite number 5 (code 0x14), colour 1, y 100, x 120, 2 x 2 tiles. Tile (tx, ty) is code
// 0x14 + {0, 1}[tx] + {0, 2}[ty] at (120 + 8 tx, 100 + 8 ty); flipped it lies at
// (248 - (120 + 8 tx), 248 - (100 + 8 ty)) turned both ways, its top left pixel 7 further on.
TEST(K007121Sprites, ABlockTurnsRoundWithTheScreen) {
    BoardRig board("hcastle", graphics_of(0x00));
    board.write_bytes(0x3000, {0x05, 0x10, 100, 120, 0x00});
    board.write<u8>(0x0003, 0x08);
    struct Case {
        u32 code;
        Rectangle upright, flipped;
    };
    const Case cases[] = {
        {0x14, pixel(120, 100), pixel(128 + 7, 148 + 7)},
        {0x15, pixel(128, 100), pixel(120 + 7, 148 + 7)},
        {0x16, pixel(120, 108), pixel(128 + 7, 140 + 7)},
        {0x17, pixel(128, 108), pixel(120 + 7, 140 + 7)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(corner_of({.set = 0, .code = c.code, .color = 1}), c.upright) << c.code;
    }
    board.write<u8>(0x0007, 0x08);
    for (const Case& c : cases) {
        EXPECT_EQ(corner_of({.set = 0, .code = c.code, .color = 1}), c.flipped) << c.code;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Drawn without a priority mask, the list goes from its first entry to its last: of two 1 x 1
// sprites at one place the later entry lies on top, whichever code each has.
TEST(K007121Sprites, OfTwoAtOnePlaceTheLaterEntryLiesOnTop) {
    for (const bool swapped : {false, true}) {
        BoardRig board("hcastle", graphics_of(0x00));
        fill_element(0, 0x14, 3);
        fill_element(0, 0x18, 3);
        const u8 first = swapped ? 0x06 : 0x05, second = swapped ? 0x05 : 0x06;
        board.write_bytes(0x3000, {first, 0x10, 100, 120, 0x06, second, 0x10, 100, 120, 0x06});
        board.write<u8>(0x0003, 0x08);
        const u32 top = second << 2, below = first << 2;
        EXPECT_EQ(corner_of({.set = 0, .code = top, .color = 1}), pixel(120, 100)) << swapped;
        EXPECT_EQ(corner_of({.set = 0, .code = below, .color = 1}), nowhere) << swapped;
    }
}

}  // namespace
}  // namespace vesk
