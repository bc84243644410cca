// The Namco three-Z80 boards (Bosconian, Galaga, Dig Dug, Xevious) against the values their
// description gives, worked out here by hand: where each layer lands and which way it faces with
// the screen flipped and not, what shows before the program writes its latches, the layouts pixel
// by pixel, the custom I/O chip's ports and what a reset leaves of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/input_port.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/namco/layout_probe.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "support/z80_counters.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// A PROM byte of the game's own in place of the rig's count, at each of these places.
struct PromByte {
    u32 at;
    u8 value;
};

// Graphics of one byte, PROMs with these bytes written over the rig's.
RomFiller graphics_and_proms(u8 graphics, std::vector<PromByte> proms) {
    return [graphics, proms](const RomFile& file, std::span<u8> bytes) {
        graphics_of(graphics)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (const PromByte& p : proms) {
            const u32 at = p.at - file.entry->offset;
            if (p.at >= file.entry->offset && at < bytes.size()) bytes[at] = p.value;
        }
    };
}

// --- Every layer where it lands, flipped and not -------------------------------------------------

struct Write {
    u32 address;
    u8 data;
};

struct Place {
    const char* game;
    std::vector<PromByte> proms;  // so that what lies beneath shows nothing of the element's pen
    std::vector<Write> writes;
    Write flip;  // the write that flips the screen
    ElementUse element;
    Rectangle upright;                 // where the element's own top left pixel shows
    std::optional<Rectangle> flipped;  // not worked out for the tilemaps
};

// The cell of a 36 x 28 layer at row 5, column 10 (offset 170) is at screen cell (12, 3), and
// flipped at (35 - 12, 27 - 3) = (23, 24), turned, so that its top left pixel is the cell's
// bottom right. Row 0, column 5 (offset 5) is at (34, 3); flipped (1, 24).
const Place places[] = {
    // Galaga: the characters over the sprites, their colour 0 (pen 0 of code 0 made colour 0)
    // showing what lies beneath.
    {"galaga",
     {{0x20, 15}},
     {{0x8000 + 170, 0x41}, {0x8400 + 170, 5}},
     {0xa007, 1},
     {0, 0x41, 5},
     pixel(96, 24),
     pixel(191, 199)},
    {"galaga",
     {{0x20, 15}},
     {{0x8000 + 5, 0x42}, {0x8400 + 5, 6}},
     {0xa007, 1},
     {0, 0x42, 6},
     pixel(272, 24),
     pixel(15, 199)},
    // A sprite: x 100 - 40, 224 - y 150. Flipped, it stays and turns.
    {"galaga",
     {{0x20, 15}},
     {{0x8b80, 0x12}, {0x8b81, 6}, {0x9380, 150}, {0x9381, 100}},
     {0xa007, 1},
     {1, 0x12, 6},
     pixel(60, 74),
     pixel(75, 89)},
    // Double width and height: code at (sx + p, sy - q), with p = 0, q = 16 upright and p = 16,
    // q = 0 flipped.
    {"galaga",
     {{0x20, 15}},
     {{0x8b80, 0x10}, {0x8b81, 6}, {0x9380, 150}, {0x9381, 100}, {0x9b80, 0x0c}},
     {0xa007, 1},
     {1, 0x10, 6},
     pixel(60, 58),
     pixel(91, 89)},
    // x bit 8: 256 + 10 - 40.
    {"galaga",
     {{0x20, 15}},
     {{0x8b80, 0x13}, {0x8b81, 6}, {0x9380, 150}, {0x9381, 10}, {0x9b81, 1}},
     {0xa007, 1},
     {1, 0x13, 6},
     pixel(226, 74),
     pixel(241, 89)},

    // Dig Dug: the characters over the map, colour (code >> 5) | bit 4.
    {"digdug",
     {},
     {{0x8000 + 170, 0x41}},
     {0xa007, 1},
     {0, 0x41, 2},
     pixel(96, 24),
     pixel(191, 199)},
    {"digdug",
     {},
     {{0x8b80, 0x12}, {0x8b81, 6}, {0x9380, 150}, {0x9381, 100}},
     {0xa007, 1},
     {1, 0x12, 6},
     pixel(60, 74),
     pixel(75, 89)},
    // x byte below 48: 256 more.
    {"digdug",
     {},
     {{0x8b80, 0x13}, {0x8b81, 6}, {0x9380, 150}, {0x9381, 40}},
     {0xa007, 1},
     {1, 0x13, 6},
     pixel(256, 74),
     pixel(271, 89)},

    // Bosconian: the playfield tile of cell (5, 10), its colour bit 6 set (not turned in x),
    // scrolled by 0 and - 16; flipped at cell (26, 21) turned, scrolled by 32 and - 16. Pen 0 of
    // colour 0 of the playfield and panel made colour 0, so that nothing else shows the pen.
    {"bosco",
     {{0x20, 15}},
     {{0x8400 + 10 * 32 + 5, 0x41}, {0x8c00 + 10 * 32 + 5, 0x43}},
     {0x9870, 0},
     {0, 0x41, 3},
     pixel(40, 64),
     pixel(247, 159)},
    // The playfield's last cell (31, 31) at bitmap (248, 248), scrolled by 40 and 40: upright at
    // 248 - 40 and 248 - 40 - 16; flipped cell (0, 0) turned, at 0 + 40 + 32 and 0 + 40 - 16.
    {"bosco",
     {{0x20, 15}},
     {{0x8400 + 0x3ff, 0x41}, {0x8c00 + 0x3ff, 0x43}, {0x9810, 40}, {0x9820, 40}},
     {0x9870, 0},
     {0, 0x41, 3},
     pixel(208, 192),
     pixel(79, 31)},
    // Its first cell, the y scroll 240 bringing row 0 to the top: upright at (0, 0); flipped at
    // bitmap (248, 248), x 248 + 32, y 248 + 240 - 16 - 256, turned.
    {"bosco",
     {{0x20, 15}},
     {{0x8400, 0x41}, {0x8c00, 0x43}, {0x9820, 240}},
     {0x9870, 0},
     {0, 0x41, 3},
     pixel(0, 0),
     pixel(287, 223)},
    // The radar panel's cell of row 10, column 1: column 1 ^ 4 = 5 of the panel at x 224, row 8;
    // flipped column 2 and row 19 of the panel at x 0, turned.
    {"bosco",
     {{0x20, 15}},
     {{0x8000 + 10 * 32 + 1, 0x42}, {0x8800 + 10 * 32 + 1, 0x44}},
     {0x9870, 0},
     {0, 0x42, 4},
     pixel(264, 64),
     pixel(23, 159)},

    // Xevious: the background scrolled by 20 and 16, the foreground by 32 and 18, at start. A
    // flipped layer turns within its 512 x 256 pixels, so that the tile's own top left pixel is at
    // 287 - x + scroll - offset and 223 - y + scroll - offset: the background's x scroll is then
    // - 312, the foreground's offsets - 160 and 8.
    {"xevious",
     {},
     {{0xc800 + 10 * 64 + 30, 0x41}},
     {0xd070, 1},
     {1, 0x41, 0},
     pixel(220, 64),
     pixel(247, 159)},
    {"xevious",
     {},
     {{0xc000 + 10 * 64 + 30, 0x42}, {0xb000 + 10 * 64 + 30, 0x14}},
     {0xd070, 1},
     {0, 0x42, 5},
     pixel(208, 62),
     pixel(239, 153)},
    // A sprite of the second set: 100 - 40, 223 - 150. Its colour 6's pen 1 made colour 1.
    {"xevious",
     {{0x900 + 6 * 8 + 1, 0x08}},
     {{0xa780, 0x12}, {0xa781, 6}, {0x8780, 150}, {0x8781, 100}},
     {0xd070, 1},
     {2, 0x12, 6},
     pixel(60, 73),
     pixel(75, 88)},
};

