// Yun Sung 8-bit board: the window onto the two video RAMs, and the main CPU's banks.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Yunsung8, TheWindowReachesEitherRamForColoursAndForTiles) {
    BoardRig board("cannball", graphics_of(0x00));
    board.out(0x00, 0x02);  // colours of RAM A, tiles of RAM B
    board.write(0xc000, 0x1f);
    board.write(0xc001, 0x00);
    EXPECT_EQ(palette_get_color(0x400), (Rgb{0xff, 0, 0}));
    board.write(0xd000 + 2 * 137, 0x23);  // foreground tile 137's code: column 9, row 2
    board.write(0xd001 + 2 * 137, 0x01);
    board.write(0xc800 + 137, 0x05);  // and its colour
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(72, 16));
    board.out(0x00, 0x01);
    EXPECT_EQ(board.read(0xd000 + 2 * 137), 0);  // RAM A's tile codes
    board.out(0x00, 0x00);
    EXPECT_EQ(board.read(0xd000 + 2 * 137), 0x23);
}

TEST(Yunsung8, MainBanksPassOverTheHoleAndBitsHideTheLayers) {
    BoardRig board("magix", graphics_of(0x00));
    region_base(REGION_TYPE_CPU1)[0x10000] = 0x33;
    region_base(REGION_TYPE_CPU1)[0x20000] = 0x77;
    board.out(0x01, 0x03);
    EXPECT_EQ(board.read(0x8000), 0x33);
    board.write(0x0001, 0x07);
    EXPECT_EQ(board.read(0x8000), 0x77);
    board.out(0x01, 0x30);  // both layers hidden: pen 0 everywhere
    board.draw();
    EXPECT_EQ(board.extent_of(Machine->pens[0]), Machine->visible_area);
}

}  // namespace
}  // namespace vesk
