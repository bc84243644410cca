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

// Scrolled both by the line and by the column, the character layer is not copied, and the screen
// under it shows pen 0 rather than the frame before.
TEST(Jackal, ALayerScrolledBothWaysLeavesPen0) {
    BoardRig board("jackal");
    for (u32 i = 0; i < 0x400; ++i) board.write(0x2400 + i, u8(i));
    board.draw();
    const auto drawn = [&] {
        int count = 0;
        for (int y = 100; y < 200; ++y) {
            for (int x = 100; x < 200; ++x) count += board.color_at(x, y) != 0;
        }
        return count;
    };
    ASSERT_GT(drawn(), 0);
    board.write(0x0002, 0x0e);
    board.draw();
    EXPECT_EQ(drawn(), 0);
}

}  // namespace
}  // namespace vesk
