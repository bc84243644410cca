// The Ojanko boards: Chinese Casino's palette reached through the port address's high byte, and
// Ojanko Yakata's colours from two PROMs with their weighted guns.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Low byte 0x0b: palette page 3; the high byte 0x35 completes the address, 0x335.
TEST(OjankohsPalette, ChineseCasinoTakesThePaletteAddressFromThePort) {
    BoardRig board("ccasino");
    board.out(0x340b, 0x00);  // byte 0x334, the colour's high byte
    board.out(0x350b, 0x1f);  // byte 0x335, its low byte
    EXPECT_EQ(palette_get_color(0x335 / 2), (Rgb{0, 0, 0xff}));
    board.out(0x340b, 0x7c);
    EXPECT_EQ(palette_get_color(0x335 / 2), (Rgb{0xff, 0, 0xff}));
}

// The patterned PROMs hold i % 16 at byte i: colour i is the word (i % 16) x 0x101.
TEST(OjankohsPalette, OjankoYakatasGunsWeighTheirBits) {
    BoardRig board("ojankoy");
    EXPECT_EQ(palette_get_color(0x01), (Rgb{0, 67, 8}));
    EXPECT_EQ(palette_get_color(0x0f), (Rgb{8 + 17, 67 + 130, 8 + 17 + 33 + 67}));
}

}  // namespace
}  // namespace vesk
