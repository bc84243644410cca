// Spiders: the picture read from the CRT controller's start address, page and length.
#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

void crtc(BoardRig& board, u8 reg, u8 value) {
    board.write(0xc000, reg);
    board.write(0xc001, value);
}

// 32 bytes across and 28 rows of 8 lines: 256 x 224 pixels, from address 0 of page 0.
void program_screen(BoardRig& board, u8 across = 32, u8 rows = 28) {
    crtc(board, 1, across);
    crtc(board, 6, rows);
    crtc(board, 12, 0);
    crtc(board, 13, 0);
}

TEST(Spiders, ThePictureStartsAtTheControllersAddress) {
    BoardRig board("spiders");
    program_screen(board);
    board.write(0x0000, 0x01);  // plane 0, the leftmost pixel
    board.write(0x4000, 0x01);  // plane 1
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 3u);

    crtc(board, 12, 0x05);  // start 0x0500: bit 10 is not an address line
    board.write(0x0100, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(7, 0), 1u);
    crtc(board, 12, 0x45);  // the second page
    board.write(0x2100, 0x02);
    board.draw();
    EXPECT_EQ(board.color_at(1, 0), 1u);
}

// The program may ask for up to 255 x 127 x 8 bytes; the walk ends at the screen's last row.
TEST(Spiders, ALongerPictureThanTheScreenStopsAtItsBottom) {
    BoardRig board("spiders");
    program_screen(board, 255, 127);
    board.write(0x0000, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 1u);
}

TEST(Spiders, EveryControlReachesThePia) {
    BoardRig board("spiders");
    board.write(0xc045, 0x04);  // the data registers of ports A and B
    board.write(0xc047, 0x04);
    const auto missed = controls_out_of_range<u8>(board, 0xc044, 0xc048);
    EXPECT_TRUE(missed.empty()) << testing::PrintToString(missed);
}

}  // namespace
}  // namespace vesk