TEST(GalagaClassProbe, EveryLayerLandsWhereItsCellAndFlipPutIt) {
    for (const Place& row : places) {
        SCOPED_TRACE(testing::Message()
                     << row.game << " set " << row.element.set << " code " << row.element.code);
        BoardRig board(row.game, graphics_and_proms(0x00, row.proms));
        for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        for (const Write& w : row.writes) board.write(w.address, w.data);
        EXPECT_EQ(corner_of(row.element), row.upright) << "upright";
        if (!row.flipped) continue;
        board.write(row.flip.address, row.flip.data);
        EXPECT_EQ(corner_of(row.element), *row.flipped) << "flipped";
    }
}

// A Galaga sprite partly off each edge of the 288 x 224 screen, in each of its own flips
// (0x9b80 bits 0 and 1), at sx = x byte + 256 x (0x9b81 bit 0) - 40 and sy = 224 - y byte, the
// characters over it clear (pen 0 of code 0 made colour 0): the column or row on the edge shows,
// the one before it nowhere; a y byte of 239 puts row 15 on line 0. The sprites stay where their
// bytes put them on the flipped screen (the program mirrors them), so only upright is tried.
TEST(GalagaClassProbe, AGalagaSpritePartlyOffEachEdgeShowsItsPart) {
    // x as the nine bits of 0x9b81 bit 0 and 0x9381, y as 0x9380.
    const SpriteEdge edges[] = {
        {"left", 36, 119, 4, 5, 3, 5, 0, 110},      {"right", 324, 119, 3, 5, 4, 5, 287, 110},
        {"top", 145, 230, 5, 6, 5, 5, 110, 0},      {"top, y 239", 145, 239, 5, 15, 5, 14, 110, 0},
        {"bottom", 145, 10, 5, 9, 5, 10, 110, 223},
    };
    expect_sprite_edges(
        "galaga", edges, {.set = 1, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (int cpu = 0; cpu < 3; ++cpu)
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            b.write_bytes(0x8b80, {0x12, 6});
            b.write_bytes(0x9380, {u8(e.y), u8(e.x)});
            b.write_bytes(0x9b80, {u8(flip_x | flip_y << 1), u8(e.x >> 8)});
        },
        graphics_and_proms(0x00, {{0x20, 15}}));
}

// An Xevious sprite partly off each edge of the 288 x 224 screen, in each of its own flips
// (0x9780 bits 2 and 3), at sx = x byte + 256 x (0x9781 bit 0) - 40 and sy = 223 - y byte: the
// column or row on the edge shows, the one before it nowhere; y bytes of 238 and 0 put row 15 on
// line 0 and row 0 on line 223. The program mirrors the places itself on a flipped screen, so only
// upright is tried. Pen 1 of colour 6 is made colour 1, pen 0 the clear colour 128.
TEST(GalagaClassProbe, AnXeviousSpritePartlyOffEachEdgeShowsItsPart) {
    // x as the nine bits of 0x9781 bit 0 and 0x8781, y as 0x8780.
    const SpriteEdge edges[] = {
        {"left", 36, 119, 4, 5, 3, 5, 0, 109},       {"right", 324, 119, 3, 5, 4, 5, 287, 109},
        {"top", 145, 229, 5, 6, 5, 5, 110, 0},       {"top, y 238", 145, 238, 5, 15, 5, 14, 110, 0},
        {"bottom", 145, 10, 5, 10, 5, 11, 110, 223}, {"bottom, y 0", 145, 0, 5, 0, 5, 1, 110, 223},
    };
    expect_sprite_edges(
        "xevious", edges, {.set = 2, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (int cpu = 0; cpu < 3; ++cpu)
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            for (u32 n = 1; n < 64; ++n) b.write(0xa781 + 2 * n, 0x40);  // hidden
            b.write_bytes(0xa780, {0x12, 6});
            b.write_bytes(0x8780, {u8(e.y), u8(e.x)});
            b.write_bytes(0x9780, {u8(flip_x << 2 | flip_y << 3), u8(e.x >> 8)});
        },
        graphics_and_proms(0x00, {{0x900 + 6 * 8, 0x00}, {0x900 + 6 * 8 + 1, 0x08}}));
}

