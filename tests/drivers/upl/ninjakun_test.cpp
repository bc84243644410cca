// Ninjakun and Raiders5: the CPUs' handshake, the scrolled background window, the sprite colours
// that mirror the first foreground colours, the characters raised over the sprites, and the
// sprites' own flips.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;

TEST(Ninjakun, EachCpuRaisesAFlagThatTheOtherClears) {
    BoardRig board("ninjakun");
    const auto flags = [&](int cpu) { return board.read(0xa002, cpu) & 0x0c; };
    ASSERT_EQ(flags(main_cpu), 0);

    board.write(0xa002, 0x80, main_cpu);
    EXPECT_EQ(flags(main_cpu), 0x04);
    EXPECT_EQ(flags(sub_cpu), 0x04);
    board.write(0xa002, 0x40, main_cpu);  // clears only the sub CPU's flag
    EXPECT_EQ(flags(sub_cpu), 0x04);
    board.write(0xa002, 0x80, sub_cpu);
    EXPECT_EQ(flags(main_cpu), 0);

    board.write(0xa002, 0x40, sub_cpu);
    EXPECT_EQ(flags(main_cpu), 0x08);
    board.write(0xa002, 0x40, main_cpu);
    EXPECT_EQ(flags(sub_cpu), 0);
}

TEST(Ninjakun, TheSubCpuSeesTheWorkRamHalvesSwapped) {
    BoardRig board("ninjakun");
    board.write(0xe000, 0x12, main_cpu);
    board.write(0xe7ff, 0x34, main_cpu);
    EXPECT_EQ(board.read(0xe400, sub_cpu), 0x12);
    EXPECT_EQ(board.read(0xe3ff, sub_cpu), 0x34);
}

// The scroll registers sit on the second AY's ports 14 and 15.
void scroll_to(BoardRig& board, u8 x, u8 y) {
    board.write_bytes(0x8002, {14, x});
    board.write_bytes(0x8002, {15, y});
}

TEST(Ninjakun, TheBackgroundIsAddressedFromItsScroll) {
    BoardRig board("ninjakun");
    scroll_to(board, 8, 8);
    board.write(0xc800, 0x55);
    board.write(0xcc00, 0x66);  // the attribute of the same tile
    scroll_to(board, 0, 0);
    EXPECT_EQ(board.read(0xc800 + 33), 0x55);  // column 1, row 1
    EXPECT_EQ(board.read(0xcc00 + 33), 0x66);
    EXPECT_EQ(board.read(0xc800), 0);
}

TEST(Ninjakun, SpriteColoursMirrorTheFirstSixteen) {
    BoardRig board("ninjakun");
    board.write(0xd800, 0x00);
    board.write(0xd802, 0x00);
    board.write(0xd801, 0xff);
    const Rgb white = palette_get_color(1);
    const Rgb black = palette_get_color(0);
    ASSERT_NE(white, black);
    EXPECT_EQ(palette_get_color(0x211), white);  // pen 1 of sprite code 1
    EXPECT_EQ(palette_get_color(0x221), black);  // pen 1 of code 2 is colour 2
    EXPECT_EQ(palette_get_color(0x201), black);  // pen 1 of code 0 is colour 0
    board.write(0xd805, 0xff);
    EXPECT_EQ(palette_get_color(0x2f5), white);  // pen 5 of every code
    EXPECT_EQ(palette_get_color(0x205), white);
}

// A foreground character whose attribute bit 4 is clear is drawn again over the sprites, as the
// 8 x 8 character that it is.
TEST(Ninjakun, RaisedForegroundCharactersLieOverTheSprites) {
    BoardRig board("ninjakun", graphics_of(0x00));
    fill_element(2, 1, 5);
    board.write_bytes(0xd000, {1, 80, 80, 0});  // an opaque sprite over x and y 80-95
    const u32 cell = 11 * 32 + 11;              // x and y 88
    for (const auto& [attribute, corner] : {std::pair{0x02, pixel(88, 88)}, {0x12, nowhere}}) {
        board.write(0xc000 + cell, 3);
        board.write(0xc400 + cell, u8(attribute));
        board.draw();
        EXPECT_EQ(corner_of({.set = 0, .code = 3, .color = 2}), corner) << attribute;
    }
}

TEST(Raiders5, TheSpritesOwnFlipsTurnWithTheScreen) {
    BoardRig board("raiders5", graphics_of(0x00));
    const auto sprite = [&](u8 flips) {
        board.write_bytes(0x8000, {u8(4 << 2 | flips), 100, 100, 0x30});
        board.draw();
        return corner_of({.set = 0, .code = 4, .color = 3});
    };
    EXPECT_EQ(sprite(0), pixel(100, 100));
    EXPECT_EQ(sprite(3), pixel(115, 115));
    board.write(0xa002, 1);
    EXPECT_EQ(sprite(3), pixel(140, 140));  // at 240 - 100, and drawn unflipped
}

}  // namespace
}  // namespace vesk
