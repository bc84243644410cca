// SNK's 68000 boards: sprite strips, their tiles of colour 0 and the later boards' end of a strip,
// Ikari III's one odd character, and the rotary joysticks at rest.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// A strip's position words, for x 16 and y 32: the x is split over the two words.
constexpr u16 x_high = 0x0001;
constexpr u16 y_low = 0x01e0;

TEST(Snk68Video, AStripSkipsTilesOfColourZeroButStillStepsDown) {
    BoardRig board("pow", graphics_of(0x00));
    constexpr u32 sprites = 0x200000;
    board.write<u16>(sprites + 4, x_high);  // group 0, column 0
    board.write<u16>(sprites + 6, y_low);
    const u32 tiles = sprites + 0x1000;
    const u16 strip[][2] = {{5, 0x123}, {0, 0x124}, {5, 0x125}};
    for (u32 n = 0; n < 3; ++n) {
        board.write<u16>(tiles + 4 * n, strip[n][0]);
        board.write<u16>(tiles + 4 * n + 2, strip[n][1]);
    }
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(16, 32));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x124, .color = 5}), nowhere);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x125, .color = 5}), pixel(16, 64));
}

TEST(Snk68Video, OnTheLaterBoardsACodePastTheLastTileEndsTheStrip) {
    BoardRig board("searchar", graphics_of(0x00));
    constexpr u32 sprites = 0x100000;
    board.write<u16>(sprites + 8, x_high);  // the first strips drawn: words 4 and 5
    board.write<u16>(sprites + 10, y_low);
    const u32 tiles = sprites + 0x2000;
    const u16 strip[][2] = {{5, 0x100}, {5, 0x6000}, {5, 0x101}};
    for (u32 n = 0; n < 3; ++n) {
        board.write<u16>(tiles + 4 * n, strip[n][0]);
        board.write<u16>(tiles + 4 * n + 2, strip[n][1]);
    }
    EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = 5}), pixel(16, 32));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x101, .color = 5}), nowhere);
}

TEST(Snk68Video, IkariThreesWord80ffShowsTile2caInColour7) {
    BoardRig board("ikari3", graphics_of(0x00));
    board.write<u16>(0x200008, 0x80ff);  // cell 2: column 0, row 2
    EXPECT_EQ(corner_of({.set = 0, .code = 0x2ca, .color = 7}), pixel(0, 16));
}

TEST(Snk68Inputs, ADialAtRestPullsItsFirstLineLow) {
    BoardRig board("searchar");
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x0c0000), 0xfe00);
    EXPECT_EQ(board.read<u16>(0x0c8000), 0xfe00);
    EXPECT_EQ(board.read<u16>(0x0d0000), 0xff00);  // positions 8 to 11 of both dials
}

}  // namespace
}  // namespace vesk
