// 10-Yard Fight's radar panel and Traverse USA's status area.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Each line of the radar takes sixteen bytes of four pixels, the first and last plotting nothing;
// the panel shows only while its byte is 0.
TEST(Yard, TheRadarPanelShowsWhileItsByteIsClear) {
    BoardRig board("yard", graphics_of(0));
    board.write(0x9000 + 8 * 16 + 3, 0x01);  // line 8, the third column's first pixel
    board.draw();
    EXPECT_EQ(board.color_at(208, 8), 272u + 8 + 1);  // the colours of lines 8-11
    board.write(0xa800, 1);
    board.draw();
    EXPECT_NE(board.color_at(208, 8), 272u + 8 + 1);
}

// The radar's RAM is in a saved state: a new run that loads it shows the radar of the run that
// saved it, and pixels never written the colour of a clear byte.
TEST(Yard, ALoadedStateShowsTheRadarItWasSavedWith) {
    BoardRig board("yard", graphics_of(0));
    board.write(0x9000 + 8 * 16 + 3, 0x01);
    const std::vector<u8> state = state_image_save();
    board.draw();
    EXPECT_EQ(board.color_at(208, 8), 272u + 8 + 1);
    EXPECT_EQ(board.color_at(212, 8), 272u + 8);

    board.restart();
    ASSERT_TRUE(state_image_load(state));
    board.draw();
    EXPECT_EQ(board.color_at(208, 8), 272u + 8 + 1);
    EXPECT_EQ(board.color_at(212, 8), 272u + 8);
}

TEST(Travrusa, SpritesNeverCoverTheStatusArea) {
    BoardRig board("travrusa", graphics_of(0));
    const auto sprite = [&](u32 entry, int y, u8 code) {
        board.write_bytes(0xc800 + 4 * entry, {u8(240 - y), 0x01, code, 100});
    };
    sprite(0, 100, 0x11);
    sprite(1, 200, 0x12);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x11, .color = 1}), pixel(100, 100));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x12, .color = 1}), nowhere);
}

}  // namespace
}  // namespace vesk
