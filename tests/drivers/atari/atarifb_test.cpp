// Atari Football: the scroll register's redraws and the sprites' second copy at the bottom.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(AtariFootball, TheSameScrollTwiceRedrawsOnce) {
    BoardRig board("atarifb");
    board.write(0x2000, 0x20);
    board.draw();
    EXPECT_EQ(videoram_dirty[0], 0);
    board.write(0x2000, 0x20);
    EXPECT_EQ(videoram_dirty[0], 0);
    board.write(0x2000, 0x21);
    EXPECT_EQ(videoram_dirty[0], 1);
}

// Solid panel characters, which are black; every 8 x 8 element blank but 0x11, which is solid.
void only_element_11(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
    if (file.region->region != REGION_TYPE_GFX2) return;
    std::ranges::fill(bytes, 0);
    std::fill_n(bytes.begin() + 0x11 * 8, 8, u8{0xff});
}

constexpr u32 white = 2;

TEST(AtariFootball, Sprite11OnTheTopLineShowsAgainAtTheBottom) {
    BoardRig board("atarifb", only_element_11);
    board.write_bytes(0x13c0, {0x11, 0xf8});  // line 7
    board.write(0x13e0, 100);
    board.draw();
    EXPECT_EQ(board.extent_of(white), (Rectangle{124, 131, 7, 248}));
    EXPECT_EQ(board.color_at(124, 7), white);
    EXPECT_EQ(board.color_at(124, 241), white);
    EXPECT_NE(board.color_at(124, 100), white);
    board.write(0x13c1, 0x00);  // not shown at all
    board.draw();
    EXPECT_TRUE(board.extent_of(white).empty());
}

// A byte with bit 7 set draws no character: the cell is black, whatever an earlier frame showed.
TEST(AtariFootball, ABlankPanelCellShowsBlack) {
    BoardRig board("atarifb");
    const auto lit_in_top_left_cell = [&] {
        int lit = 0;
        for (int y = 8; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) lit += board.color_at(x, y) != 0;
        }
        return lit;
    };
    board.write(0x03a0, 0x01);
    board.draw();
    ASSERT_GT(lit_in_top_left_cell(), 0);
    board.write(0x03a0, 0x80);
    board.draw();
    EXPECT_EQ(lit_in_top_left_cell(), 0);
}

}  // namespace
}  // namespace vesk
