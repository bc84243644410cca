// SNK's 6502 boards: characters the CPU draws into RAM, and the background colour behind the ROM
// characters.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 foreground = 0x0400, background = 0x0800, colors = 0x0c00, charram = 0x1000;

// Character 5's top row: the first plane, the pens' high bit, sets the leftmost pixel, and the
// second the next.
TEST(RockolaVideo, ForegroundCharactersComeFromCharacterRam) {
    BoardRig board("vanguard", graphics_of(0x00));
    board.write(foreground + 33, 5);  // row 1, column 1
    board.write(colors + 33, 0x02);
    board.write(charram + 5 * 8, 0x80);
    board.write(charram + 0x800 + 5 * 8, 0x40);
    board.draw();
    EXPECT_EQ(board.color_at(8, 8), 2u * 4 + 2);
    EXPECT_EQ(board.color_at(9, 8), 2u * 4 + 1);

    board.write(charram + 5 * 8, 0x00);  // drawn again once its bytes change
    board.draw();
    EXPECT_EQ(board.color_at(8, 8) % 4, 0u) << "the background shows through pen 0";
}

// Pen 0 of every background colour is the one the control register picks.
TEST(RockolaVideo, TheBackgroundColourFillsPenZero) {
    BoardRig board("vanguard", graphics_of(0x00));
    board.write(colors + 40, 3 << 3);
    board.write(0x3103, 0x08 | 5);  // bank 0, background colour 5
    board.draw();
    EXPECT_EQ(board.color_at(64, 8), 32u + 4 * 5);
}

}  // namespace
}  // namespace vesk
