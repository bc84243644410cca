#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
}

// The playfield scrolls as a whole; the status columns at both edges stay where they are.
TEST(TheHand, TheStatusColumnsDoNotScroll) {
    BoardRig board("thehand", solid_graphics);
    board.write(0xd000 + 32 * 5 + 1 + 16, 0x03);  // screen column 0, row 5: colour 3
    for (u32 cell = 0; cell < 2048; cell += 37) board.write(0xc800 + cell, u8(cell));
    const std::vector<u32> before = draw_picture();
    const u32 status = board.color_at(0, 8 * (31 - 5));
    board.write(0x6006, 0x40);
    const std::vector<u32> after = draw_picture();
    EXPECT_NE(after, before);
    EXPECT_EQ(board.color_at(0, 8 * (31 - 5)), status);
    EXPECT_EQ(board.color_at(7, 8 * (31 - 5) + 7), status);
}

}  // namespace
}  // namespace vesk
