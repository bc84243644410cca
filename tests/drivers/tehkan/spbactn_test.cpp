// Super Pinball Action: the foreground map over the background map.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 background = 0x070000;
constexpr u32 foreground = 0x060000;

// A map holds its attribute words first and its codes 0x2000 words later: background tile 131 has
// its attribute at 0x070106 and its code at 0x074106.
void write_tile(BoardRig& board, u32 map, u32 tile, u16 code, u16 attribute) {
    board.write<u16>(map + 2 * tile, attribute);
    board.write<u16>(map + 2 * (0x2000 + tile), code);
}

TEST(SuperPinballAction, TheForegroundShowsTheBackgroundWhereItIsClear) {
    BoardRig board("spbactn", graphics_of(0));
    const u32 tile = 2 * 64 + 3;  // at (48, 16)
    write_tile(board, background, tile, 3, 0x20);
    fill_element(1, 3, 5);
    board.draw();
    // Attribute 0x20 selects colour 2, sixteen pens each from 2816: pen 2853, seen through the
    // still clear foreground.
    EXPECT_EQ(board.color_at(48, 16), 2816u + 2 * 16 + 5);

    write_tile(board, foreground, tile, 7, 0x10);
    fill_element(0, 7, 9);
    board.draw();
    EXPECT_EQ(board.color_at(48, 16), 2560u + 16 + 9);
}

}  // namespace
}  // namespace vesk
