// The Namco boards whose HD63701 plays the sound and reads the controls (System 86, Pac-Land, Sky
// Kid, Baraduke) against the values their description gives, worked out here by hand: where each
// layer lands and which way it faces with the screen flipped and not, and every port where the
// MCU's handlers read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/cpu_interface.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "cpu/m6800/m6800.h"
#include "drivers/namco/layout_probe.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// A stretch of a region filled with one byte, over graphics of 0 and the rig's PROMs.
struct Fill {
    int region;
    u32 from;
    u32 to;
    u8 value;
};

RomFiller filled(std::vector<Fill> fills) {
    return [fills](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0x00)(file, bytes);
        for (const Fill& f : fills) {
            if (file.region->region != f.region) continue;
            for (u32 i = 0; i < bytes.size(); ++i) {
                const u32 at = file.entry->offset + i;
                if (at >= f.from && at < f.to) bytes[i] = f.value;
            }
        }
    };
}

// System 86's layers 0 and 1 all clear (pen 7): the first two thirds of their ROM ones, the third
// (stored inverted) zeros.
const std::vector<Fill> system86_upper_layers_clear{{REGION_TYPE_GFX1, 0, 0x10000, 0xff}};

// Baraduke's text clear (pen 3), and with it layer 0 (pen 7) where layer 1 is to show.
const std::vector<Fill> baraduke_text_clear{{REGION_TYPE_GFX1, 0, 0x10000, 0xff}};
const std::vector<Fill> baraduke_text_and_layer_0_clear{{REGION_TYPE_GFX1, 0, 0x10000, 0xff},
                                                        {REGION_TYPE_GFX2, 0, 0x4000, 0xff},
                                                        {REGION_TYPE_GFX2, 0x8000, 0xa000, 0xff}};

struct Write {
    u32 address;
    u8 data;
};

struct Place {
    const char* game;
    std::vector<Fill> fills;
    std::vector<Write> writes;    // upright
    std::vector<Write> flipping;  // flip the screen, then what the flipped picture needs
    ElementUse element;
    ElementUse flipped_element;  // Sky Kid's text takes the flipped half of its set
    Rectangle upright;           // where the element's own top left pixel shows
    std::optional<Rectangle> flipped;
    bool kept = false;  // the board keeps its tiles drawn until they are written again
};

// Where the element's own top left pixel shows on a board that redraws a tile only when it is
// written: the pixel is marked first, and the tile written after.
Rectangle marked_corner(BoardRig& board, const Place& row) {
    GraphicsElement* const gfx = Machine->gfx[row.element.set];
    const u8 marked = gfx->pixels_of(row.element.code)[0] ^= 1;
    gfx_compute_pens_used(gfx, row.element.code);
    for (const Write& w : row.writes) board.write(w.address, w.data);
    board.draw();
    return board.extent_of(gfx->colortable[row.element.color * gfx->pens_per_color + marked]);
}

