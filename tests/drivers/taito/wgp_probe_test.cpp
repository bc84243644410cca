// World Grand Prix as its program sees it: a PIV layer's tile under each line's colour, scroll and
// zoom words and the control words' scrolls and line step, the two upper layers' order; a sprite's
// chunks from its map through the index table, in both grids and zoomed, and its priority bit
// against a PIV layer; the steering, buttons and pedal words; the three layouts plane by plane.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 piv_ram = 0x502000;
constexpr u32 piv_ctrl = 0x520000;
constexpr u32 sprite_map = 0x400000;
constexpr u32 sprite_ram = 0x40c000;

void piv(BoardRig& b, u32 word, u16 value) { b.write<u16>(piv_ram + 2 * word, value); }
void ctrl(BoardRig& b, u32 word, u16 value) { b.write<u16>(piv_ctrl + 2 * word, value); }

// Every line of a layer with this zoom and colour word and this row scroll; the layers' line steps
// at none.
void lines(BoardRig& b, u32 layer, u16 line, u16 row_scroll = 0) {
    for (u32 row = 0; row < 1024; ++row) {
        piv(b, 0x3400 + 0x400 * layer + row, line);
        piv(b, 0x4000 + 0x1000 * layer + row, row_scroll);
    }
}

void unzoomed(BoardRig& b) {
    for (u32 layer = 0; layer < 3; ++layer) {
        ctrl(b, 8 + layer, 0x7f);
        lines(b, layer, 0x007f);
    }
}

// Tile 0x45 of layer `layer` at column 5, row 4 (source pixels 80 and 64), colour 3.
void piv_tile(BoardRig& b, u32 layer, u16 code = 0x45, u32 column = 5, u32 row = 4) {
    piv(b, 0x1000 * layer + 64 * row + column, code);
    piv(b, 0x8000 + 0x1000 * layer + 64 * row + column, 0x0003);
}

// Screen x shows source x = scroll + 32 - row scroll + x times the line's step; screen line y
// source line (y + 16) times the layer's line step, plus its y scroll. The x scroll is minus the
// control word, its bit 4 dropped and bits 5 and up halved; the row scroll's bit 4 dropped and
// bits 5 and up halved. A pixel drawn wider counts from its left.
struct PivCase {
    const char* what;
    std::function<void(BoardRig&)> write;
    u32 colour;
    Rectangle found;
};

const PivCase piv_cases[] = {
    {"unscrolled", [](BoardRig&) {}, 3, pixel(48, 48)},
    {"the line's colour bits", [](BoardRig& b) { lines(b, 1, 0x217f); }, 3 + 0x22, pixel(48, 48)},
    {"x scroll word 0xffe0", [](BoardRig& b) { ctrl(b, 1, 0xffe0); }, 3, pixel(32, 48)},
    {"x scroll word 0xfff0", [](BoardRig& b) { ctrl(b, 1, 0xfff0); }, 3, pixel(48, 48)},
    {"x scroll word 0xfffc", [](BoardRig& b) { ctrl(b, 1, 0xfffc); }, 3, pixel(44, 48)},
    {"row scroll 0x23", [](BoardRig& b) { lines(b, 1, 0x007f, 0x0023); }, 3, pixel(48 + 19, 48)},
    {"y scroll 8", [](BoardRig& b) { ctrl(b, 4, 8); }, 3, pixel(48, 40)},
    {"line step 1.5", [](BoardRig& b) { ctrl(b, 9, 0x3f); }, 3, pixel(48, 27)},
    {"row zoom 0x3f, step 1.25", [](BoardRig& b) { lines(b, 1, 0x003f); }, 3, pixel(39, 48)},
    {"row zoom 0xbf, step 0.75", [](BoardRig& b) { lines(b, 1, 0x00bf); }, 3, pixel(64, 48)},
    // The tile's attribute bits 6 and 7 mirror and flip it in its place.
    {"attribute bit 6", [](BoardRig& b) { piv(b, 0x9000 + 64 * 4 + 5, 0x0043); }, 3,
     pixel(48 + 15, 48)},
    {"attribute bit 7", [](BoardRig& b) { piv(b, 0x9000 + 64 * 4 + 5, 0x0083); }, 3,
     pixel(48, 48 + 15)},
};

TEST(WgpProbe, APivTileLandsWhereItsLineAndControlWordsPutIt) {
    for (const PivCase& c : piv_cases) {
        BoardRig board("wgp", graphics_of(0x00));
        unzoomed(board);
        piv_tile(board, 1);
        c.write(board);
        const Rectangle first = corner_of({.set = 2, .code = 0x45, .color = c.colour});
        EXPECT_EQ(first.empty() ? nowhere : pixel(first.min_x, first.min_y), c.found) << c.what;
    }
}

