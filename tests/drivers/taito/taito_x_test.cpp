// The X system's free sprites, and Volfied's masked pixel RAM and its two pages.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/state_probe.h"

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

// The sprite sets pixel by pixel: four planes at the half region and 8 bits apart, the right half
// of each row 128 bits on (64 on Balloon Brothers, whose planes are quarters of its region);
// Volfied's PC090OJ sprites, four bits packed, from colour 4096.
TEST(TaitoX, TheSpriteSetsPixelByPixel) {
    const u32 half = 0x100000 * 8;
    const u32 quarter = 0x20000 * 8;
    const struct {
        const char* game;
        Layout layout;
    } cases[] = {
        {"gigandes",
         {0,
          REGION_TYPE_GFX1,
          0x200000,
          0,
          16384,
          {half + 8, half, 8, 0},
          run(0, 8) + run(128, 8),
          run(0, 8, 16) + run(256, 8, 16),
          512,
          0,
          256}},
        {"ballbros",
         {0,
          REGION_TYPE_GFX1,
          0x80000,
          0,
          4096,
          {3 * quarter, 2 * quarter, quarter, 0},
          run(0, 8) + run(64, 8),
          run(0, 8, 8) + run(128, 8, 8),
          256,
          0,
          256}},
        {"volfied",
         {0,
          REGION_TYPE_GFX1,
          0xc0000,
          0,
          6144,
          {0, 1, 2, 3},
          run(0, 16, 4),
          run(0, 16, 64),
          1024,
          4096,
          256}},
    };
    for (const auto& [game, layout] : cases) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_layout(layout);
    }
}

// Column 2's fourth entry (global 67), its scrolls at bytes 0x440 and 0x448 and its x high bit in
// bit 2 of byte 0x604: x = (16 + 0x130 + 16) & 0x1ff = 336; d = 0x40 - 2 * 8 = 0x30, so y is
// 0x109 - 0x30 = 217 upright and 0x30 - 7 = 41 flipped, turned round.
TEST(TaitoX, ABackgroundColumnEntryLandsWhereItsScrollsSay) {
    BoardRig board("gigandes", graphics_of(0x00));
    board.write<u16>(spritecode + 2 * (0x400 + 67), 0x0021);
    board.write<u16>(spritecode + 2 * (0x600 + 67), 5 << 11);
    board.write<u16>(spriteylow + 0x440, 0x40);
    board.write<u16>(spriteylow + 0x448, 0x30);
    board.write<u16>(spriteylow + 0x604, 1 << 2);
    EXPECT_EQ(corner_of({.code = 0x21, .color = 5}), pixel(336, 217));
    board.write<u16>(spriteylow + 0x600, 0x40);
    EXPECT_EQ(corner_of({.code = 0x21, .color = 5}), pixel(336 + 15, 41 + 15));
    // Its high bit lies in the other byte for columns 8-15: column 2 without it is at 80.
    board.write<u16>(spriteylow + 0x600, 0);
    board.write<u16>(spriteylow + 0x604, 0);
    board.write<u16>(spriteylow + 0x606, 1 << 2);
    EXPECT_EQ(corner_of({.code = 0x21, .color = 5}), pixel(80, 217));
}

// Each entry's own flips (code bits 15 and 14), inverted by the screen flip, and its five colour
// bits: free sprite 3 at x 100 + 16, y byte 0x80 (y 0x7a, or 0x8a flipped); column 2's entry 67 as
// above (336, 217, or 41 flipped). The corner shown is the element's own top left pixel.
TEST(TaitoX, EachEntrysOwnFlipsAndItsFiveColourBits) {
    const struct {
        bool background;
        u16 flips;
        bool screen_flipped;
        int x, y;
    } cases[] = {
        {false, 0x0000, false, 116, 0x7a},          {false, 0x8000, false, 116 + 15, 0x7a},
        {false, 0x4000, false, 116, 0x7a + 15},     {false, 0xc000, false, 116 + 15, 0x7a + 15},
        {false, 0x0000, true, 116 + 15, 0x8a + 15}, {false, 0x8000, true, 116, 0x8a + 15},
        {false, 0x4000, true, 116 + 15, 0x8a},      {true, 0x0000, false, 336, 217},
        {true, 0x8000, false, 336 + 15, 217},       {true, 0x4000, false, 336, 217 + 15},
        {true, 0x8000, true, 336, 41 + 15},         {true, 0x4000, true, 336 + 15, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.background << " " << c.flips << " " << c.screen_flipped);
        BoardRig board("gigandes", graphics_of(0x00));
        const u16 colour = 0x1b;
        if (c.background) {
            board.write<u16>(spritecode + 2 * (0x400 + 67), u16(c.flips | 0x21));
            board.write<u16>(spritecode + 2 * (0x600 + 67), u16(colour << 11));
            board.write<u16>(spriteylow + 0x440, 0x40);
            board.write<u16>(spriteylow + 0x448, 0x30);
            board.write<u16>(spriteylow + 0x604, 1 << 2);
        } else {
            free_sprite(board, u16(c.flips | 0x21), u16(colour << 11 | 100), 0x80);
        }
        board.write<u16>(spriteylow + 0x600, c.screen_flipped ? 0x40 : 0);
        EXPECT_EQ(corner_of({.code = 0x21, .color = colour}), pixel(c.x, c.y));
    }
}

