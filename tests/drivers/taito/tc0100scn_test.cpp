// The TC0100SCN's font, pixel by pixel: each row of a character is one word of the chip's RAM,
// the pen's high plane in the word's high byte and the low plane in its low byte, the leftmost
// pixel in each byte's top bit. Probed on each wiring of the chip: an Asuka board, an F2 board
// with one chip, the second chip of an F2 board with two, and a 32-bit board.
#include <gtest/gtest.h>

#include <array>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Where the text tile at row 6 of the wiring's column has its left and top edges: upright at its
// place plus the text layer's offsets (x_offset - 16 across, 8 - y_offset down for the first chip,
// and 2 further left and 1 - y_offset down for the others), and with the screen flipped mirrored
// across the 320-pixel width with the flipped x offset -flip_text_xoffs - xd - 23 (xd the upright
// one), and down turned about the middle of the board's visible lines, flip_text_yoffs further
// down.
struct Wiring {
    const char* game;
    u32 ram;
    u32 control;
    u32 column;
    u32 pens;   // of the palette a text colour spans: 16, or 64 beside backgrounds of 64 pens
    bool wide;  // the double-width arrangement: the font at 0x8800, 128 columns of text at 0x9000
    Rectangle upright;  // the left and top edges, as a pixel
    Rectangle flipped;
};
constexpr Wiring wirings[] = {
    // x_offset 1, lines 16-255.
    {"cadash", 0xc00000, 0xc20000, 8, 16, false, pixel(64 - 17, 48 + 8),
     pixel(319 - 64 + 22 - 7, 255 - 48 + 8 - 7)},
    // x_offset 3, in the double-width arrangement, which Camel Try's map reaches whole: the
    // first chip's offsets are those of the normal one.
    {"cameltry", 0x800000, 0x820000, 8, 16, true, pixel(64 - 19, 48 + 8),
     pixel(319 - 64 + 20 - 7, 16 + 239 - (48 + 8) - 7)},
    // x_offset 3, lines 16-239.
    {"liquidk", 0x800000, 0x820000, 8, 16, false, pixel(64 - 19, 48 + 8),
     pixel(319 - 64 + 20 - 7, 16 + 239 - (48 + 8) - 7)},
    // The second chip: x_offset 3, flip_text_xoffs 4, flip_text_yoffs 1.
    {"thundfox", 0x500000, 0x520000, 8, 16, false, pixel(64 - 21, 48 + 1),
     pixel(319 - 64 + 22 - 7, 16 + 239 - (48 + 1) - 7 + 1)},
    // On a 32-bit bus, x_offset 50 and y_offset 8, beside backgrounds of six planes; lines 24-255.
    {"undrfire", 0x900000, 0x920000, 20, 64, false, pixel(160 - 66, 48),
     pixel(319 - 160 - 27 - 7, 24 + 255 - 48 - 7)},
};

// A row word and the pens of its eight pixels, left to right.
struct Row {
    u16 word;
    std::array<u8, 8> pens;
};
constexpr Row rows[] = {
    {0xff00, {2, 2, 2, 2, 2, 2, 2, 2}},  // the high byte is the high plane
    {0x00ff, {1, 1, 1, 1, 1, 1, 1, 1}},
    {0x8001, {2, 0, 0, 0, 0, 0, 0, 1}},  // bit 15 and bit 7 are the leftmost pixel
    {0x0180, {1, 0, 0, 0, 0, 0, 0, 2}},
    {0xc030, {2, 2, 1, 1, 0, 0, 0, 0}},
    {0x1008, {0, 0, 0, 2, 1, 0, 0, 0}},
    {0x000f, {0, 0, 0, 0, 1, 1, 1, 1}},
};
constexpr u32 colour = 2;

// Character 1 holds a row of pen 3 at the top, which shows where the character landed, and the
// table's rows under it. The text entry at row 6 of the wiring's column shows it in colour 2.
void write_character(BoardRig& board, const Wiring& wiring, u16 flips) {
    if (wiring.wide) board.write<u16>(wiring.control + 2 * 6, 0x0010);
    const u32 font = wiring.wide ? 0x8800 : 0x3000;
    const auto font_row = [&](u32 row, u16 word) {
        board.write<u16>(wiring.ram + 2 * (font + 8 + row), word);
    };
    font_row(0, 0xffff);
    for (u32 row = 0; row < std::size(rows); ++row) font_row(row + 1, rows[row].word);
    const u32 text = wiring.wide ? 0x9000 + 128 * 6 : 0x2000 + 64 * 6;
    board.write<u16>(wiring.ram + 2 * (text + wiring.column), u16(flips | colour << 8 | 1));
}

