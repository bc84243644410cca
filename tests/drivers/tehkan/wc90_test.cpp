// World Cup '90: sprite shapes built of 2 x 2 blocks of 16x16 tiles, and strips.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Writes one sprite entry through the sub CPU, then checks on which pixels the corner of a chosen
// tile lands, so that each shape's tile order shows as a position.
constexpr int sub_cpu = 1;

void write_sprite(BoardRig& board, u8 shape, u32 code, int x, int y) {
    // The code is spread over two bytes, its low six bits above two empty ones and the rest in the
    // next: 0x40 gives 0x00 and 0x01.
    const u8 entry[16] = {0x04, 0,     u8(code << 2), u8(code >> 6), shape,
                          0,    u8(y), u8(y >> 8),    u8(x),         u8(x >> 8)};
    for (u32 i = 0; i < 16; ++i) board.write(0xd000 + i, entry[i], sub_cpu);
}

TEST(Wc90, ASquareSpriteIsMadeOfTwoByTwoBlocks) {
    BoardRig board("wc90", graphics_of(0));
    write_sprite(board, 0x0f, 0x40, 0x20, 0x30);  // 4 x 4 tiles
    EXPECT_EQ(corner_of({.set = 3, .code = 0x40}), pixel(0x20, 0x30));
    // Column 2, row 3: 0 + 2 + 4 + 8.
    EXPECT_EQ(corner_of({.set = 3, .code = 0x40 + 14}), pixel(0x20 + 32, 0x30 + 48));
}

TEST(Wc90, AStripTakesConsecutiveCodesAndEightPixelSidesAreNotDrawn) {
    BoardRig board("wc90", graphics_of(0));
    write_sprite(board, 0x07, 0x40, 0x20, 0x30);  // 4 wide, 1 high
    // Column 3 takes 0x40 + 3; the block order would put 0x40 + 5 there.
    EXPECT_EQ(corner_of({.set = 3, .code = 0x43}), pixel(0x20 + 48, 0x30));
    write_sprite(board, 0x05, 0x40, 0x20, 0x30);
    EXPECT_EQ(corner_of({.set = 3, .code = 0x40}), pixel(0x20, 0x30));
    write_sprite(board, 0x04, 0x40, 0x20, 0x30);  // 16 x 8
    EXPECT_EQ(corner_of({.set = 3, .code = 0x40}), nowhere);
}

}  // namespace
}  // namespace vesk
