// The SNK and Rock-Ola 6502 boards' flipped screens against their upright ones: with the
// background's codes and colours, the foreground's codes and its character RAM full of noise and
// the background scrolled, the flip bit of the video control shows the upright picture turned
// half round (the screen's 224 lines shown at the bitmap's other end).
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    u32 control;
    u8 flip;     // the control's flip bit
    u32 scroll;  // x, and y 0x100 on; 0 where the board has none
};

const Case cases[] = {
    {"sasuke", 0xb002, 0x01, 0},        {"satansat", 0xb002, 0x01, 0},
    {"vanguard", 0x3103, 0x80, 0x3200}, {"fantasy", 0x2103, 0x80, 0x2200},
    {"pballoon", 0xb103, 0x80, 0xb200},
};

TEST(RockolaHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.game);
        BoardRig board(test.game);
        write_noise<u8>(board, 0x0400, 0x1c00, 1);  // foreground, background, colours, characters
        if (test.scroll) {
            board.write(test.scroll, 0x2d);
            board.write(test.scroll + 0x100, 0x13);
        }
        board.write(test.control, 0);
        const Picture upright = picture_of(board);
        board.write(test.control, test.flip);
        expect_half_turn(upright, picture_of(board), test.game);
    }
}

}  // namespace
}  // namespace vesk
