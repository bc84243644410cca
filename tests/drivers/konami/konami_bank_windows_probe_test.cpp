// The Konami 6809, HD6309 and KONAMI CPU boards' program banks: each bank register (or the
// KONAMI CPU's line-control output) written with the values its board's handler reads shows in its
// window the page of the program region that the handler's formula gives, from the window's first
// byte to its last, and the fixed ROM after it. Every byte of the program region holds a value of
// its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regions.h"
#include "cpu/konami/konami.h"
#include "drivers/konami/k052109.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

u8 numbered(u32 offset) { return u8((offset * 2654435761u) >> 24); }

// The KONAMI CPU's line-control output, which these boards bank by, stands at no address.
constexpr u32 lines = 0xffffffff;
constexpr u32 none = 0xffffffff;

struct Row {
    const char* game;
    int cpu;
    int region;
    u32 latch;               // the register's address, or `lines`
    std::vector<u8> values;  // written in turn; the last decides, or leaves the bank as it was
    u32 first, last;         // the window
    u32 page;                // the region offset its first byte shows
    u32 fixed;               // the region offset of the byte after the window, or `none`
};

constexpr int cpu1 = REGION_TYPE_CPU1, cpu2 = REGION_TYPE_CPU2;

const Row rows[] = {
    // Contra: 0x10000 + (data & 0x0f) x 0x2000, left as it was from 0x28000 on.
    {"contra", 0, cpu1, 0x7000, {0x00}, 0x6000, 0x7fff, 0x10000, 0x8000},
    {"contra", 0, cpu1, 0x7000, {0x09}, 0x6000, 0x7fff, 0x22000, 0x8000},
    {"contra", 0, cpu1, 0x7000, {0x09, 0x0c}, 0x6000, 0x7fff, 0x22000, 0x8000},
    // Haunted Castle: 0x10000 + (data & 0x1f) x 0x2000.
    {"hcastle", 0, cpu1, 0x0400, {0x0f}, 0x6000, 0x7fff, 0x2e000, 0x8000},
    // Bank numbers past a region's pages go round its pages: Haunted
    // Castle's 31 of 16 is 15, the Ajax sub CPU's 15 of 9 is 6, Double Dribble's 15 of 5 is 0.
    {"hcastle", 0, cpu1, 0x0400, {0x1f}, 0x6000, 0x7fff, 0x2e000, 0x8000},
    {"ajax", 1, cpu2, 0x1800, {0x0f}, 0x8000, 0x9fff, 0x1c000, 0xa000},
    {"ddribble", 0, cpu1, 0x8000, {0x0f}, 0x8000, 0x9fff, 0x10000, 0xa000},
    // MX5000: the LS138's output 4 (offsets 0x10-0x13), bank (data & 3) unless 3.
    {"mx5000", 0, cpu1, 0x0410, {0x02}, 0x4000, 0x5fff, 0x14000, 0x6000},
    {"mx5000", 0, cpu1, 0x0413, {0x01, 0x03}, 0x4000, 0x5fff, 0x12000, 0x6000},
    // Fast Lane: 0x10000 + ((data >> 2) & 3) x 0x4000; Labyrinth Runner (data & 7) x 0x4000.
    {"fastlane", 0, cpu1, 0x0c00, {0x0c}, 0x4000, 0x7fff, 0x1c000, 0x8000},
    {"labyrunr", 0, cpu1, 0x0c00, {0x05}, 0x4000, 0x7fff, 0x24000, 0x8000},
    // Rock 'n Rage (data & 0x70) x 0x200; Battlantis (data >> 6) x 0x4000; Blades of Steel
    // ((data >> 5) & 3) x 0x2000.
    {"rockrage", 0, cpu1, 0x2f40, {0x70}, 0x6000, 0x7fff, 0x1e000, 0x8000},
    {"battlnts", 0, cpu1, 0x2e08, {0xc0}, 0x4000, 0x7fff, 0x1c000, 0x8000},
    {"bladestl", 0, cpu1, 0x2f40, {0x60}, 0x6000, 0x7fff, 0x16000, 0x8000},
    // Double Dribble (data & 0x0f) x 0x2000; Jackal 0x14000 with bit 5, else 0x4000.
    {"ddribble", 0, cpu1, 0x8000, {0x04}, 0x8000, 0x9fff, 0x18000, 0xa000},
    {"jackal", 0, cpu1, 0x001c, {0x20}, 0x4000, 0xbfff, 0x14000, 0xc000},
    {"jackal", 0, cpu1, 0x001c, {0x20, 0x00}, 0x4000, 0xbfff, 0x04000, 0xc000},
    // Combat School: 0x10000 + with bit 4 (data & 0x0e) << 13, else 0x24000 with bit 0 and 0x20000
    // without.
    {"combasc", 0, cpu1, 0x0410, {0x1e}, 0x4000, 0x7fff, 0x2c000, 0x8000},
    {"combasc", 0, cpu1, 0x0410, {0x01}, 0x4000, 0x7fff, 0x34000, 0x8000},
    {"combasc", 0, cpu1, 0x0410, {0x0e}, 0x4000, 0x7fff, 0x30000, 0x8000},
    // Ajax: the LS138's output 3 (offset 0xc0): bit 7 set 0x10000, else 0x18000, + (data & 7) x
    // 0x2000; the sub CPU's 0x1800 0x10000 + (data & 0x0f) x 0x2000 of its own region.
    {"ajax", 0, cpu1, 0x00c0, {0x85}, 0x6000, 0x7fff, 0x1a000, 0x8000},
    {"ajax", 0, cpu1, 0x00c0, {0x05}, 0x6000, 0x7fff, 0x22000, 0x8000},
    {"ajax", 1, cpu2, 0x1800, {0x08}, 0x8000, 0x9fff, 0x20000, 0xa000},
    // Super Contra and The Main Event at 0x1f80: (data & 0x0f) and (data & 3) x 0x2000.
    {"scontra", 0, cpu1, 0x1f80, {0x1f}, 0x6000, 0x7fff, 0x2e000, 0x8000},
    {"mainevt", 0, cpu1, 0x1f80, {0x03}, 0x6000, 0x7fff, 0x16000, 0x8000},
    // S.P.Y.: bit 4 clear 0x10000 + (data & 0x0e) x 0x1000, set 0x20000 + (data & 0x06) x 0x1000.
    {"spy", 0, cpu1, 0x3f80, {0x0f}, 0x6000, 0x7fff, 0x1e000, 0x8000},
    {"spy", 0, cpu1, 0x3f80, {0x17}, 0x6000, 0x7fff, 0x26000, 0x8000},
    // Thunder Cross: ((lines & 0x0f) ^ 8) x 0x2000 + 0x10000, 0x20000 less from 0x28000 on.
    {"thunderx", 0, cpu1, lines, {0x00}, 0x6000, 0x7fff, 0x20000, 0x8000},
    {"thunderx", 0, cpu1, lines, {0x0c}, 0x6000, 0x7fff, 0x18000, 0x8000},
    {"thunderx", 0, cpu1, lines, {0x07}, 0x6000, 0x7fff, 0x0e000, 0x8000},
    // '88 Games copies 0x1000 bytes from 0x10000 + (lines & 7) x 0x2000 to the window at 0.
    {"88games", 0, cpu1, lines, {0x0b}, 0x0000, 0x0fff, 0x16000, none},
    // Bottom of the Ninth as S.P.Y. at 0x1f80.
    {"bottom9", 0, cpu1, 0x1f80, {0x0f}, 0x6000, 0x7fff, 0x1e000, 0x8000},
    {"bottom9", 0, cpu1, 0x1f80, {0x17}, 0x6000, 0x7fff, 0x26000, 0x8000},
    // Gang Busters (lines & 0x0f) x 0x2000; Crime Fighters the same into bank 2; Block Hole
    // (lines & 3) x 0x2000; Aliens, at 0x2000-0x3fff below its chips' window, 0x10000 with bit 4,
    // else 0x18000, + (lines & 0x0f) x 0x2000.
    {"gbusters", 0, cpu1, lines, {0x0f}, 0x6000, 0x7fff, 0x2e000, 0x8000},
    {"crimfght", 0, cpu1, lines, {0x07}, 0x6000, 0x7fff, 0x1e000, 0x8000},
    {"blockhl", 0, cpu1, lines, {0x83}, 0x6000, 0x7fff, 0x16000, 0x8000},
    {"aliens", 0, cpu1, lines, {0x0f}, 0x2000, 0x3fff, 0x36000, none},
    {"aliens", 0, cpu1, lines, {0x1f}, 0x2000, 0x3fff, 0x2e000, none},
    // The Z80 sound boards of X-Men, Xexex and Moo Mesa: 0xf800 picks 0x10000 + (data & 7) x
    // 0x4000 of the sound CPU's region for 0x8000-0xbfff.
    {"xmen", 1, cpu2, 0xf800, {0x07}, 0x8000, 0xbfff, 0x2c000, none},
    {"xexex", 1, cpu2, 0xf800, {0xf9}, 0x8000, 0xbfff, 0x14000, none},
    {"moo", 1, cpu2, 0xf800, {0x06}, 0x8000, 0xbfff, 0x28000, none},
    // Rollergames: 0x10000 + (lines & 7) x 0x4000, 0x20000 less above 0x27fff.
    {"rollerg", 0, cpu1, lines, {0x04}, 0x4000, 0x7fff, 0x20000, 0x8000},
    {"rollerg", 0, cpu1, lines, {0x07}, 0x4000, 0x7fff, 0x0c000, 0x8000},
};

