// After a machine reset the banked windows show the bank that the board's reset selects, whatever
// the program selected before: the CPS-1 and QSound sound CPUs' window at 0x8000 (the program's
// second part, from 0x10000), and System 1's program window at 0x8000 on the boards that bank it.
// Each bank's first byte holds a value of its own.
#include <gtest/gtest.h>

#include <functional>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    int region;  // of the banked program
    int cpu;     // that sees the window at 0x8000
    std::function<void(BoardRig&)> select_second_bank;
    u32 first = 0x10000, second = 0x14000;  // where the two banks' first bytes load
};

const Case cases[] = {
    // The sound ROMs' first 32 KB load at 0, the rest from 0x10000 on.
    {"ffightu", REGION_TYPE_CPU2, 1, [](BoardRig& b) { b.write(0xf004, 1, 1); }, 0x8000, 0xc000},
    {"ssf2", REGION_TYPE_CPU2, 1, [](BoardRig& b) { b.write(0xd003, 1, 1); }, 0x8000, 0xc000},
    {"brain", REGION_TYPE_CPU1, 0, [](BoardRig& b) { b.out(0x19, 0x04); }},
};

TEST(BanksAfterResetProbe, AResetShowsTheBankTheBoardsResetSelects) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, region_with(c.region, {{c.first, {0xa0}}, {c.second, {0xa1}}}));
        ASSERT_EQ(board.read(0x8000, c.cpu), 0xa0) << "at the start";
        c.select_second_bank(board);
        ASSERT_EQ(board.read(0x8000, c.cpu), 0xa1) << "the program's bank";
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0x8000, c.cpu), 0xa0) << "after the reset";
    }
}

}  // namespace
}  // namespace vesk
