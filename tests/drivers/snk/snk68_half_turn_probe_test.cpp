// The SNK 68000 boards' flipped screens against their upright ones: with the character layer,
// the sprite strips and the palette full of noise, bit 3 of the video control shows the upright
// picture turned half round, on P.O.W.'s strips and on the later boards' with either axis for a
// tile's own flip bit (bit 2).
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

struct Case {
    const char* what;
    const char* game;
    u32 characters, sprites;
    u16 control;  // the video control's other bits
};

const Case cases[] = {
    {"P.O.W.", "pow", 0x100000, 0x200000, 0},
    {"Search and Rescue, a tile's bit 15 its y flip", "searchar", 0x200000, 0x100000, 0},
    {"Search and Rescue, a tile's bit 15 its x flip", "searchar", 0x200000, 0x100000, 4},
    {"Ikari III", "ikari3", 0x200000, 0x100000, 4},
};

TEST(Snk68HalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BoardRig board(test.game);
        write_noise<u16>(board, test.characters, 0x800, 1);
        write_noise<u16>(board, test.sprites, 0x4000, 2);
        write_noise<u16>(board, 0x400000, 0x800, 3);
        board.write<u16>(0x0c0000, test.control);
        const Picture upright = picture_of(board);
        board.write<u16>(0x0c0000, u16(test.control | 8));
        expect_half_turn(upright, picture_of(board), test.what);
    }
}

}  // namespace
}  // namespace vesk
