// Senjyo and Star Force: the stripes behind the picture, and the rightmost text columns.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 first_stripe = 384;

TEST(Senjyo, TheStripesAreAsWideAsTheRegisterSays) {
    BoardRig board("starforc", graphics_of(0));
    board.write(0x9e27, 0);  // 256: a colour every 16 columns
    board.draw();
    EXPECT_EQ(board.color_at(15, 100), first_stripe);
    EXPECT_EQ(board.color_at(16, 100), first_stripe + 1);
    EXPECT_EQ(board.color_at(255, 100), first_stripe + 15);

    board.write(0x9e27, 32);  // a colour every 2 columns
    board.draw();
    EXPECT_EQ(board.color_at(1, 100), first_stripe);
    EXPECT_EQ(board.color_at(2, 100), first_stripe + 1);
    EXPECT_EQ(board.color_at(32, 100), first_stripe);

    board.write(0x9e27, 0xff);
    board.draw();
    EXPECT_EQ(board.color_at(16, 100), 0u);
}

// On Senjyo the eight rightmost text columns are opaque, on Star Force they are not.
TEST(Senjyo, TheRightmostTextColumnsCoverWhatLiesBelow) {
    for (const char* game : {"senjyo", "starforc"}) {
        BoardRig board(game, graphics_of(0));
        board.write(0x9e27, 0);
        board.draw();
        const bool opaque = std::string_view(game) == "senjyo";
        EXPECT_EQ(board.color_at(25 * 8, 100), opaque ? 0u : first_stripe + 12) << game;
        EXPECT_EQ(board.color_at(23 * 8, 100), first_stripe + 11) << game;
    }
}

}  // namespace
}  // namespace vesk
