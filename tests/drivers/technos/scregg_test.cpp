// Scrambled Egg: the program's work RAM, and its characters and sprites through the Burger Time
// video's transposed windows.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Scregg, TheProgramHasItsZeroPageAndStack) {
    BoardRig board("scregg");
    board.write(0x0010, 0x5a);
    board.write(0x01ff, 0xa5);
    EXPECT_EQ(board.read(0x0010), 0x5a);
    EXPECT_EQ(board.read(0x01ff), 0xa5);
}

TEST(Scregg, ACharacterWrittenThroughTheTransposedWindowLandsInItsColumn) {
    BoardRig board("scregg", graphics_of(0x00));
    // Window offset 2 * 32 + 5 is column 5, row 2: 8 * (31 - 5) across, 16 down.
    board.write(0x1800 + 2 * 32 + 5, 0x47);
    board.write(0x1c00 + 2 * 32 + 5, 0x02);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x247}), pixel(8 * 26, 16));
}

}  // namespace
}  // namespace vesk
