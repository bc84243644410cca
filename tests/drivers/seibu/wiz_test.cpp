// Wiz and Stinger: the columns' scrolls, the sprites' clip, the first list's set chosen by the
// register's lowest bit, the command that never reaches the sound CPU, and the PROM colours.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/regions.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 codes = 0xe000, colors = 0xe400, columns = 0xe800, sprites = 0xe840,
              sprite_set = 0xf000;

TEST(Wiz, AColumnsScrollMovesItsCellsUp) {
    BoardRig board("wiz", graphics_of(0x00));
    board.write(codes + 3 * 32 + 5, 0x21);  // row 3, column 5
    board.write(colors + 3 * 32 + 5, 0x02);
    board.write(columns + 2 * 5, 8);
    board.write(columns + 2 * 5 + 1, 0x04);  // the column's colour gives bit 2
    EXPECT_EQ(corner_of({.set = 2, .code = 0x21, .color = 6}), pixel(40, 16));
}

TEST(Wiz, SpritesLeftOfSixteenAreCut) {
    BoardRig board("wiz", graphics_of(0x00));
    board.write_bytes(sprites, {100, 0x12, 0x03, 8});
    EXPECT_EQ(corner_of({.set = 7, .code = 0x12, .color = 3}), nowhere);
    board.write_bytes(sprites, {100, 0x12, 0x03, 16});
    EXPECT_EQ(corner_of({.set = 7, .code = 0x12, .color = 3}), pixel(16, 140));
}

// Sets 7 and 8 are the first list's; a register byte of 0xff chooses 8.
TEST(Wiz, TheFirstListsSetTakesTheRegistersLowestBit) {
    BoardRig board("wiz", graphics_of(0x00));
    board.write_bytes(sprites, {100, 0x12, 0x03, 60});
    board.write(sprite_set, 0xff);
    EXPECT_EQ(corner_of({.set = 8, .code = 0x12, .color = 3}), pixel(60, 140));
    board.write(sprite_set, 0xfe);
    EXPECT_EQ(corner_of({.set = 7, .code = 0x12, .color = 3}), pixel(60, 140));
}

TEST(Wiz, CommandNinetyHexNeverReachesTheSoundCpu) {
    BoardRig board("wiz");
    board.write(0xf800, 0x21);
    board.run_frames(1);
    board.write(0xf800, 0x90);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x3000, 1), 0x21);
}

TEST(Wiz, ColoursWeighTheirNibbles) {
    BoardRig board("stinger");
    const auto expected = [](u32 nibble) {
        return u8(bit(nibble, 0) * 0x0e + bit(nibble, 1) * 0x1f + bit(nibble, 2) * 0x42 +
                  bit(nibble, 3) * 0x90);
    };
    // The patterned PROMs count up.
    const Rgb color = palette_get_color(0x35);
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    EXPECT_EQ(color, (Rgb{expected(prom[0x35] & 15), expected(prom[0x135] & 15),
                          expected(prom[0x235] & 15)}));
}

}  // namespace
}  // namespace vesk
