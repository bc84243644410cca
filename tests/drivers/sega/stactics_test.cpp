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
