// The K052109 and K051960 boards' whole picture turned half round: a tile of each of layers F, A
// and B and a 16 x 16 sprite over two of them, drawn upright and then with register 0x1e80's
// flip and the K051937's. Flipped, each lands at the mirror of its upright place across the
// visible area, faces the other way and keeps its colour; layer A's row and column scrolls turn
// with it. One row a wiring of the chips and a width of the visible area.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "base/noise.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053247.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::function<void(BoardRig&, u32, u8, u8)> tile;   // chip offset, colour byte, code byte
    std::function<void(BoardRig&, u32, u8)> chip_byte;  // any K052109 offset
    std::function<void(BoardRig&, u8)> sprite_control;  // K051937 register 0
    std::function<void(BoardRig&, const std::array<u8, 8>&)> sprite;
    u8 tile_color_byte;  // colour code `tile_color_step` above each layer's base
    u32 layer_base[3];
    u32 sprite_color;  // that of colour byte `sprite_color_byte`
    u8 sprite_color_byte;
    Rectangle visible;
    u32 tile_color_step = 1;
    bool draws_layer_f = true;
    std::function<void(BoardRig&)> setup = [](BoardRig&) {};
};

// The chips through one window of an 8-bit bus: the K051937 at 0x3800, the K051960 at 0x3c00.
Wiring windowed(const char* game, u32 base, u8 tile_color_byte, std::array<u32, 3> bases,
                Rectangle visible) {
    return {game,
            [base](BoardRig& b, u32 at, u8 color, u8 code) {
                b.write(base + at, color);
                b.write(base + 0x2000 + at, code);
            },
            [base](BoardRig& b, u32 at, u8 v) { b.write(base + at, v); },
            [base](BoardRig& b, u8 v) { b.write(base + 0x3800, v); },
            [base](BoardRig& b, const std::array<u8, 8>& e) {
                for (u32 i = 0; i < 8; ++i) b.write(base + 0x3c00 + i, e[i]);
            },
            tile_color_byte,
            {bases[0], bases[1], bases[2]},
            17,
            0x01,
            visible};
}

// The 8-bit boards' windows, with colour bytes of 0: each layer in its base colour, the sprite in
// the sprites' base, and the sprite's priority that of colour byte 0.
Wiring windowed_board(
    const char* game, u32 base, std::array<u32, 3> bases, u32 sprite_base, Rectangle visible,
    bool draws_layer_f = true, std::function<void(BoardRig&)> setup = [](BoardRig&) {}) {
    Wiring w = windowed(game, base, 0x00, bases, visible);
    w.sprite_color = sprite_base;
    w.sprite_color_byte = 0x00;
    w.tile_color_step = 0;
    w.draws_layer_f = draws_layer_f;
    w.setup = std::move(setup);
    return w;
}

constexpr Rectangle x104{104, 407, 16, 239}, x112{112, 399, 16, 239};

// Bottom of the Ninth does not draw layer F, and its select bit lays the tile chip over 0x0000.
const Wiring windowed_boards[] = {
    windowed_board("scontra", 0x0000, {48, 0, 16}, 32, x112),
    windowed_board("thunderx", 0x0000, {48, 0, 16}, 32, x112),
    windowed_board("mainevt", 0x0000, {0, 8, 4}, 12, x112),
    windowed_board("devstors", 0x0000, {0, 0, 4}, 8, x104),
    windowed_board("88games", 0x4000, {64, 0, 16}, 32, x104),
    windowed_board("bottom9", 0x0000, {0, 0, 16}, 32, x112, false,
                   [](BoardRig& b) { b.write(0x1f90, 0x20); }),
    windowed_board("gbusters", 0x0000, {48, 0, 16}, 32, x112),
    windowed_board("crimfght", 0x2000, {0, 4, 8}, 16, x104),
    windowed_board("spy", 0x2000, {48, 0, 16}, 32, x112),
    windowed_board("blockhl", 0x0000, {0, 16, 32}, 48, x112),
    windowed_board("aliens", 0x4000, {0, 4, 8}, 16, x112),
};

