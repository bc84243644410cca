#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Every pixel of every tile and sprite is pen 0, and so clear.
void clear_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x00);
}

// Word n of the pixel RAM paints column n % 512 - 9 of row n / 512, in the colours from 0x300 on.
TEST(Splash, ThePixelRamPaintsTheBitmapBehindTheLayers) {
    BoardRig board("splash", clear_tiles);
    board.write<u16>(0x800000 + 2 * (50 * 512 + 100 + 9), 5);
    board.draw();
    EXPECT_EQ(board.color_at(100, 50), 0x305u);
    EXPECT_EQ(board.color_at(101, 50), 0x300u);
    EXPECT_EQ(board.extent_of(0x305), (Rectangle{100, 100, 50, 50}));
}

}  // namespace
}  // namespace vesk
