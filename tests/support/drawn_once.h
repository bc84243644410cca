// Whether what a board shows after a write agrees with what its memory holds: a board that drew a
// picture, took the writes and drew again shows what a fresh board shows that takes the same
// writes and draws once. A cache that a write fills (dirty marks, a bitmap of drawn tiles, decoded
// elements) and misses the write shows the difference.
//
//     expect_drawn_as_once({{"a tile past the page", "m107", set_up, write_the_tile}});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {

// Graphics whose every byte is a value of its own, so that no two elements look alike and a write
// that changes an element's number shows.
inline RomFiller numbered_graphics(std::vector<int> regions = {REGION_TYPE_GFX1, REGION_TYPE_GFX2,
                                                               REGION_TYPE_GFX3}) {
    return numbered_regions(std::move(regions),
                            [](u32 at) { return u8(((at + 1) * 2654435761u) >> 24); });
}

// A step that writes one byte, as the program would.
inline std::function<void(BoardRig&)> byte_at(u32 address, u8 data) {
    return [=](BoardRig& b) { b.write(address, data); };
}

struct AfterWrite {
    const char* what;
    const char* game;
    std::function<void(BoardRig&)> before, write;
    RomFiller roms = patterned_rom;
};

inline void expect_drawn_as_once(std::span<const AfterWrite> cases) {
    for (const AfterWrite& c : cases) {
        std::vector<u32> first, drawn_between;
        {
            BoardRig board(c.game, c.roms);
            c.before(board);
            first = draw_picture();
            c.write(board);
            drawn_between = draw_picture();
        }
        BoardRig board(c.game, c.roms);
        c.before(board);
        c.write(board);
        const std::vector<u32> drawn_once = draw_picture();
        EXPECT_NE(drawn_once, first) << c.game << ": " << c.what << " changes nothing";
        EXPECT_TRUE(drawn_between == drawn_once)
            << c.game << ": " << c.what << " shows otherwise than drawn once";
    }
}

}  // namespace vesk
