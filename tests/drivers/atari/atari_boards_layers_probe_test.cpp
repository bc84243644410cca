// Where the later Atari Games boards (Tetris to Relief Pitcher) put a tile of each layer, facing
// each way, and in which pens: graphics ROMs built from each board's layout, a pen of its own for
// every pixel of a row, and what the board's own lookups make of a tile word (Vindicators' doubled
// colours, Bad Lands' bank bit, the G1 board's fifth plane).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/regions.h"
#include "drivers/atari/atari_layers_probe.h"
#include "drivers/atari/atari_probe.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {
using namespace atari_layers;

constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2, gfx3 = REGION_TYPE_GFX3;

// Four planes a quarter of the region apart, a bit a pixel, rows of `row_bits`.
Layout quarters(u32 bytes, bool top_quarter_first, u32 row_bits = 8) {
    const u32 q = bytes / 4 * 8;
    return {top_quarter_first ? std::vector<u32>{3 * q, 2 * q, q, 0}
                              : std::vector<u32>{0, q, 2 * q, 3 * q},
            steps_of(0, 8, 1), steps_of(0, 8, row_bits), 8 * row_bits};
}
const Layout nibbles{{0, 1, 2, 3}, steps_of(0, 8, 4), steps_of(0, 8, 32), 256};
// Two planes at bits 0 and 4 of each byte, two bytes a row.
const Layout characters{{0, 4}, {0, 1, 2, 3, 8, 9, 10, 11}, steps_of(0, 8, 16), 128};

// Pens 2-15 that differ from element to element, so that each tile shows which it is.
Pattern pens_of(u32 element) {
    return [element](u32 x, u32 y) { return (x + 3 * y + element) % 14 + 2; };
}
// The low two bits of those pens, for a two-plane character.
Pattern two_bits(const Pattern& pen) {
    return [pen](u32 x, u32 y) { return pen(x, y) & 3; };
}
// The same pens, each drawn two pixels wide.
Pattern doubled(const Pattern& pen) {
    return [pen](u32 x, u32 y) { return pen(x / 2, y); };
}

struct Tile {
    int region;
    const Layout* layout;
    u32 element;
    Pattern pen;
};

struct Shown {
    const char* what;
    std::vector<Write> writes;  // words, on the main CPU
    int frames;                 // run after the writes, the CPUs held
    std::vector<Expected> elements;
};

struct LayersBoard {
    const char* game;
    std::map<int, u32> region_bytes;  // a region's size, and whether it is stored inverted below
    std::map<int, bool> inverted;
    std::vector<Tile> tiles;
    std::vector<Shown> shown;
    int cpus = 1;
};

RomFiller images(const std::map<int, u32>& region_bytes, const std::map<int, bool>& inverted,
                 const std::vector<Tile>& tiles) {
    std::map<int, RegionImage> regions;
    for (const auto& [region, bytes] : region_bytes) {
        regions[region] = {std::vector<u8>(bytes, 0), inverted.contains(region)};
    }
    for (const Tile& t : tiles) put_element(regions[t.region].bytes, *t.layout, t.element, t.pen);
    return images_of(std::move(regions));
}

