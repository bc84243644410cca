// Missile Command's flipped screen against its upright one. Its flip turns the bitmap's lines and
// leaves x to the program, which plots its picture mirrored across the 256 pixels of a line: a
// store of four pixels at x 4n goes to x 252 - 4n, its pixels in the other order (pixel j takes
// bits 7 - j and 3 - j, so each nibble's bits reversed). With the bitmap and the colour latches
// full of noise and the program's writes so, bit 6 of 0x4800 clear shows the upright picture
// turned half round.
#include <gtest/gtest.h>

#include <vector>

#include "base/bits.h"
#include "base/noise.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

// Ordinary stores from 0x0640 to 0x3fff, four pixels each: 64 stores to a line.
constexpr u32 first_store = 0x0640, last_store = 0x3fff;

u8 pixels_reversed(u8 byte) {
    u8 reversed = 0;
    for (int j = 0; j < 4; ++j) {
        if (bit(byte, 7 - j)) reversed |= u8(0x10 << j);
        if (bit(byte, 3 - j)) reversed |= u8(1 << j);
    }
    return reversed;
}

void write_screen(BoardRig& board, const std::vector<u8>& stores, bool flipped) {
    for (u32 a = first_store; a <= last_store; ++a) {
        const u8 byte = stores[a - first_store];
        if (flipped) {
            board.write((a & ~0x3fu) | (63 - (a & 0x3f)), pixels_reversed(byte));
        } else {
            board.write(a, byte);
        }
    }
    board.write(0x4800, flipped ? 0x00 : 0x40);
}

TEST(MissileHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    BoardRig board("missile");
    for (u32 i = 0; i < 8; ++i) board.write(0x4b00 + i, u8(i * 0x35));  // eight colours apart
    Noise noise(1);
    std::vector<u8> stores(last_store - first_store + 1);
    for (u8& byte : stores) byte = u8(noise.next());
    write_screen(board, stores, false);
    const Picture upright = picture_of(board);
    write_screen(board, stores, true);
    expect_half_turn(upright, picture_of(board), "the bitmap");
}

}  // namespace
}  // namespace vesk
