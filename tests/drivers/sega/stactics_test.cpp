#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u8 shot_waiting = 0x80;  // of port 3: the beam has not crossed a target line

// 0x55 has four falling edges: a speed of 9, so that the beam passes 0x8b between 135 and 144.
TEST(SpaceTactics, TheBeamArrivesAtItsSpeed) {
    BoardRig board("stactics");
    board.write(0x6030, 0x55);
    board.write(0x6040, 0);
    EXPECT_EQ(board.read(0x8000) & 0x02, 0);  // no longer standing by
    for (int frame = 0; frame < 15; ++frame) board.draw();
    EXPECT_EQ(board.read(0x8000) & shot_waiting, shot_waiting);
    board.draw();
    EXPECT_EQ(board.read(0x8000) & shot_waiting, 0);
    board.write(0x6050, 0);
    EXPECT_EQ(board.read(0x8000) & shot_waiting, shot_waiting);
}

TEST(SpaceTactics, ALatchWithoutEdgesHoldsTheBeam) {
    BoardRig board("stactics");
    board.write(0x6030, 0xff);
    board.write(0x6040, 0);
    for (int frame = 0; frame < 64; ++frame) board.draw();
    EXPECT_EQ(board.read(0x8000) & shot_waiting, shot_waiting);
}

// A beam segment of one block at the bottom left, at (15, 166), and its mirror image, drawn
// flipped with its left edge at 255 - 15: the block's two columns end at the screen's right edge.
TEST(SpaceTactics, TheBeamsMirrorImageStartsAt255LessItsX) {
    std::vector<u8> prom(0x41);
    prom[0x40] = 0x0f;  // pen 1 of the beam's colour
    BoardRig board("stactics", patterned_rom_with({{"gfx1.bin", {0x01}}, {"proms.bin", prom}}));
    board.draw();
    const Rectangle beam = board.extent_of(0x0f);
    EXPECT_EQ(beam.min_x, 15);
    EXPECT_EQ(beam.max_x, 255);
    EXPECT_EQ(beam.min_y, 173);
    EXPECT_EQ(beam.max_y, 174);
    EXPECT_EQ(board.color_at(16, 173), 0x0fu);
    EXPECT_EQ(board.color_at(254, 174), 0x0fu);
    EXPECT_EQ(board.color_at(239, 173), 0u);
}

// A cell's colour in every layer is layer B's code there, looked up as the picture is made: a new
// code recolours layer D's character under it at once, as a loaded state draws it.
TEST(SpaceTactics, LayerBsCodeRecoloursTheLayersBelowAtOnce) {
    std::vector<u8> prom(0x83);
    prom[0x81] = 0x01;  // layer D's pen 1 in colour 1
    prom[0x82] = 0x04;  // and in colour 2
    BoardRig board("stactics", patterned_rom_with({{"proms.bin", prom}}));
    for (u32 row = 0; row < 8; ++row) board.write(0xd808 + row, 0xff);  // character 1, all lit
    board.write(0xd000, 1);  // the top left cell, shown at the top right through the mirror
    board.write(0xb000, 0x10);
    board.draw();
    EXPECT_EQ(board.color_at(250, 2), 0x01u);
    board.write(0xb000, 0x20);
    board.draw();
    EXPECT_EQ(board.color_at(250, 2), 0x04u);
}

// The low bits of port 2 are the machine's seeded noise: a run repeats them exactly.
TEST(SpaceTactics, TheRandomBitsRepeatFromRunToRun) {
    const auto reads = [] {
        BoardRig board("stactics");
        std::vector<u8> values;
        for (int n = 0; n < 64; ++n) values.push_back(board.read(0x7000) & 0x07);
        return values;
    };
    const std::vector<u8> first = reads();
    EXPECT_EQ(reads(), first);
    EXPECT_NE(std::ranges::count(first, first[0]), 64);
}

}  // namespace
}  // namespace vesk
