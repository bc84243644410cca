// The Mega System 1 video and boards against the values their description gives: the four sets
// pixel by pixel; a tile of each layer through its mode's page arrangement and scan, under its
// scroll registers, upright and with the screen control's flip, on every board type's register
// block; sprites through the object blocks, their flips and offsets, the sprite bank; two sprites
// in both orders; sprites against each layer through the draw order of a priority code, split and
// not; what shows before the program writes a register; the ports where the handlers read them;
// the interrupts a frame; the sound command on the older board's Z80; what a reset leaves.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/jaleco/counting_sound_program.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/sprite_edges.h"
#include "support/sprite_order_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Where each board type's program reaches the video.
struct Wiring {
    const char* game;
    u32 control;               // the register block
    std::array<u32, 3> layer;  // each layer's scroll x; scroll y and mode follow; 0 for none
    u32 active, sprite_flag, screen;
    std::array<u32, 3> layer_ram;
    u32 objects, sprite_table;
    bool z_board = false;
};

constexpr Wiring type_a{"tshingen", 0x084000, {0x200, 0x208, 0x008},          0x000,
                        0x100,      0x300,    {0x090000, 0x094000, 0x098000}, 0x08e000,
                        0x0f8000};
constexpr Wiring type_b{"edf",   0x044000, {0x200, 0x208, 0x008},          0x000,
                        0x100,   0x300,    {0x050000, 0x054000, 0x058000}, 0x04e000,
                        0x068000};
constexpr Wiring type_c{"64street", 0x0c0000, {0x2000, 0x2008, 0x2100},       0x2208,
                        0x2200,     0x2308,   {0x0e0000, 0x0e8000, 0x0f0000}, 0x0d2000,
                        0x1f8000};
constexpr Wiring type_d{"peekaboo",
                        0x0c0000,
                        {0x2000, 0x2008, 0},
                        0x2208,
                        0x2200,
                        0x2308,
                        {0x0e8000, 0x0d0000, 0x0d4000},
                        0x0ca000,
                        0x1f8000};
constexpr Wiring type_z{"lomakai", 0x084000, {0x200, 0x208, 0},       0x000,
                        0x100,     0x300,    {0x090000, 0x094000, 0}, 0x08e000,
                        0x0f8000,  true};

void reg(BoardRig& b, const Wiring& w, u32 offset, u16 value) {
    b.write<u16>(w.control + offset, value);
}
void layer_reg(BoardRig& b, const Wiring& w, int layer, u32 which, u16 value) {
    reg(b, w, w.layer[layer] + 2 * which, value);
}

// A PROM that puts, for both splits, the sprites in front of layer 2, layer 2 in front of layer 1
// and layer 1 in front of layer 0: the draw order 0x01243 for every code.
void ordered_prom(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0xff)(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 opaque = (i / 2) % 16;
        bytes[i] = opaque & 8 ? 3 : opaque & 4 ? 2 : opaque & 2 ? 1 : 0;
    }
}

TEST(Megasys1Probe, EverySetPixelByPixel) {
    const std::vector<u32> x16 = run(0, 8, 4) + run(512, 8, 4);
    {
        BoardRig board("p47");
        for (const auto& [set, region, bytes, base] : {std::tuple{0, REGION_TYPE_GFX1, 0x80000u, 0},
                                                       {1, REGION_TYPE_GFX2, 0x80000u, 256},
                                                       {2, REGION_TYPE_GFX3, 0x20000u, 512}}) {
            expect_layout({set,
                           region,
                           bytes,
                           0,
                           bytes / 32,
                           {0, 1, 2, 3},
                           run(0, 8, 4),
                           run(0, 8, 32),
                           256,
                           base,
                           16});
        }
        expect_layout({3,
                       REGION_TYPE_GFX4,
                       0x100000,
                       0,
                       8192,
                       {0, 1, 2, 3},
                       x16,
                       run(0, 16, 32),
                       1024,
                       768,
                       16});
    }
    BoardRig board("lomakai");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x80000,
                   0,
                   16384,
                   {0, 1, 2, 3},
                   run(0, 8, 4),
                   run(0, 8, 32),
                   256,
                   0,
                   16});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x80000,
                   0,
                   16384,
                   {0, 1, 2, 3},
                   run(0, 8, 4),
                   run(0, 8, 32),
                   256,
                   512,
                   16});
    expect_layout(
        {2, REGION_TYPE_GFX3, 0x100000, 0, 8192, {0, 1, 2, 3}, x16, run(0, 16, 32), 1024, 256, 16});
}