// A flipped tilemap mirrors the scrolled layer across the screen: a tile's own top left pixel,
// upright at (x, y) with a scroll, lands at (287 - x, 223 - y) with the same scroll.
const Place places[] = {
    // System 86, layer 0, tile (30, 10): scrolled by 0 + 36 - 16 and 0 + 9 + 16, the same when
    // flipped. The flip is bit 0 of the sprite control byte at 0x5ff6.
    {"hopmappy",
     {},
     {{0x0000 + 2 * (10 * 64 + 30), 0x41}, {0x0001 + 2 * (10 * 64 + 30), 4}},
     {{0x5ff6, 1}},
     {0, 0x41, 4},
     {0, 0x41, 4},
     pixel(220, 55),
     pixel(67, 168)},
    // Layer 2, tile (30, 10): 37 and 9 either way up.
    {"hopmappy",
     system86_upper_layers_clear,
     {{0x2000 + 2 * (10 * 64 + 30), 0x42}, {0x2001 + 2 * (10 * 64 + 30), 4}},
     {{0x5ff6, 1}},
     {1, 0x42, 4},
     {1, 0x42, 4},
     pixel(219, 55),
     pixel(68, 168)},
    // A sprite: element 4 x 3 of bank 0, x 200, y -125 + 16; at (x - 67, 209 + y). Flipped, the
    // control byte also takes 256 from the y scroll: at (429 - x, 257 - y), turned.
    {"hopmappy",
     {},
     {{0x5800 + 5, 3}, {0x5800 + 6, 6 << 1}, {0x5800 + 7, 200}, {0x5800 + 9, 125}},
     {{0x5ff6, 1}},
     {2, 12, 6},
     {2, 12, 6},
     pixel(133, 100),
     pixel(244, 125)},
    // Turned in x, a single-width sprite starts 16 further left and its part 16 further right.
    {"hopmappy",
     {},
     {{0x5800 + 4, 0x20},
      {0x5800 + 5, 3},
      {0x5800 + 6, 6 << 1},
      {0x5800 + 7, 200},
      {0x5800 + 9, 125}},
     {{0x5ff6, 1}},
     {2, 12, 6},
     {2, 12, 6},
     pixel(148, 100),
     pixel(229, 125)},

    // Pac-Land: no flip. The back tile (10, 10) scrolled by 2, under a front playfield made
    // clear; the front tile (10, 10) by 0; a sprite at x - 48, 233 - y.
    {"pacland",
     {{REGION_TYPE_PROMS, 0xc00, 0xc01, 0xff}},
     {{0x1000 + 2 * (10 * 64 + 10), 0x11}, {0x1001 + 2 * (10 * 64 + 10), 4 << 1}},
     {},
     {1, 0x11, 4},
     {},
     pixel(82, 80),
     std::nullopt,
     true},
    {"pacland",
     {},
     {{0x0000 + 2 * (10 * 64 + 10), 0x12}, {0x0001 + 2 * (10 * 64 + 10), 4 << 1}},
     {},
     {0, 0x12, 4},
     {},
     pixel(80, 80),
     std::nullopt,
     true},
    // The scroll registers by their address: 0x3a00-0x3a01 the back layer's (the address's bit 0
    // the scroll's bit 8), 0x3800-0x3801 the front one's; 0x3802 and 0x3a02 no register. The back
    // tile at 82 - scroll, the front at 80 - scroll, modulo 512.
    {"pacland",
     {{REGION_TYPE_PROMS, 0xc00, 0xc01, 0xff}},
     {{0x1000 + 2 * (10 * 64 + 10), 0x11}, {0x1001 + 2 * (10 * 64 + 10), 4 << 1}, {0x3a00, 8}},
     {},
     {1, 0x11, 4},
     {},
     pixel(74, 80),
     std::nullopt,
     true},
    {"pacland",
     {{REGION_TYPE_PROMS, 0xc00, 0xc01, 0xff}},
     {{0x1000 + 2 * (10 * 64 + 10), 0x11},
      {0x1001 + 2 * (10 * 64 + 10), 4 << 1},
      {0x3a01, 0xf8},
      {0x3800, 0x40},
      {0x3801, 0x40},
      {0x3a02, 0x40}},
     {},
     {1, 0x11, 4},
     {},
     pixel(90, 80),
     std::nullopt,
     true},
    {"pacland",
     {},
     {{0x0000 + 2 * (10 * 64 + 10), 0x12}, {0x0001 + 2 * (10 * 64 + 10), 4 << 1}, {0x3800, 8}},
     {},
     {0, 0x12, 4},
     {},
     pixel(72, 80),
     std::nullopt,
     true},
    {"pacland",
     {},
     {{0x0000 + 2 * (10 * 64 + 10), 0x12},
      {0x0001 + 2 * (10 * 64 + 10), 4 << 1},
      {0x3801, 0xf8},
      {0x3a00, 0x40},
      {0x3a01, 0x40},
      {0x3802, 0x40}},
     {},
     {0, 0x12, 4},
     {},
     pixel(88, 80),
     std::nullopt,
     true},
    {"pacland",
     {},
     {{0x2700, 0x12}, {0x2701, 6}, {0x2f00, 150}, {0x2f01, 100}},
     {},
     {2, 0x12, 6},
     {},
     pixel(52, 83),
     std::nullopt},

    // Sky Kid: the tile (30, 10), code 0x41 and colour 5 from attribute 0x0a, scrolled by the
    // addresses written: x 5 + 35, y 0 + 27; flipped (5 ^ 1) + 35 and 0 + 27, so at the mirror of
    // (201, 53), where x 4 + 35 puts it upright.
    {"skykid",
     {},
     {{0x2000 + 10 * 64 + 30, 0x41}, {0x2800 + 10 * 64 + 30, 0x0a}, {0x6205, 0}, {0x6000, 0}},
     {{0xa001, 0}, {0x6205, 0}, {0x6000, 0}},
     {1, 0x41, 5},
     {1, 0x41, 5},
     pixel(200, 53),
     pixel(86, 170)},
    // The text cell of row 5, column 10 at screen cell (12, 3); flipped at (23, 24), drawn with
    // the code 256 on and not turned.
    {"skykid",
     {},
     {{0x4000 + 170, 0x41}, {0x4400 + 170, 5}},
     {{0xa001, 0}},
     {0, 0x41, 5},
     {0, 0x141, 5},
     pixel(96, 24),
     pixel(184, 192)},
    // A sprite at x - 72, 215 - y; flipped in place, turned.
    {"skykid",
     {},
     {{0x4f80, 0x12}, {0x4f81, 6}, {0x5780, 150}, {0x5781, 100}},
     {{0xa001, 0}},
     {2, 0x12, 6},
     {2, 0x12, 6},
     pixel(28, 65),
     pixel(43, 80)},

    // Baraduke: layer 0's tile (30, 10) scrolled by 0 + 26 and 0 + 25; flipped by 0 + 23 and
    // 0 + 25, the mirror of (217, 55). The flip is bit 0 of the sprite control byte at 0x1ff6.
    {"baraduke",
     baraduke_text_clear,
     {{0x2000 + 2 * (10 * 64 + 30), 0x41},
      {0x2001 + 2 * (10 * 64 + 30), 4},
      {0xb000, 0},
      {0xb001, 0},
      {0xb002, 0}},
     {{0x1ff6, 1}, {0xb000, 0}, {0xb001, 0}, {0xb002, 0}},
     {1, 0x41, 4},
     {1, 0x41, 4},
     pixel(214, 55),
     pixel(70, 168)},
    // Layer 1's tile (30, 10), its second set from attribute bit 1: 24 and 25; flipped 21 and 25,
    // the mirror of (219, 55).
    {"baraduke",
     baraduke_text_and_layer_0_clear,
     {{0x3000 + 2 * (10 * 64 + 30), 0x42},
      {0x3001 + 2 * (10 * 64 + 30), 6},
      {0xb004, 0},
      {0xb005, 0},
      {0xb006, 0}},
     {{0x1ff6, 1}, {0xb004, 0}, {0xb005, 0}, {0xb006, 0}},
     {4, 0x42, 6},
     {4, 0x42, 6},
     pixel(216, 55),
     pixel(68, 168)},
    // The text, colour (5 & 0x7f) << 2; flipped at (23, 24), turned.
    {"baraduke",
     {},
     {{0x4800 + 170, 0x41}, {0x4c00 + 170, 5}},
     {{0x1ff6, 1}},
     {0, 0x41, 20},
     {0, 0x41, 20},
     pixel(96, 24),
     pixel(191, 199)},
    // A sprite of priority 1: x 200 + 16, y -125 + 16, at (x - 87, 209 + y). Flipped, with the
    // y scroll byte 65 (less 256) and the y byte 50, y is -50 + 16 + 191, at (445 - x, 257 - y),
    // turned.
    {"baraduke",
     baraduke_text_clear,
     {{0x1800 + 4, 1}, {0x1800 + 5, 3}, {0x1800 + 6, 6 << 1}, {0x1800 + 7, 200}, {0x1800 + 9, 125}},
     {{0x1ff6, 1}, {0x1ff7, 65}, {0x1800 + 9, 50}},
     {5, 12, 6},
     {5, 12, 6},
     pixel(129, 100),
     pixel(244, 115)},
};

TEST(NamcoMcuBoardsProbe, EveryLayerLandsWhereItsCellAndFlipPutIt) {
    for (const Place& row : places) {
        SCOPED_TRACE(testing::Message()
                     << row.game << " set " << row.element.set << " code " << row.element.code);
        BoardRig board(row.game, filled(row.fills));
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        if (row.kept) {
            EXPECT_EQ(marked_corner(board, row), row.upright);
            continue;
        }
        for (const Write& w : row.writes) board.write(w.address, w.data);
        EXPECT_EQ(corner_of(row.element), row.upright) << "upright";
        if (!row.flipped) continue;
        // A flip taken from sprite RAM counts from the next frame.
        board.write(row.flipping[0].address, row.flipping[0].data);
        board.draw();
        for (const Write& w : std::span(row.flipping).subspan(1)) board.write(w.address, w.data);
        EXPECT_EQ(corner_of(row.flipped_element), *row.flipped) << "flipped";
    }
}