TEST(Tc0100scn, EveryFontRowDrawsThePensItsPlanesGive) {
    struct Facing {
        const char* name;
        u16 entry_flips;
        bool screen_flipped;
    };
    for (const Wiring& wiring : wirings) {
        for (const auto& [name, entry_flips, screen_flipped] :
             {Facing{"upright", 0, false}, Facing{"flip x", 0x4000, false},
              Facing{"flip y", 0x8000, false}, Facing{"screen flipped", 0, true}}) {
            SCOPED_TRACE(std::string(wiring.game) + (wiring.wide ? " double width, " : ", ") +
                         name);
            BoardRig board(wiring.game, graphics_of(0x00));
            write_character(board, wiring, entry_flips);
            board.write<u16>(wiring.control + 2 * 7, screen_flipped);
            board.draw();
            const Rectangle found = board.extent_of(colour * wiring.pens + 3);
            ASSERT_EQ(found.max_x - found.min_x, 7) << "the marker row is one row of 8 pixels";
            ASSERT_EQ(found.max_y, found.min_y);
            const bool mirrored = entry_flips == 0x4000 || screen_flipped;
            const bool upside_down = entry_flips == 0x8000 || screen_flipped;
            const int top = upside_down ? found.min_y - 7 : found.min_y;
            EXPECT_EQ(pixel(found.min_x, top), screen_flipped ? wiring.flipped : wiring.upright);
            for (int r = 0; r < int(std::size(rows)); ++r) {
                const int y = upside_down ? top + 6 - r : top + 1 + r;
                for (int x = 0; x < 8; ++x) {
                    const u8 pen = rows[r].pens[size_t(x)];
                    const u32 drawn = board.color_at(found.min_x + (mirrored ? 7 - x : x), y);
                    if (pen) {
                        EXPECT_EQ(drawn, colour * wiring.pens + pen)
                            << "row word " << std::hex << rows[r].word << ", pixel " << x;
                    } else {
                        EXPECT_FALSE(drawn / wiring.pens == colour && drawn % wiring.pens != 0)
                            << "row word " << std::hex << rows[r].word << ", pixel " << x;
                    }
                }
            }
        }
    }
}

// A background tile's colour is its attribute word times the multiplier, 8 beside one-plane
// tiles whose colours have two pens and 1 otherwise, taken to its low byte; the flips leave it.
TEST(Tc0100scn, ABackgroundTakesItsColourFromItsWholeAttribute) {
    struct Case {
        const char* game;
        u32 ram;
        u16 attribute;
        u32 colour;
        Rectangle corner;  // row 4, column 4 of bg0: x_offset 1 or 3
    };
    for (const auto& [game, ram, attribute, colour, corner] :
         {Case{"cadash", 0xc00000, 0x0005, 5, pixel(32 - 17, 40)},
          Case{"cadash", 0xc00000, 0x4005, 5, pixel(32 - 17 + 7, 40)},
          Case{"yuyugogo", 0x800000, 0x0003, 24, pixel(32 - 19, 40)},
          Case{"yuyugogo", 0x800000, 0x0021, 8, pixel(32 - 19, 40)},
          Case{"yuyugogo", 0x800000, 0x8003, 24, pixel(32 - 19, 40 + 7)}}) {
        SCOPED_TRACE(testing::Message() << game << " " << std::hex << attribute);
        BoardRig board(game, graphics_of(0x00));
        board.write<u16>(ram + 4 * (64 * 4 + 4), attribute);
        board.write<u16>(ram + 4 * (64 * 4 + 4) + 2, 0x0045);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = colour}), corner);
    }
}

// A background's line scroll: word j of its area moves row (j + y) of the layer right by its
// value, y the layer's scroll down. On Cadash the tile at row 4, column 4 of bg0 (layer rows 32-39)
// lies at (15, 40).
TEST(Tc0100scn, EachLineScrollWordMovesTheLayerRowItNames) {
    struct Case {
        u16 y_scroll;  // control word 3; the layer moves up by minus it
        u32 first_word;
        Rectangle corner;
    };
    for (const auto& [y_scroll, first_word, corner] :
         {Case{0x0000, 32, pixel(15 + 8, 40)}, Case{0x0000, 24, pixel(15, 40)},
          Case{0xfff8, 24, pixel(15 + 8, 40 - 8)}, Case{0xfff8, 32, pixel(15, 40 - 8)}}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << y_scroll << ", words from " << std::dec << first_word);
        BoardRig board("cadash", graphics_of(0x00));
        constexpr u32 ram = 0xc00000;
        board.write<u16>(ram + 4 * (64 * 4 + 4), 0x0005);
        board.write<u16>(ram + 4 * (64 * 4 + 4) + 2, 0x0045);
        board.write<u16>(0xc20000 + 2 * 3, y_scroll);
        for (u32 j = first_word; j < first_word + 8; ++j)
            board.write<u16>(ram + 2 * (0x6000 + j), 8);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = 5}), corner);
    }
}

}  // namespace
}  // namespace vesk
