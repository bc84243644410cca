// SNK's 68000 boards (P.O.W., Search and Rescue, Street Smart, Ikari III) and Prehistoric Isle
// against the values their description gives: the characters' and sprite tiles' planes and
// pixels in each board's layout, a strip's tiles where its position words put them with the
// screen flipped and not, the order of the strips and layers, every input word where its handler
// reads it, the palette words, and the sound command's byte.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/input_port.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Zeros but for the bytes given.
std::vector<u8> bytes_at(size_t length, std::initializer_list<std::pair<size_t, u8>> set) {
    std::vector<u8> rom(length, 0);
    for (const auto& [at, value] : set) rom.at(at) = value;
    return rom;
}

struct Board {
    const char* game;
    u32 characters;  // the character RAM
    u32 sprites;     // the sprite RAM
    int cell_words;  // words a character cell takes
};

constexpr Board pow_board{"pow", 0x100000, 0x200000, 2};
constexpr Board searchar_board{"searchar", 0x200000, 0x100000, 2};
constexpr Board ikari3_board{"ikari3", 0x200000, 0x100000, 2};

// The characters: planes at bit offsets 0, 4, 0x40000 and 0x40004 (plane 0 the pen's high bit),
// pixel x at bit 67 - x (x < 4) or 7 - x, rows a byte apart; cell i at (8 x (i / 32), 8 x (i %
// 32)), its pen 0 clear. P.O.W.'s cell takes words 2i (the code's low byte) and 2i + 1 (the code's
// bits 8-11 in bits 4-7, the colour below); the later boards' word 2i the code's 12 bits under the
// colour (Street Smart's later set keeps P.O.W.'s cells). Character 1, row 0: pens 8, 4, 2, 1 and
// 15; colour 5's pens from 80.
TEST(Snk68Probe, TheCharactersPixelByPixel) {
    struct Case {
        const char* game;
        const char* low_planes;
        const char* high_planes;
        u32 address;
        std::vector<u16> words;
    } const cases[] = {
        {"pow", "dg9", "dg10", 0x100000, {0x0001, 0x0005}},
        {"searchar", "bh.7", "bh.8", 0x200000, {0x5001}},
        {"streetsm", "s2-9.25l", "s2-10.25m", 0x100000, {0x0001, 0x0005}},
        {"ikari3", "ik3-7.bin", "ik3-8.bin", 0x200000, {0x5001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, patterned_rom_with(
                                   {{c.low_planes, bytes_at(0x8000, {{24, 0x12}, {16, 0x11}})},
                                    {c.high_planes, bytes_at(0x8000, {{24, 0x48}, {16, 0x11}})}}));
        constexpr u32 cell = 5 * 32 + 3;  // at (40, 24)
        for (u32 n = 0; n < c.words.size(); ++n) {
            board.write<u16>(c.address + 4 * cell + 2 * n, c.words[n]);
        }
        board.draw();
        const u32 pens[] = {8, 4, 2, 1, 15};
        for (int x = 0; x < 5; ++x) EXPECT_EQ(board.color_at(40 + x, 24), 80 + pens[x]) << x;
    }
}

// A cell's code from its words, and where it lands with the screen flipped (bit 3 of the video
// control word): turned round the 256 x 256 screen. Ikari III's word 0x80ff shows code 0x2ca in
// colour 7.
TEST(Snk68Probe, ACellsCodeAndItsPlaceFlippedAndNot) {
    struct Case {
        const char* game;
        u32 address;
        std::vector<u16> words;
        bool flipped;
        ElementUse use;
        Rectangle corner;
    } const cases[] = {
        {"pow", 0x100000, {0x0034, 0x0056}, false, {0, 0x534, 6}, pixel(40, 24)},
        {"pow", 0x100000, {0x0034, 0x0056}, true, {0, 0x534, 6}, pixel(215, 231)},
        {"searchar", 0x200000, {0x9534}, false, {0, 0x534, 9}, pixel(40, 24)},
        {"searchar", 0x200000, {0x9534}, true, {0, 0x534, 9}, pixel(215, 231)},
        {"ikari3", 0x200000, {0x80ff}, false, {0, 0x2ca, 7}, pixel(40, 24)},
        {"ikari3", 0x200000, {0x70ff}, false, {0, 0x0ff, 7}, pixel(40, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " " << std::hex << c.words[0] << " flipped " << c.flipped);
        BoardRig board(c.game, graphics_of(0x00));
        if (c.flipped) board.write<u16>(0x0c0000, 0x0008);
        constexpr u32 cell = 5 * 32 + 3;
        for (u32 n = 0; n < c.words.size(); ++n) {
            board.write<u16>(c.address + 4 * cell + 2 * n, c.words[n]);
        }
        EXPECT_EQ(corner_of(c.use), c.corner);
    }
}

// The sprite tiles: P.O.W.'s and Ikari III's planes 0x80000 bytes apart (Ikari III's high plane
// at 0x140000, then 0, 0xa0000 and 0x1e0000), pixels 0-7 of a row in byte 16 + row from its bit 0
// up, 8-15 in byte row, 32 bytes a tile; Search and Rescue's planes 0 and 1 in a row's two bytes,
// 2 and 3 0x180000 bytes on, pixels 0-7 in bytes 32 and 33, 64 bytes a tile. Tile 5, row 0:
// pixels 0-3 in pens 8, 4, 2, 1, pixel 8 in 15.
TEST(Snk68Probe, TheSpriteTilesPixelByPixel) {
    struct Case {
        const Board& board;
        const char* characters[2];
        std::map<std::string, std::vector<u8>> planes;
        u32 position_word;  // of the first strips drawn, in words from the column
        u32 tile_words;
    } const cases[] = {
        {pow_board,
         {"dg9", "dg10"},
         {{"snk880.11a", bytes_at(0x20000, {{176, 0x01}, {160, 0x01}})},
          {"snk880.15a", bytes_at(0x20000, {{176, 0x02}, {160, 0x01}})},
          {"snk880.19a", bytes_at(0x20000, {{176, 0x04}, {160, 0x01}})},
          {"snk880.23a", bytes_at(0x20000, {{176, 0x08}, {160, 0x01}})}},
         4,
         0x1000},
        {searchar_board,
         {"bh.7", "bh.8"},
         {{"bh.c1", bytes_at(0x80000, {{352, 0x01}, {353, 0x02}, {320, 0x01}, {321, 0x01}})},
          {"bh.c2", bytes_at(0x80000, {{352, 0x04}, {353, 0x08}, {320, 0x01}, {321, 0x01}})}},
         4,
         0x1000},
        {ikari3_board,
         {"ik3-7.bin", "ik3-8.bin"},
         {{"ik3-23.bin", bytes_at(0x20000, {{176, 0x01}, {160, 0x01}})},
          {"ik3-13.bin", bytes_at(0x20000, {{176, 0x02}, {160, 0x01}})},
          {"ik3-14.bin", bytes_at(0x20000, {{176, 0x04}, {160, 0x01}})},
          {"ik3-24.bin", bytes_at(0x20000, {{176, 0x08}, {160, 0x01}})}},
         4,
         0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board.game);
        std::map<std::string, std::vector<u8>> files = c.planes;
        files[c.characters[0]] = {};
        files[c.characters[1]] = {};
        BoardRig board(c.board.game, patterned_rom_with(files));
        // P.O.W.'s group 1 strip of column 0 (position words 2g + 2, 2g + 3; tiles from 0x800 (g
        // + 1)); the later boards' first (position words 4 and 5, tiles from 0x1000).
        const u32 column = c.board.sprites;
        board.write<u16>(column + 2 * c.position_word, 6);
        board.write<u16>(column + 2 * (c.position_word + 1), 0x41c4);  // x 100, y 60
        board.write<u16>(column + 2 * c.tile_words, 5);
        board.write<u16>(column + 2 * (c.tile_words + 1), 5);
        board.draw();
        const u32 pens[] = {8, 4, 2, 1};
        for (int x = 0; x < 4; ++x) EXPECT_EQ(board.color_at(100 + x, 60), 80 + pens[x]) << x;
        EXPECT_EQ(board.color_at(108, 60), 80 + 15u);
    }
}

// A strip's position: x the 9-bit signed (B << 4 | W >> 12), y = 256 - (((W & 0x1ff) + 256) &
// 0x1ff), its tiles 16 pixels down (a tile of colour 0 skipped but stepped over); flipped, at
// (240 - x, 240 - y), stepping up, each tile turned both ways. P.O.W.: attribute bits 14 and 15
// flip x and y; the later boards': bit 15 flips y, or x with bit 2 of the video control word, and a
// drawn tile past code 0x5fff ends the strip.
TEST(Snk68Probe, AStripsTilesLandWithTheirFlips) {
    struct Case {
        const Board& board;
        u16 control;
        u16 first_color, first_tile, tile;
        Rectangle corner;
    } const cases[] = {
        {pow_board, 0, 0, 5, 0x0005, pixel(100, 76)},
        {pow_board, 0, 0, 5, 0x4005, pixel(115, 76)},
        {pow_board, 0, 0, 5, 0x8005, pixel(100, 91)},
        {pow_board, 0x08, 0, 5, 0x0005, pixel(155, 179)},
        {pow_board, 0x08, 0, 5, 0xc005, pixel(140, 164)},
        {searchar_board, 0, 0, 5, 0x8005, pixel(100, 91)},
        {searchar_board, 0x04, 0, 5, 0x8005, pixel(115, 76)},
        {searchar_board, 0x0c, 0, 5, 0x0005, pixel(155, 179)},
        {searchar_board, 0, 7, 0x6000, 0x0005, nowhere},
        {searchar_board, 0, 7, 0x5fff, 0x0005, pixel(100, 76)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board.game << " control " << c.control << " tile "
                                        << std::hex << c.first_tile << " " << c.tile);
        BoardRig board(c.board.game, graphics_of(0x00));
        board.write<u16>(0x0c0000, c.control);
        const u32 column = c.board.sprites + 2 * 0x40 * 3;
        board.write<u16>(column + 2 * 4, 6);
        board.write<u16>(column + 2 * 5, 0x41c4);
        const u16 words[] = {c.first_color, c.first_tile, 7, c.tile};
        for (u32 n = 0; n < 4; ++n) board.write<u16>(column + 2 * (0x1000 + n), words[n]);
        EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 7}), c.corner);
    }
}

