// SNK's boards from Marvin's Maze to Prehistoric Isle, and Alpha Denshi's that read their coins
// themselves: every coin, start, stick direction and button reaches an address that the main
// CPU's program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// One game's row in the table: its set name and the addresses sampled together as one snapshot of
// its inputs.
struct ControlReads {
    const char* game;
    std::vector<u32> addresses;
    // Rows that leave this out are read a byte at a time, so a 68000 row has to end in true to
    // have both halves of its words sampled.
    bool words = false;  // a 68000 board, read a word at a time
};

// Sets that look related can still differ: streetsm is read at two addresses and streets1 at
// three, so each has its own row.
const ControlReads control_reads[] = {
    {"marvins", {0x8000, 0x8100, 0x8200}},
    {"madcrash", {0x8000, 0x8100, 0x8200}},
    {"vangrd2", {0x8000, 0x8100, 0x8200}},
    {"aso", {0xc000, 0xc100, 0xc200}},
    {"hal21", {0xc000, 0xc100, 0xc200}},
    {"sgladiat", {0xa000, 0xa100, 0xa200}},
    {"pow", {0x080000, 0x0c0000}, true},
    {"streetsm", {0x080000, 0x0c0000}, true},
    {"streets1", {0x080000, 0x080002, 0x080004}, true},
    {"searchar", {0x080000, 0x080002, 0x080004}, true},
    {"ikari3", {0x080000, 0x080002, 0x080004}, true},
    {"prehisle", {0x0e0010, 0x0e0020, 0x0e0040}, true},
    {"paddlema", {0x300000, 0x340000, 0x380000}, true},
    {"tnk3", {0xc000, 0xc100, 0xc200, 0xc300}},
    {"athena", {0xc000, 0xc100, 0xc200}},
    {"ikari", {0xc000, 0xc100, 0xc200, 0xc300}},
    {"ikarijp", {0xc000, 0xc100, 0xc200, 0xc300}},
    {"ikarijpb", {0xc000, 0xc100, 0xc200, 0xc300}},
    {"gwar", {0xc000, 0xc100, 0xc200, 0xc300}},
    {"bermudat", {0xc000, 0xc100, 0xc200, 0xc300}},
    {"psychos", {0xc000, 0xc100, 0xc200}},
    {"chopper", {0xc000, 0xc100, 0xc200}},
    {"tdfever", {0xc000, 0xc100, 0xc180, 0xc200, 0xc280}},
    {"ftsoccer", {0xc000, 0xc100, 0xc180, 0xc200, 0xc280}},
    {"sasuke", {0xb004, 0xb005, 0xb007}},
    {"satansat", {0xb004, 0xb005, 0xb007}},
    {"vanguard", {0x3104, 0x3105, 0x3107}},
    {"fantasy", {0x2104, 0x2105, 0x2107}},
    {"pballoon", {0xb104, 0xb105, 0xb107}},
    {"nibbler", {0x2104, 0x2105, 0x2107}},
    {"lasso", {0x1804, 0x1805, 0x1807}},
    {"chameleo", {0x1804, 0x1805, 0x1807}},
    {"wwjgtin", {0x1804, 0x1805, 0x1807}},
    {"joyfulr", {0xbf01, 0xbf02, 0xbf03}},
    {"champbas", {0xa000, 0xa040, 0xa0c0}},
    {"exctsccr", {0xa000, 0xa040, 0xa0c0}},
    {"exctsccb", {0xa000, 0xa040, 0xa0c0}},
};

TEST(SnkControls, EveryControlReachesAnAddressTheProgramReads) {
    for (const ControlReads& game : control_reads) {
        SCOPED_TRACE(game.game);
        // A fresh board for each row keeps one game's input state out of the next, and it is built
        // before Machine->game is looked at.
        BoardRig board(game.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        // Reads the addresses anew at each call, in table order, so an index means the same
        // address in every snapshot; pow gives two values, tdfever five.
        const auto reads = [&] {
            std::vector<u32> values;
            for (const u32 address : game.addresses) {
                // Bytes and words both widen to u32, which lets one snapshot type serve the two
                // kinds of board.
                values.push_back(game.words ? board.read<u16>(address) : board.read(address));
            }
            return values;
        };
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // strings returned, and EXPECT lets the remaining games run.
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