// A tile of each layer, word 0xa123 (tile 0x123, colour 10), under the scrolls given:
// - layer 0 in 16x16 mode 0 (16 x 2 pages): tile column 3, row 5 is word 3 * 16 + 5 = 53, at
//   (48, 80); scrolled by (5, 3) its quarters 0-3 (codes 0x48c-0x48f: top left, bottom left, top
//   right, bottom right) at (43, 77), (43, 85), (51, 77) and (51, 85);
// - layer 1 in 16x16 mode 1 (8 x 4 pages): tile column 18, row 20 (page 1, 1) is word
//   18 * 16 + 1 * 8 * 256 + 4 = 2340, at (288, 320); scrolled by (272, 272) at (16, 48);
// - layer 2 in 8x8 mode 0x13 (2 x 4 pages): cell column 37, row 74 (page 1, 2) is word
//   37 * 32 + 2 * 2 * 1024 + 10 = 5290, at (296, 592); scrolled by (256, 512) at (40, 80);
// - layer 0 in 8x8 mode 0x11 (4 x 2 pages): cell column 97, row 34 (page 3, 1) is word
//   97 * 32 + 1 * 4 * 1024 + 2 = 7202, at (776, 272); scrolled by (768, 256) at (8, 16);
// - layer 1 in 16x16 mode 2 (4 x 8 pages): tile column 40, row 50 (cells 80, 100: page 2, 3) is
//   word 40 * 16 + 3 * 4 * 256 + 50 % 16 = 3714, at (640, 800); scrolled by (624, 784) at (16, 16);
// - layer 0 in 16x16 mode 3 (2 x 16 pages): tile column 20, row 200 (cells 40, 400: page 1, 12)
//   is word 20 * 16 + 12 * 2 * 256 + 200 % 16 = 6472, at (320, 3200); scrolled by (304, 3184) at
//   (16, 16);
// - layer 2 in 8x8 mode 0x10 (8 x 1 pages): cell column 200, row 20 (page 6, 0) is word
//   200 * 32 + 20 = 6420, at (1600, 160); scrolled by (1592, 140) at (8, 20);
// - layer 1 in 8x8 mode 0x12 (4 x 2 pages, from 4 x 8 by the quartered rows): cell column 100,
//   row 40 (page 3, 1) is word 100 * 32 + 1 * 4 * 1024 + 8 = 7304, at (800, 320); scrolled by
//   (784, 300) at (16, 20).
// Flipped, every layer turns about the 256 x 256 screen, the element with it.
struct LayerTile {
    int layer;
    u16 mode, word_index, scroll_x, scroll_y;
    u32 code;
    Rectangle upright, flipped;
};

constexpr LayerTile layer_tiles[] = {
    {0, 0x00, 53, 5, 3, 0x48c, pixel(43, 77), pixel(212, 178)},
    {0, 0x00, 53, 5, 3, 0x48d, pixel(43, 85), pixel(212, 170)},
    {0, 0x00, 53, 5, 3, 0x48e, pixel(51, 77), pixel(204, 178)},
    {0, 0x00, 53, 5, 3, 0x48f, pixel(51, 85), pixel(204, 170)},
    {1, 0x01, 2340, 272, 272, 0x48c, pixel(16, 48), pixel(239, 207)},
    {2, 0x13, 5290, 256, 512, 0x123, pixel(40, 80), pixel(215, 175)},
    {0, 0x11, 7202, 768, 256, 0x123, pixel(8, 16), pixel(247, 239)},
    {1, 0x02, 3714, 624, 784, 0x48c, pixel(16, 16), pixel(239, 239)},
    {0, 0x03, 6472, 304, 3184, 0x48c, pixel(16, 16), pixel(239, 239)},
    {2, 0x10, 6420, 1592, 140, 0x123, pixel(8, 20), pixel(247, 235)},
    {1, 0x12, 7304, 784, 300, 0x123, pixel(16, 20), pixel(239, 235)},
};