// Strips are drawn by group and half: P.O.W. (1, 0), (1, 0x800), (0, 0), (2, 0), (2, 0x800),
// (0, 0x800); the later boards by position word 8, 12, then 4, each half in turn. Of two strips'
// tiles at one place the later's is in front, whichever colours they have; the characters lie
// over every strip.
TEST(Snk68Probe, TheLaterStripIsInFrontAndTheCharactersOverAll) {
    struct Strip {
        u32 position, tiles;  // word offsets of the position and the tiles from the column
        u32 half;             // 0 or 0x400 words
    };
    struct Case {
        const Board& board;
        Strip under, over;
    } const cases[] = {
        {pow_board, {4, 0x1000, 0}, {2, 0x800, 0}},
        {pow_board, {2, 0x800, 0}, {6, 0x1800, 0}},
        {pow_board, {6, 0x1800, 0x400}, {2, 0x800, 0x400}},
        {searchar_board, {4, 0x1000, 0x400}, {6, 0x1800, 0}},
        {searchar_board, {6, 0x1800, 0x400}, {2, 0x800, 0}},
    };
    for (const Case& c : cases) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.board.game << " " << c.under.position << "/"
                                            << c.under.half << " under " << c.over.position << "/"
                                            << c.over.half << (swapped ? ", colours swapped" : ""));
            BoardRig board(c.board.game, graphics_of(0x00));
            const auto place = [&](const Strip& s, u16 code, u16 color) {
                const u32 column = c.board.sprites + 2 * (s.half + 0x40 * 3);
                board.write<u16>(column + 2 * s.position, 6);
                board.write<u16>(column + 2 * (s.position + 1), 0x41c4);
                board.write<u16>(column + 2 * s.tiles, color);
                board.write<u16>(column + 2 * (s.tiles + 1), code);
            };
            const u16 under_color = swapped ? 9 : 7, over_color = swapped ? 7 : 9;
            place(c.under, 5, under_color);
            place(c.over, 6, over_color);
            fill_element(1, 5, 2);
            fill_element(1, 6, 4);
            EXPECT_EQ(corner_of({1, 6, over_color}), pixel(100, 60));
            EXPECT_EQ(corner_of({1, 5, under_color}), nowhere);
        }
    }
    BoardRig board("pow", graphics_of(0x00));
    const u32 column = pow_board.sprites + 2 * 0x40 * 3;
    board.write<u16>(column + 2 * 4, 6);
    board.write<u16>(column + 2 * 5, 0x41c4);
    board.write<u16>(column + 2 * 0x1000, 7);
    board.write<u16>(column + 2 * 0x1001, 5);
    board.write<u16>(0x100000 + 4 * (12 * 32 + 7), 0x0003);  // at (96, 56)
    board.write<u16>(0x100000 + 4 * (12 * 32 + 7) + 2, 0x0002);
    fill_element(0, 3, 2);
    EXPECT_EQ(corner_of({1, 5, 7}), nowhere);
    EXPECT_EQ(corner_of({0, 3, 2}), pixel(96, 56));
}

