// The palettes of Data East's 16-bit and ARM boards, written as their programs write them: the
// split form (red and green in one RAM, blue in the other), the packed form of three nibbles, two
// words a colour, Crude Buster's scaled guns and the ARM boards' word of three bytes. Each write
// gives every gun a value of its own, so guns that trade places show.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u32 data;
    int width = 16;
};

struct Case {
    const char* game;
    std::vector<Write> writes;
    u32 color;
    Rgb expected;
};

constexpr u8 nibble(u8 v) { return u8(v * 17); }

// Crude Buster's guns x 1.75, truncated. The board's description takes the product modulo 256,
// so that a gun of 0x93 or more would turn dark; they stop at full brightness.
constexpr u8 scaled(u32 v) { return u8(std::min(v * 7 / 4, 255u)); }

const Case cases[] = {
    // Split: colour i's red in the low byte and green in the high byte of word i of the first
    // RAM, its blue in the low byte of word i of the second; either write sets it.
    {"robocop", {{0x310000 + 2 * 5, 0x3412}, {0x314000 + 2 * 5, 0xff56}}, 5, {0x12, 0x34, 0x56}},
    {"robocop", {{0x314000 + 2 * 7, 0x0056}, {0x310000 + 2 * 7, 0x3412}}, 7, {0x12, 0x34, 0x56}},
    {"vaportra",
     {{0x300000 + 2 * 1279, 0x3412}, {0x304000 + 2 * 1279, 0x0056}},
     1279,
     {0x12, 0x34, 0x56}},
    {"darkseal",
     {{0x140000 + 2 * 2047, 0x3412}, {0x141000 + 2 * 2047, 0x0056}},
     2047,
     {0x12, 0x34, 0x56}},
    {"cbuster",
     {{0x0b8000 + 2 * 9, 0x3412}, {0x0b9000 + 2 * 9, 0x0056}},
     9,
     {scaled(0x12), scaled(0x34), scaled(0x56)}},
    {"cbuster",
     {{0x0b8000 + 2 * 9, 0x9392}, {0x0b9000 + 2 * 9, 0x0091}},
     9,
     {scaled(0x92), scaled(0x93), scaled(0x91)}},
    // Packed: xxxxBBBBGGGGRRRR, each nibble x 17.
    {"slyspy", {{0x310000 + 2 * 3, 0x0a53}}, 3, {nibble(3), nibble(5), nibble(0xa)}},
    {"midres", {{0x140000 + 2 * 3, 0x0a53}}, 3, {nibble(3), nibble(5), nibble(0xa)}},
    {"stadhero", {{0x310000 + 2 * 3, 0x0a53}}, 3, {nibble(3), nibble(5), nibble(0xa)}},
    {"madmotor", {{0x3f0000 + 2 * 3, 0x0a53}}, 3, {nibble(3), nibble(5), nibble(0xa)}},
    {"supbtime", {{0x140000 + 2 * 3, 0x0a53}}, 3, {nibble(3), nibble(5), nibble(0xa)}},
    {"tumblep", {{0x140000 + 2 * 3, 0x0a53}}, 3, {nibble(3), nibble(5), nibble(0xa)}},
    {"funkyjet", {{0x120000 + 2 * 3, 0x0a53}}, 3, {nibble(3), nibble(5), nibble(0xa)}},
    // Two words a colour: blue in the low byte of the first, red and green in the low and high
    // bytes of the second.
    {"cninja", {{0x19c000 + 4 * 6, 0x0056}, {0x19c000 + 4 * 6 + 2, 0x3412}}, 6, {0x12, 0x34, 0x56}},
    {"edrandy",
     {{0x188000 + 4 * 6, 0x0056}, {0x188000 + 4 * 6 + 2, 0x3412}},
     6,
     {0x12, 0x34, 0x56}},
    {"robocop2",
     {{0x1a8000 + 4 * 6, 0x0056}, {0x1a8000 + 4 * 6 + 2, 0x3412}},
     6,
     {0x12, 0x34, 0x56}},
    {"lemmings",
     {{0x160000 + 4 * 6, 0x0056}, {0x160000 + 4 * 6 + 2, 0x3412}},
     6,
     {0x12, 0x34, 0x56}},
    // The ARM boards: red, green and blue in the word's three low bytes.
    {"captaven", {{0x130000 + 4 * 10, 0x00563412, 32}}, 10, {0x12, 0x34, 0x56}},
    {"fghthist", {{0x168000 + 4 * 10, 0x00563412, 32}}, 10, {0x12, 0x34, 0x56}},
    {"dragngun", {{0x130000 + 4 * 10, 0x00563412, 32}}, 10, {0x12, 0x34, 0x56}},
};

TEST(DecoPalettes, EachWriteSetsItsColoursGuns) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Write& w : c.writes) {
            if (w.width == 32) {
                board.write<u32>(w.address, w.data);
            } else {
                board.write<u16>(w.address, u16(w.data));
            }
        }
        const Rgb color = palette_get_color(c.color);
        EXPECT_EQ(color.red, c.expected.red) << c.color;
        EXPECT_EQ(color.green, c.expected.green) << c.color;
        EXPECT_EQ(color.blue, c.expected.blue) << c.color;
    }
}

}  // namespace
}  // namespace vesk