// TMNT's 68000: word n of 0x100000 is tile n of the chip, its colour byte above its code; the
// chip offset's bits 11-12 come from the word offset's bits 12-13.
u32 tmnt_word(u32 at) { return 0x100000 + 2 * ((at & 0x1800) << 1 | (at & 0x7ff)); }

const Wiring tmnt{"tmnt",
                  [](BoardRig& b, u32 at, u8 color, u8 code) {
                      b.write<u16>(tmnt_word(at), u16(color << 8 | code));
                  },
                  [](BoardRig& b, u32 at, u8 v) {
                      b.write<u16>(tmnt_word(at & 0x1fff), u16(at >= 0x2000 ? v : v << 8));
                  },
                  [](BoardRig& b, u8 v) { b.write<u16>(0x140000, u16(v << 8)); },
                  [](BoardRig& b, const std::array<u8, 8>& e) {
                      for (u32 i = 0; i < 8; i += 2)
                          b.write<u16>(0x140400 + i, u16(e[i] << 8 | e[i + 1]));
                  },
                  0x20,
                  {0, 32, 40},
                  17,
                  0x01,
                  {104, 407, 16, 239}};

// Ajax: the tile chip on the 6809 (CPU 1) at 0x4000, the sprite chips on the KONAMI CPU.
const Wiring ajax{"ajax",
                  [](BoardRig& b, u32 at, u8 color, u8 code) {
                      b.write(0x4000 + at, color, 1);
                      b.write(0x6000 + at, code, 1);
                  },
                  [](BoardRig& b, u32 at, u8 v) { b.write(0x4000 + at, v, 1); },
                  [](BoardRig& b, u8 v) { b.write(0x0800, v, 0); },
                  [](BoardRig& b, const std::array<u8, 8>& e) {
                      for (u32 i = 0; i < 8; ++i) b.write(0x0c00 + i, e[i], 0);
                  },
                  0x10,
                  {64, 0, 32},
                  17,
                  0x01,
                  {112, 399, 16, 239}};

// Gradius III: the tile chip in the low bytes of CPU 0's words, the sprite chips in those of
// CPU 1's; 304 columns shown, x 96-399.
const Wiring gradius3{"gradius3",
                      [](BoardRig& b, u32 at, u8 color, u8 code) {
                          b.write<u16>(0x14c000 + 2 * at, color, 0);
                          b.write<u16>(0x14c000 + 2 * (0x2000 + at), code, 0);
                      },
                      [](BoardRig& b, u32 at, u8 v) { b.write<u16>(0x14c000 + 2 * at, v, 0); },
                      [](BoardRig& b, u8 v) { b.write<u16>(0x2c0000, v, 1); },
                      [](BoardRig& b, const std::array<u8, 8>& e) {
                          for (u32 i = 0; i < 8; ++i) b.write<u16>(0x2c0800 + 2 * i, e[i], 1);
                      },
                      0x20,
                      {0, 32, 48},
                      17,
                      0x02,
                      {96, 399, 16, 239}};

u32 cell(u32 layer, u32 col, u32 row) { return layer * 0x800 + row * 64 + col; }

// A layer A scroll path: the scroll control byte and the scroll RAM bytes that go with it.
struct Path {
    const char* what;
    u8 control;
    std::vector<std::pair<u32, u8>> scroll;
    Rectangle layer_a;  // where layer A's tile then lies upright
};

std::vector<std::pair<u32, u8>> x_scrolls(u32 first_line, u32 lines, u8 value) {
    std::vector<std::pair<u32, u8>> writes;
    for (u32 i = first_line; i < first_line + lines; ++i) writes.push_back({0x1a00 + 2 * i, value});
    return writes;
}

