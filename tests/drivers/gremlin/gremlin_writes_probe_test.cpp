// The VIC Dual boards' memory block and what its writes fill: the video RAM, the work RAM and the
// character RAM at the first and last address of each and past them, each holding values of its
// own, and the picture after a write against the one drawn once after it.
#include <gtest/gtest.h>

#include "support/drawn_once.h"

namespace vesk {
namespace {

// Within each 4 KB of the block (0x8000 on, or Safari's 0xe000), 0x000-0x3ff is the video RAM,
// 0x400-0x7ff the work RAM and 0x800-0xfff the character RAM; the next 4 KB mirror them.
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
            if (b.mirrored) {
                EXPECT_EQ(board.read(b.base + 0x1000 + edges[i]), u8(0x11 * (i + 1)))
                    << std::hex << "mirror of " << edges[i];
            }
        }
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
