// The order of the layers and the sprites on Konami's 68000 and KONAMI CPU boards of the K052109
// and K054157: Missing in Action and TMNT, whose sprites lie round layer 1 by a latch, and the
// boards that sort their layers by the K053251's priorities (Thunder Cross II, Golfing Greats,
// X-Men, The Simpsons, Vendetta, Parodius DA!, Surprise Attack, Xexex, Asterix, GI Joe, Moo Mesa,
// Bucky O'Hare): a sprite of each class under an opaque tile of each layer, shown or hidden as its
// class and the layers' priorities give it, and the layers that every board draws above its
// sprites. The layers' colours are those the boards start with.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/konami/k053251.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

using Write = std::function<void(BoardRig&, u32, u16)>;

struct SpriteClass {
    u16 color;  // the colour word the board's callback reads
    int p;      // the class its callback takes from it
};

struct LayeredBoard {
    const char* game;
    // A tile's code at a cell of a layer's map, its attribute 0.
    std::function<void(BoardRig&, int layer, int column, int row, u32 code)> tile;
    std::function<void(BoardRig&, u16 color)> sprite;  // a 1 x 1 sprite of code 0x40
    std::function<void(BoardRig&, u32 input, u8 value)> k053251;
    std::array<int, 4> layer_input;  // the K053251 input that orders each layer; -1 none
    std::array<u32, 4> layer_color;  // each layer's colour code from attribute 0
    int top_layer;                   // drawn over the sprites, -1 none
    u32 sprite_color;                // the colour code of the sprites below
    std::array<u8, 5> priorities;    // of the K053251's inputs 0-4
    std::vector<SpriteClass> classes;
    int columns = 64, rows = 32;       // of each layer's map, its tiles 8 x 8
    int fixed_layers = 0;              // layers 0 to n - 1 drawn in a fixed order round the sprites
    u8 also_over = 0;                  // of those, the others above the sprites, a bit a layer
    int tile_set = 0, sprite_set = 1;  // after a decode list's sets
};

// --- The chips' windows -------------------------------------------------------------------------

// The K052109: a tile's colour byte at chip offset layer x 0x800 + cell, its code 0x2000 on.
void k052109_tile(const std::function<void(u32, u8)>& chip, int layer, int column, int row,
                  u32 code) {
    const u32 at = u32(layer) * 0x800 + u32(row) * 64 + u32(column);
    chip(at, 0x00);
    chip(at + 0x2000, u8(code));
}

// The K054157: its CPU page from register 0x19 (the page select v picks page ((v >> 3) & 3) x 2 +
// (v & 1)), then the tile's attribute and code words, two a tile, within the page.
std::function<void(BoardRig&, int, int, int, u32)> k054157_tile(u32 ram, u32 registers,
                                                                std::array<u8, 4> selects) {
    return [=](BoardRig& b, int layer, int column, int row, u32 code) {
        b.write<u16>(registers + 2 * 0x19, selects[size_t(layer)]);
        const u32 tile = u32(row) * 64 + u32(column);
        b.write<u16>(ram + 4 * tile, 0x0000);
        b.write<u16>(ram + 4 * tile + 2, u16(code));
    };
}

// The K053246/K053247: offsets that bring the sprite's centre to (200, 100), x = word 3 + dx - x
// offset and y = -(word 2 + dy + y offset), its order code 5 and its zooms 0x40.
void k053247_sprite(BoardRig& b, const Write& word, u32 registers, int dx, int dy, u16 color) {
    const u16 x_offset = u16(-50 + dx - 200), y_offset = u16(-(100 + 20 + dy));
    const u8 offsets[4] = {u8(x_offset >> 8), u8(x_offset), u8(y_offset >> 8), u8(y_offset)};
    for (u32 r = 0; r < 4; ++r) b.write<u8>(registers + r, offsets[r]);
    const std::array<u16, 8> entry = {0xc005, 0x0040, 20, u16(-50), 0x40, 0x40, color, 0};
    for (u32 k = 0; k < 8; ++k) word(b, k, entry[k]);
}

