#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int video_cpu = 1;

// No text; every background tile solid but tile 0, which is empty. Each of the graphics ROMs
// holds its planes in blocks of this size, tile 0 at the start of each.
template <int Region, u32 Block, u32 TileBytes>
void solid_but_tile_zero(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x00);
    if (region != Region) return;
    std::ranges::fill(bytes, 0xff);
    for (u32 block = 0; block < bytes.size(); block += Block) {
        std::fill_n(bytes.begin() + block, TileBytes, 0x00);
    }
}

// The first column of Ring King's background shows tile 0 whatever its code.
TEST(KingOfBoxer, RingKingsFirstColumnShowsTileZero) {
    BoardRig board("ringking", solid_but_tile_zero<REGION_TYPE_GFX4, 0x2000, 32>);
    const std::vector<u32> empty = draw_picture();
    board.write(0xa800 + 5, 0x37, video_cpu);
    EXPECT_EQ(draw_picture(), empty);
    board.write(0xa800 + 21, 0x37, video_cpu);  // the second column
    EXPECT_NE(draw_picture(), empty);
}

// A write to 0xf803 scrolls the background as well as interrupting the sprite CPU; the palette
// bank recolours the whole background.
TEST(KingOfBoxer, TheScrollAndThePaletteBank) {
    BoardRig board("kingofb", solid_but_tile_zero<REGION_TYPE_GFX2, 0x4000, 16>);
    for (u32 cell = 0; cell < 256; cell += 2) board.write(0xc000 + cell, 1, video_cpu);
    const std::vector<u32> first = draw_picture();
    board.write(0xf803, 0x10);
    const std::vector<u32> scrolled = draw_picture();
    EXPECT_NE(scrolled, first);
    board.write(0xf800, 0x08);
    EXPECT_NE(draw_picture(), scrolled);
}

}  // namespace
}  // namespace vesk