// Layer F's tile at column 26, row 12: (208, 96); layer A's at column 27, row 13, six pixels
// right of the map: (222, 104); layer B's at column 28, row 11: (230, 88). The sprite at
// (212, 100) lies over the first two.
const Path paths[] = {
    {"one scroll", 0x00, {}, pixel(222, 104)},
    // Lines 104-111 of layer A scrolled 10 to the left, one value a line.
    {"a scroll a line", 0x03, x_scrolls(104, 8, 10), pixel(212, 104)},
    // One value each 8 lines: that of line 104 serves lines 104-111.
    {"a scroll each 8 lines", 0x02, x_scrolls(104, 1, 10), pixel(212, 104)},
    // The map's pixel columns 216-223 take the y scrolls of bytes 27 and 28 (column + 6, over
    // 8): 8 lines up.
    {"column scrolls", 0x04, {{0x1800 + 27, 8}, {0x1800 + 28, 8}}, pixel(222, 96)},
};

TEST(K052109FlippedPicture, EveryLayerAndTheSpritesTurnRoundTheVisibleArea) {
    std::vector<const Wiring*> wirings = {&tmnt, &ajax, &gradius3};
    for (const Wiring& w : windowed_boards) wirings.push_back(&w);
    for (const Wiring* w : wirings) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(w->game) + ", " + path.what);
            BoardRig board(w->game, graphics_of(0x00));
            w->setup(board);
            // Gradius III decodes its graphics RAM into the tiles at its first frame.
            board.draw();
            w->tile(board, cell(0, 26, 12), w->tile_color_byte, 0x21);
            w->tile(board, cell(1, 27, 13), w->tile_color_byte, 0x22);
            w->tile(board, cell(2, 28, 11), w->tile_color_byte, 0x23);
            w->chip_byte(board, 0x1c80, path.control);
            for (const auto& [at, v] : path.scroll) w->chip_byte(board, at, v);
            const u32 y_field = 256 - 100;
            w->sprite(board, {0x80, 0x00, 0x10, w->sprite_color_byte, u8(y_field >> 8), u8(y_field),
                              0x00, 212});
            struct Shown {
                const char* what;
                ElementUse element;
                Rectangle upright;
            };
            const Shown shown[] = {
                {"layer F",
                 {.set = 0, .code = 0x21, .color = w->layer_base[0] + w->tile_color_step},
                 w->draws_layer_f ? pixel(208, 96) : nowhere},
                {"layer A",
                 {.set = 0, .code = 0x22, .color = w->layer_base[1] + w->tile_color_step},
                 path.layer_a},
                {"layer B",
                 {.set = 0, .code = 0x23, .color = w->layer_base[2] + w->tile_color_step},
                 pixel(230, 88)},
                {"sprite", {.set = 1, .code = 0x10, .color = w->sprite_color}, pixel(212, 100)},
            };
            for (const Shown& s : shown) EXPECT_EQ(corner_of(s.element), s.upright) << s.what;
            w->chip_byte(board, 0x1e80, 0x01);
            w->sprite_control(board, 0x08);
            const Rectangle& v = w->visible;
            for (const Shown& s : shown) {
                const Rectangle mirror = s.upright.empty()
                                             ? nowhere
                                             : pixel(v.min_x + v.max_x - s.upright.min_x,
                                                     v.min_y + v.max_y - s.upright.min_y);
                EXPECT_EQ(corner_of(s.element), mirror) << s.what << " flipped";
            }
        }
    }
}

