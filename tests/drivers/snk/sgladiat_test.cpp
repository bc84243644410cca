// Gladiator 1984: the sound-busy bit, CPU A's work RAM as both CPUs see it, and a background that
// is drawn whole at first and then only where its codes change.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int cpu_b = 1;
constexpr int sound = 2;

TEST(Sgladiat, TheBusyBitHoldsFromTheCommandUntilTheSoundCpuAcknowledges) {
    BoardRig board("sgladiat");
    EXPECT_EQ(board.read(0xa000) & 0x20, 0);
    board.write(0xa300, 0x12);
    EXPECT_EQ(board.read(0xa000) & 0x20, 0x20);
    EXPECT_EQ(board.read(0xc000, sound), 0xff);
    EXPECT_EQ(board.read(0xa000) & 0x20, 0);
}

TEST(Sgladiat, BothCpusReadTheWorkRam) {
    BoardRig board("sgladiat");
    board.write(0xd123, 0x5a);
    EXPECT_EQ(board.read(0xd123), 0x5a);
    EXPECT_EQ(board.read(0xd923, cpu_b), 0x5a);
    board.write(0xe004, 0x77, cpu_b);  // the text RAM
    EXPECT_EQ(board.read(0xf004), 0x77);
}

TEST(Sgladiat, BackgroundTilesAreDrawnFirstWhateverTheirCodeThenOnlyWhenTheyChange) {
    BoardRig board("sgladiat", graphics_of(0xff));  // text and sprites clear
    board.write(0xd700, 16);                        // no scroll
    board.write(0xd600, 8);
    constexpr u32 tile = 0xe000 + 3 * 32 + 2;  // x 24, y 16
    constexpr u32 tile_colors = 128;
    board.write(tile, 0xff);
    fill_element(1, 0xff, 5);
    board.draw();
    EXPECT_EQ(board.color_at(26, 18), tile_colors + 5);

    fill_element(1, 0xff, 9);  // the code is as it was: the old picture stays
    board.draw();
    EXPECT_EQ(board.color_at(26, 18), tile_colors + 5);

    board.write(tile, 0xfe);
    fill_element(1, 0xfe, 9);
    board.draw();
    EXPECT_EQ(board.color_at(26, 18), tile_colors + 9);
}

}  // namespace
}  // namespace vesk
