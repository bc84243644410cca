// The SSV video against its description, on the games' setups: where the sprite list's sprites
// land and face (their sizes, group and entry offsets, each game's dx and y base, both y
// directions, the double-tile entries), where a tilemap row's cell lands from its scroll set and
// page, the rows the list places, the colour sets of six and eight bits, the palette words, the
// layout pixel by pixel and the picture's enable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprite_ram = 0x100000, scroll_regs = 0x1c0000;

struct Words {
    std::vector<std::pair<u32, u16>> words;
};

using vesk::operator+;  // the layout's runs of offsets

Words operator+(Words a, const Words& b) {
    a.words.insert(a.words.end(), b.words.begin(), b.words.end());
    return a;
}

// One list entry that ends the list, with record 0x100 (word 0x400).
Words entry(u16 control, u16 dx, u16 dy, std::initializer_list<u16> record) {
    Words w{{{sprite_ram, control},
             {sprite_ram + 2, 0x8000 | 0x100},
             {sprite_ram + 4, dx},
             {sprite_ram + 6, dy}}};
    u32 at = sprite_ram + 2 * 0x400;
    for (const u16 word : record) {
        w.words.push_back({at, word});
        at += 2;
    }
    return w;
}

Words scroll(u32 word, u16 value) { return {{{scroll_regs + 2 * word, value}}}; }

struct Case {
    const char* game;
    const char* what;
    Words words;
    ElementUse element;
    Rectangle corner;
};

void expect_cases(std::span<const Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, graphics_of(0));
        for (const auto& [address, word] : c.words.words) board.write<u16>(address, word);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// A record: code, attribute (bit 15 flip x, 14 flip y, the whole word the colour), x (bits 10-11
