// U.S. Championship V'ball: the sprites' edge, and the tile set that bit 5 of 0x1009 picks.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// x byte 0xfa is x = -6; bit 6 clear mirrors the tile, so its own first pixel shows at -6 + 15.
TEST(VballVideo, ASpriteNearTheRightEndComesInAtTheLeft) {
    BoardRig board("vball", graphics_of(0x00));
    board.write_bytes(0x0800, {140, 0x02 << 3 | 0x01, 0x23, 0xfa});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 2}), pixel(9, 100));
}

// Bit 5 clear adds 0x2000 to every tile's code, from the next frame on.
TEST(VballVideo, TheSecondTileSetRedrawsEveryTile) {
    BoardRig board("vball", graphics_of(0x00));
    board.write(0x1008, 0x00);
    board.write(0x100c, 4);  // a scroll of 0 - 4 - 4: the picture moves 8 pixels left
    board.write(0x2800 + 32 * 3 + 5, 0x45);
    board.write(0x3800 + 32 * 3 + 5, 0x61);  // code 0x145, colour 3
    board.write(0x1009, 0x20);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x0145, .color = 3}), pixel(32, 24));
    board.write(0x1009, 0x00);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x2145, .color = 3}), pixel(32, 24));
}

}  // namespace
}  // namespace vesk
