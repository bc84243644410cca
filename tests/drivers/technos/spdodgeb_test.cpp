// Super Dodge Ball: the toggling bit of 0x3000, and the sprites' edge.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(SpdodgebBoard, Port0sBit1TogglesAtEachRead) {
    BoardRig board("spdodgeb");
    const u8 first = board.read(0x3000) & 0x02;
    const u8 second = board.read(0x3000) & 0x02;
    const u8 third = board.read(0x3000) & 0x02;
    EXPECT_EQ(first, 0x02);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0x02);
}

// x byte 0xfc is x = -4; bit 6 clear mirrors the tile, so its own first pixel shows at -4 + 15.
// A tall sprite puts its first tile 16 lines above the second.
TEST(SpdodgebVideo, SpritesLandWhereTheirBytesSay) {
    BoardRig board("spdodgeb", graphics_of(0x00));
    board.write(0x3006, 0x02);  // upright, sprite palette bank 0
    board.write_bytes(0x1000, {140, 0x80 | 0x02 << 3 | 0x01, 0x23, 0xfc});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 2}), pixel(11, 84));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x124, .color = 2}), pixel(11, 100));
}

}  // namespace
}  // namespace vesk
