#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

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

}  // namespace
}  // namespace vesk
