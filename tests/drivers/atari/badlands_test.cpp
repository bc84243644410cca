// Bad Lands: the pedals' counters, which run down each frame while the pedal is up, and the
// sound program's banked window.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

std::vector<u8> sound_program() {
    std::vector<u8> rom(0x10000, 0);
    rom[0x3000] = 0xa5;  // in bank 3
    rom[0x1000] = 0x5a;  // in bank 1
    return rom;
}

BoardRig badlands_board() {
    return BoardRig(
        "badlands",
        patterned_rom_with({{"1008.20f", {}}, {"1006.27f", {}}, {"1018.9c", sound_program()}}));
}

TEST(BadlandsBoard, APedalLeftUpCountsDownAndWraps) {
    BoardRig board = badlands_board();
    EXPECT_EQ(board.read<u16>(0xfe6004), 0x80);
    board.run_frames(200);
    EXPECT_EQ(board.read<u16>(0xfe6004), 0xb8);
    EXPECT_EQ(board.read<u16>(0xfe6006), 0xb8);
}

TEST(BadlandsBoard, TheSoundControlRegisterBanksTheWindow) {
    BoardRig board = badlands_board();
    EXPECT_EQ(board.read(0x3000, sound_cpu), 0x00) << "bank 0 at reset";
    board.write(0x2a04, 0xc0, sound_cpu);
    EXPECT_EQ(board.read(0x3000, sound_cpu), 0xa5);
    board.write(0x2a04, 0x40, sound_cpu);
    EXPECT_EQ(board.read(0x3000, sound_cpu), 0x5a);
}

}  // namespace
}  // namespace vesk