// Before the program writes anything the screen is pen 0x1f0. The free sprites go from 511 down
// to 0, so the lower number is on top, and all of them over the background.
TEST(TaitoX, TheStartAndTheStackingOrder) {
    BoardRig board("gigandes", graphics_of(0x00));
    board.draw();
    EXPECT_EQ(board.color_at(16, 16), 0x1f0u);
    EXPECT_EQ(board.color_at(399, 255), 0x1f0u);

    fill_element(0, 1, 7);
    fill_element(0, 2, 9);
    const auto sprite = [&](u32 i, u16 code, u16 colour) {
        board.write<u16>(spritecode + 2 * i, code);
        board.write<u16>(spritecode + 2 * (0x200 + i), u16(colour << 11 | 100));
        board.write<u16>(spriteylow + 2 * i, 0x80);  // y 0x7a
    };
    board.write<u16>(spritecode + 2 * 0x400, 2);  // column 0, entry 0: at (116, 0x7a) too
    board.write<u16>(spritecode + 2 * 0x600, 6 << 11);
    board.write<u16>(spriteylow + 0x408, 100);
    board.write<u16>(spriteylow + 0x400, 0x109 - 0x7a);
    const struct {
        u16 code0, colour0, code1, colour1;
        u32 top;
    } cases[] = {
        {1, 3, 2, 4, 3 * 16 + 7},
        {2, 4, 1, 3, 4 * 16 + 9},
        {0, 0, 1, 3, 3 * 16 + 7},  // sprite 0 left out: sprite 1 over the background
        {0, 0, 0, 0, 6 * 16 + 9},
    };
    for (const auto& c : cases) {
        sprite(0, c.code0, c.colour0);
        sprite(1, c.code1, c.colour1);
        board.draw();
        EXPECT_EQ(board.color_at(124, 0x7a + 8), c.top) << c.code0 << " " << c.code1;
    }
}

// The switches a nibble a word at 0x500000-0x500006, the players and coins at 0x900000-0x900004.
TEST(TaitoX, EveryPortWhereItsHandlerReadsIt) {
    {
        BoardRig board("gigandes");
        set_switches(0, 0xa5);
        set_switches(1, 0x3c);
        const u16 nibbles[] = {0x5, 0xa, 0xc, 0x3, 0};
        for (u32 offset = 0; offset < 5; ++offset) {
            EXPECT_EQ(board.read<u16>(0x500000 + 2 * offset), nibbles[offset]) << offset;
        }
    }
    expect_port_reads("gigandes", {{0x900000, 2}, {0x900002, 3}, {0x900004, 4}}, 16);
}

// The sound CPU's bank 2 at 0x4000 is the region's 0x10000 + ((data - 1) & 3) x 0x4000; a loaded
// state brings the bank back. (The program's file continues at 0x10000 after its first 16 KB.)
TEST(TaitoX, TheSoundBankAndALoadedState) {
    BoardRig board("superman",
                   region_with(REGION_TYPE_CPU2,
                               {{0x4000, {0x11}}, {0x8000, {0x22}}, {0xc000, {0x33}}}, 0x10000));
    const struct { u8 data, seen; } cases[] = {{1, 0x11}, {2, 0x22}, {3, 0x33}, {6, 0x22}};
    for (const auto& [data, seen] : cases) {
        board.write(0xf200, data, 1);
        EXPECT_EQ(board.read(0x4000, 1), seen) << int(data);
    }
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0xf200, 3, 1); }, [&] { board.write(0xf200, 1, 1); },
        [&] { return std::vector<u32>{board.read(0x4000, 1)}; });
}

