// WWF WrestleFest: the layers in the three orders the priority register picks, the frame kept for
// any other value, the palette's window, the text RAM's byte writes and the sprite strips.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 bg0 = 0x080000, bg1 = 0x082000, text = 0x0c0000, sprites = 0x0c2000;
constexpr u32 pri = 0x140010, palette = 0x180000;
constexpr int text_set = 0, sprite_set = 1, bg0_set = 2, bg1_set = 3;

// The pens each layer's one opaque element shows.
constexpr u32 text_pen = 4 * 16 + 1, sprite_pen = 1024 + 3 * 16 + 1;
constexpr u32 bg0_pen = 4096 + 1 * 16 + 1, bg1_pen = 3072 + 2 * 16 + 1;

void put_sprite(BoardRig& board, u32 entry, std::array<u16, 6> words) {
    for (u32 i = 0; i < words.size(); ++i) board.write<u16>(sprites + 16 * entry + 2 * i, words[i]);
}

// Both backgrounds' tile at (16, 16), a sprite at (24, 24) and a text cell at (16, 16).
void lay_out(BoardRig& board) {
    fill_element(text_set, 8, 1);
    fill_element(sprite_set, 7, 1);
    fill_element(bg0_set, 5, 1);
    fill_element(bg1_set, 6, 1);
    board.write<u16>(bg0 + 4 * 33, 1);  // colour 1
    board.write<u16>(bg0 + 4 * 33 + 2, 5);
    board.write<u16>(bg1 + 2 * 33, 2 << 12 | 6);
    board.write<u16>(text + 4 * 130, 8);
    board.write<u16>(text + 4 * 130 + 2, 4 << 4);
    put_sprite(board, 0, {0x100 - 40, 0x01, 7, 0, 3, 24});
    Machine->mdesc->video_eof_fn();  // the sprites are drawn from the buffer
}

TEST(WwfwfestVideo, ThePriorityRegisterOrdersTheLayers) {
    struct Case {
        u16 pri;
        u32 backgrounds;  // where both backgrounds lie, without sprite or text
        u32 under_sprite;
    };
    const Case cases[] = {
        {0x7b, bg1_pen, sprite_pen},  // bg0, bg1, sprites, text
        {0x7c, bg1_pen, bg1_pen},     // bg0, sprites, bg1, text
        {0x78, bg0_pen, sprite_pen},  // bg1, bg0, sprites, text
    };
    for (const Case& c : cases) {
        BoardRig board("wwfwfest", graphics_of(0x00));
        lay_out(board);
        board.write<u16>(pri, c.pri);
        board.draw();
        EXPECT_EQ(board.color_at(20, 20), text_pen) << c.pri;
        EXPECT_EQ(board.color_at(28, 20), c.backgrounds) << c.pri;
        EXPECT_EQ(board.color_at(28, 28), c.under_sprite) << c.pri;
        EXPECT_EQ(board.color_at(36, 36), sprite_pen) << c.pri;
    }
}

TEST(WwfwfestVideo, AnyOtherPriorityKeepsTheLastFrame) {
    BoardRig board("wwfwfest", graphics_of(0x00));
    lay_out(board);
    board.write<u16>(pri, 0x7b);
    board.draw();
    board.write<u16>(pri, 0x79);
    board.write<u16>(text + 4 * 130, 0);  // the text cell goes
    board.draw();
    EXPECT_EQ(board.color_at(20, 20), text_pen);
}

// Word o of the window is entry (o & 0x0f) | ((o & 0x7fc0) >> 2).
TEST(WwfwfestPalette, OnlyTheFirstSixteenWordsOfEach64AreColours) {
    BoardRig board("wwfwfest");
    board.write<u16>(palette + 2 * (0x40 + 0x03), 0x0123);
    EXPECT_EQ(board.read<u16>(palette + 2 * (0x40 + 0x13)), 0x0123);
    EXPECT_EQ(board.read<u16>(palette + 2 * (0x40 + 0x33)), 0x0123);
    EXPECT_EQ(board.read<u16>(palette + 2 * 0x03), 0);
}

TEST(WwfwfestVideo, TextRamTakesAWrittenByteAsItsLowByte) {
    BoardRig board("wwfwfest");
    board.write<u16>(text, 0x1234);
    EXPECT_EQ(board.read<u16>(text), 0x1234);
    board.write<u8>(text, 0x56);  // the high lane
    EXPECT_EQ(board.read<u16>(text), 0x0056);
    board.write<u8>(text + 1, 0x78);
    EXPECT_EQ(board.read<u16>(text), 0x0078);
}

// A strip of tiles stands upward from its y; flipped, it keeps its place and turns its order.
TEST(WwfwfestVideo, AFlippedStripKeepsItsPlace) {
    BoardRig board("wwfwfest", graphics_of(0x00));
    constexpr u16 visible = 0x01, y_flip = 0x08, two_more = 2 << 5;
    board.write<u16>(pri, 0x7b);
    put_sprite(board, 0, {0x100 - 96, visible | two_more, 0x10, 0x02, 5, 100});
    put_sprite(board, 1, {0x100 - 96, visible | two_more | y_flip, 0x20, 0x02, 6, 200});
    Machine->mdesc->video_eof_fn();
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x210 + i, .color = 5}),
                  pixel(100, 80 - 16 * int(i)));
        EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x220 + i, .color = 6}),
                  pixel(200, 48 + 16 * int(i) + 15));
    }
}

}  // namespace
}  // namespace vesk
