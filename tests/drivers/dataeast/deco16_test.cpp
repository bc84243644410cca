// Data East's later 68000 boards: the playfields' scroll tables as their control registers switch
// them on.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Graphics all of pen 0 but element 1 of the region, which is all pen 15 in the boards' layout of
// two-byte rows (its planes in two halves of the region).
RomFiller one_solid_tile(int region) {
    return [region](const RomFile& file, std::span<u8> bytes) {
        std::ranges::fill(bytes, 0);
        if (file.region->region != region) return;
        const size_t half = bytes.size() / 2;
        for (size_t i = 64; i < 128; ++i) bytes[i] = bytes[half + i] = 0xff;
    };
}

// Dark Seal's opaque playfield: one solid tile at (16, 16) to (31, 31), the rest pen 0. With its
// row scroll on, each of the 512 scrolls from word 64 of its table moves two lines of the layer,
// 1,024 lines high: the eleventh moves lines 20 and 21 left by its offset, and the lines round them
// stay.
TEST(Deco16, DarkSealsRowScrollMovesItsTwoLines) {
    BoardRig board("darkseal", one_solid_tile(REGION_TYPE_GFX3));
    constexpr u32 block_a = 0x240000;
    constexpr u32 pf3_tiles = 0x202000;
    constexpr u32 pf3_rows = 0x222000;
    board.write<u16>(block_a, 0x0080);        // not flipped
    board.write<u16>(pf3_tiles + 2 * 33, 1);  // column 1 of row 1 of the first page
    board.write<u16>(pf3_rows + 2 * (64 + 10), 8);
    const u32 solid = 1024 + 15;

    board.draw();
    EXPECT_EQ(board.extent_of(solid), (Rectangle{16, 31, 16, 31}));  // row scroll off

    board.write<u16>(block_a + 2 * 6, 0x4000);
    board.draw();
    for (const int y : {16, 19, 22, 31}) {
        EXPECT_EQ(board.color_at(16, y), solid) << y;
        EXPECT_EQ(board.color_at(15, y), 1024u) << y;
    }
    for (const int y : {20, 21}) {
        EXPECT_EQ(board.color_at(8, y), solid) << y;
        EXPECT_EQ(board.color_at(23, y), solid) << y;
        EXPECT_EQ(board.color_at(24, y), 1024u) << y;
        EXPECT_EQ(board.color_at(7, y), 1024u) << y;
    }
}

// Caveman Ninja's opaque pf4, 512 lines high: with the row count code 0 each of its 512 scrolls
// moves one line. Its tiles come from the upper bank while the high byte of block A's word 7 is 0.
TEST(Deco16, ARowScrollMovesOneLine) {
    BoardRig board("cninja", one_solid_tile(REGION_TYPE_GFX2));
    constexpr u32 block_a = 0x150000;
    constexpr u32 pf4_tiles = 0x156000;
    constexpr u32 pf4_rows = 0x15e000;
    board.write<u16>(pf4_tiles + 2 * 33, 1);  // column 1 of row 1
    board.write<u16>(pf4_rows + 2 * 20, 8);
    board.write<u16>(block_a + 2 * 6, 0x4000);
    const u32 solid = 512 + 48 * 16 + 15;

    board.draw();
    EXPECT_EQ(board.color_at(16, 16), solid - 15);  // tile 0x1001, of pen 0

    board.write<u16>(block_a + 2 * 7, 0x0101);  // the lower bank
    board.draw();
    for (const int y : {16, 19, 21, 31}) {
        EXPECT_EQ(board.color_at(16, y), solid) << y;
        EXPECT_EQ(board.color_at(15, y), solid - 15) << y;
    }
    EXPECT_EQ(board.color_at(8, 20), solid);
    EXPECT_EQ(board.color_at(23, 20), solid);
    EXPECT_EQ(board.color_at(24, 20), solid - 15);
    EXPECT_EQ(board.color_at(7, 20), solid - 15);
}

}  // namespace
}  // namespace vesk
