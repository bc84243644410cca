// The second video controller's text layer, probed on each board that has one: its characters
// pixel by pixel, from the character RAM of Truxton II and FixEight (a row in four words, a pixel a
// nibble of each word's low byte, the left one in the high nibble), from Batrider's buffer (a row
// in two words, the low byte's nibbles and then the high byte's) and from the ROM of Mahou
// Daisakusen (a row in four bytes); each drawn upright and with the text turned by its line select.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

enum class Font { ram, batrider, rom };

struct TextWiring {
    const char* game;
    Font font;
    u32 text;         // the text RAM: 64 columns of 32 rows, a word a tile
    u32 line_select;  // word 0's bit 15 turns the text upright
    u32 line_scroll;  // a word a line
    u32 characters;   // the character RAM, or Batrider's window into its buffer
    u32 code;         // the character that the window's first row begins
};
constexpr TextWiring text_wirings[] = {
    {"truxton2", Font::ram, 0x400000, 0x402000, 0x403000, 0x500000, 1},
    {"fixeight", Font::ram, 0x500000, 0x502000, 0x503000, 0x600000, 1},
    // The window at 0x203400 lands 0x3400 bytes into the buffer: character 0x1a0.
    {"batrider", Font::batrider, 0x200000, 0x203000, 0x203200, 0x203400, 0x1a0},
    {"mahoudai", Font::rom, 0x500000, 0x502000, 0x503000, 0, 1},
};

// The eight pens of a row, and that row as each font holds it.
struct TextRow {
    std::array<u8, 8> pens;
    std::array<u16, 4> ram;       // four words, each pixel pair in a low byte
    std::array<u16, 2> batrider;  // two words, low byte first
    std::array<u8, 4> rom;        // four bytes
};
constexpr TextRow text_rows[] = {
    {{15, 15, 15, 15, 15, 15, 15, 15},
     {0x00ff, 0x00ff, 0x00ff, 0x00ff},
     {0xffff, 0xffff},
     {0xff, 0xff, 0xff, 0xff}},  // the marker row at the top
    {{1, 2, 3, 4, 5, 6, 7, 8},
     {0x0012, 0x0034, 0x0056, 0x0078},
     {0x3412, 0x7856},
     {0x12, 0x34, 0x56, 0x78}},
    {{9, 10, 11, 12, 13, 14, 0, 1},
     {0xff9a, 0xffbc, 0xffde, 0xff01},
     {0xbc9a, 0x01de},
     {0x9a, 0xbc, 0xde, 0x01}},
    {{8, 0, 0, 0, 0, 0, 0, 0},
     {0x0080, 0x0000, 0x0000, 0x0000},
     {0x0080, 0x0000},
     {0x80, 0x00, 0x00, 0x00}},
    {{0, 0, 0, 0, 0, 0, 0, 1},
     {0x0000, 0x0000, 0x0000, 0x0001},
     {0x0000, 0x0100},
     {0x00, 0x00, 0x00, 0x01}},
    {{0, 0, 4, 0, 0, 0, 0, 0},
     {0x0000, 0x0040, 0x0000, 0x0000},
     {0x4000, 0x0000},
     {0x00, 0x40, 0x00, 0x00}},
};
constexpr u32 text_colour = 2;  // of the text's own 64, which start at colour 64
constexpr u32 text_column = 30;
constexpr u32 text_row = 6;

RomFiller rom_font(u32 code) {
    return [code](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX2) return;
        std::ranges::fill(bytes, 0);
        for (u32 r = 0; r < std::size(text_rows); ++r) {
            for (u32 i = 0; i < 4; ++i) bytes[32 * code + 4 * r + i] = text_rows[r].rom[i];
        }
    };
}

void write_font(BoardRig& board, const TextWiring& wiring) {
    for (u32 r = 0; r < std::size(text_rows); ++r) {
        if (wiring.font == Font::ram) {
            for (u32 i = 0; i < 4; ++i) {
                board.write<u16>(wiring.characters + 64 * wiring.code + 8 * r + 2 * i,
                                 text_rows[r].ram[i]);
            }
        } else if (wiring.font == Font::batrider) {
            for (u32 i = 0; i < 2; ++i)
                board.write<u16>(wiring.characters + 4 * r + 2 * i, text_rows[r].batrider[i]);
        }
    }
}

