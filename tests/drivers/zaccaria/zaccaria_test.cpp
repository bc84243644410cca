// Zaccaria's Z80 board: the switch banks that the 8255 chooses, the AY-3-8910s' strobes through
// the first sound PIA, and the columns' colours and scrolls.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 ppi = 0x7800, switches = 0x6e00;

// Port C's upper half drives the bank select; A, B and C's lower half read the controls.
TEST(Zaccaria, PortCChoosesTheSwitchBankAndKeepsItForOtherValues) {
    BoardRig board("monymony");
    board.write(ppi + 3, 0x93);
    const u8 coins = board.read(switches);  // the first bank: lives 3
    EXPECT_EQ(coins, 0x01);
    board.write(ppi + 2, 0xb0);
    EXPECT_EQ(board.read(switches), 0xd6);  // the coinage defaults
    board.write(ppi + 2, 0xf0);
    EXPECT_EQ(board.read(switches), 0xd6);
    board.write(ppi + 2, 0xe0);
    EXPECT_EQ(board.read(switches), 0x01);
}

constexpr int ay_cpu = 1;
constexpr u32 pia = 0x500c;

void ay_lines(BoardRig& board, u8 lines) { board.write(pia + 2, lines, ay_cpu); }
void ay_latch(BoardRig& board, u8 data) { board.write(pia + 0, data, ay_cpu); }

// A falling strobe with the select line high hands over a register's number, with it low the
// register's value; a rising strobe with the select high makes the chip the one that is read.
TEST(Zaccaria, TheStrobesOfPortBSelectWriteAndReadEachChip) {
    BoardRig board("jackrabt");
    board.write(pia + 0, 0xff, ay_cpu);  // both ports' directions: all outputs
    board.write(pia + 1, 0x04, ay_cpu);
    board.write(pia + 2, 0xff, ay_cpu);
    board.write(pia + 3, 0x04, ay_cpu);
    for (const int chip : {0, 1}) {
        SCOPED_TRACE(chip);
        const int shift = 2 * chip;
        ay_latch(board, 0x01);  // channel A's coarse tune, four bits
        ay_lines(board, u8(0x03 << shift));
        ay_lines(board, u8(0x01 << shift));
        ay_latch(board, u8(0x0a + chip));
        ay_lines(board, u8(0x02 << shift));
        ay_lines(board, 0x00);
        ay_lines(board, u8(0x01 << shift));
        ay_lines(board, u8(0x03 << shift));
        // Port A turns to input to read the chip.
        board.write(pia + 1, 0x00, ay_cpu);
        board.write(pia + 0, 0x00, ay_cpu);
        board.write(pia + 1, 0x04, ay_cpu);
        EXPECT_EQ(board.read(pia + 0, ay_cpu), 0x0a + chip);
        board.write(pia + 1, 0x00, ay_cpu);
        board.write(pia + 0, 0xff, ay_cpu);
        board.write(pia + 1, 0x04, ay_cpu);
    }
}

constexpr u32 video_ram = 0x6000, attributes = 0x6800;

// The colour of a tile is its column's three bits over its own two; its column's scroll moves it.
TEST(Zaccaria, AColumnGivesItsTilesTheirColourAndScroll) {
    BoardRig board("monymony", graphics_of(0x00));
    fill_element(0, 0x105, 3);
    const u32 column = 5, row = 4, index = row * 32 + column;
    board.write(video_ram + index, 0x05);
    board.write(video_ram + 0x400 + index, 0x09);  // code bits 9-8 = 1, colour bits 1-0 = 2
    board.write(attributes + 2 * column + 1, 0x03);
    board.write(attributes + 2 * column, 0x08);
    board.draw();
    // Colour code 4 x 3 + 2 takes, for pen k, palette entry 64 x 3 + 2 x 2 + 8k.
    const u32 color = 64 * 3 + 2 * 2 + 8 * 3;
    const int x = int(8 * column), y = int(8 * row) - 8;
    EXPECT_EQ(board.extent_of(color), (Rectangle{x, x + 7, y, y + 7}));
}

// The sprites' window, x 17-231, turns with the screen: a sprite one column into the left edge
// upright (x byte 15, at 16) shows all but that column; flipped in x it stands at 224, and the
// window's mirror, 24-238, hides its last column.
TEST(Zaccaria, WithTheScreenFlippedInXTheSpritesWindowTurnsWithIt) {
    for (const bool flipped : {false, true}) {
        BoardRig board("monymony", graphics_of(0x00));
        fill_element(1, 0x01, 2);
        board.write(0x6c00, flipped);
        board.write_bytes(0x6840, {0xf2 - 100, 0x01, 0x00, 15});  // sprite RAM 1: code 1, colour 0
        board.draw();
        const u32 color = 8 * 2 + 1;  // colour code 0, pen 2, the sprites' entry
        EXPECT_EQ(board.extent_of(color),
                  flipped ? (Rectangle{224, 238, 100, 115}) : (Rectangle{17, 31, 100, 115}))
            << flipped;
    }
}

}  // namespace
}  // namespace vesk