// Layer 2 lies over layer 1 unless control word 6 is 0x2d.
TEST(WgpProbe, ControlWord6SwapsTheUpperLayers) {
    for (const auto& [word_6, shown] : {std::pair{0x0000, 0x46}, {0x002d, 0x45}}) {
        BoardRig board("wgp", graphics_of(0x00));
        fill_element(2, 0x45, 1);
        fill_element(2, 0x46, 2);
        unzoomed(board);
        piv_tile(board, 1, 0x45);
        piv_tile(board, 2, 0x46);
        ctrl(board, 6, u16(word_6));
        board.draw();
        EXPECT_EQ(board.color_at(52, 52), 3 * 16 + (shown == 0x45 ? 1u : 2u)) << word_6;
    }
}

// Sprite entry 1 (words 8-15), named by the index table's first word: x 100, y 60, map base 2,
// size z = 64. y is 60 - (64 - z) / 4 - 4; chunk k of a 4 x 4 sprite sits at column (0, 1, 0, 1,
// 2, 3, ...)[k], row (0, 0, 1, 1, 0, 0, ...)[k], z / 4 apart; with map words 10 and 12 both in 1-8
// it is 2 x 2, z / 2 apart.
struct SpriteCase {
    const char* what;
    u16 index, zoom;
    std::vector<std::pair<u32, u16>> map;  // map words besides the chunks' codes and colours
    u32 code;
    Rectangle found;
    u16 words_4_5[2] = {0, 0};
};

const SpriteCase sprite_cases[] = {
    {"chunk 0", 1, 63, {}, 0x20, pixel(100, 56)},
    {"chunk 1", 1, 63, {}, 0x21, pixel(116, 56)},
    {"chunk 2", 1, 63, {}, 0x22, pixel(100, 72)},
    {"chunk 4", 1, 63, {}, 0x24, pixel(132, 56)},
    {"chunk 1 of a 2 x 2 sprite", 1, 63, {{2 + 10, 2}, {2 + 12, 8}}, 0x21, pixel(132, 56)},
    {"chunk 1 at size 32", 1, 31, {}, 0x21, pixel(108, 48)},
    {"an entry marked undrawn", 1, 63, {}, 0x20, nowhere, {0xfff6, 0}},
    {"no entry named", 0, 63, {}, 0x20, nowhere},
};

void write_sprite(BoardRig& b, u16 index, u16 zoom, const u16 (&words_4_5)[2]) {
    b.write<u16>(sprite_ram + 2 * 0xe00, index);
    const u16 entry[] = {100, 60, 1, zoom, words_4_5[0], words_4_5[1]};
    for (u32 w = 0; w < 6; ++w) b.write<u16>(sprite_ram + 2 * (8 + w), entry[w]);
}

TEST(WgpProbe, ASpritesChunksLandWhereItsMapAndSizePutThem) {
    for (const SpriteCase& c : sprite_cases) {
        BoardRig board("wgp", graphics_of(0x00));
        for (u32 k = 0; k < 16; ++k) {
            board.write<u16>(sprite_map + 2 * (2 + 2 * k), u16(0x20 + k));
            board.write<u16>(sprite_map + 2 * (2 + 2 * k + 1), 5);
        }
        for (const auto& [word, value] : c.map) board.write<u16>(sprite_map + 2 * word, value);
        write_sprite(board, c.index, c.zoom, c.words_4_5);
        const Rectangle first = corner_of({.set = 0, .code = c.code, .color = 5});
        EXPECT_EQ(first.empty() ? nowhere : pixel(first.min_x, first.min_y), c.found) << c.what;
    }
}

// A chunk whose attribute has bit 5 lies under the upper PIV layers' solid pixels.
TEST(WgpProbe, AChunksBit5PutsItUnderTheUpperLayers) {
    for (const auto& [attribute, shown] : {std::pair{0x05, 5 * 16 + 1u}, {0x25, 3 * 16 + 2u}}) {
        BoardRig board("wgp", graphics_of(0x00));
        fill_element(0, 0x20, 1);
        fill_element(2, 0x45, 2);
        unzoomed(board);
        piv_tile(board, 1, 0x45, 6, 4);  // at (64, 48)
        for (u32 k = 0; k < 16; ++k) board.write<u16>(sprite_map + 2 * (2 + 2 * k), 0x20);
        for (u32 k = 0; k < 16; ++k) board.write<u16>(sprite_map + 2 * (3 + 2 * k), u16(attribute));
        write_sprite(board, 1, 63, {0, 0});  // over (100-163, 56-119)
        board.write<u16>(sprite_ram + 2 * 8, 60);
        board.draw();
        EXPECT_EQ(board.color_at(68, 60), shown) << attribute;
    }
}