TEST(Megasys1Probe, EachLayersTileLandsWhereItsModeAndScrollsPutIt) {
    for (const Wiring* w : {&type_a, &type_b, &type_c, &type_d, &type_z}) {
        for (const LayerTile& t : layer_tiles) {
            if (w->layer[t.layer] == 0) continue;  // the board has no such layer
            const auto write = [w, t](BoardRig& b) {
                reg(b, *w, w->active, 0x000f);
                layer_reg(b, *w, t.layer, 2, t.mode);
                layer_reg(b, *w, t.layer, 0, t.scroll_x);
                layer_reg(b, *w, t.layer, 1, t.scroll_y);
                b.write<u16>(w->layer_ram[t.layer] + 2 * t.word_index, 0xa123);
            };
            const auto flip = [w](BoardRig& b, bool flipped) {
                reg(b, *w, w->screen, flipped ? 1 : 0);
            };
            expect_places({w->game,
                           write,
                           flip,
                           {{"layer tile", {t.layer, t.code, 10}, t.upright, t.flipped}},
                           ordered_prom});
        }
    }
}

// Each layer's block of three registers ends at its mode word: the words just before and just past
// it are none of the layer's (and none of another's on these boards), so a mode or scroll value
// written there leaves the layer's tile where its own registers put it (the first row above).
TEST(Megasys1Probe, TheWordsBesideEachLayersRegistersAreNoneOfIts) {
    const LayerTile& t = layer_tiles[0];
    for (const Wiring* w : {&type_a, &type_c, &type_d}) {
        for (int layer = 0; layer < 3; ++layer) {
            if (w->layer[layer] == 0) continue;
            for (const u32 beside : {w->layer[layer] - 2, w->layer[layer] + 6}) {
                SCOPED_TRACE(testing::Message() << w->game << " layer " << layer << " beside 0x"
                                                << std::hex << beside);
                BoardRig board(w->game, ordered_prom);
                reg(board, *w, w->active, 0x000f);
                layer_reg(board, *w, layer, 2, t.mode);
                layer_reg(board, *w, layer, 0, t.scroll_x);
                layer_reg(board, *w, layer, 1, t.scroll_y);
                board.write<u16>(w->layer_ram[layer] + 2 * t.word_index, 0xa123);
                reg(board, *w, beside, 0x0011);
                EXPECT_EQ(corner_of({layer, t.code, 10}), t.upright);
            }
        }
    }
}

// Sprite table entry n: attribute, x, y and code in words 4-7.
void put_sprite(BoardRig& b, const Wiring& w, u32 n, u16 attributes, u16 x, u16 y, u16 code) {
    for (const auto& [word, value] : {std::pair{4u, attributes}, {5u, x}, {6u, y}, {7u, code}})
        b.write<u16>(w.sprite_table + 16 * n + 2 * word, value);
}

// Object entry e of block k: sprite number and the offsets of x, y and code.
void list_sprite(BoardRig& b, const Wiring& w, u32 block, u32 e, u16 number, u16 dx = 0, u16 dy = 0,
                 u16 dcode = 0) {
    const u32 at = w.objects + block * 0x800 + e * 8;
    for (const auto& [word, value] : {std::pair{0u, number}, {1u, dx}, {2u, dy}, {3u, dcode}})
        b.write<u16>(at + 2 * word, value);
}

