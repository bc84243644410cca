// The Lasso, Chameleon and Wai Wai Jockey boards' flipped screens against their upright ones:
// with the tiles, the sprites and (on Lasso) the second CPU's overlay bitmap full of noise, and
// Wai Wai Jockey's scrolled track turned on, bit 0 of the video control shows the upright picture
// turned half round.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    u32 tiles, sprites, sprite_bytes;
    u8 control;  // the video control's other bits
};

const Case cases[] = {
    {"lasso", 0x0400, 0x0c00, 0x80, 0},
    {"chameleo", 0x0400, 0x1000, 0x80, 0},
    {"wwjgtin", 0x0800, 0x1000, 0x100, 0x08},  // the track on
};

TEST(LassoHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.game);
        BoardRig board(test.game);
        write_noise<u8>(board, test.tiles, 0x800, 1);
        write_noise<u8>(board, test.sprites, test.sprite_bytes, 2);
        if (test.game == std::string_view("lasso")) write_noise<u8>(board, 0x2000, 0x2000, 3, 1);
        if (test.game == std::string_view("wwjgtin")) {
            board.write_bytes(0x1c04, {0x35, 0x01, 0x4a, 0x00});
        }
        board.write(0x1802, test.control);
        const Picture upright = picture_of(board);
        board.write(0x1802, u8(test.control | 1));
        expect_half_turn(upright, picture_of(board), test.game);
    }
}

}  // namespace
}  // namespace vesk
