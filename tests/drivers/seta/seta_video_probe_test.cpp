// The Seta sprite and tile video against its description, as the chip and on a board of each
// wiring: where a sprite, a column of tile sprites and a layer's tile land and which way they face
// with the screen flipped and not (each screen height, each layer start's x offset, the inverted
// flip), the drawn half and its buffering, the layer orders, the layouts pixel by pixel and the
// colour tables of the 6-bit layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct SpriteWiring {
    const char* game;
    u32 sprite_ram, code_ram;
    int height;       // the screen's
    int rows_below;   // screen height - 1 - the visible area's last line
    int first_shown;  // the visible area's first column
};

constexpr SpriteWiring thunderl{"thunderl", 0xd00000, 0xe00000, 240, 0, 16};
constexpr SpriteWiring krzybowl{"krzybowl", 0xe00000, 0xc00000, 232, 8, 24};
constexpr SpriteWiring tndrcade{"tndrcade", 0x600000, 0xc00000, 232, 0, 16};
constexpr SpriteWiring kiwame{"kiwame", 0xa00000, 0x800000, 240, 0, 16};
constexpr SpriteWiring usclssic{"usclssic", 0x800000, 0xc00000, 240, 0, 16};

// The drawn half is the upper while control 2's bits 5 and 6 agree, as they do at 0.
constexpr u32 upper_half = 0x2000;

struct Words {
    std::vector<std::pair<u32, u16>> words;
};

void write_all(BoardRig& board, const Words& w) {
    for (const auto& [address, word] : w.words) board.write<u16>(address, word);
}

// Sprite i: Y in the low byte of sprite RAM word i, code word i and attribute word 0x200 + i of
// the drawn half.
Words sprite(const SpriteWiring& w, u32 i, u16 code, u16 attr, u8 y, u16 control_1 = 0) {
    return {{{w.sprite_ram + 2 * i, u16(0xff00 | y)},
             {w.code_ram + upper_half + 2 * i, code},
             {w.code_ram + upper_half + 2 * (0x200 + i), attr},
             {w.sprite_ram + 2 * 0x300, control_1}}};
}

// x = (X + 16) & 0x1ff; y = height - ((Y + 6) & 0xff). Flipped (control 1 bit 6): Y' = rows
// below the visible area + height - Y, y = height - ((Y' + 6) & 0xff), both flips inverted and x
// kept. Code bits 0-13 from the code word, its bits 15 and 14 the flips; colour attribute bits
// 11-15 modulo the set's colour codes.
TEST(SetaVideoProbe, ASpriteLandsAndFacesAsItsWordsSay) {
    struct Case {
        const SpriteWiring* w;
        const char* what;
        u16 code, attr, control_1;
        u32 color;
        int x, y;  // of the element's own first pixel
    };
    const auto upright = [](const SpriteWiring& w, int y) { return w.height - ((y + 6) & 0xff); };
    const auto flipped = [](const SpriteWiring& w, int y) {
        return w.height - ((w.rows_below + w.height - y + 6) & 0xff) + 15;
    };
    const Case cases[] = {
        {&thunderl, "upright", 0x0123, 5 << 11 | 50, 0, 5, 66, upright(thunderl, 100)},
        {&thunderl, "flipped in x", 0x8123, 5 << 11 | 50, 0, 5, 81, upright(thunderl, 100)},
        {&thunderl, "flipped in y", 0x4123, 5 << 11 | 50, 0, 5, 66, upright(thunderl, 100) + 15},
        {&thunderl, "x wrapped", 0x8123, 5 << 11 | 0x1f8, 0, 5, 8 + 15, upright(thunderl, 100)},
        {&thunderl, "the screen flipped", 0x0123, 5 << 11 | 50, 0x40, 5, 81,
         flipped(thunderl, 100)},
        {&krzybowl, "upright", 0x0123, 5 << 11 | 50, 0, 5, 66, upright(krzybowl, 100)},
        {&krzybowl, "the screen flipped", 0x0123, 5 << 11 | 50, 0x40, 5, 81,
         flipped(krzybowl, 100)},
        {&tndrcade, "upright", 0x0123, 5 << 11 | 50, 0, 5, 66, upright(tndrcade, 100)},
        {&tndrcade, "the screen flipped", 0x0123, 5 << 11 | 50, 0x40, 5, 81,
         flipped(tndrcade, 100)},
        {&kiwame, "at the right of its wide screen", 0x0123, 5 << 11 | 430, 0, 5, 446,
         upright(kiwame, 100)},
        {&thunderl, "colour 20 of its 32", 0x0123, 20 << 11 | 50, 0, 20, 66,
         upright(thunderl, 100)},
        {&usclssic, "its colour modulo 16", 0x0123, 20 << 11 | 50, 0, 4, 66,
         upright(usclssic, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w->game) + ": " + c.what);
        BoardRig board(c.w->game, graphics_of(0));
        write_all(board, sprite(*c.w, 7, c.code, c.attr, 100, c.control_1));
        EXPECT_EQ(corner_of({0, 0x123, c.color}), pixel(c.x, c.y));
    }
}