TEST(KonamiBankWindows, EachWindowShowsThePageItsRegisterPicks) {
    for (const Row& row : rows) {
        std::string what = std::string(row.game) + ", values";
        for (const u8 v : row.values) what += " " + std::to_string(v);
        SCOPED_TRACE(what);
        BoardRig board(row.game);
        const std::span<u8> region = region_bytes(row.region);
        for (u32 i = 0; i < region.size(); ++i) region[i] = numbered(i);
        for (const u8 v : row.values) {
            if (row.latch == lines) {
                konami_line_control_callback(v);
            } else {
                board.write(row.latch, v, row.cpu);
            }
        }
        const u32 size = row.last - row.first + 1;
        EXPECT_EQ(board.read(row.first, row.cpu), numbered(row.page)) << "first byte";
        EXPECT_EQ(board.read(row.last, row.cpu), numbered(row.page + size - 1)) << "last byte";
        if (row.fixed != none) {
            EXPECT_EQ(board.read(row.last + 1, row.cpu), numbered(row.fixed)) << "after the window";
        }
    }
}

// X-Men's interrupt register at 0x18fa00 stands before the K052109's rows, which take the low
// bytes of 0x18c000-0x197fff as chip offsets 0-0x5fff: the chip's byte 0x1d00 behind it keeps its
// value, and those either side (0x18f9fe and 0x18fa02) take their writes.
TEST(KonamiBankWindows, XMensInterruptRegisterStandsBeforeTheTileChip) {
    BoardRig board("xmen");
    board.write<u16>(0x18f9fe, 0x0011);
    board.write<u16>(0x18fa00, 0x0004);
    board.write<u16>(0x18fa02, 0x0033);
    EXPECT_EQ(K052109_r(0x1cff), 0x11);
    EXPECT_EQ(K052109_r(0x1d00), 0x00);
    EXPECT_EQ(K052109_r(0x1d01), 0x33);
}

}  // namespace
}  // namespace vesk
