// HAL21 and ASO: the background's bank and colour register redraws every tile only when it
// changes, and the sound CPU's read empties the command latch.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int cpu_b = 1;
constexpr int sound = 2;

TEST(Hal21, TheSameAttributeAgainRedrawsNothing) {
    BoardRig board("hal21", graphics_of(0xff));  // text and sprites clear
    board.write(0xd700, 16);                     // no scroll
    board.write(0xd600, 8);
    board.write(0xc600, 0x12);                 // bank 1, colour 2
    constexpr u32 tile = 0xd000 + 3 * 64 + 2;  // x 24, y 16
    board.write(tile, 0x05, cpu_b);
    fill_element(1, 0x105, 5);
    board.draw();
    constexpr u32 tile_colors = 128;
    EXPECT_EQ(board.color_at(26, 18), tile_colors + 2 * 16 + 5);

    fill_element(1, 0x105, 9);
    board.write(0xc600, 0x12);
    board.draw();
    EXPECT_EQ(board.color_at(26, 18), tile_colors + 2 * 16 + 5);

    board.write(0xc600, 0x13);  // colour 3: every tile again
    board.draw();
    EXPECT_EQ(board.color_at(26, 18), tile_colors + 3 * 16 + 9);
}

TEST(Hal21, TheSoundCpuTakesTheCommandOnce) {
    BoardRig board("aso");
    board.write(0xc400, 0x42);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xd000, sound), 0x42);
    EXPECT_EQ(board.read(0xd000, sound), 0);
}

}  // namespace
}  // namespace vesk
