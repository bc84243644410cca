#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

constexpr u32 vector_ram = 0xe000;

// The lit part of the screen.
Rectangle lit_extent() {
    const Bitmap& screen = *Machine->screen_bitmap;
    Rectangle extent{screen.width, -1, screen.height, -1};
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.get_pixel(x, y) == 0) continue;
            extent = {std::min(extent.min_x, x), std::max(extent.max_x, x),
                      std::min(extent.min_y, y), y};
        }
    }
    return extent;
}

// A symbol at the middle of the screen whose strokes lie at 0x100.
void put_symbol(BoardRig& board, u32 at, u8 flags, u16 angle, u8 scale = 0x80) {
    board.write_bytes(vector_ram + at, {flags, 0x00, 0x04, 0x00, 0x04, 0x00, 0x01, u8(angle),
                                        u8(angle >> 8), scale});
}

// Two white strokes: one straight up, and one a quarter turn on.
void put_strokes(BoardRig& board, u8 attributes = 0x7f) {
    board.write_bytes(vector_ram + 0x100,
                      {attributes, 0x40, 0x00, 0x00, u8(attributes | 0x80), 0x40, 0x00, 0x01});
}

TEST(G80Vector, TheGeneratorDrawsASymbolOfStrokesTurnedByItsAngle) {
    BoardRig board("spacfury");
    put_symbol(board, 0, 0x81, 0);
    put_strokes(board);
    board.draw();
    const Rectangle upright = lit_extent();
    ASSERT_FALSE(upright.empty());
    EXPECT_GT(upright.height(), 10);
    EXPECT_GT(upright.width(), 10);

    // The first stroke alone: up the screen, and turned a quarter, across it.
    board.write(vector_ram + 0x100, 0xff);
    board.draw();
    const Rectangle up = lit_extent();
    EXPECT_GT(up.height(), 4 * up.width());
    put_symbol(board, 0, 0x81, 0x100);
    board.draw();
    const Rectangle across = lit_extent();
    EXPECT_GT(across.width(), 4 * across.height());
}

TEST(G80Vector, SkippedSymbolsStillEndTheListAndDarkStrokesDrawNothing) {
    BoardRig board("spacfury");
    put_strokes(board);
    put_symbol(board, 0, 0x80, 0);  // not drawn, and the last
    put_symbol(board, 10, 0x81, 0);
    board.draw();
    EXPECT_TRUE(lit_extent().empty());

    put_symbol(board, 0, 0x00, 0);  // not drawn; the next is
    board.draw();
    EXPECT_FALSE(lit_extent().empty());

    put_strokes(board, 0x01);  // the beam is on, but the colour is 0
    board.draw();
    EXPECT_TRUE(lit_extent().empty());
}

// Strokes that never end wrap round the RAM, and the list stops once the monitor's is full.
TEST(G80Vector, AListThatNeverEndsStops) {
    BoardRig board("spacfury");
    for (u32 offset = 0; offset < 0x1000; offset += 2)
        board.write_bytes(vector_ram + offset, {0x7f, 1});
    board.draw();
    SUCCEED();
}

TEST(G80Vector, TheMultiplierGivesItsProductAByteAtATime) {
    BoardRig board("spacfury");
    board.out(0xbd, 0x12);
    board.out(0xbe, 0x34);
    EXPECT_EQ(board.in(0xbe), 0xa8);
    EXPECT_EQ(board.in(0xbe), 0x03);
    EXPECT_EQ(board.in(0xbe), 0x00);
}

// The high nibble of each control port, and one bit from each half of both DIP banks.
TEST(G80Vector, TheSwitchesAreMultiplexedUnderTheControls) {
    BoardRig board("spacfury");
    // Bank A 0xb1 and bank B 0xcc by default.
    EXPECT_EQ(board.in(0xf8), 0xfb);
    EXPECT_EQ(board.in(0xf9), 0xf3);
    EXPECT_EQ(board.in(0xfa), 0xf8);
    EXPECT_EQ(board.in(0xfb), 0xfc);
}

TEST(G80Vector, TheSelectLatchPutsTheButtonsInPlaceOfTheSpinner) {
    BoardRig board("zektor");
    board.out(0xf8, 0x01);
    EXPECT_EQ(board.in(0xfc), 0x00);  // the buttons, all up
    board.out(0xf8, 0x00);
    EXPECT_EQ(board.in(0xfc), 0xff);  // the count and direction, inverted
    EXPECT_EQ(board.in(0x3f), 0x80);  // the speech board is silent
}

}  // namespace
}  // namespace vesk
