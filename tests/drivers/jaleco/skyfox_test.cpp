#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Entry: y, x / 2, then the word of size, flips and code.
void sprite(BoardRig& board, u16 word) {
    board.write_bytes(0xd000, {100, 100, u8(word), u8(word >> 8)});
}

TEST(SkyFox, ASpriteTakesItsPiecesFourToARowOfTheirBlock) {
    BoardRig board("skyfox", graphics_of(0xff));
    sprite(board, 0x0118);  // 16 x 16: block 0x10, the quarter that starts at piece 2
    EXPECT_EQ(corner_of({0, 0x12, 0}), pixel(200, 100));
    EXPECT_EQ(corner_of({0, 0x13, 0}), pixel(208, 100));
    EXPECT_EQ(corner_of({0, 0x16, 0}), pixel(200, 108));
    EXPECT_EQ(corner_of({0, 0x17, 0}), pixel(208, 108));

    sprite(board, 0x0080);  // bit 7 alone leaves it one piece
    EXPECT_EQ(corner_of({0, 0x08, 0}), pixel(200, 100));
    EXPECT_EQ(corner_of({0, 0x09, 0}), nowhere);
}

}  // namespace
}  // namespace vesk
