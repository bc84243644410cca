// The Pac-Man video and the boards that use it (Pac-Man, Van-Van Car, Ali Baba, Dream Shopper,
// Pengo) and Jr. Pac-Man's own: flipped screens against upright ones over noise, sprites partly
// off each edge in each of their own flips, and the memory windows at their edges.
//
// The flip latch turns the characters alone; the program writes its sprites mirrored itself. A
// sprite at x = 272 - x byte and y = y byte - 31 (one line lower for the first three on the boards
// with that offset), 16 pixels square, lands at its mirror across the 288 x 224 screen with its
// x byte 272 - x and its y byte 270 - y (268 - y with the offset), its own flips inverted.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "base/noise.h"
#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct SpriteBoard {
    const char* game;
    u32 flip_latch;
    u32 looks;      // code and flips, colour: two bytes a sprite
    u32 positions;  // y byte, x byte
    int early_yoffset;
    // The x bytes the noise may choose: Jr. Pac-Man draws each sprite once, at 272 - x byte, so
    // no byte below 17 has a mirror that a byte reaches (kept, see below).
    int lowest_x_byte = 0;
};

// The program's own mirror of each of the eight sprites, as it writes them for the flipped screen.
void write_sprites(BoardRig& b, const SpriteBoard& board, u64 seed, bool flipped) {
    Noise noise(seed);
    for (u32 n = 0; n < 8; ++n) {
        const u8 look = u8(noise.next());
        const u8 color = u8(noise.next() & 0x1f);
        const int span = 256 - board.lowest_x_byte;
        const int x = board.lowest_x_byte + int(noise.next() % u64(span));
        const int y = int(noise.next() & 0xff);
        const int offset = n < 3 ? board.early_yoffset : 0;
        b.write(board.looks + 2 * n, flipped ? u8(look ^ 0x03) : look);
        b.write(board.looks + 2 * n + 1, color);
        b.write(board.positions + 2 * n, u8(flipped ? 270 - 2 * offset - y : y));
        b.write(board.positions + 2 * n + 1, u8(flipped ? 272 - x : x));
    }
}

const SpriteBoard sprite_boards[] = {
    {"puckman", 0x5003, 0x4ff0, 0x5060, 1},
    {"dremshpr", 0x5003, 0x4ff0, 0x5060, 1},
    {"vanvan", 0x5003, 0x4ff0, 0x5060, 0},
    // Ali Baba's sprite positions lie among its sound registers.
    {"alibaba", 0x50c1, 0x4ef0, 0x5050, 1},
    {"pengo2u", 0x9043, 0x8ff0, 0x9020, 0},
    {"jrpacman", 0x5003, 0x4ff0, 0x5060, 1, 17},
};

// Every RAM and register in noise, then the characters and sprites upright, and flipped with the
// sprites written at their mirrors: the picture turned half round, whatever the noise set for
// the scroll, the banks and Jr. Pac-Man's playfield priority.
TEST(PacmanHalfTurnProbe, AFlippedScreenShowsANoisyPictureTurnedHalfRound) {
    for (const SpriteBoard& board : sprite_boards) {
        for (const u64 seed : {1, 2}) {
            SCOPED_TRACE(testing::Message() << board.game << ", seed " << seed);
            BoardRig rig(board.game);
            Noise noise(seed);
            stir_buses(noise);
            rig.write(board.flip_latch, 0);
            write_sprites(rig, board, seed, false);
            const Picture upright = picture_of(rig);
            rig.write(board.flip_latch, 1);
            write_sprites(rig, board, seed, true);
            expect_half_turn(upright, picture_of(rig), board.game);
        }
    }
}

}  // namespace
}  // namespace vesk