// A 16 x 16 sprite of pen 1 half off the left edge of the visible area and one half off its right
// edge: each shows its 8 columns there upright, and flipped at the other edge.
TEST(K052109FlippedPicture, ASpriteHalfOffAnEdgeShowsItsHalfAtTheMirroredEdge) {
    for (const Wiring* w : {&tmnt, &gradius3}) {
        const Rectangle& v = w->visible;
        for (const bool left : {true, false}) {
            SCOPED_TRACE(std::string(w->game) + (left ? ", left edge" : ", right edge"));
            BoardRig board(w->game, graphics_of(0x00));
            board.draw();
            fill_element(1, 0x10, 1);
            const int x = left ? v.min_x - 8 : v.max_x - 7;
            const u32 y_field = 256 - 100;
            w->sprite(board, {0x80, 0x00, 0x10, w->sprite_color_byte, u8(y_field >> 8), u8(y_field),
                              u8(x >> 8), u8(x)});
            const Rectangle at_left{v.min_x, v.min_x + 7, 100, 115};
            const Rectangle at_right{v.max_x - 7, v.max_x, 100, 115};
            const u32 pen = 16 * w->sprite_color + 1;
            board.draw();
            EXPECT_EQ(board.extent_of(pen), left ? at_left : at_right);
            w->sprite_control(board, 0x08);
            board.draw();
            const Rectangle flipped_y{v.min_y + v.max_y - 115, v.min_y + v.max_y - 100, 0, 0};
            Rectangle expected = left ? at_right : at_left;
            expected.min_y = flipped_y.min_x;
            expected.max_y = flipped_y.max_x;
            EXPECT_EQ(board.extent_of(pen), expected) << "flipped";
        }
    }
}

// The later sprite chips turn a sprite round a point that their x and y offset registers move,
// and the program writes those itself: with the offsets a flipped board's program gives them, the
// sprite lands at the mirror of its upright place across the visible area (x 112-399 or 104-407,
// y 16-239, both the middle of the 512 x 256 counters), still over layer F's tile at (208, 96),
// which 0x1e80 turns. A 16 x 16 sprite whose centre is at (213, 108) upright, its corner at
// (205, 100); flipped, its centre at (299, 148).
// - K053247 (The Simpsons dy 23, Vendetta 6, X-Men -2; dx 53): centre x = x + dx - offset,
//   y = -(y + dy + offset); flipped x and y are negated first. Upright x 160, y -108 - dy with
//   offsets 0; flipped offsets x -406 and y -256 - 2 dy.
// - K053245 (Parodius DA!, Surprise Attack, Lightning Fighters, TMNT 2): centre x = x + offset
//   + 0x5d, y = -(y + offset + 7); flipped, x + offset becomes 512 less it and y is negated.
//   Upright x 120, y -115 with offsets 0; flipped offsets x 186 and y -270.
struct LaterChip {
    const char* game;
    u16 x, y;
    std::function<void(u16 x, u16 y)> entry;
    std::function<void(u16 x_offset, u16 y_offset, u8 flips)> registers;
    u16 flipped_x_offset, flipped_y_offset;
    u32 code;  // the sprite's tile
    u8 tile_color_byte = 0x00;
    u32 tile_color = 0;
    // The graphics sets of the K052109's tiles and of the sprites: 0 and 1, but on the boards
    // whose rotate/zoom layer's graphics take set 0 ahead of the chips'.
    int tile_set = 0, sprite_set = 1;
};

// A K053247 board of that dy (dx is 53 on each): upright y -108 - dy; flipped offsets x
// 2 dx - 512 and y -256 - 2 dy.
LaterChip k053247_board(const char* game, int dy) {
    return {game,
            160,
            u16(-108 - dy),
            [](u16 x, u16 y) {
                // Order code 0xff: the cleared entries after it, all of order 0, take slot 0.
                const u16 words[8] = {0x80ff, 0x0040, y, x, 0x40, 0x40, 0x0001, 0};
                for (u32 i = 0; i < 8; ++i) K053247_word_w(i, words[i], 0);
            },
            [](u16 x, u16 y, u8 flips) {
                const u8 regs[6] = {u8(x >> 8), u8(x), u8(y >> 8), u8(y), 0, flips};
                for (u32 r = 0; r < 6; ++r) K053246_w(r, regs[r]);
            },
            u16(2 * 53 - 512),
            u16(-256 - 2 * dy),
            0x40};
}

LaterChip k053245_board(const char* game) {
    return {game,
            120,
            u16(-115),
            [](u16 x, u16 y) {
                const u16 words[8] = {0x8000, 0x0000, y, x, 0x40, 0x40, 0x0001, 0};
                for (u32 i = 0; i < 8; ++i) K053245_word_w(i, words[i], 0);
                K053244_w(6, 0);  // into the buffer the chip draws from
            },
            [](u16 x, u16 y, u8 flips) {
                const u8 regs[6] = {u8(x >> 8), u8(x), u8(y >> 8), u8(y), 0, flips};
                for (u32 r = 0; r < 6; ++r) K053244_w(r, regs[r]);
            },
            186,
            u16(-270),
            0};
}

