// Zero Zone: tiles stored column by column, each word's code and colour, and the input words.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 tiles = 0x09ce00;

TEST(Zerozone, TilesRunDownEachColumnOfThirtyTwo) {
    BoardRig board("zerozone", graphics_of(0x00));
    board.write<u16>(tiles + 2 * 34, 0x3abc);  // column 1, row 2
    board.write<u16>(tiles + 2 * 31, 0x0123);
    EXPECT_EQ(corner_of({.set = 0, .code = 0xabc, .color = 3}), pixel(8, 16));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123}), nowhere);  // row 31 is below the screen
    board.write<u16>(tiles + 2 * (5 * 32 + 4), 0xf123);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 15}), pixel(40, 32));
}

TEST(Zerozone, TheInputWordsOutsideThePortsReadZero) {
    BoardRig board("zerozone");
    EXPECT_EQ(board.read<u16>(0x080004), 0);
    EXPECT_EQ(board.read<u16>(0x080008) & 0x00ff, 0);  // the second DIP bank is the high byte
}

}  // namespace
}  // namespace vesk
