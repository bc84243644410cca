// Video Pinball: the ball beside the marker cells that the program sets.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Blank characters and a solid ball, which has the ROM of 32 bytes.
void solid_ball(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, bytes.size() == 0x20 ? 0xff : 0);
    }
}

void mark(BoardRig& board, std::initializer_list<u32> cells) {
    for (u32 offset = 0; offset < 0x600; ++offset) board.write(0x0200 + offset, 0);
    for (const u32 cell : cells) board.write(0x0200 + cell, 0x80);
}

// Cell 90 is row 2, column 26: at (16 + 256 + 32, 8 x 26 + 36).
TEST(VideoPinball, TheBallLiesBesideTheChosenMarker) {
    BoardRig board("videopin", solid_ball);
    mark(board, {100, 90, 60, 40});
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{304, 311, 244, 251}));
    board.write(0x0804, 0x2e);  // 2 across and 14 down from the corner
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{306, 313, 258, 265}));
}

TEST(VideoPinball, WithoutFourMarkersThereIsNoBall) {
    BoardRig board("videopin", solid_ball);
    mark(board, {100, 90, 60});
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
    mark(board, {100, 90, 60, 40, 20});
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
}

}  // namespace
}  // namespace vesk
