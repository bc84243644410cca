// The Hand's flipped screen, whole. Bit 1 of 0x6004 mirrors each 256-pixel half of the playfield
// in place, the sprites' y and the status columns, and leaves the rest to the program: the
// playfield's 9-bit scroll (which meets the halves that stay where they are) and each sprite's x.
// Every RAM and register in noise, drawn upright with scroll 0x135; then flipped with the scroll
// the program writes, 0x200 - 0x135, and each sprite at its mirror 272 - x.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 sprite_ram = 0xd3e0;

// Sprite k's x byte and code bit 0 (which adds 256 to the x it subtracts from).
void place_sprite(BoardRig& board, u32 k, int x) {
    const u8 code = board.read(sprite_ram + 2 * k + 1);
    board.write(sprite_ram + 2 * k + 1, u8(code & ~1));
    board.write(sprite_ram + 2 * k + 16, u8(256 - x));
}

TEST(GotyaHalfTurn, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    for (const u64 seed : {1, 2}) {
        SCOPED_TRACE(seed);
        BoardRig board("thehand");
        Noise noise(seed);
        stir_buses(noise);
        int xs[7] = {};
        for (u32 k = 1; k <= 6; ++k) {
            xs[k] = 17 + int(noise.next() % 255);  // in sight, and its mirror too
            place_sprite(board, k, xs[k]);
        }
        board.write(0x6006, 0x35);
        board.write(0x6004, 0x01);
        const Picture upright = picture_of(board);
        for (u32 k = 1; k <= 6; ++k) place_sprite(board, k, 272 - xs[k]);
        board.write(0x6006, 0xcb);
        board.write(0x6004, 0x02);
        expect_half_turn(upright, picture_of(board), "playfield, sprites and status");
    }
}

}  // namespace
}  // namespace vesk