// The K053244/K053245: the y offset -127 and x 256, the centre at (349, 100); register 6 copies
// the sprite into the chip's drawing buffer.
void k053245_sprite(BoardRig& b, const Write& word, const std::function<void(u32, u8)>& reg,
                    u16 color) {
    reg(2, 0xff);
    reg(3, 0x81);
    const std::array<u16, 8> entry = {0x8005, 0x0040, 20, 256, 0x40, 0x40, color, 0};
    for (u32 k = 0; k < 8; ++k) word(b, k, entry[k]);
    reg(6, 0);
}

// The K052109 through the 68000's word window: of each 0x1000 words the first 0x800 reach it, the
// word's high byte at the chip's offset and its low byte 0x2000 on.
std::function<void(BoardRig&, int, int, int, u32)> k052109_words(u32 base) {
    return [base](BoardRig& b, int layer, int column, int row, u32 code) {
        k052109_tile(
            [&](u32 at, u8 v) {
                const u32 chip = at & 0x1fff;
                const u32 word = (chip & 0x1800) << 1 | (chip & 0x7ff);
                b.write<u8>(base + 2 * word + (at >= 0x2000 ? 1 : 0), v);
            },
            layer, column, row, code);
    };
}

// The K051960: a sprite of code 0x40 at (200, 100), its bytes two to a word, the even one high.
std::function<void(BoardRig&, u16)> k051960_sprite(u32 base) {
    return [base](BoardRig& b, u16 color) {
        const u32 y_field = 256 - 100;
        const u8 e[8] = {0x85, 0x00, 0x40, u8(color), u8(y_field >> 8), u8(y_field), 0x00, 200};
        for (u32 i = 0; i < 8; i += 2) b.write<u16>(base + i, u16(e[i] << 8 | e[i + 1]));
    };
}

Write bytes_high_first(u32 base) {
    return [base](BoardRig& b, u32 k, u16 data) {
        b.write<u8>(base + 2 * k, u8(data >> 8));
        b.write<u8>(base + 2 * k + 1, u8(data));
    };
}

Write words_at(u32 base, u32 step = 2) {
    return [base, step](BoardRig& b, u32 k, u16 data) { b.write<u16>(base + step * k, data); };
}

std::function<void(BoardRig&, u32, u8)> k053251_words(u32 base) {
    return [base](BoardRig& b, u32 input, u8 value) { b.write<u16>(base + 2 * input, value); };
}

std::function<void(BoardRig&, u32, u8)> k053251_bytes(u32 base) {
    return [base](BoardRig& b, u32 input, u8 value) { b.write<u8>(base + input, value); };
}

// --- The boards ---------------------------------------------------------------------------------

// Each board's layers take the priorities of the inputs its Part names; a sprite lies behind a
// layer whose priority is smaller than its class, and in front of one whose priority is as large
// or larger. The classes: X-Men, GI Joe and Xexex (colour & 0xe0) >> 4; The Simpsons (colour &
// 0xf80) >> 6 and Vendetta (colour & 0x3e0) >> 4 (bit 10, the shadow, left clear); Parodius DA!
// and Surprise Attack 0x20 | (colour & 0x60) >> 2; Asterix (colour & 0xe0) >> 2; Moo Mesa
// (colour & 0xe0) >> 3 and Bucky O'Hare (colour & 0x1e0) >> 3.
const std::vector<SpriteClass> classes_of_four = {{0x40, 4}, {0x60, 6}, {0xa0, 10}, {0xe0, 14}};

