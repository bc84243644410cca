// ESD 16-bit board: sprite strips counted upward, and the Z80's banks round the hole.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x300000;

TEST(Esd16, StripsStandOnTheirYAndFoldTheirX) {
    BoardRig board("multchmp", graphics_of(0x00));
    board.write<u16>(sprites + 0, 0x0200 | 40);  // two tiles, y 40
    board.write<u16>(sprites + 2, 0x0100);
    board.write<u16>(sprites + 4, 0x0600 | 100);  // colour 3
    EXPECT_EQ(corner_of({.set = 0, .code = 0x101, .color = 3}), pixel(100, 0x100 - 40 - 32 + 16));
    board.write<u16>(sprites + 4, 0x0600 | 0x180);  // x = -128
    EXPECT_EQ(corner_of({.set = 0, .code = 0x101, .color = 3}), nowhere);
    board.write<u16>(0x300800 + 4, 0x0600 | 0x17f);  // through the alias: x = 383
    EXPECT_EQ(corner_of({.set = 0, .code = 0x101, .color = 3}), nowhere);
}

TEST(Esd16, SoundBanksPassOverTheHole) {
    std::vector<u8> sound(0x20000);
    sound[0xc000] = 0x33;            // region 0x10000: bank 3
    sound[0xc000 + 0x10000] = 0x77;  // region 0x20000: bank 7
    BoardRig board("multchmp", patterned_rom_with({{"cpu2.bin", sound}}));
    board.out(0x05, 3, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0x33);
    board.out(0x05, 7, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0x77);
    board.out(0x05, 0x0b, 1);  // logged, and bank 3
    EXPECT_EQ(board.read(0x8000, 1), 0x33);
}

TEST(Esd16, EveryControlReachesTheWordsTheProgramReads) {
    BoardRig board("multchmp");
    EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
    EXPECT_EQ(controls_out_of_range<u16>(board, 0x600002, 0x600006), std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk
