// The mixing level of each sound channel of the Konami boards of 1986-1992 with the K052109,
// K051316 and racing chips, as their descriptions give them: each side of a YM2151, each K007232's
// channels, the uPD7759s, the YM3812, the K053260s, the M6295 and the K051649; and the levels
// their 68000s take at each interrupt of a frame.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/interrupt_log.h"

namespace vesk {
namespace {

TEST(K052109BoardLevels, EveryChannelHasItsBoardsLevel) {
    struct Board {
        const char* game;
        std::vector<ChannelLevel> levels;
    };
    const Board boards[] = {
        {"ajax",
         {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}, {"007232 #0", 20}, {"007232 #1", 50}}},
        {"scontra", {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}, {"007232 #0", 20}}},
        {"thunderx", {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}}},
        {"mainevt", {{"007232 #0", 20}, {"uPD7759 #0", 50}}},
        {"devstors", {{"YM2151 #0 Ch", 30}, {"007232 #0", 20}}},
        {"88games", {{"YM2151 #0 Ch", 75}, {"uPD7759 #0", 30}, {"uPD7759 #1", 30}}},
        {"bottom9", {{"007232 #0", 40}, {"007232 #1", 40}}},
        {"gbusters", {{"YM2151 #0 Ch", 60}, {"007232 #0", 30}}},
        {"crimfght", {{"YM2151 #0 Ch", 50}, {"007232 #0", 20}}},
        {"spy", {{"YM3812 #0", 100}, {"007232 #0", 40}, {"007232 #1", 40}}},
        {"blockhl", {{"YM2151 #0 Ch", 60}}},
        {"aliens", {{"YM2151 #0 Ch", 60}, {"007232 #0", 20}}},
        // WEC Le Mans 24's YM2151 plays on its left output only.
        {"wecleman", {{"YM2151 #0 Ch1", 80}, {"YM2151 #0 Ch2", 0}, {"007232 #0", 20}}},
        {"hotchase", {{"007232 #0", 33}, {"007232 #1", 33}, {"007232 #2", 33}}},
        {"chqflag", {{"YM2151 #0 Ch", 80}, {"007232 #0", 20}, {"007232 #1", 20}}},
        {"overdriv", {{"YM2151 #0 Ch", 100}, {"053260 #0", 70}, {"053260 #1", 70}}},
        {"gradius3", {{"YM2151 #0 Ch", 100}, {"007232 #0", 20}}},
        {"ultraman", {{"YM2151 #0 Ch", 100}, {"OKI6295 #0", 50}}},
        {"hexion", {{"OKI6295 #0", 100}, {"K051649", 100}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Which interrupt levels the main 68000 of each board takes, in their order within a frame: a
// program that opens every level logs each one. WEC Le Mans 24 takes level 5 at the first five
// of its six interrupts a frame and 4 at the last, at the vertical blank; Over Drive 5 at three
// and 4 at the fourth; Hot Chase and Ultraman 4 once; Gradius III level 2 once its control word's
// bit 13 (the high byte's bit 5) opens it.
TEST(K052109BoardInterrupts, EachMainCpuTakesItsLevelsInTheirOrder) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<u16> levels;
        u16 control = 0;  // Gradius III's 0c0000
    };
    const Case cases[] = {
        {"wecleman", {0x043ff0, 0x040000}, {5, 5, 5, 5, 5, 4, 5, 5, 5, 5, 5, 4}},
        {"overdriv", {0x043ff0, 0x040000}, {5, 5, 5, 4, 5, 5, 5, 4}},
        {"hotchase", {0x043ff0, 0x040000}, {4, 4, 4}},
        {"ultraman", {0x08fff0, 0x080000}, {4, 4, 4}},
        {"gradius3", {0x043ff0, 0x040000}, {2, 2, 2}, 0x2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        if (c.control) board.write<u16>(0x0c0000, c.control);
        board.run_frames(4);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A machine reset in the middle of a run, with the second 68000 released: Gradius III's and Over
// Drive's resets hold it in reset again; Gradius III's also closes the first CPU's interrupt, while
// its graphics RAM and Over Drive's second control word keep what the program wrote.
TEST(K052109BoardInterrupts, AResetHoldsTheSecondCpuAgain) {
    {
        SCOPED_TRACE("gradius3");
        const InterruptLog log{0x043ff0, 0x040000};
        BoardRig board("gradius3", log.split_program());
        board.write<u16>(0x0c0000, 0x2800);  // interrupt on, CPU B released
        board.write<u16>(0x180000, 0x1234);
        board.run_frames(2);
        ASSERT_FALSE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        ASSERT_EQ(log.entry(board, 0), 2);
        request_machine_reset();
        board.run_frames(1);
        for (u32 n = 0; n < 8; ++n) board.write<u16>(0x040000 + 2 * n, 0);
        board.run_frames(2);
        EXPECT_TRUE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        EXPECT_EQ(log.entry(board, 0), 0);
        EXPECT_EQ(board.read<u16>(0x180000), 0x1234);
    }
    {
        SCOPED_TRACE("overdriv");
        BoardRig board("overdriv");
        board.write<u16>(0x1f0000, 0x0001);
        board.write<u16>(0x128000, 0x5a01, 1);
        board.run_frames(1);
        ASSERT_FALSE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        request_machine_reset();
        board.run_frames(1);
        EXPECT_TRUE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        EXPECT_EQ(board.read<u16>(0x128000, 1), 0x5a01);
    }
}

}  // namespace
}  // namespace vesk
