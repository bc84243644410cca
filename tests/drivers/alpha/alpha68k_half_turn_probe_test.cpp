// The Alpha Denshi II and V boards' flipped screens against their upright ones: with the fix
// layer, the three sprite lists and the palette full of noise, the flip that the board device
// takes from word 0x2d shows the upright picture turned half round, on the II board and on each
// of the V board's three ways with a tile's flips (Super Champion Baseball's, Sky Adventure's and
// Gang Wars').
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 fix_ram = 0x100000, sprite_ram = 0x200000, palette = 0x400000;
constexpr u32 flip_word = 0x300000 + 2 * 0x2d;

struct Case {
    const char* what;
    const char* game;
    u32 palette_words;
};

const Case cases[] = {
    {"II board", "timesold", 0x800},
    {"V board, both flips of a tile's own", "sbasebal", 0x1000},
    {"V board, a tile's x flip from bit 15", "skyadvnt", 0x1000},
    {"V board, a tile's y flip from bit 15", "gangwars", 0x1000},
};

TEST(Alpha68kHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BoardRig board(test.game);
        write_noise<u16>(board, fix_ram, 0x800, 1);
        write_noise<u16>(board, sprite_ram, 0x4000, 2);
        write_noise<u16>(board, palette, test.palette_words, 3);
        board.write<u16>(flip_word, 0);
        const Picture upright = picture_of(board);
        board.write<u16>(flip_word, 1);
        expect_half_turn(upright, picture_of(board), test.what);
    }
}

}  // namespace
}  // namespace vesk