// Sprite 0 is drawn last, over sprite 1, whichever colour each has.
TEST(SetaVideoProbe, TheLowerNumberedSpriteIsInFront) {
    for (const auto& [color_0, color_1] : {std::pair{2, 3}, {3, 2}}) {
        BoardRig board("thunderl", graphics_of(0));
        fill_element(0, 0x40, 1);
        write_all(board, sprite(thunderl, 0, 0x40, u16(color_0 << 11 | 50), 100));
        write_all(board, sprite(thunderl, 1, 0x40, u16(color_1 << 11 | 50), 100));
        board.draw();
        EXPECT_EQ(board.color_at(70, 140), u32(16 * color_0 + 1));
    }
}

// Column c of tile sprites: Y in the low byte of word 0x200 + 16c, X of 0x204 + 16c, bit c of the
// value of words 0x302-0x303 its X's bit 8; tile j of its 32 at (X + 16 + 16 (j & 1), 16 (j / 2)
// - (Y + 7) - rows below the visible area), its code and attribute words at 0x400 + 32k + j and
// 0x600 + 32k + j of the drawn half, k = (start + c) & 15; start 4 for control 1's low bits 1, 8
// for 6, else 0. Control 2's low bits the count, 1 for 16, 0 for none. Flipped: Y + 9, the row
// 0xf0 - sy - 0x110, both flips inverted; each tile also 512 left and 256 down.
TEST(SetaVideoProbe, EachColumnOfTileSpritesLandsWhereItsWordsSay) {
    struct Case {
        const SpriteWiring* w;
        const char* what;
        u16 control_1, control_2;
        u32 column, k;  // the column drawn, and where its words lie
        u16 high_x;
        Rectangle corner;
    };
    const Case cases[] = {
        {&thunderl, "sixteen columns", 0, 1, 2, 2, 0, pixel(50 + 32, 32 - 7)},
        {&thunderl, "three columns", 0, 3, 2, 2, 0, pixel(50 + 32, 32 - 7)},
        {&thunderl, "column 3 of three not drawn", 0, 3, 3, 3, 0, nowhere},
        {&thunderl, "no columns", 0, 0, 2, 2, 0, nowhere},
        {&thunderl, "started at 4", 1, 1, 2, 6, 0, pixel(50 + 32, 32 - 7)},
        {&thunderl, "started at 8", 6, 1, 2, 10, 0, pixel(50 + 32, 32 - 7)},
        {&thunderl, "another start value", 2, 1, 2, 2, 0, pixel(50 + 32, 32 - 7)},
        {&thunderl, "x bit 8", 0, 1, 2, 2, 1 << 2, pixel(50 + 32 + 256, 32 - 7)},
        {&thunderl, "the screen flipped", 0x40, 1, 2, 2, 0,
         pixel(50 + 32 + 15, 0xf0 - (32 - 9) - 0x110 + 256 + 15)},
        {&krzybowl, "rows below the visible area", 0, 1, 2, 2, 0, pixel(50 + 32, 32 - 7 - 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w->game) + ": " + c.what);
        const SpriteWiring& w = *c.w;
        BoardRig board(w.game, graphics_of(0));
        const u32 j = 5;  // the right tile of the third pair
        board.write<u16>(w.sprite_ram + 2 * 0x300, c.control_1);
        board.write<u16>(w.sprite_ram + 2 * 0x301, c.control_2);
        board.write<u16>(w.sprite_ram + 2 * 0x302, c.high_x & 0xff);
        board.write<u16>(w.sprite_ram + 2 * 0x303, c.high_x >> 8);
        board.write<u16>(w.sprite_ram + 2 * (0x200 + 16 * c.column), 0);
        board.write<u16>(w.sprite_ram + 2 * (0x204 + 16 * c.column), 50);
        board.write<u16>(w.code_ram + upper_half + 2 * (0x400 + 32 * c.k + j), 0x0123);
        board.write<u16>(w.code_ram + upper_half + 2 * (0x600 + 32 * c.k + j), 6 << 11);
        EXPECT_EQ(corner_of({0, 0x123, 6}), c.corner);
    }
}