// A Dig Dug sprite partly off the top and the bottom edge, in each of its own flips, at sx = x
// byte - 40 (256 more below 8) and sy = 224 - y byte: the row on the edge shows, the one before it
// nowhere. Across the width the eight-bit x reaches dots 8 to 263 only, and an x byte of 47 puts
// the whole sprite at the right (263-278), beside 48 at the left (8-23).
TEST(GalagaClassProbe, ADigDugSpritePartlyOffTheTopAndBottomShowsItsPart) {
    const SpriteEdge edges[] = {
        {"top", 145, 230, 5, 6, 5, 5, 110, 0},
        {"bottom", 145, 10, 5, 9, 5, 10, 110, 223},
    };
    const auto place = [](BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
        for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        for (u32 n = 1; n < 64; ++n) b.write(0x9b81 + 2 * n, 0x02);  // hidden
        b.write_bytes(0x8b80, {0x12, 6});
        b.write_bytes(0x9380, {u8(y), u8(x)});
        b.write_bytes(0x9b80, {u8(flip_x | flip_y << 1), 0});
    };
    expect_sprite_edges(
        "digdug", edges, {.set = 1, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
        [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            place(b, e.x, e.y, flip_x, flip_y);
        },
        graphics_of(0x00));
    struct Across {
        int x;
        int first_column;  // where column 0 lands, column 15 fifteen dots on
    };
    for (const Across a : {Across{47, 263}, Across{48, 8}, Across{0, 216}}) {
        SCOPED_TRACE(testing::Message() << "digdug, x byte " << a.x);
        BoardRig board("digdug", graphics_of(0x00));
        place(board, a.x, 119, false, false);
        const ElementUse use{.set = 1, .code = 0x12, .color = 6};
        EXPECT_EQ(own_pixel_of(use, 0, 5), pixel(a.first_column, 110));
        EXPECT_EQ(own_pixel_of(use, 15, 5), pixel(a.first_column + 15, 110));
    }
}

// A Bosconian sprite partly off each edge of its clip, in each of its own flips (0x83d4 bits 0
// and 1): x = x byte - 1 inside dots 3-223 upright, x byte + 31 inside dots 64-284 flipped, and
// y = 224 - y byte inside lines 0-223 either way, the playfield over it clear (its pen 0 of
// colour 0 made colour 0). The x counter runs on in eight bits, so the bytes 245-255 bring a
// sprite in from the left edge a column at a time, as the flipped screen brings it in from the
// right at the mirrored bytes 253 down to 239 (242 - x byte): byte 245 shows column 15 on dot 3,
// 255 columns 5-15, 0 columns 4-15. The program writes its places mirrored itself on the flipped
// screen, so each set of rows is written as the program writes it.
TEST(GalagaClassProbe, ABosconianSpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge upright[] = {
        {"left, x 245", 245, 124, 15, 5, 14, 5, 3, 105},
        {"left, x 250", 250, 124, 10, 5, 9, 5, 3, 105},
        {"left, x 255", 255, 124, 5, 5, 4, 5, 3, 105},
        {"left, x 0", 0, 124, 4, 5, 3, 5, 3, 105},
        {"right", 224, 124, 0, 5, 1, 5, 223, 105},
        {"top", 101, 239, 5, 15, 5, 14, 105, 0},
        {"bottom", 101, 1, 5, 0, 5, 1, 105, 223},
    };
    const SpriteEdge flipped[] = {
        {"flipped, left", 18, 124, 15, 5, 14, 5, 64, 105},
        {"flipped, right, x 253", 253, 124, 0, 5, 1, 5, 284, 105},
        {"flipped, right, x 239", 239, 124, 14, 5, 15, 5, 284, 105},
        {"flipped, top", 101, 239, 5, 15, 5, 14, 137, 0},
        {"flipped, bottom", 101, 1, 5, 0, 5, 1, 137, 223},
    };
    for (const bool flip : {false, true}) {
        expect_sprite_edges(
            "bosco", flip ? std::span<const SpriteEdge>(flipped) : upright,
            {.set = 1, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
            [flip](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (int cpu = 0; cpu < 3; ++cpu)
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                b.write(0x9870, flip ? 0 : 1);
                b.write(0x9840, 1);                                      // no stars
                for (u32 n = 1; n < 6; ++n) b.write(0x8bd4 + 2 * n, 0);  // below the screen
                b.write_bytes(0x83d4, {u8(0x12 << 2 | flip_x | flip_y << 1), u8(e.x)});
                b.write_bytes(0x8bd4, {u8(e.y), 6});
            },
            graphics_and_proms(0x00, {{0x20, 15}}));
    }
}

// --- Every layout, pixel by pixel
// ------------------------------------------------------------------

// Scrambled graphics in the regions given, zeros in the others.
RomFiller scrambled_only(std::vector<int> regions, std::vector<std::pair<u32, u8>> proms = {}) {
    return [regions, proms](const RomFile& file, std::span<u8> bytes) {
        scrambled_graphics(~0u, proms)(file, bytes);
        const int region = file.region->region;
        if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
        if (std::ranges::find(regions, region) == regions.end()) std::ranges::fill(bytes, 0);
    };
}

u8 past_the_last_rom(u32 at) { return at < 0x7000 ? scrambled(at) : 0; }

void stop_cpus() {
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// The 8 x 8 tiles of two planes four bits apart, the right half of a row first; the sprites of
// four such quarters, the left column first (Bosconian's the right).
const Words tiles{{0, 4}, run(64, 4) + run(0, 4), run(0, 8, 8), 128};
const std::vector<u32> sprite_rows = run(0, 8, 8) + run(256, 8, 8);
const std::vector<u32> sprite_columns = run(0, 4) + run(64, 4) + run(128, 4) + run(192, 4);

TEST(GalagaClassProbe, EveryLayoutDrawsThePensItsBitOffsetsGive) {
    const Words sprites{{0, 4}, sprite_columns, sprite_rows, 512};
    {
        SCOPED_TRACE("galaga");
        // Colour code 0 all colour 0, so that the other cells show what lies beneath.
        BoardRig board("galaga",
                       scrambled_graphics(~0u, {{0x20, 15}, {0x21, 15}, {0x22, 15}, {0x23, 15}}));
        stop_cpus();
        board.write_bytes(0x8000 + 170, {0x41});
        board.write_bytes(0x8400 + 170, {5});
        board.write_bytes(0x8b80, {0x12, 6});
        board.write_bytes(0x9380, {150, 100});
        board.draw();
        expect_drawn(board, 0, 0x41, 5, 96, 24, tiles);
        expect_drawn(board, 1, 0x12, 6, 60, 74, sprites, 0, true);
    }
    {
        SCOPED_TRACE("digdug");
        BoardRig board("digdug", scrambled_graphics());
        stop_cpus();
        board.write_bytes(0x8000 + 170, {0x41});
        board.write_bytes(0x8000 + 171, {0x7f});  // the map's tile alone
        board.write_bytes(0x8b80, {0x12, 6});
        board.write_bytes(0x9380, {150, 100});
        board.draw();
        // One plane, the leftmost pixel in the lowest bit.
        const Words characters{{0}, run(7, 8, u32(-1)), run(0, 8, 8), 64};
        expect_drawn(board, 0, 0x41, 2, 96, 24, characters, 0);
        // The map of cell 171 is byte 171 of the first map.
        const u32 tile = scrambled(171);
        expect_drawn(board, 2, tile, tile >> 4, 104, 24, tiles);
        expect_drawn(board, 1, 0x12, 6, 60, 74, sprites, 0);
    }
    {
        SCOPED_TRACE("bosco");
        BoardRig board("bosco",
                       scrambled_graphics(~0u, {{0x20, 15}, {0x21, 15}, {0x22, 15}, {0x23, 15}}));
        stop_cpus();
        board.write_bytes(0x8400 + 10 * 32 + 5, {0x41});
        board.write_bytes(0x8c00 + 10 * 32 + 5, {0x43});
        board.write_bytes(0x83d4, {0x12 << 2, 101});
        board.write_bytes(0x8bd4, {150, 7});
        board.write_bytes(0x83f4, {150});  // radar dot 0, element 0
        board.write_bytes(0x8bf4, {100});
        board.write_bytes(0x9804, {0x0f});
        board.draw();
        expect_drawn(board, 0, 0x41, 3, 40, 64, tiles, 0, true);
        const Words sprites_right_first{
            {0, 4}, run(64, 4) + run(128, 4) + run(192, 4) + run(0, 4), sprite_rows, 512};
        expect_drawn(board, 1, 0x12, 7, 100, 74, sprites_right_first, 0, true);
        const Words dots{{6, 7}, {24, 16, 8, 0}, {96, 64, 32, 0}, 128};
        expect_drawn(board, 2, 0, 0, 148, 135, dots, 3);
    }
    {
        SCOPED_TRACE("xevious foreground");
        BoardRig board("xevious", scrambled_only({REGION_TYPE_GFX1}));
        stop_cpus();
        board.write_bytes(0xc000 + 10 * 64 + 30, {0x42});
        board.write_bytes(0xb000 + 10 * 64 + 30, {0x14});
        board.draw();
        expect_drawn(board, 0, 0x42, 5, 208, 62, {{0}, run(0, 8), run(0, 8, 8), 64}, 0);
    }
    {
        SCOPED_TRACE("xevious background and sprites");
        // Colour 6 of the sprites all opaque: bit 7 of its look-up set.
        std::vector<std::pair<u32, u8>> opaque;
        for (u32 pen = 0; pen < 8; ++pen) opaque.push_back({0x900 + 6 * 8 + pen, 0x08});
        BoardRig board("xevious", scrambled_only({REGION_TYPE_GFX2, REGION_TYPE_GFX3}, opaque));
        stop_cpus();
        board.write_bytes(0xc800 + 10 * 64 + 30, {0x41});
        board.draw();
        expect_drawn(board, 1, 0x41, 0, 220, 64, {{0, 0x8000}, run(0, 8), run(0, 8, 8), 64});
        // The three banks, each with its third plane elsewhere: the third bank's lies past the
        // 4 KB ROM at 0x6000, where the region holds nothing.
        const struct {
            u8 code;
            u8 bank_bit;
            int set;
            Words layout;
        } banks[] = {
            {0x12, 0, 2, {{0x10004, 0, 4}, sprite_columns, sprite_rows, 512}},
            {0x92, 0, 3, {{0, 0x10000, 0x10004}, sprite_columns, sprite_rows, 512, 0x2000}},
            {0x12,
             0x80,
             4,
             {{0x8000, 0, 4}, sprite_columns, sprite_rows, 512, 0x6000, past_the_last_rom}},
        };
        for (const auto& bank : banks) {
            board.write_bytes(0xa780, {bank.code, 6});
            board.write_bytes(0x8780, {150, 100});
            board.write_bytes(0x9780, {bank.bank_bit, 0});
            board.draw();
            expect_drawn(board, bank.set, bank.code & 0x7f, 6, 60, 73, bank.layout);
        }
    }
}

// --- Every port where its handler reads it -------------------------------------------------------

// The switch reader at 0x6800 + n: bit n of the first bank in bit 0, of the second in bit 1; on
// each CPU whose map has it. The chip's switch mode (command 0xa1 on Galaga, 0x61 on
// Bosconian; Xevious's 0xa1 with 5 at offset 0) gives the coin port raw at offset 0, and the
// players' ports at 1 and 2 as the chip passes them.
TEST(GalagaClassProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Reader {
        const char* game;
        std::vector<int> cpus;
    };
    for (const Reader& row : {Reader{"galaga", {0, 1, 2}}, Reader{"galagamw", {0, 1, 2}},
                              Reader{"bosco", {0, 1, 2}}, Reader{"xevious", {0, 1}}}) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game);
        stop_cpus();
        const std::vector<u16> p = ports_of_their_own(5);
        for (const int cpu : row.cpus) {
            for (u32 n = 0; n < 8; ++n) {
                EXPECT_EQ(board.read(0x6800 + n, cpu), ((p[0] >> n) & 1) | ((p[1] >> n) & 1) << 1)
                    << "cpu " << cpu << " bit " << n;
            }
        }
    }
    {
        SCOPED_TRACE("galaga chip");
        BoardRig board("galaga");
        stop_cpus();
        const std::vector<u16> p = ports_of_their_own(5);
        board.write(0x7100, 0xa1);
        board.write(0x7100, 0x71);
        EXPECT_EQ(board.read(0x7000), u8(p[4]));
        EXPECT_EQ(board.read(0x7001), u8(p[2]));
        EXPECT_EQ(board.read(0x7002), u8(p[3]));
    }
    {
        SCOPED_TRACE("digdug chip");
        BoardRig board("digdug");
        stop_cpus();
        const std::vector<u16> p = ports_of_their_own(5);
        board.write(0x7100, 0xd2);
        EXPECT_EQ(board.read(0x7000), u8(p[0]));
        EXPECT_EQ(board.read(0x7001), u8(p[1]));
        board.write(0x7100, 0xa1);
        board.write(0x7100, 0x71);
        EXPECT_EQ(board.read(0x7000), u8(p[4]));
        EXPECT_EQ(board.read(0x7001), u8(p[2])) << "raw in switch mode";
        EXPECT_EQ(board.read(0x7002), u8(p[3]));
    }
    {
        SCOPED_TRACE("xevious chip");
        BoardRig board("xevious");
        stop_cpus();
        const std::vector<u16> p = ports_of_their_own(5);
        board.write(0x7100, 0xa1);
        board.write(0x7000, 5);
        board.write(0x7100, 0x71);
        EXPECT_EQ(board.read(0x7000), u8(p[4]));
        EXPECT_EQ(board.read(0x7001), u8(p[2]));
        EXPECT_EQ(board.read(0x7002), u8(p[3]));
    }
    {
        SCOPED_TRACE("bosco chip");
        BoardRig board("bosco");
        stop_cpus();
        const std::vector<u16> p = ports_of_their_own(5);
        board.write(0x7100, 0x61);
        board.write(0x7100, 0x71);
        EXPECT_EQ(board.read(0x7000), u8(p[4] & 0x80)) << "the service switch alone";
        // The stick's code, from port 2 (up, right, down, left active low), and its buttons.
        const u8 in = u8(p[2]);
        const bool up = !(in & 1), right = !(in & 2), down = !(in & 4), left = !(in & 8);
        const u8 code = up      ? (right  ? 1
                                   : left ? 7
                                          : 0)
                        : down  ? (right  ? 3
                                   : left ? 5
                                          : 4)
                        : right ? 2
                        : left  ? 6
                                : 8;
        EXPECT_EQ(board.read(0x7001), u8(code | (in & 0x30)));
    }
}

// --- Every command's offsets, to the first one it leaves unanswered ------------------------------

// Each chip's data window at 0x7000-0x700f (Bosconian's second at 0x9000 on CPU 1) under each
// command it answers: the first and last offset of each answer and the first past them, with the
// ports holding values of their own. Offsets and commands a chip does not answer read 0xff.
struct Steps {
    std::vector<std::pair<u32, u8>> writes;  // command and data writes before the reads
};
using FromPorts = u8 (*)(const std::vector<u16>&);
struct WindowRead {
    u32 offset;
    int fixed = -1;
    FromPorts from_ports = nullptr;
};
struct ChipCase {
    const char* game;
    const char* what;
    int cpu;
    u32 window;
    Steps steps;
    std::vector<WindowRead> reads;
};

u8 port0(const std::vector<u16>& p) { return u8(p[0]); }
u8 port1(const std::vector<u16>& p) { return u8(p[1]); }
u8 port2(const std::vector<u16>& p) { return u8(p[2]); }
u8 port3(const std::vector<u16>& p) { return u8(p[3]); }
u8 port4(const std::vector<u16>& p) { return u8(p[4]); }

const ChipCase chip_cases[] = {
    {"galaga",
     "switch mode, command 0xb1",
     0,
     0x7000,
     {{{0x7100, 0xa1}, {0x7100, 0xb1}}},
     {{0, -1, port4}, {1, -1, port2}, {2, -1, port3}, {3, 0xff}, {15, 0xff}}},
    {"galaga",
     "command 0xa8 answers nothing",
     0,
     0x7000,
     {{{0x7100, 0xa8}}},
     {{0, 0xff}, {1, 0xff}, {2, 0xff}}},
    {"digdug",
     "command 0xb1",
     0,
     0x7000,
     {{{0x7100, 0xb1}}},
     {{0, 0}, {2, 0}, {3, 0xff}, {15, 0xff}}},
    {"digdug",
     "switch mode, command 0x71",
     0,
     0x7000,
     {{{0x7100, 0xa1}, {0x7100, 0x71}}},
     {{0, -1, port4}, {1, -1, port2}, {2, -1, port3}, {3, 0xff}, {15, 0xff}}},
    {"digdug",
     "command 0xd2",
     0,
     0x7000,
     {{{0x7100, 0xd2}}},
     {{0, -1, port0}, {1, -1, port1}, {2, 0xff}, {15, 0xff}}},
    {"digdug",
     "command 0xc1 answers nothing",
     0,
     0x7000,
     {{{0x7100, 0xc1}}},
     {{0, 0xff}, {2, 0xff}}},
    {"xevious",
     "command 0x74 after 0x80",
     0,
     0x7000,
     {{{0x7100, 0x74}, {0x7000, 0x80}}},
     {{0, 0}, {2, 0}, {3, 0x05}, {4, 0}, {15, 0}}},
    {"xevious",
     "command 0x74 after 0x11",
     0,
     0x7000,
     {{{0x7100, 0x74}, {0x7000, 0x11}}},
     {{3, 0x95}}},
    {"xevious",
     "switch mode, command 0xb1",
     0,
     0x7000,
     {{{0x7100, 0xa1}, {0x7000, 5}, {0x7100, 0xb1}}},
     {{0, -1, port4}, {2, -1, port3}, {3, 0xff}, {15, 0xff}}},
    {"xevious",
     "command 0xa1 answers nothing",
     0,
     0x7000,
     {{{0x7100, 0xa1}}},
     {{0, 0xff}, {1, 0xff}}},
    {"bosco",
     "chip 1, command 0x91",
     0,
     0x7000,
     {{{0x7100, 0x91}}},
     {{0, 0}, {2, 0}, {3, 0xff}, {15, 0xff}}},
    {"bosco",
     "chip 1, switch mode, command 0x71",
     0,
     0x7000,
     {{{0x7100, 0x61}, {0x7100, 0x71}}},
     {{2, 0xff}, {15, 0xff}}},
    // 7000 and 10 points: the score 7010 in its BCD digit pairs.
    {"bosco",
     "chip 1, command 0x94",
     0,
     0x7000,
     {{{0x7100, 0xc1}, {0x7100, 0x64}, {0x7000, 0xa9}, {0x7000, 0x81}, {0x7100, 0x94}}},
     {{1, 0x00}, {2, 0x70}, {3, 0x10}, {4, 0xff}, {15, 0xff}}},
    {"bosco",
     "chip 2, command 0x91",
     1,
     0x9000,
     {{{0x89cc, 0x5a}, {0x9100, 0x91}}},
     {{0, 0}, {1, 0}, {2, 0x5a}, {3, 0}, {4, 0xff}, {15, 0xff}}},
    {"bosco",
     "chip 2, command 0x82 answers nothing",
     1,
     0x9000,
     {{{0x9100, 0x82}}},
     {{0, 0xff}, {2, 0xff}}},
};

TEST(GalagaClassProbe, EachCommandAnswersAtItsOffsetsAndNoFurther) {
    for (const ChipCase& c : chip_cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game);
        stop_cpus();
        const std::vector<u16> p = ports_of_their_own(5);
        for (const auto& [address, data] : c.steps.writes) board.write(address, data, c.cpu);
        for (const WindowRead& r : c.reads) {
            const u8 expected = r.from_ports ? r.from_ports(p) : u8(r.fixed);
            EXPECT_EQ(board.read(c.window + r.offset, c.cpu), expected) << "offset " << r.offset;
        }
    }
}