// A Sky Kid sprite partly off each edge of the 288 x 224 screen, in each of its own flips (bits 0
// and 1 of 0x5f80), at x = nine bits - 72 and y = 215 - y byte: the column or row on the edge
// shows, the one before it nowhere. The y byte is eight bits, so a sprite whose byte puts it more
// than its height above the top stands 256 lines lower, across the bottom: y byte 252 is line
// -37, the same as 219, and 248 is 223. The others are hidden by codes of 384 on. On the flipped
// screen the program mirrors the places itself, and each part shows at the opposite edge.
TEST(NamcoMcuBoardsProbe, ASkyKidSpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left", 68, 100, 4, 5, 3, 5, 0, 120},
        {"right", 356, 100, 3, 5, 4, 5, 287, 120},
        {"top", 182, 221, 5, 6, 5, 5, 115, 0},
        {"bottom", 182, 0, 5, 8, 5, 9, 115, 223},
        {"bottom, y 252", 182, 252, 5, 4, 5, 5, 115, 223},
        {"bottom, y 248", 182, 248, 5, 0, 5, 1, 115, 223},
    };
    expect_sprite_edges(
        "skykid", edges, {.set = 2, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (int cpu = 0; cpu < cpu_count; ++cpu) {
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            }
            for (u32 n = 1; n < 64; ++n) {
                b.write(0x4f80 + 2 * n, 0x80);
                b.write(0x5f80 + 2 * n, 0x80);
            }
            b.write_bytes(0x4f80, {0x12, 6});
            b.write_bytes(0x5780, {u8(e.y), u8(e.x)});
            b.write_bytes(0x5f80, {u8(flip_x | flip_y << 1), u8(e.x >> 8)});
        },
        graphics_of(0x00),
        // Flipped (0xa001), the sprite turns in place and the program writes its place mirrored:
        // the left dot x - 72 at 287 - (x - 72) - 15, so x 416 - x (nine bits), and the top line
        // 215 - y at 223 - (215 - y) - 15, so y 222 - y (eight bits).
        [](BoardRig& b) {
            const u32 x = u32(b.read(0x5781) | (b.read(0x5f81) & 1) << 8), y = b.read(0x5780);
            b.write(0xa001, 0);
            b.write_bytes(0x5780, {u8(222 - y), u8(416 - x)});
            b.write(0x5f81, u8((416 - x) >> 8 & 1));
        });
}

// A single Pac-Land sprite partly off each edge of its clip (dots 24-311, lines 40-231 of the
// 336 x 256 raster), in each of its own flips (bits 0 and 1 of 0x3700), at x = nine bits - 48 and
// y = 233 - y byte: the column or row on the edge shows, the one before it nowhere. The board has
// no flipped screen.
TEST(NamcoMcuBoardsProbe, APacLandSpritePartlyOffEachEdgeOfItsClipShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left", 68, 100, 4, 5, 3, 5, 24, 138},
        {"right", 356, 100, 3, 5, 4, 5, 311, 138},
        {"top", 182, 199, 5, 6, 5, 5, 139, 40},
        {"bottom", 182, 10, 5, 8, 5, 9, 139, 231},
    };
    expect_sprite_edges(
        "pacland", edges, {.set = 2, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (int cpu = 0; cpu < cpu_count; ++cpu) {
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            }
            b.write_bytes(0x2700, {0x12, 6});
            b.write_bytes(0x2f00, {u8(e.y), u8(e.x)});
            b.write_bytes(0x3700, {u8(flip_x | flip_y << 1), u8(e.x >> 8)});
        },
        graphics_of(0x00));
}

// A Pac-Land sprite of two rows (attribute bit 3) or two columns (bit 2) across each edge of its
// clip (dots 24-311, lines 40-231), in each of its own flips. A tall sprite's upper row stands at
// 217 - y byte and its lower row at 233 - y byte; a wide one's left column at nine-bit x - 48 and
// its right one at x - 32; the element of the part in column c and row r is code + (c XOR flip x)
// + 2 (r XOR flip y). The pixel of the part on the edge shows, the one past it nowhere. The y byte
// is eight bits on a raster of 256 lines, so an upper row placed above the top stands 256 lines
// lower: y bytes 255 and 242 put it at lines 218 and 231, with 14 rows and 1 row showing (taken
// as plain numbers, lines -38 and -25, the whole sprite would lie above the clip). Only the upper
// row comes round: a tall sprite at 241 (upper row at 232, lower at -8) and a single one at 255
// (line -22, 256 lower at 234) show nothing.
TEST(NamcoMcuBoardsProbe, APacLandSpriteOfTwoPartsStandsAcrossEachEdgeOfItsClip) {
    struct Edge {
        const char* what;
        int x, y;
        u8 size;                                 // attribute bits 2-3
        int c, r;                                // the part
        int column, row, past_column, past_row;  // of the part as drawn
        int screen_x, screen_y;  // where (column, row) shows; y -1 where nothing of it does
    };
    const Edge edges[] = {
        {"bottom, y 0", 182, 0, 8, 0, 0, 5, 14, 5, 15, 139, 231},
        {"bottom, y 16, lower row", 182, 16, 8, 0, 1, 5, 14, 5, 15, 139, 231},
        {"bottom, y 255", 182, 255, 8, 0, 0, 5, 13, 5, 14, 139, 231},
        {"bottom, y 242", 182, 242, 8, 0, 0, 5, 0, 5, 1, 139, 231},
        {"top, y 192", 182, 192, 8, 0, 0, 5, 15, 5, 14, 139, 40},
        {"top, y 208, lower row", 182, 208, 8, 0, 1, 5, 15, 5, 14, 139, 40},
        {"hidden, y 241", 182, 241, 8, 0, 0, 5, 0, 5, 15, 139, -1},
        {"hidden, single, y 255", 182, 255, 0, 0, 0, 5, 0, 5, 15, 139, -1},
        {"left, left column", 68, 100, 4, 0, 0, 4, 5, 3, 5, 24, 138},
        {"left, right column", 52, 100, 4, 1, 0, 4, 5, 3, 5, 24, 138},
        {"right, left column", 356, 100, 4, 0, 0, 3, 5, 4, 5, 311, 138},
        {"right, right column", 340, 100, 4, 1, 0, 3, 5, 4, 5, 311, 138},
    };
    BoardRig board("pacland", graphics_of(0x00));
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    for (const Edge& e : edges) {
        for (u32 flips = 0; flips < 4; ++flips) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << e.what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
            board.write_bytes(0x2700, {0x10, 6});
            board.write_bytes(0x2f00, {u8(e.y), u8(e.x)});
            board.write_bytes(0x3700, {u8(flip_x | flip_y << 1 | e.size), u8(e.x >> 8)});
            const bool wide = e.size & 4, tall = e.size & 8;
            const u32 code = 0x10 + (wide && (e.c != 0) != flip_x ? 1 : 0) +
                             (tall && (e.r != 0) != flip_y ? 2 : 0);
            const ElementUse use{.set = 2, .code = code, .color = 6};
            const auto own = [&](int column, int row) {
                return own_pixel_of(use, flip_x ? 15 - column : column, flip_y ? 15 - row : row);
            };
            EXPECT_EQ(own(e.column, e.row),
                      e.screen_y < 0 ? nowhere : pixel(e.screen_x, e.screen_y));
            EXPECT_EQ(own(e.past_column, e.past_row), nowhere);
        }
    }
}