// log2 of the width in 16-pixel columns, bit 12 the 8-bit colours), y (bits 10-11 log2 of the
// height in 8-pixel rows). x = record x + entry x + group dx and y likewise, 10-bit signed; sx = x
// + the game's dx; sy = base - y - (8 height - 8), or base + y when scroll word 0x3a's bit 15 is
// set. Tiles column by column, each top to bottom, the code rising by one a tile.
TEST(SsvVideoProbe, ASpriteLandsAndFacesAsItsRecordSays) {
    // Two entries: the first's word 1 as given, the second's record 0x101 a sprite.
    const auto two_entries = [](u16 first_word_1) {
        return Words{{{sprite_ram + 2, first_word_1},
                      {sprite_ram + 10, 0x8000 | 0x101},
                      {sprite_ram + 2 * 0x404, 0x0123},
                      {sprite_ram + 2 * 0x405, 5},
                      {sprite_ram + 2 * 0x406, 50},
                      {sprite_ram + 2 * 0x407, 60}}};
    };
    const Case cases[] = {
        {"survarts",
         "one tile",
         entry(0, 0, 0, {0x0123, 5, 50, 60}),
         {0, 0x123, 5},
         pixel(50, 232 - 60)},
        {"survarts",
         "the entry's and group 1's offsets",
         entry(1 << 5, 4, 6, {0x0123, 5, 50, 60}) + scroll(0x22, 10) + scroll(0x23, 20),
         {0, 0x123, 5},
         pixel(50 + 4 + 10, 232 - (60 + 6 + 20))},
        {"survarts",
         "y counting down",
         entry(0, 0, 0, {0x0123, 5, 50, 0x3ff & -100}) + scroll(0x3a, 0x8000),
         {0, 0x123, 5},
         pixel(50, 232 - 100)},
        {"survarts",
         "two columns: the second",
         entry(0, 0, 0, {0x0123, 5, 50 | 1 << 10, 60}),
         {0, 0x124, 5},
         pixel(66, 172)},
        {"survarts",
         "two rows: the lower",
         entry(0, 0, 0, {0x0123, 5, 50, 60 | 1 << 10}),
         {0, 0x124, 5},
         pixel(50, 232 - 60 - 8 + 8)},
        {"survarts",
         "two by two: the second column's top",
         entry(0, 0, 0, {0x0123, 5, 50 | 1 << 10, 60 | 1 << 10}),
         {0, 0x125, 5},
         pixel(66, 232 - 60 - 8)},
        {"survarts",
         "two by two flipped in x",
         entry(0, 0, 0, {0x0123, 0x8000 | 5, 50 | 1 << 10, 60 | 1 << 10}),
         {0, 0x123, 5},
         pixel(66 + 15, 164)},
        {"survarts",
         "two by two flipped in y",
         entry(0, 0, 0, {0x0123, 0x4000 | 5, 50 | 1 << 10, 60 | 1 << 10}),
         {0, 0x123, 5},
         pixel(50, 172 + 7)},
        {"survarts",
         "colour 0x1a5, with the attribute's bits 7 and 8",
         entry(0, 0, 0, {0x0123, 0x1a5, 50, 60}),
         {0, 0x123, 0x1a5},
         pixel(50, 172)},
        {"survarts",
         "8-bit colours",
         entry(0, 0, 0, {0x0123, 5, 50 | 1 << 12, 60}),
         {0, 0x123, 0x205},
         pixel(50, 172)},
        {"survarts",
         "a double-tile entry: one column of two",
         entry(1 << 8 | 1 << 12, 0, 0, {0x0123, 5, 50 | 3 << 10, 60}),
         {0, 0x124, 0x205},
         pixel(50, 232 - 60 - 8 + 8)},
        {"hypreac2",
         "an entry's bit 8 in double-tile mode: the record's sizes",
         entry(1 << 8, 0, 0, {0x0123, 5, 50 | 1 << 10, 60}),
         {0, 0x124, 5},
         pixel(66, 172 + 8)},
        {"drifto94",
         "dx -8, base 240",
         entry(0, 0, 0, {0x0123, 5, 50, 60}),
         {0, 0x123, 5},
         pixel(42, 180)},
        {"keithlcy",
         "base 241",
         entry(0, 0, 0, {0x0123, 5, 50, 60}),
         {0, 0x123, 5},
         pixel(42, 181)},
        {"mslider", "dx -16", entry(0, 0, 0, {0x0123, 5, 50, 60}), {0, 0x123, 5}, pixel(34, 180)},
        // The list's fields at their ends: groups 0 and 7 take the first and the last pair of
        // group offsets (scroll words 0x20-0x21 and 0x2e-0x2f); an entry of 32 records draws its
        // last; an entry after one without the end bit is drawn, after one with it not.
        {"survarts",
         "group 0's offsets",
         entry(0, 0, 0, {0x0123, 5, 50, 60}) + scroll(0x20, 10) + scroll(0x21, 20),
         {0, 0x123, 5},
         pixel(60, 232 - 80)},
        {"survarts",
         "group 7's offsets",
         entry(7 << 5, 0, 0, {0x0123, 5, 50, 60}) + scroll(0x2e, 10) + scroll(0x2f, 20) +
             scroll(0x2c, 100),
         {0, 0x123, 5},
         pixel(60, 232 - 80)},
        {"survarts",
         "the last of 32 records",
         entry(31, 0, 0, {}) + Words{{{sprite_ram + 2 * (0x400 + 4 * 31), 0x0123},
                                      {sprite_ram + 2 * (0x400 + 4 * 31 + 1), 5},
                                      {sprite_ram + 2 * (0x400 + 4 * 31 + 2), 50},
                                      {sprite_ram + 2 * (0x400 + 4 * 31 + 3), 60}}},
         {0, 0x123, 5},
         pixel(50, 172)},
        {"survarts",
         "an entry after one without the end bit",
         two_entries(0x100),
         {0, 0x123, 5},
         pixel(50, 172)},
        {"survarts",
         "an entry after one with the end bit",
         two_entries(0x8000 | 0x100),
         {0, 0x123, 5},
         nowhere},
        // Word 0 bits 8 and 9 both set make every record a tilemap row (here of set 3, off); bit 8
        // alone keeps it a sprite whatever its y bits 10-11, one column of two tiles.
        {"survarts",
         "entry bits 8 and 9: a row, not a sprite",
         entry(3 << 8, 0, 0, {0x0123, 5, 50, 60}),
         {0, 0x123, 5},
         nowhere},
        {"survarts",
         "entry bit 8 alone with the record's y bits 10-11: a sprite",
         entry(1 << 8, 0, 0, {0x0123, 5, 50, 60 | 3 << 10}),
         {0, 0x124, 5},
         pixel(50, 232 - 60 - 8 + 8)},
    };
    expect_cases(cases);
}

