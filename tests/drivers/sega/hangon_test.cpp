// Space Harrier and Enduro Racer: the page words name quadrant 0 first.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 tileram = 0x100000;
constexpr u32 textram = 0x108000;

TEST(SpaceHarrier, ThePageWordsTopNibbleIsTheLeftQuadrant) {
    struct Case {
        const char* game;
        u16 scrollx;  // brings the plane's x of 512, the left edge of quadrant 1, to the screen's
    };
    for (const Case c : {Case{"sharrier", 200}, Case{"enduror", 205}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        board.write<u16>(textram + 0xe9e, 0x7523);  // quadrants 0, 1, 3, 2 show pages 7, 5, 2, 3
        board.write<u16>(textram + 0xff8, c.scrollx);
        board.write<u16>(textram + 0xf24, 0x100);
        board.write<u16>(tileram + 5 * 0x1000, 0x0011);
        board.write<u16>(tileram + 7 * 0x1000, 0x0022);
        board.draw();
        EXPECT_EQ(corner_of({.set = 0, .code = 0x11, .color = 0}), pixel(0, 0));
        EXPECT_EQ(corner_of({.set = 0, .code = 0x22, .color = 0}), nowhere);
    }
}

}  // namespace
}  // namespace vesk