// A Baraduke sprite partly off each edge of the 288 x 224 screen, in each of its own flips (byte
// 4 bit 5, byte 8 bit 0), upright and on the flipped screen. Upright, with the sprite scrolls at 0
// in x and 2 in y, the sprite's left dot is nine-bit x + 16 - 87 (a flipped single-width sprite
// starts 16 left and its part 16 right, the same place), and its top line 209 + 16 - y byte - 2,
// 16 lower when it is turned in y (dy 16 and the 16 added all the same). Flipped (0x1ff6 bit 0,
// which also takes 256 from the y scroll), the program writes the x scroll 86 more and the y scroll
// byte 2 less: at (445 - px, 257 - (dy + y)), turned, that is the mirror of the upright place,
// each part at the opposite edge. The other 126 entries draw clear tiles.
TEST(NamcoMcuBoardsProbe, ABaradukeSpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left", 67, 100, 4, 5, 3, 5, 0, 105},      {"right", 355, 100, 3, 5, 4, 5, 287, 105},
        {"top", 182, -5, 5, 5, 5, 4, 116, 0},       {"top, by 15", 182, -15, 5, 15, 5, 14, 116, 0},
        {"bottom", 182, 220, 5, 3, 5, 4, 116, 223},
    };
    // Metro-Cross draws its sprites as Baraduke does.
    for (const char* game : {"baraduke", "metrocrs"}) {
        expect_sprite_edges(
            game, edges, {.set = 5, .code = 12, .color = 6, .clear_pen = 15},
            own_flip_x | own_flip_y,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (int cpu = 0; cpu < cpu_count; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
                // The top line is 223 - y byte, 16 more when turned in y.
                const int y_byte = 223 - e.y + (flip_y ? 16 : 0);
                b.write_bytes(0x1800 + 4, {u8(1 | flip_x << 5), 3, u8(6 << 1 | e.x >> 8), u8(e.x),
                                           u8(flip_y), u8(y_byte)});
                b.write_bytes(0x1ff4, {0, 0, 0, 2});
            },
            graphics_of(0xff),
            [](BoardRig& b) {
                b.write_bytes(0x1ff4, {0, 86, 1, 0});
            });
    }
}

// A System 86 sprite of one 16 x 16 part partly off each edge of the 288 x 224 screen, in each of
// its own flips (byte 4 bit 5, byte 8 bit 0), with the sprite scrolls 0 across and 10 down: its
// left dot is nine-bit x - 67 (a turned one starts 16 left and its part 16 right, the same place),
// its top line 209 + 16 - y byte - 10, 16 lower when it is turned in y (dy 16 with the 16 added all
// the same). The line counter is eight bits: a part shows on the lines its top reaches round the
// 256-line raster, so a sprite turned in y leaves the top edge row by row (y byte 246: top -15),
// as an upright one does. Flipped (0x5ff6 bit 0, which also takes 256 from the y scroll), the
// program writes the x scroll 90 more and the y scroll byte 2 less: at (429 - px, 257 - (dy + y)),
// turned, that is the mirror of the upright place, each part at the opposite edge. The other 126
// entries draw clear tiles.
TEST(NamcoMcuBoardsProbe, ASystem86SpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left", 52, 100, 15, 5, 14, 5, 0, 105},
        {"right", 354, 100, 0, 5, 1, 5, 287, 105},
        {"top, by 15", 172, -15, 5, 15, 5, 14, 110, 0},
        {"top, by 5", 172, -5, 5, 5, 5, 4, 110, 0},
        {"bottom", 172, 214, 5, 9, 5, 10, 110, 223},
        {"bottom, by 15", 172, 223, 5, 0, 5, 1, 110, 223},
    };
    for (const char* game : {"hopmappy", "rthunder"}) {
        expect_sprite_edges(
            game, edges, {.set = 2, .code = 12, .color = 6, .clear_pen = 15},
            own_flip_x | own_flip_y,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (int cpu = 0; cpu < cpu_count; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
                const int y_byte = (215 + (flip_y ? 16 : 0) - e.y) & 0xff;
                b.write_bytes(0x5800 + 4, {u8(flip_x << 5), 3, u8(6 << 1 | e.x >> 8), u8(e.x),
                                           u8(flip_y), u8(y_byte)});
                b.write_bytes(0x5ff4, {0, 0, 0, 10});
            },
            graphics_of(0xff),
            [](BoardRig& b) {
                b.write_bytes(0x5ff4, {0, 90, 1, 8});
            });
    }
    // A tall sprite (byte 8 bit 2: its upper part at 209 + y - 10, its lower 16 lines below, no 16
    // added) across the bottom and the top: y byte 233 puts the upper part's top on line 222
    // (-34 round the raster), so that its rows 0 and 1 show; 229 its lower part's rows 14 and 15
    // on lines 0 and 1.
    struct Tall {
        int y_byte;
        u32 element;
        int row, past_row, line;
    };
    for (const Tall t : {Tall{233, 12, 1, 2, 223}, Tall{229, 14, 14, 13, 0}}) {
        SCOPED_TRACE(testing::Message() << "tall, y byte " << t.y_byte);
        BoardRig board("hopmappy", graphics_of(0xff));
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.write_bytes(0x5800 + 4, {0, 3, 6 << 1, 167, 4, u8(t.y_byte)});
        board.write_bytes(0x5ff4, {0, 0, 0, 10});
        const ElementUse use{.set = 2, .code = t.element, .color = 6, .clear_pen = 15};
        EXPECT_EQ(own_pixel_of(use, 5, t.row), pixel(105, t.line));
        EXPECT_EQ(own_pixel_of(use, 5, t.past_row), nowhere);
    }
    // Past 480 the nine-bit x is taken 512 less: x 510 is -2, and with the sprite x scroll at 60
    // its left dot lies at -2 + 60 - 67 = -9, column 9 on dot 0.
    {
        SCOPED_TRACE("x 510, x scroll 60");
        BoardRig board("hopmappy", graphics_of(0xff));
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.write_bytes(0x5800 + 4, {0, 3, 6 << 1 | 1, 510 - 256, 0, 115});
        board.write_bytes(0x5ff4, {0, 60, 0, 10});
        const ElementUse use{.set = 2, .code = 12, .color = 6, .clear_pen = 15};
        EXPECT_EQ(own_pixel_of(use, 9, 5), pixel(0, 105));
        EXPECT_EQ(own_pixel_of(use, 8, 5), nowhere);
    }
}