// Upright, with every line scroll at the unflipped offset 468, a character lands at 8 times its
// column and row. Turned, the layer is mirrored in both axes across its 512 x 256 pixels and moved
// by the column scroll of -16, the lines at the flipped offset 42: on the 512 x 512 screen the
// layer's origin goes to 512 - 512 - 0 across and 512 - 256 - 16 down, so pixel (px, py) of column
// c and row r lands at 511 - 8c - px and (240 + 255 - 8r - py) mod 256 = 239 - 8r - py.
TEST(Toaplan2Video, EveryTextRowDrawsThePensItsFontGives) {
    for (const TextWiring& wiring : text_wirings) {
        for (const bool turned : {false, true}) {
            SCOPED_TRACE(std::string(wiring.game) + (turned ? ", turned" : ", upright"));
            BoardRig board(wiring.game,
                           wiring.font == Font::rom ? rom_font(wiring.code) : graphics_of(0x00));
            // Bit 15 set and then clear: a write that changes nothing does nothing.
            board.write<u16>(wiring.line_select, 0x8000);
            if (turned) board.write<u16>(wiring.line_select, 0x0000);
            for (u32 line = 0; line < 0x100; ++line)
                board.write<u16>(wiring.line_scroll + 2 * line, turned ? 42 : 468);
            write_font(board, wiring);
            board.write<u16>(wiring.text + 2 * (64 * text_row + text_column),
                             u16(text_colour << 10 | wiring.code));
            if (wiring.font == Font::batrider) board.write<u16>(0x500080, 0);
            board.draw();

            const u32 base = (64 + text_colour) * 16;
            const int left = turned ? 511 - 8 * int(text_column) - 7 : 8 * int(text_column);
            const int top = turned ? 239 - 8 * int(text_row) - 7 : 8 * int(text_row);
            const Rectangle marker = board.extent_of(base + 15);
            EXPECT_EQ(marker,
                      (Rectangle{left, left + 7, turned ? top + 7 : top, turned ? top + 7 : top}));
            for (int r = 0; r < int(std::size(text_rows)); ++r) {
                const int y = turned ? top + 7 - r : top + r;
                for (int x = 0; x < 8; ++x) {
                    const u8 pen = text_rows[r].pens[size_t(x)];
                    const u32 drawn = board.color_at(turned ? left + 7 - x : left + x, y);
                    if (pen) {
                        EXPECT_EQ(drawn, base + pen) << "row " << r << ", pixel " << x;
                    } else {
                        EXPECT_FALSE(drawn > base && drawn < base + 16)
                            << "row " << r << ", pixel " << x;
                    }
                }
            }
        }
    }
}

// The text layer is made upright, and only a write that changes line select word 0 turns it: at
// the start, after a write of 0 there, and after a state load, the text stands as made.
TEST(Toaplan2Video, TheTextStandsUprightUntilItsLineSelectChanges) {
    const TextWiring& truxton2 = text_wirings[0];
    for (const char* step : {"at the start", "after a write of 0", "after a load"}) {
        SCOPED_TRACE(step);
        BoardRig board(truxton2.game, graphics_of(0x00));
        const std::string done = step;
        if (done != "at the start") board.write<u16>(truxton2.line_select, 0);
        for (u32 line = 0; line < 0x100; ++line)
            board.write<u16>(truxton2.line_scroll + 2 * line, 468);
        write_font(board, truxton2);
        board.write<u16>(truxton2.text + 2 * (64 * text_row + text_column),
                         u16(text_colour << 10 | truxton2.code));
        if (done == "after a load") {
            ASSERT_TRUE(state_image_load(state_image_save()));
        }
        board.draw();
        const u32 marker = (64 + text_colour) * 16 + 15;
        EXPECT_EQ(board.extent_of(marker),
                  (Rectangle{8 * int(text_column), 8 * int(text_column) + 7, 8 * int(text_row),
                             8 * int(text_row)}));
    }
    // Turned and loaded, it stays turned.
    BoardRig board(truxton2.game, graphics_of(0x00));
    board.write<u16>(truxton2.line_select, 0x8000);
    board.write<u16>(truxton2.line_select, 0);
    for (u32 line = 0; line < 0x100; ++line) board.write<u16>(truxton2.line_scroll + 2 * line, 42);
    write_font(board, truxton2);
    board.write<u16>(truxton2.text + 2 * (64 * text_row + text_column),
                     u16(text_colour << 10 | truxton2.code));
    ASSERT_TRUE(state_image_load(state_image_save()));
    board.draw();
    EXPECT_EQ(board.extent_of((64 + text_colour) * 16 + 15).min_x, 511 - 8 * int(text_column) - 7);
}

