// The Exidy boards' pictures against their description: each layer where it lands, the pens of
// its pixels through the board's colour table, the order of the sprites, and the colours the
// program writes, each worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Pen {
    int x, y;
    u32 pen;
};

void expect_pens(BoardRig& board, std::initializer_list<Pen> pens) {
    board.draw();
    for (const Pen& p : pens) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << "at " << p.x << ", " << p.y;
    }
}

u32 rgb(u32 color) {
    const Rgb c = palette_get_color(color);
    return u32(c.red) << 16 | u32(c.green) << 8 | c.blue;
}

// A ROM of this length, zero but for the bytes given.
std::vector<u8> bytes_at(size_t length, std::initializer_list<std::pair<size_t, u8>> set) {
    std::vector<u8> rom(length, 0);
    for (const auto& [at, value] : set) rom.at(at) = value;
    return rom;
}

void clear_exidy_background(BoardRig& board, u32 charram) {
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x4000 + cell, 0);
    for (u32 row = 0; row < 8; ++row) board.write(charram + row, 0);
}

// One-bit characters: bit 7 of each row byte leftmost, the colour code the code's top two bits,
// the codes' pens {0, 4}, {0, 3}, {0, 2}, {0, 1}; the cell i at ((i mod 32) x 8, (i div 32) x 8).
TEST(ExidyVideoProbe, OneBitCharactersThroughTheirColourCodes) {
    BoardRig board("targ");
    clear_exidy_background(board, 0x4800);
    struct Case {
        u32 cell;
        u8 code;
        u32 pen;
    } const cases[] = {{33, 0x01, 4}, {34, 0x42, 3}, {67, 0x83, 2}, {100, 0xc4, 1}};
    for (const Case& c : cases) {
        board.write(0x4000 + c.cell, c.code);
        board.write(0x4800 + c.code * 8u, 0x80);      // row 0: the leftmost pixel
        board.write(0x4800 + c.code * 8u + 7, 0x01);  // row 7: the rightmost
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const int x = int(c.cell % 32) * 8, y = int(c.cell / 32) * 8;
        expect_pens(board, {{x, y, c.pen}, {x + 1, y, 0}, {x + 7, y + 7, c.pen}, {x, y + 7, 0}});
    }
    // The second kilobyte of video RAM is the first.
    board.write(0x4400 + 5, 0x01);
    EXPECT_EQ(board.read(0x4005), 0x01);
    expect_pens(board, {{40, 0, 4}});
}

// Pepper II's two planes 2 KB apart: the plane at 0x6000 is the pen's high bit; codes 0x80-0xff
// take the pens {0, 0, 2, 1}.
TEST(ExidyVideoProbe, TwoBitCharactersTellTheirPlanesApart) {
    BoardRig board("pepper2");
    clear_exidy_background(board, 0x6000);
    board.write(0x5101, 0xc0);  // both sprites off
    board.write(0x4000 + 1, 0x85);
    board.write(0x6000 + 0x85 * 8, 0xa0);  // pixels 0 and 2
    board.write(0x6800 + 0x85 * 8, 0x60);  // pixels 1 and 2
    expect_pens(board, {{8, 0, 2}, {9, 0, 0}, {10, 0, 1}, {11, 0, 0}});
}