// The TC0100SCN's layers over the PIV layers, their colours from bases 128 (bg0) and 192 (bg1)
// within the low byte; a tile at row 4, column 4 at (32 - 16 - x offset, 32 + 8 - y offset):
// World Grand Prix's offsets (0, 0), World Grand Prix 2's (4, 2).
TEST(WgpProbe, TheTilemapChipsLayersTakeTheirColourBases) {
    struct Case {
        const char* game;
        u32 layer;
        u16 attribute;
        u32 colour;
        Rectangle found;
    };
    for (const Case& c :
         {Case{"wgp", 0, 0x0005, 133, pixel(16, 40)}, Case{"wgp", 1, 0x0005, 197, pixel(16, 40)},
          Case{"wgp", 1, 0x0045, 5, pixel(16, 40)}, Case{"wgp2", 0, 0x0005, 133, pixel(12, 38)}}) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " bg" << c.layer << std::hex << " " << c.attribute);
        BoardRig board(c.game, graphics_of(0x00));
        const u32 cell = 0x300000 + 0x8000 * c.layer + 4 * (64 * 4 + 4);
        board.write<u16>(cell, c.attribute);
        board.write<u16>(cell + 2, 0x0045);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = c.colour}), c.found);
    }
}

// The A/D words: buttons from port 5's bits 6 and 7, the wheel from port 6 halved or from port 5's
// switches while its bit 4 is set (bit 0 first), the pedal port 7, and two constants.
TEST(WgpProbe, TheAdWordsReadWhatTheirHandlerGives) {
    const struct {
        u16 port5, port6, port7;
        u32 word;
        u16 value;
    } cases[] = {
        {0x40, 0, 0, 0, 0xff}, {0x00, 0, 0, 0, 0x00},    {0x11, 0, 0, 1, 0x80},
        {0x12, 0, 0, 1, 0x00}, {0x14, 0, 0, 1, 0x60},    {0x18, 0, 0, 1, 0x20},
        {0x13, 0, 0, 1, 0x80}, {0x10, 0, 0, 1, 0x40},    {0x00, 0x91, 0, 1, 0x48},
        {0x00, 0, 0, 2, 0xc0}, {0x00, 0, 0, 3, 0xbf},    {0x80, 0, 0, 4, 0xcf},
        {0x00, 0, 0, 4, 0xff}, {0x00, 0, 0x5a, 5, 0x5a}, {0x00, 0, 0, 6, 0xff},
    };
    BoardRig board("wgp");
    for (const auto& c : cases) {
        set_port(5, c.port5);
        set_port(6, c.port6);
        set_port(7, c.port7);
        EXPECT_EQ(board.read<u16>(0x200000 + 2 * c.word) & 0xff, c.value)
            << "word " << c.word << ", ports " << std::hex << c.port5 << " " << c.port6;
    }
}

// Sprite tiles and PIV tiles: planes 0-3 of each nibble, pixels in the board's own order in rows of
// 64 bits; the TC0100SCN's tiles in rows of 32.
TEST(WgpProbe, EachLayoutGivesEachPlaneAndPixel) {
    BoardRig board("wgp");
    expect_layout({0,
                   REGION_TYPE_GFX3,
                   0x200000,
                   0,
                   0x200000 * 8 / 1024,
                   {0, 1, 2, 3},
                   {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
                   run(0, 16, 64),
                   1024,
                   0,
                   256});
    expect_layout({2,
                   REGION_TYPE_GFX2,
                   0x200000,
                   0,
                   0x200000 * 8 / 1024,
                   {0, 1, 2, 3},
                   {28, 24, 60, 56, 20, 16, 52, 48, 12, 8, 44, 40, 4, 0, 36, 32},
                   run(0, 16, 64),
                   1024,
                   0,
                   256});
}

// The palette at 0x700000, a word a colour as RRRRGGGGBBBBxxxx, four bits a gun times 17.
TEST(WgpProbe, ThePaletteWordIsRedGreenBlue) {
    for (const char* game : {"wgp", "wgp2"}) {
        BoardRig board(game);
        board.write<u16>(0x700000 + 2 * 0x21, 0x123e);
        EXPECT_EQ(palette_get_color(0x21), (Rgb{0x11, 0x22, 0x33})) << game;
    }
}

// World Grand Prix 2's init clears the second 68000's program words at bytes 0x8008 and 0x8010.
TEST(WgpProbe, Wgp2ClearsTwoWordsOfTheSecondProgram) {
    BoardRig board("wgp2", numbered_regions({REGION_TYPE_CPU3}, [](u32) { return u8(0x5a); }));
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU3);
    for (u32 at = 0x8000; at < 0x8020; ++at) {
        const bool cleared = at == 0x8008 || at == 0x8009 || at == 0x8010 || at == 0x8011;
        EXPECT_EQ(program[at], cleared ? 0 : 0x5a) << at;
    }
}

}  // namespace
}  // namespace vesk
