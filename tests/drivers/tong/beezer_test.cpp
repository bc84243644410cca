// Beezer: pixels two to a byte, one above the other, and the window that shows ROM or I/O.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Beezer, AByteHoldsTwoPixelsOneAboveTheOther) {
    BoardRig board("beezer");
    board.write(0x1234, 0xa5);
    board.draw();
    EXPECT_EQ(board.color_at(0x34, 0x24), 10u);
    EXPECT_EQ(board.color_at(0x34, 0x25), 5u);
}

TEST(Beezer, TheWindowShowsABankOfRomOrTheIoChips) {
    std::vector<u8> banked(0x1001);
    banked[0x1000] = 0x5a;  // 0x13000 of the region
    BoardRig board("beezer", patterned_rom_with({{"cpu1-2.bin", banked}}));
    board.write(0xd000, 0x09);  // ROM 1, upper half
    EXPECT_EQ(board.read(0xc000), 0x5a);
    board.write(0xd000, 0x00);
    EXPECT_EQ(board.read(0xc000), 0x00) << "nothing answers there";
    EXPECT_EQ(board.read(0xca00), 0x00) << "the line counter";
}

}  // namespace
}  // namespace vesk
