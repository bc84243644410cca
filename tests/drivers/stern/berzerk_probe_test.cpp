// The Berzerk board against the values its description gives: each of the ALU's sixteen logic
// functions, the pixels of a byte in its cell's two colours, a colour byte redrawing its cell,
// the fixed palette, the ALU through a reset, and the switch banks at the ports where the program
// reads them.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 video = 0x4000, alu = 0x6000, colors = 0x8000;
constexpr u32 alu_control = 0x4b;

// s = 0xa0 written through the window, unshifted, over v = 0xcc on the screen.
TEST(BerzerkProbe, EachLogicFunctionCombinesTheByteWithTheScreen) {
    const u8 results[16] = {0xa0, 0xec, 0xb3, 0xff, 0x80, 0xcc, 0x93, 0xdf,
                            0x20, 0x6c, 0x33, 0x7f, 0x00, 0x4c, 0x13, 0x5f};
    BoardRig board("berzerk");
    for (int function = 0; function < 16; ++function) {
        board.write(video + 0x500, 0xcc);
        board.out(alu_control, u8(function << 4));
        board.write(alu + 0x500, 0xa0);
        EXPECT_EQ(board.read(video + 0x500), results[function]) << "function " << function;
        EXPECT_EQ(board.read(alu + 0x500), results[function]) << "function " << function;
    }
}

// Line 40, x 16-23 is video byte 40 x 32 + 2 and colour byte 10 x 32 + 2. The byte 0xa5 lights
// x 16, 18, 21 and 23: the first two in the high nibble's colour, the others in the low's.
TEST(BerzerkProbe, AByteLightsItsPixelsInItsCellsColours) {
    for (const char* game : {"berzerk", "frenzy"}) {
        BoardRig board(game);
        board.write(colors + 10 * 32 + 2, 0x53);
        board.write(video + 40 * 32 + 2, 0xa5);
        board.draw();
        const u32 pens[8] = {5, 0, 5, 0, 0, 3, 0, 3};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(board.color_at(16 + i, 40), pens[i]) << game << i;
        // A new colour byte redraws the lit pixels of all four lines of its cell.
        board.write(video + 43 * 32 + 2, 0x80);
        board.write(colors + 10 * 32 + 2, 0x21);
        board.draw();
        EXPECT_EQ(board.color_at(16, 40), 2u) << game;
        EXPECT_EQ(board.color_at(21, 40), 1u) << game;
        EXPECT_EQ(board.color_at(16, 43), 2u) << game;
    }
}

TEST(BerzerkProbe, TheFixedPaletteHasItsSixteenColours) {
    BoardRig board("berzerk");
    const struct {
        u32 color;
        Rgb rgb;
    } cases[] = {{0, {0, 0, 0}},           {1, {0xff, 0, 0}},        {4, {0, 0, 0xff}},
                 {6, {0, 0xff, 0xff}},     {8, {0x40, 0x40, 0x40}},  {9, {0xff, 0x40, 0x40}},
                 {12, {0x40, 0x40, 0xff}}, {14, {0x40, 0xff, 0xff}}, {15, {0xff, 0xff, 0xff}}};
    for (const auto& c : cases) EXPECT_EQ(palette_get_color(c.color), c.rgb) << c.color;
}

// A reset clears the interrupt enables and leaves the ALU as it was: the shift still draws from the
// byte written before it.
TEST(BerzerkProbe, AResetKeepsTheAlu) {
    BoardRig board("berzerk");
    board.out(alu_control, 0x03);
    board.write(alu + 0x400, 0xff);
    request_machine_reset();
    board.run_frames(1);
    board.write(alu + 0x401, 0x00);
    EXPECT_EQ(board.read(video + 0x401), 0xe0);
}

// Ports 3 to 8 of each game's list at 0x60-0x65; the player 2 port's cabinet switch at 0x4a.
TEST(BerzerkProbe, EachSwitchBankIsReadAtItsPort) {
    struct Case {
        const char* game;
        int port;
        u8 address;
        u8 mask;
    };
    const Case cases[] = {
        {"berzerk", 2, 0x4a, 0x80}, {"berzerk", 3, 0x60, 0xc3}, {"berzerk", 4, 0x61, 0xc3},
        {"berzerk", 5, 0x62, 0x0f}, {"berzerk", 6, 0x63, 0x0f}, {"berzerk", 7, 0x64, 0x0f},
        {"berzerk", 8, 0x65, 0x01}, {"frenzy", 3, 0x60, 0xcf},  {"frenzy", 4, 0x61, 0x0c},
        {"frenzy", 5, 0x62, 0x0f},  {"frenzy", 6, 0x63, 0x0f},  {"frenzy", 7, 0x64, 0x0f},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        for (const u8 value : {u8(0x55), u8(0xaa)}) {
            set_switches(c.port, value & c.mask);
            EXPECT_EQ(board.in(c.address) & c.mask, value & c.mask)
                << c.game << " port " << c.port << " " << int(value);
        }
    }
}

// Both RAMs at their first shown cell and their last: colour byte 8 x 32 (0x100) colours lines
// 32-35 of x 0-7 and the next colour row (0x120) line 36 on; colour byte 0x7ff the last cell,
// lines 252-255 of x 248-255, whose last video byte (0x1fff) lights x 255 with its low nibble, and
// a new colour byte there redraws it.
TEST(BerzerkProbe, TheFirstAndLastCellsOfBothRams) {
    for (const char* game : {"berzerk", "frenzy"}) {
        BoardRig board(game);
        board.write(colors + 0x100, 0x50);
        board.write(colors + 0x120, 0x70);
        board.write(colors + 0x7ff, 0x0a);
        for (const int line : {32, 35, 36}) board.write(video + u32(line) * 32, 0x80);
        board.write(video + 0x1fff, 0x01);
        board.draw();
        EXPECT_EQ(board.color_at(0, 32), 5u) << game;
        EXPECT_EQ(board.color_at(0, 35), 5u) << game;
        EXPECT_EQ(board.color_at(0, 36), 7u) << game;
        EXPECT_EQ(board.color_at(255, 255), 10u) << game;
        EXPECT_EQ(board.color_at(248, 255), 0u) << game;
        board.write(colors + 0x7ff, 0x0c);
        board.draw();
        EXPECT_EQ(board.color_at(255, 255), 12u) << game;
    }
}

}  // namespace
}  // namespace vesk
