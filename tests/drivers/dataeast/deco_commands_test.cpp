// The sound commands of Data East's boards: the main CPU's write at the address its map gives
// (Karate Champ's at its port) reaches the sound latch that the sound CPU reads at its own, with
// the low byte of the word; on the first 16-bit generation a write of the high byte alone is no
// command.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    u32 command;  // the main CPU's address
    int width;    // of its write, in bits
    u32 data;
    u32 latch;  // the sound CPU's
    u8 expected;
    int cpu = 1;      // the sound CPU
    bool io = false;  // both through the CPUs' ports
};

const Case cases[] = {
    {"kchamp", 0xa8, 8, 0x5a, 0x06, 0x5a, 1, true},
    {"kchampvs", 0x40, 8, 0x5a, 0x01, 0x5a, 1, true},
    {"firetrap", 0xf001, 8, 0x5a, 0x3400, 0x5a},
    {"brkthru", 0x1802, 8, 0x5a, 0x4000, 0x5a},
    {"darwin", 0x0802, 8, 0x5a, 0x4000, 0x5a},
    {"shootout", 0x1003, 8, 0x5a, 0xa000, 0x5a},
    {"sidepckt", 0x3004, 8, 0x5a, 0x3000, 0x5a},
    {"exprraid", 0x2001, 8, 0x5a, 0x6000, 0x5a},
    {"pcktgal", 0x1a00, 8, 0x5a, 0x3000, 0x5a},
    {"actfancr", 0x150000, 8, 0x5a, 0x3000, 0x5a},
    {"triothep", 0x100000, 8, 0x5a, 0x3000, 0x5a},
    {"btime", 0x4003, 8, 0x5a, 0xa000, 0x5a},
    {"cookrace", 0xe001, 8, 0x5a, 0xa000, 0x5a},
    {"lnc", 0x9002, 8, 0x5a, 0xa000, 0x5a},
    {"bnj", 0x1002, 8, 0x5a, 0xa000, 0x5a},
    {"zoar", 0x9806, 8, 0x5a, 0xa000, 0x5a},
    {"disco", 0x9a00, 8, 0x5a, 0x8000, 0x5a},
    {"ctsttape", 0xe414, 8, 0x5a, 0xa000, 0x5a},
    {"cobracom", 0x3e00, 8, 0x5a, 0x6000, 0x5a},
    {"ghostb", 0x3800, 8, 0x5a, 0x6000, 0x5a},
    {"srdarwin", 0x2000, 8, 0x5a, 0x6000, 0x5a},
    {"gondo", 0x3810, 8, 0x5a, 0x6000, 0x5a},
    {"oscar", 0x3d80, 8, 0x5a, 0x3000, 0x5a, 2},
    {"lastmisn", 0x180c, 8, 0x5a, 0x3000, 0x5a, 2},
    {"csilver", 0x180c, 8, 0x5a, 0x3000, 0x5a, 2},
    {"karnov", 0x0c0002, 16, 0x1234, 0x0800, 0x34},
    {"battlera", 0x1e0800, 8, 0x5a, 0x1ff000, 0x5a},
    {"robocop", 0x30c014, 16, 0x1234, 0x3000, 0x34},
    {"robocop", 0x30c015, 8, 0x56, 0x3000, 0x56},
    {"robocop", 0x30c014, 8, 0x56, 0x3000, 0x00},  // the high byte alone
    {"slyspy", 0x314000, 16, 0x1234, 0x0f0000, 0x34},
    {"slyspy", 0x314000, 8, 0x56, 0x0f0000, 0x00},
    {"midres", 0x1a0000, 16, 0x1234, 0x138000, 0x34},
    {"midres", 0x1a0000, 8, 0x56, 0x138000, 0x00},
    {"stadhero", 0x30c006, 16, 0x1234, 0x3000, 0x34},
    {"madmotor", 0x3fc004, 16, 0x1234, 0x140000, 0x34},
    {"vaportra", 0x100006, 16, 0x1234, 0x140000, 0x34},
    {"cbuster", 0x0bc002, 16, 0x1234, 0x140000, 0x34},
    {"darkseal", 0x180008, 16, 0x1234, 0x140000, 0x34},
    {"supbtime", 0x1a0000, 16, 0x1234, 0x140000, 0x34},
    {"chinatwn", 0x100000, 16, 0x1234, 0x140000, 0x34},
    {"tumblep", 0x100000, 16, 0x1234, 0x140000, 0x34},
    {"cninja", 0x1bc0a8, 16, 0x1234, 0x140000, 0x34},
    {"edrandy", 0x198064, 16, 0x1234, 0x140000, 0x34},
    {"robocop2", 0x18c064, 16, 0x1234, 0x140000, 0x34},
    {"stoneage", 0x1bc0a8, 16, 0x1234, 0xa000, 0x34},
    {"lemmings", 0x1a0064, 16, 0x1234, 0x1800, 0x34},
    {"captaven", 0x1280c8, 32, 0x12345678, 0x140000, 0x78},
    {"fghthist", 0x1201fc, 32, 0x12345678, 0x140000, 0x78},
    {"dragngun", 0x1204c0, 32, 0x12345678, 0x140000, 0x78},
};

TEST(DecoCommands, TheMainCpusCommandReachesTheSoundLatch) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.width));
        BoardRig board(c.game);
        if (c.io) {
            board.out(c.command, u8(c.data));
            board.run_frames(1);
            EXPECT_EQ(board.in(c.latch, c.cpu), c.expected);
            continue;
        }
        if (c.width == 8) board.write<u8>(c.command, u8(c.data));
        if (c.width == 16) board.write<u16>(c.command, u16(c.data));
        if (c.width == 32) board.write<u32>(c.command, c.data);
        board.run_frames(1);  // the latch takes the command between two slices
        EXPECT_EQ(board.read(c.latch, c.cpu), c.expected);
    }
}

}  // namespace
}  // namespace vesk
