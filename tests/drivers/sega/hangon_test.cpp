// Space Harrier and Enduro Racer: the page words name quadrant 0 first. The word of the shared
// block that the sub CPU polls takes its writes where the main CPU sees it.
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

// Their tile RAM holds eight pages: a quadrant that shows page 13 shows page 5, and a write to
// page 5 changes it there.
TEST(SpaceHarrier, AQuadrantShowsTheWritesToThePageItsNumberMirrors) {
    struct Case {
        const char* game;
        u16 scrollx;  // brings quadrant 1's left edge to the screen's
    };
    for (const Case c : {Case{"sharrier", 200}, Case{"enduror", 205}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        fill_element(0, 0x11, 1);
        fill_element(0, 0x13, 2);
        board.write<u16>(textram + 0xe9e, 0x7d23);  // quadrant 1 shows page 13
        board.write<u16>(textram + 0xff8, c.scrollx);
        board.write<u16>(textram + 0xf24, 0x100);
        board.write<u16>(tileram + 5 * 0x1000, 0x0011);
        board.draw();  // the first picture takes the tile banks, the second the pages
        board.draw();
        EXPECT_EQ(board.color_at(0, 0), 1u);
        board.write<u16>(tileram + 5 * 0x1000, 0x0013);
        board.draw();
        EXPECT_EQ(board.color_at(0, 0), 2u);
    }
}

TEST(HangOn, TheSubCpusPolledWordTakesItsWrites) {
    constexpr int sub_cpu = 2;
    struct Case {
        const char* game;
        u32 sub_address, main_address, main_block;
    };
    for (const Case c : {Case{"hangon", 0xc7f000, 0xc7f000, 0xc7e000},
                         Case{"enduror", 0xc7e000, 0x126000, 0x124000}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.sub_address, 0x1234, sub_cpu);
        EXPECT_EQ(board.read<u16>(c.main_address), 0x1234);
        EXPECT_EQ(board.read<u16>(c.main_block), 0);
    }
}

}  // namespace
}  // namespace vesk
