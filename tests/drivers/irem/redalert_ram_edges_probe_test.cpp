// Red Alert's character RAMs: a byte written at the first and last byte of the characters' RAM
// (0x4800-0x4bff, codes 0-127) and of each plane (0x4400-0x47ff and 0x4c00-0x4fff, codes
// 128-255) and of the bitmap in sight (0x2000-0x3fff) redraws what it changes, as a board drawing
// once after the same writes shows it. Every RAM in noise.
#include <gtest/gtest.h>

#include "support/drawn_once.h"

namespace vesk {
namespace {

void noise(BoardRig&) {
    Noise n(5);
    stir_buses(n);
}

// The same noise with every cell showing code 0, a blank character, so that the bitmap shows
// through; the bitmap's next writes take colour 5.
void bitmap_in_sight(BoardRig& board) {
    noise(board);
    for (u32 a = 0x4000; a < 0x4400; ++a) board.write(a, 0);
    for (u32 a = 0x4800; a < 0x4808; ++a) board.write(a, 0);
    board.write(0xc150, 5);
}

TEST(RedalertRamEdgesProbe, EachRamsFirstAndLastByteRedrawsWhatItChanges) {
    const AfterWrite cases[] = {
        {"the characters' first byte", "redalert", noise, byte_at(0x4800, 0x5a)},
        {"the characters' last byte", "redalert", noise, byte_at(0x4bff, 0x5a)},
        {"plane 0's first byte", "redalert", noise, byte_at(0x4400, 0x5a)},
        {"plane 0's last byte", "redalert", noise, byte_at(0x47ff, 0x5a)},
        {"plane 1's first byte", "redalert", noise, byte_at(0x4c00, 0x5a)},
        {"plane 1's last byte", "redalert", noise, byte_at(0x4fff, 0x5a)},
        // Cells 0 and 1023 lie on lines 0-7 and 248-255, outside the visible lines 8-247: the
        // bitmap's first and last bytes in sight are cell 1's first (0x2008) and cell 1022's
        // last (0x3ff7); cell 33 is the next column's first in sight (0x2108).
        {"the bitmap's first byte in sight", "redalert", bitmap_in_sight, byte_at(0x2008, 0x5a)},
        {"the bitmap's last byte in sight", "redalert", bitmap_in_sight, byte_at(0x3ff7, 0x5a)},
        {"the bitmap's second column", "redalert", bitmap_in_sight, byte_at(0x2108, 0x5a)},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