// Each board's chips at the levels their Parts give (the SSG's channels named A to C): the
// YM2610's SSG at 25 and its FM at 100 a
// side, Twin Hawk's YM2151 at 45 a side, Volfied's YM2203 FM 60 and SSG 15.
TEST(TaitoX, EachBoardsSoundLevels) {
    expect_games_channel_levels({
        {"superman", {{"YM2610 #0 Ch ", 25}, {"YM2610 #0 Ch", 100}}},
        {"gigandes", {{"YM2610 #0 Ch ", 25}, {"YM2610 #0 Ch", 100}}},
        {"twinhawk", {{"YM2151 #0 Ch", 45}}},
        {"volfied", {{"YM2203 #0 Ch ", 15}, {"YM2203", 60}}},
    });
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

// Every branch of the pen rule: bits 6-8 give pen bits 8-10; with bit 15 clear bits 0-3 give the
// low bits, with bits 15 and 13 set the pen is 0x800 plus those, with 15 alone bits 9-12 join.
TEST(Volfied, EveryWordGivesThePenItsRuleSays) {
    BoardRig board("volfied");
    board.write<u16>(video_mask, 0xffff);
    const struct {
        u16 word;
        u32 pen;
    } cases[] = {
        {0x01cf, 0x70f}, {0x0030, 0x000}, {0x7e05, 0x005}, {0x9e40, 0x90f},
        {0xa0c0, 0xb00}, {0xbe4f, 0x900}, {0x8000, 0x800}, {0xd3ff, 0xf09},
    };
    for (u32 x = 0; x < std::size(cases); ++x) {
        board.write<u16>(video_ram + 2 * (50 * 512 + 20 + x), cases[x].word);
    }
    board.draw();
    for (u32 x = 0; x < std::size(cases); ++x) {
        EXPECT_EQ(board.color_at(int(20 + x), 50), cases[x].pen) << std::hex << cases[x].word;
    }
}

// A byte write changes only its own lane, and only the mask's bits there; the control word reads
// 0x60 whatever was written to it.
TEST(Volfied, AByteWriteGoesThroughTheMaskOnItsLane) {
    BoardRig board("volfied");
    board.write<u16>(video_mask, 0xffff);
    board.write<u16>(video_ram + 2 * 7, 0x1234);
    board.write<u16>(video_mask, 0x0ff0);
    board.write(video_ram + 2 * 7 + 1, 0xab);
    EXPECT_EQ(board.read<u16>(video_ram + 2 * 7), 0x12a4);
    board.write(video_ram + 2 * 7, 0xcd);
    EXPECT_EQ(board.read<u16>(video_ram + 2 * 7), 0x1da4);
    board.write<u16>(video_ctrl, 0xffff);
    EXPECT_EQ(board.read<u16>(video_ctrl), 0x60);
}

// The pixel RAM and the page shown come back with a loaded state, every line drawn again.
TEST(Volfied, ALoadShowsThePagesAsSaved) {
    BoardRig board("volfied");
    const auto fill_line = [&](u32 page, u32 y, u16 word) {
        for (u32 x = 0; x < 320; ++x) board.write<u16>(video_ram + 2 * (page + y * 512 + x), word);
    };
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write<u16>(video_mask, 0xffff);
            fill_line(0, 100, 0x0045);
            fill_line(0x20000, 120, 0x8600);
        },
        [&] {
            fill_line(0, 100, 0x0003);
            board.write<u16>(video_ctrl, 1);
        },
        [] { return draw_picture(); });
}

// The switches through the YM2203's ports A and B: registers 14 and 15.
TEST(Volfied, TheSwitchesThroughTheSoundChipsPorts) {
    BoardRig board("volfied");
    set_switches(0, 0x5a);
    set_switches(1, 0xc3);
    for (const auto& [reg, value] : {std::pair{0x0e, 0x5a}, std::pair{0x0f, 0xc3}}) {
        board.write(0x9000, u8(reg), 1);
        EXPECT_EQ(board.read(0x9001, 1), value) << reg;
    }
}

}  // namespace
}  // namespace vesk
