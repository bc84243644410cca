// Afega board: the background's pages, sprites of many tiles, and the flip from the switches.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x3c8000;

TEST(Afega, BackgroundPagesHoldTheirTilesColumnByColumn) {
    BoardRig board("stagger1", graphics_of(0x00));
    board.write<u16>(0x08c002, 0x100 + 17 * 16);   // the x scroll counts from 0x100
    board.write<u16>(0x090000 + 2 * 275, 0x3123);  // column 17, row 3
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}), pixel(0, 3 * 16));
}

TEST(Afega, SpriteBlocksNumberTheirTilesRowByRow) {
    BoardRig board("grdnstrm", graphics_of(0xff));
    const std::array<u16, 8> entry{1, 0x11, 0, 0x50, 40, 0, 60, 2};  // 2 x 2 tiles
    for (u32 i = 0; i < 8; ++i) board.write<u16>(sprites + 2 * i, entry[i]);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x51, .color = 2}), pixel(56, 60));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x52, .color = 2}), pixel(40, 76));
    board.write<u16>(sprites, 0);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x51, .color = 2}), nowhere);
}

// Entry 0 lies behind the rest: blocks of 16 x 16 tiles in every entry after it, though far off
// the screen, do not keep it from being drawn.
TEST(Afega, EverySpriteOfTheListIsDrawn) {
    BoardRig board("grdnstrm", graphics_of(0xff));
    for (u32 n = 1; n < 256; ++n) {
        const std::array<u16, 8> entry{1, 0xff, 0, 0x200, 0x100, 0, 0, 3};  // x is -256
        for (u32 i = 0; i < 8; ++i) board.write<u16>(sprites + 16 * n + 2 * i, entry[i]);
    }
    const std::array<u16, 8> entry{1, 0, 0, 0x50, 40, 0, 60, 2};
    for (u32 i = 0; i < 8; ++i) board.write<u16>(sprites + 2 * i, entry[i]);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x50, .color = 2}), pixel(40, 60));
}

TEST(Afega, EveryControlReachesTheWordsTheProgramReads) {
    BoardRig board("stagger1");
    EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
    EXPECT_EQ(controls_out_of_range<u16>(board, 0x080000, 0x080004), std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk
