// The K052109 and K051960 boards' pictures: where a sprite of each priority lies against a tile of
// each layer. Some boards draw the layers and the sprite priorities in passes, one after another;
// the others draw every layer into the priority map and then each sprite with the mask its colour
// byte gives, hidden where the map's value has its bit in the mask.
//
// One place, (208, 100): an opaque tile of layer F at column 26, row 12 covers it, of layer A or B
// at column 25 (those two lie six pixels right); a 1 x 1 sprite at (208, 100). Tiles of colour
// byte 0 show their layer's base colour, sprites their base colour, pen 1 everywhere.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "cpu/konami/konami.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int at_x = 208, at_y = 100;
constexpr u8 tile_code = 0x30, sprite_code = 0x10;

struct Wiring {
    const char* game;
    std::function<void(BoardRig&, u32, u8)> tile_byte;    // at a K052109 offset
    std::function<void(BoardRig&, u32, u8)> sprite_byte;  // at a K051960 offset
    int tile_set = 0, sprite_set = 1;
};

// The 8-bit boards that see both chips through one window at `base`.
Wiring windowed(const char* game, u32 base) {
    return {game, [base](BoardRig& b, u32 at, u8 v) { b.write(base + at, v); },
            [base](BoardRig& b, u32 at, u8 v) { b.write(base + 0x3c00 + at, v); }};
}

// The tile chip on Ajax's 6809 at 0x4000, the sprite RAM on its KONAMI CPU at 0x0c00; on
// Gradius III the low bytes of both 68000s' words.
const Wiring ajax_wiring{"ajax", [](BoardRig& b, u32 at, u8 v) { b.write(0x4000 + at, v, 1); },
                         [](BoardRig& b, u32 at, u8 v) { b.write(0x0c00 + at, v, 0); }};
const Wiring gradius3_wiring{
    "gradius3", [](BoardRig& b, u32 at, u8 v) { b.write<u16>(0x14c000 + 2 * at, v, 0); },
    [](BoardRig& b, u32 at, u8 v) { b.write<u16>(0x2c0800 + 2 * at, v, 1); }};

// Layer 0 is F, 1 A, 2 B; the others' cells at the place get code 0, which is clear.
void put_tile(const Wiring& w, BoardRig& board, int layer, u8 color = 0) {
    for (int n = 0; n < 3; ++n) {
        const u32 cell = u32(n) * 0x800 + 12 * 64 + (n == 0 ? 26 : 25);
        w.tile_byte(board, cell, n == layer ? color : 0);
        w.tile_byte(board, 0x2000 + cell, n == layer ? tile_code : 0);
    }
}

void put_sprite(const Wiring& w, BoardRig& board, u8 color) {
    const u32 y_field = 256 - at_y;
    const u8 entry[8] = {0x80, 0x00, sprite_code, color, u8(y_field >> 8), u8(y_field), 0x00, at_x};
    for (u32 i = 0; i < 8; ++i) w.sprite_byte(board, i, entry[i]);
}

// Gradius III's tiles come from its graphics RAM, four bits a pixel: pen 1 everywhere.
void make_tile_opaque(const Wiring& w, BoardRig& board) {
    if (std::string_view(w.game) == gradius3_wiring.game) {
        for (u32 i = 0; i < 16; ++i) board.write<u16>(0x180000 + 32 * tile_code + 2 * i, 0x1111);
    } else {
        fill_element(w.tile_set, tile_code, 1);
    }
}

// --- The screen flipped -------------------------------------------------------------------------

// Each other wiring of the chips than the shared window: Ajax's two CPUs, Gradius III's 68000s,
// and the sprite chip alone on Chequered Flag's 8-bit bus and Ultraman's 68000.
struct FlipWiring {
    Wiring wiring;
    std::function<void(BoardRig&, u8)> sprite_control;  // K051937 register 0
    bool has_tiles;
    u8 sprite_color_byte;
    u32 sprite_color;
    u32 tile_color = 0;  // layer F's base
    int mirror_x = 511;  // min x + max x of the visible area
};

const FlipWiring flip_wirings[] = {
    {ajax_wiring, [](BoardRig& b, u8 v) { b.write(0x0800, v, 0); }, true, 0x01, 17, 64},
    // Gradius III and Chequered Flag show x 96-399.
    {gradius3_wiring, [](BoardRig& b, u8 v) { b.write<u16>(0x2c0000, v, 1); }, true, 0x02, 17, 0,
     495},
    {{"chqflag", {}, [](BoardRig& b, u32 at, u8 v) { b.write(0x2400 + at, v); }, 0, 0},
     [](BoardRig& b, u8 v) { b.write(0x2000, v); },
     false,
     0x01,
     1,
     0,
     495},
    {{"ultraman", {}, [](BoardRig& b, u32 at, u8 v) { b.write<u16>(0x304800 + 2 * at, v); }, 0, 0},
     [](BoardRig& b, u8 v) { b.write<u16>(0x304000, v); },
     false,
     0x02,
     193},
};

// Layer F's tile at column 20, row 5 (map pixel (160, 40)): with 0x1e80 bit 0 the map turns half
// round the visible area, its top left pixel at (351, 215) where that is x 112-399. A 1 x 1 sprite
// at (200, 100): with the K051937's bit 3 turned round it too, both ways, corner at (311, 155).
TEST(K052109BoardPriorities, TheFixedLayerAndTheSpritesTurnWithTheScreen) {
    for (const FlipWiring& f : flip_wirings) {
        SCOPED_TRACE(f.wiring.game);
        BoardRig board(f.wiring.game, graphics_of(0x00));
        if (f.has_tiles) {
            f.wiring.tile_byte(board, 5 * 64 + 20, 0x00);
            f.wiring.tile_byte(board, 0x2000 + 5 * 64 + 20, 0x21);
        }
        const u32 y_field = 256 - 100;
        const u8 entry[8] = {0x80,        0, 0x10, f.sprite_color_byte, u8(y_field >> 8),
                             u8(y_field), 0, 200};
        for (u32 i = 0; i < 8; ++i) f.wiring.sprite_byte(board, i, entry[i]);
        const ElementUse sprite{.set = f.wiring.sprite_set, .code = 0x10, .color = f.sprite_color};
        const ElementUse tile{.set = 0, .code = 0x21, .color = f.tile_color};
        for (const bool flipped : {false, true}) {
            if (f.has_tiles) f.wiring.tile_byte(board, 0x1e80, flipped);
            f.sprite_control(board, flipped ? 0x08 : 0x00);
            const int x = f.mirror_x;
            EXPECT_EQ(corner_of(sprite), flipped ? pixel(x - 200, 155) : pixel(200, 100))
                << flipped;
            if (f.has_tiles) {
                EXPECT_EQ(corner_of(tile), flipped ? pixel(x - 160, 215) : pixel(160, 40))
                    << flipped;
            }
        }
    }
}

// --- Boards that draw in passes -------------------------------------------------------------

// One step of a board's picture: a layer (drawn opaque or not), or the sprites whose callback
// priority lies in [low, high].
struct Step {
    enum Kind { layer, opaque_layer, sprites } kind;
    int first, last = 0;
};
constexpr Step L(int n) { return {Step::layer, n}; }
constexpr Step O(int n) { return {Step::opaque_layer, n}; }
constexpr Step S(int low, int high) { return {Step::sprites, low, high}; }
constexpr Step S(int n) { return S(n, n); }

// Layer 3 is the K051316, whose tile 0 of `code` (graphics set 2) the board's writer puts at the
// place, one map pixel a screen pixel.
struct PassBoard {
    Wiring wiring;
    std::function<void(BoardRig&)> setup;  // the board's layer priority latch, or nothing
    std::vector<Step> steps;               // the board's order
    std::optional<u32> fill;               // the pen the picture starts from
    u32 layer_base[4];
    u32 sprite_base;
    std::vector<std::pair<int, u8>> priorities;  // a colour byte for each sprite priority
    std::function<void(BoardRig&, u8 code)> zoom = {};
};

const std::function<void(BoardRig&)> as_started = [](BoardRig&) {};

// The K051316's start registers for map pixel (0, 0) at the place, then its tile 0 in colour 0.
void put_zoom_tile(BoardRig& board, u32 ram, u32 registers, u8 code, int cpu = 0) {
    const u16 start_x = u16(8 * (89 - at_x)), start_y = u16(8 * (16 - at_y));
    const u8 r[12] = {u8(start_x >> 8), u8(start_x), 8, 0, 0, 0,
                      u8(start_y >> 8), u8(start_y), 0, 0, 8, 0};
    for (u32 i = 0; i < 12; ++i) board.write(registers + i, r[i], cpu);
    board.write(ram, code, cpu);
    board.write(ram + 0x400, 0, cpu);
}

const PassBoard pass_boards[] = {
    // '88 Games: the bank lines' bit 7 chooses between two orders.
    {windowed("88games", 0x4000),
     [](BoardRig&) { konami_line_control_callback(0x80); },
     {O(0), S(1), L(2), L(1), S(0), L(3)},
     {},
     {64, 0, 16, 48},
     32,
     {{0, 0x00}, {1, 0x20}},
     [](BoardRig& b, u8 code) { put_zoom_tile(b, 0x3800, 0x5fc0, code); }},
    {windowed("88games", 0x4000),
     as_started,
     {O(2), L(3), S(0), L(1), S(1), L(0)},
     {},
     {64, 0, 16, 48},
     32,
     {{0, 0x00}, {1, 0x20}},
     [](BoardRig& b, u8 code) { put_zoom_tile(b, 0x3800, 0x5fc0, code); }},
    // Bottom of the Ninth: layer F is not drawn; the select bit lays the tile chip over 0x0000.
    {windowed("bottom9", 0x0000),
     [](BoardRig& b) { b.write(0x1f90, 0x20); },
     {S(1), L(3), S(0), L(2), S(2, 3), L(1)},
     0,
     {0, 0, 16, 48},
     32,
     {{0, 0x00}, {1, 0x10}, {2, 0x20}, {3, 0x30}},
     // 0x0000 shows the K051316's RAM while the select bit is clear.
     [](BoardRig& b, u8 code) {
         b.write(0x1f90, 0x00);
         put_zoom_tile(b, 0x0000, 0x1ff0, code);
         b.write(0x1f90, 0x20);
     }},
    // Gang Busters: 0x1f80 bit 3 puts layer B behind; priorities 1 and 3 are never drawn.
    {windowed("gbusters", 0x0000),
     as_started,
     {O(1), S(2), L(2), S(0), L(0)},
     {},
     {48, 0, 16},
     32,
     {{0, 0x00}, {1, 0x10}, {2, 0x20}, {3, 0x30}}},
    {windowed("gbusters", 0x0000),
     [](BoardRig& b) { b.write(0x1f80, 0x08); },
     {O(2), S(2), L(1), S(0), L(0)},
     {},
     {48, 0, 16},
     32,
     {{0, 0x00}, {2, 0x20}}},
    // Crime Fighters: the priority from bits 4-6, 0x00 gives 1, 0x10 0, 0x20 3, 0x40 2.
    {windowed("crimfght", 0x2000),
     as_started,
     {O(1), S(2), L(2), S(1), L(0), S(0)},
     {},
     {0, 4, 8},
     16,
     {{1, 0x00}, {0, 0x10}, {3, 0x20}, {2, 0x40}}},
    // S.P.Y.: the fill is pen 16 x layer F's base.
    {windowed("spy", 0x2000),
     as_started,
     {S(1), L(1), S(0), L(2), S(3), S(2), L(0)},
     16 * 48,
     {48, 0, 16},
     32,
     {{0, 0x00}, {1, 0x10}, {2, 0x20}, {3, 0x30}}},
    {windowed("blockhl", 0x0000),
     as_started,
     {O(2), S(1), L(1), S(0), L(0)},
     {},
     {0, 16, 32},
     48,
     {{0, 0x00}, {1, 0x10}}},
    // Devastators' sprites are all of priority 0.
    {windowed("devstors", 0x0000),
     as_started,
     {O(1), L(2), S(0), L(0)},
     {},
     {0, 0, 4},
     8,
     {{0, 0x00}, {0, 0x30}}},
};

// What the place shows, by the board's steps.
u32 shown_by_steps(const PassBoard& b, int layer, int priority) {
    u32 shown = b.fill.value_or(0);
    for (const Step& step : b.steps) {
        if (step.kind == Step::sprites) {
            if (priority >= step.first && priority <= step.last) shown = 16 * b.sprite_base + 1;
        } else if (step.first == layer) {
            shown = 16 * b.layer_base[layer] + 1;
        } else if (step.kind == Step::opaque_layer) {
            shown = 16 * b.layer_base[step.first];
        }
    }
    return shown;
}

TEST(K052109BoardPriorities, EachSpritePriorityLiesBetweenTheLayersInItsBoardsPasses) {
    for (const PassBoard& b : pass_boards) {
        BoardRig board(b.wiring.game, graphics_of(0x00));
        b.setup(board);
        make_tile_opaque(b.wiring, board);
        fill_element(b.wiring.sprite_set, sprite_code, 1);
        if (b.zoom) fill_element(2, tile_code, 1);
        for (const auto& [priority, color] : b.priorities) {
            for (const int layer : {-1, 0, 1, 2, 3}) {
                if (layer == 3 && !b.zoom) continue;
                put_tile(b.wiring, board, layer);
                if (b.zoom) b.zoom(board, layer == 3 ? tile_code : 0);
                put_sprite(b.wiring, board, color);
                board.draw();
                EXPECT_EQ(board.color_at(at_x, at_y), shown_by_steps(b, layer, priority))
                    << b.wiring.game << ": sprite colour " << std::hex << int(color)
                    << " over layer " << layer << ", " << b.steps.size() << " steps";
            }
        }
    }
}

// --- Boards that draw against the priority map ------------------------------------------------

struct MaskBoard {
    Wiring wiring;
    std::function<void(BoardRig&)> setup;
    // The map's value from each layer where its tile is opaque; a layer drawn opaque leaves its
    // value everywhere.
    u32 value[4];
    int opaque_layer;  // -1 none
    u8 tile_color[3];  // the tile's colour byte
    u32 sprite_base;
    std::vector<u8> colors;
    std::function<u32(u8)> mask;  // the codes that hide the sprite, from its colour byte
    std::function<void(BoardRig&, u8 code)> zoom = {};  // the K051316 as layer 3
};

// Ajax's K051316 on its 6809.
void ajax_zoom(BoardRig& board, u8 code) { put_zoom_tile(board, 0x0000, 0x0800, code, 1); }

u32 ajax_mask(u8 c) {
    u32 mask = bit(c, 4) ? 0xfff0 : 0xff00;
    if (!bit(c, 6)) mask |= 0xcccc;
    if (bit(c, 5)) mask |= 0xaaaa;
    return mask;
}

u32 scontra_mask(u8 c) {
    constexpr u32 masks[4] = {0xf0, 0xfe, 0xfc, 0xffff};
    return masks[(c & 0x30) >> 4];
}

u32 mainevt_mask(u8 c) { return bit(c, 5) ? 0xff00 : bit(c, 6) ? 0xfff0 : 0xfffc; }

u32 aliens_mask(u8 c) {
    switch (c & 0x70) {
    case 0x00: return 0xf0;
    case 0x10: return 0x00;
    case 0x20:
    case 0x60: return 0xfe;
    case 0x30:
    case 0x70: return 0xee;
    case 0x40: return 0xfc;
    default: return 0xcc;
    }
}

u32 gradius3_mask(bool priority, u8 c) {
    constexpr u32 off[4] = {0xfa, 0xaa, 0xfa, 0xfe};
    constexpr u32 on[4] = {0xfc, 0xf0, 0x00, 0xfe};
    const u32 index = (c & 0x60) >> 5;
    return priority ? on[index] : off[index];
}

const std::vector<u8> bits_4_to_6 = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70};
const std::vector<u8> bits_4_and_5 = {0x00, 0x10, 0x20, 0x30};
const std::vector<u8> bits_5_and_6 = {0x00, 0x20, 0x40, 0x60};

const MaskBoard mask_boards[] = {
    // Ajax: B 1, A 2, F 8 (the K051316 4); sprites 16 + the low nibble.
    {ajax_wiring, as_started, {8, 2, 1, 4}, -1, {0, 0, 0}, 16, bits_4_to_6, ajax_mask, ajax_zoom},
    // Super Contra: the back layer (A, or B with the latch's bit 7) opaque with 1, the other 2,
    // F 4.
    {windowed("scontra", 0x0000),
     as_started,
     {4, 1, 2},
     1,
     {0, 0, 0},
     32,
     bits_4_and_5,
     scontra_mask},
    {windowed("scontra", 0x0000),
     [](BoardRig& b) { b.write(0x1f80, 0x90); },
     {4, 2, 1},
     2,
     {0, 0, 0},
     32,
     bits_4_and_5,
     scontra_mask},
    {windowed("thunderx", 0x0000),
     [](BoardRig& b) { b.write(0x1f80, 0x08); },
     {4, 2, 1},
     2,
     {0, 0, 0},
     32,
     bits_4_and_5,
     scontra_mask},
    // The Main Event: A opaque with 1, B's tiles of colour bit 5 with 2, the rest of B 4, F 8.
    {windowed("mainevt", 0x0000),
     as_started,
     {8, 1, 2},
     1,
     {0, 0, 0x20},
     12,
     bits_5_and_6,
     mainevt_mask},
    {windowed("mainevt", 0x0000),
     as_started,
     {8, 1, 4},
     1,
     {0, 0, 0},
     12,
     bits_5_and_6,
     mainevt_mask},
    // Aliens: A 1, B 2, F 4 over a fill of pen 64.
    {windowed("aliens", 0x4000),
     as_started,
     {4, 1, 2},
     -1,
     {0, 0, 0},
     16,
     bits_4_to_6,
     aliens_mask},
    // Gradius III: with bit 10 of the control word layer F opaque with 1, A 2, B 4; without,
    // A opaque with 2, B 4, F 1.
    {gradius3_wiring,
     [](BoardRig& b) { b.write<u16>(0x0c0000, 0x0400); },
     {1, 2, 4},
     0,
     {0, 0, 0},
     16,
     bits_5_and_6,
     [](u8 c) { return gradius3_mask(true, c); }},
    {gradius3_wiring,
     as_started,
     {1, 2, 4},
     1,
     {0, 0, 0},
     16,
     bits_5_and_6,
     [](u8 c) { return gradius3_mask(false, c); }},
};

// Ajax draws layer B, then the K051316 and layer A, the K051316 first while the F10 decoder's
// slot 3 has bit 3 set, then layer F. Where A's tile and the K051316's lie together, the one drawn
// later shows (the K051316's colour 6 of 128 pens).
TEST(K052109BoardPriorities, AjaxsLatchPutsTheRotatingLayerUnderLayerA) {
    for (const bool under : {false, true}) {
        BoardRig board("ajax", graphics_of(0x00));
        make_tile_opaque(ajax_wiring, board);
        fill_element(2, tile_code, 1);
        put_tile(ajax_wiring, board, 1);
        ajax_zoom(board, tile_code);
        board.write(0x00c0, under ? 0x08 : 0x00);
        board.draw();
        EXPECT_EQ(board.color_at(at_x, at_y), under ? 16 * 0 + 1u : 128 * 6 + 1u) << under;
    }
}

TEST(K052109BoardPriorities, EachSpritesMaskHidesItBehindTheLayersItNames) {
    for (const MaskBoard& b : mask_boards) {
        BoardRig board(b.wiring.game, graphics_of(0x00));
        b.setup(board);
        make_tile_opaque(b.wiring, board);
        fill_element(b.wiring.sprite_set, sprite_code, 1);
        if (b.zoom) fill_element(2, tile_code, 1);
        for (const u8 color : b.colors) {
            for (const int layer : {-1, 0, 1, 2, 3}) {
                if (layer == 3 && !b.zoom) continue;
                put_tile(b.wiring, board, layer, layer >= 0 && layer < 3 ? b.tile_color[layer] : 0);
                if (b.zoom) b.zoom(board, layer == 3 ? tile_code : 0);
                put_sprite(b.wiring, board, color);
                board.draw();
                u32 value = 0;
                if (b.opaque_layer >= 0) value |= b.value[b.opaque_layer];
                if (layer >= 0) value |= b.value[layer];
                const bool hidden = (b.mask(color) >> value) & 1;
                EXPECT_EQ(board.color_at(at_x, at_y) == 16 * b.sprite_base + 1, !hidden)
                    << b.wiring.game << ": sprite colour " << std::hex << int(color)
                    << " over layer " << layer << " (map value " << value << ")";
            }
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Within a pass the K051960 draws its entries by their order codes, 0 first, so the larger code
// lies on top, whatever the list places and colours, and whatever the priorities within one
// pass: Bottom of the Ninth draws priorities 2 and 3 in one pass, S.P.Y. 3 then 2 in two.
TEST(K052109BoardPriorities, WithinAPassTheLargerOrderCodeLiesOnTop) {
    struct Case {
        Wiring wiring;
        u8 color_a, color_b;  // a with order code 5, b with 9
        bool a_on_top;
        u32 sprite_base;
    };
    const Case cases[] = {
        {windowed("bottom9", 0x0000), 0x21, 0x32, false, 32},
        {windowed("bottom9", 0x0000), 0x31, 0x22, false, 32},
        {windowed("gbusters", 0x0000), 0x01, 0x02, false, 32},
        {windowed("crimfght", 0x2000), 0x12, 0x11, false, 16},
        // S.P.Y.'s priority 2 after priority 3.
        {windowed("spy", 0x2000), 0x21, 0x32, true, 32},
    };
    for (const Case& c : cases) {
        for (const bool swapped_places : {false, true}) {
            BoardRig board(c.wiring.game, graphics_of(0x00));
            fill_element(c.wiring.sprite_set, 0x10, 1);
            fill_element(c.wiring.sprite_set, 0x20, 1);
            const auto put = [&](u32 n, u8 order, u8 code, u8 color) {
                const u32 y_field = 256 - at_y;
                const u8 e[8] = {u8(0x80 | order), 0,           code, color,
                                 u8(y_field >> 8), u8(y_field), 0,    at_x};
                for (u32 i = 0; i < 8; ++i) c.wiring.sprite_byte(board, 8 * n + i, e[i]);
            };
            put(swapped_places ? 1 : 0, 5, 0x10, c.color_a);
            put(swapped_places ? 0 : 1, 9, 0x20, c.color_b);
            board.draw();
            const u8 top = c.a_on_top ? c.color_a : c.color_b;
            EXPECT_EQ(board.color_at(at_x, at_y), 16 * (c.sprite_base + (top & 0x0f)) + 1)
                << c.wiring.game << " " << std::hex << int(c.color_a) << " " << int(c.color_b)
                << (swapped_places ? " swapped" : "");
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Each board's tile callback on each layer: colour byte 0xa6 with the character banks set to 6, 7,
// 9 and 11 (Gradius III wires them to 0-3). The chip passes the colour with its bank field (bits
// 2-3, here 1) replaced by the selected bank's low bits, and the bank's upper bits as the bank;
// with 0x1e80 = 0x06 a tile flips in x where the callback says so and in y by colour bit 1. Layer
// F's tile at column 20, row 5 lies at (160, 40), A's and B's six pixels right.
struct TileBoard {
    Wiring wiring;
    std::function<void(BoardRig&)> setup;
    u32 layer_base[3];
    std::array<u32, 4> banks;
    // The code bits and colour from the colour the chip passes and the bank; whether it flips in x.
    std::function<u32(u32 c, u32 bank)> code_bits;
    std::function<u32(u32 c)> color;
    std::function<bool(u32 c)> flip_x;
    bool draws_layer_f = true;
};

const std::array<u32, 4> set_banks = {6, 7, 9, 11};
const auto nibble_color = [](u32 c) { return (c & 0xf0) >> 4; };
const auto top3_color = [](u32 c) { return (c & 0xe0) >> 5; };
const auto top2_color = [](u32 c) { return (c & 0xc0) >> 6; };
const auto no_flip = [](u32) { return false; };
const auto flip_by_bit_5 = [](u32 c) { return bit(c, 5) != 0; };

const TileBoard tile_boards[] = {
    {ajax_wiring,
     as_started,
     {64, 0, 32},
     set_banks,
     [](u32 c, u32 bank) { return (c & 0x0f) << 8 | bank << 12; },
     nibble_color,
     no_flip},
    {windowed("88games", 0x4000),
     as_started,
     {64, 0, 16},
     set_banks,
     [](u32 c, u32 bank) { return (c & 0x0f) << 8 | bank << 12; },
     nibble_color,
     no_flip},
    {windowed("scontra", 0x0000),
     as_started,
     {48, 0, 16},
     set_banks,
     [](u32 c, u32 bank) { return (c & 0x1f) << 8 | bank << 13; },
     top3_color,
     no_flip},
    {windowed("mainevt", 0x0000),
     as_started,
     {0, 8, 4},
     set_banks,
     [](u32 c, u32) { return (c & 0x01) << 8 | (c & 0x1c) << 7; },
     top2_color,
     [](u32 c) { return bit(c, 1) != 0; }},
    {windowed("devstors", 0x0000),
     as_started,
     {0, 0, 4},
     set_banks,
     [](u32 c, u32) { return (c & 0x01) << 8 | (c & 0x3c) << 7; },
     top2_color,
     no_flip},
    {windowed("bottom9", 0x0000),
     [](BoardRig& b) { b.write(0x1f90, 0x20); },
     {0, 0, 16},
     set_banks,
     [](u32 c, u32) { return (c & 0x3f) << 8; },
     top2_color,
     no_flip,
     false},
    {windowed("gbusters", 0x0000),
     as_started,
     {48, 0, 16},
     set_banks,
     [](u32 c, u32 bank) { return (c & 0x0d) << 8 | (c & 0x10) << 5 | bank << 12; },
     top3_color,
     no_flip},
    {windowed("crimfght", 0x2000),
     as_started,
     {0, 4, 8},
     set_banks,
     [](u32 c, u32 bank) { return (c & 0x1f) << 8 | bank << 13; },
     top2_color,
     flip_by_bit_5},
    {windowed("spy", 0x2000),
     as_started,
     {48, 0, 16},
     set_banks,
     [](u32 c, u32 bank) {
         return (c & 0x03) << 8 | (c & 0x10) << 6 | (c & 0x0c) << 9 | bank << 13;
     },
     top2_color,
     flip_by_bit_5},
    {windowed("blockhl", 0x0000),
     as_started,
     {0, 16, 32},
     set_banks,
     [](u32 c, u32) { return (c & 0x0f) << 8; },
     top3_color,
     no_flip},
    {windowed("aliens", 0x4000),
     as_started,
     {0, 4, 8},
     set_banks,
     [](u32 c, u32 bank) { return (c & 0x3f) << 8 | bank << 14; },
     top2_color,
     no_flip},
    {gradius3_wiring,
     [](BoardRig& b) { b.draw(); },
     {0, 32, 48},
     {0, 1, 2, 3},
     [](u32 c, u32) { return (c & 0x01) << 8 | (c & 0x1c) << 7; },
     top3_color,
     no_flip},
};

TEST(K052109BoardPriorities, EachBoardsTilesTakeTheirCodeColourAndFlipsFromTheColourByte) {
    constexpr u8 color_byte = 0xa6;
    for (const TileBoard& t : tile_boards) {
        SCOPED_TRACE(t.wiring.game);
        for (const int layer : {0, 1, 2}) {
            if (layer == 0 && !t.draws_layer_f) continue;
            BoardRig board(t.wiring.game, graphics_of(0x00));
            t.setup(board);
            t.wiring.tile_byte(board, 0x1d80, 0x76);
            t.wiring.tile_byte(board, 0x1f00, 0xb9);
            t.wiring.tile_byte(board, 0x1e80, 0x06);
            const u32 cell = u32(layer) * 0x800 + 5 * 64 + 20;
            t.wiring.tile_byte(board, cell, color_byte);
            t.wiring.tile_byte(board, 0x2000 + cell, 0x21);
            const u32 bank = t.banks[(color_byte & 0x0c) >> 2];
            const u32 c = (color_byte & 0xf3) | (bank & 3) << 2;
            const u32 code = (0x21 | t.code_bits(c, bank >> 2)) % Machine->gfx[0]->element_count;
            const ElementUse tile{
                .set = 0, .code = code, .color = t.layer_base[layer] + t.color(c)};
            const int x = layer == 0 ? 160 : 166;
            EXPECT_EQ(corner_of(tile), pixel(t.flip_x(c) ? x + 7 : x, bit(c, 1) ? 47 : 40))
                << "layer " << layer << std::hex << " code " << code << " colour " << tile.color;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// What shows where nothing is drawn, at the start: the board's fill, or pen 0 of the colour of
// the layer it draws first and whole (colour byte 0 gives its base; Chequered Flag's second
// K051316, of 256 pens a colour, wraps round and draws every pen but those of its front half,
// colour 2 at the start). S.P.Y. with 0x3f90 bit 3 set shows its fill alone, over a tile of each
// layer.
TEST(K052109BoardPriorities, WhereNothingIsDrawnTheBoardsFillOrBackLayerShows) {
    struct Case {
        const char* game;
        u32 pen;
    };
    const Case cases[] = {
        {"scontra", 16 * 0},  {"thunderx", 16 * 0}, {"mainevt", 16 * 8},  {"devstors", 16 * 0},
        {"88games", 16 * 16}, {"bottom9", 0},       {"gbusters", 16 * 0}, {"crimfght", 16 * 4},
        {"spy", 16 * 48},     {"blockhl", 16 * 32}, {"aliens", 16 * 4},   {"gradius3", 16 * 32},
        {"chqflag", 256 * 2}, {"wecleman", 0},      {"hexion", 0},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0x00));
        board.draw();
        EXPECT_EQ(board.color_at(300, 200), c.pen) << c.game;
    }
    {
        BoardRig ajax("ajax", graphics_of(0x00));
        ajax.draw();
        EXPECT_EQ(ajax.color_at(300, 200), palette_black_pen());
    }

    const Wiring spy = windowed("spy", 0x2000);
    BoardRig board("spy", graphics_of(0x00));
    make_tile_opaque(spy, board);
    for (const int layer : {0, 1, 2}) {
        put_tile(spy, board, layer);
        board.write(0x3f90, 0x08);
        board.draw();
        EXPECT_EQ(board.color_at(at_x, at_y), 16 * 48u) << layer;
        board.write(0x3f90, 0x00);
        board.draw();
        EXPECT_NE(board.color_at(at_x, at_y), 16 * 48u) << layer;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A zoomed K051960 sprite of 2 x 2 tiles (size 3) at (200, 100) on Crime Fighters: zoom 32 in
// bytes 4 and 6 gives the scale 512 x (128 - 32), 0.75, and tile column (or row) t starts
// (scale x t + 2048) >> 12 on, 12 pixels apart; the block's tiles from code 0x10 by the chip's
// arrangement (+1 right, +2 down).
TEST(K052109BoardPriorities, AZoomedSpritesTilesLieWhereTheScaleSpacesThem) {
    const Wiring w = windowed("crimfght", 0x2000);
    BoardRig board("crimfght", graphics_of(0x00));
    const u32 y_field = 256 - at_y;
    const u8 entry[8] = {0x80, 0x60, 0x10, 0x00, u8(0x80 | y_field >> 8), u8(y_field), 0x80, 200};
    for (u32 i = 0; i < 8; ++i) w.sprite_byte(board, i, entry[i]);
    const auto corner = [](u32 code) { return corner_of({.set = 1, .code = code, .color = 16}); };
    EXPECT_EQ(corner(0x10), pixel(200, at_y));
    EXPECT_EQ(corner(0x11), pixel(212, at_y));
    EXPECT_EQ(corner(0x12), pixel(200, at_y + 12));
    EXPECT_EQ(corner(0x13), pixel(212, at_y + 12));
}

}  // namespace
}  // namespace vesk
