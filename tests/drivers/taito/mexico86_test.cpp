#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// The region holds six banks of 16 KB from 0x10000; a value past them leaves the bank alone.
TEST(Mexico86, BanksStayInsideTheProgram) {
    BoardRig board("kicknrun");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    for (u32 bank = 0; bank < 6; ++bank) rom[0x10000 + bank * 0x4000] = u8(0x10 + bank);
    board.write(0xf000, 0x05);
    EXPECT_EQ(board.read(0x8000), 0x15);
    board.write(0xf000, 0x06);
    EXPECT_EQ(board.read(0x8000), 0x15);
    board.write(0xf000, 0x02);
    EXPECT_EQ(board.read(0x8000), 0x12);
}

// The 68705 moves a byte into its window of the main CPU's RAM: the address on port A as port B's
// bit 1 rises, the byte as bit 3 falls with bit 4 clear.
TEST(Mexico86, The68705WritesItsWindow) {
    constexpr int mcu = 2;
    BoardRig board("kicknrun");
    board.write(0x0005, 0xff, mcu);
    board.write(0x0001, 0xfd, mcu);
    board.write(0x0000, 0x42, mcu);
    board.write(0x0001, 0xef, mcu);  // bit 1 rises, bit 4 falls
    board.write(0x0000, 0x99, mcu);
    board.write(0x0001, 0xe7, mcu);  // bit 3 falls
    EXPECT_EQ(board.read(0xe842), 0x99);
}

}  // namespace
}  // namespace vesk