// A wide System 86 sprite (byte 4 bit 7: elements 4 x code and the next, side by side; turned in x
// (bit 5), the first element stands on the right at x + 16 and the second on the left, each drawn
// turned) partly off the left and right edges, and one both wide and tall (byte 8 bit 2: the next
// two elements 16 lines below) across the left edge: each part's own left dot at its px - 67 with
// the sprite scrolls 0 across and 10 down, as above; on the flipped screen with the program's
// scrolls (90 across, 8 down with 0x5ff6 bit 0) each pixel lands at the mirror of its upright
// place, the parts at the opposite edge. Each row: the element, its pixel at the edge and the
// pixel just past it, which shows nowhere.
TEST(NamcoMcuBoardsProbe, AWideSystem86SpritePartlyOffTheSideEdgesShowsItsParts) {
    struct Row {
        const char* what;
        int x;
        bool flip_x, tall;
        u32 element;
        int own_x, own_y, screen_x, screen_y;
        u32 past_element;
        int past_x, past_y;
    };
    constexpr Row rows[] = {
        // Left dot -20: the first part wholly off, the second's column 4 on dot 0.
        {"left, second part", 47, false, false, 13, 4, 5, 0, 105, 13, 3, 5},
        {"left, first part", 47, false, false, 13, 4, 5, 0, 105, 12, 15, 5},
        // Left dot -5: the first part's column 5 on dot 0.
        {"left, by 5", 62, false, false, 12, 5, 5, 0, 105, 12, 4, 5},
        // Turned: the first element on the right, from -4, turned: its column 11 on dot 0.
        {"left, flip x", 47, true, false, 12, 11, 5, 0, 105, 12, 12, 5},
        {"left, flip x, second part", 47, true, false, 12, 11, 5, 0, 105, 13, 0, 5},
        // Left dot 280: the first part's column 7 on dot 287, the second wholly off.
        {"right", 347, false, false, 12, 7, 5, 287, 105, 12, 8, 5},
        {"right, second part", 347, false, false, 12, 7, 5, 287, 105, 13, 0, 5},
        // Left dot 270: the second part from 286, its column 1 on dot 287.
        {"right, by 2", 337, false, false, 13, 1, 5, 287, 105, 13, 2, 5},
        // Turned: the second element on the left, from 280, turned: its column 8 on dot 287.
        {"right, flip x", 347, true, false, 13, 8, 5, 287, 105, 13, 7, 5},
        {"right, flip x, first part", 347, true, false, 13, 8, 5, 287, 105, 12, 15, 5},
        // Wide and tall, left dot -20, top line 100: the lower right element's column 4.
        {"left, tall", 47, false, true, 15, 4, 5, 0, 121, 15, 3, 5},
        {"left, tall, lower left", 47, false, true, 15, 4, 5, 0, 121, 14, 15, 5},
    };
    for (const char* game : {"hopmappy", "rthunder"}) {
        for (const bool flipped : {false, true}) {
            for (const Row& row : rows) {
                SCOPED_TRACE(testing::Message()
                             << game << ", " << row.what << (flipped ? ", screen flipped" : ""));
                BoardRig board(game, graphics_of(0xff));
                for (int cpu = 0; cpu < cpu_count; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
                // The top line 209 + 16 - y byte - 10 (a tall sprite: no 16 added).
                const u8 y_byte = row.tall ? 99 : 115;
                board.write_bytes(
                    0x5800 + 4, {u8(0x80 | row.flip_x << 5), 3, u8(6 << 1 | row.x >> 8), u8(row.x),
                                 u8(row.tall << 2), y_byte});
                board.write_bytes(0x5ff4, {0, 0, 0, 10});
                if (flipped) board.write_bytes(0x5ff4, {0, 90, 1, 8});
                const ElementUse use{.set = 2, .code = row.element, .color = 6, .clear_pen = 15};
                const ElementUse past{
                    .set = 2, .code = row.past_element, .color = 6, .clear_pen = 15};
                EXPECT_EQ(own_pixel_of(use, row.own_x, row.own_y),
                          flipped ? pixel(287 - row.screen_x, 223 - row.screen_y)
                                  : pixel(row.screen_x, row.screen_y));
                EXPECT_EQ(own_pixel_of(past, row.past_x, row.past_y), nowhere);
            }
        }
    }
}

// --- Every port where the MCU's handlers read it -------------------------------------------------

using P = std::vector<u16>;

u32 b(u32 value, int n) { return (value >> n) & 1; }

// System 86: the switch banks (ports 2 and 3) reach the MCU's two bytes by their even bits, then
// their odd ones, inverted.
u8 system86_dsw0(const P& p) {
    const u32 a = p[2], w = p[3];
    return u8(~(b(a, 0) << 4 | b(a, 2) << 5 | b(a, 4) << 6 | b(a, 6) << 7 | b(w, 0) | b(w, 2) << 1 |
                b(w, 4) << 2 | b(w, 6) << 3));
}
u8 system86_dsw1(const P& p) {
    const u32 a = p[2], w = p[3];
    return u8(~(b(w, 1) | b(w, 3) << 1 | b(w, 5) << 2 | b(w, 7) << 3 | b(a, 1) << 4 | b(a, 3) << 5 |
                b(a, 5) << 6 | b(a, 7) << 7));
}

struct McuPorts {
    const char* game;
    int mcu;
    u32 io;  // where the YM2151 and the ports lie
};

TEST(NamcoMcuBoardsProbe, EverySystem86PortReadsWhereItsMcuHandlerReadsIt) {
    for (const McuPorts& row : {McuPorts{"hopmappy", 2, 0x2000}, McuPorts{"skykiddx", 2, 0x2000},
                                McuPorts{"roishtar", 2, 0x6000}, McuPorts{"genpeitd", 2, 0x2800},
                                McuPorts{"rthunder", 2, 0x2000}, McuPorts{"wndrmomo", 2, 0x3800}}) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        const P p = ports_of_their_own(5);
        EXPECT_EQ(board.read(row.io + 0x20, row.mcu), u8(p[0]));
        EXPECT_EQ(board.read(row.io + 0x21, row.mcu), u8(p[1]));
        EXPECT_EQ(board.read(row.io + 0x30, row.mcu), system86_dsw0(p));
        EXPECT_EQ(board.read(row.io + 0x31, row.mcu), system86_dsw1(p));
        EXPECT_EQ(board.in(M6801_PORT1, row.mcu), u8(p[4]));
        EXPECT_EQ(board.in(M6801_PORT1 + 1, row.mcu), 0xff);
    }
}