// An object entry's sprite number is its word 0's bits 0-6: the last object entry (255) of block 0
// naming sprite 127, the table's last entry, shows it at (64, 80); 0xff names it too, and 0x80
// names sprite 0 (here all zero: no sprite of code 0x123).
TEST(Megasys1Probe, AnObjectEntryNamesItsSpriteByItsLowSevenBits) {
    for (const auto& [number, shown] :
         {std::pair{u16(0x7f), pixel(64, 80)}, {u16(0xff), pixel(64, 80)}, {u16(0x80), nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << "number 0x" << number);
        BoardRig board(type_a.game, graphics_of(0xff));
        reg(board, type_a, type_a.active, 0x000f);
        put_sprite(board, type_a, 127, 0x0002, 0x40, 0x50, 0x123);
        list_sprite(board, type_a, 0, 255, number);
        EXPECT_EQ(corner_of({3, 0x123, 2}), shown);
    }
}

// The object table from its blocks' first entries to its last word, on each board type that has
// one: sprite 5 at (0x40, 0x50), colour 2, its flips naming the block that lists it (block 1
// mirrored: its first pixel at 79; block 2 turned over: at line 95), listed by the first entry of
// blocks 1 and 2 and by the last entry of block 3 (its words 0x1ff8-0x1ffe); an entry one block
// past the table, no longer object RAM, lists nothing. The offsets wrap: code 0xf23 + 0x200 is
// 0x123 in twelve bits, y 0x1f0 + 0x70 is 0x60 and x 0x40 + 0x1c0 is 0 in nine.
TEST(Megasys1Probe, EachObjectBlockFromItsFirstEntryToTheTablesLastWord) {
    struct Case {
        const char* what;
        u32 block, entry;
        u16 dx, dy, dcode;
        u16 x, y, code;
        Rectangle shown;
    } const cases[] = {
        {"block 1, entry 0", 1, 0, 0, 0, 0, 0x40, 0x50, 0x123, pixel(79, 80)},
        {"block 2, entry 0", 2, 0, 0, 0, 0, 0x40, 0x50, 0x123, pixel(64, 95)},
        {"block 3, entry 255", 3, 255, 0, 0, 0, 0x40, 0x50, 0x123, pixel(79, 95)},
        {"past the table", 4, 0, 0, 0, 0, 0x40, 0x50, 0x123, nowhere},
        {"code offset wraps", 0, 17, 0, 0, 0x200, 0x40, 0x50, 0xf23, pixel(64, 80)},
        {"y offset wraps", 0, 17, 0, 0x70, 0, 0x40, 0x1f0, 0x123, pixel(64, 96)},
        {"x offset wraps", 0, 17, 0x1c0, 0, 0, 0x40, 0x50, 0x123, pixel(0, 80)},
    };
    for (const Wiring* w : {&type_a, &type_b, &type_c, &type_d}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << w->game << ", " << c.what);
            BoardRig board(w->game, graphics_of(0xff));
            reg(board, *w, w->active, 0x000f);
            put_sprite(board, *w, 5, u16((c.block & 3) << 6 | 2), c.x, c.y, c.code);
            list_sprite(board, *w, c.block, c.entry, 5, c.dx, c.dy, c.dcode);
            EXPECT_EQ(corner_of({3, 0x123, 2}), c.shown);
        }
    }
}

// Sprite 5, colour 2, at (0x40, 0x50), listed in block 0: at (64, 80), flipped at (240 - 64,
// 240 - 80) turned round, its first pixel at (191, 175). Sprite 6 flipped both ways (block 3),
// listed with offsets (0x10, 0x20) and code + 1: at (0x50, 0x70), its first pixel at (95, 127);
// flipped at (160, 128) upright. Sprite 7 mirrored (block 1) at x 0x1fc, -4: its first pixel at
// 11; flipped at x 244, upright in x and turned over in y, (244, 144 + 15). The older board lists
// its sprites in the table alone, so that sprite 6 stands without the offsets.
TEST(Megasys1Probe, ASpriteLandsWhereItsWordsAndItsObjectEntryPutIt) {
    for (const Wiring* w : {&type_a, &type_b, &type_c, &type_d, &type_z}) {
        const int set = w->z_board ? 2 : 3;
        const auto write = [w](BoardRig& b) {
            reg(b, *w, w->active, 0x000f);
            put_sprite(b, *w, 5, 0x0002, 0x40, 0x50, 0x123);
            put_sprite(b, *w, 6, 0x00c2, 0x40, 0x50, 0x223);
            put_sprite(b, *w, 7, 0x0042, 0x1fc, 0x60, 0x323);
            if (w->z_board) return;
            list_sprite(b, *w, 0, 0, 5);
            list_sprite(b, *w, 3, 7, 6, 0x10, 0x20, 1);
            list_sprite(b, *w, 1, 9, 7);
        };
        const auto flip = [w](BoardRig& b, bool flipped) {
            reg(b, *w, w->screen, flipped ? 1 : 0);
        };
        const std::vector<Place> places =
            w->z_board
                ? std::vector<
                      Place>{{"sprite", {set, 0x123, 2}, pixel(64, 80), pixel(191, 175)},
                             {"both flips", {set, 0x223, 2}, pixel(79, 95), pixel(176, 160)},
                             {"x negative", {set, 0x323, 2}, pixel(11, 96), pixel(244, 159)}}
                : std::vector<Place>{
                      {"sprite", {set, 0x123, 2}, pixel(64, 80), pixel(191, 175)},
                      {"both flips, offsets", {set, 0x224, 2}, pixel(95, 127), pixel(160, 128)},
                      {"x negative", {set, 0x323, 2}, pixel(11, 96), pixel(244, 159)}};
        expect_places({w->game, write, flip, places, graphics_of(0xff)});
    }
}

