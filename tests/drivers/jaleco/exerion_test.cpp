#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Background strips all of pixel value 3 where they are drawn, and no characters or sprites.
void strips_only(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0xff);
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
}

// Layer 0 shows strip 0 from position 0 at x 32, where its pixels 0 to 127 are drawn and 128 to 255
// clear; the background's colour 4 is where it shows, 0 where nothing does.
u32 shown_at(BoardRig& board, int x) { return board.color_at(x, 100); }

TEST(Exerion, ALayerShowsWithinItsWindowOfColumns) {
    struct Case {
        u8 window;
        bool flipped;
        int first_shown;  // of the first run of pixels, to the right of x 96
        int first_clear;
    };
    // With start 15 and stop 0 the window opens at the first 32-pixel boundary; counting down,
    // the strip runs backwards from there.
    for (const Case& c : {Case{0x0f, false, 96, 160}, Case{0x0f, true, 161, 289}}) {
        SCOPED_TRACE(c.flipped);
        BoardRig board("exerion", strips_only);
        board.write(0xc000, c.flipped);
        board.write(0x8008, c.window, 1);
        board.run_frames(1);
        board.draw();
        EXPECT_EQ(shown_at(board, c.first_shown), 4u);
        EXPECT_EQ(shown_at(board, c.first_clear - 1), 4u);
        EXPECT_EQ(shown_at(board, c.first_clear), 0u);
        if (c.flipped) {
            EXPECT_EQ(shown_at(board, c.first_shown - 1), 0u);
        }
    }
}

TEST(Exerion, WithEqualCountsALayerNeverShows) {
    BoardRig board("exerion", strips_only);
    board.write(0x8008, 0x33, 1);
    board.run_frames(1);
    board.draw();
    for (int x = 96; x < 416; x += 8) EXPECT_EQ(shown_at(board, x), 0u) << x;
}

}  // namespace
}  // namespace vesk