// --- What a reset leaves of the custom I/O chip
// ---------------------------------------------------

// A program that counts the NMIs it takes in a word at 0x9700 (shared RAM on every one of these
// boards):   ld sp,0x9000 / jr $ ; at 0x66: ld hl,(0x9700) / inc hl / ld (0x9700),hl / retn
RomFiller nmi_counter() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
        const u8 start[] = {0x31, 0x00, 0x90, 0x18, 0xfe};
        const u8 nmi[] = {0x2a, 0x00, 0x97, 0x23, 0x22, 0x00, 0x97, 0xed, 0x45};
        std::ranges::copy(start, bytes.begin());
        std::ranges::copy(nmi, bytes.begin() + 0x66);
    };
}

u32 nmis(BoardRig& board) { return board.read(0x9700) | board.read(0x9701) << 8; }

// The chip's NMI timer is made anew at each machine reset, so that it stands idle until the
// program's next command; the command register keeps what was written.
TEST(GalagaClassProbe, AResetLeavesTheCustomIoIdleUntilItsNextCommand) {
    for (const char* game : {"galaga", "bosco", "digdug", "xevious"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, nmi_counter());
        board.run_frames(1);
        board.write(0x7100, 0x71);
        board.run_frames(2);
        ASSERT_GT(nmis(board), 200u) << "a command other than 0x10 makes NMIs every 50 us";

        request_machine_reset();
        board.run_frames(1);
        const u32 after_reset = nmis(board);
        board.run_frames(2);
        EXPECT_EQ(nmis(board), after_reset) << "no NMI after the reset";
        EXPECT_EQ(board.read(0x7100), 0x71) << "the command register keeps its value";

        board.write(0x7100, 0x71);
        board.run_frames(1);
        EXPECT_GT(nmis(board), after_reset + 200) << "the next command starts them again";
    }
}

