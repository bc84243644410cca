// The H system's sprites as its programs see them: a chain's tiles at the places its entry, its
// zoom's step and the screen's flip give, Recordbreaker's y zoom from its table, each game's
// two passes around the second background; the analog controls with their signs; the layouts
// plane by plane.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 vco = 0x400000;          // the TC0080VCO, in every game's map
constexpr u32 sprite_table = 0x10200;  // words of the chip's RAM
constexpr u32 chain_attributes = 0x8000;

void vco_word(BoardRig& board, u32 index, u16 value) { board.write<u16>(vco + 2 * index, value); }

// An entry whose chain starts at `chain` x 4 with `rows` of four tiles; tiles 4096 and on hold
// codes 0x1000 + their index, with this attribute (colour 5 and no flips unless a case says).
void sprite(BoardRig& board, u32 entry, u16 y_and_rows, u16 x, u16 zoom, u16 chain,
            u16 attribute = 0x0005) {
    const u16 words[] = {y_and_rows, x, zoom, chain};
    for (u32 i = 0; i < 4; ++i) vco_word(board, sprite_table + 4 * entry + i, words[i]);
    for (u32 tile = 4096; tile < 4112; ++tile) {
        vco_word(board, tile, u16(0x1000 + tile - 4096));
        vco_word(board, chain_attributes + tile, attribute);
    }
}

// Upright an entry lands at (x + 1, y + 2), the tiles of a row `step` apart: a zoom z over 62
// steps ((z - 63) >> 2) + 16, else ((z + 2) >> 3) + 8. Flipped, the picture is turned half round
// within Syvalion's visible area (x 0-511, lines 48-447): a pixel upright at (x, y) lands at
// (511 - x, 495 - y), each tile turned with it.
struct SpriteCase {
    const char* what;
    const char* game;
    u16 y_and_rows, zoom, chain;
    bool flipped;
    u32 code;
    Rectangle found;
    u16 attribute = 0x0005;  // bits 0-4 the colour, 6 and 7 the tile's flips
};

const SpriteCase sprite_cases[] = {
    {"zoom 63", "syvalion", 100, 63 << 8, 1024, false, 0x1000, pixel(101, 102)},
    {"zoom 63, the next tile", "syvalion", 100, 63 << 8, 1024, false, 0x1001, pixel(117, 102)},
    {"zoom 127", "syvalion", 100, 127 << 8, 1024, false, 0x1001, pixel(101 + 32, 102)},
    {"zoom 0", "syvalion", 100, 0, 1024, false, 0x1001, pixel(101 + 8, 102)},
    {"zoom 70", "syvalion", 100, 70 << 8, 1024, false, 0x1001, pixel(101 + 17, 102)},
    {"flipped", "syvalion", 100, 63 << 8, 1024, true, 0x1000, pixel(511 - 101, 495 - 102)},
    {"flipped, the next tile", "syvalion", 100, 63 << 8, 1024, true, 0x1001,
     pixel(511 - 117, 495 - 102)},
    // Chain 1023's first row is tiles 4092-4095, none drawn; its second row starts at 4096.
    {"a chain below tile 4096", "syvalion", 2 << 10 | 100, 63 << 8, 1023, false, 0x1000,
     pixel(101, 102 + 16)},
    {"no chain", "syvalion", 100, 63 << 8, 0, false, 0x1000, nowhere},
    // Rows field 2 and 3 both give four rows: tile 12 of the chain is row 3's first.
    {"rows field 2", "syvalion", 2 << 10 | 100, 63 << 8, 1024, false, 0x100c, pixel(101, 102 + 48)},
    {"rows field 3", "syvalion", 3 << 10 | 100, 63 << 8, 1024, false, 0x100c, pixel(101, 102 + 48)},
    // A tile's own flips from its attribute, turned again by the screen's.
    {"attribute bit 6", "syvalion", 100, 63 << 8, 1024, false, 0x1000, pixel(101 + 15, 102),
     0x0045},
    {"attribute bit 7", "syvalion", 100, 63 << 8, 1024, false, 0x1000, pixel(101, 102 + 15),
     0x0085},
    {"attribute bit 6, flipped", "syvalion", 100, 63 << 8, 1024, true, 0x1000,
     pixel(511 - (101 + 15), 495 - 102), 0x0045},
    {"colour 0x15", "syvalion", 100, 63 << 8, 1024, false, 0x1000, pixel(101, 102), 0x0015},
    // Recordbreaker's rows are the step of its table's entry apart: entries 63, 0 and 124 are
    // 63, 0 and 128.
    {"recordbr y zoom 63", "recordbr", 1 << 10 | 100, 63 << 8 | 63, 1024, false, 0x1004,
     pixel(101, 102 + 16)},
    {"recordbr y zoom 0", "recordbr", 1 << 10 | 100, 63 << 8 | 0, 1024, false, 0x1004,
     pixel(101, 102 + 8)},
    {"recordbr y zoom 124", "recordbr", 1 << 10 | 100, 63 << 8 | 124, 1024, false, 0x1004,
     pixel(101, 102 + 32)},
};

TEST(TaitoHProbe, EachChainTileLandsWhereItsEntryAndZoomPutIt) {
    for (const SpriteCase& c : sprite_cases) {
        BoardRig board(c.game, graphics_of(0x00));
        if (c.flipped) vco_word(board, 0x10400, 0x0c00);
        sprite(board, 0, c.y_and_rows, 100, c.zoom, c.chain, c.attribute);
        // A tile drawn larger shows its first pixel over more than one: its top left counts.
        const Rectangle first = corner_of({.set = 0, .code = c.code, .color = c.attribute & 0x1fu});
        EXPECT_EQ(first.empty() ? nowhere : pixel(first.min_x, first.min_y), c.found) << c.what;
    }
}

