// Jackal's two pages of RAM, the common RAM that the sound CPU shares with the first, and its
// program bank.
#include <gtest/gtest.h>

#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 rambank = 0x001c;
constexpr int sound_cpu = 1;

void marked_rom(const RomFile& file, std::span<u8> bytes) { mark_roms(file, bytes, 12, {}); }

TEST(Jackal, TheSoundCpuSharesTheCommonRamOfTheFirstPage) {
    BoardRig board("jackal");
    board.write(0x6060, 0x5a, sound_cpu);
    EXPECT_EQ(board.read(0x0060), 0x5a);
    board.write(rambank, 0x10);  // the second page
    EXPECT_EQ(board.read(0x0060), 0x00);
    board.write(0x0060, 0xa5);
    EXPECT_EQ(board.read(0x6060, sound_cpu), 0x5a);
    board.write(rambank, 0x00);
    EXPECT_EQ(board.read(0x0060), 0x5a);
}

TEST(Jackal, Bit5SwitchesTheProgramsBankedHalf) {
    BoardRig board("jackal", marked_rom);
    EXPECT_EQ(board.read(0x4000), 0x04);
    board.write(rambank, 0x20);
    EXPECT_EQ(board.read(0x4000), 0x14);
    EXPECT_EQ(board.read(0xbfff), 0x1b);
}

}  // namespace
}  // namespace vesk