// Prehistoric Isle, every layer clear (pen 15) but for these bytes: the far background's tiles
// (GFX2), its map (GFX5, big-endian words) and the text's characters (GFX1).
RomFiller prehisle_graphics(std::vector<std::pair<u32, u8>> tiles,
                            std::vector<std::pair<u32, u8>> map,
                            std::vector<std::pair<u32, u8>> characters = {}) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        const auto put = [&](const std::vector<std::pair<u32, u8>>& set, u8 rest) {
            std::ranges::fill(bytes, rest);
            for (const auto& [at, value] : set) {
                if (at >= file.entry->offset && at - file.entry->offset < bytes.size())
                    bytes[at - file.entry->offset] = value;
            }
        };
        if (region == REGION_TYPE_GFX1) put(characters, 0xff);
        if (region == REGION_TYPE_GFX3 || region == REGION_TYPE_GFX4) put({}, 0xff);
        if (region == REGION_TYPE_GFX2) put(tiles, 0x00);
        if (region == REGION_TYPE_GFX5) put(map, 0x00);
    };
}

// Prehistoric Isle's far background: map word i (from (x scroll >> 4) x 32, down each column) at
// (16 x (i / 32), 16 x (i % 32)), code (w & 0x7ff) | 0x800 (of 2048 tiles), colour w >> 12 at 768,
// w bit 11 the x flip, copied at -(x scroll & 15) and -(y scroll). Its tiles' pixels in nibbles,
// the first in the high one: tile 5's first byte 0x5f is pixels in pens 5 and 15.
TEST(Snk68Probe, PrehistoricIslesFarBackgroundFromItsMap) {
    struct Case {
        const char* what;
        u32 word;  // of the map
        u16 x_scroll, y_scroll;
        int x, y;  // of the tile's pixel 0, turned
    } const cases[] = {
        {"unscrolled", 67, 0, 0, 47, 48},
        {"scrolled", 131, 0x25, 8, 42, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("prehisle", prehisle_graphics({{5 * 128, 0x5f}},
                                                     {{2 * c.word, 0x38}, {2 * c.word + 1, 0x05}}));
        board.write<u16>(0x0f0030, c.x_scroll);
        board.write<u16>(0x0f0020, c.y_scroll);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), 768 + 48 + 5u);
        EXPECT_EQ(board.color_at(c.x - 1, c.y), 768 + 48 + 15u);
    }
}