// Scroll set s: words 4s to 4s + 3 (x, y, -, mode); mode bits 8-10 enable it, bit 8 the 8-bit
// colours, bits 13-15 the width 2^(n + 8). A row from y = top: x0 = x + the game's row dx, y0 = y
// + top + its row dy; columns from -(x0 & 15), the map column ((x0 + 16i) & (W - 1)) >> 4; rows
// from top - (y0 & 15), the map row ((y0 + 16j) >> 4) & 31; page (x & 0x7fff) / W of 4W words,
// column k at 64k words, cell row r at 2r; a cell two 16 x 8 tiles stacked, the lower first when
// flipped in y. The picture's own rows are set 0's from y = 0, 64 ...; the list places others.
TEST(SsvVideoProbe, ATilemapRowsCellLandsWhereItsScrollSetSays) {
    // survarts: row dy -239. Set 0 at x 1024 (page 4 of a 256-wide map, from word 0x1000), y 0.
    // The first row's y0 = -239: rows from y -1, map rows 17, 18 ...: row 18 at 15.
    const auto cell = [](u32 page_words, u32 column, u32 row, u16 attr) {
        const u32 at = sprite_ram + 2 * (page_words + 64 * column + 2 * row);
        return Words{{{at, 0x0123}, {at + 2, attr}}};
    };
    // A map 256 wide shows again 256 to the right, within the 336 visible columns.
    const auto twice = [](int x, int y) { return Rectangle{x, x + 256, y, y}; };
    const Words set_0 = scroll(0, 1024) + scroll(1, 0) + scroll(3, 0x0200);
    const Case cases[] = {
        {"survarts", "set 0's row", set_0 + cell(0x1000, 2, 18, 5), {0, 0x123, 5}, twice(32, 15)},
        {"survarts",
         "the lower tile",
         set_0 + cell(0x1000, 2, 18, 5),
         {0, 0x124, 5},
         twice(32, 23)},
        {"survarts",
         "flipped in y, the lower tile above",
         set_0 + cell(0x1000, 2, 18, 0x4000 | 5),
         {0, 0x124, 5},
         twice(32, 15 + 7)},
        {"survarts",
         "flipped in x",
         set_0 + cell(0x1000, 2, 18, 0x8000 | 5),
         {0, 0x123, 5},
         twice(32 + 15, 15)},
        {"survarts",
         "colour 0x1a5",
         set_0 + cell(0x1000, 2, 18, 0x1a5),
         {0, 0x123, 0x1a5},
         twice(32, 15)},
        {"survarts",
         "the set disabled",
         scroll(0, 1024) + cell(0x1000, 2, 18, 5),
         {0, 0x123, 5},
         nowhere},
        {"survarts",
         "8-bit colours",
         scroll(0, 1024) + scroll(3, 0x0100) + cell(0x1000, 2, 18, 5),
         {0, 0x123, 0x205},
         twice(32, 15)},
        {"survarts",
         "scrolled 4 left and 3 up",
         set_0 + scroll(0, 1024 + 4) + scroll(1, 3) + cell(0x1000, 2, 18, 5),
         {0, 0x123, 5},
         twice(28, 12)},
        {"survarts",
         "a 512-wide map: page 2 of 2048 words",
         scroll(0, 1024) + scroll(3, 0x2200) + cell(0x1000, 2, 18, 5),
         {0, 0x123, 5},
         pixel(32, 15)},
        // Set 1 placed by the list at y 64: y0 = 64 - 239 = -175, map row 21 from 63, 22 from 79.
        {"survarts",
         "a row placed by the list",
         scroll(4, 1024) + scroll(5, 0) + scroll(7, 0x0200) + cell(0x1000, 2, 22, 5) +
             entry(0, 0, 0, {1, 0, 0, 0x0c00 | 64}),
         {0, 0x123, 5},
         twice(32, 79)},
        // Set 7, the last (scroll words 28-31), placed by a record of code 7.
        {"survarts",
         "set 7's row placed by the list",
         scroll(28, 1024) + scroll(29, 0) + scroll(31, 0x0200) + cell(0x1000, 2, 22, 5) +
             entry(0, 0, 0, {7, 0, 0, 0x0c00 | 64}),
         {0, 0x123, 5},
         twice(32, 79)},
        {"survarts",
         "lowered by 0x60 with scroll word 0x3d at 0x4940",
         scroll(4, 1024) + scroll(5, 0) + scroll(7, 0x0200) + cell(0x1000, 2, 22 + 6, 5) +
             entry(0, 0, 0, {1, 0, 0, 0x0c00 | 64}) + scroll(0x3d, 0x4940),
         {0, 0x123, 5},
         twice(32, 64 + 0x60 + 15)},
    };
    expect_cases(cases);
}