// Sprite 1 (colour 0: pen 7) lies over sprite 2 (colour 1: pen 6), each at (232 - X, 240 - Y); the
// sprites hold the left 8 pixels of their 16 rows first, then the right 8. Sprite 2's code is
// its number's high nibble plus 0x20, sprite 1's bit 5 of the enable adds 16.
TEST(ExidyVideoProbe, SpritesLandAndStack) {
    const std::vector<u8> sprites = bytes_at(0x800, {{0x000, 0xc0},  // sprite 0 row 0: pixels 0, 1
                                                     {0x011, 0x01},  // row 1: pixel 15
                                                     {0x200, 0x80},  // sprite 16 row 0: pixel 0
                                                     {0x420, 0xe0}});  // sprite 0x21 row 0
    BoardRig board("venture", patterned_rom_with({{"11d-cpu", sprites}}));
    clear_exidy_background(board, 0x4800);
    const auto place = [&](u32 latch, int x, int y) {
        board.write(latch, u8(232 - x));
        board.write(latch + 0x40, u8(240 - y));
    };
    place(0x5000, 40, 100);
    place(0x5080, 40, 100);
    board.write(0x5100, 0x00);
    board.write(0x5101, 0x00);  // both on
    expect_pens(board, {{40, 100, 7}, {41, 100, 7}, {42, 100, 0}, {55, 101, 7}, {54, 101, 0}});

    board.write(0x5100, 0x10);  // sprite 2 is code 0x21: pixels 0-2 of row 0
    expect_pens(board, {{40, 100, 7}, {41, 100, 7}, {42, 100, 6}});

    board.write(0x5101, 0x20);  // sprite 1's second bank: code 16
    expect_pens(board, {{40, 100, 7}, {41, 100, 6}, {55, 101, 0}});

    struct Enable {
        u8 latch;
        bool one, two;
    } const enables[] = {
        {0x80, false, true}, {0x90, true, true}, {0x40, true, false}, {0xc0, false, false}};
    board.write(0x5100, 0x10);
    for (const Enable& e : enables) {
        SCOPED_TRACE(int(e.latch));
        board.write(0x5101, e.latch);
        expect_pens(board, {{40, 100, e.one ? 7u : e.two ? 6u : 0u}, {42, 100, e.two ? 6u : 0u}});
    }

    // Below the screen's top, sprite 1 is drawn at the top line.
    board.write(0x5101, 0x00);
    board.write(0x5040, 250);
    place(0x5080, 100, 100);
    expect_pens(board, {{40, 0, 7}, {41, 0, 7}});
}

// Without a fixed palette each colour i takes blue, green and red from bit i of the latches at
// 0x5210-0x5212; Targ's colours are its own.
TEST(ExidyVideoProbe, ColoursFromTheLatchesOrTheGamesTable) {
    {
        BoardRig board("venture");
        board.write(0x5210, 0x81);
        board.write(0x5211, 0x82);
        board.write(0x5212, 0x84);
        EXPECT_EQ(rgb(0), 0x0000ffu);
        EXPECT_EQ(rgb(1), 0x00ff00u);
        EXPECT_EQ(rgb(2), 0xff0000u);
        EXPECT_EQ(rgb(3), 0x000000u);
        EXPECT_EQ(rgb(7), 0xffffffu);
    }
    BoardRig board("targ");
    EXPECT_EQ(rgb(0), 0x0000ffu);
    EXPECT_EQ(rgb(4), 0xff0000u);
    EXPECT_EQ(rgb(7), 0x00ff00u);
}

// Circus: characters from ROM in white, the playfield's walls, ledges and dotted floor, and the
// clown at the latches' 240 less the byte.
TEST(ExidyVideoProbe, CircusLayersAndPlayfield) {
    const std::vector<u8> characters = bytes_at(0x200, {{8, 0x80}, {15, 0x01}});
    const std::vector<u8> clown = bytes_at(0x200, {{0, 0x80}, {17, 0x01}});
    BoardRig board("circus",
                   patterned_rom_with({{"circus.4c", characters}, {"circus.14d", clown}}));
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x4000 + cell, 0);
    board.write(0x4000 + 33, 1);
    board.write(0x3000, 240 - 100);
    board.write(0x2000, 240 - 60);
    board.write(0x8000, 0x00);
    expect_pens(board, {{8, 8, 1},
                        {9, 8, 0},
                        {15, 15, 1},
                        {100, 60, 1},
                        {101, 60, 0},
                        {115, 61, 1},
                        {5, 18, 1},
                        {3, 249, 1},
                        {4, 249, 0},
                        {0, 100, 1},
                        {247, 100, 1},
                        {10, 137, 1},
                        {240, 193, 1},
                        {20, 137, 0},
                        {230, 137, 0}});
}

// Robot Bowl's ball is one 8 x 8 element, drawn 8 pixels right of and below the latches' place,
// among the score boxes: a 25 x 27 outline with its frame box.
TEST(ExidyVideoProbe, RobotBowlBallAndBoxes) {
    BoardRig board("robotbwl", patterned_rom_with({{"robotbwl.4c", bytes_at(0x200, {})},
                                                   {"robotbwl.14d", bytes_at(0x20, {{0, 0x80}})}}));
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x4000 + cell, 0);
    board.write(0x3000, 240 - 100);
    board.write(0x2000, 240 - 60);
    expect_pens(board, {{108, 68, 1},
                        {109, 68, 0},
                        {15, 31, 1},
                        {39, 57, 1},
                        {23, 36, 1},
                        {27, 41, 1},
                        {19, 41, 0},
                        {28, 36, 0},
                        {167, 31, 1},
                        {103, 100, 1},
                        {111, 101, 1},
                        {111, 100, 0}});
}