// A one-tile sprite partly off each edge of the 256 x 224 screen (lines 16-239), in each of its
// own flips, shows its part there: places are nine bits, those past 255 less 512, so -8 is 0x1f8.
// Its flips name the block that lists it.
TEST(Megasys1Probe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 248, 100, 7, 0, 8, 0, 255, 100},
        {"top", 100, 8, 0, 8, 0, 7, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    for (const Wiring* w : {&type_a, &type_c}) {
        expect_sprite_edges(
            w->game, edges, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
            [w](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const u16 flips = u16((flip_x ? 1 : 0) | (flip_y ? 2 : 0));
                reg(b, *w, w->active, 0x000f);
                put_sprite(b, *w, 5, u16(flips << 6 | 5), u16(e.x & 0x1ff), u16(e.y & 0x1ff),
                           0x123);
                list_sprite(b, *w, flips, 7, 5);
            },
            graphics_of(0xff));
    }
}

// The sprite bank's bit 0 is the code's bit 12; the position wraps at 9 bits after the offset is
// added (0x1f0 + 0x20 is 0x10); in split mode the colour is three bits (0xb is 3); a sprite whose
// flips name another block than the one that lists it is not drawn from it.
TEST(Megasys1Probe, TheSpriteBankSplitColoursAndBlocks) {
    struct Case {
        const char* what;
        u16 bank, flag, attributes, x;
        u32 block;
        ElementUse element;
        Rectangle shown;
    } const cases[] = {
        {"bank 1", 1, 0, 0x0002, 0x40, 0, {3, 0x1123, 2}, pixel(64 + 0x20, 80)},
        {"bank 0", 0, 0, 0x0002, 0x40, 0, {3, 0x0123, 2}, pixel(64 + 0x20, 80)},
        {"wrapped x", 0, 0, 0x0002, 0x1f0, 0, {3, 0x0123, 2}, pixel(0x10, 80)},
        {"split colour", 0, 0x100, 0x000b, 0x40, 0, {3, 0x0123, 3}, pixel(64 + 0x20, 80)},
        {"whole colour", 0, 0, 0x000b, 0x40, 0, {3, 0x0123, 11}, pixel(64 + 0x20, 80)},
        {"another block", 0, 0, 0x0002, 0x40, 2, {3, 0x0123, 2}, nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(type_c.game, graphics_of(0xff));
        reg(board, type_c, type_c.active, 0x000f);
        reg(board, type_c, 0x2108, c.bank);
        reg(board, type_c, type_c.sprite_flag, c.flag);
        put_sprite(board, type_c, 9, c.attributes, c.x, 0x50, 0x123);
        list_sprite(board, type_c, c.block, 3, 9, 0x20);
        EXPECT_EQ(corner_of(c.element), c.shown);
    }
}

// Of two sprites at one place the one drawn first stays in front: the higher object entry, and
// within one entry block 0 before block 1; on the older board table entry 127 before entry 0.
TEST(Megasys1Probe, TheFirstDrawnOfTwoSpritesIsInFront) {
    const auto put_entries = [](std::array<std::pair<u32, u32>, 2> where) {
        return [where](BoardRig& b, int entry, u32 code, u32 color) {
            const auto [object, block] = where[entry];
            const u32 number = 10 + u32(entry);
            reg(b, type_a, type_a.active, 0x000f);
            put_sprite(b, type_a, number, u16((block == 1 ? 0x40 : 0) | color), 0x40, 0x50,
                       u16(code));
            list_sprite(b, type_a, block, object, u16(number));
        };
    };
    const SpriteOrder orders[] = {
        {type_a.game, {3, 3}, put_entries({{{20, 0}, {10, 0}}}), 70, 90, 0, graphics_of(0xff)},
        {type_a.game, {3, 3}, put_entries({{{10, 0}, {10, 1}}}), 70, 90, 0, graphics_of(0xff)},
        {type_z.game,
         {2, 2},
         [](BoardRig& b, int entry, u32 code, u32 color) {
             put_sprite(b, type_z, entry == 0 ? 127 : 0, u16(color), 0x40, 0x50, u16(code));
         },
         70,
         90,
         0,
         graphics_of(0xff)},
    };
    expect_sprite_orders(orders);
}

// At (66, 82): an opaque 8x8 tile (code 1, colour 0, pen 1) of the layers named, each layer in
// 8x8 mode 0x10 at cell (8, 10), word 266, and a sprite of code 0x10 (pen 1) at (64, 80), of
// colour 3 (0xb in split mode), attribute bit 3 as given. Every case's three layers have their
// mode written, so that each has a tilemap, but where it says otherwise.
struct Stacking {
    const char* what;
    const Wiring* w;
    u16 active;  // the active layers register, its priority code in bits 8-11
    u16 split;   // the sprite control register
    std::vector<int> solid_layers;
    bool sprite;
    u16 attributes;
    u32 shown;
    bool without_layer0 = false;
    const char* game = nullptr;  // another game of the board type
};

void stack_up(BoardRig& b, const Stacking& s) {
    const Wiring& w = *s.w;
    for (int layer = 0; layer < 3; ++layer) {
        if (w.layer[layer] == 0 || (layer == 0 && s.without_layer0)) continue;
        layer_reg(b, w, layer, 2, 0x10);
        const bool solid = std::ranges::find(s.solid_layers, layer) != s.solid_layers.end();
        b.write<u16>(w.layer_ram[layer] + 2 * 266, solid ? 1 : 0);
    }
    reg(b, w, w.sprite_flag, s.split);
    reg(b, w, w.active, s.active);
    if (!s.sprite) return;
    put_sprite(b, w, 4, s.attributes, 64, 80, 0x10);
    if (!w.z_board) list_sprite(b, w, 0, 0, 4);
}

TEST(Megasys1Probe, SpritesStandAmongTheLayersAsThePriorityCodesOrderSays) {
    constexpr u32 sprite3 = 768 + 3 * 16 + 1, layer1 = 256 + 1, layer2 = 512 + 1;
    constexpr u32 z_sprite3 = 256 + 3 * 16 + 1, z_sprite8 = 256 + 8 * 16 + 1, z_layer1 = 512 + 1;
    // tshingen's code 0 is 0x04132: layer 0, level-1 sprites, layer 1, level-0 sprites, layer 2.
    // Outside split mode every sprite stands at the level-0 entry; in it, a level-1 sprite (bit
    // 3) falls under layer 1. The backmost layer is drawn whatever its enable bit says.
    const Stacking cases[] = {
        {"over layer 1", &type_a, 0x000f, 0, {1}, true, 0x0003, sprite3},
        {"under layer 2", &type_a, 0x000f, 0, {2}, true, 0x0003, layer2},
        {"level 1 outside split mode", &type_a, 0x000f, 0, {1}, true, 0x000b, sprite3 + 8 * 16},
        {"split: level 1 under layer 1", &type_a, 0x000f, 0x100, {1}, true, 0x000b, layer1},
        {"split: level 0 over layer 1", &type_a, 0x000f, 0x100, {1}, true, 0x0003, sprite3},
        {"split: level 1 under layer 2", &type_a, 0x000f, 0x100, {2}, true, 0x000b, layer2},
        {"sprites off", &type_a, 0x0007, 0, {1}, true, 0x0003, layer1},
        {"layer 1 off", &type_a, 0x000d, 0, {1}, false, 0, 15},
        {"backmost layer 0 off", &type_a, 0x000e, 0, {0}, false, 0, 1},
        {"no layer 0: the sprites' entry fills pen 0", &type_a, 0x000f, 0, {}, false, 0, 0, true},
        // 64street's code 1 is 0x03142: every sprite under layer 1; its code 0 has no order and
        // draws as 0x04132.
        {"code 1: under layer 1", &type_c, 0x010f, 0, {1}, true, 0x0003, layer1},
        {"code 0: the default order", &type_c, 0x000f, 0, {1}, true, 0x0003, sprite3},
        // A clone takes its parent's row: astyanax's code 1 is 0x03142.
        {"a clone's code 1", &type_a, 0x010f, 0, {1}, true, 0x0003, layer1, false, "lordofk"},
        // The older board: layer 0, sprites, layer 1.
        {"older board: over layer 0", &type_z, 0x0000, 0, {0}, true, 0x0003, z_sprite3},
        {"older board: under layer 1", &type_z, 0x0000, 0, {1}, true, 0x0003, z_layer1},
        {"older board split: level 1 over layer 1",
         &type_z,
         0x0000,
         0x100,
         {1},
         true,
         0x0008,
         z_sprite8},
    };
    for (const Stacking& s : cases) {
        SCOPED_TRACE(s.what);
        BoardRig board(s.game ? s.game : s.w->game, graphics_of(0xff));
        const bool z = s.w->z_board;
        for (const int layer : s.solid_layers) fill_element(layer, 1, 1);
        fill_element(z ? 2 : 3, 0x10, 1);
        stack_up(board, s);
        board.draw();
        EXPECT_EQ(board.color_at(66, 82), s.shown);
    }
}

// Before the program writes a register no layer has a tilemap and the order's sprite entry fills
// the screen with pen 0, unflipped.
TEST(Megasys1Probe, TheStartShowsPen0) {
    for (const Wiring* w : {&type_a, &type_c, &type_d, &type_z}) {
        BoardRig board(w->game, ordered_prom);
        board.draw();
        EXPECT_EQ(board.extent_of(0), (Rectangle{0, 255, 16, 239})) << w->game;
    }
}

// Type D's palette RAM is reached through both of its ranges: a word written at either is the
// colour at both.
TEST(Megasys1Probe, TypeDsTwoPaletteRangesAreOneRam) {
    BoardRig board("peekaboo");
    board.write<u16>(0x0d8000 + 2 * 5, 0x1234);
    board.write<u16>(0x0db000 + 2 * 6, 0x5678);
    EXPECT_EQ(board.read<u16>(0x0db000 + 2 * 5), 0x1234);
    EXPECT_EQ(board.read<u16>(0x0d8000 + 2 * 6), 0x5678);
    board.write<u16>(0x0db000 + 2 * 7, 0x1234);
    board.write<u16>(0x0d8000 + 2 * 8, 0x5678);
    EXPECT_EQ(palette_get_color(5), palette_get_color(7));
    EXPECT_EQ(palette_get_color(6), palette_get_color(8));
    EXPECT_NE(palette_get_color(5), palette_get_color(6));
}

TEST(Megasys1Probe, ThePortsAreReadWhereTheHandlersReadThem) {
    // The type A map: ports 0 and 1 as words, then the pairs (2, 3) and (4, 5), high byte first.
    for (const char* game : {"p47", "lomakai"}) {
        expect_port_reads(game, {{0x080001, 0},
                                 {0x080003, 1},
                                 {0x080004, 2},
                                 {0x080005, 3},
                                 {0x080006, 4},
                                 {0x080007, 5}});
    }
    expect_port_reads("peekaboo", {{0x0f0000, 0}}, 16);
    expect_port_reads("peekaboo", {{0x0e0000, 4}, {0x0e0001, 5}});
    // The microcontroller of types B and C: the five commands in the game's order name ports 0,
    // 1, the pair (2, 3), 4 and 5.
    for (const auto& [game, select, codes] :
         {std::tuple{"edf", 0x0e0000u, std::array<u16, 5>{0x20, 0x21, 0x22, 0x23, 0x24}},
          {"avspirit", 0x0e0000u, {0x37, 0x35, 0x36, 0x33, 0x34}},
          {"64street", 0x0d8000u, {0x57, 0x53, 0x54, 0x55, 0x56}},
          {"bigstrik", 0x0d8000u, {0x58, 0x54, 0x55, 0x56, 0x57}},
          {"cybattlr", 0x0d8000u, {0x56, 0x52, 0x53, 0x54, 0x55}}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int port = 0; port < 6; ++port) set_port(port, port_probe_values[port]);
        const auto low = [](int port) { return u16(named_bits(port) & 0xff); };
        const auto value = [&](int port) { return u16(port_probe_values[port] & low(port)); };
        const u16 expected[] = {value(0), value(1), u16(value(2) << 8 | value(3)), value(4),
                                value(5)};
        const u16 masks[] = {low(0), low(1), u16(low(2) << 8 | low(3)), low(4), low(5)};
        for (int n = 0; n < 5; ++n) {
            board.write<u16>(select, codes[n]);
            EXPECT_EQ(board.read<u16>(select) & masks[n], expected[n]) << "command " << n;
        }
    }
}

// Types A and Z take levels 1, 2 and 3 in a frame (the third at the vertical blank), B and C
// levels 2, 1 and 4, D level 2 once.
TEST(Megasys1Probe, EachBoardTakesItsInterruptsInTheirOrder) {
    for (const auto& [game, stack, frame] :
         {std::tuple{"p47", 0x100000u, std::vector<u16>{1, 2, 3}},
          {"lomakai", 0x100000u, {1, 2, 3}},
          {"edf", 0x080000u, {2, 1, 4}},
          {"64street", 0x200000u, {2, 1, 4}},
          {"peekaboo", 0x200000u, {2}}}) {
        SCOPED_TRACE(game);
        const InterruptLog log{stack - 0x100, stack - 0x1000};
        BoardRig board(game, log.split_program());
        log.expect_two_frames_of(board, frame, 4 * frame.size());
    }
}

// The sound command of the type A register block reaches the older board's Z80 as its interrupt.
TEST(Megasys1Probe, TheOlderBoardsSoundCommandInterruptsItsZ80) {
    const Z80Counters counters{.stack = 0xc800, .nmi = 0xc001, .irq = 0xc000};
    BoardRig board("lomakai", counters.program(REGION_TYPE_CPU2));
    board.run_frames(1);
    const Z80Taken before = counters.taken(board, 1);
    board.write<u16>(type_z.control + 0x308, 0x0042);
    board.run_frames(1);
    EXPECT_EQ(counters.since(before, board, 1).irqs, 1u);
    EXPECT_EQ(board.read(0xe000, 1), 0x42);
}

// The sound command reaches the sound CPU as level 4 on types A and B, level 2 on type C; the
// words beside it do not.
TEST(Megasys1Probe, TheSoundCommandInterruptsTheSoundCpuAtItsLevel) {
    for (const auto& [game, command, level] :
         {std::tuple{"p47", 0x084308u, 4}, {"edf", 0x044308u, 4}, {"64street", 0x0c8000u, 2}}) {
        SCOPED_TRACE(game);
        constexpr u32 ram = 0x0e0000;
        BoardRig board(game, counting_sound_program(ram));
        board.run_frames(1);
        const auto count = [&](int n) { return board.read<u16>(ram + 2 * u32(n / 2), 1); };
        const u16 two = count(2), four = count(4);
        board.write<u16>(command, 0x33);
        board.run_frames(1);
        EXPECT_EQ(count(2) - two, level == 2 ? 1 : 0);
        EXPECT_EQ(count(4) - four, level == 4 ? 1 : 0);
        EXPECT_EQ(board.read<u16>(0x040000, 1), 0x33);
        // The words either side of the command word are no command: no interrupt, no latch.
        const u16 two_after = count(2), four_after = count(4);
        board.write<u16>(command - 2, 0x55);
        board.write<u16>(command + 2, 0x55);
        board.run_frames(1);
        EXPECT_EQ(count(2), two_after);
        EXPECT_EQ(count(4), four_after);
        EXPECT_EQ(board.read<u16>(0x040000, 1), 0x33);
    }
}

// Phrase 1 of each M6295 (its table at 8, its data from 0x400) played by the sound CPU's command
// bytes: M6295 #0 heard on the left alone, #1 on the right alone. Jitsuryoku!! Pro Yakyuu's
// chips take a command written to the high byte alone from it; the others' take the low byte.
void phrase_one(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region != REGION_TYPE_SOUND1 && region != REGION_TYPE_SOUND2) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = u32(file.entry->offset + i);
        constexpr u8 entry[] = {0x00, 0x04, 0x00, 0x00, 0x3f, 0xff};
        bytes[i] = at >= 8 && at < 14 ? entry[at - 8] : at >= 0x400 && at < 0x4000 ? 0x77 : 0;
    }
}