std::vector<LayeredBoard> boards() {
    return {
        // Missing in Action: layer 2 at the back, the sprites, layer 1, then layer 0 over them;
        // the layers in colours 0, 32 and 40 from the start, the sprites from 16.
        {"mia",
         k052109_words(0x100000),
         k051960_sprite(0x140400),
         [](BoardRig&, u32, u8) {},
         {-1, -1, -1, -1},
         {0, 32, 40, 0},
         0,
         16,
         {},
         {{0x00, 0}},
         64,
         32,
         3},
        // TMNT: bit 2 of 0x0c0000 puts the sprites behind layer 1 too.
        {"tmnt",
         k052109_words(0x100000),
         k051960_sprite(0x140400),
         [](BoardRig& b, u32, u8) { b.write<u16>(0x0c0000, 0x04); },
         {-1, -1, -1, -1},
         {0, 32, 40, 0},
         0,
         16,
         {},
         {{0x00, 0}},
         64,
         32,
         3,
         0x02},
        // Thunder Cross II: layers 0-2 by inputs 2, 4, 3, the K051960's classes 0x20 | (colour &
        // 0x60) >> 2.
        {"thndrx2",
         k052109_words(0x600000),
         k051960_sprite(0x700400),
         k053251_words(0x300000),
         {2, 4, 3, -1},
         {0, 0, 0, 0},
         -1,
         0,
         {0, 0, 0x24, 0x34, 0x2c},
         {{0x00, 0x20}, {0x20, 0x28}, {0x40, 0x30}, {0x60, 0x38}}},
        // Golfing Greats: layers 0-2 by inputs 2, 3, 4, layer 1's colours 8 above its bank; the
        // K053251 in the high bytes, the K053244 in the low, the sprite words at each 0x20.
        {"glfgreat",
         k052109_words(0x200000),
         [](BoardRig& b, u16 color) {
             k053245_sprite(
                 b, words_at(0x104000, 4), [&](u32 r, u8 v) { b.write<u16>(0x114000 + 2 * r, v); },
                 color);
         },
         [](BoardRig& b, u32 input, u8 value) {
             b.write<u16>(0x11c000 + 2 * input, u16(value << 8));
         },
         {2, 3, 4, -1},
         {0, 8, 0, 0},
         -1,
         0,
         {0, 0, 0x24, 0x2c, 0x34},
         {{0x00, 0x20}, {0x20, 0x28}, {0x40, 0x30}, {0x60, 0x38}},
         64,
         32,
         0,
         0,
         1,
         2},
        // Layers 0-2 by inputs 3, 0, 2; the K052109 in the low bytes from 0x18c000.
        {"xmen",
         [](BoardRig& b, int layer, int column, int row, u32 code) {
             k052109_tile([&](u32 at, u8 v) { b.write<u16>(0x18c000 + 2 * at, v); }, layer, column,
                          row, code);
         },
         [](BoardRig& b, u16 color) {
             k053247_sprite(b, words_at(0x100000), 0x108020, 53, -2, color);
         },
         // Input 4's palette bank at 16 moves the background's pen 1 away from the layers'.
         [](BoardRig& b, u32 input, u8 value) {
             b.write<u16>(0x108060 + 2 * input, value);
             b.write<u16>(0x108060 + 2 * 10, 0x08);
         },
         {3, 0, 2, -1},
         {0, 0, 0, 0},
         -1,
         0,
         {8, 0, 12, 5, 0},
         classes_of_four},
        // Layers 0-2 by inputs 2, 3, 4; bit 1 of the EEPROM latch lays the sprite RAM at 0x2000.
        {"simpsons",
         [](BoardRig& b, int layer, int column, int row, u32 code) {
             b.write<u8>(0x1fc2, 0x00);
             k052109_tile([&](u32 at, u8 v) { b.write<u8>(at, v); }, layer, column, row, code);
         },
         [](BoardRig& b, u16 color) {
             b.write<u8>(0x1fc2, 0x02);
             k053247_sprite(b, bytes_high_first(0x2000), 0x1fa0, 53, 23, color);
         },
         k053251_bytes(0x1fb0),
         {2, 3, 4, -1},
         {0, 0, 0, 0},
         -1,
         0,
         {0, 0, 0x0c, 0x1c, 0x2c},
         {{0x200, 0x08}, {0x380, 0x0e}, {0x880, 0x22}, {0xb80, 0x2e}}},
        // The same order; bit 0 of the EEPROM latch lays the sprite RAM at 0x4000.
        {"vendetta",
         [](BoardRig& b, int layer, int column, int row, u32 code) {
             b.write<u8>(0x5fe2, 0x00);
             k052109_tile([&](u32 at, u8 v) { b.write<u8>(0x4000 + at, v); }, layer, column, row,
                          code);
         },
         [](BoardRig& b, u16 color) {
             b.write<u8>(0x5fe2, 0x01);
             k053247_sprite(b, bytes_high_first(0x4000), 0x5fb0, 53, 6, color);
         },
         k053251_bytes(0x5fa0),
         {2, 3, 4, -1},
         {0, 0, 0, 0},
         -1,
         0,
         {0, 0, 0x0c, 0x1c, 0x2c},
         {{0x080, 0x08}, {0x0e0, 0x0e}, {0x220, 0x22}, {0x2e0, 0x2e}}},
        // Layers 0-2 by inputs 2, 4, 3; bit 1 of the video bank lays the K053245 at 0x2000.
        {"parodius",
         [](BoardRig& b, int layer, int column, int row, u32 code) {
             b.write<u8>(0x3fc4, 0x00);
             k052109_tile([&](u32 at, u8 v) { b.write<u8>(0x2000 + at, v); }, layer, column, row,
                          code);
         },
         [](BoardRig& b, u16 color) {
             b.write<u8>(0x3fc4, 0x02);
             k053245_sprite(
                 b, bytes_high_first(0x2000), [&](u32 r, u8 v) { b.write<u8>(0x3fa0 + r, v); },
                 color);
         },
         k053251_bytes(0x3fb0),
         {2, 4, 3, -1},
         {0, 0, 0, 0},
         -1,
         0,
         {0, 0, 0x24, 0x34, 0x2c},
         {{0x00, 0x20}, {0x20, 0x28}, {0x40, 0x30}, {0x60, 0x38}}},
        // As Parodius DA!; bit 0 of the video bank lays the K053245 at 0x0000.
        {"surpratk",
         [](BoardRig& b, int layer, int column, int row, u32 code) {
             b.write<u8>(0x5fc4, 0x00);
             k052109_tile([&](u32 at, u8 v) { b.write<u8>(0x4000 + at, v); }, layer, column, row,
                          code);
         },
         [](BoardRig& b, u16 color) {
             b.write<u8>(0x5fc4, 0x01);
             k053245_sprite(
                 b, bytes_high_first(0x0000), [&](u32 r, u8 v) { b.write<u8>(0x5fa0 + r, v); },
                 color);
         },
         k053251_bytes(0x5fb0),
         {2, 4, 3, -1},
         {0, 0, 0, 0},
         -1,
         0,
         {0, 0, 0x24, 0x34, 0x2c},
         {{0x00, 0x20}, {0x20, 0x28}, {0x40, 0x30}, {0x60, 0x38}}},
        // Layers 1-3 by inputs 2, 3, 4, the background generator by input 1 (given the back),
        // layer 0 above the sprites in colour 0x70. The big mode's pages: v = 0x11 shows layer 0,
        // 0x00 layer 1, 0x10 layer 2, 0x01 layer 3.
        {"xexex",
         k054157_tile(0x180000, 0x0c0000, {0x11, 0x00, 0x10, 0x01}),
         [](BoardRig& b, u16 color) {
             const Write word = [](BoardRig& r, u32 k, u16 v) {
                 r.write<u16>(0x090000 + 4 * k, v);
             };
             k053247_sprite(b, word, 0x0c2000, -28, 32, color);
         },
         k053251_words(0x0cc000),
         {-1, 2, 3, 4},
         {0x70, 0, 0, 0},
         0,
         0,
         {0, 0x3f, 4, 8, 12},
         classes_of_four},
        // Layers 0, 1 and 3 by inputs 0, 2, 4; layer 2 above the sprites. The normal mode's pages:
        // v = 0x00, 0x01, 0x08, 0x09 show layers 0-3.
        {"asterix",
         [](BoardRig& b, int layer, int column, int row, u32 code) {
             const u8 selects[4] = {0x00, 0x01, 0x08, 0x09};
             b.write<u16>(0x440000 + 2 * 0x19, selects[layer]);
             const u32 tile = u32(row) * 64 + u32(column);
             b.write<u16>(0x400000 + 2 * tile, u16(code));
         },
         [](BoardRig& b, u16 color) {
             k053245_sprite(
                 b, words_at(0x180000), [&](u32 r, u8 v) { b.write<u16>(0x300000 + 2 * r, v); },
                 color);
         },
         k053251_words(0x380500),
         {0, 2, -1, 4},
         {0, 0, 0, 0},
         2,
         0,
         {0x10, 0, 0x20, 0, 0x30},
         {{0x40, 0x10}, {0x60, 0x18}, {0xa0, 0x28}, {0xe0, 0x38}}},
        // Layers 1-3 by inputs 2, 3, 4; layer 0 above the sprites.
        {"gijoe",
         k054157_tile(0x120000, 0x1b0000, {0x00, 0x01, 0x08, 0x09}),
         [](BoardRig& b, u16 color) {
             k053247_sprite(b, words_at(0x100000), 0x110000, 48, 23, color);
         },
         k053251_words(0x1a0000),
         {-1, 2, 3, 4},
         {0, 0, 0, 0},
         0,
         0,
         {0, 0, 4, 8, 12},
         classes_of_four},
        // Layers 0-3 by inputs 0, 2, 3, 4, layer 0 in colour 0x70.
        {"moo",
         k054157_tile(0x1a0000, 0x0c0000, {0x00, 0x01, 0x08, 0x09}),
         [](BoardRig& b, u16 color) {
             k053247_sprite(b, words_at(0x190000), 0x0c2000, -52, 24, color);
         },
         k053251_words(0x0cc000),
         {0, 2, 3, 4},
         {0x70, 0, 0, 0},
         -1,
         0,
         {6, 0, 10, 14, 18},
         {{0x20, 4}, {0x40, 8}, {0x60, 12}, {0x80, 16}, {0xe0, 28}}},
        // Layers 0-2 by inputs 0, 2, 4.
        {"bucky",
         k054157_tile(0x180000, 0x0c0000, {0x00, 0x01, 0x08, 0x09}),
         [](BoardRig& b, u16 color) {
             k053247_sprite(b, words_at(0x090000), 0x0c2000, -52, 24, color);
         },
         k053251_words(0x0cc000),
         {0, 2, 4, -1},
         {0x70, 0, 0, 0},
         -1,
         0,
         {12, 0, 24, 0, 48},
         {{0x40, 8}, {0x80, 16}, {0x100, 32}, {0x1e0, 60}}},
    };
}

