#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

RomFiller marked_banks() {
    std::vector<u8> banks(0x2001);
    banks[0x0000] = 0x11;
    banks[0x2000] = 0x22;
    return patterned_rom_with({{"scm-00.10l", banks}});
}

// Only a change of port 7's bit 6 moves the master's bank.
TEST(Sprcros2, TheBankMovesOnlyWhenItsBitChanges) {
    BoardRig board("sprcros2", marked_banks());
    board.out(7, 0x00);
    EXPECT_EQ(board.read(0xc000), 0x00);
    board.out(7, 0x40);
    EXPECT_EQ(board.read(0xc000), 0x22);
    board.out(7, 0x42);
    EXPECT_EQ(board.read(0xc000), 0x22);
    board.out(7, 0x00);
    EXPECT_EQ(board.read(0xc000), 0x11);
}

}  // namespace
}  // namespace vesk
