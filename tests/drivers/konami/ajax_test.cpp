// Ajax: both programs' banks, the sub CPU's wrapping round the nine that its region holds.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Varied bytes, so that a read from a wrong offset is likely to show as a mismatch.
void noise_roms(const RomFile&, std::span<u8> bytes) { Noise(5).fill(bytes); }

TEST(Ajax, TheMainProgramsBankComesFromEitherHalf) {
    BoardRig board("ajax", noise_roms);
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    // Both values have 5 in their low bits: with bit 7 set the window starts at 0x10000 + 5 *
    // 0x2000 = 0x1a000, with it clear four banks further on, at 0x22000.
    for (const auto& [data, offset] : {std::pair{0x85, 0x1a000u}, {0x05, 0x22000u}}) {
        board.write(0x00c0, u8(data));
        EXPECT_EQ(board.read(0x6000), program[offset]) << data;
        EXPECT_EQ(board.read(0x7fff), program[offset + 0x1fff]) << data;
    }
}

TEST(Ajax, TheSubProgramsBankWrapsRoundTheBanksItsRegionHolds) {
    BoardRig board("ajax", noise_roms);
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU2);
    // Bank 8 is the last that exists; past it the number wraps modulo 9, so 0x0f gives 15 - 9 = 6
    // and 0x09 gives 0.
    for (const auto& [data, bank] : {std::pair{0x05, 5u}, {0x08, 8u}, {0x0f, 6u}, {0x09, 0u}}) {
        board.write(0x1800, u8(data), 1);
        EXPECT_EQ(board.read(0x8000, 1), program[0x10000 + bank * 0x2000]) << data;
        EXPECT_EQ(board.read(0x9fff, 1), program[0x11fff + bank * 0x2000]) << data;
    }
}

}  // namespace
}  // namespace vesk
