// Spiders' flipped screen, whole: the CRT controller set for 32 bytes by 28 character rows of 8
// lines (the 224 lines shown) from a start address, the three planes in noise, drawn upright and
// then with PIA 1's CB2 high, which walks the same bytes backwards with each byte's pixels
// reversed: from start addresses 0, 0x0400 (whose bit 10 the walk leaves out) and 0x0800, and
// from the second page (the page flag, bit 6 of the start's high byte).
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

TEST(SpidersHalfTurn, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    for (const u16 start : {0x0000, 0x0400, 0x0800, 0x4000}) {
        SCOPED_TRACE(start);
        BoardRig board("spiders");
        write_noise(board, 0x0000, 0xc000, start + 1u);
        const u8 registers[][2] = {{1, 32}, {6, 28}, {12, u8(start >> 8)}, {13, u8(start)}};
        for (const auto& [r, value] : registers) {
            board.write(0xc000, r);
            board.write(0xc001, value);
        }
        board.write(0xc04b, 0x30);
        const Picture upright = picture_of(board);
        board.write(0xc04b, 0x38);
        expect_half_turn(upright, picture_of(board), "the three planes");
    }
}

}  // namespace
}  // namespace vesk
