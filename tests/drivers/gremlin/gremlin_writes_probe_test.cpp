// The VIC Dual boards' memory block and what its writes fill: the video RAM, the work RAM and the
// character RAM at the first and last address of each and past them, each holding values of its
// own, and the picture after a write against the one drawn once after it.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/drawn_once.h"

namespace vesk {
namespace {

// The program ROMs hold a byte of their own at every place of the region, the others the rig's
// patterns.
void numbered_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + u32(i);
        bytes[i] = u8(at * 7 + (at >> 8) * 3 + 1);
    }
}

// Within each 4 KB of the block (0x8000 on, or Safari's 0xe000), 0x000-0x3ff is the video RAM,
// 0x400-0x7ff the work RAM and 0x800-0xfff the character RAM; the seven 4 KB after the first
// repeat it up to 0xffff.
TEST(VicDualProbe, TheBlocksThreeMemoriesAtTheirEdges) {
    struct Block {
        const char* game;
        u32 base;
        bool mirrored;  // the block repeats at base + 0x1000
    };
    for (const Block& b : {Block{"depthch", 0x8000, true}, {"safari", 0xe000, false}}) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const u32 edges[] = {0x000, 0x3ff, 0x400, 0x7ff, 0x800, 0xfff};
        for (u32 i = 0; i < std::size(edges); ++i)
            board.write(b.base + edges[i], u8(0x11 * (i + 1)));
        for (u32 i = 0; i < std::size(edges); ++i) {
            EXPECT_EQ(board.read(b.base + edges[i]), u8(0x11 * (i + 1))) << std::hex << edges[i];
            for (u32 copy = 1; b.mirrored && copy < 8; ++copy) {
                EXPECT_EQ(board.read(b.base + copy * 0x1000 + edges[i]), u8(0x11 * (i + 1)))
                    << std::hex << "copy " << copy << " of " << edges[i];
            }
        }
    }
}

// Blockade's map: the program at 0x0000-0x07ff, each byte two 4-bit ROMs' nibbles (the first
// ROM's the high one), and on the boards with four ROMs its copy at 0x4000-0x47ff; the video RAM at
// 0xe000-0xe3ff and the work RAM at 0xff00-0xffff, each keeping its own bytes, with the writes
// just past them reaching neither; the program cannot be written.
TEST(BlockadeProbe, TheMapsRangesAtTheirEdges) {
    struct Board {
        const char* game;
        bool four_roms;  // 0x0400-0x07ff from the third and fourth ROMs, and the copy at 0x4000
    };
    for (const Board& b : {Board{"blockade", false}, {"comotion", true}}) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, numbered_program);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
        // Only the low four bits of each ROM's bytes are wired.
        const auto joined = [&](u32 high, u32 low, u32 i) {
            return u8(rom[high + i] << 4 | (rom[low + i] & 0x0f));
        };
        EXPECT_NE(joined(0x1000, 0x1400, 0), joined(0x1000, 0x1400, 0x3ff));
        EXPECT_EQ(board.read(0x0000), joined(0x1000, 0x1400, 0));
        EXPECT_EQ(board.read(0x03ff), joined(0x1000, 0x1400, 0x3ff));
        if (b.four_roms) {
            EXPECT_EQ(board.read(0x0400), joined(0x1800, 0x1c00, 0));
            EXPECT_EQ(board.read(0x07ff), joined(0x1800, 0x1c00, 0x3ff));
            EXPECT_EQ(board.read(0x4000), joined(0x1000, 0x1400, 0));
            EXPECT_EQ(board.read(0x47ff), joined(0x1800, 0x1c00, 0x3ff));
        }
        const u8 first = board.read(0x0000);
        board.write(0x0000, u8(~first));
        EXPECT_EQ(board.read(0x0000), first);

        const struct {
            u32 address;
            u8 value;
        } ram[] = {{0xe000, 0x12}, {0xe3ff, 0x34}, {0xff00, 0x56}, {0xffff, 0x78}};
        for (const auto& r : ram) board.write(r.address, r.value);
        board.write(0xe400, 0x9a);  // past the video RAM
        board.write(0xfeff, 0xbc);  // before the work RAM
        for (const auto& r : ram)
            EXPECT_EQ(board.read(r.address), r.value) << std::hex << r.address;
    }
}

// The program's first 16 KB show again at 0x4000-0x7fff on every board; Safari's own RAM at
// 0x8000-0x87ff keeps its bytes from the first to the last, apart from its block at 0xe000.
TEST(VicDualProbe, TheProgramsCopyAndSafarisRam) {
    for (const char* game : {"depthch", "safari", "carnival"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, numbered_program);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
        for (const u32 at : {0x0000u, 0x0001u, 0x2345u, 0x3fffu}) {
            EXPECT_EQ(board.read(0x4000 + at), rom[at]) << std::hex << at;
        }
        EXPECT_NE(rom[0x0001], rom[0x2345]);  // the pattern tells the places apart
    }
    BoardRig board("safari");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const std::pair<u32, u8> bytes[] = {{0x8000, 0x5a}, {0x87ff, 0xa5}, {0xe400, 0x3c}};
    for (const auto& [address, value] : bytes) board.write(address, value);
    for (const auto& [address, value] : bytes) {
        EXPECT_EQ(board.read(address), value) << std::hex << address;
    }
}

// A character rewritten after a picture, a cell rewritten, the palette bank changed: each shows
// as a board drawing once after the writes shows it.
TEST(VicDualProbe, WhatAWriteFillsShowsAsTheMemoryHoldsIt) {
    const auto cells = [](BoardRig& b) {
        for (u32 i = 0; i < 0x400; ++i) b.write(0x8000 + i, u8(i * 7));
        for (u32 i = 0; i < 0x800; ++i) b.write(0x8800 + i, u8(i * 13 + 5));
    };
    const AfterWrite cases[] = {
        {"a character's row", "depthch", cells,
         [](BoardRig& b) { b.write(0x8800 + 7 * 8 + 3, 0x5a); }},
        {"a cell", "depthch", cells, [](BoardRig& b) { b.write(0x8000 + 5 * 32 + 9, 0x33); }},
        {"the character RAM's last byte", "depthch", cells,
         [](BoardRig& b) { b.write(0x8fff, 0xa5); }},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