// Codes 0-511 take 64 colours each, repeated over their 256 pens; codes 512-1023 256 each.
// Colour n is two words: green and blue, then red.
TEST(SsvVideoProbe, TheColourSetsAndThePaletteWords) {
    BoardRig board("survarts");
    const GraphicsElement& gfx = *Machine->gfx[0];
    EXPECT_EQ(gfx.colortable[256 * 5 + 0x47], Machine->pens[64 * 5 + 7]);
    EXPECT_EQ(gfx.colortable[256 * (512 + 5) + 0x47], Machine->pens[64 * 5 + 0x47]);
    EXPECT_EQ(gfx.colortable[256 * (512 + 511) + 255], Machine->pens[(64 * 511 + 255) & 0x7fff]);
    board.write<u16>(0x140000 + 4 * 9, 0x1234);
    board.write<u16>(0x140000 + 4 * 9 + 2, 0x0056);
    EXPECT_EQ(palette_get_color(9), (Rgb{0x56, 0x12, 0x34}));
}

// 16 x 8 tiles of eight planes, two in each quarter (3/4 + 8 first), x 0-7 and 16-23, a row 32
// bits.
TEST(SsvVideoProbe, TheLayoutPixelByPixel) {
    BoardRig board("survarts");
    constexpr u32 bytes = 0x200000, q = bytes / 4 * 8;
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   bytes,
                   0,
                   bytes / 4 / 32,
                   {3 * q + 8, 3 * q, 2 * q + 8, 2 * q, q + 8, q, 8, 0},
                   run(0, 8) + run(16, 8),
                   run(0, 8, 32),
                   256,
                   0,
                   1024});
}

// The coin word's bit 7 turns the picture on; off, only pen 0.
TEST(SsvVideoProbe, TheCoinWordsBit7ShowsThePicture) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        BoardRig board("survarts", graphics_of(0));
        for (const auto& [address, word] : entry(0, 0, 0, {0x0123, 5, 50, 60}).words)
            board.write<u16>(address, word);
        board.write<u16>(0x21000e, on ? 0x83 : 0x03);
        EXPECT_EQ(corner_of({0, 0x123, 5}), on ? pixel(50, 172) : nowhere);
    }
}

// A sprite with its record's x bit 15 set, and a row of a scroll set with mode bit 11, show on even
// frames only.
TEST(SsvVideoProbe, TheEvenFrameBitsShowOnEveryOtherFrame) {
    struct Case {
        const char* what;
        Words words;
        Rectangle corner;
    };
    const Words row = scroll(0, 1024) + scroll(3, 0x0a00) +
                      Words{{{sprite_ram + 2 * (0x1000 + 64 * 2 + 2 * 18), 0x0123},
                             {sprite_ram + 2 * (0x1000 + 64 * 2 + 2 * 18) + 2, 5}}};
    for (const Case& c :
         {Case{"a sprite", entry(0, 0, 0, {0x0123, 5, 0x8000 | 50, 60}), pixel(50, 172)},
          Case{"a tilemap row", row, Rectangle{32, 288, 15, 15}}}) {
        SCOPED_TRACE(c.what);
        BoardRig board("survarts", graphics_of(0));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (const auto& [address, word] : c.words.words) board.write<u16>(address, word);
        int evens = 0;
        for (int frame = 0; frame < 4; ++frame) {
            const bool even = cpu_frame_number() % 2 == 0;
            evens += even;
            EXPECT_EQ(corner_of({0, 0x123, 5}), even ? c.corner : nowhere) << frame;
            board.run_frames(1);
        }
        EXPECT_TRUE(evens > 0 && evens < 4) << "frames of each parity";
    }
}

// Two sprites at one place, each colour both ways: the later list entry stands in front.
TEST(SsvVideoProbe, TheLaterListEntryIsInFront) {
    for (const auto& [front, back] : {std::pair{u16(2), u16(3)}, {u16(3), u16(2)}}) {
        BoardRig board("survarts", graphics_of(0));
        fill_element(0, 0x123, 1);
        // Entry n with record 0x100 + n, both at (50, 172).
        const auto words = [](u32 n, u16 color, bool last) {
            return Words{{{sprite_ram + 8 * n + 2, u16((last ? 0x8000 : 0) | (0x100 + n))},
                          {sprite_ram + 2 * (0x400 + 4 * n), 0x0123},
                          {sprite_ram + 2 * (0x400 + 4 * n) + 2, color},
                          {sprite_ram + 2 * (0x400 + 4 * n) + 4, 50},
                          {sprite_ram + 2 * (0x400 + 4 * n) + 6, 60}}};
        };
        for (const auto& [address, word] : (words(0, back, false) + words(1, front, true)).words)
            board.write<u16>(address, word);
        board.draw();
        EXPECT_EQ(board.color_at(52, 174), Machine->gfx[0]->colortable[256 * front + 1]) << front;
    }
}

}  // namespace
}  // namespace vesk
