// The Psikyo 68EC020 boards against the values their description gives: the tile layout pixel by
// pixel in all three sets; a tile of each layer at its cell in both shapes under its scrolls and
// line word, upright and with the "Flip Screen" switch on; a sprite's tiles from the lookup ROM at
// their places, mirrored, shrunk and with the screen flipped; which sprite lies in front and
// which layer hides a sprite behind the front layer; the palette's halves; every input reader;
// the sound command's ports and the Z80's banks on each machine; each layer's tile RAM and line
// words at their ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprite_attr = 0x400000;
constexpr u32 sprite_list = 0x401800;
constexpr u32 tile_ram[2] = {0x800000, 0x802000};
constexpr u32 vregs = 0x804000;

// Word n of a block of longs, the more significant half of each long first.
void write_word(BoardRig& board, u32 base, u32 n, u16 word) {
    const u32 at = base + 4 * (n / 2);
    const u32 old = board.read<u32>(at);
    board.write<u32>(at, n % 2 ? (old & 0xffff0000u) | word : (old & 0xffffu) | u32(word) << 16);
}

void flip_switch(bool on) { set_switches(2, on ? 0xfffe : 0xffff); }

// Graphics all pen 15, the clear one, but for these tiles: each filled with a byte, and where
// `marked`, its own first pixel (the high nibble of its second byte) pen 14. The lookup ROM's
// little-endian words name code i + 0x40 for tile index i, 0x200 more (XOR) for indices of 0x10000
// and above.
struct TileFill {
    int region;
    u32 code;
    u8 fill;
    bool marked;
};

RomFiller psikyo_roms(std::vector<TileFill> tiles) {
    return [tiles](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0xff)(file, bytes);
        const int region = file.region->region;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const u32 at = u32(file.entry->offset + i);
            const u32 index = at / 2;
            const u32 code = (index + 0x40) ^ (index >> 16) * 0x200;
            if (region == REGION_TYPE_USER1) bytes[i] = u8(code >> (at % 2 ? 8 : 0));
            for (const TileFill& t : tiles) {
                if (t.region != region || at / 128 != t.code) continue;
                bytes[i] = t.marked && at % 128 == 1 ? u8(0xe0 | (t.fill & 0x0f)) : t.fill;
            }
        }
    };
}

// Where the marked first pixel of a tile in colour code `color` of a set from `first_color` shows.
// The switch is read as a frame is drawn, and the flipped screen's visible lines are the last 224:
// the frame after the one that sees it shows them.
Rectangle corner(BoardRig& board, u32 first_color, u32 color) {
    board.draw();
    board.draw();
    const Rectangle shown = board.extent_of(first_color + color * 16 + 14);
    return shown.empty() ? nowhere : shown;
}

TEST(PsikyoProbe, TheTileLayoutPixelByPixelInEverySet) {
    BoardRig board("sngkace");
    const std::vector<u32> x = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52};
    const struct {
        int set, region, first_color, colors;
    } sets[] = {{0, REGION_TYPE_GFX1, 0, 32},
                {1, REGION_TYPE_GFX2, 2048, 8},
                {2, REGION_TYPE_GFX3, 3072, 8}};
    for (const auto& s : sets) {
        const u32 bytes = u32(region_bytes(s.region).size());
        expect_layout({s.set,
                       s.region,
                       bytes,
                       0,
                       bytes / 128,
                       {0, 1, 2, 3},
                       x,
                       run(0, 16, 64),
                       1024,
                       s.first_color,
                       s.colors});
    }
}

// On gunbird and s1945 layer 1's tiles are the second megabyte of layer 0's ROM; sngkace has a
// ROM of its own for them.
TEST(PsikyoProbe, LayerOnesTilesAreTheSecondHalfOfLayerZerosRom) {
    for (const char* game : {"gunbird", "s1945"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, numbered_regions({REGION_TYPE_GFX2}, [](u32 at) {
                           return u8(at * 13 + (at >> 9) * 5 + (at >> 20));
                       }));
        for (const u32 code : {0u, 1u, 0x1234u, 8191u}) {
            for (const auto& [x, y] : {std::pair{0, 0}, {5, 3}, {15, 15}}) {
                EXPECT_EQ(decoded_pen(2, code, x, y), decoded_pen(1, 8192 + code, x, y)) << code;
            }
        }
    }
}