// Star Fire: the palette from the colour RAM's top lines (red {d1, d0, p8}, green d5-7, blue
// d2-4, each v as (v << 5) | (v << 2) | (v >> 1)), and each pixel of the picture the colour of
// its group plus 32 for a set bit.
TEST(ExidyVideoProbe, StarFireColoursAndPixels) {
    BoardRig board("starfire");
    board.write(0x9001, 0x40);  // the palette may be written; function 0
    board.write(0x9000, 0x00);  // no shift, no mirror
    board.write(0xa203, 0xad);  // colour 0x23: red 2, green 5, blue 3
    board.write(0xa105, 0x01);  // colour 5: red 3 (d0 and p8), green 0, blue 0
    EXPECT_EQ(rgb(0x23), u32(73) << 16 | u32(182) << 8 | 109);
    EXPECT_EQ(rgb(0x05), u32(109) << 16);

    board.write(0xa264, 0x05);  // column 2, line 100 in colour 5
    board.write(0xc264, 0x80);  // its leftmost pixel set
    board.run_frames(2);
    expect_pens(board, {{16, 100, 0x25}, {17, 100, 0x05}});
}

// Victory: colours from the offset's bit 7 and the byte; each pixel the pen (foreground << 3) |
// background, the background scrolled; the characters' three planes 2 KB apart give the
// background's bits 2, 1, 0, the foreground's planes B, G, R its bits 2, 1, 0.
TEST(ExidyVideoProbe, VictoryColoursAndLayers) {
    BoardRig board("victory");
    board.write(0xc200 + 0x85, 0x5a);  // colour 5: red {1, 0, 1}, green 2, blue 3
    EXPECT_EQ(rgb(5), u32(182) << 16 | u32(73) << 8 | 109);

    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0xc400 + cell, 0);
    for (u32 at = 0; at < 0x1800; at += 0x800) {
        for (u32 row = 0; row < 8; ++row) board.write(0xc800 + at + row, 0);
    }
    board.write(0xc400, 1);
    board.write(0xc800 + 8, 0x80);           // plane 0, pixel 0
    board.write(0xc800 + 0x800 + 8, 0x40);   // plane 1, pixel 1
    board.write(0xc800 + 0x1000 + 8, 0x20);  // plane 2, pixel 2

    // Command 2 stores r, g and b at the micro's address: byte 2 of line 10.
    const auto video = [&](u32 reg, u8 data) { board.write(0xc100 + reg, data); };
    video(2, 0x72);
    video(0, 0x42);
    video(1, 0x01);
    video(3, 0x80);  // R: pixel 16
    video(6, 0x20);  // B: pixel 18
    video(7, 0x40);  // G: pixel 17, and the command runs
    expect_pens(board, {{0, 0, 4},
                        {1, 0, 2},
                        {2, 0, 1},
                        {3, 0, 0},
                        {16, 10, 1 << 3},
                        {17, 10, 2 << 3},
                        {18, 10, 4 << 3},
                        {19, 10, 0}});

    video(8, 8);  // scroll X: the background moves 8 pixels left
    video(9, 4);
    expect_pens(board, {{248, 252, 4}, {249, 252, 2}, {0, 0, 0}});
}