// Per-band commands in the text RAM, as each board reads them.
// Vindicators: row 30 is read at scanline 0; a word's bits 9-11 name its kind (3 the playfield's x
// scroll, 7 its y scroll, y = word - scanline).
std::vector<Write> vindictr_scroll(u16 x, u16 y) {
    const u32 row = 0x3f4000 + 2 * 30 * 64;
    return {{row + 2 * 42, u16(0x0600 | x)}, {row + 2 * 43, u16(0x0e00 | y)}};
}
// Cyberball: the row of scanline s is (s - 8) / 8, row 31 for scanline 0; column 51 the x scroll
// ((word >> 7) + 4) x 2, column 52 the y scroll (word >> 7) - s, column 50 the bank; bit 0 clear.
std::vector<Write> cyberbal_scroll(u16 x, u16 y, u32 text = 0xff6000) {
    std::vector<Write> writes;
    for (u32 row = 0; row < 32; ++row) {
        const u32 s = row == 31 ? 0 : 8 * row + 8;
        const u32 at = text + 2 * 64 * row;
        writes.push_back({at + 2 * 50, 0x0000});
        writes.push_back({at + 2 * 51, u16(((x / 2 - 4) & 0x1ff) << 7)});
        writes.push_back({at + 2 * 52, u16(((y + s) & 0x1ff) << 7)});
    }
    return writes;
}
// The G1 board: two words a line in the last 16 of each text row, bit 15 set for a command; the
// x scroll word >> 6 (plus 2 on Pit Fighter), the y scroll (word >> 6) - line, which also banks.
std::vector<Write> g1_scroll(u16 x, u16 y) {
    std::vector<Write> writes;
    for (u32 line = 0; line < 240; ++line) {
        const u32 at = 0xff6000 + 2 * ((line / 8) * 64 + 48 + 2 * (line % 8));
        writes.push_back({at, u16(0x8000 | x << 6)});
        writes.push_back({at + 2, u16(0x8000 | ((y + line) & 0x1ff) << 6)});
    }
    return writes;
}
template <typename... Lists>
std::vector<Write> joined(std::vector<Write> first, const Lists&... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

std::vector<LayersBoard> boards() {
    static const Layout vindictr_tiles = quarters(0x100000, false);
    static const Layout eprom_tiles = quarters(0x100000, false);
    // Skull & Crossbones' playfield: 16 x 8, the pixel pairs from the upper half and then the
    // lower, each source pixel drawn twice.
    constexpr u32 skull_half = 0x50000 * 8;
    static const Layout skull_tiles{
        {0, 1, 2, 3},
        {skull_half, skull_half, skull_half + 4, skull_half + 4, 0, 0, 4, 4, skull_half + 8,
         skull_half + 8, skull_half + 12, skull_half + 12, 8, 8, 12, 12},
        steps_of(0, 8, 16),
        128};
    constexpr u32 cyber_half = 0x20000 * 8;
    static const Layout cyber_tiles{
        {0, 1, 2, 3},
        {cyber_half, cyber_half, cyber_half + 4, cyber_half + 4, 0, 0, 4, 4, cyber_half + 8,
         cyber_half + 8, cyber_half + 12, cyber_half + 12, 8, 8, 12, 12},
        steps_of(0, 8, 16),
        128};
    // The G1 board's playfield: four planes of nibbles from the first two fifths, the pixel pairs
    // alternately from the second fifth and the first; the fifth plane from the last fifth.
    constexpr u32 two_fifths = 0x40000 * 8, four_fifths = 0x80000 * 8;
    static const Layout g1_low{
        {0, 1, 2, 3},
        {two_fifths, two_fifths + 4, 0, 4, two_fifths + 8, two_fifths + 12, 8, 12},
        steps_of(0, 8, 16),
        128};
    static const Layout g1_fifth{{four_fifths}, steps_of(0, 8, 1), steps_of(0, 8, 8), 64};
    // Five-bit pens: the low four of 2-15 and a fifth bit of its own for every other pixel.
    const Pattern g1_pen = [](u32 x, u32 y) { return pens_of(0)(x, y) | ((x + y) & 1) << 4; };
    const Pattern g1_low_pen = [g1_pen](u32 x, u32 y) { return g1_pen(x, y) & 15; };
    const Pattern g1_fifth_pen = [g1_pen](u32 x, u32 y) { return g1_pen(x, y) >> 4; };

    // Toobin's playfield (halves, the upper first) and its two-bit characters.
    static const Layout toobin_tiles{
        {0x40000 * 8, 0x40000 * 8 + 4, 0, 4}, {0, 1, 2, 3, 8, 9, 10, 11}, steps_of(0, 8, 16), 128};
    static const Layout toobin_chars{{0, 4}, {0, 1, 2, 3, 8, 9, 10, 11}, steps_of(0, 8, 16), 128};
    const Pattern three_pens = [](u32 x, u32 y) { return (x + 2 * y) % 3 + 1; };
    // Toobin's playfield word pairs: the upper word (colour bits 0-3) then the tile word (bit 14
    // the horizontal flip, bit 15 the vertical), row-major, 128 columns.
    const auto toobin_tile = [](u16 upper, u16 tile, u32 cell = 3 * 128 + 5) {
        const u32 at = 0xc00000 + 4 * cell;
        return std::vector<Write>{{at, upper}, {at + 2, tile}};
    };
    // Toobin's objects: 16 x 16, the halves' scheme, four pixels from each of four bytes a row.
    constexpr u32 toobin_half = 0x100000 * 8;
    static const Layout toobin_objects{{toobin_half, toobin_half + 4, 0, 4},
                                       {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27},
                                       steps_of(0, 16, 32),
                                       512};
    // Entry 0 alone in the one band's list (the SLIP word 0): y in word 0 bits 6-14, measured up
    // from the object's bottom (a field of 396 puts its top at 100), one tile; the code and flips
    // in word 1 (bit 14 the horizontal, bit 15 the vertical); x in word 3 above the colour (6).
    const auto toobin_object = [](u16 code) {
        return std::vector<Write>{{0xff8380, 0x0000},
                                  {0xc09800, u16(396 << 6)},
                                  {0xc09802, code},
                                  {0xc09804, 0x0000},
                                  {0xc09806, u16(120 << 6 | 6)}};
    };
    // The same, two tiles wide and high (width and height fields 1): its top at 100 from 380.
    const auto toobin_pair = [](u16 code) {
        return std::vector<Write>{{0xff8380, 0x0000},
                                  {0xc09800, u16(380 << 6 | 1 << 3 | 1)},
                                  {0xc09802, code},
                                  {0xc09804, 0x0000},
                                  {0xc09806, u16(120 << 6 | 6)}};
    };
    static const Layout batman_tiles = quarters(0x100000, false);
    return {
        // Toobin, on its turned screen: the playfield at palette base 0, the characters (bit 10
        // their horizontal flip, colour bits 12-15) at 0x200.
        {"toobin",
         {{gfx1, 0x80000}, {gfx2, 0x200000}, {gfx3, 0x4000}},
         {},
         {{gfx1, &toobin_tiles, 0x123, pens_of(6)},
          {gfx2, &toobin_objects, 0x234, pens_of(10)},
          {gfx2, &toobin_objects, 0x300, pens_of(0)},
          {gfx2, &toobin_objects, 0x301, pens_of(1)},
          {gfx2, &toobin_objects, 0x302, pens_of(2)},
          {gfx2, &toobin_objects, 0x303, pens_of(3)},
          {gfx3, &toobin_chars, 0x041, three_pens}},
         {{"an object",
           toobin_object(0x0234),
           2,
           {{120, 100, 16, 16, false, 0x100 + 6 * 16, pens_of(10)}}},
          {"an object flipped",
           toobin_object(0x4234),
           2,
           {{120, 100, 16, 16, true, 0x100 + 6 * 16, pens_of(10)}}},
          {"an object upside down",
           toobin_object(0x8234),
           2,
           {{120, 100, 16, 16, false, 0x100 + 6 * 16, pens_of(10), true}}},
          // Two tiles by two: the codes run down each column (the objects' x and y swapped),
          // from the right-hand column when flipped.
          {"two by two",
           toobin_pair(0x0300),
           2,
           {{120, 100, 16, 16, false, 0x160, pens_of(0)},
            {120, 116, 16, 16, false, 0x160, pens_of(1)},
            {136, 100, 16, 16, false, 0x160, pens_of(2)},
            {136, 116, 16, 16, false, 0x160, pens_of(3)}}},
          {"two by two flipped",
           toobin_pair(0x4300),
           2,
           {{136, 100, 16, 16, true, 0x160, pens_of(0)},
            {136, 116, 16, 16, true, 0x160, pens_of(1)},
            {120, 100, 16, 16, true, 0x160, pens_of(2)},
            {120, 116, 16, 16, true, 0x160, pens_of(3)}}},
          {"facing right",
           toobin_tile(0x0004, 0x0123),
           2,
           {{40, 24, 8, 8, false, 4 * 16, pens_of(6)}}},
          {"flipped both ways",
           toobin_tile(0x0004, 0xc123),
           2,
           {{40, 24, 8, 8, true, 4 * 16, pens_of(6), true}}},
          {"upside down",
           toobin_tile(0x0004, 0x8123),
           2,
           {{40, 24, 8, 8, false, 4 * 16, pens_of(6), true}}},
          // The last cell, 8191 (column 127, row 63, at 1016, 504 on the playfield), in the map's
          // last pair of words, 0xc07ffc and 0xc07ffe; scrolled by 976 across and 480 down (each
          // register's value << 6) to 40, 24.
          {"the last cell, scrolled into sight",
           joined(toobin_tile(0x0005, 0x0123, 8191),
                  std::vector<Write>{{0xff8600, u16(976 << 6)}, {0xff8700, u16(480 << 6)}}),
           2,
           {{40, 24, 8, 8, false, 5 * 16, pens_of(6)}}},
          {"a character",
           {{0xc08000 + 2 * (9 * 64 + 7), 0x2041}},
           2,
           {{56, 72, 8, 8, false, 0x200 + 2 * 4, three_pens}}},
          {"a character flipped",
           {{0xc08000 + 2 * (9 * 64 + 7), 0x2441}},
           2,
           {{56, 72, 8, 8, true, 0x200 + 2 * 4, three_pens}}}}},
        // Vindicators: column-major (word col x 64 + row), colour bits 12-14 doubled by the
        // lookup, palette base 0x200.
        {"vindictr",
         {{gfx1, 0x100000}},
         {{gfx1, true}},
         {{gfx1, &vindictr_tiles, 0x123, pens_of(0)}},
         {{"facing right",
           {{0x3f0000 + 2 * (5 * 64 + 3), 0x3123}},
           2,
           {{40, 24, 8, 8, false, 0x200 + 6 * 16, pens_of(0)}}},
          {"flipped",
           {{0x3f0000 + 2 * (5 * 64 + 3), 0xb123}},
           2,
           {{40, 24, 8, 8, true, 0x200 + 6 * 16, pens_of(0)}}},
          {"scrolled by 16, 24",
           vindictr_scroll(16, 24),
           2,
           {{24, 0, 8, 8, true, 0x200 + 6 * 16, pens_of(0)}}}}},
        // Escape: column-major, the colour from the upper word's high byte (bits 16-19).
        {"eprom",
         {{gfx1, 0x100000}},
         {{gfx1, true}},
         {{gfx1, &eprom_tiles, 0x234, pens_of(1)}},
         {{"colour 5",
           {{0x3f0000 + 2 * (5 * 64 + 3), 0x0234}, {0x3f8000 + 2 * (5 * 64 + 3), 0x0500}},
           2,
           {{40, 24, 8, 8, false, 0x200 + 5 * 16, pens_of(1)}}},
          {"flipped",
           {{0x3f0000 + 2 * (5 * 64 + 3), 0x8234}},
           2,
           {{40, 24, 8, 8, true, 0x200 + 5 * 16, pens_of(1)}}}},
         2},
        // Bad Lands: row-major, colour bits 13-15; the lookup gives a word's bits 8-12 and the bank
        // bit codes 0x1123 (bank 0) and 0x2123 (bank 1).
        {"badlands",
         {{gfx1, 0x60000}},
         {{gfx1, true}},
         {{gfx1, &nibbles, 0x1123, pens_of(2)}, {gfx1, &nibbles, 0x2123, pens_of(3)}},
         {{"bank 0",
           {{0xffe000 + 2 * (3 * 64 + 5), 0x5123}},
           2,
           {{40, 24, 8, 8, false, 2 * 16, pens_of(2)}}},
          {"bank 1", {{0xfec000, 0x0001}}, 2, {{40, 24, 8, 8, false, 2 * 16, pens_of(3)}}}},
         2},
        // Skull & Crossbones: 16 x 8 tiles, column-major, the colour from the latch written before
        // the tile (0xff1c00), palette base 0x200; the text's characters are left empty.
        {"skullxbo",
         {{gfx2, 0xa0000}, {gfx3, 0x8000}},
         {{gfx2, true}},
         {{gfx2, &skull_tiles, 0x345, doubled(pens_of(4))}},
         {{"latch 7",
           {{0xff1c00, 0x0007}, {0xff8000 + 2 * (5 * 64 + 3), 0x0345}},
           2,
           {{80, 24, 16, 8, false, 0x200 + 7 * 16, doubled(pens_of(4))}}},
          {"flipped",
           {{0xff8000 + 2 * (5 * 64 + 3), 0x8345}},
           2,
           {{80, 24, 16, 8, true, 0x200 + 7 * 16, doubled(pens_of(4))}}},
          // The x scroll register holds x / 2 in bits 7-15; a band word of low nibble 0xd sets
          // the y scroll to (word >> 7) - scanline.
          {"scrolled by 16, 24",
           {{0xff1c80, 8 << 7}, {0xffc000 + 2 * 43, 24 << 7 | 0xd}},
           2,
           {{64, 0, 16, 8, true, 0x200 + 7 * 16, doubled(pens_of(4))}}}},
         2},
        // Hydra: row-major, colour bits 12-14 at palette base 0x300, five-bit pens with the fifth
        // plane blended in as bit 4.
        {"hydra",
         {{gfx1, 0xa0000}},
         {},
         {{gfx1, &g1_low, 0x123, g1_low_pen}, {gfx1, &g1_fifth, 0x123, g1_fifth_pen}},
         {{"facing right",
           {{0xff4000 + 2 * (3 * 64 + 5), 0x3123}},
           2,
           {{40, 24, 8, 8, false, 0x300 + 3 * 32, g1_pen}}},
          {"flipped",
           {{0xff4000 + 2 * (3 * 64 + 5), 0xb123}},
           2,
           {{40, 24, 8, 8, true, 0x300 + 3 * 32, g1_pen}}},
          {"scrolled by 16, 24",
           g1_scroll(16, 24),
           2,
           {{24, 0, 8, 8, true, 0x300 + 3 * 32, g1_pen}}}},
         2},
        // Pit Fighter's playfield lies 2 pixels further left than the scroll written.
        {"pitfight",
         {{gfx1, 0xa0000}},
         {},
         {{gfx1, &g1_low, 0x123, g1_low_pen}, {gfx1, &g1_fifth, 0x123, g1_fifth_pen}},
         {{"scrolled by 16, 24",
           joined({{0xff4000 + 2 * (3 * 64 + 5), 0x3123}}, g1_scroll(16, 24)),
           2,
           {{22, 0, 8, 8, false, 0x300 + 3 * 32, g1_pen}}}},
         2},
        // Cyberball's left screen: 16 x 8 tiles, row-major, colour bits 11-14 (bits 11 and 12 are
        // the code's too); the text's characters are left empty.
        {"cyberbal",
         {{gfx2, 0x40000}, {gfx3, 0x20000}},
         {},
         {{gfx2, &cyber_tiles, 0x1923, doubled(pens_of(5))}},
         {{"in place",
           joined({{0xff4000 + 2 * (3 * 64 + 5), 0x1923}}, cyberbal_scroll(0, 0)),
           2,
           {{80, 24, 16, 8, false, 3 * 16, doubled(pens_of(5))}}},
          {"scrolled by 16, 24",
           cyberbal_scroll(16, 24),
           2,
           {{64, 0, 16, 8, false, 3 * 16, doubled(pens_of(5))}}}},
         4},
        // ThunderJaws' characters with bit 9 take the bank of latch bits 2-4 as code bits 9-11;
        // the others their low 9 bits alone (bit 0 of the latch keeps the second CPU running).
        {"thunderj",
         {{gfx3, 0x10000}},
         {},
         {{gfx3, &characters, 0x041, pens_of(7)}, {gfx3, &characters, 0x441, pens_of(8)}},
         {{"bank 0",
           {{0x3f8000 + 2 * (9 * 64 + 7), 0x8241}},
           2,
           {{56, 72, 8, 8, false, 0, two_bits(pens_of(7))}}},
          {"bank 2",
           {{0x360010, 0x0009}, {0x3f8000 + 2 * (9 * 64 + 7), 0x8241}},
           2,
           {{56, 72, 8, 8, false, 0, two_bits(pens_of(8))}}},
          {"bank 2, bit 9 clear",
           {{0x3f8000 + 2 * (9 * 64 + 7), 0x8041}},
           2,
           {{56, 72, 8, 8, false, 0, two_bits(pens_of(7))}}}},
         2},
        // Batman's row-scroll commands, two a line in the last 16 words of each text row, read
        // only while register 10's bit 13 enables them (the replay RAM holding it too, as the
        // registers are replayed each frame): low bits 15 playfield 0's y scroll, 11 its x.
        {"batman",
         {{gfx1, 0x20000}, {gfx2, 0x100000}, {gfx3, 0x100000}},
         {{gfx2, true}, {gfx3, true}},
         {{gfx3, &batman_tiles, 0x123, pens_of(11)}},
         {{"row scroll off",
           {{0x3f2000 + 2 * (5 * 64 + 3), 0x0123},
            {0x3f4000 + 2 * (5 * 64 + 3), 0x0003},
            {0x3f8000 + 2 * 48, 24 << 7 | 15},
            {0x3f8000 + 2 * 49, 16 << 7 | 11}},
           2,
           {{40, 24, 8, 8, false, 0x300 + 3 * 16, pens_of(11)}}},
          {"row scroll on",
           {{0x3f8f14, 0x2000}, {0x3effd4, 0x2000}},
           2,
           {{24, 0, 8, 8, false, 0x300 + 3 * 16, pens_of(11)}}}}},
        // Batman's characters with bit 10 take the bank of latch bits 12-14 as code bits 10-12,
        // those with bit 9 code bit 9 (bit 4 of the latch keeps the sound CPU running).
        {"batman",
         {{gfx1, 0x20000}},
         {},
         {{gfx1, &characters, 0x041, pens_of(7)},
          {gfx1, &characters, 0x841, pens_of(8)},
          {gfx1, &characters, 0x241, pens_of(9)}},
         {{"bank 0",
           {{0x3f8000 + 2 * (9 * 64 + 7), 0x8441}},
           2,
           {{56, 72, 8, 8, false, 0, two_bits(pens_of(7))}}},
          {"bank 2",
           {{0x260050, 0x2010}, {0x3f8000 + 2 * (9 * 64 + 7), 0x8441}},
           2,
           {{56, 72, 8, 8, false, 0, two_bits(pens_of(8))}}},
          {"bank 2, bit 9",
           {{0x3f8000 + 2 * (9 * 64 + 7), 0x8241}},
           2,
           {{56, 72, 8, 8, false, 0, two_bits(pens_of(9))}}}}},
    };
}

TEST(AtariBoardsLayersProbe, EachPlayfieldTilesPlaceFacingAndPens) {
    for (const LayersBoard& b : boards()) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, images(b.region_bytes, b.inverted, b.tiles));
        for (int cpu = 0; cpu < b.cpus; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        }
        for (const Shown& s : b.shown) {
            SCOPED_TRACE(s.what);
            write_all(board, s.writes, true);
            board.run_frames(s.frames);
            board.draw();
            for (const Expected& e : s.elements) expect_element(board, e, s.what);
        }
    }
}