// A controller's ports: the pointer, the data, the register select and the control data.
struct Controller {
    const char* game;
    int number;
    u32 pointer, data, select, control;
};
constexpr Controller controllers[] = {
    {"tekipaki", 0, 0x140000, 0x140004, 0x140008, 0x14000c},
    {"dogyuun", 0, 0x300000, 0x300004, 0x300008, 0x30000c},
    {"dogyuun", 1, 0x500000, 0x500004, 0x500008, 0x50000c},
    {"batsugun", 0, 0x300000, 0x300004, 0x300008, 0x30000c},
    {"batsugun", 1, 0x500000, 0x500004, 0x500008, 0x50000c},
    {"batrider", 0, 0x40000c, 0x400008, 0x400004, 0x400000},
};

void set_register(BoardRig& board, const Controller& vc, u16 reg, u16 value) {
    board.write<u16>(vc.select, reg);
    board.write<u16>(vc.control, value);
}

void write_at(BoardRig& board, const Controller& vc, u16 pointer, std::span<const u16> words) {
    board.write<u16>(vc.pointer, pointer);
    for (const u16 word : words) board.write<u16>(vc.data, word);
}

// Each register takes its offset off the value written: the layers' 0x1d6, 0x1d8, 0x1da across and
// 0x1ef down upright, 0x229, 0x227, 0x225 and 0x210 flipped; the sprites' 0x1cc and 0x1ef, 0x17b
// and 0x108. A layer is 32 x 32 tiles of 16 pixels on a 512 x 512 screen: upright, the tile at
// column c and row r has its corner at (16c, 16r) less the scroll; flipped in x the layer is
// mirrored and its origin moves to the scroll, so that the corner lands at scroll + 511 - 16c.
TEST(Toaplan2Video, EveryLayerAndSpriteLandsWhereItsRegistersPutIt) {
    struct Case {
        const char* name;
        std::array<std::pair<u16, u16>, 2> registers;
        u16 pointer;  // of the layer's tile, or of sprite 0
        std::array<u16, 4> words;
        bool sprite;
        u32 code;  // Batrider's takes bits 15 and up from the bank registers, all 0 at the start
        u32 colour;
        Rectangle corner;
    };
    // The tile at column 15, row 5; the sprite at (100, 50).
    constexpr u16 tile = 2 * (32 * 5 + 15);
    constexpr Case cases[] = {
        {"background",
         {{{0x00, 0x1d6}, {0x01, 0x1ef}}},
         tile,
         {0x0305, 0x0012},
         false,
         0x12,
         5,
         pixel(240, 80)},
        {"background scrolled",
         {{{0x00, 0x1d6 + 3}, {0x01, 0x1ef + 2}}},
         tile,
         {0x0305, 0x0012},
         false,
         0x12,
         5,
         pixel(237, 78)},
        // Across at scroll 0: 511 - 240; down at scroll 256: (256 + 511 - 80) mod 512.
        {"foreground flipped",
         {{{0x82, 0x227}, {0x83, 0x210 + 256}}},
         0x800 + tile,
         {0x0a07, 0x0034},
         false,
         0x34,
         7,
         pixel(271, 175)},
        {"top layer flipped in x",
         {{{0x84, 0x225}, {0x05, 0x1ef}}},
         0x1000 + tile,
         {0x0f7f, 0x0056},
         false,
         0x56,
         0x7f,
         pixel(271, 80)},
        {"sprite",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0x8408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(100, 50)},
        {"sprite scrolled",
         {{{0x06, 0x1cc + 4}, {0x07, 0x1ef + 6}}},
         0x1800,
         {0x8408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(96, 44)},
        // Flipped in x the sprite starts 7 to the left, and its first pixel is its rightmost.
        {"sprite flipped in x",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0x9408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(100, 50)},
        {"sprite flipped in y",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0xa408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(100, 50)},
        // Two by two: the fourth tile at (108, 58), and with the entry flipped in x at 93 - 8.
        {"sprite's last tile",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0x8408, 0x0040, 100 << 7 | 1, 50 << 7 | 1},
         true,
         0x43,
         2,
         pixel(108, 58)},
        {"sprite's last tile flipped in x",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0x9408, 0x0040, 100 << 7 | 1, 50 << 7 | 1},
         true,
         0x43,
         2,
         pixel(92, 58)},
        // The controller's flips: 320 - x and 240 - y, drawn turned.
        {"sprite on a flipped screen",
         {{{0x86, 0x17b}, {0x87, 0x108}}},
         0x1800,
         {0x8408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(220 + 7, 190 + 7)},
        // The entry's own flip against the controller's: X - 7, then 320 - X, facing right.
        {"sprite flipped in x on a flipped screen",
         {{{0x86, 0x17b}, {0x87, 0x108}}},
         0x1800,
         {0x9408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(227, 190 + 7)},
        // Every bit of the six-bit colour.
        {"sprite's colour",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0x84b4, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         0x2d,
         pixel(100, 50)},
        {"sprite's other colour",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0x8448, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         0x12,
         pixel(100, 50)},
        {"sprite's high code bits",
         {{{0x06, 0x1cc}, {0x07, 0x1ef}}},
         0x1800,
         {0x8409, 0x0040, 100 << 7, 50 << 7},
         true,
         0x10040,
         2,
         pixel(100, 50)},
    };
    for (const Controller& vc : controllers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << vc.game << " controller " << vc.number << ", " << c.name);
            BoardRig board(vc.game, graphics_of(0x00));
            for (const auto& [reg, value] : c.registers) set_register(board, vc, reg, value);
            write_at(board, vc, c.pointer, c.words);
            if (c.sprite) board.run_frames(2);  // sprites show two frames after they are written
            const int set = 2 * vc.number + (c.sprite ? 1 : 0);
            const u32 count = Machine->gfx[set]->element_count;
            const u32 code =
                std::string(vc.game) == "batrider" && c.sprite ? c.code & 0x7fff : c.code;
            EXPECT_EQ(corner_of({.set = set, .code = code % count, .color = c.colour}), c.corner);
        }
    }
}

