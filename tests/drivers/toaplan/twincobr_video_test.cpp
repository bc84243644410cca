// The Twin Cobra and Wardner video: each layer's tile where its scroll and the flip put it, the
// sprites where their words put them whatever the flip, and the order of the layers and the sprite
// groups. Twin Cobra's 68000 reaches the video through words, Wardner's Z80 through byte ports.
#include <gtest/gtest.h>

#include <array>

#include "core/machine.h"
#include "support/element_probe.h"
#include "support/redraw_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 control = 0x07800c;
// Each layer's scroll X and Y, its pointer, and its data port.
struct LayerPorts {
    u32 scroll, pointer, data;
};
constexpr LayerPorts text{0x070000, 0x070004, 0x07e000};
constexpr LayerPorts background{0x072000, 0x072004, 0x07e002};
constexpr LayerPorts foreground{0x074000, 0x074004, 0x07e004};

void write_tile(BoardRig& board, const LayerPorts& layer, u16 x, u16 y, u16 index, u16 word) {
    board.write<u16>(layer.scroll, x);
    board.write<u16>(layer.scroll + 2, y);
    board.write<u16>(layer.pointer, index);
    board.write<u16>(layer.data, word);
}

// The tile at column 5, row 3. Text and foreground: x = scroll X + 0x37 and y = scroll Y + 0x1e
// (0x85 and 0xf2 flipped), masked, pick the corner tile; upright a tile lands at 8 columns and rows
// on from it less (x & 7, y & 7), flipped at ((x & 7) - 7 + 8 (40 - c), (y & 7) - 7 + 8 (30 - r)),
// turned. The background's bitmap holds the tile at (40, 24), or turned at (8 x 58, 8 x 60), and
// lands at that plus 0x1c9 - X and -Y - 0x1e, or X + 0x85 + 0x141 and Y + 0xf2 + 0xf1, modulo 512.
TEST(TwinCobrVideo, EveryLayerLandsWhereItsScrollAndTheFlipPutIt) {
    struct Case {
        const char* name;
        const LayerPorts& layer;
        bool flipped;
        u16 x, y;
        u16 word;  // the tile's code in its low bits and its colour above
        int set;
        u32 code, colour;
        Rectangle corner;
    };
    constexpr u16 index = 64 * 3 + 5;
    const Case cases[] = {
        {"text", text, false, 0x1c9, 0xe2, 3 << 11 | 0x123, 0, 0x123, 3, pixel(40, 24)},
        {"text scrolled", text, false, 0x1c9 + 3, 0xe2 + 2, 3 << 11 | 0x123, 0, 0x123, 3,
         pixel(37, 22)},
        {"text flipped", text, true, 0x17b, 0x0e, 3 << 11 | 0x123, 0, 0x123, 3,
         pixel(8 * 35 - 7 + 7, 8 * 27 - 7 + 7)},
        {"foreground", foreground, false, 0x1c9, 0x1e2, 5 << 12 | 0x456, 1, 0x456, 5,
         pixel(40, 24)},
        {"foreground flipped", foreground, true, 0x17b, 0x10e, 5 << 12 | 0x456, 1, 0x456, 5,
         pixel(8 * 35, 8 * 27)},
        {"background", background, false, 0x1c9, 0xffe2, 6 << 12 | 0x789, 2, 0x789, 6,
         pixel(40, 24)},
        {"background scrolled", background, false, 0x1c9 - 4, 0xffe2 - 8, 6 << 12 | 0x789, 2, 0x789,
         6, pixel(44, 32)},
        // Every bit of each layer's colour field.
        {"text colour", text, false, 0x1c9, 0xe2, 0x19 << 11 | 0x123, 0, 0x123, 0x19,
         pixel(40, 24)},
        {"text colour 2", text, false, 0x1c9, 0xe2, 0x06 << 11 | 0x523, 0, 0x523, 0x06,
         pixel(40, 24)},
        {"foreground colour", foreground, false, 0x1c9, 0x1e2, 0xa << 12 | 0xc56, 1, 0xc56, 0xa,
         pixel(40, 24)},
        {"background colour", background, false, 0x1c9, 0xffe2, 0x9 << 12 | 0xb89, 2, 0xb89, 0x9,
         pixel(40, 24)},
        {"background flipped", background, true, 0xff32, 0xfed3, 6 << 12 | 0x789, 2, 0x789, 6,
         pixel((464 + 248) % 512 + 7, (480 + 182) % 512 + 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("twincobr", graphics_of(0x00));
        board.write<u16>(control, 15);  // the display on
        board.write<u16>(control, c.flipped ? 7 : 6);
        write_tile(board, c.layer, c.x, c.y, index, c.word);
        EXPECT_EQ(corner_of({.set = c.set, .code = c.code, .color = c.colour}), c.corner);
    }
}

// Wardner's byte ports: the low address bit chooses the byte of the word.
TEST(TwinCobrVideo, WardnersPortsBuildTheWordsTheyWrite) {
    BoardRig board("wardner", graphics_of(0x00));
    const auto out_word = [&](u32 port, u16 word) {
        board.out(port, u8(word));
        board.out(port + 1, u8(word >> 8));
    };
    out_word(0x10, 0x1c9);
    out_word(0x12, 0xe2);
    out_word(0x14, 64 * 3 + 5);
    out_word(0x60, 3 << 11 | 0x123);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 3}), pixel(40, 24));
    out_word(0x34, 64 * 3 + 5);
    EXPECT_EQ(board.in(0x64), 0);
    out_word(0x64, 0x5432);
    EXPECT_EQ(board.in(0x64), 0x32);
    EXPECT_EQ(board.in(0x65), 0x54);
}

