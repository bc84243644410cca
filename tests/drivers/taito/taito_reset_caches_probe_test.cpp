// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, the F3, Taito L, Z, F2 and B system boards draw what their memory holds: no dirty mark,
// decoded RAM character, sprite list or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

TEST(TaitoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    const ResetSweep resets[] = {
        // F3: the text and pivot characters decoded from RAM, the playfield and pivot tilemaps,
        // the buffered sprite list and the flip its walk leaves, the pivot clip.
        {"ringrage", 1},
        {"ridingf", 1},
        {"trstar", 1},
        {"dariusg", 1},
        {"kirameki", 1},
        {"ringrage", 2},
        {"pbobble2", 2},
        // Taito L: the characters decoded from RAM, the RAM pages behind the windows, the
        // backgrounds' tilemaps.
        {"raimais", 1},
        {"fhawk", 1},
        {"plotting", 1},
        {"puzznic", 1},
        {"cubybop", 1},
        {"plotting", 2},
        {"palamed", 2},
        // The Z system (the TC0100SCN or TC0480SCP, the road's RAM, the sprite map), the F2
        // (the sprite banks and buffered list, the TC0280GRD) and the B system (the pages).
        {"contcirc", 1},
        {"chasehq", 1},
        {"bshark", 1},
        {"dblaxle", 1},
        {"spacegun", 1},
        {"liquidk", 1},
        {"cameltry", 1},
        {"driftout", 1},
        {"footchmp", 1},
        {"nastar", 1},
        {"pbobble", 1},
        // The other boards of the family: the PC080SN and PC090OJ boards, Asuka, the H and X
        // systems, the multi-screen and 32-bit boards, and the Z80 boards with tilemaps, RAM
        // characters or banks of their own, with a seed whose noise leaves a picture of many pens
        // after the reset (on some seeds Bubble Bobble's, Gladiator's and Elevator Action's
        // reset and first frame leave the display off).
        {"rastan", 1},
        {"rainbow", 1},
        {"opwolf", 1},
        {"asuka", 1},
        {"volfied", 1},
        {"darius", 1},
        {"othunder", 1},
        {"topspeed", 1},
        {"ninjaw", 1},
        {"warriorb", 1},
        {"wgp", 1},
        {"slapshot", 1},
        {"syvalion", 1},
        {"superman", 1},
        {"superchs", 1},
        {"gunbustr", 1},
        {"undrfire", 1},
        {"tokio", 1},
        {"tnzs", 1},
        {"arkanoid", 1},
        {"superqix", 1},
        {"exzisus", 1},
        {"lsasquad", 1},
        {"flstory", 1},
        {"40love", 1},
        {"retofinv", 1},
        {"tsamurai", 1},
        {"fightrol", 1},
        {"grchamp", 1},
        {"buggychl", 1},
        {"kicknrun", 1},
        {"bking2", 1},
        {"crbaloon", 1},
        {"gsword", 1},
        {"qix", 1},
        {"bublbobl", 2},
        {"gladiatr", 2},
        {"elevator", 5},
        {"minivadr", 1},
        // Legend of Kage with its layers on (0xf002 from 0xf0), which the noise leaves off.
        {"lkage", 1, [](BoardRig& b) { b.write(0xf002, 0xf3); }},
    };
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

// The third CPU of Fighting Hawk and Champion Wrestler sees 16 KB pages of its ROM from 0x10000 at
// 0x8000-0xbfff, page v for a write of v at 0xc000 (0xf000 on Champion Wrestler), a write of the
// page already set changing nothing. The reset sets the remembered page to 0, so the window must
// show page 0 after it: a write of 0 then changes nothing, and one of 5 again shows page 5. Each
// byte of the ROM here is its page's number plus one, 0 below 0x10000.
TEST(TaitoResetCachesProbe, TheThirdCpusPageIsTheOneItsRegisterHoldsAfterAReset) {
    constexpr int third_cpu = 2;
    const struct {
        const char* game;
        u32 bank_register;
    } boards[] = {{"fhawk", 0xc000}, {"champwr", 0xf000}};
    for (const auto& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig b(board.game, numbered_regions({REGION_TYPE_CPU3}, [](u32 offset) {
                       return u8(offset < 0x10000 ? 0 : 1 + ((offset - 0x10000) >> 14));
                   }));
        const auto page_shown = [&] { return int(b.read(0x9234, third_cpu)) - 1; };
        b.write(board.bank_register, 5, third_cpu);
        EXPECT_EQ(page_shown(), 5);
        request_machine_reset();
        b.run_frames(1);
        EXPECT_EQ(page_shown(), 0) << "after the reset";
        b.write(board.bank_register, 0, third_cpu);
        EXPECT_EQ(page_shown(), 0) << "0 written after the reset";
        b.write(board.bank_register, 5, third_cpu);
        EXPECT_EQ(page_shown(), 5);
    }
}

}  // namespace
}  // namespace vesk
