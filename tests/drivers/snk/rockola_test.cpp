// SNK's 6502 boards: characters the CPU draws into RAM, and the background colour behind the ROM
// characters.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 foreground = 0x0400, background = 0x0800, colors = 0x0c00, charram = 0x1000;

// Character 5's top row: the first plane, the pens' high bit, sets the leftmost pixel, and the
// second the next.
TEST(RockolaVideo, ForegroundCharactersComeFromCharacterRam) {
    BoardRig board("vanguard", graphics_of(0x00));
    board.write(foreground + 33, 5);  // row 1, column 1
    board.write(colors + 33, 0x02);
    board.write(charram + 5 * 8, 0x80);
    board.write(charram + 0x800 + 5 * 8, 0x40);
    board.draw();
    EXPECT_EQ(board.color_at(8, 8), 2u * 4 + 2);
    EXPECT_EQ(board.color_at(9, 8), 2u * 4 + 1);

    board.write(charram + 5 * 8, 0x00);  // drawn again once its bytes change
    board.draw();
    EXPECT_EQ(board.color_at(8, 8) % 4, 0u) << "the background shows through pen 0";
}

// Pen 0 of every background colour is the one the control register picks.
TEST(RockolaVideo, TheBackgroundColourFillsPenZero) {
    BoardRig board("vanguard", graphics_of(0x00));
    board.write(colors + 40, 3 << 3);
    board.write(0x3103, 0x08 | 5);  // bank 0, background colour 5
    board.draw();
    EXPECT_EQ(board.color_at(64, 8), 32u + 4 * 5);
}

// The character RAM from its first byte to its last: plane 0 at 0x1000-0x17ff and plane 1 at
// 0x1800-0x1fff, eight bytes a character, both planes of a character redrawn by a write to either.
// Character 0 at cell 33 (row 0 at (8, 8)) and character 255 at cell 34 (row 7 at (16, 15), bit 0
// its last pixel), colour 2: plane 0 the pen's high bit.
TEST(RockolaVideo, TheCharacterRamFromItsFirstByteToItsLast) {
    BoardRig board("vanguard", graphics_of(0x00));
    board.write(foreground + 33, 0);
    board.write(foreground + 34, 255);
    board.write(colors + 33, 0x02);
    board.write(colors + 34, 0x02);
    board.draw();
    struct Step {
        u32 address;
        u8 data;
        int x, y;
        u32 pen;
    } const steps[] = {
        {charram, 0x80, 8, 8, 2},           {charram + 0x800, 0x80, 8, 8, 3},
        {charram + 0x7ff, 0x01, 23, 15, 2}, {charram + 0xfff, 0x01, 23, 15, 3},
        {charram + 0x7ff, 0x00, 23, 15, 1},
    };
    for (const Step& s : steps) {
        board.write(s.address, s.data);
        board.draw();
        EXPECT_EQ(board.color_at(s.x, s.y), 2u * 4 + s.pen) << std::hex << "after 0x" << s.address;
    }
}

// The video control register's bits one by one, on Fantasy (0x2103, its 512 background
// characters): bits 0-2 the background colour that pen 0 of every background colour takes (entry
// 0 and entry 28, the first and the last of them, both), bit 3 clear the second bank of 256 codes
// (the cells redrawn without a write), bits 4-6 nothing. Code 1 is all pen 1, code 257 all pen 2,
// code 2 all pen 0; colours 2, 0 and 7 at cells (1, 5), (2, 5) and (3, 5).
TEST(RockolaVideo, EachBitOfTheVideoControlRegister) {
    const struct {
        u8 control;
        u32 colour2, colour0, colour7;
    } rows[] = {
        {0x08, 32 + 8 + 1, 32 + 0, 32 + 0},   {0x00, 32 + 8 + 2, 32 + 0, 32 + 0},
        {0x78, 32 + 8 + 1, 32 + 0, 32 + 0},   {0x0d, 32 + 8 + 1, 32 + 20, 32 + 20},
        {0x07, 32 + 8 + 2, 32 + 28, 32 + 28}, {0x08, 32 + 8 + 1, 32 + 0, 32 + 0},
    };
    BoardRig board("fantasy", graphics_of(0x00));
    fill_element(1, 1, 1);
    fill_element(1, 257, 2);
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(background + cell, 2);
    board.write(background + 161, 1);
    board.write(colors + 161, 2 << 3);
    board.write(colors + 162, 0 << 3);
    board.write(colors + 163, 7 << 3);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "control 0x" << std::hex << int(r.control));
        board.write(0x2103, r.control);
        board.draw();
        EXPECT_EQ(board.color_at(8, 40), r.colour2);
        EXPECT_EQ(board.color_at(16, 40), r.colour0);
        EXPECT_EQ(board.color_at(24, 40), r.colour7);
    }
}

}  // namespace
}  // namespace vesk
