// The Kyugo boards: the two layers and the sub CPU's reset.
#include <gtest/gtest.h>

#include "core/cpu_type.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// The tiles as patterned, with the top left pixel of each at the highest pen; no text or sprites.
void tiles_only(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region != REGION_TYPE_GFX1 && region != REGION_TYPE_GFX2) patterned_rom(file, bytes);
}

TEST(Kyugo, TilesLandWhereTheyShould) {
    BoardRig board("airwolf", tiles_only);
    board.write(0x8000 + 5 * 64 + 10, 0x23);
    board.write(0x8800 + 5 * 64 + 10, 0x31);  // code 0x123, colour 3
    board.draw();
    EXPECT_EQ(board.color_at(10 * 8 - 32, 5 * 8), 3u * 8 + 7);
    board.write(0xa800, 8);
    board.write(0xb800, 16);
    board.draw();
    EXPECT_EQ(board.color_at(10 * 8 - 40, 5 * 8 - 16), 3u * 8 + 7);

    // The palette bank is the colour's upper bit.
    board.write(0xb000, 0x40);
    board.draw();
    EXPECT_EQ(board.color_at(10 * 8 - 40, 5 * 8 - 16), 19u * 8 + 7);
}

// The text's colour comes from a PROM of one entry for each 8 codes, counting up from 0 here.
TEST(Kyugo, TextTakesItsColourFromAPromByEightCodes) {
    BoardRig board("airwolf", graphics_of(0));
    board.write(0x9000 + 4 * 64 + 5, 0x11);
    EXPECT_EQ(corner_of({0, 0x11, 2 * 2}), pixel(40, 32));
    board.write(0xb000, 0x20);
    EXPECT_EQ(corner_of({0, 0x11, 2 * 2 + 1}), pixel(40, 32));
}

TEST(Kyugo, TheSubCpuRunsOnlyWhileTheMainCpuLetsIt) {
    BoardRig board("airwolf");
    board.run_frames(2);
    EXPECT_EQ(cpunum_get_reg(1, REG_PC), 0u);
    board.out(0x0a, 1);
    board.run_frames(2);
    EXPECT_NE(cpunum_get_reg(1, REG_PC), 0u);
    board.out(0x0a, 0);
    board.run_frames(1);
    const u32 held_at = cpunum_get_reg(1, REG_PC);
    board.run_frames(2);
    EXPECT_EQ(cpunum_get_reg(1, REG_PC), held_at);
}

}  // namespace
}  // namespace vesk