// The Pipi & Bibis bootleg maps the controller's RAM: an access at word o of the layers sets the
// pointer to o, at word o of the sprites to o + 0x1800. Its scroll words become control data
// writes to registers 0 to 7 of value - 31, + 495, - 29, + 495, - 27, + 495, + 468 and + 503, which
// the registers' own offsets then take off: a layer's X lands 31 + 0x1d6 = 501 past its word, the
// sprites' 8 short of theirs. Only full words count.
TEST(Toaplan2Video, TheBootlegsMappedRamAndScrollWordsReachTheController) {
    struct Case {
        const char* name;
        std::array<std::pair<u32, u16>, 2> scrolls;  // word offsets and values
        u32 at;                                      // where the entry's words go
        std::array<u16, 4> words;
        bool sprite;
        u32 code, colour;
        Rectangle corner;
    };
    constexpr u32 tile = 0x180000 + 2 * 2 * (32 * 5 + 15);
    const Case cases[] = {
        {"background at scroll 0",
         {{{0, 0x1f5}, {1, 0}}},
         tile,
         {0x0305, 0x0012},
         false,
         0x12,
         5,
         pixel(240, 80)},
        {"background at its word 0",
         {{{0, 0}, {1, 0}}},
         tile,
         {0x0305, 0x0012},
         false,
         0x12,
         5,
         pixel(240 + 501 - 512, 80)},
        {"foreground",
         {{{2, 0x1f5}, {3, 4}}},
         tile + 0x1000,
         {0x0a07, 0x0034},
         false,
         0x34,
         7,
         pixel(240, 76)},
        {"top layer",
         {{{4, 0x1f5 + 2}, {5, 0}}},
         tile + 0x2000,
         {0x0f7f, 0x0056},
         false,
         0x56,
         0x7f,
         pixel(238, 80)},
        {"sprite at its words 0",
         {{{6, 0}, {7, 0}}},
         0x083000,
         {0x8408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(92, 42)},
        {"sprite at scroll 0",
         {{{6, 0xfff8}, {7, 0xfff8}}},
         0x083000,
         {0x8408, 0x0040, 100 << 7, 50 << 7},
         true,
         0x40,
         2,
         pixel(100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("pipibibi", graphics_of(0x00));
        for (const auto& [word, value] : c.scrolls) board.write<u16>(0x188000 + 2 * word, value);
        for (u32 i = 0; i < (c.sprite ? 4u : 2u); ++i) board.write<u16>(c.at + 2 * i, c.words[i]);
        EXPECT_EQ(board.read<u16>(c.at + 2), c.words[1]) << "a read at the word's own place";
        if (c.sprite) board.run_frames(2);
        EXPECT_EQ(corner_of({.set = c.sprite ? 1 : 0, .code = c.code, .color = c.colour}),
                  c.corner);
        // A byte written to a scroll word changes nothing.
        board.write<u8>(0x188000 + 2 * c.scrolls[0].first + 1, 0x40);
        EXPECT_EQ(corner_of({.set = c.sprite ? 1 : 0, .code = c.code, .color = c.colour}),
                  c.corner);
    }
}

// Within a controller, for each priority the three layers and then the sprites; of two sprites the
// later entry. Dogyuun draws all of its second controller under its first; Batsugun, priority by
// priority, the second's background and then all of the first, and then the second's other layers
// and sprites over everything.
TEST(Toaplan2Video, WhatIsDrawnLaterLiesOnTop) {
    struct Element {
        int controller;
        u16 pointer;   // a tile at column 15, row 5, or a sprite at (240, 80)
        u16 priority;  // or category
        u32 code;
        u8 pen;
    };
    struct Case {
        const char* game;
        const char* name;
        Element under, over;
    };
    constexpr u16 bg = 2 * (32 * 5 + 15);
    constexpr u16 fg = 0x800 + bg;
    constexpr u16 top = 0x1000 + bg;
    constexpr u16 sprite0 = 0x1800;
    constexpr u16 sprite1 = 0x1804;
    constexpr Case cases[] = {
        {"tekipaki",
         "a sprite over a tile of its priority",
         {0, top, 5, 1, 1},
         {0, sprite0, 5, 2, 2}},
        {"tekipaki",
         "a tile of the next priority over a sprite",
         {0, sprite0, 5, 2, 2},
         {0, bg, 6, 1, 1}},
        {"tekipaki", "the top layer over the background", {0, bg, 3, 1, 1}, {0, top, 3, 3, 3}},
        {"tekipaki",
         "the later sprite over the earlier",
         {0, sprite0, 5, 2, 2},
         {0, sprite1, 5, 3, 3}},
        {"tekipaki",
         "the later sprite, pens swapped",
         {0, sprite0, 5, 3, 3},
         {0, sprite1, 5, 2, 2}},
        {"dogyuun",
         "the first controller over the second",
         {1, sprite0, 15, 2, 2},
         {0, bg, 0, 1, 1}},
        {"batsugun",
         "the second's background under the first's of its priority",
         {1, bg, 5, 1, 1},
         {0, bg, 5, 1, 2}},
        {"batsugun",
         "the second's background over the first's sprites of a lower priority",
         {0, sprite0, 5, 2, 2},
         {1, bg, 6, 1, 1}},
        {"batsugun",
         "the second's foreground over the first",
         {0, sprite0, 15, 2, 2},
         {1, fg, 0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << ": " << c.name);
        BoardRig board(c.game, graphics_of(0x00));
        std::array<u32, 2> pens{};
        int which = 0;
        for (const Element& e : {c.under, c.over}) {
            const auto found = std::ranges::find_if(controllers, [&](const Controller& v) {
                return std::string(v.game) == c.game && v.number == e.controller;
            });
            ASSERT_NE(found, std::end(controllers));
            const Controller& vc = *found;
            for (const auto& [reg, value] :
                 std::initializer_list<std::pair<u16, u16>>{{0x00, 0x1d6},
                                                            {0x01, 0x1ef},
                                                            {0x02, 0x1d8},
                                                            {0x03, 0x1ef},
                                                            {0x04, 0x1da},
                                                            {0x05, 0x1ef},
                                                            {0x06, 0x1cc},
                                                            {0x07, 0x1ef}}) {
                set_register(board, vc, reg, value);
            }
            const bool sprite = e.pointer >= sprite0;
            const int set = 2 * e.controller + (sprite ? 1 : 0);
            fill_element(set, e.code, e.pen);
            if (sprite) {
                const u16 words[] = {u16(0x8000 | e.priority << 8 | 1 << 2), u16(e.code),
                                     240 << 7 | 1, 80 << 7 | 1};
                write_at(board, vc, e.pointer, words);
            } else {
                const u16 words[] = {u16(e.priority << 8 | 1), u16(e.code)};
                write_at(board, vc, e.pointer, words);
            }
            pens[size_t(which++)] = Machine->gfx[set]->colortable[16 + e.pen];
        }
        board.run_frames(2);
        board.draw();
        EXPECT_EQ(board.color_at(244, 84), pens[1]);
        EXPECT_NE(pens[0], pens[1]);
    }
}

}  // namespace
}  // namespace vesk