// A sprite at (x - 32, y - 16), 14 further left when it faces left; the screen's flip leaves it.
// Group 1 lies under the foreground, 2 over it and under the text, 3 over the text.
TEST(TwinCobrVideo, SpritesLandByTheirWordsAndTheirGroupsLieBetweenTheLayers) {
    struct Case {
        bool flipped;
        u16 code;
        u16 attributes;
        Rectangle corner;
    };
    for (const auto& [flipped, code, attributes, corner] :
         {Case{false, 0x040, 0x0402, pixel(68, 34)}, Case{true, 0x040, 0x0402, pixel(68, 34)},
          Case{false, 0x040, 0x0502, pixel(54 + 15, 34)},
          Case{false, 0x040, 0x0602, pixel(68, 34 + 15)},
          Case{true, 0x040, 0x0602, pixel(68, 34 + 15)},
          Case{true, 0x040, 0x0502, pixel(54 + 15, 34)},
          // All eleven bits of the number and all six of the colour.
          Case{false, 0x5c1, 0x042a, pixel(68, 34)}, Case{false, 0x2be, 0x0415, pixel(68, 34)}}) {
        SCOPED_TRACE(testing::Message() << (flipped ? "flipped, " : "upright, ") << std::hex << code
                                        << ", " << attributes);
        BoardRig board("twincobr", graphics_of(0x00));
        board.write<u16>(control, 15);
        board.write<u16>(control, flipped ? 7 : 6);
        const u16 words[] = {code, attributes, 100 << 7, 50 << 7};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(0x040000 + 2 * i, words[i]);
        board.run_frames(1);
        EXPECT_EQ(corner_of({.set = 3, .code = code, .color = attributes & 0x3fu}), corner);
    }

    // The text tile at (40, 24) and the foreground's under it, a sprite of each group over both.
    for (const u32 group : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "group " << group);
        BoardRig board("twincobr", graphics_of(0x00));
        board.write<u16>(control, 15);
        board.write<u16>(control, 6);
        fill_element(0, 0x123, 1);
        fill_element(1, 0x456, 2);
        fill_element(3, 0x40, 3);
        write_tile(board, text, 0x1c9, 0xe2, 64 * 3 + 5, 0x123);
        write_tile(board, foreground, 0x1c9 - 4, 0x1e2, 64 * 3 + 5, 0x456);
        const u16 words[] = {0x0040, u16(group << 10), 72 << 7, 40 << 7};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(0x040000 + 2 * i, words[i]);
        board.run_frames(1);
        board.draw();
        const u32 text_colour = Machine->gfx[0]->colortable[1];
        const u32 foreground_colour = Machine->gfx[1]->colortable[2];
        const u32 sprite_colour = Machine->gfx[3]->colortable[3];
        // The sprite covers (40..55, 24..39), the text (40..47, 24..31) and the foreground,
        // scrolled 4 to the right, (44..51, 24..31).
        EXPECT_EQ(board.color_at(41, 25), group == 3 ? sprite_colour : text_colour);
        EXPECT_EQ(board.color_at(49, 25), group == 1 ? foreground_colour : sprite_colour);
        EXPECT_EQ(board.color_at(50, 35), sprite_colour);
    }
}

// The control register's background bank (8, 9) chooses which half of the background RAM the
// layer shows: switched, the screen shows the other half's tiles at once, before the program
// writes any of them.
TEST(TwinCobrVideo, TheBackgroundBankShowsItsOwnTilesAsSoonAsItIsSwitched) {
    const auto write_cell = [](u16 bank_control, u16 word) {
        return [=](BoardRig& b) {
            b.write<u16>(control, bank_control);
            b.write<u16>(background.pointer, 64 * 20 + 20);
            b.write<u16>(background.data, word);
        };
    };
    const auto bank = [](u16 bank_control) {
        return [=](BoardRig& b) { b.write<u16>(control, bank_control); };
    };
    const auto start = [&](BoardRig& b) {
        b.write<u16>(control, 15);
        b.write<u16>(background.scroll, 0x1c9);
        b.write<u16>(background.scroll + 2, 0xffe2);
        write_cell(9, 7 << 12 | 0x78a)(b);
        write_cell(8, 6 << 12 | 0x789)(b);
    };
    const Redraw redraws[] = {
        {"to bank 1",
         "twincobr",
         2,
         start,
         bank(9),
         {2, 0x789, 6},
         {2, 0x78a, 7},
         {160, 160},
         {160, 160}},
        {"back to bank 0",
         "twincobr",
         2,
         [&](BoardRig& b) {
             start(b);
             b.write<u16>(control, 9);
         },
         bank(8),
         {2, 0x78a, 7},
         {2, 0x789, 6},
         {160, 160},
         {160, 160}},
    };
    expect_redraws(redraws);
}

}  // namespace
}  // namespace vesk
