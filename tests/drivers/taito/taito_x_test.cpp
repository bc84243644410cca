// The X system's free sprites, and Volfied's masked pixel RAM and its two pages.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 spriteylow = 0xd00000;
constexpr u32 spritecode = 0xe00000;

// Free sprite 3: code, then x and colour 0x200 words on, and its y in its own RAM.
void free_sprite(BoardRig& board, u16 code, u16 x_and_colour, u8 y) {
    board.write<u16>(spritecode + 2 * 3, code);
    board.write<u16>(spritecode + 2 * (0x200 + 3), x_and_colour);
    board.write<u16>(spriteylow + 2 * 3, y);
}

TEST(TaitoX, AFreeSpriteLandsWhereItsBytesSay) {
    BoardRig board("gigandes", graphics_of(0x00));
    free_sprite(board, 0x0012, 0x1800 | 100, 0);  // colour 3; y byte 0
    EXPECT_EQ(corner_of({.code = 0x12, .color = 3}), pixel(116, 250));
    board.write<u16>(spriteylow + 2 * 0x300, 0x40);  // the screen flipped: turned round
    EXPECT_EQ(corner_of({.code = 0x12, .color = 3}), pixel(116 + 15, 10 + 15));
    board.write<u16>(spriteylow + 2 * 0x300, 0);
    board.write<u16>(spriteylow + 2 * 0x301, 0x40);  // the second bank, still empty
    EXPECT_EQ(corner_of({.code = 0x12, .color = 3}), nowhere);
}

TEST(TaitoX, TheTileMaskPicksTheElement) {
    BoardRig board("ballbros", graphics_of(0x00));
    fill_element(0, 5, 7);
    free_sprite(board, 0x1005, 100, 0x80);
    board.draw();
    const u32 pen = 7;  // colour 0
    EXPECT_EQ(board.extent_of(pen), (Rectangle{116, 131, 0x7a, 0x7a + 15}));

    free_sprite(board, 0x4000, 100, 0x80);  // 0 after the mask: not drawn
    fill_element(0, 0, 7);
    board.draw();
    EXPECT_TRUE(board.extent_of(pen).empty());
}

// The players and coins are read at 0x900000-0x900005. Superman reads them through a part of the
// board that is not imitated, and is flagged.
TEST(TaitoX, EveryControlReachesTheWordsTheProgramReads) {
    for (const char* game : {"twinhawk", "gigandes", "ballbros"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(controls_out_of_range<u16>(board, 0x900000, 0x900006),
                  std::vector<std::string>{});
    }
}

constexpr u32 video_ram = 0x400000;
constexpr u32 video_mask = 0x600000;
constexpr u32 video_ctrl = 0xd00000;

TEST(Volfied, TheMaskKeepsTheBitsItDoesNotName) {
    BoardRig board("volfied");
    board.write<u16>(video_mask, 0xffff);
    board.write<u16>(video_ram + 2 * (20 * 512 + 10), 0x1230);
    board.write<u16>(video_mask, 0x000f);
    board.write<u16>(video_ram + 2 * (20 * 512 + 10), 0xffff);
    EXPECT_EQ(board.read<u16>(video_ram + 2 * (20 * 512 + 10)), 0x123f);
    EXPECT_EQ(board.read<u16>(video_ctrl), 0x60);
}

// Pen bits 8-10 from bits 6-8; with bit 15, pens from 0x800, bits 9-12 unless bit 13 is set.
TEST(Volfied, ThePageShownAndItsPens) {
    BoardRig board("volfied");
    board.write<u16>(video_mask, 0xffff);
    const u32 second = 0x20000;
    board.write<u16>(video_ram + 2 * (30 * 512 + 40), 0x0045);           // page 0
    board.write<u16>(video_ram + 2 * (second + 30 * 512 + 40), 0x8600);  // page 1
    board.write<u16>(video_ram + 2 * (second + 30 * 512 + 41), 0xa0c0);
    board.draw();
    EXPECT_EQ(board.color_at(40, 30), 0x105u);
    board.write<u16>(video_ctrl, 1);
    board.draw();
    EXPECT_EQ(board.color_at(40, 30), 0x803u);
    EXPECT_EQ(board.color_at(41, 30), 0xb00u);
}

// The PC090OJ's sprites take the upper half of the palette, above the pixel RAM's pens.
TEST(Volfied, SpritesTakeTheirPensFrom4096) {
    BoardRig board("volfied", graphics_of(0x00));
    fill_element(0, 1, 7);
    constexpr u32 sprite_ram = 0x200000;
    board.write<u16>(sprite_ram + 2 * 0xdff, 1);  // upright
    board.write<u16>(0x700000, 2 << 2);           // colour bank 2
    board.write<u16>(sprite_ram + 0, 0x0005);     // colour 5
    board.write<u16>(sprite_ram + 2, 100);        // y
    board.write<u16>(sprite_ram + 4, 1);          // code
    board.write<u16>(sprite_ram + 6, 120);        // x
    board.draw();
    EXPECT_EQ(board.extent_of(4096 + (2 * 16 + 5) * 16 + 7), (Rectangle{120, 135, 100, 115}));
}

}  // namespace
}  // namespace vesk