// Golfing Greats and Premier Soccer decode their rotate/zoom layer's graphics as set 0, ahead of
// the chips, which take the next free sets: the K052109's tiles set 1, the sprites set 2.
LaterChip after_a_zoom_layer(LaterChip chip) {
    chip.tile_set = 1;
    chip.sprite_set = 2;
    return chip;
}

// X-Men fills the screen with pen 1 of colour 0, which a tile of colour 0 would not stand out
// from: its layer F tile takes colour byte 0x10, colour 1 ((byte & 0xf0) >> 4), its code as it is.
LaterChip with_tile_color(LaterChip chip, u8 byte, u32 color) {
    chip.tile_color_byte = byte;
    chip.tile_color = color;
    return chip;
}

TEST(K052109FlippedPicture, TheOffsetsTheProgramWritesTurnTheLaterSpriteChipsWithTheLayers) {
    const LaterChip chips[] = {
        k053247_board("simpsons", 23),
        k053247_board("vendetta", 6),
        with_tile_color(k053247_board("xmen", -2), 0x10, 1),
        k053245_board("parodius"),
        k053245_board("surpratk"),
        k053245_board("lgtnfght"),
        k053245_board("tmnt2"),
        k053245_board("ssriders"),
        k053245_board("blswhstl"),
        k053245_board("qgakumon"),
        after_a_zoom_layer(k053245_board("glfgreat")),
        after_a_zoom_layer(k053245_board("prmrsocr")),
    };
    for (const LaterChip& c : chips) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        const u32 f_cell = 12 * 64 + 26;
        K052109_w(f_cell, c.tile_color_byte);
        K052109_w(0x2000 + f_cell, 0x21);
        c.entry(c.x, c.y);
        c.registers(0, 0, 0);
        const ElementUse tile{.set = c.tile_set, .code = 0x21, .color = c.tile_color};
        const ElementUse sprite{.set = c.sprite_set, .code = c.code, .color = 1};
        EXPECT_EQ(corner_of(tile), pixel(208, 96));
        EXPECT_EQ(corner_of(sprite), pixel(205, 100));
        K052109_w(0x1e80, 0x01);
        c.registers(c.flipped_x_offset, c.flipped_y_offset, 0x03);
        EXPECT_EQ(corner_of(tile), pixel(511 - 208, 255 - 96)) << "flipped";
        EXPECT_EQ(corner_of(sprite), pixel(511 - 205, 255 - 100)) << "flipped";
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Every register, list and video RAM of the board in noise, then the sprites' zoom fields cleared
// and the K052109's flip (0x1e80 bit 0) and the K051937's (register 0 bit 3) written as the
// program does: whatever scroll modes, codes, sizes and places the noise chose, the flipped screen
// is the upright one turned half round. (A zoomed sprite lands a pixel off its mirror where its
// drawn size, the rounded tile places, exceeds the size the flip subtracts, scale x size >> 12:
// the chip's own arithmetic, kept.)
TEST(K052109FlippedPicture, ABoardInNoiseTurnsWithBothChipsFlips) {
    const FlipSweep sweeps[] = {
        // TMNT: the K051960's bytes two to a word at 0x140400; bytes 4 and 6 hold the zooms in
        // bits 2-7.
        {"TMNT", "tmnt", 1,
         [](BoardRig& b) {
             for (u32 at = 0x140404; at < 0x140800; at += 8) {
                 b.write<u16>(at, b.read<u16>(at) & 0x03ff);
                 b.write<u16>(at + 2, b.read<u16>(at + 2) & 0x03ff);
             }
         },
         [](BoardRig& b, bool on) {
             b.write<u16>(0x100000 + 2 * 0x3680, on ? 0x0100 : 0x0000);
             b.write<u16>(0x140000, on ? 0x0800 : 0x0000);
         }},
        // Gradius III: the K051960's bytes in the low bytes of the second CPU's words.
        {"Gradius III", "gradius3", 1,
         [](BoardRig& b) {
             for (u32 at = 0x2c0808; at < 0x2c1000; at += 16) {
                 b.write<u16>(at, b.read<u16>(at, 1) & 0x03, 1);
                 b.write<u16>(at + 4, b.read<u16>(at + 4, 1) & 0x03, 1);
             }
         },
         [](BoardRig& b, bool on) {
             b.write<u16>(0x14c000 + 2 * 0x1e80, on ? 0x01 : 0x00);
             b.write<u16>(0x2c0000, on ? 0x08 : 0x00, 1);
         }},
    };
    std::vector<FlipSweep> all(std::begin(sweeps), std::end(sweeps));
    // The 8-bit boards that reach both chips through one window: the K051960's bytes at its 0x3c00,
    // the K051937's registers at 0x3800.
    for (const auto& [game, base] : {std::pair{"scontra", 0x0000u},
                                     {"thunderx", 0x0000u},
                                     {"mainevt", 0x0000u},
                                     {"devstors", 0x0000u},
                                     {"gbusters", 0x0000u},
                                     {"crimfght", 0x2000u},
                                     {"blockhl", 0x0000u},
                                     {"aliens", 0x4000u}}) {
        all.push_back({game, game, 1,
                       [base](BoardRig& b) {
                           for (u32 at = base + 0x3c00; at < base + 0x4000; at += 8) {
                               b.write(at + 4, b.read(at + 4) & 0x03);
                               b.write(at + 6, b.read(at + 6) & 0x03);
                           }
                       },
                       [base](BoardRig& b, bool on) {
                           b.write(base + 0x1e80, on ? 0x01 : 0x00);
                           b.write(base + 0x3800, on ? 0x08 : 0x00);
                       }});
    }
    // S.P.Y.: bit 3 of 0x3f90 blanks the picture and its palette lies behind bit 4's window over
    // 0x0000-0x07ff, where noise seldom reaches it: the picture is shown and the palette filled
    // with colours of their own, as the program does before it draws.
    all.push_back({"spy", "spy", 1,
                   [](BoardRig& b) {
                       b.write(0x3f90, 0x10);
                       for (u32 at = 0; at < 0x800; ++at) b.write(at, u8(at * 37 + (at >> 3)));
                       for (u32 at = 0x2000 + 0x3c00; at < 0x2000 + 0x4000; at += 8) {
                           b.write(at + 4, b.read(at + 4) & 0x03);
                           b.write(at + 6, b.read(at + 6) & 0x03);
                       }
                   },
                   [](BoardRig& b, bool on) {
                       b.write(0x2000 + 0x1e80, on ? 0x01 : 0x00);
                       b.write(0x2000 + 0x3800, on ? 0x08 : 0x00);
                   }});
    for (const FlipSweep& sweep : all) {
        for (const u64 seed : {1, 2, 3}) {
            FlipSweep seeded = sweep;
            seeded.seed = seed;
            expect_flip_sweep(seeded);
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The later sprite chips' boards in noise: every entry's zooms set to a whole tile, and the
// offsets and the K052109's flip written as the program does for each screen (the offsets of the
// probe above). On a flipped screen the chips invert every sprite's own flip but for the axes it
// is mirrored in; an entry one tile wide (or high) is not symmetric when mirrored, and the program
// inverts that entry's flip itself.
TEST(K052109FlippedPicture, ALaterSpriteChipsBoardInNoiseTurnsWithTheProgramsOffsets) {
    struct Board {
        const char* game;
        bool k053247;
        u16 flipped_x_offset, flipped_y_offset;
    };
    const Board boards[] = {
        {"simpsons", true, u16(2 * 53 - 512), u16(-256 - 2 * 23)},
        {"vendetta", true, u16(2 * 53 - 512), u16(-256 - 2 * 6)},
        {"xmen", true, u16(2 * 53 - 512), u16(-256 + 2 * 2)},
        {"parodius", false, 186, u16(-270)},
        {"surpratk", false, 186, u16(-270)},
        {"lgtnfght", false, 186, u16(-270)},
        {"tmnt2", false, 186, u16(-270)},
        // The rest of the K053245 boards of the later TMNT family.
        {"ssriders", false, 186, u16(-270)},
        {"blswhstl", false, 186, u16(-270)},
        {"glfgreat", false, 186, u16(-270)},
        {"prmrsocr", false, 186, u16(-270)},
        {"qgakumon", false, 186, u16(-270)},
    };
    for (const Board& b : boards) {
        const auto read = [&b](u32 w) {
            return b.k053247 ? K053247_word_r(w, 0) : K053245_word_r(w, 0);
        };
        const auto write = [&b](u32 w, u16 v) {
            if (b.k053247) {
                K053247_word_w(w, v, 0);
            } else {
                K053245_word_w(w, v, 0);
            }
        };
        const u32 entries = b.k053247 ? 256 : 128;
        const int mirror_x = b.k053247 ? 14 : 8, mirror_y = b.k053247 ? 15 : 9;
        const auto flip = [=](BoardRig&, bool on) {
            for (u32 e = 0; e < entries; ++e) {
                write(8 * e + 4, 0x40);
                write(8 * e + 5, 0x40);
            }
            // The upright entries are the noise's; flipped, the entries one tile across in a
            // mirrored axis have that flip inverted.
            for (u32 e = 0; on && e < entries; ++e) {
                const u16 w0 = read(8 * e), w6 = read(8 * e + 6);
                u16 flips = 0;
                if (bit(w6, mirror_x) && bits(w0, 8, 2) == 0) flips |= 0x1000;
                if (bit(w6, mirror_y) && bits(w0, 10, 2) == 0) flips |= 0x2000;
                if (flips) write(8 * e, u16(w0 ^ flips));
            }
            const u16 x = on ? b.flipped_x_offset : 0, y = on ? b.flipped_y_offset : 0;
            const u8 regs[6] = {u8(x >> 8), u8(x), u8(y >> 8), u8(y), 0, u8(on ? 0x03 : 0x00)};
            for (u32 r = 0; r < 6; ++r) {
                if (b.k053247) {
                    K053246_w(r, regs[r]);
                } else {
                    K053244_w(r, regs[r]);
                }
            }
            if (!b.k053247) K053244_w(6, 0);  // into the buffer the chip draws from
            K052109_w(0x1e80, on ? 0x01 : 0x00);
        };
        // The sprite RAM lies behind a bank bit on some of these boards (Surprise Attack's at
        // 0x0000 under 0x5fc4 bit 0, Parodius DA!'s at 0x2000 under 0x3fc4 bit 1), and so does the
        // palette on the two KONAMI CPU boards: noise written over the bus before the bank register
        // leaves them as they started, no entry in use and every colour black. So the list takes
        // noise of its own, and those palettes take theirs through their windows.
        const auto settle = [=](u64 seed) {
            return [=](BoardRig& rig) {
                Noise noise(seed + 100);
                for (u32 w = 0; w < 8 * entries; ++w) write(w, u16(noise.next()));
                const std::string_view game = b.game;
                const u32 bank = game == "surpratk" ? 0x5fc4 : 0x3fc4;
                const u8 halves[] = {u8(game == "surpratk" ? 0x02 : 0x01),
                                     u8(game == "surpratk" ? 0x06 : 0x05)};
                for (const u8 half : halves) {
                    if (game != "surpratk" && game != "parodius") break;
                    rig.write(bank, half);
                    for (u32 i = 0; i < 0x800; ++i) rig.write(i, u8(noise.next()));
                }
            };
        };
        for (const u64 seed : {1, 2, 3}) {
            expect_flip_sweep({b.game, b.game, seed, settle(seed), flip});
        }
    }
}

}  // namespace
}  // namespace vesk
