// Which interrupt level each of Data East's 16-bit boards gives its 68000 at the vertical blank:
// a program that opens every level logs each one it takes, one a frame.
#include <gtest/gtest.h>

#include "support/interrupt_log.h"

namespace vesk {
namespace {

TEST(DecoInterrupts, EachBoardTakesItsVerticalBlankLevel) {
    struct Case {
        const char* game;
        InterruptLog log;
        u16 level;
    };
    const Case cases[] = {
        {"robocop", {0xffc000, 0xff8000}, 6},  {"hbarrel", {0xffc000, 0xff8000}, 6},
        {"slyspy", {0x308000, 0x304000}, 6},   {"midres", {0x104000, 0x100000}, 6},
        {"stadhero", {0xffc000, 0xff8000}, 5}, {"madmotor", {0x3e4000, 0x3e0000}, 6},
        {"vaportra", {0xfffff0, 0xffc000}, 6}, {"cbuster", {0x084000, 0x080000}, 4},
        {"darkseal", {0x104000, 0x100000}, 6}, {"supbtime", {0x104000, 0x100000}, 6},
        {"chinatwn", {0x1a4000, 0x1a0000}, 6}, {"tumblep", {0x124000, 0x120000}, 6},
        {"tumblepb", {0x124000, 0x120000}, 6}, {"cninja", {0x188000, 0x184000}, 5},
        {"stoneage", {0x188000, 0x184000}, 5}, {"edrandy", {0x198000, 0x194000}, 5},
        {"robocop2", {0x1bc000, 0x1b8000}, 5}, {"lemmings", {0x110000, 0x100000}, 6},
        {"funkyjet", {0x144000, 0x140000}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(3);
        EXPECT_EQ(c.log.entry(board, 0), c.level);
        EXPECT_EQ(c.log.entry(board, 1), c.level);
    }
}

}  // namespace
}  // namespace vesk
