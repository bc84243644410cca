// The TC0080VCO's font, pixel by pixel: a row of a character is a word of each chain RAM, the
// pen's high bit in the low byte of the second chain RAM's word, its middle bit in the high byte
// of the first's and its low bit in that word's low byte, the leftmost pixel in each byte's top
// bit. Text tiles show the two codes of a word, the high byte first. The backgrounds' tiles land
// and face where the offsets and flips put them. A flipped screen is the picture turned half round
// within Syvalion's visible area, x 0-511 and lines 48-447.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 vco = 0x400000;  // Syvalion's map
constexpr u32 chain_1 = 0x8000;
constexpr u32 text_codes = 0x0800;
constexpr u32 text_colour = 64;  // of eight pens each

TEST(Tc0080vco, EveryFontRowDrawsThePensItsPlanesGive) {
    struct Row {
        u16 first;   // chain RAM 0
        u16 second;  // chain RAM 1
        std::array<u8, 8> pens;
    };
    constexpr Row rows[] = {
        {0xff00, 0x0000, {2, 2, 2, 2, 2, 2, 2, 2}}, {0x00ff, 0x0000, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0x0000, 0x00ff, {4, 4, 4, 4, 4, 4, 4, 4}}, {0x0000, 0xff00, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0x8001, 0x0040, {2, 4, 0, 0, 0, 0, 0, 1}}, {0x0180, 0x0003, {1, 0, 0, 0, 0, 0, 4, 6}},
    };
    constexpr u32 marker = text_colour * 8 + 7;
    struct Facing {
        const char* name;
        bool screen_flipped;
    };
    for (const auto& [name, screen_flipped] : {Facing{"upright", false}, Facing{"flipped", true}}) {
        SCOPED_TRACE(name);
        BoardRig board("syvalion", graphics_of(0x00));
        const auto word = [&](u32 index, u16 value) { board.write<u16>(vco + 2 * index, value); };
        // Character 0x21: a row of pen 7 that shows where it landed, then the table's rows.
        word(8 * 0x21, 0xffff);
        word(chain_1 + 8 * 0x21, 0x00ff);
        for (u32 r = 0; r < std::size(rows); ++r) {
            word(8 * 0x21 + 1 + r, rows[r].first);
            word(chain_1 + 8 * 0x21 + 1 + r, rows[r].second);
        }
        if (screen_flipped) word(0x10400, 0x0c00);
        // Text tile 2n shows the high byte of word n either way up; the other byte holds a
        // character that draws nothing.
        Rectangle found = nowhere;
        for (const u32 tile : {64u * 12 + 8, 64u * 20 + 8, 64u * 40 + 40, 64u * 50 + 50}) {
            word(text_codes + tile / 2, 0x2100);
            board.draw();
            found = board.extent_of(marker);
            if (!found.empty()) break;
            word(text_codes + tile / 2, 0);
        }
        ASSERT_EQ(found.max_x - found.min_x, 7) << "the marker row is one row of 8 pixels";
        ASSERT_EQ(found.max_y, found.min_y);
        for (int r = 0; r < int(std::size(rows)); ++r) {
            const int y = screen_flipped ? found.min_y - 1 - r : found.min_y + 1 + r;
            for (int x = 0; x < 8; ++x) {
                const u8 pen = rows[r].pens[size_t(x)];
                const u32 drawn = board.color_at(found.min_x + (screen_flipped ? 7 - x : x), y);
                if (pen) {
                    EXPECT_EQ(drawn, text_colour * 8 + pen) << "row " << r << ", pixel " << x;
                } else {
                    EXPECT_FALSE(drawn / 8 == text_colour && drawn % 8 != 0)
                        << "row " << r << ", pixel " << x;
                }
            }
        }
    }
}

// Each background's tile unzoomed (zoom registers 0x3f7f), at its place, facing and colour:
// upright at (16c + 1, 16r + 1), the offsets being (1, 1); with the screen flipped, turned half
// round within the visible area: its box at (511 - 16c - 16, 495 - 16r - 16), facing the other way.
TEST(Tc0080vco, EachBackgroundsTileLandsAndFacesWhereItsOffsetsPutIt) {
    struct Case {
        u32 layer;
        u16 flips;  // attribute bits 6 and 7
        bool screen_flipped;
    };
    for (const auto& [layer, flips, screen_flipped] :
         {Case{0, 0x00, false}, Case{0, 0x40, false}, Case{0, 0x80, false}, Case{1, 0x00, false},
          Case{0, 0x00, true}, Case{1, 0xc0, true}}) {
        SCOPED_TRACE(testing::Message() << "layer " << layer << std::hex << ", flips " << flips
                                        << (screen_flipped ? ", flipped" : ""));
        BoardRig board("syvalion", graphics_of(0x00));
        const auto word = [&](u32 index, u16 value) { board.write<u16>(vco + 2 * index, value); };
        word(0x10406, 0x3f7f);
        word(0x10407, 0x3f7f);
        const u32 row = 4;
        const u32 column = 4;
        word(0x6000 + 0x1000 * layer + 64 * row + column, 0x0045);
        word(0xe000 + 0x1000 * layer + 64 * row + column, u16(flips | 0x13));
        if (screen_flipped) word(0x10400, 0x0c00);
        int left = int(16 * column + 1);
        int top = int(16 * row + 1);
        bool mirrored = flips & 0x40;
        bool upside_down = flips & 0x80;
        if (screen_flipped) {
            left = 511 - left - 15;
            top = 495 - top - 15;
            mirrored = !mirrored;
            upside_down = !upside_down;
        }
        EXPECT_EQ(corner_of({.set = 0, .code = 0x45, .color = 0x13}),
                  pixel(left + (mirrored ? 15 : 0), top + (upside_down ? 15 : 0)));
    }
}

// The first background's 512 line scrolls over its 1024 rows: word j moves rows 2j and 2j + 1 of
// the layer right by its value. The tile at row 4, column 4 (layer rows 64-79) lies at (65, 65).
TEST(Tc0080vco, EachLineScrollWordMovesTheLayerRowsItNames) {
    for (const auto& [first_word, corner] :
         {std::pair{32u, pixel(65 + 8, 65)}, std::pair{24u, pixel(65, 65)}}) {
        SCOPED_TRACE(first_word);
        BoardRig board("syvalion", graphics_of(0x00));
        const auto word = [&](u32 index, u16 value) { board.write<u16>(vco + 2 * index, value); };
        word(0x10406, 0x3f7f);
        word(0x10407, 0x3f7f);
        word(0x6000 + 64 * 4 + 4, 0x0045);
        word(0xe000 + 64 * 4 + 4, 0x0013);
        for (u32 j = first_word; j < first_word + 8; ++j) word(0x10000 + j, 8);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x45, .color = 0x13}), corner);
    }
}

}  // namespace
}  // namespace vesk