// The RAM layer: word i (from (x scroll >> 4) x 32, index 0x2000 wrapping) at (16 x (i / 32) - (x
// scroll & 15), (16 x (i % 32) - y scroll) & 0x1ff), code w & 0x7ff, colour w >> 12, bit 11 the y
// flip. Sprites: words y, x, code, colour at (x, y), x's bit 9 making it (x & 0xff) - 0xff, y of
// 0xff or more or x past 256 not drawn, code & 0x1fff no higher than 0x13ff, bits 14 and 15 the
// flips, colour word 3 >> 12. Text word i at (8 x (i % 32), 8 x (i / 32)), code w & 0xfff, colour
// w >> 12, a low byte of 0x20 not drawn.
TEST(Snk68Probe, PrehistoricIslesLayersLand) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u16>> writes;
        ElementUse use;
        Rectangle corner;
    } const cases[] = {
        {"RAM layer", {{0x0b0000 + 2 * 67, 0x2805}}, {2, 5, 2}, pixel(32, 63)},
        {"RAM layer scrolled",
         {{0x0f0010, 0x25}, {0x0f0000, 8}, {0x0b0000 + 2 * 131, 0x2005}},
         {2, 5, 2},
         pixel(27, 40)},
        {"sprite",
         {{0x0a0000, 60}, {0x0a0002, 100}, {0x0a0004, 5}, {0x0a0006, 0x3000}},
         {3, 5, 3},
         pixel(100, 60)},
        {"sprite at x -5, turned",
         {{0x0a0000, 60}, {0x0a0002, 0x2fa}, {0x0a0004, 0x4005}, {0x0a0006, 0x3000}},
         {3, 5, 3},
         pixel(10, 60)},
        {"sprite past the last tile",
         {{0x0a0000, 60}, {0x0a0002, 100}, {0x0a0004, 0x1500}, {0x0a0006, 0x3000}},
         {3, 0x13ff, 3},
         pixel(100, 60)},
        {"sprite at y 0xff",
         {{0x0a0000, 0xff}, {0x0a0002, 100}, {0x0a0004, 5}, {0x0a0006, 0x3000}},
         {3, 5, 3},
         nowhere},
        {"sprite past x 256",
         {{0x0a0000, 60}, {0x0a0002, 257}, {0x0a0004, 5}, {0x0a0006, 0x3000}},
         {3, 5, 3},
         nowhere},
        {"text", {{0x090000 + 2 * 101, 0x3041}}, {0, 0x41, 3}, pixel(40, 24)},
        {"a space", {{0x090000 + 2 * 101, 0x3020}}, {0, 0x20, 3}, nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("prehisle", prehisle_graphics({}, {}));
        for (const auto& [address, data] : c.writes) board.write<u16>(address, data);
        EXPECT_EQ(corner_of(c.use), c.corner);
    }
    // The text's characters: four bits a pixel, the first pixel in its byte's high nibble.
    BoardRig board("prehisle",
                   prehisle_graphics({}, {}, {{0x41 * 32, 0x12}, {0x41 * 32 + 1, 0x34}}));
    board.write<u16>(0x090000 + 2 * 101, 0x3041);
    board.draw();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(board.color_at(40 + x, 24), 48 + 1u + x) << x;
}

