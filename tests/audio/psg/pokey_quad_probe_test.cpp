// Four POKEYs in one 64-byte window: offset bits 3-4 choose the chip, bits 0-2 the register and
// bit 5 the upper eight registers, so 0x00-0x1f are registers 0-7 of chips 0-3 in eight-byte
// steps and 0x20-0x3f registers 8-15 of the same chips.
#include <gtest/gtest.h>

#include "audio/psg/pokey.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// The switches on each chip's paddle inputs read a value of the chip's own through ALLPOT.
template <int Chip>
u8 switches_r(u32) {
    return u8(0xa0 + Chip);
}

constexpr POKEYInterface four_chips{
    .num = 4,
    .baseclock = 1789790,
    .mixing_level = {100, 100, 100, 100},
    .allpot_r = {switches_r<0>, switches_r<1>, switches_r<2>, switches_r<3>},
};

struct QuadCase {
    u32 offset;
    u8 value;  // 0xa0 + chip for ALLPOT, 0x10 + chip for KBCODE, 0 for a POT without a paddle
};

// ALLPOT is register 8 and KBCODE register 9; POT0 and POT1 (registers 0 and 1) read 0 on a chip
// whose paddles are not wired.
constexpr QuadCase quad_cases[] = {
    {0x20, 0xa0}, {0x28, 0xa1}, {0x30, 0xa2}, {0x38, 0xa3},  // ALLPOT
    {0x21, 0x10}, {0x29, 0x11}, {0x31, 0x12}, {0x39, 0x13},  // KBCODE
    {0x00, 0x00}, {0x01, 0x00}, {0x19, 0x00},                // POT0, POT1 of chips 0 and 3
};

TEST(PokeyQuadProbe, EachChipsRegistersLieInTheirEightByteSteps) {
    SoundMachine machine(four_chips);
    machine.start();
    for (int chip = 0; chip < 4; ++chip) POKEY_kbcode_w(chip, u8(0x10 + chip), true);
    for (const QuadCase& row : quad_cases) {
        SCOPED_TRACE(testing::Message() << "offset 0x" << std::hex << row.offset);
        EXPECT_EQ(POKEY_quad_r(row.offset), row.value);
    }

    // A write reaches the chip and register its offset names: SKCTL (register 15) of chip 2 at
    // 0x37 with bits 0-1 clear puts that chip alone in reset, so its RANDOM (register 10, at 0x32)
    // stands at the first entry of the polynomial, read back as 0xff, while chip 3's (0x3a) runs
    // on.
    POKEY_quad_w(0x37, 0x00);
    const u8 running = POKEY_quad_r(0x3a);
    machine.run_for(0.01);
    EXPECT_EQ(POKEY_quad_r(0x32), 0xff);
    EXPECT_NE(POKEY_quad_r(0x3a), running);
}

// A chip's own handlers decode only offset bits 0-3: its sixteen registers repeat every 16 bytes.
TEST(PokeyQuadProbe, EachChipsOwnHandlerRepeatsItsSixteenRegisters) {
    SoundMachine machine(four_chips);
    machine.start();
    for (int chip = 0; chip < 4; ++chip) POKEY_kbcode_w(chip, u8(0x10 + chip), true);
    EXPECT_EQ(POKEY_0_r(0x09), 0x10);
    EXPECT_EQ(POKEY_0_r(0x19), 0x10);
    EXPECT_EQ(POKEY_1_r(0x29), 0x11);
    EXPECT_EQ(POKEY_2_r(0x38), 0xa2);  // ALLPOT
    EXPECT_EQ(POKEY_3_r(0xf9), 0x13);
    EXPECT_EQ(POKEY_3_r(0xf1), 0x00);  // POT1, no paddle
}

}  // namespace
}  // namespace vesk
