#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Port 0's bit 2 flips the screen and redraws every cell; the same value again changes nothing.
TEST(MrJong, PortZeroFlipsTheScreen) {
    BoardRig board("mrjong");
    const std::vector<u32> blank = draw_picture();
    // Cell 949 is at column 10, row 2 unflipped, and at column 21, row 29 flipped.
    board.write(0xe000 + 949, 0x01);
    board.write(0xe400 + 949, 0x01);
    const std::vector<u32> unflipped = draw_picture();
    EXPECT_NE(unflipped, blank);
    board.out(0x00, 0x04);
    const std::vector<u32> flipped = draw_picture();
    EXPECT_NE(flipped, unflipped);
    board.out(0x00, 0x04);
    EXPECT_EQ(draw_picture(), flipped);
    board.out(0x00, 0x00);
    EXPECT_EQ(draw_picture(), unflipped);
}

// The sprite list is the first 64 bytes of the video RAM, whose cells lie off screen.
TEST(MrJong, SpritesComeFromTheFirstCells) {
    BoardRig board("mrjong");
    const std::vector<u32> blank = draw_picture();
    board.write_bytes(0xe000, {0x40, 0xfe, 0x80, 0x25});
    board.write_bytes(0xe400, {0x1f, 0x1f, 0x1f, 0x1f});
    const std::vector<u32> with_sprite = draw_picture();
    EXPECT_NE(with_sprite, blank);
    board.write(0xe000, 0x00);  // y 0: above the visible area
    EXPECT_EQ(draw_picture(), blank);
}

TEST(MrJong, PortThreeReadsZero) {
    BoardRig board("mrjong");
    EXPECT_EQ(board.in(0x03), 0);
}

}  // namespace
}  // namespace vesk