// --- Priorities ----------------------------------------------------------------------------------

// One object of one pen over a playfield filled with one tile of one colour: whether the
// playfield's tiles are drawn over the object, by the board's rule of priority and colour.
struct Cover {
    u32 priority, object_color, playfield_color;
    bool covered;
};

struct PriorityBoard {
    const char* game;
    std::map<int, u32> region_bytes;
    std::map<int, bool> inverted;
    std::vector<Tile> tiles;
    std::function<std::vector<Write>(u32 color)> fill;
    std::function<std::vector<Write>(u32 priority, u32 color)> object;
    std::function<u32(u32 color)> object_pen;
    std::vector<Cover> cases;
    int cpus = 1;
};

Pattern solid(u32 pen) {
    return [pen](u32, u32) { return pen; };
}

// Every cell below `cells` of a playfield: its tile word, and its upper word with the colour.
std::vector<Write> every_cell(u32 tiles, u32 upper, u32 cells, u16 tile, u16 upper_word) {
    std::vector<Write> writes;
    for (u32 cell = 0; cell < cells; ++cell) {
        writes.push_back({tiles + 2 * cell, tile});
        writes.push_back({upper + 2 * cell, upper_word});
    }
    return writes;
}

// The first entry of a linked list, linked to itself: code in word 1, x in word 2 above bit
// `x_shift` with the priority at bit 4 and the colour, y in word 3 (top 100).
std::vector<Write> linked_object(u32 ram, u16 code, u32 x_shift, u32 priority, u32 color) {
    return {{ram, 0},
            {ram + 2, code},
            {ram + 4, u16(120u << x_shift | priority << 4 | color)},
            {ram + 6, u16(u32(512 - 108) << 7)}};
}