u32 own(int number, u32 mask = 0xff) { return own_port_value(number) & mask; }

// One of twelve lines low for a dial at (value x 12) / 256.
u32 dial_lines(int port) { return ~(1u << (((input_port_read(port) & 0xff) * 12u) >> 8)); }

struct Read {
    const char* what;
    u32 address;
    u32 compared;
    std::function<u32()> expected;
};

// P.O.W.: the players at 0x080000 (player 2 above), port 2 at 0x0c0000, the switches in the high
// bytes of 0x0f0000 and 0x0f0008. The later boards: the players' ports 0-2 at 0x080000-0x080005
// (in the low byte, the unknown device at rest), the dials' first eight lines in the high bytes of
// 0x0c0000 and 0x0c8000 and their last four in 0x0d0000's, 0x0100 at 0x0f8000. Prehistoric Isle's
// control words 0x08, 0x10, 0x20 (port 0, inverted after a nonzero write to word 0x23), 0x21 and
// 0x22 of 0x0e0000.
TEST(Snk68Probe, EveryInputWordReadsWhereItsHandlerReadsIt) {
    struct Case {
        const char* game;
        std::vector<Read> reads;
    } const cases[] = {
        {"pow",
         {{"players", 0x080000, 0xffff, [] { return own(1) << 8 | own(0); }},
          {"coins", 0x0c0000, 0x00ff, [] { return own(2); }},
          {"switches 1", 0x0f0000, 0xffff, [] { return own(3) << 8; }},
          {"switches 2", 0x0f0008, 0xffff, [] { return own(4) << 8; }}}},
        {"searchar",
         {{"player 1", 0x080000, 0x00ff, [] { return own(0); }},
          {"player 2", 0x080002, 0x00ff, [] { return own(1); }},
          {"coins", 0x080004, 0x00ff, [] { return own(2); }},
          {"dial 1", 0x0c0000, 0xffff, [] { return (dial_lines(5) & 0xff) << 8; }},
          {"dial 2", 0x0c8000, 0xffff, [] { return (dial_lines(6) & 0xff) << 8; }},
          {"dials' last lines", 0x0d0000, 0xffff,
           [] { return (dial_lines(5) >> 8 & 0x0f) << 8 | (dial_lines(6) >> 8 & 0x0f) << 12; }},
          {"switches 1", 0x0f0000, 0xffff, [] { return own(3) << 8; }},
          {"switches 2", 0x0f0008, 0xffff, [] { return own(4) << 8; }},
          {"fixed", 0x0f8000, 0xffff, [] { return 0x0100u; }}}},
        {"ikari3",
         {{"player 2", 0x080002, 0x00ff, [] { return own(1); }},
          {"switches 2", 0x0f0008, 0xffff, [] { return own(4) << 8; }}}},
        {"prehisle",
         {{"player 2", 0x0e0010, 0x00ff, [] { return own(1); }},
          {"coins", 0x0e0020, 0x00ff, [] { return own(2); }},
          {"player 1", 0x0e0040, 0x00ff, [] { return own(0); }},
          {"switches 1", 0x0e0042, 0x00ff, [] { return own(3); }},
          {"switches 2", 0x0e0044, 0x007f, [] { return own(4); }},
          {"nothing", 0x0e0046, 0xffff, [] { return 0u; }}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        set_every_port();
        board.run_frames(1);
        set_every_port();
        for (const Read& r : c.reads) {
            EXPECT_EQ(board.read<u16>(r.address) & r.compared, r.expected() & r.compared) << r.what;
        }
    }
    BoardRig board("prehisle");
    set_every_port();
    board.write<u16>(0x0f0046, 0x0100);
    EXPECT_EQ(board.read<u16>(0x0e0040) & 0xff, own(0) ^ 0xff);
    board.write<u16>(0x0f0046, 0);
    EXPECT_EQ(board.read<u16>(0x0e0040) & 0xff, own(0));
}

// Palette words: the later boards' red from bits 8-11 over bit 14 (green 4-7 over 13, blue 0-3
// over 12), five bits v as (v << 3) | (v >> 2); Prehistoric Isle's four bits each from the top,
// times 17.
TEST(Snk68Probe, ThePaletteWords) {
    struct Case {
        const char* game;
        u32 address;
        u16 word;
        Rgb color;
    } const cases[] = {
        {"pow", 0x400000, 0x6a53, {173, 90, 49}},
        {"searchar", 0x400000, 0x6a53, {173, 90, 49}},
        {"prehisle", 0x0d0000, 0x9c50, {153, 204, 85}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.address + 2 * 37, c.word);
        EXPECT_EQ(palette_get_color(37), c.color);
    }
}

// The sound command: P.O.W.'s the word's high byte, Prehistoric Isle's its low byte (at
// 0x0f0070), each read by the Z80 at 0xf800; the chips at their levels.
TEST(Snk68Probe, TheSoundCommandsByteAndTheChipsLevels) {
    struct Case {
        const char* game;
        u32 address;
        int upd_level;
    } const cases[] = {
        {"pow", 0x080000, 50}, {"searchar", 0x080000, 50}, {"prehisle", 0x0f0070, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.address, 0x1234);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xf800, 1), c.address == 0x080000 ? 0x12 : 0x34);
        const ChannelLevel levels[] = {{"YM3812", 50}, {"uPD7759", c.upd_level}};
        expect_channel_levels(levels);
    }
}

