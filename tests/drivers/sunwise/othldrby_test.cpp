/*
 * Drives the othldrby board over its bus to check the video port's stepping address at its limit
 * and the ranges of the calendar's registers.
 */
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 address_port = 0x300000;
constexpr u32 data_port = 0x300004;

TEST(Othldrby, TheVideoPortStopsAtTheEndOfItsRam) {
    BoardRig board("othldrby");
    board.write<u16>(address_port, 0x1bff);
    board.write<u16>(data_port, 0x1234);
    board.write<u16>(data_port, 0x5678);  // at 0x1c00: nothing, and the address stays
    // The first data write moved the address on, so reading back needs it set again.
    board.write<u16>(address_port, 0x1bff);
    EXPECT_EQ(board.read<u16>(data_port), 0x1234);
    EXPECT_EQ(board.read<u16>(data_port), 0);
    EXPECT_EQ(board.read<u16>(data_port), 0);
}

TEST(Othldrby, TheCalendarCountsInBcdButTheMonth) {
    BoardRig board("othldrby");
    const u16 month = board.read<u16>(0x20000a);
    EXPECT_GE(month, 1);
    // October must read as 10; in BCD it would be 0x10, or 16, and fail here.
    EXPECT_LE(month, 12);
    EXPECT_LE(board.read<u16>(0x200000) & 0x0f, 9);
    EXPECT_LE(board.read<u16>(0x200006), 6);
    EXPECT_EQ(board.read<u16>(0x20000e), 0);
}

}  // namespace
}  // namespace vesk