// Xexex's colours are its screen's own: each colour a different one, so that a pen tells them
// apart.
void distinct_xexex_colours(BoardRig& b) {
    for (u32 color = 0; color < 2048; ++color) {
        b.write<u16>(0x1b0000 + 4 * color, u16((color & 0x3f) << 2));
        b.write<u16>(0x1b0000 + 4 * color + 2, u16(((color >> 6) & 0x3f) << 10 | 0xfc));
    }
}

constexpr u32 opaque_tile = 0x30;
constexpr u32 probe_tile = 0x21;

// A sprite's corner, found with nothing in front in the first class, which every layer lets
// through; then an opaque tile of one layer at a time laid over it (the cell found from where the
// layer puts a tile at column 20, row 10), and the sprite in each class.
TEST(TmntFamilyLayers, EachSpriteClassLiesBetweenTheLayersItsPriorityGives) {
    for (const LayeredBoard& lb : boards()) {
        SCOPED_TRACE(lb.game);
        BoardRig board(lb.game, graphics_of(0x00));
        if (std::string_view(lb.game) == "xexex") distinct_xexex_colours(board);
        for (u32 input = 0; input < 5; ++input) lb.k053251(board, input, lb.priorities[input]);
        // Colour code 1 of the sprites', that no board's background takes.
        const ElementUse sprite{.set = lb.sprite_set, .code = 0x40, .color = lb.sprite_color + 1};
        lb.sprite(board, lb.classes[0].color | 1);
        const Rectangle corner = corner_of(sprite);
        ASSERT_FALSE(corner.empty());
        fill_element(lb.tile_set, opaque_tile, 3);

        for (int layer = 0; layer < 4; ++layer) {
            const int input = lb.layer_input[size_t(layer)];
            if (input < 0 && layer != lb.top_layer && layer >= lb.fixed_layers) continue;
            SCOPED_TRACE(testing::Message() << "layer " << layer);
            lb.tile(board, layer, 20, 10, probe_tile);
            const u32 tile_color = lb.layer_color[size_t(layer)];
            const Rectangle at =
                corner_of({.set = lb.tile_set, .code = probe_tile, .color = tile_color});
            ASSERT_FALSE(at.empty());
            lb.tile(board, layer, 20, 10, 0);
            const auto cell = [](int from, int to) { return (to - from + 800) / 8 - 100; };
            const int column = (20 + cell(at.min_x, corner.min_x) + lb.columns) % lb.columns;
            const int row = (10 + cell(at.min_y, corner.min_y) + lb.rows) % lb.rows;
            lb.tile(board, layer, column, row, opaque_tile);
            for (const SpriteClass& c : lb.classes) {
                lb.sprite(board, c.color | 1);
                const bool hidden = layer == lb.top_layer || bit(lb.also_over, layer) ||
                                    (input >= 0 && c.p > lb.priorities[size_t(input)]);
                EXPECT_EQ(corner_of(sprite) == corner, !hidden) << std::hex << c.color;
            }
            lb.tile(board, layer, column, row, 0);
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Xexex's layer 1 is drawn in its place among the others until the program writes control 2;
// from then on it lies translucent over the sprites while bit 9 is clear. A tile of it, in its
// own colour where it is solid, in a blend where it is not.
TEST(TmntFamilyLayers, XexexsLayerOneIsSolidUntilTheProgramTurnsItsBlendOn) {
    struct Case {
        std::vector<u16> control2;  // written in turn
        bool solid;
    };
    const Case cases[] = {
        {{}, true}, {{0x0000}, false}, {{0x0200}, true}, {{0x0000, 0x0200}, true}};
    for (const Case& c : cases) {
        BoardRig board("xexex", graphics_of(0x00));
        distinct_xexex_colours(board);
        for (const u16 word : c.control2) board.write<u16>(0x0de000, word);
        k054157_tile(0x180000, 0x0c0000, {0x11, 0x00, 0x10, 0x01})(board, 1, 20, 10, probe_tile);
        fill_element(0, probe_tile, 5);
        const Rectangle at = corner_of({.set = 0, .code = probe_tile, .color = 0});
        EXPECT_EQ(!at.empty(), c.solid) << c.control2.size();
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Rollergames draws its K051316 layer with priority 1, then the K053245's sprites: a sprite whose
// colour has bit 4 set lies in front of the layer, the others behind it. The layer's registers at
// 0 show map pixel (0, 0), of tile 0, over the whole screen.
TEST(TmntFamilyLayers, RollergamesSpritesLieBehindItsLayerWithoutColourBit4) {
    for (const u16 color : {0x01, 0x11}) {
        BoardRig board("rollerg", graphics_of(0x00));
        board.write<u8>(0x0300 + 2, 0xff);  // the K053244's y offset -127
        board.write<u8>(0x0300 + 3, 0x81);
        const u16 entry[8] = {0x8005, 0x0040, 20, 256, 0x40, 0x40, color, 0};
        for (u32 k = 0; k < 8; ++k) {
            board.write<u8>(0x1000 + 2 * k, u8(entry[k] >> 8));
            board.write<u8>(0x1000 + 2 * k + 1, u8(entry[k]));
        }
        board.write<u8>(0x0300 + 6, 0);
        const ElementUse sprite{.set = 0, .code = 0x40, .color = 16 + (color & 0x0fu)};
        const Rectangle corner = corner_of(sprite);
        ASSERT_EQ(corner, pixel(341, 92)) << color;
        fill_element(1, 0, 3);
        EXPECT_EQ(corner_of(sprite) == corner, bit(color, 4)) << color;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// What a loaded state brings back of what the program wrote: the K053251's palette banks (register
// 9 = 0x39 gives inputs 0-2 banks 32, 64 and 96), which the chip works out again from its
// registers, and Xexex's blend of layer 1, which its first write of control 2 turned on.
TEST(TmntFamilyLayers, ALoadedStateBringsBackThePaletteBanksAndTheBlend) {
    {  // one machine at a time
        BoardRig board("simpsons", graphics_of(0x00));
        board.write<u8>(0x1fb0 + 9, 0x39);
        const std::vector<u8> saved = state_image_save();
        board.write<u8>(0x1fb0 + 9, 0x00);
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(K053251_get_palette_index(0), 32);
        EXPECT_EQ(K053251_get_palette_index(1), 64);
        EXPECT_EQ(K053251_get_palette_index(2), 96);
    }
    BoardRig xexex("xexex", graphics_of(0x00));
    distinct_xexex_colours(xexex);
    k054157_tile(0x180000, 0x0c0000, {0x11, 0x00, 0x10, 0x01})(xexex, 1, 20, 10, probe_tile);
    fill_element(0, probe_tile, 5);
    xexex.write<u16>(0x0de000, 0x0000);
    const std::vector<u8> blended = state_image_save();
    xexex.write<u16>(0x0de000, 0x0200);
    ASSERT_FALSE(corner_of({.set = 0, .code = probe_tile, .color = 0}).empty());
    ASSERT_TRUE(state_image_load(blended));
    EXPECT_TRUE(corner_of({.set = 0, .code = probe_tile, .color = 0}).empty());
}

// A machine reset leaves the KONAMI CPU boards' windows as their reset steps give them: Parodius
// DA!'s video bank cleared (0000-07ff its RAM again, not the palette), The Simpsons' and
// Vendetta's video windows the K052109 again; what lies under the windows stays as the program
// left it.
TEST(TmntFamilyLayers, AResetPutsBackTheWindowsTheResetStepsName) {
    struct Case {
        const char* game;
        u32 latch;
        u8 opens;  // the latch's value that lays the other window over `window`
        u32 window;
    };
    const Case cases[] = {
        {"parodius", 0x3fc4, 0x01, 0x0000},  // the palette over the RAM
        {"simpsons", 0x1fc2, 0x01, 0x0000},  // the palette over the K052109
        {"vendetta", 0x5fe2, 0x01, 0x4000},  // the sprites over the K052109
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        board.write<u8>(c.window + 0x10, 0x5a);  // the RAM or the K052109 under the window
        board.write<u8>(c.latch, c.opens);
        board.write<u8>(c.window + 0x10, 0x3c);  // the palette or the sprites
        ASSERT_EQ(board.read<u8>(c.window + 0x10), 0x3c);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read<u8>(c.window + 0x10), 0x5a);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Asterix's sprite bank word moves each 3-bit field to a code's bits 12-14: with 0x0e53, codes
// whose bits 12-13 are 0, 1, 2 and 3 take 0x3000, 0x2000, 0x1000 and 0x7000 over their low 12
// bits. A sprite of code k << 12 | 0x40 draws element bank | 0x40.
TEST(TmntFamilyLayers, AsterixsSpriteBanksGiveEachCodeItsUpperBits) {
    const u32 banks[4] = {0x3000, 0x2000, 0x1000, 0x7000};
    for (u32 k = 0; k < 4; ++k) {
        BoardRig board("asterix", graphics_of(0x00));
        board.write<u16>(0x380400, 0x0e53);
        board.write<u16>(0x300000 + 2 * 2, 0xff);  // the K053244's y offset -127
        board.write<u16>(0x300000 + 2 * 3, 0x81);
        const u16 entry[8] = {0x8005, u16(k << 12 | 0x40), 20, 256, 0x40, 0x40, 0x01, 0};
        for (u32 w = 0; w < 8; ++w) board.write<u16>(0x180000 + 2 * w, entry[w]);
        board.write<u16>(0x300000 + 2 * 6, 0);
        EXPECT_EQ(corner_of({.set = 1, .code = banks[k] | 0x40, .color = 1}), pixel(341, 92)) << k;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Each board's K052109 tile callback: a colour byte's bits moved into the code above the code
// byte 0x21 and into the colour over the layer's base, and its flip. The chip first puts the
// character bank that bits 2-3 select into those bits (its low two bits, the rest passed as the
// bank), and keeps a callback's flip across only while register 0x1e80's bit 1 allows it. The
// tile at column 20, row 10, found first in colour byte 0; then in the case's byte it shows as
// the element and colour given, its first pixel 7 right where it is turned across.
TEST(TmntFamilyLayers, EachTileCallbackTakesItsCodeColourAndFlipBits) {
    using Chip = std::function<void(BoardRig&, u32, u8)>;
    const Chip folded_words = [](BoardRig& b, u32 at, u8 v) {  // through the 68000's fold
        const u32 chip = at & 0x1fff, word = (chip & 0x1800) << 1 | (chip & 0x7ff);
        b.write<u8>(0x100000 + 2 * word + (at >= 0x2000 ? 1 : 0), v);
    };
    const Chip plain_words = [](BoardRig& b, u32 at, u8 v) {
        b.write<u8>(0x180000 + 2 * (at & 0x1fff) + (at >= 0x2000 ? 1 : 0), v);
    };
    const Chip xmen_bytes = [](BoardRig& b, u32 at, u8 v) { b.write<u16>(0x18c000 + 2 * at, v); };
    const Chip at_4000 = [](BoardRig& b, u32 at, u8 v) { b.write<u8>(0x4000 + at, v); };
    const Chip at_0000 = [](BoardRig& b, u32 at, u8 v) { b.write<u8>(at, v); };
    // X-Men's background is pen 1 of input 4's bank: bank 16 takes it off colour 0's pens.
    const auto xmen_background_away = [](BoardRig& b) { b.write<u16>(0x108060 + 2 * 10, 0x08); };
    struct Case {
        const char* game;
        Chip chip;
        int layer;
        u8 color;
        u32 code, color_code;
        bool flip_x;
        std::vector<std::pair<u32, u8>> registers = {};  // chip offsets
        std::function<void(BoardRig&)> setup = [](BoardRig&) {};
    };
    const Case cases[] = {
        // MIA: layer 0's code bit 8 from bit 0, its colour 4 from bit 7 and 8 from bit 4; layers
        // 1 and 2 take bits 3-4 to code bits 9-10 and their colour from bits 5-7 over 32 and 40;
        // bit 2 turns every layer across: here bank 1 (field 1 of 0x1d80) puts it back.
        {"mia", folded_words, 0, 0x91, 0x121, 12, false},
        {"mia", folded_words, 0, 0x04, 0x021, 0, true, {{0x1d80, 0x10}, {0x1e80, 0x02}}},
        {"mia", folded_words, 0, 0x04, 0x021, 0, false, {{0x1d80, 0x10}}},
        {"mia", folded_words, 1, 0xb9, 0x521, 37, false},
        // TMNT: bits 0-1 to code bits 8-9, bit 4 to 10, bits 2-3 to 11-12, the bank to 13 and up,
        // bits 5-7 the colour. Bank 7 in field 2 (0x1f00) gives bits 2-3 of 3 and the bank 1.
        {"tmnt", folded_words, 1, 0x53, 0x721, 34, false},
        {"tmnt", folded_words, 2, 0xe8, 0x3821, 47, false, {{0x1f00, 0x07}}},
        // Surprise Attack: the same code bits, the colour from bits 5-6, bit 7 turns it across.
        {"surpratk", at_4000, 0, 0xd2, 0x621, 2, true, {{0x1e80, 0x02}}},
        // The Simpsons: bits 0-5 to code bits 8-13, bits 6-7 the colour.
        {"simpsons", at_0000, 0, 0x61, 0x2121, 1, false},
        // Vendetta: bits 0-1 to code bits 8-9, 4-5 to 10-11, 2-3 to 12-13; bank 3 in field 3.
        {"vendetta", at_4000, 0, 0x91, 0x521, 2, false},
        {"vendetta", at_4000, 0, 0x4c, 0x3021, 1, false, {{0x1f00, 0x30}}},
        // X-Men: the code as it stands; layer 0's colour from bits 4-7, the others' from 2-6.
        {"xmen", xmen_bytes, 0, 0xa0, 0x21, 10, false, {}, xmen_background_away},
        {"xmen", xmen_bytes, 2, 0x50, 0x21, 20, false, {}, xmen_background_away},
        // Bells & Whistles: bit 0 to code bit 8, bit 4 to 9, bits 2-3 to 10-11, and the ROM bank
        // of 700300 bit 7 to bit 14; the K052109 in plain words, the colour byte high.
        {"blswhstl",
         plain_words,
         0,
         0x31,
         0x4321,
         1,
         false,
         {},
         [](BoardRig& b) { b.write<u16>(0x700300, 0x80); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " layer " << c.layer << " colour " << std::hex << int(c.color));
        BoardRig board(c.game, graphics_of(0x00));
        c.setup(board);
        for (const auto& [offset, data] : c.registers) c.chip(board, offset, data);
        const u32 at = u32(c.layer) * 0x800 + 10 * 64 + 20;
        c.chip(board, at, 0x00);
        c.chip(board, at + 0x2000, 0x21);
        const u32 base = std::string_view(c.game) == "mia" || std::string_view(c.game) == "tmnt"
                             ? std::array<u32, 3>{0, 32, 40}[size_t(c.layer)]
                             : 0;
        const u32 plain_code = std::string_view(c.game) == "blswhstl" ? 0x4021 : 0x21;
        const Rectangle plain = corner_of({.set = 0, .code = plain_code, .color = base});
        ASSERT_FALSE(plain.empty());
        c.chip(board, at, c.color);
        const Rectangle corner = corner_of({.set = 0, .code = c.code, .color = c.color_code});
        EXPECT_EQ(corner, pixel(plain.min_x + (c.flip_x ? 7 : 0), plain.min_y));
    }
}

}  // namespace
}  // namespace vesk
