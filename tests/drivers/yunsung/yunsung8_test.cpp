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

// Each program ROM's bytes past its first 48 KB are the banks above the region's hole.
TEST(Yunsung8, EachProgramRomFillsTheBanksAboveTheHole) {
    constexpr int sound_cpu = 1;
    std::vector<u8> program(0x20000);
    program[0x8000] = 0x22;   // bank 2
    program[0xc000] = 0x33;   // bank 3
    program[0x1c000] = 0x77;  // bank 7
    BoardRig board("cannball", patterned_rom_with({{"cpu1.bin", program}, {"cpu2.bin", program}}));
    const std::pair<u8, u8> banks[] = {{2, 0x22}, {3, 0x33}, {7, 0x77}};
    for (const auto& [bank, byte] : banks) {
        board.out(0x01, bank);
        EXPECT_EQ(board.read(0x8000), byte) << "main bank " << int(bank);
        board.write(0xe000, bank, sound_cpu);
        EXPECT_EQ(board.read(0x8000, sound_cpu), byte) << "sound bank " << int(bank);
    }
}

}  // namespace
}  // namespace vesk
