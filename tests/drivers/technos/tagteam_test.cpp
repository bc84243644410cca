// The Big Pro Wrestling board: its transposed windows, the coin's one NMI, the sprites' second
// codes and the colour bank.
#include <gtest/gtest.h>

#include "counting_6502.h"
#include "support/element_probe.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr u32 video = 0x4800, colors = 0x4c00, transposed = 0x4000;

TEST(Tagteam, TheTransposedWindowsSwapRowAndColumn) {
    BoardRig board("bigprowr");
    // Offset 0x123 of the window is row 3, column 9 of the map: cell 3 * 32 + 9.
    board.write(transposed + 0x123, 0x5a);
    board.write(transposed + 0x400 + 0x123, 0xa5);
    EXPECT_EQ(board.read(video + 3 * 32 + 9), 0x5a);
    EXPECT_EQ(board.read(colors + 3 * 32 + 9), 0xa5);
    board.write(video + 0x3e1, 0x77);
    EXPECT_EQ(board.read(transposed + (0x01 * 32 + 0x1f)), 0x77);
}

TEST(Tagteam, AHeldCoinIsOneNmi) {
    BoardRig board("bigprowr", counting_6502_program);
    board.run_frames(3);
    EXPECT_EQ(board.read(nmi_count), 0);
    fake_host.hold(KEY_5);
    board.run_frames(6);
    EXPECT_EQ(board.read(nmi_count), 1);
    fake_host.release(KEY_5);
    board.run_frames(3);
    fake_host.hold(KEY_5);
    board.run_frames(3);
    EXPECT_EQ(board.read(nmi_count), 2);
}

// A y byte past 240 puts the first code above the top and the second 256 lines lower, at the
// bottom.
TEST(Tagteam, ASpritesSecondCodeShowsAtTheBottomWhenItsFirstIsAboveTheTop) {
    BoardRig board("bigprowr", graphics_of(0x00));
    board.write_bytes(video + 4, {0x01 | 0x20, 0x12, 0xff, 0x40});  // bank 2, y byte 0xff
    board.write(video + 4 + 0x20, 0x34);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x234, .color = 0}), pixel(0xb0, 241));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x212, .color = 1}), nowhere);
}

TEST(Tagteam, TheColourBankRecoloursEveryCharacter) {
    BoardRig board("bigprowr", graphics_of(0x00));
    board.write(video + 32, 0x05);  // the cell at the top right
    board.draw();
    EXPECT_EQ(board.color_at(248, 8), 0u);
    board.write(0x2001, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(248, 8), 2u * 8);
}

}  // namespace
}  // namespace vesk
