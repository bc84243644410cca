// Zaxxon and Congo Bongo: the background's diagonal and scroll, and Congo Bongo's sprite
// priorities.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Characters that show nothing, and tiles and sprites of pen 7 throughout. Each background cell
// takes the colour of its column, and of its row too where `by_rows`, so that the scroll shows.
template <bool by_rows = true>
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    switch (file.region->region) {
    case REGION_TYPE_GFX1: std::ranges::fill(bytes, 0); return;
    case REGION_TYPE_GFX2:
    case REGION_TYPE_GFX3: std::ranges::fill(bytes, 0xff); return;
    case REGION_TYPE_GFX4:
        for (size_t offs = 0; offs < bytes.size(); ++offs) {
            const size_t cell = offs % 0x4000;
            const size_t color = (by_rows ? cell / 32 : 0) + cell % 32;
            bytes[offs] = offs < 0x4000 ? 0 : u8((color & 15) << 4);
        }
        return;
    default: return patterned_rom(file, bytes);
    }
}

constexpr u32 zaxxon_sprites = 0xa000;
constexpr u32 zaxxon_position = 0xfff8;
constexpr u32 zaxxon_enable = 0xfffb;

void hide_zaxxon_sprites(BoardRig& board) {
    for (u32 entry = 0; entry < 0x100; entry += 4) board.write(zaxxon_sprites + entry, 0xff);
}

std::vector<u32> background_at(BoardRig& board, u16 position) {
    board.write(zaxxon_position, u8(position));
    board.write(zaxxon_position + 1, u8(position >> 8));
    board.draw();
    std::vector<u32> pens;
    for (int y = 16; y < 240; ++y) {
        for (int x = 0; x < 256; ++x) pens.push_back(board.color_at(x, y));
    }
    return pens;
}

TEST(Zaxxon, EachPairOfLinesShowsTheBackgroundOnePixelFurtherAcross) {
    BoardRig board("zaxxon", solid_graphics<false>);
    hide_zaxxon_sprites(board);
    board.write(zaxxon_enable, 1);
    background_at(board, 0x100);
    for (int y = 19; y < 240; y += 2) {
        for (int x = 1; x < 256; ++x) {
            ASSERT_EQ(board.color_at(x, y), board.color_at(x - 1, y - 2)) << x << ", " << y;
            ASSERT_EQ(board.color_at(x, y), board.color_at(x, y - 1)) << x << ", " << y;
        }
    }
    EXPECT_NE(board.color_at(100, 101), board.color_at(108, 101));
}

TEST(Zaxxon, TheBackgroundScrollsByElevenBitsAndHidesWhenDisabled) {
    BoardRig board("zaxxon", solid_graphics<>);
    hide_zaxxon_sprites(board);
    board.write(zaxxon_enable, 1);
    const std::vector<u32> near = background_at(board, 0x0123);
    EXPECT_EQ(background_at(board, 0x0923), near);
    EXPECT_NE(background_at(board, 0x0127), near);

    board.write(zaxxon_enable, 0);
    const std::vector<u32> hidden = background_at(board, 0x0123);
    EXPECT_TRUE(std::ranges::all_of(hidden, [](u32 pen) { return pen == 0; }));
}

// Razzmatazz scrolls its background straight down the screen.
TEST(Razzmatazz, TheBackgroundIsNotSkewed) {
    BoardRig board("razmataz", solid_graphics<false>);
    hide_zaxxon_sprites(board);
    board.write(0xe0fb, 1);
    board.write(0xe0f8, 0x40);
    board.draw();
    for (int y = 17; y < 240; ++y) {
        for (int x = 0; x < 256; ++x) ASSERT_EQ(board.color_at(x, y), board.color_at(x, 16)) << y;
    }
    EXPECT_NE(board.color_at(100, 16), board.color_at(108, 16));
}

// The byte that Razzmatazz reads as a random number comes from the machine's own noise, so that
// two runs read the same bytes.
TEST(Razzmatazz, TheRandomByteIsTheSameInEveryRun) {
    const auto read_bytes = [] {
        BoardRig board("razmataz");
        std::vector<u8> bytes;
        for (int n = 0; n < 16; ++n) bytes.push_back(board.read(0xc80a));
        return bytes;
    };
    const std::vector<u8> first = read_bytes();
    EXPECT_EQ(read_bytes(), first);
    EXPECT_NE(std::ranges::count(first, first[0]), 16);
}

// Entries are 32 bytes: priority, y, code, colour, x in bytes 1 to 5.
TEST(CongoBongo, OfTwoSpritesWithOnePriorityTheLowerOneIsDrawn) {
    BoardRig board("congo", solid_graphics<>);
    constexpr u32 sprites = 0x8400;
    const auto place = [&](u32 entry, u8 priority, u8 y, u8 color, u8 x) {
        board.write_bytes(sprites + entry * 32 + 1, {priority, y, 0x01, color, x});
    };
    place(0, 7, 140, 0x01, 100);
    place(1, 7, 100, 0x02, 60);
    place(2, 9, 0xff, 0x03, 20);  // hidden
    board.draw();
    EXPECT_FALSE(board.extent_of(1 * 8 + 7).empty());
    EXPECT_TRUE(board.extent_of(2 * 8 + 7).empty());
    EXPECT_TRUE(board.extent_of(3 * 8 + 7).empty());
}

}  // namespace
}  // namespace vesk