std::vector<PriorityBoard> priority_boards() {
    static const Layout eprom_tiles = quarters(0x100000, false);
    const auto klax_layout = [](u32 bytes) {
        const u32 h = bytes / 2 * 8;
        return Layout{
            {0, 1, 2, 3}, {0, 4, h, h + 4, 8, 12, h + 8, h + 12}, steps_of(0, 8, 16), 128};
    };
    static const Layout klax_tiles = klax_layout(0x40000), klax_objects = klax_layout(0x20000);
    const auto shuuz_layout = [](u32 bytes) {
        const u32 h = bytes / 2 * 8;
        return Layout{{0, 4, h, h + 4}, {0, 1, 2, 3, 8, 9, 10, 11}, steps_of(0, 8, 16), 128};
    };
    static const Layout shuuz_tiles = shuuz_layout(0x80000), shuuz_objects = shuuz_layout(0x100000);
    constexpr u32 fifth = 0x50000 * 8, skull_half = 0x50000 * 8;
    static const Layout skull_objects{
        {4 * fifth, 3 * fifth, 2 * fifth, fifth, 0}, steps_of(0, 16, 1), steps_of(0, 8, 16), 128};
    static const Layout skull_tiles{
        {0, 1, 2, 3},
        {skull_half, skull_half, skull_half + 4, skull_half + 4, 0, 0, 4, 4, skull_half + 8,
         skull_half + 8, skull_half + 12, skull_half + 12, 8, 8, 12, 12},
        steps_of(0, 8, 16),
        128};
    std::vector<u32> doubled_x;
    for (u32 i = 0; i < 8; ++i) doubled_x.insert(doubled_x.end(), {4 * i, 4 * i});
    static const Layout blstroid_tiles{{0, 1, 2, 3}, doubled_x, steps_of(0, 8, 32), 256};
    constexpr u32 bh = 0x80000 * 8;
    static const Layout blstroid_objects{{0, 1, 2, 3},
                                         {bh, bh + 4, 0, 4, bh + 8, bh + 12, 8, 12, bh + 16,
                                          bh + 20, 16, 20, bh + 24, bh + 28, 24, 28},
                                         steps_of(0, 8, 32),
                                         256};
    // Blasteroids: the priority RAM's two tables, at (object colour) OR (playfield colour << 4)
    // and 128 on, each 0 or not (bits 0 and 1 of the case's "priority" here): both not 0 leave
    // the object alone, the first 0 redraws the tile's pens 0-7, the second 0 its pens 8-15,
    // both 0 the whole tile. Tiles of pen 15 over objects over one playfield colour: 5, and the
    // tables' first and last words (object colour 0 over playfield colour 0, 15 over 7).
    const auto blasteroids = [](u32 playfield_color, std::vector<Cover> cases) {
        return PriorityBoard{
            "blstroid",
            {{gfx1, 0x40000}, {gfx2, 0x100000}},
            {},
            {{gfx1, &blstroid_tiles, 0x101, solid(15)},
             {gfx2, &blstroid_objects, 0x102, solid(15)}},
            [](u32 color) {
                std::vector<Write> writes;
                for (u32 cell = 0; cell < 64 * 32; ++cell) {
                    writes.push_back({0xffc000 + 2 * cell, u16(color << 13 | 0x101)});
                }
                return writes;
            },
            [playfield_color](u32 tables, u32 color) {
                const u32 index = color | playfield_color << 4;
                return std::vector<Write>{{0xff8800 + 2 * index, u16(tables & 1)},
                                          {0xff8800 + 2 * (128 + index), u16(tables >> 1 & 1)},
                                          {0xffd000, u16(u32(512 - 108) << 7)},
                                          {0xffd002, 0x0102},
                                          {0xffd004, 0x0000},
                                          {0xffd006, u16(120u << 6 | color)}};
            },
            [](u32 color) { return color * 16 + 15; },
            std::move(cases)};
    };
    return {
        // Skull & Crossbones: pens 8-15 of the tile over an object of priority p where bit
        // (colour) of {0xf000, 0xff00, 0x0ff0, 0x00f0}[p] is set.
        {"skullxbo",
         {{gfx1, 0x190000}, {gfx2, 0xa0000}, {gfx3, 0x8000}},
         {{gfx2, true}},
         {{gfx1, &skull_objects, 0x222, solid(31)}, {gfx2, &skull_tiles, 0x111, solid(15)}},
         [](u32 color) { return every_cell(0xff8000, 0xffa000, 4096, 0x0111, u16(color)); },
         [](u32 priority, u32 color) {
             return linked_object(0xffd000, 0x0222, 6, priority, color);
         },
         [](u32 color) { return color * 32 + 31; },
         {{0, 3, 12, true},
          {0, 3, 11, false},
          {1, 3, 8, true},
          {1, 3, 7, false},
          {2, 3, 4, true},
          {2, 3, 12, false},
          {3, 3, 4, true},
          {3, 3, 8, false}}},
        // Escape: pens 0-7 of the tile over an object of priority p below 3 where the colour is
        // at least p + 13.
        {"eprom",
         {{gfx1, 0x100000}},
         {{gfx1, true}},
         {{gfx1, &eprom_tiles, 0x101, solid(7)}, {gfx1, &eprom_tiles, 0x102, solid(15)}},
         [](u32 color) { return every_cell(0x3f0000, 0x3f8000, 4096, 0x0101, u16(color << 8)); },
         [](u32 priority, u32 color) {
             return linked_object(0x3f2000, 0x0102, 7, priority, color);
         },
         [](u32 color) { return 0x100 + color * 16 + 15; },
         {{0, 3, 13, true},
          {0, 3, 12, false},
          {1, 3, 14, true},
          {1, 3, 13, false},
          {2, 3, 15, true},
          {3, 3, 15, false}},
         2},
        blasteroids(5, {{3, 4, 5, false}, {1, 4, 5, true}, {0, 4, 5, true}, {2, 4, 5, false}}),
        blasteroids(0, {{3, 0, 0, false}, {1, 0, 0, true}, {0, 0, 0, true}, {2, 0, 0, false}}),
        blasteroids(7, {{3, 15, 7, false}, {1, 15, 7, true}, {0, 15, 7, true}, {2, 15, 7, false}}),
        // Xybots: the whole tile over an object where the playfield's colour is below (priority
        // XOR 15); an object colour with bit 3 is XORed with 0x2f by the lookup. The playfield's
        // colour bits 11-14 overlap its code's bits 11 and 12; the objects' list is unlinked.
        {"xybots",
         {{gfx1, 0x40000}, {gfx2, 0x80000}},
         {},
         {{gfx1, &nibbles, 0x0101, solid(15)},
          {gfx1, &nibbles, 0x0901, solid(15)},
          {gfx1, &nibbles, 0x1101, solid(15)},
          {gfx1, &nibbles, 0x1901, solid(15)},
          {gfx2, &nibbles, 0x0102, solid(15)}},
         [](u32 color) {
             std::vector<Write> writes;
             for (u32 cell = 0; cell < 64 * 32; ++cell) {
                 writes.push_back({0xffb000 + 2 * cell, u16(color << 11 | 0x101)});
             }
             return writes;
         },
         [](u32 priority, u32 color) {
             return std::vector<Write>{{0xffae00, 0x0102},
                                       {0xffae02, u16(priority)},
                                       {0xffae04, u16(u32(512 - 108) << 7)},
                                       {0xffae06, u16(120u << 7 | color)}};
         },
         [](u32 color) { return 0x100 + (color & 8 ? color ^ 0x2f : color) * 16 + 15; },
         {{15, 5, 0, false},
          {0, 5, 14, true},
          {0, 5, 15, false},
          {7, 5, 7, true},
          {7, 5, 8, false},
          {15, 9, 0, false}},
         2},
        // Klax: the whole tile over any object where the playfield's colour is 15.
        {"klax",
         {{gfx1, 0x40000}, {gfx2, 0x20000}},
         {},
         {{gfx1, &klax_tiles, 0x101, solid(15)}, {gfx2, &klax_objects, 0x102, solid(15)}},
         [](u32 color) { return every_cell(0x3f0000, 0x3f1000, 0x7c0, 0x0101, u16(color << 8)); },
         [](u32, u32 color) { return linked_object(0x3f2000, 0x0102, 7, 0, color); },
         [](u32 color) { return color * 16 + 15; },
         {{0, 3, 15, true}, {0, 3, 14, false}, {0, 9, 15, true}}},
        // Shuuz: the tile over an object where the playfield's colour has bit 3 and is at least
        // the object's colour.
        {"shuuz",
         {{gfx1, 0x80000}, {gfx2, 0x100000}},
         {{gfx1, true}, {gfx2, true}},
         {{gfx1, &shuuz_tiles, 0x101, solid(15)}, {gfx2, &shuuz_objects, 0x102, solid(15)}},
         [](u32 color) { return every_cell(0x3f4000, 0x3f6000, 0xf80, 0x0101, u16(color << 8)); },
         [](u32, u32 color) { return linked_object(0x3fd000, 0x0102, 7, 0, color); },
         [](u32 color) { return color * 16 + 15; },
         {{0, 5, 8, true}, {0, 5, 4, false}, {0, 9, 8, false}, {0, 9, 12, true}}},
    };
}