// --- Xevious's planet map -----------------------------------------------------------------------

// The reader of ROMs 2A (0x0000), 2B (0x1000) and 2C (0x3000) of the fourth graphics region, here
// scrambled, for the latched x (0xf000 + even) and y (odd), worked out step by step.
u8 planet_by_hand(u32 x, u32 y, bool odd) {
    const auto rom = [](u32 at) { return scrambled(at); };
    const u32 col = (x & 0xfe) >> 1;
    const u32 a2b = (y & 0x7e) << 6 | col;
    const u8 a = rom(0x0000 + (a2b >> 1));
    u32 dat = u32(col & 1 ? a >> 4 : a & 0x0f) << 8;
    dat |= rom(0x1000 + a2b);
    u32 a2c = (dat & 0x1ff) << 2;
    if (odd) a2c += 0x800;
    if ((x & 1) != ((dat >> 10) & 1)) a2c |= 1;
    if ((y & 1) != ((dat >> 9) & 1)) a2c |= 2;
    const u8 c = rom(0x3000 + a2c);
    if (odd) return c;
    u8 swapped = u8((c & 0x3f) | (c >> 7 & 1) << 6 | (c >> 6 & 1) << 7);
    swapped ^= u8(((dat >> 10) & 1) << 6 | ((dat >> 9) & 1) << 7);
    return swapped;
}

