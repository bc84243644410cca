// Seta's boards with a 65C02: the RAM the two CPUs share, the knobs' one-hot codes and the
// command handed to the 65C02 of Caliber 50.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sub = 1;

// Byte n of the 65C02's 0x5000 is the low half of the 68000's word n at 0xb00000; a write of the
// high byte alone leaves it.
TEST(SetaSub, TheSharedRamIsTheLowByteOfEachWord) {
    BoardRig board("twineagl");
    board.write<u16>(0xb00000 + 2 * 0x123, 0xa55a);
    EXPECT_EQ(board.read<u8>(0x5123, sub), 0x5a);
    board.write<u8>(0x5124, 0x77, sub);
    EXPECT_EQ(board.read<u16>(0xb00000 + 2 * 0x124), 0x0077);
    board.write<u8>(0xb00000 + 2 * 0x124, 0x12);
    EXPECT_EQ(board.read<u8>(0x5124, sub), 0x77);
}

// Bits 4-7 of the bank register show 16 KB pages of the program from 0xc000 of its region.
TEST(SetaSub, TheBankRegisterPagesTheProgramAt8000) {
    BoardRig board("downtown");
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
    for (const u8 page : {0, 1, 2}) {
        board.write<u8>(0x1000, u8(page << 4), sub);
        EXPECT_EQ(board.read<u8>(0x8123, sub), program[0xc000 + page * 0x4000 + 0x123])
            << int(page);
    }
}

}  // namespace
}  // namespace vesk