TEST(NamcoMcuBoardsProbe, EveryPacLandPortReadsWhereItsMcuHandlerReadsIt) {
    BoardRig board("pacland");
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const P p = ports_of_their_own(5);
    EXPECT_EQ(board.read(0xd000, 1), u8(~((p[0] & 0xf0) | p[1] >> 4)));
    EXPECT_EQ(board.read(0xd001, 1), u8(~(p[0] << 4 | (p[1] & 0x0f))));
    EXPECT_EQ(board.read(0xd002, 1), u8(p[2]));
    EXPECT_EQ(board.read(0xd003, 1), u8(p[3]));
    EXPECT_EQ(board.in(M6801_PORT1, 1), u8(p[4]));
    EXPECT_EQ(board.in(M6801_PORT1 + 1, 1), 0xff);
}

// Sky Kid and Baraduke: a write of 0x60 | n to the MCU's port 1 selects what port 1 reads: five
// bits of the switches at a time, from X (bits 0-7), Y (8-15) and port 2 (16-19), the first bit
// in bit 4; then ports 3, 5 and 4 whole; all inverted.
u8 multiplexed(const P& p, int x, int y, u32 select) {
    if (select == 7) return 0xff;
    if (select >= 4) {
        constexpr int whole[3] = {3, 5, 4};
        return u8(~p[size_t(whole[select - 4])]);
    }
    const u32 stream =
        u32(p[size_t(x)] & 0xff) | u32(p[size_t(y)] & 0xff) << 8 | u32(p[2] & 0x0f) << 16;
    u32 five = 0;
    for (u32 n = 0; n < 5; ++n) five |= b(stream, int(5 * select + n)) << (4 - n);
    return u8(~five);
}

TEST(NamcoMcuBoardsProbe, EverySkyKidAndBaradukePortReadsWhereItsSelectorSays) {
    struct Multiplexer {
        const char* game;
        int x;
        int y;
    };
    for (const Multiplexer& row : {Multiplexer{"skykid", 1, 0}, Multiplexer{"drgnbstr", 1, 0},
                                   Multiplexer{"baraduke", 0, 1}, Multiplexer{"metrocrs", 0, 1}}) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        const P p = ports_of_their_own(6);
        for (u32 select = 0; select < 8; ++select) {
            board.out(M6801_PORT1, u8(0x60 | select), 1);
            EXPECT_EQ(board.in(M6801_PORT1, 1), multiplexed(p, row.x, row.y, select))
                << "selector " << select;
        }
    }
}

// --- Every layout, pixel by pixel
// ------------------------------------------------------------------

// Scrambled graphics in the regions given, zeros in the others (so that they draw clear or
// nothing over what is probed), with these PROM bytes.
RomFiller scrambled_in(std::vector<int> regions, std::vector<std::pair<u32, u8>> proms = {}) {
    return [regions, proms](const RomFile& file, std::span<u8> bytes) {
        scrambled_graphics(~0u, proms)(file, bytes);
        const int region = file.region->region;
        if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
        if (std::ranges::find(regions, region) == regions.end()) std::ranges::fill(bytes, 0);
    };
}

void stop_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

const Words two_bit_tiles{{0, 4}, run(64, 4) + run(0, 4), run(0, 8, 8), 128};
const std::vector<u32> sprite_rows = run(0, 8, 8) + run(256, 8, 8);
const std::vector<u32> sprite_columns = run(0, 4) + run(64, 4) + run(128, 4) + run(192, 4);
// Sky Kid's and Baraduke's tiles: the two halves of a row a byte apart, rows two bytes apart.
const std::vector<u32> paired_columns = run(0, 4) + run(8, 4);
const std::vector<u32> paired_rows = run(0, 8, 16);
// Nibble-a-pixel sprites of 16 x 16.
const Words nibble_sprites{{0, 1, 2, 3}, run(0, 16, 4), run(0, 16, 64), 1024};

// System 86's tile ROM as the board's start leaves it: of L bytes, with n = 2L / 3, the byte
// pairs of the first n sorted into high nibbles (from 0) and low nibbles (from n / 2), the last
// third inverted.
u8 system86_tile_byte(u32 at) {
    constexpr u32 n = 0x18000 / 3 * 2;
    if (at >= n) return u8(~scrambled(at));
    const u32 pair = at < n / 2 ? at : at - n / 2;
    const u8 d1 = scrambled(2 * pair), d2 = scrambled(2 * pair + 1);
    return at < n / 2 ? u8(d1 << 4 | (d2 & 0x0f)) : u8((d1 & 0xf0) | d2 >> 4);
}