// The drawn half is the upper while control 2's bits 5 and 6 agree, the lower while they differ.
// With bit 5 clear the end of each frame copies the half bit 6 names (the upper when set) over the
// other, the one drawn: a sprite put in the lower half shows only from the next frame.
TEST(SetaVideoProbe, TheDrawnHalfAndItsBuffer) {
    struct Case {
        const char* what;
        u16 control_2;
        u32 half;  // where the sprite's words go
        bool frame;
        bool shown;
    };
    for (const Case& c : {
             Case{"the upper half at 0", 0x00, upper_half, false, true},
             Case{"the lower half at 0, before the frame ends", 0x00, 0, false, false},
             Case{"the lower half copied at the frame's end", 0x00, 0, true, true},
             Case{"bit 5 alone: the lower half", 0x20, 0, false, true},
             Case{"bits 5 and 6: the upper half", 0x60, upper_half, false, true},
             Case{"bit 6 alone: the upper copied over the lower", 0x40, upper_half, true, true},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("drgnunit", graphics_of(0));
        constexpr u32 sprites = 0xd00000, codes = 0xe00000;
        board.write<u16>(sprites + 2 * 0x301, c.control_2);
        board.write<u16>(sprites + 2 * 7, 100);
        board.write<u16>(codes + c.half + 2 * 7, 0x0123);
        board.write<u16>(codes + c.half + 2 * (0x200 + 7), 5 << 11 | 50);
        if (c.frame) {
            for (int cpu = 0; cpu < cpu_count; ++cpu)
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            board.run_frames(1);
        }
        EXPECT_EQ(corner_of({0, 0x123, 5}), c.shown ? pixel(66, 134) : nowhere);
    }
}

struct LayerWiring {
    const char* game;
    u32 vram, ctrl;
    int x_offset;  // unflipped; 0 flipped
    bool flip_inverted;
    int set;
    u32 sprite_ram;  // for the flip bit
    int width, height;
};

constexpr LayerWiring drgnunit_a{"drgnunit", 0x900000, 0x800000, -2, false, 1, 0xd00000, 400, 240};
constexpr LayerWiring qzkklgy2_a{"qzkklgy2", 0x900000, 0x800000, 0, false, 1, 0xd00000, 400, 240};
constexpr LayerWiring twineagl_a{"twineagl", 0x900000, 0x800000, 0, false, 1, 0xd00000, 400, 240};
constexpr LayerWiring blandia_a{"blandia", 0x800000, 0x900000, -1, false, 1, 0xa00000, 400, 240};
constexpr LayerWiring blandia_b{"blandia", 0x880000, 0x980000, -1, false, 2, 0xa00000, 400, 240};
constexpr LayerWiring extdwnhl_b{"extdwnhl", 0x880000, 0x980000, -2, false, 2, 0xa00000, 400, 240};
constexpr LayerWiring msgundam_a{"msgundam", 0xa00000, 0xb00000, -1, false, 1, 0x800000, 400, 240};
constexpr LayerWiring oisipuzl_a{"oisipuzl", 0x800000, 0x900000, -2, true, 1, 0xa00000, 400, 232};

// Tile (column c, row r) of a bank: its code word at 64r + c (bit 15 flip x, 14 flip y), its
// colour word 0x800 words on; bank 1 0x1000 words on, shown while control word 2's bit 3 is set.
// The layer is 1024 x 512: unflipped, map pixel p shows at p + the start's x offset - x scroll;
// flipped (control 1 bit 6, inverted on Oishii Puzzle) the tilemap is mirrored with x scroll -402
// - x and y scroll y - height, so p shows at width - 1 + (-402 - x) - p and q at height - 1 + (y -
// height) - q, wrapped round the layer.
TEST(SetaVideoProbe, EachLayersTileLandsAndFacesAsTheFlipSays) {
    struct Case {
        const LayerWiring* w;
        bool flip;
        u16 flips;  // the tile's own, bits 15 and 14
        u16 bank_1;
        u16 scroll_x, scroll_y;
    };
    const Case cases[] = {
        {&drgnunit_a, false, 0, 0, 0, 0},       {&drgnunit_a, false, 0x8000, 0, 0, 0},
        {&drgnunit_a, false, 0x4000, 8, 16, 8}, {&drgnunit_a, true, 0, 0, 0, 0},
        {&drgnunit_a, true, 0xc000, 8, 16, 8},  {&qzkklgy2_a, false, 0, 0, 0, 0},
        {&qzkklgy2_a, true, 0, 0, 0, 0},        {&twineagl_a, false, 0, 0, 16, 0},
        {&twineagl_a, true, 0, 0, 16, 0},       {&blandia_a, false, 0, 0, 0, 0},
        {&blandia_a, true, 0, 8, 0, 0},         {&blandia_b, false, 0x8000, 0, 16, 8},
        {&blandia_b, true, 0, 0, 0, 0},         {&extdwnhl_b, false, 0, 0, 0, 0},
        {&extdwnhl_b, true, 0, 0, 0, 0},        {&msgundam_a, false, 0, 8, 0, 0},
        {&msgundam_a, true, 0, 0, 0, 0},        {&oisipuzl_a, false, 0, 0, 0, 0},
        {&oisipuzl_a, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LayerWiring& w = *c.w;
        const bool drawn_flipped = c.flip != w.flip_inverted;
        // A tile that each way lands inside the visible area.
        const int column = drawn_flipped ? 43 : 5, row = drawn_flipped ? 20 : 4;
        SCOPED_TRACE(std::string(w.game) + " set " + std::to_string(w.set) +
                     (c.flip ? " flipped" : "") + " flips " + std::to_string(c.flips) + " bank " +
                     std::to_string(c.bank_1) + " scroll " + std::to_string(c.scroll_x) + ", " +
                     std::to_string(c.scroll_y));
        BoardRig board(w.game, graphics_of(0));
        const u32 at = w.vram + (c.bank_1 ? 0x2000 : 0) + 2 * u32(64 * row + column);
        board.write<u16>(at, u16(c.flips | 0x123));
        board.write<u16>(at + 0x1000, 0x15);
        board.write<u16>(w.ctrl, c.scroll_x);
        board.write<u16>(w.ctrl + 2, c.scroll_y);
        board.write<u16>(w.ctrl + 4, c.bank_1);
        board.write<u16>(w.sprite_ram + 2 * 0x300, c.flip ? 0x40 : 0);
        const int px = 16 * column + (bit(c.flips, 15) ? 15 : 0);
        const int py = 16 * row + (bit(c.flips, 14) ? 15 : 0);
        const int x =
            drawn_flipped ? w.width - 1 + (-402 - c.scroll_x) - px : px + w.x_offset - c.scroll_x;
        const int y = drawn_flipped ? w.height - 1 + (c.scroll_y - w.height) - py : py - c.scroll_y;
        EXPECT_EQ(corner_of({w.set, 0x123, 0x15}),
                  pixel((x % 1024 + 1024) % 1024, (y % 512 + 512) % 512));
        // The other bank is not shown.
        board.write<u16>(w.ctrl + 4, c.bank_1 ^ 8);
        EXPECT_EQ(corner_of({w.set, 0x123, 0x15}), nowhere);
    }
}

// Over (96, 64) of Blandia: layer A's tile (5, 4), layer B's and a sprite, each solid. Video
// register 1's bit 0 clear draws A opaque, set B; bit 1 then puts the sprites under the other
// layer, clear over it. Dragon Unit's one layer is drawn opaque with the sprites over it.
TEST(SetaVideoProbe, TheLayerOrderPutsTheSpritesUnderOrOverTheOtherLayer) {
    struct Case {
        const char* game;
        u16 order;
        bool a, b;
        u32 shown;  // 'a', 'b' or 's'
    };
    for (const Case& c :
         {Case{"blandia", 0, false, true, 's'}, Case{"blandia", 2, false, true, 'b'},
          Case{"blandia", 1, true, false, 's'}, Case{"blandia", 3, true, false, 'a'},
          Case{"blandia", 0, true, false, 's'}, Case{"blandia", 2, true, true, 'b'},
          Case{"drgnunit", 0, true, false, 's'}}) {
        SCOPED_TRACE(std::string(c.game) + " order " + std::to_string(c.order) + (c.a ? " A" : "") +
                     (c.b ? " B" : ""));
        const bool blandia = std::string_view(c.game) == "blandia";
        const LayerWiring& a = blandia ? blandia_a : drgnunit_a;
        BoardRig board(c.game, graphics_of(0));
        fill_element(1, 0x123, 1);
        if (blandia) fill_element(2, 0x124, 2);
        fill_element(0, 0x40, 3);
        // Both layers unscrolled at 16c + their offset: put the tiles one pixel on where need be.
        board.write<u16>(a.ctrl, u16(a.x_offset));
        if (blandia) board.write<u16>(blandia_b.ctrl, u16(blandia_b.x_offset));
        if (c.a) board.write<u16>(a.vram + 2 * (64 * 4 + 6), 0x123);
        if (c.b) board.write<u16>(blandia_b.vram + 2 * (64 * 4 + 6), 0x124);
        if (blandia) board.write<u16>(0x500002, c.order);
        const SpriteWiring s{c.game, a.sprite_ram, blandia ? 0xb00000u : 0xe00000u, 240, 0, 16};
        write_all(board, sprite(s, 0, 0x40, 9 << 11 | 80, 240 - 64 - 6));
        board.draw();
        const u32 a_pen = Machine->gfx[1]->colortable[1];
        const u32 b_pen = blandia ? Machine->gfx[2]->colortable[2] : 0;
        const u32 s_pen = Machine->gfx[0]->colortable[9 * 16 + 3];
        EXPECT_EQ(board.color_at(96, 64), c.shown == 'a' ? a_pen : c.shown == 'b' ? b_pen : s_pen);
    }
}

// Each layout with its plane offsets as given, the first the pens' top bit, over the region sizes
// of each set.
TEST(SetaVideoProbe, EveryLayoutPixelByPixel) {
    const auto sprite_x = run(0, 8) + run(128, 8);
    const auto sprite_y = run(0, 8, 16) + run(256, 8, 16);
    const auto split_x = run(192, 4) + run(128, 4) + run(64, 4) + run(0, 4);
    const auto split_y = run(0, 8, 8) + run(256, 8, 8);
    const auto packed_x = run(384, 4) + run(256, 4) + run(128, 4) + run(0, 4);
    const auto packed_y = run(0, 8, 16) + run(512, 8, 16);
    struct Case {
        const char* game;
        int set;
        u32 bytes;
        const char* kind;
        int first_color, colors;
    };
    for (const Case& c : {
             Case{"drgnunit", 0, 0x100000, "sprites", 0, 32},
             Case{"usclssic", 0, 0x200000, "sprites", 0x100, 16},
             Case{"drgnunit", 1, 0x100000, "split", 0, 32},
             Case{"qzkklgy2", 1, 0x100000, "packed", 0, 32},
             Case{"msgundam", 2, 0x100000, "packed", 0x200, 32},
             Case{"blandia", 1, 0xc0000, "thirds", 0xa00, 32},
             Case{"blandia", 2, 0xc0000, "thirds", 0x200, 32},
             Case{"gundhara", 1, 0x200000, "halves", 0x200, 32},
             Case{"zingzip", 1, 0x200000, "halves", 0x400, 32},
         }) {
        SCOPED_TRACE(std::string(c.game) + " " + c.kind);
        BoardRig board(c.game);
        const std::string_view kind = c.kind;
        const u32 half = c.bytes / 2 * 8, third = c.bytes / 3 * 8;
        Layout layout{
            c.set,   REGION_TYPE_GFX1 + c.set, c.bytes, 0, 0, {}, {}, {}, 512, c.first_color,
            c.colors};
        if (kind == "sprites") {
            layout.count = c.bytes / 2 / 64;
            layout.planes = {half + 8, half, 8, 0};
            layout.x = sprite_x;
            layout.y = sprite_y;
        } else if (kind == "split") {
            layout.count = c.bytes / 2 / 64;
            layout.planes = {0, 4, half, half + 4};
            layout.x = split_x;
            layout.y = split_y;
        } else if (kind == "packed") {
            layout.count = c.bytes / 128;
            layout.planes = {8, 12, 0, 4};
            layout.x = packed_x;
            layout.y = packed_y;
            layout.element_bits = 1024;
        } else if (kind == "thirds") {
            layout.count = c.bytes / 3 / 64;
            layout.planes = {0, 4, third, third + 4, 2 * third, 2 * third + 4};
            layout.x = split_x;
            layout.y = split_y;
        } else {
            layout.count = c.bytes / 2 / 128;
            layout.planes = {half, half + 4, 8, 12, 0, 4};
            layout.x = packed_x;
            layout.y = packed_y;
            layout.element_bits = 1024;
        }
        expect_layout(layout);
    }
}

// The 6-bit layers' colour tables: for colour code c and pen j of a set, the colour its board's
// palette init names.
TEST(SetaVideoProbe, The6BitLayersColourTables) {
    struct Case {
        const char* game;
        int set;
        u32 c, j;
        u32 color;
    };
    for (const Case& c : {
             Case{"blandia", 2, 5, 37, 0x200 + 37 % 16},
             Case{"blandia", 1, 5, 37, 0x400 + 37},
             Case{"gundhara", 1, 9, 37, 0x400 + (64 * 2 + 37) % 512},
             Case{"gundhara", 2, 30, 63, 0x200 + (64 * 7 + 63) % 512},
             Case{"jjsquawk", 1, 31, 60, 0x400 + (16 * 31 + 60) % 512},
             Case{"jjsquawk", 2, 5, 37, 0x200 + (16 * 5 + 37) % 512},
             Case{"usclssic", 1, 20, 50, (16 * 4 + 50) % 512},
             Case{"zingzip", 1, 31, 40, 0x400 + (16 * 31 + 40) % 512},
         }) {
        SCOPED_TRACE(std::string(c.game) + " set " + std::to_string(c.set) + " code " +
                     std::to_string(c.c) + " pen " + std::to_string(c.j));
        BoardRig board(c.game);
        const GraphicsElement& gfx = *Machine->gfx[c.set];
        ASSERT_EQ(gfx.pens_per_color, 64);
        EXPECT_EQ(gfx.colortable[c.c * 64 + c.j], Machine->pens[c.color]);
    }
}

// Video register 1's bits 3-5 pick a sample bank (0-2 from 0, 3-7 from 0x100000), copied to 0xc0000
// once: the same bank again copies nothing, until a machine reset of the boards that forget it.
TEST(SetaVideoProbe, AResetForgetsTheSampleBank) {
    for (const char* game : {"blandia", "eightfrc"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        samples[0x100000 + 2 * 0x40000 + 5] = 0x5a;  // bank 5
        board.write<u16>(0x500002, 5 << 3);
        EXPECT_EQ(samples[0xc0005], 0x5a);
        samples[0xc0005] = 0;
        board.write<u16>(0x500002, 5 << 3);
        EXPECT_EQ(samples[0xc0005], 0) << "the same bank again";
        request_machine_reset();
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        board.write<u16>(0x500002, 5 << 3);
        EXPECT_EQ(samples[0xc0005], 0x5a) << "after a reset";
    }
}

// Mobile Suit Gundam's video registers 1 and 2 trade places: its layer order is the word at
// 0x500004. Over (96, 64), solid tiles of both layers: order 0 draws A opaque and B over it, order
// 1 B opaque and A over it.
TEST(SetaVideoProbe, MobileSuitGundamsOrderIsItsThirdRegisterWord) {
    struct Case {
        u32 address;
        u16 order;
        int shown_set;
    };
    for (const Case& c : {Case{0x500004, 0, 2}, Case{0x500004, 1, 1}, Case{0x500002, 1, 2}}) {
        SCOPED_TRACE(std::to_string(c.address) + " " + std::to_string(c.order));
        BoardRig board("msgundam", graphics_of(0));
        fill_element(1, 0x123, 1);
        fill_element(2, 0x124, 2);
        board.write<u16>(msgundam_a.ctrl, u16(msgundam_a.x_offset));
        board.write<u16>(0xb80000, u16(-1));
        board.write<u16>(msgundam_a.vram + 2 * (64 * 4 + 6), 0x123);
        board.write<u16>(0xa80000 + 2 * (64 * 4 + 6), 0x124);
        board.write<u16>(c.address, c.order);
        board.draw();
        EXPECT_EQ(board.color_at(96, 64), Machine->gfx[c.shown_set]->colortable[c.shown_set]);
    }
}

}  // namespace
}  // namespace vesk