// Cell (3, 2) of each layer (the tall shape's (3, 66)); the layer's x register 5, its y register
// 0x403, and the line where the cell's first row shows (29) scrolled 2 more by its own word.
// Flipped, the picture turns about the 320 x 256 screen. The back layer draws its clear pen too.
TEST(PsikyoProbe, ALayersTileLandsWhereItsCellScrollsAndLineWordPutIt) {
    // On an upright monitor too, where Battle K-Road's layer 1 takes the second half of GFX2.
    for (const auto& [game, layer, marked] :
         {std::tuple{"sngkace", 0, TileFill{REGION_TYPE_GFX2, 0x105, 0xff, true}},
          {"sngkace", 1, TileFill{REGION_TYPE_GFX3, 0x105, 0xff, true}},
          {"btlkrodj", 0, TileFill{REGION_TYPE_GFX2, 0x105, 0xff, true}},
          {"btlkrodj", 1, TileFill{REGION_TYPE_GFX2, 8192 + 0x105, 0xff, true}}}) {
        for (const bool square : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << game << " layer " << layer << (square ? " square" : " tall"));
            BoardRig board(game, psikyo_roms({marked}));
            write_word(board, sprite_list, 0, 0xffff);
            board.write<u32>(vregs + 0x410 + 4 * u32(layer), square ? 0x100 : 0);
            board.write<u32>(vregs + 0x414 - 4 * u32(layer), 1);  // the other layer off
            board.write<u32>(vregs + 0x404 + 8 * u32(layer), 5);
            // y 0x403: the tall shape's 2048 lines put row 66 where row 2 would be at y 3, the
            // square's 1024 fold it back to row 2.
            board.write<u32>(vregs + 0x400 + 8 * u32(layer), 0x403);
            write_word(board, vregs, 256 * u32(layer) + 29, 2);
            write_word(board, tile_ram[layer], square ? 2 * 64 + 3 : 66 * 32 + 3, 0x6105);
            for (const bool flipped : {false, true}) {
                flip_switch(flipped);
                EXPECT_EQ(corner(board, layer ? 3072 : 2048, 3),
                          flipped ? pixel(319 - 41, 255 - 29) : pixel(41, 29))
                    << (flipped ? "flipped" : "upright");
                if (layer == 0) {
                    EXPECT_EQ(board.color_at(200, 100), 2048u + 15) << "pen 15 drawn";
                }
            }
        }
    }
}