TEST(GalagaClassProbe, XeviousReadsItsPlanetMapWhereItsCoordinatesPoint) {
    BoardRig board("xevious", scrambled_graphics());
    stop_cpus();
    for (const auto& [x, y] :
         {std::pair<u8, u8>{0x00, 0x00}, {0x37, 0x5a}, {0xfe, 0x81}, {0x9d, 0xff}, {0x42, 0x13}}) {
        board.write(0xf000, x);
        board.write(0xf001, y);
        EXPECT_EQ(board.read(0xf000), planet_by_hand(x, y, false)) << int(x) << ", " << int(y);
        EXPECT_EQ(board.read(0xf001), planet_by_hand(x, y, true)) << int(x) << ", " << int(y);
        // Any even and odd offset of the window alike.
        EXPECT_EQ(board.read(0xf7fe, 1), planet_by_hand(x, y, false));
    }
}

// --- The interrupt enables ---------------------------------------------------------------------

// CPU 0 counts its interrupts in the word at 0x9700, CPU 2 its NMIs in the word at 0x9710, its
// maskable interrupt left closed.
const Z80Counters first{.stack = 0x9000, .nmi = 0x9702, .irq = 0x9700, .width = 2};
const Z80Counters third{.stack = 0x9800, .nmi = 0x9710, .irq = 0x9712, .width = 2, .ei = false};

