// Data East's later 68000 boards: the playfields' scroll tables as their control registers switch
// them on.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Graphics all of pen 0 but one element of the region, all pen 15: by default element 1 of
// 16 x 16 in the boards' layout of two-byte rows, whose planes lie in two halves of the region.
RomFiller one_solid_tile(int region, size_t first = 64, size_t length = 64, bool halves = true) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        std::ranges::fill(bytes, 0);
        if (file.region->region != region) return;
        const size_t half = bytes.size() / 2;
        for (size_t i = first; i < first + length; ++i) {
            bytes[i] = 0xff;
            if (halves) bytes[half + i] = 0xff;
        }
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

// Super Burger Time's text layer takes word 4 of its row table as well only while word 6 of the
// block is exactly 0xc0. Character 0x100 is solid; a tile of it stands at (16, 16).
TEST(Deco16, SuperBurgerTimesTextShiftsOnlyAtWordSixC0) {
    BoardRig board("supbtime", one_solid_tile(REGION_TYPE_GFX1, 0x100 * 16, 16));
    board.write<u16>(0x320000 + 2 * (2 + 64 * 2), 0x100);
    board.write<u16>(0x340000 + 2 * 4, 4);
    const u32 solid = 256 + 15;
    for (const auto& [word6, left] : {std::pair{0x00c0, 12}, {0x00c1, 16}, {0x0000, 16}}) {
        board.write<u16>(0x300000 + 2 * 6, u16(word6));
        board.draw();
        EXPECT_EQ(board.extent_of(solid), (Rectangle{left, left + 7, 16, 23})) << word6;
    }
}

// Robocop 2 draws its sprites in the classes of word 2's top two bits; with both bits set in none.
TEST(Deco16, RobocopTwoDrawsNoSpriteOfBothClassBits) {
    for (const auto& [sprite_class, drawn] :
         {std::pair{0x0000, true}, {0x4000, true}, {0x8000, true}, {0xc000, false}}) {
        BoardRig board("robocop2", one_solid_tile(REGION_TYPE_GFX4, 128, 128, false));
        board.write<u16>(0x140000, 0x0080);  // not flipped
        board.write<u16>(0x180000, 100);
        board.write<u16>(0x180002, 1);
        board.write<u16>(0x180004, u16(sprite_class | 100));
        board.write<u16>(0x198000, 0);  // into the buffer
        board.draw();
        EXPECT_EQ(board.color_at(212, 148) == 768 + 15, drawn) << sprite_class;
    }
}

// The Tumble Pop bootleg's sprite window is eight bytes longer than the list of 256 entries: what
// lies past the last entry is no sprite.
TEST(Deco16, TumblePopBootlegDrawsNoEntryPastItsList) {
    BoardRig board("tumblepb", one_solid_tile(REGION_TYPE_GFX2));
    for (const auto& [at, x] : {std::pair{0x160000u, 200}, {0x160800u, 100}}) {
        board.write<u16>(at, 100);
        board.write<u16>(at + 2, 1);
        board.write<u16>(at + 4, u16(x));
    }
    board.draw();
    EXPECT_EQ(board.extent_of(15), (Rectangle{104, 119, 140, 155}));
}

}  // namespace
}  // namespace vesk