// The 68000's windows, each word of its own at the first and last address of each and at the first
// one past it: P.O.W.'s characters at 0x100000 and sprites at 0x200000, the later boards' the other
// way round, with writes at 0x201000-0x201fff reaching the characters' words from their first on.
// An even sprite word's high byte is always all ones.
TEST(Snk68Probe, EachWindowHoldsItsWordsFromItsFirstAddressToItsLast) {
    struct Word {
        u32 written_at, read_at;
        u16 data, reads;
    };
    struct Case {
        const char* game;
        std::vector<Word> words;
    } const cases[] = {
        {"pow",
         {{0x040000, 0x040000, 0x1201, 0x1201},
          {0x043ffe, 0x043ffe, 0x1202, 0x1202},
          {0x100000, 0x100000, 0x2301, 0x2301},
          {0x100ffe, 0x100ffe, 0x2302, 0x2302},
          {0x101000, 0x100000, 0x2303, 0x2301},
          {0x200000, 0x200000, 0x3401, 0xff01},
          {0x200002, 0x200002, 0x3402, 0x3402},
          {0x207ffc, 0x207ffc, 0x3403, 0xff03},
          {0x207ffe, 0x207ffe, 0x3404, 0x3404},
          {0x208000, 0x200000, 0x3405, 0xff01},
          {0x400000, 0x400000, 0x4501, 0x4501},
          {0x400ffe, 0x400ffe, 0x4502, 0x4502},
          {0x401000, 0x400000, 0x4503, 0x4501}}},
        {"searchar",
         {{0x040000, 0x040000, 0x1201, 0x1201},
          {0x043ffe, 0x043ffe, 0x1202, 0x1202},
          {0x100000, 0x100000, 0x3401, 0xff01},
          {0x100002, 0x100002, 0x3402, 0x3402},
          {0x107ffc, 0x107ffc, 0x3403, 0xff03},
          {0x107ffe, 0x107ffe, 0x3404, 0x3404},
          {0x108000, 0x100000, 0x3405, 0xff01},
          {0x200000, 0x200000, 0x2301, 0x2301},
          {0x200ffe, 0x200ffe, 0x2302, 0x2302},
          {0x201002, 0x200002, 0x2303, 0x2303},
          {0x201ffc, 0x200ffc, 0x2304, 0x2304},
          {0x202000, 0x200000, 0x2305, 0x2301},
          {0x400000, 0x400000, 0x4501, 0x4501},
          {0x400ffe, 0x400ffe, 0x4502, 0x4502},
          {0x401000, 0x400000, 0x4503, 0x4501}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Word& w : c.words) board.write<u16>(w.written_at, w.data);
        for (const Word& w : c.words) {
            EXPECT_EQ(board.read<u16>(w.read_at), w.reads)
                << std::hex << "written at 0x" << w.written_at << ", read at 0x" << w.read_at;
        }
    }
}

// A one-tile sprite 4 columns or some lines off each edge of the 256-pixel raster whose lines
// 16-239 show, on every board of this file: the first column or row of the tile that shows, where
// it lands, and the one before it.
constexpr SpriteEdge shown_edges[] = {
    {"left", -4, 100, 4, 0, 3, 0, 0, 100},
    {"right", 252, 100, 3, 0, 4, 0, 255, 100},
    {"top", 100, 10, 0, 6, 0, 5, 100, 16},
    {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
};

// A one-tile strip partly off each edge of the 256-pixel raster (lines 16-239 shown), in each of
// the tile's own flips, upright and with the screen flipped (0x0c0000 bit 3). A strip's place:
// x the 9-bit (B << 4 | W >> 12) taken as signed, y = 256 - ((W & 0x1ff) + 256 & 0x1ff), so
// that W's low 9 bits are -y. P.O.W.'s group 0, column 0: B the low byte of byte 4, W at byte 6,
// its first tile's colour at 0x1000 and attribute after it (bit 14 flip x, bit 15 flip y). The
// later boards' first strips: W0 at byte 8, W1 at byte 10, the tiles at 0x2000; attribute bit 15
// flips y, or x when the control word's bit 2 is set.
TEST(Snk68Probe, AStripPartlyOffEachEdgeShowsItsPartThere) {
    const ElementUse use{.set = 1, .code = 0x123, .color = 5};
    const auto place_w = [](const SpriteEdge& e) {
        return u16((e.x & 0x0f) << 12 | (-e.y & 0x1ff));
    };
    expect_sprite_edges(
        "pow", shown_edges, use, own_flip_x | own_flip_y,
        [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write<u16>(0x200004, u16(e.x >> 4 & 0x1f));
            b.write<u16>(0x200006, place_w(e));
            b.write<u16>(0x201000, 5);
            b.write<u16>(0x201002, u16(0x123 | flip_x << 14 | flip_y << 15));
        },
        graphics_of(0x00), [](BoardRig& b) { b.write<u16>(0x0c0000, 0x08); });
    for (const bool axis : {false, true}) {
        SCOPED_TRACE(axis ? "bit 15 flips x" : "bit 15 flips y");
        expect_sprite_edges(
            "searchar", shown_edges, use, axis ? own_flip_x : own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                b.write<u16>(0x0c0000, u16(axis << 2));
                b.write<u16>(0x100008, u16(e.x >> 4 & 0x1f));
                b.write<u16>(0x10000a, place_w(e));
                b.write<u16>(0x102000, 5);
                b.write<u16>(0x102002, u16(0x123 | (flip_x || flip_y) << 15));
            },
            graphics_of(0x00), [&](BoardRig& b) { b.write<u16>(0x0c0000, u16(0x08 | axis << 2)); });
    }
}

// Prehistoric Isle: a sprite partly off each edge of the shown area (lines 16-239), in each of its
// own flips (word 2 bits 14 and 15): y = word 0, x = word 1, or (x & 0xff) - 0xff with bit 9 set.
// The other entries hidden (y 0xff); text character 0 clear (pen 15).
TEST(Snk68Probe, APrehistoricIsleSpritePartlyOffEachEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "prehisle", shown_edges, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (u32 n = 1; n < 256; ++n) b.write<u16>(0x0a0000 + 8 * n, 0xff);
            b.write<u16>(0x0a0000, u16(e.y));
            b.write<u16>(0x0a0002, u16(e.x < 0 ? 0x200 | (e.x + 0xff) : e.x));
            b.write<u16>(0x0a0004, u16(0x123 | flip_x << 14 | flip_y << 15));
            b.write<u16>(0x0a0006, 0x5000);
        },
        graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(32, 0xff)}}));
}

}  // namespace
}  // namespace vesk