// 0x6820 bit 0 enables CPU 0's interrupt, a frame's; 0x6822 bit 0 clear enables CPU 2's NMI,
// two a frame. Dig Dug's machine reset clears the enables, Galaga's keeps them.
TEST(GalagaClassProbe, EachInterruptTakesItsEnableAsItsLatchSays) {
    for (const char* game : {"galaga", "digdug"}) {
        SCOPED_TRACE(game);
        BoardRig board(game,
                       counting_programs({{REGION_TYPE_CPU1, first}, {REGION_TYPE_CPU3, third}}));
        cpu_suspend_for_reason(1, true, SUSPEND_REASON_DISABLE);
        board.run_frames(1);
        EXPECT_EQ(first.taken_over(board, 0, 4).irqs, 0u) << "no interrupt before the enable";
        board.write(0x6820, 1);
        board.run_frames(1);
        EXPECT_EQ(first.taken_over(board, 0, 4).irqs, 4u);
        board.write(0x6823, 1);  // CPU 2 runs
        board.run_frames(1);
        EXPECT_EQ(third.taken_over(board, 0, 4).nmis, 0u) << "its NMI starts off";
        board.write(0x6822, 0);
        board.run_frames(1);
        EXPECT_EQ(third.taken_over(board, 0, 4).nmis, 8u) << "0 enables it";
        board.write(0x6822, 1);
        board.run_frames(1);
        EXPECT_EQ(third.taken_over(board, 0, 4).nmis, 0u);
        request_machine_reset();
        board.run_frames(2);
        const bool kept = std::string_view(game) == "galaga";
        EXPECT_EQ(first.taken_over(board, 0, 4).irqs, kept ? 4u : 0u) << "after a reset";
    }
}

// Dig Dug's latches at 0xa000-0xa00f of CPUs 0 and 1, by offset, each taking data bit 0: 0 and 1
// the map's select bits, 4 and 5 its colour bits; offsets 8-15 latch nothing. The map of cell 171
// is byte select x 0x400 + 171 of the map ROM, in colour (byte >> 4) + 16 x colour.
TEST(GalagaClassProbe, DigDugsLatchesPickTheMapAndItsColourByOffset) {
    struct Latch {
        u32 address;
        u8 data;
        int cpu = 0;
    };
    struct Row {
        std::vector<Latch> writes;
        u32 select, color;
    };
    const Row rows[] = {
        {{}, 0, 0},
        {{{0xa000, 1}}, 1, 0},
        {{{0xa001, 1}}, 2, 0},
        {{{0xa000, 0xff}, {0xa001, 0x01}}, 3, 0},
        {{{0xa000, 0xfe}, {0xa001, 0x02}}, 0, 0},
        {{{0xa004, 1}}, 0, 1},
        {{{0xa005, 1}}, 0, 2},
        {{{0xa004, 1}, {0xa005, 1}, {0xa001, 1}}, 2, 3},
        {{{0xa008, 1}, {0xa009, 1}, {0xa00c, 1}, {0xa00d, 1}, {0xa00f, 1}}, 0, 0},
        {{{0xa000, 1, 1}, {0xa005, 1, 1}}, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "select " << row.select << ", colour " << row.color
                                        << ", " << row.writes.size() << " writes");
        BoardRig board("digdug", scrambled_graphics());
        stop_cpus();
        board.write(0x8000 + 171, 0x7f);  // the map's tile alone
        for (const Latch& latch : row.writes) board.write(latch.address, latch.data, latch.cpu);
        board.draw();
        const u32 tile = scrambled(row.select * 0x400 + 171);
        expect_drawn(board, 2, tile, (tile >> 4) + 16 * row.color, 104, 24, tiles);
    }
}

