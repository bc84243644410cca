// Which interrupt levels the main 68000 of each board of the System 16 family takes, and in what
// order within a frame: a program that opens every level logs each one it takes.
#include <gtest/gtest.h>

#include <vector>

#include "support/interrupt_log.h"

namespace vesk {
namespace {

// System 16, System 18 and Hang-On: level 4 once a frame. Out Run and Atomic Point: 4, then 2.
// After Burner: 4, then 2 six times.
TEST(System16Interrupts, EachBoardsMainCpuTakesItsLevelsInTheirOrder) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<u16> levels;
    };
    const Case cases[] = {
        {"shinobi", {0xfffff0, 0xffc000}, {4, 4}},
        {"bodyslam", {0xfffff0, 0xffc000}, {4, 4}},
        {"atomicp", {0xfffff0, 0xffc000}, {4, 2, 4, 2}},
        {"shdancer", {0xfffff0, 0xffc000}, {4, 4}},
        {"hangon", {0x20fff0, 0x20c000}, {4, 4}},
        {"sharrier", {0x043ff0, 0x040000}, {4, 4}},
        {"outrun", {0x067ff0, 0x060000}, {4, 2, 4, 2}},
        {"aburner2", {0xfffff0, 0xff8000}, {4, 2, 2, 2, 2, 2, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(3);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

}  // namespace
}  // namespace vesk
