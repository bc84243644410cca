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

}  // namespace
}  // namespace vesk
