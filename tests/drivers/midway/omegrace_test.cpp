#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The generator is idle after a reset and busy once a read of port 0x08 has started it.
TEST(Omegrace, AReadStartsTheGeneratorAndTheStatusShowsItBusy) {
    BoardRig board("omegrace");
    EXPECT_EQ(board.in(0x0b), 0x00);
    EXPECT_EQ(board.in(0x08), 0x00);
    EXPECT_EQ(board.in(0x0b), 0x80);
    board.out(0x0a, 0);  // a reset of the generator ends it
    EXPECT_EQ(board.in(0x0b), 0x00);
}

TEST(Omegrace, TheWatchdogsPortReadsZero) {
    BoardRig board("omegrace");
    EXPECT_EQ(board.in(0x09), 0x00);
}

}  // namespace
}  // namespace vesk
