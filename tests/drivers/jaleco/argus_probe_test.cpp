// The Argus, Valtric and Butasan boards against the values their description gives: every
// graphics set pixel by pixel; each layer's tile at its cell under its scroll (a ninth bit from
// the second byte), upright and flipped, in its RAM's order and tile format; the sprites' places,
// flips and sizes; the layers and sprites in each game's order; each palette layout; Argus's
// generated background as its scroll steps on and back; Butasan's paged window; the ports, the
// bank window through a machine reset and the command at each sound CPU's latch.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(ArgusProbe, EveryGraphicsSetPixelByPixel) {
    const std::vector<u32> x16 = run(0, 8, 4) + run(512, 8, 4);
    const std::vector<u32> y16 = run(0, 16, 32);
    struct Set {
        int set, region;
        u32 bytes, count;
        bool small;
        int first_color, colors;
    };
    const struct {
        const char* game;
        std::vector<Set> sets;
    } games[] = {
        {"argus",
         {{0, REGION_TYPE_GFX1, 0x20000, 1024, false, 0, 8},
          {1, REGION_TYPE_GFX2, 0x20000, 1024, false, 128, 16},
          {2, REGION_TYPE_GFX3, 0x8000, 256, false, 384, 16},
          {3, REGION_TYPE_GFX4, 0x8000, 1024, true, 640, 16}}},
        {"valtric",
         {{0, REGION_TYPE_GFX1, 0x20000, 1024, false, 0, 16},
          {1, REGION_TYPE_GFX2, 0x40000, 2048, false, 256, 16},
          {2, REGION_TYPE_GFX3, 0x8000, 1024, true, 512, 16}}},
        {"butasan",
         {{0, REGION_TYPE_GFX1, 0x80000, 4096, false, 0, 16},
          {1, REGION_TYPE_GFX2, 0x20000, 1024, false, 256, 16},
          {2, REGION_TYPE_GFX3, 0x10000, 512, false, 192, 16},
          {3, REGION_TYPE_GFX4, 0x8000, 1024, true, 512, 16}}},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        for (const Set& s : game.sets) {
            expect_layout({s.set,
                           s.region,
                           s.bytes,
                           0,
                           s.count,
                           {0, 1, 2, 3},
                           s.small ? run(0, 8, 4) : x16,
                           s.small ? run(0, 8, 32) : y16,
                           s.small ? 256u : 1024u,
                           s.first_color,
                           s.colors});
        }
    }
}

const auto flip = [](BoardRig& b, bool flipped) { b.write(0xc201, flipped ? 0x80 : 0); };

// Both bytes of each scroll: 0x1f0 in x and 0x1f8 in y put cell (3, 2) at (64, 40). Flipped, each
// layer turns about the 256-pixel screen (its scroll + 256).
auto scrolls(u32 x_at, u32 y_at) {
    return writes({writes_at(x_at, {0xf0, 0x01}), writes_at(y_at, {0xf8, 0x01})});
}