TEST(AtariBoardsLayersProbe, ThePlayfieldCoversAnObjectByTheBoardsRule) {
    for (const PriorityBoard& b : priority_boards()) {
        SCOPED_TRACE(b.game);
        for (const Cover& c : b.cases) {
            SCOPED_TRACE("priority " + std::to_string(c.priority) + ", object colour " +
                         std::to_string(c.object_color) + ", playfield colour " +
                         std::to_string(c.playfield_color));
            BoardRig board(b.game, images(b.region_bytes, b.inverted, b.tiles));
            for (int cpu = 0; cpu < b.cpus; ++cpu) {
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
            }
            write_all(board, b.fill(c.playfield_color), true);
            write_all(board, b.object(c.priority, c.object_color), true);
            board.run_frames(2);
            board.draw();
            const Rectangle shown = board.extent_of(b.object_pen(c.object_color));
            EXPECT_EQ(shown.min_x > shown.max_x, c.covered)
                << "the object shows at " << shown.min_x << ", " << shown.min_y;
        }
    }
}

// Cyberball shows the screen its player chose: "Select Right Screen" (port 2 bit 1) draws map 1,
// whose playfield takes the colours from 0x800.
TEST(AtariBoardsLayersProbe, CyberballShowsTheChosenScreen) {
    const Layout cyber_tiles = [] {
        constexpr u32 h = 0x20000 * 8;
        return Layout{{0, 1, 2, 3},
                      {h, h, h + 4, h + 4, 0, 0, 4, 4, h + 8, h + 8, h + 12, h + 12, 8, 8, 12, 12},
                      steps_of(0, 8, 16),
                      128};
    }();
    BoardRig board("cyberbal", images({{gfx2, 0x40000}, {gfx3, 0x20000}}, {},
                                      {{gfx2, &cyber_tiles, 0x1923, doubled(pens_of(5))}}));
    for (int cpu = 0; cpu < 4; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
    write_all(board,
              joined({{0xff0000 + 2 * (3 * 64 + 5), 0x1923}}, cyberbal_scroll(0, 0),
                     cyberbal_scroll(0, 0, 0xff2000)),
              true);
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "the right screen" : "the left screen");
        set_port(2, right ? 2 : 1);
        // The choice is taken as the interrupts change: here as the 6502 answers the 68000.
        board.write(0x2804, 0x12, 1);
        board.run_frames(2);
        board.draw();
        if (right) {
            expect_element(board, {80, 24, 16, 8, false, 0x800 + 3 * 16, doubled(pens_of(5))},
                           "map 1");
        } else {
            EXPECT_NE(board.color_at(80, 24), 0x800 + 3 * 16 + pens_of(5)(0, 0));
        }
    }
}

