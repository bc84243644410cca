// Blomby Car: the steering wheel's shift register, and the sprite list's end and priority.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 serial = 0x700008, load = 0x70006a, clock_reg = 0x70007a;
constexpr u32 sprites = 0x444000 + 6, bg = 0x106000;

// At rest the wheel reads 0x80: the latched complement is 0x7F.
TEST(BlmbycarWheel, BitsComeOutMostSignificantFirstOnAFallingClock) {
    BoardRig board("blmbycar");
    board.write<u16>(load, 0);
    EXPECT_EQ(board.read<u16>(serial) & 4, 0);
    board.write<u16>(clock_reg, 0x01);
    board.write<u16>(clock_reg, 0x00);
    EXPECT_EQ(board.read<u16>(serial) & 4, 0) << "only 0xFF to 0x00 shifts";
    board.write<u16>(clock_reg, 0xff);
    board.write<u16>(clock_reg, 0x00);
    EXPECT_EQ(board.read<u16>(serial) & 4, 4);
}

// Tile 0 is clear, every other is pen 15 throughout (each file is one plane).
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::ranges::fill(bytes, 0xff);
    std::fill_n(bytes.begin(), 32, 0);
}

void sprite(BoardRig& board, u32 n, u16 y, u16 attr, u16 x) {
    const u32 at = sprites + 8 * n;
    board.write<u16>(at, y);
    board.write<u16>(at + 2, 1);
    board.write<u16>(at + 4, attr);
    board.write<u16>(at + 6, x);
}

TEST(BlmbycarVideo, SpritesEndAtTheMarkAndHideBehindCategoryOne) {
    BoardRig board("blmbycar", solid_graphics);
    const u32 tile = bg + 4 * (2 + 64 * 2);  // column 2, row 2
    board.write<u16>(tile, 1);
    board.write<u16>(tile + 2, 0x20 | 3);               // category 1
    sprite(board, 0, u16(240 - 32), 0x8 | 1, 32 + 16);  // behind category 1
    sprite(board, 1, u16(240 - 100), 2, 100 + 16);
    sprite(board, 2, 0x8000, 0, 0);
    board.draw();
    EXPECT_EQ(board.color_at(40, 40), 3u * 16 + 15);
    EXPECT_EQ(board.extent_of((32 + 2) * 16 + 15), (Rectangle{100, 115, 100, 115}));
    board.write<u16>(sprites, 0x8000);  // the first record ends the list
    board.draw();
    EXPECT_LE(board.extent_of((32 + 2) * 16 + 15).width(), 0);
}

}  // namespace
}  // namespace vesk