// A sprite against a solid tile of the second background: Syvalion draws every sprite over it;
// Recordbreaker entries 0-107 over it and 108-127 under it; Dynamite League an entry of zoom over
// 62 with word 0 bit 12 over it, or any while scroll register 2 has bit 15.
struct PassCase {
    const char* what;
    const char* game;
    u32 entry;
    u16 y_and_bit_12, zoom, scroll_2;
    bool over;
};

const PassCase pass_cases[] = {
    {"syvalion", "syvalion", 120, 60, 63 << 8, 0, true},
    {"recordbr entry 107", "recordbr", 107, 60, 63 << 8, 0, true},
    {"recordbr entry 108", "recordbr", 108, 60, 63 << 8, 0, false},
    {"dleague bit 12, zoom 63", "dleague", 5, 0x1000 | 60, 63 << 8, 0, true},
    {"dleague bit 12, zoom 62", "dleague", 5, 0x1000 | 60, 62 << 8, 0, false},
    {"dleague zoom 63 alone", "dleague", 5, 60, 63 << 8, 0, false},
    {"dleague scroll register 2 bit 15", "dleague", 5, 60, 0, 0x8000, true},
};

TEST(TaitoHProbe, EachGamesPassesPutItsSpritesAroundTheSecondBackground) {
    for (const PassCase& c : pass_cases) {
        BoardRig board(c.game, graphics_of(0x00));
        fill_element(0, 0x1000, 1);
        fill_element(0, 0x45, 1);
        vco_word(board, 0x10406, 0x3f7f);  // the backgrounds unzoomed
        vco_word(board, 0x10407, 0x3f7f);
        vco_word(board, 0x10402, c.scroll_2);
        vco_word(board, 0x7000 + 64 * 4 + 6, 0x0045);  // at (97, 65)
        vco_word(board, 0xf000 + 64 * 4 + 6, 0x0013);
        sprite(board, c.entry, c.y_and_bit_12, 100, c.zoom, 1024);  // at (101, 62)
        board.draw();
        EXPECT_EQ(board.color_at(105, 70), c.over ? 5 * 16 + 1u : 0x13 * 16 + 1u) << c.what;
    }
}

// Syvalion's registers 8-15: the low byte of ports 7, 6, 5 and 4, each followed by its sign.
TEST(TaitoHProbe, SyvalionsAnalogPortsReadWithTheirSigns) {
    BoardRig board("syvalion");
    const u16 values[] = {0x85, 0x35, 0xc1, 0x7f};  // ports 4-7
    for (int port = 4; port < 8; ++port) set_port(port, values[port - 4]);
    for (u8 reg = 8; reg < 16; ++reg) {
        const u16 value = values[7 - (reg - 8) / 2 - 4];
        board.write<u16>(0x200002, reg);
        const u16 expected = reg & 1 ? (value & 0x80 ? 0xff : 0) : value;
        EXPECT_EQ(board.read<u16>(0x200000) & 0xff, expected) << int(reg);
    }
}

// The tiles: planes 0-3 of each nibble, pixels 4, 0, 12, 8 of a 16-bit row in the first quarter of
// the region and then the same 0x800000, 0x1000000 and 0x1800000 bits on; Dynamite League's text:
// planes at 32776, 32768, 8 and 0, rows of 16 bits.
TEST(TaitoHProbe, EachLayoutGivesEachPlaneAndPixel) {
    const std::vector<u32> quarter = {4, 0, 12, 8};
    std::vector<u32> x;
    for (const u32 base : {0u, 0x800000u, 0x1000000u, 0x1800000u}) {
        for (const u32 offset : quarter) x.push_back(base + offset);
    }
    BoardRig board("dleague");
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x400000, 0, 32768, {0, 1, 2, 3}, x, run(0, 16, 16), 256, 0, 512});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x2000,
                   0,
                   256,
                   {32776, 32768, 8, 0},
                   run(0, 8),
                   run(0, 8, 16),
                   128,
                   512,
                   16});
}

// The palette at 0x500800 on, a word a colour as xBBBBBGGGGGRRRRR, five bits a gun widened as
// (v << 3) | (v >> 2): red 0x1f, green 0x10 and blue 0x03 in colour 0x21.
TEST(TaitoHProbe, ThePaletteWordIsBlueGreenRed) {
    for (const char* game : {"syvalion", "recordbr", "dleague"}) {
        BoardRig board(game);
        board.write<u16>(0x500800 + 2 * 0x21, 0x0e1f);
        EXPECT_EQ(palette_get_color(0x21), (Rgb{0xff, 0x84, 0x18})) << game;
    }
}

// 0x110000 on reads the work RAM again and takes no writes; the sound bank is the byte less one
// (the program file's 16 KB pages hold their numbers, the banks pages 1 on).
TEST(TaitoHProbe, TheMirrorReadsTheWorkRamAndTheSoundBankCountsFromOne) {
    BoardRig board("recordbr", numbered_regions({REGION_TYPE_CPU2},
                                                [](u32 offset) { return u8(offset >> 14); }));
    board.write<u16>(0x100010, 0x1234);
    EXPECT_EQ(board.read<u16>(0x110010), 0x1234);
    board.write<u16>(0x110010, 0x5678);
    EXPECT_EQ(board.read<u16>(0x100010), 0x1234);
    constexpr int z80 = 1;
    for (const auto& [written, bank] : {std::pair{1, 0}, {2, 1}, {3, 2}}) {
        board.write(0xf200, u8(written), z80);
        EXPECT_EQ(board.read(0x4000, z80), u8(1 + bank)) << written;
    }
}

}  // namespace
}  // namespace vesk
