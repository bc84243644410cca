// XX Mission: the status register through which the CPUs signal each other, the background tile
// that an attribute write redraws, and a sprite that wraps round the 512-pixel screen.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;

TEST(XXMission, TheCpusRaiseAndClearEachOthersFlags) {
    BoardRig board("xxmissio");
    const auto flags = [&] { return board.read(0xa002) & 0x3c; };
    ASSERT_EQ(flags(), 0);
    board.write(0xa002, 0x40, sub_cpu);
    board.write(0xa002, 0x80, main_cpu);
    EXPECT_EQ(flags(), 0x0c);
    board.write(0xa002, 0x40, main_cpu);  // and interrupts the sub CPU
    EXPECT_EQ(flags(), 0x04);
    board.write(0xa002, 0x80, sub_cpu);
    EXPECT_EQ(flags(), 0);
    board.write(0xa002, 0x00, main_cpu);
    board.write(0xa002, 0x00, sub_cpu);
    EXPECT_EQ(flags(), 0x30);
    board.write(0xa002, 0x12, main_cpu);  // other values do nothing
    EXPECT_EQ(flags(), 0x30);
}

TEST(XXMission, AnAttributeWriteRedrawsItsTile) {
    BoardRig board("xxmissio", graphics_of(0x00));
    fill_element(2, 1, 9);
    board.write(0xc800 + 5 * 32 + 10, 0x01);  // row 5, column 10
    board.draw();
    const int x = 16 * 10 + 12, y = 8 * 5 + 2;  // the board's scroll of 12
    EXPECT_EQ(board.color_at(x, y), 512u + 9);
    board.write(0xcc00 + 5 * 32 + 10, 0x03);
    board.draw();
    EXPECT_EQ(board.color_at(x, y), 512u + 3 * 16 + 9);
}

TEST(XXMission, ASpritePastTheRightEdgeComesInAtTheLeft) {
    BoardRig board("xxmissio", graphics_of(0x00));
    fill_element(1, 2, 5);
    board.write_bytes(0xd000, {0x02, 0xf8, 100, 0x04});
    board.draw();
    const u32 color = 4 * 16 + 5;
    EXPECT_EQ(board.color_at(0x1e8, 105), color);
    EXPECT_EQ(board.color_at(7, 105), color);  // the copy at -24
    EXPECT_NE(board.color_at(8, 105), color);
}

}  // namespace
}  // namespace vesk