// Each layer's tile RAM (0x2000 bytes, a word a tile) at its first and last word, in each shape
// (the tall 32 x 128 tiles, the square 64 x 64): the tile lands where its own layer's y and x
// registers put it, the other layer off. And each layer's line words (layer 0's words 0-255 of
// the registers, layer 1's 256-511) at the first and the last line shown (224 of 256): word i
// moves line i of the screen.
TEST(PsikyoProbe, EachLayersFirstAndLastTileAndLineWordReachTheirOwnLayer) {
    struct Case {
        int layer;
        bool square;
        u32 column, row;
        u32 line;  // the line whose word moves the tile 7 pixels left, or none
        Rectangle corner;
    } const cases[] = {
        {0, false, 0, 0, 256, pixel(100, 100)}, {0, false, 31, 127, 256, pixel(100, 100)},
        {0, true, 0, 0, 256, pixel(100, 100)},  {0, true, 63, 63, 256, pixel(100, 100)},
        {1, false, 0, 0, 256, pixel(100, 100)}, {1, false, 31, 127, 256, pixel(100, 100)},
        {1, true, 0, 0, 256, pixel(100, 100)},  {1, true, 63, 63, 256, pixel(100, 100)},
        {0, false, 0, 0, 0, pixel(93, 0)},      {0, false, 0, 0, 223, pixel(93, 223)},
        {1, false, 0, 0, 0, pixel(93, 0)},      {1, false, 0, 0, 223, pixel(93, 223)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "layer " << c.layer << (c.square ? " square" : " tall") << " tile ("
                     << c.column << ", " << c.row << ") line " << c.line);
        BoardRig board(
            "sngkace",
            psikyo_roms({{c.layer ? REGION_TYPE_GFX3 : REGION_TYPE_GFX2, 0x105, 0xff, true}}));
        write_word(board, sprite_list, 0, 0xffff);
        const u32 layer = u32(c.layer);
        board.write<u32>(vregs + 0x410 + 4 * layer, c.square ? 0x100 : 0);
        board.write<u32>(vregs + 0x414 - 4 * layer, 1);  // the other layer off
        const bool by_line = c.line < 256;
        const int top = by_line ? int(c.line) : 100;
        board.write<u32>(vregs + 0x400 + 8 * layer, u32(16 * int(c.row) - top));
        board.write<u32>(vregs + 0x404 + 8 * layer, u32(16 * int(c.column) - 100));
        if (by_line) write_word(board, vregs, 256 * layer + c.line, 7);
        const u32 columns = c.square ? 64 : 32;
        write_word(board, tile_ram[layer], c.row * columns + c.column, 0x6105);
        EXPECT_EQ(corner(board, c.layer ? 3072 : 2048, 3), c.corner);
    }
}

// Entry 9: 2 x 2 tiles from index 0x10 at (100, 50), colour byte 0x25 (code 5); the odd tiles
// looked for on Battle K-Road's upright monitor, the even ones on Sengoku Ace's turned one.
TEST(PsikyoProbe, ASpritesTilesLandWhereItsEntryPutsThem) {
    struct Case {
        const char* what;
        u16 w0, w1, w2;
        bool flipped;
        Rectangle at[4];  // of index 0x10 to 0x13
    } const cases[] = {
        {"upright",
         0x0200 | 50,
         0x0200 | 100,
         0x2500,
         false,
         {pixel(100, 50), pixel(116, 50), pixel(100, 66), pixel(116, 66)}},
        {"mirrored",
         0x0200 | 50,
         0x0200 | 100,
         0x6500,
         false,
         {pixel(131, 50), pixel(115, 50), pixel(131, 66), pixel(115, 66)}},
        {"upside down",
         0x0200 | 50,
         0x0200 | 100,
         0xa500,
         false,
         {pixel(100, 81), pixel(116, 81), pixel(100, 65), pixel(116, 65)}},
        // x 320 - 100 - 32, y 256 - 50 - 32, both flips inverted.
        {"screen flipped",
         0x0200 | 50,
         0x0200 | 100,
         0x2500,
         true,
         {pixel(219, 205), pixel(203, 205), pixel(219, 189), pixel(203, 189)}},
        // Step 4 both ways: a pitch of 128 - 25 eighths, 12 pixels on.
        {"shrunk",
         0x4200 | 50,
         0x4200 | 100,
         0x2500,
         false,
         {pixel(100, 50), pixel(112, 50), pixel(100, 62), pixel(112, 62)}},
        // An x above 0x17f is x - 0x200, and y with bit 8 set negative: x -8, y -16.
        {"negative",
         0x0200 | 0x1f0,
         0x0200 | 0x1f8,
         0x2500,
         false,
         {nowhere, nowhere, nowhere, pixel(8, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u16 entry[4] = {c.w0, c.w1, c.w2, 0x10};
        for (u32 tile = 0; tile < 4; ++tile) {
            BoardRig board(tile % 2 ? "btlkrodj" : "sngkace",
                           psikyo_roms({{REGION_TYPE_GFX1, 0x50 + tile, 0xff, true}}));
            flip_switch(c.flipped);
            for (u32 i = 0; i < 4; ++i) write_word(board, sprite_attr, 4 * 9 + i, entry[i]);
            write_word(board, sprite_list, 0, 9);
            write_word(board, sprite_list, 1, 0xffff);
            EXPECT_EQ(corner(board, 0, 5), c.at[tile]) << "index " << 0x10 + tile;
        }
    }
}

// Shrunk in y alone, a sprite takes the scaled path in x too: its tiles are 17 pixels wide at a
// pitch of 16, and the tile drawn first, the first index's, keeps the column they share, mirrored
// or not. Code 0x50 is all pen 1, 0x51 all pen 2.
TEST(PsikyoProbe, OfTwoTilesOfAShrunkSpriteTheFirstKeepsWhatTheyShare) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "upright");
        BoardRig board("sngkace", psikyo_roms({{REGION_TYPE_GFX1, 0x50, 0x11, false},
                                               {REGION_TYPE_GFX1, 0x51, 0x22, false}}));
        board.write<u32>(vregs + 0x410, 1);
        board.write<u32>(vregs + 0x414, 1);
        const u16 entry[4] = {0x4000 | 50, 0x0200 | 100, u16(mirrored ? 0x4500 : 0x0500), 0x10};
        for (u32 i = 0; i < 4; ++i) write_word(board, sprite_attr, i, entry[i]);
        write_word(board, sprite_list, 0, 0);
        write_word(board, sprite_list, 1, 0xffff);
        board.draw();
        EXPECT_EQ(board.color_at(116, 52), 5 * 16 + 1u) << "the shared column";
        EXPECT_EQ(board.color_at(115, 52), 5 * 16 + (mirrored ? 2u : 1u));
        EXPECT_EQ(board.color_at(117, 52), 5 * 16 + (mirrored ? 1u : 2u));
    }
}