// ThunderJaws' special objects (word 2 bit 6) mark a span on their line: code 2 its start, code 4
// its end, each at its object's x; once both are set the line is filled from start to end with
// tile 2 of the objects' set in the object's colour. The line is the negated y field in the
// 9-bit space of the objects' places (the span table's index): a y field of 404 names line 108.
TEST(AtariBoardsLayersProbe, ThunderJawsFillsTheSpanBetweenItsMarkers) {
    const Layout tiles = quarters(0x100000, true);
    BoardRig board("thunderj",
                   images({{gfx1, 0x100000}, {gfx2, 0x100000}}, {{gfx1, true}, {gfx2, true}},
                          {{gfx2, &tiles, 2, solid(15)}}));
    for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
    constexpr u32 ram = 0x3f6000;
    const auto marker = [&](u32 entry, u16 code, u32 x, u32 link) {
        write_all(board,
                  {{ram + 8 * entry, u16(link)},
                   {ram + 8 * entry + 2, code},
                   {ram + 8 * entry + 4, u16(x << 7 | 0x40 | 5)},
                   {ram + 8 * entry + 6, u16(u32(512 - 108) << 7)}},
                  true);
    };
    marker(0, 2, 100, 1);
    marker(1, 4, 200, 0);
    board.run_frames(2);
    board.draw();
    const Rectangle span = board.extent_of(0x100 + 5 * 16 + 15);
    EXPECT_EQ(span.min_x, 100);
    EXPECT_EQ(span.max_x, 200) << "the clip's right edge is the end itself";
    EXPECT_EQ(span.min_y, 108);
    EXPECT_EQ(span.max_y, 115);
}

}  // namespace
}  // namespace vesk