TEST(NamcoMcuBoardsProbe, EveryLayoutDrawsThePensItsBitOffsetsGive) {
    {
        SCOPED_TRACE("hopmappy");
        BoardRig board("hopmappy", scrambled_graphics());
        stop_cpus();
        board.write_bytes(0x0000 + 2 * (10 * 64 + 30), {0x41, 4});
        board.write_bytes(0x5800 + 5, {3, 6 << 1, 200});
        board.write(0x5800 + 9, 125);
        board.draw();
        // Three planes at two thirds, one third and none of the region.
        Words tiles{{0x80000, 0x40000, 0}, run(0, 8), run(0, 8, 8), 64};
        tiles.region_byte = system86_tile_byte;
        expect_drawn(board, 0, 0x41, 4, 220, 55, tiles, 7);
        expect_drawn(board, 2, 12, 6, 133, 100, nibble_sprites, 15);
    }
    {
        SCOPED_TRACE("pacland");
        // The front playfield's colour 0 clear, over the back one's tile.
        BoardRig board(
            "pacland",
            scrambled_graphics(~0u, {{0xc00, 0xff}, {0xc01, 0xff}, {0xc02, 0xff}, {0xc03, 0xff}}));
        stop_cpus();
        board.write_bytes(0x0000 + 2 * (10 * 64 + 10), {0x12, 4 << 1});
        board.write_bytes(0x1000 + 2 * (12 * 64 + 10), {0x11, 4 << 1});
        board.write_bytes(0x2700, {0x12, 6});
        board.write_bytes(0x2f00, {150, 100});
        board.draw();
        expect_drawn(board, 0, 0x12, 4, 80, 80, two_bit_tiles, 0xff, true);
        expect_drawn(board, 1, 0x11, 4, 82, 96, two_bit_tiles);
        const Words sprites{{0, 4, 0x20000, 0x20004}, sprite_columns, sprite_rows, 512};
        expect_drawn(board, 2, 0x12, 6, 52, 83, sprites, 0xff, true);
    }
    {
        SCOPED_TRACE("skykid text");
        BoardRig board("skykid", scrambled_in({REGION_TYPE_GFX1}));
        stop_cpus();
        board.write_bytes(0x4000 + 170, {0x41});
        board.write_bytes(0x4400 + 170, {5});
        board.draw();
        expect_drawn(board, 0, 0x41, 5, 96, 24, two_bit_tiles, 0);
    }
    {
        SCOPED_TRACE("skykid tiles and sprites");
        BoardRig board("skykid", scrambled_in({REGION_TYPE_GFX2, REGION_TYPE_GFX3}));
        stop_cpus();
        board.write(0x2000 + 10 * 64 + 30, 0x41);
        board.write(0x2800 + 10 * 64 + 30, 0x0a);
        board.write(0x6205, 0);
        board.write(0x6000, 0);
        const struct {
            u8 code;
            u8 high;
            int set;
            std::vector<u32> planes;
        } banks[] = {{0x12, 0, 2, {0x20004, 0, 4}},
                     {0x92, 0, 3, {0x20000, 0x10000, 0x10004}},
                     {0x12, 0x80, 4, {0x40000, 0x30000, 0x30004}}};
        for (const auto& bank : banks) {
            board.write_bytes(0x4f80, {bank.code, 6});
            board.write_bytes(0x5780, {150, 100});
            board.write(0x5f80, bank.high);
            board.draw();
            expect_drawn(board, 1, 0x41, 5, 200, 53, {{0, 4}, paired_columns, paired_rows, 128});
            expect_drawn(board, bank.set, bank.code & 0x7f, 6, 28, 65,
                         {bank.planes, sprite_columns, sprite_rows, 512}, 0xff, true);
        }
    }
    {
        SCOPED_TRACE("baraduke text");
        BoardRig board("baraduke", scrambled_in({REGION_TYPE_GFX1}));
        stop_cpus();
        board.write_bytes(0x4800 + 170, {0x41});
        board.write_bytes(0x4c00 + 170, {5});
        board.draw();
        expect_drawn(board, 0, 0x41, 20, 96, 24, two_bit_tiles, 3);
    }
    {
        SCOPED_TRACE("baraduke tiles and sprites");
        // The text clear (pen 3) over them.
        const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
            scrambled_in({REGION_TYPE_GFX2, REGION_TYPE_GFX3})(file, bytes);
            if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
        };
        BoardRig board("baraduke", fill);
        stop_cpus();
        board.write_bytes(0xb000, {0, 0, 0});
        board.write_bytes(0x2000 + 2 * (10 * 64 + 30), {0x41, 4});
        board.write_bytes(0x2000 + 2 * (11 * 64 + 30), {0x42, 6});
        board.write_bytes(0x1800 + 4, {1, 3, 6 << 1, 200});
        board.write(0x1800 + 9, 125);
        board.draw();
        expect_drawn(board, 1, 0x41, 4, 214, 55,
                     {{0x40000, 0, 4}, paired_columns, paired_rows, 128}, 7);
        expect_drawn(board, 2, 0x42, 6, 214, 63,
                     {{0x40004, 0x10000, 0x10004}, paired_columns, paired_rows, 128}, 7);
        expect_drawn(board, 5, 12, 6, 129, 100, nibble_sprites, 15);
    }
}

// Baraduke draws layer 1 under layer 0, Metro-Cross layer 0 under layer 1: with both layers'
// tiles on the same place (layer 1 scrolled 2 further), the upper one's pens show where they
// are not 7. Metro-Cross's start fills its tile ROM from 0x8000 with ones.
TEST(NamcoMcuBoardsProbe, BaradukeAndMetroCrossStackTheirLayersInTheirOrders) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        scrambled_in({REGION_TYPE_GFX2})(file, bytes);
        if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);  // text clear
    };
    const auto metrocrs_byte = [](u32 at) -> u8 { return at >= 0x8000 ? 0xff : scrambled(at); };
    const std::vector<u32> planes_0{0x40000, 0, 4}, planes_3{0x50000, 0x20000, 0x20004};
    for (const bool metrocrs : {false, true}) {
        SCOPED_TRACE(metrocrs ? "metrocrs" : "baraduke");
        BoardRig board(metrocrs ? "metrocrs" : "baraduke", fill);
        stop_cpus();
        board.write_bytes(0xb000, {0, 0, 0});
        board.write_bytes(0xb004, {0, 2, 0});
        board.write_bytes(0x2000 + 2 * (10 * 64 + 30), {0x41, 4});
        board.write_bytes(0x3000 + 2 * (10 * 64 + 30), {0x42, 12});
        board.draw();
        Words upper{metrocrs ? planes_3 : planes_0, paired_columns, paired_rows, 128};
        if (metrocrs) upper.region_byte = metrocrs_byte;
        expect_drawn(board, metrocrs ? 3 : 1, metrocrs ? 0x42 : 0x41, metrocrs ? 12 : 4, 214, 55,
                     upper, 7);
    }
    {
        SCOPED_TRACE("baraduke layer 1 alone");
        // Layer 0 clear (its planes' bytes ones), layer 1 scrambled: its second set from
        // attribute bit 1.
        const RomFiller layer_1 = [](const RomFile& file, std::span<u8> bytes) {
            scrambled_in({REGION_TYPE_GFX2})(file, bytes);
            if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
            if (file.region->region != REGION_TYPE_GFX2) return;
            for (u32 i = 0; i < bytes.size(); ++i) {
                const u32 at = file.entry->offset + i;
                if (at < 0x4000 || (at >= 0x8000 && at < 0xa000)) bytes[i] = 0xff;
            }
        };
        BoardRig board("baraduke", layer_1);
        stop_cpus();
        board.write_bytes(0xb004, {0, 0, 0});
        board.write_bytes(0x3000 + 2 * (10 * 64 + 30), {0x42, 6});
        board.draw();
        expect_drawn(board, 4, 0x42, 6, 216, 55,
                     {{0x50004, 0x30000, 0x30004}, paired_columns, paired_rows, 128});
    }
}

// --- Each handler's addresses ------------------------------------------------------------------

