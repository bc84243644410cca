// What a write to the Irem boards' video RAM fills: a tile in every layer whose page, pair of
// pages or base reaches it, wherever that lies round the video RAM. After a picture, a write and
// another picture, the screen is the one a board drawing once after the same writes shows.
#include <gtest/gtest.h>

#include "support/drawn_once.h"

namespace vesk {
namespace {

const auto outs = [](std::initializer_list<std::pair<u32, u8>> writes) {
    const std::vector<std::pair<u32, u8>> list(writes);
    return [list](BoardRig& b) {
        for (const auto& [port, data] : list) b.out(port, data);
    };
};

const auto tile = [](u32 address) {
    return [=](BoardRig& b) { b.write_bytes(address, {0x21, 0x03, 0x05, 0x00}); };
};

TEST(IremWritesProbe, ATileShowsInEveryLayerThatReachesIt) {
    const RomFiller roms = numbered_graphics();
    const AfterWrite cases[] = {
        // M107: playfield 1 based at 0xf000 reads 0xf000-0xffff and then 0x0000-0x2fff; cell
        // (12, 20) of it lies at 0xf000 + 0x1430, round the RAM at 0x0430.
        {"a based layer past the RAM's end", "dsoccr94",
         outs({{0x91, 0x0f}, {0x92, 0x80}, {0x94, 0x80}, {0x96, 0x80}}), tile(0xd0000 + 0x0430),
         roms},
        // M92: a wide layer's pair holds rows 0-31 in its first page and 32-63 in its second;
        // playfield 3 wide at page 0xc000 runs on round to page 0, so that its cell (50, 40), at
        // 4 x (40 x 128 + 50) = 0x50c8 into the pair, lies at 0x10c8. Playfield 1 wide at 0x4000:
        // cell (50, 20) at 0x4000 + 0x28c8.
        {"a wide layer's second page round the RAM", "bmaster",
         outs({{0x98, 0x10}, {0x9a, 0x10}, {0x9c, 0x07}}), tile(0xd0000 + 0x10c8), roms},
        {"a wide layer's first page", "bmaster", outs({{0x98, 0x05}, {0x9a, 0x10}, {0x9c, 0x10}}),
         tile(0xd0000 + 0x68c8), roms},
        // M90: playfield 1 wide (control bit 2) shows the pair from 0x0000, rows 32-63 in its
        // second
        // page: cell (50, 40) at 4 x (40 x 128 + 50) = 0x50c8.
        {"a wide layer's second page", "bombrman", outs({{0x8a, 0x04}, {0x8c, 0x10}}),
         tile(0xd0000 + 0x50c8), roms},
        // M72: Major Title's wide background has rows of 256 tiles.
        {"the wide background's row", "majtitle", [](BoardRig&) {},
         tile(0xb0000 + 4 * (20 * 256 + 40)), roms},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