TEST(Megasys1Probe, EachM6295PlaysOnItsSideFromItsCommandByte) {
    const struct {
        const char* game;
        int chip;
        bool high_byte;
        bool heard;
    } cases[] = {
        {"p47", 0, false, true},     {"p47", 1, false, true},     {"p47", 0, true, false},
        {"jitsupro", 0, true, true}, {"jitsupro", 1, true, true}, {"jitsupro", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " chip " + std::to_string(c.chip) +
                     (c.high_byte ? " high byte" : " low byte"));
        BoardRig board(c.game, phrase_one);
        fake_host.keep_samples = true;
        const u32 port = c.chip == 0 ? 0x0a0000 : 0x0c0000;
        for (const u8 command : {u8(0x81), u8(0x10)}) {
            if (c.high_byte) {
                board.write(port, command, 1);
            } else {
                board.write<u16>(port, command, 1);
            }
        }
        const Recording sides = sides_heard(board, 3);
        const int own = (c.chip == 0 ? sides.left : sides.right).swing();
        const int other = (c.chip == 0 ? sides.right : sides.left).swing();
        EXPECT_EQ(own > 100, c.heard) << own;
        EXPECT_LT(other, 100);
    }
}

// A machine reset clears the input select, so that a command written before it matches none of
// the codes afterwards.
TEST(Megasys1Probe, AResetClearsTheInputSelect) {
    BoardRig board("edf");
    board.write<u16>(0x0e0000, 0x21);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x0e0000), 0x0006);
}

}  // namespace
}  // namespace vesk
