// The Zaccaria Z80 boards' flipped screens against their upright ones: with the character layer,
// its column scrolls and colours, and both sprite lists full of noise, flipping the screen in x
// and in y shows the upright picture turned half round, sprites near each edge included.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

TEST(ZaccariaHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const char* game : {"monymony", "jackrabt"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        write_noise<u8>(board, 0x6000, 0x800, 1);  // characters and their codes' high bits
        write_noise<u8>(board, 0x6800, 0x40, 2);   // column scrolls and colours
        write_noise<u8>(board, 0x6840, 0x20, 3);   // sprite RAM 1
        write_noise<u8>(board, 0x6881, 0x3c, 4);   // sprite RAM 2
        board.write(0x6c00, 0);
        board.write(0x6c01, 0);
        const Picture upright = picture_of(board);
        board.write(0x6c00, 1);
        board.write(0x6c01, 1);
        expect_half_turn(upright, picture_of(board), game);
    }
}

}  // namespace
}  // namespace vesk
