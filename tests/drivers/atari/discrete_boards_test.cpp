// What the small black-and-white boards share: wheels counted as pulses, the noise registers, and
// shifters read as the lowest button held.
#include "drivers/atari/discrete_boards.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(SteeringWheel, PaysOutOnePulseAReadForEveryFourSteps) {
    SteeringWheel wheel;
    EXPECT_EQ(wheel.step(8), 1);  // two pulses owed, one paid
    EXPECT_EQ(wheel.step(8), 1);
    EXPECT_EQ(wheel.step(8), 0);
    EXPECT_EQ(wheel.step(5), 0);   // -3 steps: less than one pulse
    EXPECT_EQ(wheel.step(1), -1);  // -4
    EXPECT_EQ(wheel.step(1), 0);
}

TEST(SteeringWheel, TakesTheShortWayRoundTheDial) {
    SteeringWheel wheel;
    wheel.step(250);  // -6 from 0: one pulse back, one owed
    EXPECT_EQ(wheel.owed, 0);
    EXPECT_EQ(wheel.step(2), 1);  // +8 across the wrap
    EXPECT_EQ(wheel.owed, 1);
}

TEST(GearFromButtons, TheLowestButtonWinsAndNoneKeepsTheGear) {
    EXPECT_EQ(gear_from_buttons(0x0c, 1), 3);
    EXPECT_EQ(gear_from_buttons(0x00, 4), 4);
    EXPECT_EQ(gear_from_buttons(0x01, 4), 1);
}

TEST(NoiseShifter, StartsFromZeroAndRepeatsOnlyAfterManySteps) {
    NoiseShifter noise;
    int ones = 0;
    for (int step = 0; step < 1000; ++step) {
        noise.step();
        ones += noise.bit;
    }
    EXPECT_GT(ones, 300);
    EXPECT_LT(ones, 700);
}

TEST(SwitchPairs, ComeOutInBitsSevenAndSixOrOneAndZero) {
    EXPECT_EQ(switch_pair_high(0xb4, 0), 0x00);
    EXPECT_EQ(switch_pair_high(0xb4, 1), 0x40);
    EXPECT_EQ(switch_pair_high(0xb4, 3), 0x80);
    EXPECT_EQ(switch_pair_low(0xb4, 2), 0x03);
}

}  // namespace
}  // namespace vesk