// Text cell (5, 10) at (40, 80): code 0x23 with bits 8-9 from attribute bits 6-7, colour 5, and
// attribute bit 4 mirroring it; argus and valtric by columns, butasan by rows stored bottom up.
TEST(ArgusProbe, EachLayersTileLandsWhereItsCellAndScrollPutIt) {
    const std::vector<u8> text = {0x23, 0x55};
    const Place text_place{"text", {3, 0x123, 5}, pixel(47, 80), pixel(208, 175)};
    const PlacedBoard boards[] = {
        {"argus",
         writes({writes_at(0xd000 + 2 * (5 * 32 + 10), text),
                 writes_at(0xd800 + 2 * (3 * 32 + 2), {0x23, 0x07}), scrolls(0xc308, 0xc30a)}),
         flip,
         {text_place, {"background 1", {2, 0x23, 7}, pixel(64, 40), pixel(191, 215)}},
         graphics_of(0xff)},
        // Valtric's background: code bits 8-9 from attribute bits 6-7, bit 10 from bit 5.
        {"valtric",
         writes({writes_at(0xd000 + 2 * (5 * 32 + 10), text),
                 writes_at(0xd800 + 2 * (3 * 32 + 2), {0x23, 0x67}), scrolls(0xc308, 0xc30a)}),
         flip,
         {{"text", {2, 0x123, 5}, pixel(47, 80), pixel(208, 175)},
          {"background 1", {1, 0x523, 7}, pixel(64, 40), pixel(191, 215)}},
         graphics_of(0xff)},
        // Butasan's backgrounds: entry ((col & 15) | row << 4 | (col >> 4) << 9) ^ 0xf0; the
        // second's byte v is code v + 256 with status bit 1, colour v >> 7; the first turned off.
        {"butasan",
         writes({writes_at(0xc203, {1}), writes_at(0xd000 + 2 * ((10 * 32 + 5) ^ 0x3e0), text),
                 writes_at(0xc203, {0}), writes_at(0xd000 + 2 * (0x23 ^ 0xf0), {0x23, 0x47}),
                 scrolls(0xc300, 0xc302)}),
         flip,
         {text_place, {"background 0", {1, 0x123, 7}, pixel(64, 40), pixel(191, 215)}},
         graphics_of(0xff)},
        {"butasan",
         writes({writes_at(0xc304, {0x02}), writes_at(0xc30c, {0x03}),
                 writes_at(0xc400 + (0x23 ^ 0xf0), {0x95}), scrolls(0xc308, 0xc30a)}),
         flip,
         {{"background 1", {2, 0x195, 1}, pixel(64, 40), pixel(191, 215)}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// Argus's and Valtric's entries: y, x, control (bit 1 set: no y bit 8; bit 4 mirrors; bits 6-7
// code bits 8-9), code, colour. Butasan's slot fixes the size; flipped, each part at
// (240 - x, 240 - y) turned round with its code as upright.
TEST(ArgusProbe, EachSpriteLandsWhereItsEntryPutsIt) {
    const PlacedBoard boards[] = {
        {"argus",
         writes_at(0xf200 + 16 * 5 + 11, {100, 60, 0x52, 0x23, 0x03}),
         flip,
         {{"sprite", {0, 0x123, 3}, pixel(75, 100), pixel(180, 155)}},
         graphics_of(0xff)},
        // Control bit 0 takes 256 off x (250: -6), or adds it flipped (240 - 250 + 256).
        {"argus",
         writes_at(0xf200 + 16 * 5 + 11, {100, 250, 0x13, 0x23, 0x03}),
         flip,
         {{"sprite, x bit 8", {0, 0x23, 3}, pixel(9, 100), pixel(246, 155)}},
         graphics_of(0xff)},
        {"valtric",
         writes_at(0xf200 + 16 * 5 + 11, {100, 60, 0x22, 0x23, 0x0b}),
         flip,
         {{"sprite", {0, 0x23, 11}, pixel(60, 115), pixel(195, 140)}},
         graphics_of(0xff)},
        {"butasan",
         writes_at(0xf000 + 16 * 20 + 8, {0x00, 0x02, 50, 0x00, 140, 0x00, 0x40, 0x01}),
         flip,
         {{"slot 20", {0, 0x140, 2}, pixel(50, 100), pixel(205, 155)}},
         graphics_of(0xff)},
        {"butasan",
         writes_at(0xf000 + 16 * 90 + 8, {0x00, 0x02, 50, 0x00, 140, 0x00, 0x40, 0x00}),
         flip,
         {{"slot 90, part (0, 0)", {0, 0x40, 2}, pixel(50, 100), pixel(205, 155)},
          {"slot 90, part (0, 1)", {0, 0x41, 2}, pixel(66, 100), pixel(189, 155)},
          {"slot 90, part (1, 0)", {0, 0x42, 2}, pixel(50, 84), pixel(205, 171)}},
         graphics_of(0xff)},
        // Mirrored: part k takes code + 1 - k.
        {"butasan",
         writes_at(0xf000 + 16 * 90 + 8, {0x01, 0x02, 50, 0x00, 140, 0x00, 0x40, 0x00}),
         {},
         {{"slot 90 mirrored, part (0, 0)", {0, 0x41, 2}, pixel(65, 100), {}},
          {"slot 90 mirrored, part (0, 1)", {0, 0x40, 2}, pixel(81, 100), {}}},
         graphics_of(0xff)},
        // Slot 100: 4 x 4 parts, rows rising from y.
        {"butasan",
         writes_at(0xf000 + 16 * 100 + 8, {0x00, 0x02, 50, 0x00, 140, 0x00, 0x40, 0x00}),
         {},
         {{"slot 100, part (3, 3)", {0, 0x4f, 2}, pixel(98, 52), {}},
          {"slot 100, part (1, 2)", {0, 0x46, 2}, pixel(82, 84), {}}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// At (65, 105), every element named all pen 1 over clear graphics (Butasan's sprites' clear pen is
// 7, so a sprite is written only where one is named).
TEST(ArgusProbe, TheLayersAndSpritesStandInEachGamesOrder) {
    struct Case {
        const char* game;
        const char* what;
        std::vector<std::pair<int, u32>> solid;
        u8 colour_byte;
        u32 shown;
        u8 sprite_pen = 1;  // of the named sprite's pixels
    } const cases[] = {
        {"argus", "a priority sprite over background 0", {{1, 0}, {0, 0x23}}, 0x0b, 3 * 16 + 1},
        {"argus",
         "a priority sprite under background 1",
         {{1, 0}, {2, 0}, {0, 0x23}},
         0x0b,
         384 + 1},
        {"argus", "a plain sprite over background 1", {{2, 0}, {0, 0x23}}, 0x03, 3 * 16 + 1},
        {"argus", "the text over a sprite", {{2, 0}, {0, 0x23}, {3, 0}}, 0x03, 640 + 1},
        {"valtric", "a sprite over the background", {{1, 0}, {0, 0x23}}, 0x03, 3 * 16 + 1},
        {"valtric", "the text over a sprite", {{0, 0x23}, {2, 0}}, 0x03, 512 + 1},
        {"butasan", "background 0 over background 1", {{2, 0}, {1, 0}}, 0, 256 + 1},
        {"butasan", "a sprite over background 0", {{1, 0}, {0, 0x23}}, 0x03, 3 * 16 + 1},
        {"butasan", "the text over a sprite", {{0, 0x23}, {3, 0}}, 0x03, 512 + 1},
        {"butasan", "a sprite's pen 7 is clear", {{1, 0}, {0, 0x23}}, 0x03, 256 + 1, 7},
        {"butasan", "a sprite's pen 15 is not", {{1, 0}, {0, 0x23}}, 0x03, 3 * 16 + 15, 15},
        {"argus", "a sprite's pen 15 is clear", {{2, 0}, {0, 0x23}}, 0x03, 384 + 1, 15},
        {"argus", "a sprite's pen 7 is not", {{2, 0}, {0, 0x23}}, 0x03, 3 * 16 + 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << ": " << c.what);
        BoardRig board(c.game, graphics_of(0xff));
        for (const auto& [set, code] : c.solid) fill_element(set, code, set ? 1 : c.sprite_pen);
        if (!c.colour_byte) {
            // no sprite
        } else if (std::string_view(c.game) == "butasan") {
            board.write_bytes(0xf000 + 16 * 20 + 8, {0x00, c.colour_byte, 60, 0, 140, 0, 0x23, 0});
        } else {
            board.write_bytes(0xf200 + 11, {100, 60, 0x02, 0x23, c.colour_byte});
        }
        board.draw();
        EXPECT_EQ(board.color_at(65, 105), c.shown);
    }
}

// Each layout's red-green byte (red 15, green 8) and blue byte (4) for one colour of each block,
// either written last.
TEST(ArgusProbe, EachPaletteLayoutGivesItsColours) {
    struct Case {
        const char* game;
        u32 base;  // of palette RAM in the map
        u32 red_green, blue;
        std::vector<u32> colors;
    } const cases[] = {
        {"argus", 0xc400, 0x005, 0x085, {5}},
        {"argus", 0xc400, 0x405, 0x805, {133}},
        {"argus", 0xc400, 0x505, 0x905, {389}},
        {"argus", 0xc400, 0x705, 0xb05, {645}},
        {"valtric", 0xc400, 0x00a, 0x00b, {5}},
        {"valtric", 0xc400, 0x40a, 0x40b, {261}},
        {"valtric", 0xc400, 0x60a, 0x60b, {517}},
        {"butasan", 0xc800, 0x00a, 0x00b, {261}},
        {"butasan", 0xc800, 0x20a, 0x20b, {197}},
        {"butasan", 0xc800, 0x40a, 0x40b, {5}},
        {"butasan", 0xc800, 0x60a, 0x60b, {517}},
        // p = 0x3a: c = 0x30 + 5.
        {"butasan", 0xc800, 0x4ba, 0x4bb, {64 + 0x35, 72 + 0x35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.red_green);
        for (const bool blue_last : {true, false}) {
            BoardRig board(c.game);
            board.write(c.base + (blue_last ? c.red_green : c.blue), blue_last ? 0xf8 : 0x40);
            board.write(c.base + (blue_last ? c.blue : c.red_green), blue_last ? 0x40 : 0xf8);
            for (const u32 color : c.colors) {
                EXPECT_EQ(palette_get_color(color), (Rgb{0xff, 0x88, 0x44})) << color;
            }
        }
    }
    // Valtric's dimming register is the last sprite colour's pair, 0x1fe and 0x1ff.
    BoardRig board("valtric");
    board.write_bytes(0xc400 + 0x400, {0xf8, 0x40});
    board.write_bytes(0xc400 + 0x1fe, {0x21, 0x10});
    EXPECT_EQ(palette_get_color(256), (Rgb{13 * 17, 7 * 17, 3 * 17}));
}

// The map ROM's entry k of column c names block c x 4 + k; a block's tile t is code
// (block x 8 + t) & 0x3ff in colour block % 15 + 1.
void generator_roms(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0xff)(file, bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = u32(file.entry->offset + i);
        if (file.region->region == REGION_TYPE_USER1) {
            const u32 entry = (at / 8 * 4 + at % 8 / 2) & 0x7ff;
            bytes[i] = u8(at % 2 ? entry >> 8 : entry);
        }
        if (file.region->region == REGION_TYPE_USER2) {
            const u32 block = at / 16, code = (block * 8 + at % 16 / 2) & 0x3ff;
            bytes[i] = at % 2 ? u8((block % 15 + 1) | (code >> 8) << 6) : u8(code);
        }
    }
}

ElementUse generated(u32 column, u32 row) {
    const u32 block = column * 4 + row / 8;
    return {1, (block * 8 + row % 8) & 0x3ff, block % 15 + 1};
}

// A step of 80 pixels fills columns 21 down to 17; then a step of 16 back, with nothing left over,
// fills two: 3 and 4; a step of 20 columns, the 18 from 40 down.
TEST(ArgusProbe, TheFirstBackgroundIsCopiedAColumnAtATimeAsItScrolls) {
    BoardRig board("argus", generator_roms);
    board.write(0xc300, 80);
    board.draw();
    EXPECT_EQ(corner_of(generated(18, 11)), pixel(18 * 16 - 80, 11 * 16));
    EXPECT_EQ(corner_of(generated(17, 3)), pixel(17 * 16 - 80, 3 * 16));
    EXPECT_EQ(corner_of(generated(16, 3)), nowhere) << "not filled";
    board.write(0xc300, 64);
    board.draw();
    EXPECT_EQ(corner_of(generated(4, 5)), pixel(4 * 16 - 64, 5 * 16));
    EXPECT_EQ(corner_of(generated(5, 5)), nowhere) << "not filled";
    flip(board, true);
    EXPECT_EQ(corner_of(generated(4, 5)), pixel(255, 255 - 80)) << "flipped";
    flip(board, false);
    // A step of 20 columns fills only 18, from (384 >> 4) + 16 = 40 down to 23: the screen's
    // columns 24 (x 0) to 39 among them.
    board.write(0xc300, 0x80);
    board.write(0xc301, 0x01);
    board.draw();
    EXPECT_EQ(corner_of(generated(24, 3)), pixel(0, 3 * 16));
    EXPECT_EQ(corner_of(generated(39, 3)), pixel(240, 3 * 16));
}

// Page bit 0 set: the text RAM and page A; clear: background 0's RAM and page B.
TEST(ArgusProbe, ButasansWindowPagesItsFourBlocks) {
    BoardRig board("butasan");
    for (const u8 page : {1, 0}) {
        board.write(0xc203, page);
        board.write(0xd123, u8(0x10 + page));
        board.write(0xd923, u8(0x20 + page));
    }
    for (const u8 page : {1, 0}) {
        board.write(0xc203, page);
        EXPECT_EQ(board.read(0xd123), 0x10 + page) << "page " << int(page);
        EXPECT_EQ(board.read(0xd923), 0x20 + page) << "page " << int(page);
    }
}

// A loaded state shows the tiles, scrolls, flip and colours it holds: Argus's text and second
// background, Butasan's text through its window, and the dimmed colours.
TEST(ArgusProbe, ALoadedStateShowsWhatItHolds) {
    for (const char* game : {"argus", "butasan"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const bool butasan = std::string_view(game) == "butasan";
        const auto writes_of = [&](u8 value) {
            return [&board, butasan, value] {
                if (butasan) board.write(0xc203, 1);
                board.write_bytes(0xd000 + 2 * 37, {value, u8(value & 0x0f)});
                board.write_bytes(0xd800 + 2 * 37, {value, u8(value & 0x0f)});
                board.write_bytes(0xc308, {value, 0});
                board.write(0xc201, value & 0x80);
                board.write_bytes(butasan ? 0xc800 + 0x610 : 0xc400 + 0x405, {value, value});
                if (!butasan) board.write_bytes(0xc47f, {u8(value >> 4), 0});
            };
        };
        expect_a_load_to_show_the_saved_writes(board, writes_of(0x35), writes_of(0xc6), [] {
            std::vector<u32> seen = draw_picture();
            for (const u32 color : {133u, 517u}) {
                const Rgb rgb = palette_get_color(color);
                seen.insert(seen.end(), {rgb.red, rgb.green, rgb.blue});
            }
            return seen;
        });
    }
}

// Ports 0-4 at 0xc000-0xc004; the window at 0x8000 shows 0x10000 + (value & 7) x 0x4000, and keeps
// it through a machine reset; the command at the sound CPU's latch.
TEST(ArgusProbe, ThePortsTheBankAndTheCommand) {
    for (const auto& [game, latch] :
         {std::pair{"argus", 0xc000u}, {"valtric", 0xc000u}, {"butasan", 0xe000u}}) {
        SCOPED_TRACE(game);
        expect_port_reads(game, {{0xc000, 0}, {0xc001, 1}, {0xc002, 2}, {0xc003, 3}, {0xc004, 4}});
        {
            const auto numbered = [](u32 at) { return u8(at * 5 + (at >> 14) * 37); };
            BoardRig board(game, numbered_regions({REGION_TYPE_CPU1}, numbered));
            for (const u8 value : {3, 0x0d}) {
                board.write(0xc202, value);
                EXPECT_EQ(board.read(0x8123), numbered(0x10000 + (value & 7u) * 0x4000 + 0x123));
            }
            request_machine_reset();
            board.run_frames(1);
            EXPECT_EQ(board.read(0x8123), numbered(0x10000 + 5 * 0x4000 + 0x123))
                << "after a reset";
        }
        BoardRig fresh(game);
        fresh.write(0xc200, 0x5a);
        fresh.run_frames(1);
        EXPECT_EQ(fresh.read(latch, 1), 0x5a);
    }
}

}  // namespace
}  // namespace vesk
