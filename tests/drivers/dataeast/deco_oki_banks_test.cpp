// The M6295 sample banks that Caveman Ninja's and the ARM boards' sound CPUs choose through the
// YM2151's two control pins (register 0x1b, bits 6 and 7): Caveman Ninja's first pin moves the
// second M6295 0x40000 on; the ARM boards' first pin moves the first, their second the second.
// And the words Tattoo Assassins hands its BSMT2000.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

i32 bank_of(int chip) {
    const std::vector<u8> image = state_image_save();
    return state_entry<i32>(image, "OKIM6295 " + std::to_string(chip) + " base_voice_0");
}

TEST(DecoOkiBanks, TheYm2151sPinsChooseEachM6295sBank) {
    struct Case {
        const char* game;
        u8 pins;  // register 0x1b's top two bits
        i32 first, second;
    };
    const Case cases[] = {
        {"cninja", 0x40, 0, 0x40000},         {"cninja", 0x80, 0, 0},
        {"captaven", 0x40, 0x40000, 0},       {"captaven", 0x80, 0, 0x40000},
        {"captaven", 0xc0, 0x40000, 0x40000}, {"fghthist", 0x80, 0, 0x40000},
    };
    constexpr int sound_cpu = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.pins));
        BoardRig board(c.game);
        board.write(0x110000, 0x1b, sound_cpu);
        board.write(0x110001, c.pins, sound_cpu);
        EXPECT_EQ(bank_of(0), c.first);
        EXPECT_EQ(bank_of(1), c.second);
    }
}

// Tattoo Assassins' 6809 latches a word's high byte at 6000 and writes its low byte at a000 + n:
// BSMT2000 register r = n xor 0xff, which is register r / 11 of voice r % 11. The ready flag
// reads 0x80.
TEST(DecoOkiBanks, TattooAssassinsWritesTheBsmt2000ThroughItsLatch) {
    BoardRig board("tattass");
    constexpr int sound_cpu = 1;
    constexpr u32 r = 14;  // voice 3, register 1
    board.write(0x6000, 0x12, sound_cpu);
    board.write(0xa000 + (r ^ 0xff), 0x34, sound_cpu);
    const std::vector<u8> image = state_image_save();
    const size_t at = state_entry_offset(image, "BSMT2000 0 voice3.registers");
    ASSERT_LT(at + 4, image.size());
    u16 registers[2];
    std::memcpy(registers, &image[at], sizeof registers);
    EXPECT_EQ(registers[1], 0x1234);
    EXPECT_EQ(board.read(0x2006, sound_cpu), 0x80);  // always ready
}

}  // namespace
}  // namespace vesk
