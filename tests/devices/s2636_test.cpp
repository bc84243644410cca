#include "devices/s2636.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

constexpr Rectangle visible{0, 255, 0, 255};

// Sprite 0's sixteen bytes start at 0x00, sprite 1's at 0x10: the image, then x and y.
void place(S2636& chip, u32 base, u8 x, u8 y, u8 first_row) {
    chip.write(base + 0, first_row);
    chip.write(base + 10, x);
    chip.write(base + 11, 0xff);
    chip.write(base + 12, y);
    chip.write(base + 13, 0xfe);
}

S2636 chip_with_two_sprites(u8 second_x) {
    S2636 chip({-26, 3});
    for (const u32 base : {0x20u, 0x40u}) place(chip, base, 0xff, 0, 0);
    place(chip, 0x00, 30, 10, 0x80);
    place(chip, 0x10, second_x, 10, 0xff);
    chip.write(0xc1, 0x08);  // sprite 0 colour 1, sprite 1 colour 0
    return chip;
}

TEST(S2636, ASpriteIsDrawnAtItsOffsetPlaceInItsColour) {
    S2636 chip = chip_with_two_sprites(0xff);
    chip.update(visible);
    EXPECT_EQ(chip.pixel(4, 13), 2 * (1 + 7) + 1);
    EXPECT_EQ(chip.pixel(5, 13), 0);
    EXPECT_EQ(chip.read(S2636::collision_register), 0);
}

TEST(S2636, TouchingSpritesSetTheirPairsBit) {
    S2636 touching = chip_with_two_sprites(30);
    touching.update(visible);
    EXPECT_EQ(touching.read(S2636::collision_register), 0x20);

    S2636 apart = chip_with_two_sprites(31);  // its row starts one pixel to the right
    apart.update(visible);
    EXPECT_EQ(apart.read(S2636::collision_register), 0);
}

TEST(S2636, AZoomedSpriteCoversMorePixels) {
    S2636 chip = chip_with_two_sprites(0xff);
    chip.write(0xc0, 0x02);  // sprite 0 four times as large
    chip.update(visible);
    EXPECT_NE(chip.pixel(7, 16), 0);
    EXPECT_EQ(chip.pixel(8, 16), 0);
}

TEST(S2636, DuplicatesRepeatDownTheScreenUntilItsEnd) {
    S2636 chip = chip_with_two_sprites(0xff);
    chip.write(11, 60);  // copies at x 34
    chip.write(13, 5);   // 15 lines apart
    chip.update(visible);
    EXPECT_NE(chip.pixel(34, 28), 0);
    EXPECT_NE(chip.pixel(34, 253), 0);
    EXPECT_EQ(chip.pixel(34, 29), 0);
}

}  // namespace
}  // namespace vesk