// The credit counting of each chip, read at data offset 0 under a credit command: a coin bit held
// low counts at every read into its slot's counter, a full counter adds its slot's credits, no
// coin counts at 99 or more; start 1 takes 1 credit and then start 2 takes 2 while more than 1
// remain; free play (coins per credit below 1) sets the game's value first; the answer is the BCD
// of the credits. Port 4 active low: Galaga, Xevious and Bosconian coins in bits 4-6 and starts
// in bits 2-3; Dig Dug coins in bits 0-1 and starts in bits 4-5.
TEST(GalagaClassProbe, EachChipCountsCreditsAsItsRowSays) {
    enum Kind { write, port4, read, reads };
    struct Step {
        Kind kind;
        u32 a;  // write: address; port4: the port's value; read(s): how many
        u8 b;   // write: data; read(s): the answer, by hand
    };
    struct Case {
        const char* game;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // Galaga: 0xe1 clears the credits and takes the coinage from offset 7's write: 2 coins
        // give 3 credits; then 1 coin 9 credits up to 99; then free play at 100 (0xa0).
        {"galaga",
         {{write, 0x7100, 0xe1}, {write, 0x7001, 2}, {write, 0x7002, 3},    {write, 0x7007, 0},
          {write, 0x7100, 0x71}, {read, 1, 0x00},    {port4, 0xef, 0},      {read, 1, 0x00},
          {read, 1, 0x03},       {read, 1, 0x03},    {port4, 0xbf, 0},      {read, 1, 0x06},
          {port4, 0xfb, 0},      {read, 1, 0x05},    {port4, 0xf7, 0},      {read, 1, 0x03},
          {port4, 0xf3, 0},      {read, 1, 0x00},    {port4, 0xff, 0},      {read, 1, 0x00},
          {write, 0x7100, 0xe1}, {write, 0x7001, 1}, {write, 0x7002, 9},    {write, 0x7007, 0},
          {write, 0x7100, 0x71}, {port4, 0xdf, 0},   {reads, 10, 0x90},     {read, 1, 0x99},
          {read, 1, 0x99},       {port4, 0xfb, 0},   {read, 1, 0x98},       {write, 0x7100, 0xe1},
          {write, 0x7001, 0},    {write, 0x7007, 0}, {write, 0x7100, 0x71}, {port4, 0xff, 0},
          {read, 1, 0xa0},       {port4, 0xfb, 0},   {read, 1, 0x99},       {read, 1, 0x99}}},
        // Dig Dug: 0xc1 sets credit mode, offset 8's write the two slots' coinage: slot 1 one
        // coin 2 credits, slot 2 three coins 1 credit; 0xb1 clears the credits; free play 2.
        {"digdug", {{write, 0x7100, 0xc1}, {write, 0x7002, 0x31}, {write, 0x7003, 0xf2},
                    {write, 0x7004, 3},    {write, 0x7005, 1},    {write, 0x7008, 0},
                    {write, 0x7100, 0xb1}, {write, 0x7100, 0x71}, {port4, 0xfe, 0},
                    {read, 1, 0x02},       {read, 1, 0x04},       {port4, 0xfd, 0},
                    {read, 1, 0x04},       {read, 1, 0x04},       {read, 1, 0x05},
                    {port4, 0xef, 0},      {read, 1, 0x04},       {port4, 0xdf, 0},
                    {read, 1, 0x02},       {port4, 0xcf, 0},      {read, 1, 0x01},
                    {write, 0x7100, 0xc1}, {write, 0x7002, 0x30}, {write, 0x7008, 0},
                    {write, 0x7100, 0x71}, {port4, 0xff, 0},      {read, 1, 0x02}}},
        // Xevious: 0xa1 with offset 0 not 5 clears the credits; offset 7's write: slot 3 from
        // bytes 1-2 (2 coins, 1 credit), slot 1 from 3-4 (1 coin, 1 credit), slot 2 from 5-6
        // (1 coin, 4 credits).
        {"xevious",
         {{write, 0x7100, 0xa1}, {write, 0x7000, 0},    {write, 0x7001, 2}, {write, 0x7002, 1},
          {write, 0x7003, 1},    {write, 0x7004, 1},    {write, 0x7005, 1}, {write, 0x7006, 4},
          {write, 0x7007, 0},    {write, 0x7100, 0x71}, {port4, 0xef, 0},   {read, 1, 0x01},
          {port4, 0xdf, 0},      {read, 1, 0x05},       {port4, 0xbf, 0},   {read, 1, 0x05},
          {read, 1, 0x06},       {port4, 0x8f, 0},      {read, 1, 0x11},    {port4, 0xff, 0},
          {write, 0x7100, 0xa1}, {write, 0x7000, 1},    {write, 0x7003, 0}, {write, 0x7007, 0},
          {write, 0x7100, 0x71}, {read, 1, 0x02}}},
        // Bosconian chip 1: each coin bit low adds a credit, up to 99.
        {"bosco",
         {{write, 0x7100, 0x91},
          {write, 0x7100, 0x71},
          {read, 1, 0x00},
          {port4, 0xef, 0},
          {read, 1, 0x01},
          {port4, 0x8f, 0},
          {read, 1, 0x04},
          {reads, 31, 0x97},
          {read, 1, 0x99},
          {read, 1, 0x99},
          {port4, 0xf3, 0},
          {read, 1, 0x96}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        stop_cpus();
        set_port(4, 0xff);
        int n = 0;
        for (const Step& step : c.steps) {
            ++n;
            switch (step.kind) {
            case write: board.write(step.a, step.b); break;
            case port4: set_port(4, u16(step.a)); break;
            case read:
            case reads: {
                u8 answer = 0;
                for (u32 i = 0; i < step.a; ++i) answer = board.read(0x7000);
                EXPECT_EQ(answer, step.b) << "step " << n;
                break;
            }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
