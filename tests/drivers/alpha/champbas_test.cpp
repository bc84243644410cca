// Champion Baseball: where a sprite's position byte puts it, and the bank that redraws the
// background only when it changes, as on Exciting Soccer.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/generic.h"

namespace vesk {
namespace {

// The last sprite entry is drawn first; its position bytes are y, then x counted from the right.
TEST(ChampbasVideo, ASpritesXByteCountsFromTheRight) {
    BoardRig board("champbas", graphics_of(0x00));
    board.write(0x8ffe, 5 << 2);  // code 5
    board.write(0x8fff, 3);       // colour 3
    board.write(0xa06e, 48);      // y 32
    board.write(0xa06f, 0x11);    // x 239
    EXPECT_EQ(corner_of({.set = 2, .code = 5, .color = 3}).min_x, 239);
    board.write(0xa06f, 0xf0);  // x 16
    EXPECT_EQ(corner_of({.set = 2, .code = 5, .color = 3}), pixel(16, 32));
}

// The bank switches the characters under every cell, on Exciting Soccer too.
TEST(ChampbasVideo, TheSameBankAgainRedrawsNothing) {
    for (const char* game : {"champbas", "exctsccb"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(0x00));
        board.draw();
        board.write(0xa002, 0);
        // Exciting Soccer never draws its last 16 cells, which hold a sprite list.
        const auto drawn = std::span(videoram_dirty).first(videoram_dirty.size() - 16);
        EXPECT_TRUE(std::ranges::none_of(drawn, [](u8 dirty) { return dirty != 0; }));
        board.write(0xa002, 1);
        EXPECT_TRUE(std::ranges::all_of(videoram_dirty, [](u8 dirty) { return dirty != 0; }));
    }
}

}  // namespace
}  // namespace vesk
