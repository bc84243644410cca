// The Marvin's Maze, Mad Crasher and Vanguard II boards' flipped screens against their upright
// ones: with the front, back and text layers, the side columns and the sprites full of noise and
// the layers scrolled, bit 7 of the flip register shows the upright picture turned half round.
// The sprites' flipped places stand apart from their mirrors by constants (x 199, or 198 on the
// later boards, and y 38), and the later boards' layers by 10 of their x scroll's steps, which
// the program takes up in the scroll registers it writes when it flips the screen.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    u32 offset;  // the later boards' registers are so far on
    u32 flip, sprite_y, sprite_x, front_y, front_x, back_y, back_x, msb;
    int sprite_x_step;  // how far the flipped sprite x scroll lies from the upright one
    int layer_x_step;   // and the layers' x scrolls
};

const Case cases[] = {
    {"marvins", 0, 0x8600, 0xf800, 0xf900, 0xfa00, 0xfb00, 0xfc00, 0xfd00, 0xff00, 199, 0},
    {"madcrash", 0, 0x8600, 0xfc00, 0xfd00, 0xf800, 0xf900, 0xfe00, 0xff00, 0xfb00, 198, 10},
    {"vangrd2", 0xf1, 0x8600, 0xfc00, 0xfd00, 0xf800, 0xf900, 0xfe00, 0xff00, 0xfb00, 198, 10},
};

// The registers, with the sprite scroll of an upright or a flipped screen: the MSB byte's bit 0
// is the sprite x scroll's bit 8, bit 1 adds 256 to the back x scroll, bit 2 clear to the front's.
void write_registers(BoardRig& board, const Case& test, bool flipped) {
    const auto reg = [&](u32 address, u8 value) { board.write(address + test.offset, value); };
    const int sprite_x = (0x30 - (flipped ? test.sprite_x_step : 0)) & 0x1ff;
    reg(test.sprite_y, u8(0x20 - (flipped ? 38 : 0)));
    reg(test.sprite_x, u8(sprite_x));
    reg(test.front_y, 0x17);
    reg(test.front_x, u8(0x45 - (flipped ? test.layer_x_step : 0)));
    reg(test.back_y, 0x2c);
    reg(test.back_x, u8(0x91 - (flipped ? test.layer_x_step : 0)));
    reg(test.msb, u8(0x06 | (sprite_x >> 8)));
    board.write(test.flip + test.offset, flipped ? 0x80 : 0);
}

TEST(MarvinsHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.game);
        BoardRig board(test.game);
        write_noise<u8>(board, 0xc000, 0x64, 1);   // 25 sprites
        write_noise<u8>(board, 0xd000, 0x800, 2);  // front layer
        write_noise<u8>(board, 0xe000, 0x800, 3);  // back layer
        write_noise<u8>(board, 0xf000, 0x400, 4);  // text
        write_noise<u8>(board, 0xf400, 0x400, 5);  // side columns
        write_registers(board, test, false);
        const Picture upright = picture_of(board);
        write_registers(board, test, true);
        expect_half_turn(upright, picture_of(board), test.game);
    }
}

}  // namespace
}  // namespace vesk