// Word 2's bit 0 is bit 16 of the first tile index: index 0x10010 names code 0x250. A list that
// ends at its first word, or with bit 0 of its long at 0x7fc set, draws no sprite.
TEST(PsikyoProbe, TheIndexsSixteenthBitAndTheListsEnds) {
    struct Case {
        const char* what;
        u16 first_word;
        u32 off_long;
        Rectangle shown;
    } const cases[] = {
        {"listed", 9, 0, pixel(100, 50)},
        {"the list ended first", 0xffff, 0, nowhere},
        {"sprites off", 9, 0x0000'0001, nowhere},
        {"bit 0 of the long only", 9, 0x0001'0000, pixel(100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("sngkace", psikyo_roms({{REGION_TYPE_GFX1, 0x250, 0xff, true}}));
        const u16 entry[4] = {50, 100, 0x2501, 0x0010};
        for (u32 i = 0; i < 4; ++i) write_word(board, sprite_attr, 4 * 9 + i, entry[i]);
        write_word(board, sprite_list, 0, c.first_word);
        write_word(board, sprite_list, 1, 0xffff);
        board.write<u32>(sprite_list + 0x7fc, c.off_long);
        EXPECT_EQ(corner(board, 0, 5), c.shown);
    }
}

// Sprites of index 0 (code 0x40) all pen 1 in their colour, over layers of tiles all pen 1.
TEST(PsikyoProbe, TheLastSpriteOfTheListLiesInFrontAndTheFrontLayerHidesThoseBehindIt) {
    struct Case {
        const char* what;
        std::vector<u16> list;
        u16 behind[2];  // word 2's bits 6-7 of entries 1 and 2
        bool front_layer;
        u32 shown;
    } const cases[] = {
        {"entry 2 last", {1, 2}, {0, 0}, false, 2 * 16 + 1},
        {"entry 1 last", {2, 1}, {0, 0}, false, 1 * 16 + 1},
        {"behind, over the back layer", {1, 2}, {0, 0x40}, false, 2 * 16 + 1},
        {"behind, under the front layer", {1, 2}, {0, 0xc0}, true, 3072 + 1},
        {"bit 6 alone, under the front layer", {1, 2}, {0, 0x40}, true, 3072 + 1},
        {"bit 7 alone, under the front layer", {1, 2}, {0, 0x80}, true, 3072 + 1},
        {"in front, over the front layer", {1, 2}, {0, 0}, true, 2 * 16 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("sngkace", psikyo_roms({{REGION_TYPE_GFX1, 0x40, 0x11, false},
                                               {REGION_TYPE_GFX2, 0, 0x11, false},
                                               {REGION_TYPE_GFX3, 0, 0x11, false}}));
        board.write<u32>(vregs + 0x414, c.front_layer ? 0 : 1);
        for (const u16 entry : {u16(1), u16(2)}) {
            const u16 words[4] = {100, 100, u16(entry << 8 | c.behind[entry - 1]), 0};
            for (u32 i = 0; i < 4; ++i) write_word(board, sprite_attr, 4 * entry + i, words[i]);
        }
        for (u32 i = 0; i < c.list.size(); ++i) write_word(board, sprite_list, i, c.list[i]);
        write_word(board, sprite_list, u32(c.list.size()), 0xffff);
        board.draw();
        EXPECT_EQ(board.color_at(105, 105), c.shown);
    }
}

// Two colours a long: the upper half the even one, each only when its half is written whole.
TEST(PsikyoProbe, EachHalfOfAPaletteLongIsAColour) {
    BoardRig board("sngkace");
    board.write<u32>(0x600000 + 4 * 5, 0x7c00'03e0);
    EXPECT_EQ(palette_get_color(10), (Rgb{0xff, 0, 0}));
    EXPECT_EQ(palette_get_color(11), (Rgb{0, 0xff, 0}));
    board.write<u8>(0x600000 + 4 * 5, 0x00);
    board.write<u8>(0x600000 + 4 * 5 + 3, 0x1f);
    EXPECT_EQ(palette_get_color(10), (Rgb{0xff, 0, 0})) << "a byte of the upper half";
    EXPECT_EQ(palette_get_color(11), (Rgb{0, 0xff, 0})) << "a byte of the lower half";
    board.write<u16>(0x600000 + 4 * 5 + 2, 0x001f);
    EXPECT_EQ(palette_get_color(11), (Rgb{0, 0, 0xff}));
}

// Each reader's longs, every port set to a value of its own: (port, shift) pairs, a constant
// 0xffff in the lower half where the reader gives one. The busy bit is 0 with no command posted.
TEST(PsikyoProbe, EveryPortWhereItsReaderPutsIt) {
    struct Half {
        int port;  // -1: 0xffff
        u16 busy_mask;
    };
    struct Case {
        const char* game;
        u32 offset;
        Half high, low;
    } const cases[] = {
        {"sngkace", 0, {0, 0}, {-1, 0}},   {"sngkace", 4, {2, 0}, {-1, 0}},
        {"sngkace", 8, {1, 0x80}, {3, 0}}, {"gunbird", 0, {0, 0}, {1, 0x80}},
        {"gunbird", 4, {2, 0}, {3, 0}},    {"btlkrodj", 0, {0, 0}, {1, 0x80}},
        {"btlkrodj", 4, {2, 0}, {3, 0}},   {"s1945", 0, {0, 0}, {1, 0x04}},
        {"s1945", 4, {2, 0}, {3, 0}},      {"sngkblad", 0, {0, 0}, {1, 0x04}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " at " << std::hex << 0xc00000 + c.offset);
        BoardRig board(c.game);
        for (int port = 0; port < 4; ++port) set_port(port, port_probe_values[port]);
        const u32 value = board.read<u32>(0xc00000 + c.offset);
        for (const auto& [half, shift] : {std::pair{c.high, 16}, std::pair{c.low, 0}}) {
            const u16 got = u16(value >> shift);
            if (half.port < 0) {
                EXPECT_EQ(got, 0xffff);
                continue;
            }
            const u16 mask = u16(named_bits(half.port) & ~half.busy_mask);
            EXPECT_EQ(got & mask, port_probe_values[half.port] & mask) << "port " << half.port;
            EXPECT_EQ(got & half.busy_mask, 0) << "the busy bit";
        }
    }
    BoardRig board("gunbird");
    EXPECT_EQ(board.read<u32>(0xc00008), 0u) << "gunbird's third long";
}

// Past the input window's last long (0xc00008-0xc0000b) nothing is mapped, whichever reader a
// game installs: 0xc0000c reads 0, as an unmapped long on a bus of more than 20 address lines
// does, and so does the command port at 0xc00010, which is written only.
TEST(PsikyoProbe, PastTheInputWindowNothingAnswers) {
    for (const char* game : {"sngkace", "gunbird", "s1945"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int port = 0; port < 4; ++port) set_port(port, port_probe_values[port]);
        EXPECT_EQ(board.read<u32>(0xc0000c), 0u);
        EXPECT_EQ(board.read<u32>(0xc00010), 0u);
    }
}

// The command at the Z80's latch port, and the acknowledge that clears the busy bit; the bank
// window as each machine's bank port sets it (gunbird: 0x30 shows region 0x28200 at 0x8200).
TEST(PsikyoProbe, EachMachinesSoundPortsAndBank) {
    struct Case {
        const char* game;
        u32 latch, ack, busy_at, busy_bit;
        u32 bank_port;
        u8 bank_value;
        u32 window, shows;
    } const cases[] = {
        {"gunbird", 0x08, 0x0c, 0xc00000, 7, 0x00, 0x30, 0x8200, 0x28200},
        {"gunbird", 0x08, 0x0c, 0xc00000, 7, 0x00, 0x10, 0x8200, 0x18200},
        {"gunbird", 0x08, 0x0c, 0xc00000, 7, 0x00, 0xcf, 0x8200, 0x10200},  // bits 4-5 alone
        {"s1945", 0x10, 0x18, 0xc00000, 2, 0x00, 0x70, 0x8200, 0x28200},
        {"sngkace", 0x08, 0x0c, 0xc00008, 23, 0x04, 0x02, 0x8000, 0x20000},
        {"sngkace", 0x08, 0x0c, 0xc00008, 23, 0x04, 0x05, 0x8000, 0x18000},
        {"sngkace", 0x08, 0x0c, 0xc00008, 23, 0x04, 0x06, 0x8000, 0x20000},
        {"s1945", 0x10, 0x18, 0xc00000, 2, 0x00, 0x20, 0x8200, 0x20200},
    };
    // A byte of its own for each offset of the ROM, each 64 KB apart from the next. The region
    // holds the ROM at 0 and again from 0x10000, so region offset r (all the banks show lie past
    // 0x10000) holds the ROM's byte r - 0x10000.
    const auto numbered = [](u32 offset) {
        return u8(offset * 7 + (offset >> 8) * 13 + (offset >> 16) * 101);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        {
            BoardRig board(c.game);
            board.write<u32>(0xc00010, 0x5a);
            board.run_frames(1);  // the latch takes the byte at the next turn of the CPUs
            EXPECT_EQ(board.in(c.latch, 1), 0x5a);
            EXPECT_TRUE(bit(board.read<u32>(c.busy_at), int(c.busy_bit)));
            board.out(c.ack, 0, 1);
            EXPECT_FALSE(bit(board.read<u32>(c.busy_at), int(c.busy_bit)));
        }
        BoardRig board(c.game, numbered_regions({REGION_TYPE_CPU2}, numbered));
        board.out(c.bank_port, c.bank_value, 1);
        for (const u32 step : {0u, 1u, 0x123u, 0xffff - c.window}) {
            EXPECT_EQ(board.read(c.window + step, 1), numbered(c.shows + step - 0x10000))
                << "bank " << int(c.bank_value) << " + " << step;
        }
        // The RAM just below the window: 0x8000-0x81ff, or 0x7800-0x7fff on Sengoku Ace.
        board.write(c.window - 1, 0xa5, 1);
        EXPECT_EQ(board.read(c.window - 1, 1), 0xa5);
        EXPECT_EQ(board.read(c.window, 1), numbered(c.shows - 0x10000)) << "the window kept";
    }
}

// The YM2610's SSG at 30 and its FM at 100 each side, on each machine.
TEST(PsikyoProbe, EachMachinesYm2610PlaysAtItsLevels) {
    for (const char* game : {"sngkace", "gunbird", "s1945"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels(
            {{{"YM2610 #0 Ch ", 30}, {"YM2610 #0 Ch1 (Lt)", 100}, {"YM2610 #0 Ch2 (Rt)", 100}}});
    }
}

// A program image laid into the program files' groups of bytes (two a group, two left out, a
// group's bytes in either order), as the CPU reads them: the image is made by `fill` as if it
// were one file at offset 0.
RomFiller grouped_image(const RomFiller& fill) {
    return [fill](const RomFile& file, std::span<u8> bytes) {
        const RomModule& entry = *file.entry;
        if (file.region->region != REGION_TYPE_CPU1) return patterned_rom(file, bytes);
        std::vector<u8> image(0x1000);
        RomModule whole = entry;
        whole.offset = 0;
        whole.layout = {};
        fill({&whole, file.region, {}, u32(image.size())}, image);
        const RomLayout& layout = entry.layout;
        const u32 group = layout.group, step = layout.group + layout.skip;
        std::ranges::fill(bytes, 0);
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 j = i % group;
            const u32 at = entry.offset + i / group * step + (layout.reverse ? group - 1 - j : j);
            if (at < image.size()) bytes[i] = image[at];
        }
    };
}

// The interrupt log's program, so laid.
RomFiller grouped_program(const InterruptLog& log) { return grouped_image(log.program()); }

// The input window's last byte, 0xc0000b, read by the CPU's own program through two frames: on
// Sengoku Ace it is port 3's low byte, whose bit 0 is the vertical blank, so the program sees it
// both set and clear; the unmapped byte past the window, 0xc0000c, never shows a bit. The
// program keeps the OR of its reads of 0xc0000b at 0xfe0000, their AND at 0xfe0001 and the OR
// of its reads of 0xc0000c at 0xfe0002.
TEST(PsikyoProbe, TheInputWindowsLastByteIsTheBlankBitAlone) {
    const RomFiller program = [](const RomFile&, std::span<u8> bytes) {
        std::ranges::fill(bytes, 0);
        const auto put = [&](u32 at, std::initializer_list<u16> words) {
            for (const u16 word : words) {
                bytes[at++] = u8(word >> 8);
                bytes[at++] = u8(word);
            }
        };
        put(0x000, {0x00ff, 0xfff0, 0x0000, 0x0400});  // the stack, the first instruction
        put(0x400, {0x41f9, 0x00fe, 0x0000,            // lea $fe0000,a0
                    0x7200, 0x74ff, 0x7600,            // moveq #0,d1; moveq #-1,d2; moveq #0,d3
                    0x1039, 0x00c0, 0x000b,            // 1: move.b $c0000b,d0
                    0x8200, 0xc400,                    //    or.b d0,d1; and.b d0,d2
                    0x1081, 0x1142, 0x0001,            //    move.b d1,(a0); move.b d2,1(a0)
                    0x1039, 0x00c0, 0x000c,            //    move.b $c0000c,d0
                    0x8600, 0x1143, 0x0002,            //    or.b d0,d3; move.b d3,2(a0)
                    0x60e2});                          //    bra.s 1b
    };
    BoardRig board("sngkace", grouped_image(program));
    board.run_frames(2);
    EXPECT_EQ(board.read(0xfe0000) & 1, 1) << "the blank bit seen set";
    EXPECT_EQ(board.read(0xfe0001) & 1, 0) << "the blank bit seen clear";
    EXPECT_EQ(board.read(0xfe0002), 0) << "past the window";
}

// Level 1 once a frame, on each machine.
TEST(PsikyoProbe, TheMainCpuTakesLevel1AFrame) {
    for (const char* game : {"sngkace", "gunbird", "s1945"}) {
        SCOPED_TRACE(game);
        const InterruptLog log{0xfffff0, 0xfe0000};
        BoardRig board(game, grouped_program(log));
        EXPECT_EQ(log.taken_in_frames(board, 4), std::vector<u16>(4, 1));
    }
}

// Sengoku Ace's sample ROM has its data bits 6 and 7 crossed; the other boards' stand as loaded.
TEST(PsikyoProbe, SengokuAcesSampleBitsSixAndSevenAreExchanged) {
    const auto numbered = [](u32 offset) { return u8(offset * 29 + 3); };
    for (const char* game : {"sngkace", "gunbird"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, numbered_regions({REGION_TYPE_SOUND1}, numbered));
        const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
        for (const u32 at : {0u, 1u, 2u, 0x4321u}) {
            const u8 b = numbered(at);
            const u8 swapped = u8((b & 0x3f) | (b & 0x80) >> 1 | (b & 0x40) << 1);
            EXPECT_EQ(samples[at], std::string_view(game) == "sngkace" ? swapped : b) << at;
        }
    }
}

// The 68EC020's windows at their first and last longs, each holding a value of its own, written
// all before any is read back: the sprite entries and the sprite list (0x400000-0x401fff), each
// layer's tile RAM, the video registers (0x804000-0x807fff) and the work RAM (0xfe0000-0xffffff);
// the ROM's last long takes no write; the palette's first and last longs set colours 0-1 and
// 4094-4095, and a long just past it sets none. The Strikers 1945 reader's third long reads 0.
TEST(PsikyoProbe, TheMainCpusWindowsAtTheirEnds) {
    {
        BoardRig s1945("s1945");
        EXPECT_EQ(s1945.read<u32>(0xc00008), 0u) << "Strikers 1945's third long";
    }
    BoardRig board("sngkace");
    const u32 rom_last = board.read<u32>(0x0ffffc);
    board.write<u32>(0x0ffffc, ~rom_last);
    EXPECT_EQ(board.read<u32>(0x0ffffc), rom_last) << "the ROM";
    const u32 ends[] = {0x400000, 0x4017fc, 0x401800, 0x401ffc, 0x800000, 0x801ffc,
                        0x802000, 0x803ffc, 0x804000, 0x807ffc, 0xfe0000, 0xfffffc};
    u32 value = 0x1234'5678;
    for (const u32 at : ends) board.write<u32>(at, value += 0x0101'0101);
    value = 0x1234'5678;
    for (const u32 at : ends) {
        EXPECT_EQ(board.read<u32>(at), value += 0x0101'0101) << std::hex << at;
    }
    board.write<u32>(0x600000, 0x7c00'03e0);
    board.write<u32>(0x601ffc, 0x001f'7fff);
    board.write<u32>(0x602000, 0x7fff'7fff);
    EXPECT_EQ(palette_get_color(0), (Rgb{0xff, 0, 0}));
    EXPECT_EQ(palette_get_color(1), (Rgb{0, 0xff, 0}));
    EXPECT_EQ(palette_get_color(4094), (Rgb{0, 0, 0xff}));
    EXPECT_EQ(palette_get_color(4095), (Rgb{0xff, 0xff, 0xff}));
    EXPECT_EQ(board.read<u32>(0x601ffc), 0x001f'7fffu);
}

// The sound command's long at 0xc00010-0xc00013 takes the command from its low byte, the long's
// last address: a write of that byte alone posts it and raises the busy bit, a write of the
// long's first byte or of the long just past it posts nothing.
TEST(PsikyoProbe, TheSoundCommandTakesOnlyItsLongsLowByte) {
    const struct {
        u32 address;
        int bytes;
        u32 data;
        bool posted;
    } rows[] = {{0xc00013, 1, 0x5a, true},
                {0xc00010, 1, 0x5a, false},
                {0xc00010, 4, 0x5a, true},
                {0xc00014, 4, 0x5a, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.address << ", " << r.bytes << " bytes");
        BoardRig board("sngkace");
        board.in(0x08, 1);
        if (r.bytes == 1) {
            board.write<u8>(r.address, u8(r.data));
        } else {
            board.write<u32>(r.address, r.data);
        }
        board.run_frames(1);
        EXPECT_EQ(bit(board.read<u32>(0xc00008), 23), r.posted) << "the busy bit";
        EXPECT_EQ(board.in(0x08, 1) == 0x5a, r.posted);
    }
}

}  // namespace
}  // namespace vesk
