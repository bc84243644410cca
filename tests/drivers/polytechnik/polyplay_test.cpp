#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// A cell showing a character of the RAM is drawn again once a byte of that character changes.
TEST(PolyPlay, ACharacterOfTheRamIsRedrawnWhenItChanges) {
    BoardRig board("polyplay");
    board.write(0xf800, 0x85);
    board.draw();
    EXPECT_TRUE(board.extent_of(6).empty());
    board.write(0xec00 + 5 * 8 + 2, 0xff);  // row 2 of character 5, in the first plane: pen 2 + 4
    board.draw();
    EXPECT_EQ(board.extent_of(6), (Rectangle{0, 7, 2, 2}));
    board.write(0xec00 + 0x400 + 5 * 8 + 2, 0xff);  // and in the second
    board.draw();
    EXPECT_EQ(board.extent_of(8), (Rectangle{0, 7, 2, 2}));
}

TEST(PolyPlay, TheRandomPortReadsBelow255) {
    BoardRig board("polyplay");
    for (int read = 0; read < 2000; ++read) ASSERT_LT(board.in(0x83), 255);
}

}  // namespace
}  // namespace vesk
