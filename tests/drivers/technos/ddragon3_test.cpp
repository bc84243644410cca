// Double Dragon 3 and The Combatribes: sprite strips and their places, the order of the layers,
// the background's tile bank, and the inputs paired into words.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 foreground = 0x080000;
constexpr u32 background = 0x082000;
constexpr u32 scroll = 0x0c0000;
constexpr u32 io = 0x100000;
constexpr u32 sprites = 0x180000;

constexpr u16 visible = 0x01, x_high = 0x04, flip_y = 0x08, flip_x = 0x10;

void put_sprite(BoardRig& board, u32 entry, std::array<u16, 6> words) {
    for (u32 i = 0; i < 6; ++i) board.write<u16>(sprites + 16 * entry + 2 * i, words[i]);
}

TEST(Ddragon3Video, ASpriteStripClimbsFromItsPlaceCountingUp) {
    BoardRig board("ddragon3", graphics_of(0x00));
    // y 0xf0 - 0x40 = 176; eight tiles up from there, flipped, still counting up.
    put_sprite(board, 0, {0x40, visible | flip_y | 7 << 5, 0x34, 0x02, 5, 0x60});
    for (u32 i = 0; i < 8; ++i) {
        EXPECT_EQ(corner_of({.set = 1, .code = 0x234 + i, .color = 5}),
                  pixel(0x60, 176 - 16 * int(i) + 15))
            << i;
    }
}

TEST(Ddragon3Video, SpritesPastColumn0x17fComeInFromTheLeft) {
    BoardRig board("ddragon3", graphics_of(0x00));
    // x 0x1f8 is -8: flipped, the element's first pixel shows at column 7.
    put_sprite(board, 3, {0xe0, visible | x_high | flip_x, 0x11, 0x00, 2, 0xf8});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x11, .color = 2}), pixel(7, 16));
    // x 0x180 is -128: wholly off the screen.
    put_sprite(board, 3, {0xe0, visible | x_high, 0x11, 0x00, 2, 0x80});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x11, .color = 2}), nowhere);
}

TEST(Ddragon3Video, BitSixOfTheVideoRegisterPutsTheSpritesOverTheForeground) {
    BoardRig board("ddragon3", graphics_of(0x00));
    fill_element(0, 0x0123, 1);                          // a foreground tile
    fill_element(1, 0x0042, 2);                          // a sprite over it
    board.write<u16>(foreground + 4 * (2 * 32 + 2), 3);  // tile (2, 2), colour 3
    board.write<u16>(foreground + 4 * (2 * 32 + 2) + 2, 0x0123);
    put_sprite(board, 0, {0xf0 - 32, visible, 0x42, 0x00, 4, 32});
    const u32 tile_pen = 256 + 3 * 16 + 1, sprite_pen = 4 * 16 + 2;

    board.draw();
    EXPECT_EQ(board.color_at(40, 40), tile_pen);
    board.write<u16>(io, 0x40);
    board.draw();
    EXPECT_EQ(board.color_at(40, 40), sprite_pen);
}

TEST(Ddragon3Video, BitZeroOfTheTileBaseRedrawsTheBackgroundFromTheUpperBank) {
    BoardRig board("ddragon3", graphics_of(0x00));
    fill_element(0, 0x1007, 9);
    board.write<u16>(background, 0x2007);  // colour 2 + 16, code 7
    board.draw();
    EXPECT_EQ(board.color_at(0, 8), 0u + 512 + 2 * 16);
    board.write<u16>(scroll + 12, 0x0201);  // bits 1-8 are kept but choose nothing
    board.draw();
    EXPECT_EQ(board.color_at(0, 8), 0u + 512 + 2 * 16 + 9);
}

TEST(Ddragon3Board, TheSecondIoWordIsASoundCommand) {
    BoardRig board("ddragon3");
    board.write<u16>(io + 2, 0x1234);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xe000, 1), 0x34);
}

// With every switch at its default, the last word holds the two switches of bits 6 and 7.
TEST(Ddragon3Board, TheBootlegAndTheCombatribesPlaceTheLastTwoSwitchesApart) {
    EXPECT_EQ(BoardRig("ddrago3b").read<u16>(0x180006), 0x0300);
    EXPECT_EQ(BoardRig("ctribe").read<u16>(0x180006), 0xc000);
}

}  // namespace
}  // namespace vesk
