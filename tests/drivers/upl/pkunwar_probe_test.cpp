// Penguin-Kun Wars against the values its description gives: each axis of the flip on its own,
// for a background tile and a sprite, and a sprite's X wrapping from 0xfc to -4.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Tile (3, 5) is at (24, 40): flip X takes it to column 28, flip Y to row 26, each turning it
// round that axis alone. A sprite at (100, 60) goes to 240 - 100 and 240 - 60 likewise.
TEST(PkunwarProbe, EachAxisOfTheFlipMovesTheLayersAlone) {
    struct Case {
        u8 flip;
        Rectangle tile, sprite;
    };
    const Case cases[] = {
        {0, pixel(24, 40), pixel(100, 60)},
        {1, pixel(224 + 7, 40), pixel(140 + 15, 60)},
        {2, pixel(24, 208 + 7), pixel(100, 180 + 15)},
        {3, pixel(224 + 7, 208 + 7), pixel(140 + 15, 180 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << int(c.flip));
        {
            // Character 9's first pixel alone is pen 1: the high nibble of its first byte.
            BoardRig board("pkunwar", graphics_with({{REGION_TYPE_GFX1, 9 * 16, {0x10}}}));
            board.out(0x00, c.flip);
            board.write(0x8800 + 5 * 32 + 3, 9);
            board.write(0x8c00 + 5 * 32 + 3, 0x20);  // colour 2
            board.draw();
            const u32 pen = Machine->gfx[0]->colortable[2 * 16 + 1];
            EXPECT_EQ(board.extent_of(pen), c.tile);
        }
        BoardRig board("pkunwar");
        board.out(0x00, c.flip);
        board.write_bytes(0x8000, {9 << 2, 100, 60, 0x30});
        EXPECT_EQ(corner_of({.set = 1, .code = 9, .color = 3}), c.sprite);
    }
}

TEST(PkunwarProbe, ASpriteAtXFcIsDrawnAtMinusFour) {
    BoardRig board("pkunwar");
    board.write_bytes(0x8000, {0x08 | 0x01, 0xfc, 60, 0x30});  // flipped in X: its corner at 11
    EXPECT_EQ(corner_of({.set = 1, .code = 2, .color = 3}), pixel(-4 + 15, 60));
}

}  // namespace
}  // namespace vesk
