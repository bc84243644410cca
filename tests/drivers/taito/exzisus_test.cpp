#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Values 0 and 1 name no bank of their own: they are remembered, so that writing the old value
// again switches back, but they leave the bank where it was.
TEST(Exzisus, BankValuesZeroAndOneAreRememberedButSwitchNothing) {
    BoardRig board("exzisus");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    for (u32 bank = 2; bank < 16; ++bank) rom[0x8000 + bank * 0x4000] = u8(bank);
    board.write(0xf400, 0x03);
    EXPECT_EQ(board.read(0x8000), 0x03);
    board.write(0xf400, 0x01);
    EXPECT_EQ(board.read(0x8000), 0x03);
    board.write(0xf400, 0x05);
    board.write(0xf400, 0x03);
    EXPECT_EQ(board.read(0x8000), 0x03);
    board.write(0xf400, 0x1f);  // four bits
    EXPECT_EQ(board.read(0x8000), 0x0f);
}

// CPU C sees CPU B's second video set and the RAM they share.
TEST(Exzisus, CpuCSharesCpuBsVideoSetAndRam) {
    constexpr int cpu_b = 3;
    constexpr int cpu_c = 2;
    BoardRig board("exzisus");
    board.write(0xc123, 0x5a, cpu_b);
    EXPECT_EQ(board.read(0x8123, cpu_c), 0x5a);
    board.write(0xa456, 0xa5, cpu_c);
    EXPECT_EQ(board.read(0xe456, cpu_b), 0xa5);
    board.write(0xf876, 0x77);
    EXPECT_EQ(board.read(0xf876, cpu_b), 0x77);
}

// One row of character 1 in each set that gives each pixel its own pen and each plane its own bit:
// pens 8, 4, 2, 1, 3, 12, 0, 14 from left to right. The pen's top two planes lie at bits 0 and 4 of
// the region's second half, its low two at the same bits of its first half, the pixels of each
// byte right to left. The ROMs hold them inverted; all else is pen 15, the clear one.
RomFiller one_patterned_row() {
    constexpr u32 half = 0x40000;
    std::vector<GraphicsBytes> fills;
    for (const int region : {REGION_TYPE_GFX1, REGION_TYPE_GFX2}) {
        fills.push_back({region, half + 16, {u8(~0x12), u8(~0xaa)}});
        fills.push_back({region, 16, {u8(~0x48), u8(~0x91)}});
    }
    return graphics_with(std::move(fills));
}

// A short object at x 64 whose first tile is character 1: its first row at (256 - 16 - 0xd0) & 0xff
// = 32, in colour (t1 >> 6) | (o3 & 15), each set from its own colour base.
TEST(Exzisus, EachVideoSetsPixelsPlanesAndPlace) {
    constexpr int pens[8] = {8, 4, 2, 1, 3, 12, 0, 14};
    struct Case {
        int cpu;  // CPU A draws set 0, CPU B set 1
        u8 t1, o3;
        u32 first_pen;
    };
    for (const Case c : {Case{0, 0x00, 0x02, 0x20}, Case{3, 0x40, 0x02, 0x130}}) {
        BoardRig board("exzisus", one_patterned_row());
        board.write(0xc600, 0x01, c.cpu);
        board.write(0xc601, c.t1, c.cpu);
        board.write(0xc000, 0xd0, c.cpu);
        board.write(0xc002, 0x40, c.cpu);
        board.write(0xc003, c.o3, c.cpu);
        board.draw();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.color_at(64 + i, 32), c.first_pen + u32(pens[i]))
                << "cpu " << c.cpu << " pixel " << i;
        }
    }
}

// Two tall objects with an empty entry between them: the second, with o1 bit 6 set, stands 16
// pixels right of the first whatever its own x, and the empty entry moves nothing. Each is two
// columns of 32 solid tiles, the whole height of the screen, in the colour o3 gives.
TEST(Exzisus, ATallObjectCanStandSixteenPixelsRightOfTheLast) {
    BoardRig board("exzisus", graphics_of(0x00));  // inverted: every pixel pen 15, clear
    fill_element(0, 0, 1);
    board.write_bytes(0xc000, {0x00, 0x80, 64, 0x01});
    board.write_bytes(0xc004, {0x00, 0x00, 0x00, 0x00});
    board.write_bytes(0xc008, {0x00, 0xc1, 200, 0x02});
    board.draw();
    EXPECT_EQ(board.extent_of(0x10 + 1), (Rectangle{64, 79, 16, 239}));
    EXPECT_EQ(board.extent_of(0x20 + 1), (Rectangle{80, 95, 16, 239}));
}

}  // namespace
}  // namespace vesk
