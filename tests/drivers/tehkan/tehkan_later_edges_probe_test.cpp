// The later Tehkan and Tecmo boards' own logic: each command where the sound CPU reads it, the
// 68000 boards' vertical blank levels, World Cup '90's and Euro League's ROM windows, Euro League's
// RAM that cannot be written, and Tee'd Off's start.
#include <gtest/gtest.h>

#include <functional>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/interrupt_log.h"

namespace vesk {
namespace {

// The sound CPU sits still; the main CPU's command is then read at the sound CPU's latch.
TEST(TehkanLaterEdges, EachCommandReachesTheSoundCpuWhereItReadsIt) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&)> command;  // of 0x5a
        int sound_cpu;
        u32 latch;
    };
    const Case cases[] = {
        {"tehkanwc", [](BoardRig& b) { b.write(0xf820, 0x5a); }, 2, 0xc000},
        {"wc90", [](BoardRig& b) { b.write(0xfcc0, 0x5a); }, 2, 0xfc10},
        {"wc90b", [](BoardRig& b) { b.write(0xfd00, 0x5a); }, 2, 0xf800},
        {"solomon", [](BoardRig& b) { b.write(0xe800, 0x5a); }, 1, 0x8000},
        {"pbaction", [](BoardRig& b) { b.write(0xe800, 0x5a); }, 1, 0x8000},
        // The low byte alone: a write of the high byte leaves the latch.
        {"spbactn",
         [](BoardRig& b) {
             b.write<u16>(0x090010, 0x125a);
             b.write<u8>(0x090010, 0x77);
         },
         1, 0xfc20},
        {"fstarfrc",
         [](BoardRig& b) {
             b.write<u16>(0x150010, 0x345a);
             b.write<u8>(0x150010, 0x77);
         },
         1, 0xfc08},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        c.command(board);
        board.run_frames(1);
        EXPECT_EQ(board.read(c.latch, c.sound_cpu), 0x5a) << c.game;
    }
    // Tehkan World Cup's sound CPU answers through a second latch that the main CPU reads.
    BoardRig board("tehkanwc");
    board.write(0xc000, 0xa5, 2);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf820), 0xa5);
}

TEST(TehkanLaterEdges, EachMainCpuTakesItsVerticalBlankLevel) {
    struct Case {
        const char* game;
        InterruptLog log;
        u16 level;
    };
    const Case cases[] = {{"spbactn", {0x044000, 0x040000}, 3},
                          {"fstarfrc", {0x104000, 0x100000}, 5},
                          {"ginkun", {0x104000, 0x100000}, 5}};
    for (const Case& c : cases) {
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(3);
        for (u32 i = 0; i < 2; ++i)
            EXPECT_EQ(board.read<u16>(c.log.log + 2 * i), c.level) << c.game << " " << i;
    }
}

// Each CPU's 2 KB at f000 shows its region from 0x10000 + (register & 0xf8) x 256.
void numbered_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region != REGION_TYPE_CPU1 && region != REGION_TYPE_CPU2) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        bytes[i] = u8(at >> 8 ^ at * 3);
    }
}

TEST(TehkanLaterEdges, EachRomWindowShowsThePageItsRegisterChooses) {
    struct Case {
        const char* game;
        int cpu;
        u32 bank_register;
        int region;
    };
    const Case cases[] = {{"wc90", 0, 0xfce0, REGION_TYPE_CPU1},
                          {"wc90", 1, 0xfc00, REGION_TYPE_CPU2},
                          {"wc90b", 0, 0xfc00, REGION_TYPE_CPU1},
                          {"wc90b", 1, 0xfc00, REGION_TYPE_CPU2}};
    for (const Case& c : cases) {
        BoardRig board(c.game, numbered_programs);
        for (const u8 data : {0x00, 0x0f, 0x58, 0xff}) {
            board.write(c.bank_register, data, c.cpu);
            const u32 page = 0x10000 + (data & 0xf8u) * 256;
            for (const u32 offset : {0x000u, 0x123u, 0x7ffu}) {
                EXPECT_EQ(board.read(0xf000 + offset, c.cpu), region_bytes(c.region)[page + offset])
                    << c.game << " cpu " << c.cpu << std::hex << " register " << int(data) << " at "
                    << offset;
            }
        }
    }
}

// Euro League's main CPU cannot write 8076-807d; Tee'd Off's start clears bytes 238-23a of its
// program.
TEST(TehkanLaterEdges, EuroLeaguesUnwritableRamAndTeedOffsStart) {
    {
        BoardRig board("wc90b");
        for (const u32 at : {0x8075u, 0x8076u, 0x807du, 0x807eu}) {
            board.write(at, 0x5a);
            const bool kept = at >= 0x8076 && at <= 0x807d;
            EXPECT_EQ(board.read(at), kept ? 0 : 0x5a) << std::hex << at;
        }
    }
    const BoardRig board("teedoff", numbered_programs);
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const u32 at : {0x238u, 0x239u, 0x23au}) EXPECT_EQ(program[at], 0) << std::hex << at;
    EXPECT_EQ(program[0x237], u8(0x02 ^ 0x237 * 3));
    EXPECT_EQ(program[0x23b], u8(0x02 ^ 0x23b * 3));
}

// Tehkan World Cup's sample address: written through the first AY's ports A (low byte) and B
// (high byte), read back through the second's; while the MSM5205 runs, each byte gives two nibbles
// and the address steps once for both, at 384 kHz / 48 = 8000 nibbles a second.
TEST(TehkanLaterEdges, TehkanWorldCupsSampleAddressStepsOnceForTwoNibbles) {
    constexpr int sound_cpu = 2;
    BoardRig board("tehkanwc", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        constexpr u8 idle[] = {0xf3, 0x18, 0xfe};  // di; jr $
        if (file.region->region == REGION_TYPE_CPU3) std::ranges::copy(idle, bytes.begin());
    });
    const auto ay = [&](u32 chip, u8 reg, int data = -1) {
        board.out(2 * chip + 1, reg, sound_cpu);
        if (data >= 0) board.out(2 * chip, u8(data), sound_cpu);
        return board.in(2 * chip, sound_cpu);
    };
    const auto address = [&] { return ay(1, 15) << 8 | ay(1, 14); };
    ay(0, 7, 0xc0);  // ports A and B out
    ay(0, 14, 0x34);
    ay(0, 15, 0x12);
    EXPECT_EQ(address(), 0x1234);
    board.write(0x8001, 1, sound_cpu);  // the MSM5205 out of reset
    board.run_frames(2);
    const int from = address();
    board.run_frames(60);
    const int stepped = (address() - from) & 0xffff;
    EXPECT_NEAR(stepped, 8000 / 2, 40) << "a second";
}

}  // namespace
}  // namespace vesk