// The 440's sprites: the bottom row at (NOT y) + 1, image row 0 at the bottom, x = NOT the 9-bit
// place, each nibble the upper half of the pen over the background pixel beneath; entry 0 is on
// top. The palette word: red bits 10-14, green 5-9, blue 0-4, each times 8.
TEST(ExidyVideoProbe, Exidy440SpritesOverTheBackground) {
    BoardRig board("crossbow");
    for (u32 at = 0; at < 0x2000; ++at) board.write(at, 0);
    for (u32 at = 0x2000; at < 0x20a0; ++at) board.write(at, 0xff);  // all at the bottom right
    const auto sprite = [&](u32 entry, int bottom, int x, u8 image) {
        const u32 place = ~u32(x) & 0x1ff;
        board.write_bytes(0x2000 + entry * 4,
                          {u8(~(bottom - 1)), u8(place >> 8), u8(place), u8(~image)});
    };
    sprite(5, 100, 50, 2);
    board.write(2 * 128 + 0, 0x12);           // image 2, row 0: pixels 0 and 1
    board.write(2 * 128 + 15 * 8 + 7, 0x03);  // row 15: pixel 15
    board.write(0x2b02, 100);                 // the background's line 100
    board.write(0x2a00 + 25, 0x50);           // pixels 50 and 51: 5, 0
    expect_pens(board, {{50, 100, 0x15},
                        {51, 100, 0x20},
                        {52, 100, 0x00},
                        {65, 85, 0x30},
                        {64, 85, 0x00},
                        {49, 100, 0x00}});

    // Entry 1 over entry 5.
    sprite(1, 100, 51, 3);
    board.write(3 * 128 + 0, 0x70);
    expect_pens(board, {{50, 100, 0x15}, {51, 100, 0x70}});

    // Past 494 a sprite starts left of the screen.
    sprite(1, 100, 510, 3);
    expect_pens(board, {{0, 100, 0x00}, {51, 100, 0x20}});

    board.write(0x2b03, 0x00);  // the CPU writes and the screen shows bank 0
    board.write(0x2c00 + 0x15 * 2, u8(0x0ca7 >> 8));
    board.write(0x2c00 + 0x15 * 2 + 1, u8(0x0ca7));
    EXPECT_EQ(rgb(0x15), u32(3 * 8) << 16 | u32(5 * 8) << 8 | 7 * 8);
    board.write(0x2b03, 0x02);  // the CPU writes bank 1, still hidden
    board.write(0x2c00 + 0x15 * 2, 0x7f);
    board.write(0x2c00 + 0x15 * 2 + 1, 0xff);
    EXPECT_EQ(rgb(0x15), u32(3 * 8) << 16 | u32(5 * 8) << 8 | 7 * 8);
    board.write(0x2b03, 0x03);  // shown: every colour from bank 1
    EXPECT_EQ(rgb(0x15), 0xf8f8f8u);
}

// Victory's micro: command 5 XORs r, g and b at each point of its line, from the low byte of i up
// to 255, stepping by its direction's second pair when the slope carries out of the error term
// (0x80 at the start); command 3 XORs each enabled plane's bytes from i into lines y and on, a
// column of 8 pixels a pass. Each shows as the foreground's pen 8 over a clear background.
TEST(ExidyVideoProbe, VictorysMicroDrawsLinesAndBlocks) {
    BoardRig board("victory");
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0xc400 + cell, 0);
    for (u32 row = 0; row < 8; ++row) {
        for (u32 plane = 0; plane < 0x1800; plane += 0x800) board.write(0xc800 + plane + row, 0);
    }
    const auto video = [&](u32 reg, u8 data) { board.write(0xc100 + reg, data); };
    // Direction 7 (1, 0; 1, 1), slope 0x80, four points from (16, 10).
    video(2, 0x75);
    video(4, 16);
    video(5, 10);
    video(3, 0x80);
    video(7, 0x00);
    video(6, 0x00);
    video(0, 0xfc);
    video(1, 0x80);
    expect_pens(board, {{16, 10, 8},
                        {17, 11, 8},
                        {18, 11, 8},
                        {19, 12, 8},
                        {17, 10, 0},
                        {20, 12, 0},
                        {20, 13, 0}});

    // Two bytes of R stored at 0x2100 by command 2, then a block of one pass and two lines.
    video(2, 0x12);
    video(0, 0x00);
    video(1, 0x21);
    video(3, 0xf0);
    video(7, 0x00);
    video(3, 0x0f);
    video(7, 0x00);
    video(2, 0x13);
    video(6, 0xff);
    video(0, 0x00);
    video(1, 0x21);
    video(5, 20);
    video(4, 40);
    expect_pens(board, {{40, 20, 8},
                        {43, 20, 8},
                        {44, 20, 0},
                        {44, 21, 8},
                        {47, 21, 8},
                        {43, 21, 0},
                        {40, 22, 0}});
}

}  // namespace
}  // namespace vesk