// The 1 KB the main CPU and the MCU share: the wave data at both CPUs' first 0x100 bytes, the
// main CPU's next 0x300 bytes the shared RAM from its 0x100, the MCU's 0x1100-0x113f the sound
// registers (which the main CPU's 0x100-0x13f do not reach) and its 0x1140-0x13ff the shared RAM
// from 0x140. Each byte written from one side with a value of its own, read from the other; the
// byte past each window is not the last one's.
TEST(NamcoMcuBoardsProbe, TheSharedRamReachesEachCpuWhereItsWindowsSay) {
    for (const auto& [game, main] : {std::pair{"pacland", 0x6800u}, std::pair{"skykid", 0x6800u},
                                     std::pair{"baraduke", 0x4000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        stop_cpus();
        // The main CPU's addresses from its wave row; the MCU's as they stand.
        struct Byte {
            int cpu;
            u32 address;
            u8 value;
        };
        const Byte written[] = {{0, 0x000, 0x11},  {0, 0x0ff, 0x12},  {0, 0x100, 0x13},
                                {0, 0x13f, 0x14},  {0, 0x140, 0x15},  {0, 0x3ff, 0x16},
                                {1, 0x1100, 0x21}, {1, 0x113f, 0x22}, {1, 0x1141, 0x23}};
        const Byte read[] = {{1, 0x1000, 0x11}, {1, 0x10ff, 0x12}, {1, 0x1100, 0x21},
                             {1, 0x113f, 0x22}, {1, 0x1140, 0x15}, {1, 0x13ff, 0x16},
                             {0, 0x100, 0x13},  {0, 0x13f, 0x14},  {0, 0x141, 0x23}};
        const auto at = [&](const Byte& b) { return b.cpu == 0 ? main + b.address : b.address; };
        for (const Byte& b : written) board.write(at(b), b.value, b.cpu);
        for (const Byte& b : read) {
            EXPECT_EQ(board.read(at(b), b.cpu), b.value) << b.cpu << std::hex << " at " << at(b);
        }
        EXPECT_NE(board.read(0x1400, 1), 0x16);
        EXPECT_NE(board.read(main + 0x400), 0x16);
    }
}

// Baraduke's MCU reads its counter at 0x1105 alone, (count >> 4) and then one more: sixteen reads
// of 0, then 1. The sound registers beside it read as written.
TEST(NamcoMcuBoardsProbe, BaradukesCounterAnswersAtItsOneAddress) {
    BoardRig board("baraduke");
    stop_cpus();
    constexpr int mcu = 1;
    board.write(0x1104, 0x31, mcu);
    board.write(0x1106, 0x33, mcu);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(board.read(0x1105, mcu), 0) << n;
    EXPECT_EQ(board.read(0x1105, mcu), 1);
    EXPECT_EQ(board.read(0x1104, mcu), 0x31);
    EXPECT_EQ(board.read(0x1106, mcu), 0x33);
}

// Sky Kid's latches, each chosen by the address written: the ROM bank at 0x0000 from 0x12000 for
// 0x9000 and from 0x10000 for 0x9001-0x9800, 0x9801 no latch; the flip by 0xa000 (upright) and
// 0xa001 (flipped), 0xa002 none; the scrolls are the address less 0x6200 (x, + 35, nine bits) and
// 0x6000 (y, + 27, eight bits), 0x6400 and 0x6100 none. The flip and the scrolls are seen on the
// tile (30, 10), which with x and y scrolls X and Y lies at (240 - X, 80 - Y), and on the text cell
// of row 5, column 10.
TEST(NamcoMcuBoardsProbe, SkyKidsLatchesDecodeTheirAddresses) {
    // The program ROM's bytes tell its pages apart; the graphics are clear.
    BoardRig board("skykid", [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0x00)(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            bytes[i] = u8(at / 0x100 + at);
        }
    });
    stop_cpus();
    const u8* const rom = region_base(REGION_TYPE_CPU1);
    ASSERT_NE(rom[0x10000], rom[0x12000]);
    ASSERT_NE(rom[0x11fff], rom[0x13fff]);
    struct Bank {
        u32 write;
        u32 base;
    };
    for (const Bank& b : {Bank{0x9000, 0x12000}, Bank{0x9001, 0x10000}, Bank{0x9000, 0x12000},
                          Bank{0x9800, 0x10000}, Bank{0x9000, 0x12000}, Bank{0x9801, 0x12000}}) {
        board.write(b.write, 0);
        EXPECT_EQ(board.read(0x0000), rom[b.base]) << std::hex << b.write;
        EXPECT_EQ(board.read(0x1fff), rom[b.base + 0x1fff]) << std::hex << b.write;
    }

    board.write(0x2000 + 10 * 64 + 30, 0x41);
    board.write(0x2800 + 10 * 64 + 30, 0x0a);
    board.write(0x4000 + 170, 0x41);
    board.write(0x4400 + 170, 5);
    const ElementUse tile{1, 0x41, 5}, text{0, 0x41, 5}, flipped_text{0, 0x141, 5};
    struct Scroll {
        u32 write;
        Rectangle at;
    };
    // The scrolls start at 0.
    for (const Scroll& sc : {Scroll{0x6000, pixel(240, 53)}, Scroll{0x60ff, pixel(240, 54)},
                             Scroll{0x6100, pixel(240, 54)}, Scroll{0x6200, pixel(205, 54)},
                             Scroll{0x63ff, pixel(206, 54)}, Scroll{0x6400, pixel(206, 54)}}) {
        board.write(sc.write, 0);
        EXPECT_EQ(corner_of(tile), sc.at) << std::hex << sc.write;
    }
    struct Flip {
        u32 write;
        Rectangle at;  // of the text cell
        bool flipped;
    };
    for (const Flip& f : {Flip{0xa001, pixel(184, 192), true}, Flip{0xa000, pixel(96, 24), false},
                          Flip{0xa002, pixel(96, 24), false}}) {
        board.write(f.write, 0);
        EXPECT_EQ(corner_of(f.flipped ? flipped_text : text), f.at) << std::hex << f.write;
    }
}

// Baraduke's scroll registers: 0xb000-0xb002 layer 0's x high, x low and y, 0xb004-0xb006 layer
// 1's; 0xb003 and 0xb007 none. Layer 0's tile (30, 10), upright at (214, 55) with its scrolls 0,
// lies 0x1f8 further left (8 to the right) and 4 higher with x 0x1f8 and y 4, whatever layer 1's
// registers and the two addresses between say; layer 1's tile, at (216, 55) with 0, the same.
TEST(NamcoMcuBoardsProbe, BaradukesScrollRegistersDecodeTheirAddresses) {
    for (const int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        BoardRig board("baraduke",
                       filled(layer == 0 ? baraduke_text_clear : baraduke_text_and_layer_0_clear));
        stop_cpus();
        const u32 cell = 0x2000 + 0x1000 * u32(layer) + 2 * (10 * 64 + 30);
        board.write_bytes(cell, {u8(0x41 + layer), u8(layer == 0 ? 4 : 6)});
        const ElementUse tile{layer == 0 ? 1 : 4, u32(0x41 + layer), layer == 0 ? 4u : 6u};
        const u32 own = 0xb000 + 4 * u32(layer), other = 0xb004 - 4 * u32(layer);
        board.write_bytes(own, {0x01, 0xf8, 4});
        board.write_bytes(other, {0x00, 0x40, 0x30});
        board.write(0xb003, 0x55);
        board.write(0xb007, 0x55);
        EXPECT_EQ(corner_of(tile), pixel(layer == 0 ? 222 : 224, 51));
    }
}

}  // namespace
}  // namespace vesk
