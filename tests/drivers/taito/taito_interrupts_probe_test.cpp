// The interrupts each 68000 and 68EC020 board of the B, Z, H, Asuka, World Grand Prix, Slap Shot,
// multi-monitor and 68EC020 families gives its main CPU, in the order a program of the test's own
// takes them: the vertical blank's level, and the second level a number of cycles later.
#include <gtest/gtest.h>

#include <vector>

#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "support/interrupt_log.h"

namespace vesk {
namespace {

TEST(TaitoInterruptsProbe, EachBoardTakesItsInterruptsInTheirOrder) {
    struct Case {
        const char* game;
        InterruptLog log;  // the top of the board's work RAM, and where the log goes in it
        std::vector<u16> levels;
    };
    const Case cases[] = {
        // The B system: the vertical blank's level, then another 5,000 cycles on (Sonic Blast
        // Man's 10,000).
        {"masterw", {0x203ff0, 0x200000}, {5, 4, 5, 4}},
        {"nastar", {0x607ff0, 0x600000}, {4, 2, 4, 2}},
        {"rambo3", {0x803ff0, 0x800000}, {6, 1, 6, 1}},
        {"crimec", {0xa0fff0, 0xa00000}, {5, 3, 5, 3}},
        {"tetrist", {0x807ff0, 0x800000}, {4, 2, 4, 2}},
        {"viofight", {0xa03ff0, 0xa00000}, {4, 1, 4, 1}},
        {"hitice", {0x803ff0, 0x800000}, {4, 6, 4, 6}},
        {"selfeena", {0x103ff0, 0x100000}, {6, 4, 6, 4}},
        {"silentd", {0x403ff0, 0x400000}, {4, 6, 4, 6}},
        {"qzshowby", {0x90fff0, 0x900000}, {3, 5, 3, 5}},
        {"pbobble", {0x90fff0, 0x900000}, {3, 5, 3, 5}},
        {"spacedxo", {0x40fff0, 0x400000}, {6, 4, 6, 4}},
        {"sbm", {0x10fff0, 0x100000}, {4, 5, 4, 5}},
        // The Z system: one level a frame; S.C.I.'s IRQ 6 on every second frame from the first;
        // Double Axle's on every frame, from its second 68000's vertical blank as well.
        {"contcirc", {0x83ff0, 0x80000}, {6, 6, 6}},
        {"chasehq", {0x107ff0, 0x100000}, {4, 4, 4}},
        {"sci", {0x107ff0, 0x100000}, {4, 6, 4, 4, 6}},
        {"dblaxle", {0x203ff0, 0x200000}, {4, 6, 4, 6}},
        // Asuka boards: Cadash's IRQ 5 500 cycles after its IRQ 4.
        {"bonzeadv", {0x10fff0, 0x10c000}, {4, 4, 4}},
        {"asuka", {0x103ff0, 0x100000}, {5, 5, 5}},
        {"cadash", {0x107ff0, 0x100000}, {4, 5, 4, 5}},
        // The H system, World Grand Prix, Slap Shot and the multi-monitor boards.
        {"syvalion", {0x10fff0, 0x100000}, {2, 2, 2}},
        {"dleague", {0x10fff0, 0x100000}, {1, 1, 1}},
        {"wgp", {0x10fff0, 0x100000}, {4, 4, 4}},
        {"slapshot", {0x50fff0, 0x500000}, {5, 6, 5, 6}},
        {"ninjaw", {0xcfff0, 0xc0000}, {4, 4, 4}},
        {"warriorb", {0x213ff0, 0x200000}, {4, 4, 4}},
        // The 68EC020 boards: Gunbuster's IRQ 5 199,500 cycles after its IRQ 4.
        {"gunbustr", {0x21fff0, 0x200000}, {4, 5, 4, 5}},
        {"superchs", {0x11fff0, 0x108000}, {2, 2, 2}},
        {"undrfire", {0x21fff0, 0x208000}, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(4);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

// The interrupts a write asks for: the A/D converters' and guns' after their conversions, Super
// Chase's from its stick port (but for a write of the top byte alone) and from its control word's
// bit 15. Each write gives one interrupt of its level in the frame after it.
TEST(TaitoInterruptsProbe, AWriteAsksForItsInterrupt) {
    struct Case {
        const char* what;
        const char* game;
        InterruptLog log;
        u32 address;
        int width;  // of the write: 1, 2 or 4 bytes
        u32 value;
        u16 level;
        int count;
    };
    const Case cases[] = {
        {"bshark's A/D", "bshark", {0x10fff0, 0x100000}, 0x800000, 2, 0, 6, 1},
        {"nightstr's A/D", "nightstr", {0x10fff0, 0x100000}, 0xe40000, 2, 0, 6, 1},
        {"wgp's A/D", "wgp", {0x10fff0, 0x100000}, 0x200000, 2, 0, 6, 1},
        {"gunbustr's guns", "gunbustr", {0x21fff0, 0x200000}, 0x500000, 4, 0, 5, 1},
        {"undrfire's guns", "undrfire", {0x21fff0, 0x208000}, 0x600000, 4, 0, 5, 1},
        {"superchs's stick", "superchs", {0x11fff0, 0x108000}, 0x340000, 4, 0, 3, 1},
        {"superchs's stick, its top byte", "superchs", {0x11fff0, 0x108000}, 0x340000, 1, 0, 3, 0},
        {"superchs's control bit 15", "superchs", {0x11fff0, 0x108000}, 0x240000, 4, 0x8200, 3, 1},
    };
    const auto count = [](BoardRig& board, const InterruptLog& log, u16 level) {
        int n = 0;
        for (const u16 taken : log.taken(board, 64)) n += taken == level;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(2);
        const int before = count(board, c.log, c.level);
        if (c.width == 1) board.write(c.address, u8(c.value));
        if (c.width == 2) board.write<u16>(c.address, u16(c.value));
        if (c.width == 4) board.write<u32>(c.address, c.value);
        board.run_frames(1);
        const int frame = count(board, c.log, c.level) - before;
        board.run_frames(1);
        const int next = count(board, c.log, c.level) - before - frame;
        EXPECT_EQ(frame - next, c.count) << "over the frame without a write";
    }
}

// The same program in a second 68000's ROMs, its log in the RAM both CPUs share: World Grand
// Prix's second CPU takes IRQ 4 and IRQ 6 199,500 cycles later; the Z system's and The Ninja
// Warriors' one level a frame.
TEST(TaitoInterruptsProbe, EachSecond68000TakesItsInterrupts) {
    struct Case {
        const char* game;
        int region, cpu;
        InterruptLog log;
        std::vector<u16> levels;
    };
    const Case cases[] = {
        {"wgp", REGION_TYPE_CPU3, 2, {0x103ff0, 0x140000}, {4, 6, 4, 6}},
        {"chasehq", REGION_TYPE_CPU3, 2, {0x103ff0, 0x108000}, {4, 4, 4}},
        {"contcirc", REGION_TYPE_CPU3, 2, {0x83ff0, 0x84000}, {6, 6, 6}},
        {"dblaxle", REGION_TYPE_CPU3, 2, {0x103ff0, 0x110000}, {4, 4, 4}},
        {"ninjaw", REGION_TYPE_CPU3, 2, {0x8fff0, 0x240000}, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const RomFiller program = c.log.split_program();
        BoardRig board(c.game, [&](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != c.region) return patterned_rom(file, bytes);
            RomModule as_first = *file.region;
            as_first.region = REGION_TYPE_CPU1;
            program({file.entry, &as_first, file.chunks, file.length}, bytes);
        });
        board.run_frames(4);
        std::vector<u16> taken;
        for (u32 n = 0; n < c.levels.size(); ++n)
            taken.push_back(board.read<u16>(c.log.log + 2 * n, c.cpu));
        EXPECT_EQ(taken, c.levels);
    }
}

}  // namespace
}  // namespace vesk
