// Data East's first 68000 boards: the scroll tables, which the count registers can ask for past
// their ends; Sly Spy's address trap; the sprite DMA; and Hippodrome's shared RAM, smaller than the
// 68000's window onto it.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 pf2_back = 512;  // the first colours of playfields 2 and 3
constexpr u32 pf3_back = 768;

// Graphics that are all pen 0 but for the 16 x 16 tile 1 of playfields 2 and 3 and of the sprites,
// which is all pen 1: the planes lie in the region's quarters, the lowest in the third.
void one_solid_tile(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    std::ranges::fill(bytes, 0);
    if (region < REGION_TYPE_GFX2 || region > REGION_TYPE_GFX4) return;
    const size_t lowest_plane = bytes.size() / 2;
    std::fill_n(bytes.begin() + lowest_plane + 32, 32, 0xff);
}

// Robocop's registers of playfield 3, which it draws at the back with every pixel.
constexpr u32 pf3_control_0 = 0x24c000;
constexpr u32 pf3_control_1 = 0x24c010;
constexpr u32 pf3_colscroll = 0x24c800;  // 64 words
constexpr u32 pf3_rowscroll = 0x24cc00;  // 512 words
constexpr u32 pf3_data = 0x24d000;

// The tall shape is 1,024 lines high with a row each, but its table holds 512: line 612 takes
// entry 100 again. The wide shape with count code 7 has 512 columns of two pixels, but its table
// holds 64: column 64, at pixel 128, takes entry 0.
TEST(Dec0, ScrollTablesRepeatPastTheirEnds) {
    {
        BoardRig board("robocop", one_solid_tile);
        board.write<u16>(pf3_control_0 + 6, 2);    // tall
        board.write<u16>(pf3_control_0, 0x04);     // row scroll
        board.write<u16>(pf3_control_1 + 2, 512);  // y scroll
        for (u32 row = 0; row < 64; ++row) board.write<u16>(pf3_data + 32 * row, 1);
        board.write<u16>(pf3_rowscroll + 2 * 100, 16);  // the first column moves off
        board.draw();
        EXPECT_EQ(board.color_at(0, 99), pf3_back + 1);
        EXPECT_EQ(board.color_at(0, 100), pf3_back);
    }
    {
        BoardRig board("robocop", one_solid_tile);
        board.write<u16>(pf3_control_0, 0x08);   // column scroll, wide by default
        board.write<u16>(pf3_control_1 + 4, 7);  // 128 columns a page
        board.write<u16>(pf3_control_1, 128);    // x scroll: the screen starts at column 64
        board.write<u16>(pf3_colscroll, 16);     // column 0, and so column 64, moves down
        board.write<u16>(pf3_data + 2 * 8, 1);   // tile column 8 of the top row
        board.draw();
        EXPECT_EQ(board.color_at(2, 8), pf3_back + 1);
        EXPECT_EQ(board.color_at(0, 8), pf3_back);
    }
}

// Each read of 244000 steps the trap's state; in state 2 the window at 240000 reaches playfield
// 2's tiles, in state 0 its registers. Four reads come round to where they began.
TEST(Dec0, SlySpysTrapStepsWithEachRead) {
    for (const auto& [reads, tile_written] :
         {std::pair{0, false}, {1, false}, {2, true}, {4, false}, {6, true}}) {
        BoardRig board("slyspy", one_solid_tile);
        board.write<u16>(0x24a000, 0);  // back to state 0
        for (int read = 0; read < reads; ++read) board.read<u16>(0x244000);
        board.write<u16>(0x240000, 1);
        board.draw();
        EXPECT_EQ(board.color_at(0, 8), tile_written ? pf2_back + 1 : pf3_back) << reads;
    }
}

// The pixels of sprite colour 0 in the 16 x 16 square at (128, 128).
int sprite_pixels(BoardRig& board) {
    board.draw();
    int count = 0;
    for (int y = 128; y < 144; ++y) {
        for (int x = 128; x < 144; ++x) count += board.color_at(x, y) == 256 + 1;
    }
    return count;
}

// Robocop draws its sprites from the copy that the DMA register makes.
TEST(Dec0, SpritesShowOnlyAfterTheirDma) {
    BoardRig board("robocop", one_solid_tile);
    const int before = sprite_pixels(board);
    board.write<u16>(0xffc000, 0x8000 | 112);  // enabled, y
    board.write<u16>(0xffc002, 1);             // the code
    board.write<u16>(0xffc004, 112);           // colour 0, x
    EXPECT_EQ(sprite_pixels(board), before);
    board.write<u16>(0x30c012, 0);
    EXPECT_EQ(sprite_pixels(board), 16 * 16);
}

// The sub-CPU's 256 bytes repeat through the 68000's 2,048-word window.
TEST(Dec0, HippodromesSharedRamRepeatsThroughTheWindow) {
    BoardRig board("hippodrm");
    board.write<u16>(0x180000 + 2 * 0x7ff, 0x5a);
    EXPECT_EQ(board.read(0x1800ff, 2), 0x5a);
    EXPECT_EQ(board.read<u16>(0x180000 + 2 * 0xff) & 0xff, 0x5a);
}

}  // namespace
}  // namespace vesk
