// Data East's boards from Karate Champ to Act-Fancer: each layer's tile and each kind of sprite
// where the board's description places it, flipped and not where the board flips; which sprite
// lies on top, and where each layer stands against the sprites. Every place is worked out from the
// description: a flipped screen turns the picture round its 256 x 256 and each element with it,
// so the element's own first pixel ends at its far corner.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/place_probe.h"

namespace vesk {
namespace {

// Karate Champ: character cell (5, 10), code bits 8-10 and the colour from its colour byte; a
// sprite of set 2 (attribute bits 5-6 = 1) at x, 240 - y, and one of set 3 turned by bit 7; the VS
// board's at x - 8, 247 - y.
PlacedBoard karate_champ(const char* game, u32 video, u32 sprites, int dx, int from_y) {
    return {game,
            [=](BoardRig& b) {
                b.write(video + 10 * 32 + 5, 0x21);
                b.write(video + 0x400 + 10 * 32 + 5, 0x1a);        // code 0x221, colour 3
                b.write_bytes(sprites, {0x60, 0x05, 0x33, 0x50});  // colour 3, code 0x105
                b.write_bytes(sprites + 4, {0x30, 0x07, 0xc2, 0x90});
            },
            {},
            {{"character", {0, 0x221, 3}, pixel(40, 80), {}},
             {"sprite", {2, 0x105, 3}, pixel(0x50 + dx, from_y - 0x60), {}},
             {"sprite flipped in y", {3, 0x07, 2}, pixel(0x90 + dx, from_y - 0x30 + 15), {}}}};
}

// Fire Trap: the text cell (5, 10) at memory (row xor 31) + 32 x column; the backgrounds' cell (3,
// 2) at (column & 15) x 16 + 15 - (row & 15), attributes 0x100 on, flipped by bits 3 and 2; a
// sprite at (x, y), and its lower half (code & ~1) 16 lower.
const PlacedBoard firetrap{
    "firetrap",
    [](BoardRig& b) {
        const u32 text = (10 ^ 31) + 32 * 5, tile = (3 << 4) + 15 - 2;
        b.write(0xe000 + text, 0x21);
        b.write(0xe400 + text, 0x31);  // code 0x121, colour 3
        b.write(0xd000 + tile, 0x22);
        b.write(0xd100 + tile, 0x1a);  // code 0x222, colour 1, flipped in x
        b.write(0xd800 + tile + 16, 0x23);
        b.write(0xd900 + tile + 16, 0x25);  // cell (4, 2): code 0x123, colour 2, flipped in y
        b.write_bytes(0xe800, {0x60, 0x41, 0x50, 0x05});  // code 0x105, colour 1
        b.write_bytes(0xe804, {0x30, 0x1c, 0xa0, 0x06});  // tall, colour 2, flipped in x
    },
    [](BoardRig& b, bool flipped) { b.write(0xf003, flipped); },
    {{"text", {0, 0x121, 3}, pixel(40, 80), pixel(215, 175)},
     {"background 1", {1, 0x222, 1}, pixel(48 + 15, 32), pixel(255 - 48 - 15, 255 - 32)},
     {"background 2", {2, 0x123, 2}, pixel(64, 32 + 15), pixel(255 - 64, 255 - 32 - 15)},
     {"sprite", {3, 0x105, 1}, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)},
     {"tall sprite's top",
      {3, 0x07, 2},
      pixel(0xa0 + 15, 0x30),
      pixel(240 - 0xa0, 240 - 0x30 + 15)},
     {"tall sprite's bottom",
      {3, 0x06, 2},
      pixel(0xa0 + 15, 0x30 + 16),
      pixel(240 - 0xa0, 240 - 0x30 - 16 + 15)}}};

// Break Thru: the background's cell (3, 2) of column order (n = 16 x column + row), scrolled 16
// left, in colour bit 2 + the base colour 2; flipped, at 16 x (31 - column) and the scroll + 256;
// a sprite at 240 - x, 240 - y, flipped at x, y; a double one's top (code & ~1) 16 higher; the
// text cell (5, 10).
PlacedBoard break_thru(const char* game, u32 text, u32 background, u32 sprites, u32 registers) {
    return {game,
            [=](BoardRig& b) {
                b.write(background + 2 * 50, 0x85);
                b.write(background + 2 * 50 + 1, 0x05);  // set 1 + 3, element 5, colour 1 + 2
                b.write(text + 10 * 32 + 5, 0x21);
                b.write_bytes(sprites, {0x23, 0x05, 0x60, 0x50});      // code 0x105, colour 1
                b.write_bytes(sprites + 4, {0x51, 0x07, 0x30, 0xa0});  // double, colour 2
                b.write(registers, 0x10);
            },
            [=](BoardRig& b, bool flipped) { b.write(registers + 1, flipped ? 0x48 : 0x08); },
            {{"background", {4, 0x05, 3}, pixel(48 - 16, 32), pixel(255 - 32, 255 - 32)},
             {"text", {0, 0x21, 0}, pixel(40, 80), pixel(215, 175)},
             {"sprite", {9, 0x105, 1}, pixel(240 - 0x50, 240 - 0x60), pixel(0x50 + 15, 0x60 + 15)},
             {"double sprite's top",
              {9, 0x06, 2},
              pixel(240 - 0xa0, 240 - 0x30 - 16),
              pixel(0xa0 + 15, 0x30 + 16 + 15)},
             {"double sprite's bottom",
              {9, 0x07, 2},
              pixel(240 - 0xa0, 240 - 0x30),
              pixel(0xa0 + 15, 0x30 + 15)}}};
}

// Shoot Out: the background's and the text's cell (5, 10), rows of 32; a sprite at 240 - x,
// 240 - y, turned by bit 2, and a double one's top 16 higher.
PlacedBoard shoot_out(const char* game, u32 text, u32 background, u32 sprites) {
    return {game,
            [=](BoardRig& b) {
                b.write(background + 10 * 32 + 5, 0x21);
                b.write(background + 0x400 + 10 * 32 + 5, 0x35);  // code 0x521, colour 3
                b.write(text + 12 * 32 + 6, 0x22);
                b.write(text + 0x400 + 12 * 32 + 6, 0x42);         // code 0x222, colour 4
                b.write_bytes(sprites, {0x60, 0x05, 0x50, 0x15});  // flipped in x
                b.write_bytes(sprites + 4, {0x30, 0x11, 0xa0, 0x07});
            },
            {},
            {{"background", {2, 0x521, 3}, pixel(40, 80), {}},
             {"text", {0, 0x222, 4}, pixel(48, 96), {}},
             {"sprite", {1, 0x15, 0}, pixel(240 - 0x50 + 15, 240 - 0x60), {}},
             {"double sprite's top", {1, 0x06, 0}, pixel(240 - 0xa0, 240 - 0x30 - 16), {}},
             {"double sprite's bottom", {1, 0x07, 0}, pixel(240 - 0xa0, 240 - 0x30), {}}}};
}

// Side Pocket: every tile is flipped in x and the layer mirrored in x, so tile (5, 10) shows
// upright at 248 - 8 x 5; a non-zero flip value mirrors the layer in y instead, leaving each tile
// flipped in x. A sprite at x - 2, y, its flips from bits 3 (x) and 2 (y).
const PlacedBoard side_pocket{
    "sidepckt",
    [](BoardRig& b) {
        b.write(0x1000 + 10 * 32 + 5, 0x21);
        b.write(0x1800 + 10 * 32 + 5, 0x32);              // code 0x221, colour 2 + 1
        b.write_bytes(0x2000, {0x60, 0x39, 0x50, 0x05});  // code 0x105, colour 3, flipped in x
    },
    [](BoardRig& b, bool flipped) { b.write(0x300c, flipped ? 0x80 : 0x00); },
    {{"tile", {0, 0x221, 3}, pixel(248 - 40, 80), pixel(40 + 7, 255 - 80)},
     {"sprite", {1, 0x105, 3}, pixel(0x50 - 2 + 15, 0x60), pixel(0x50 - 2 + 15, 0x60)}}};

// Express Raider's background: quadrant pages 1-4, y scroll 0x10, the upper rows' x scroll 0x38,
// the lower rows' 0x18. Cell 0x24 stays in the upper left page at (64 - 0x38, 0x20 - 0x10); cell
// 0x22 goes right to (32 - 0x38 + 256, 16); cell 0x04 down to (64 - 0x18, 256 - 16); cell 0x00
// to the lower right, (256 - 0x18, 240).
void exprraid_map(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0)(file, bytes);
    if (file.region->region != REGION_TYPE_GFX4) return;
    const auto cell = [&](u32 page, u32 n, u8 code, u8 attribute) {
        bytes[page * 256 + n] = code;
        bytes[0x4000 + page * 256 + n] = attribute;
    };
    cell(1, 0x24, 0x85, 0x0d);  // set 2 + 3, element 5, colour 1, flipped in x
    cell(2, 0x22, 0x06, 0x12);  // set 2 + 4, colour 2
    cell(3, 0x04, 0x87, 0x19);  // set 2 + 3, colour 3
    cell(4, 0x00, 0x08, 0x03);  // set 2 + 6, colour 0
}

const PlacedBoard express_raider{
    "exprraid",
    [](BoardRig& b) {
        b.write_bytes(0x2800, {1, 2, 3, 4, 0x10, 0x38, 0x18});
        b.write(0x0800 + 10 * 32 + 5, 0x21);
        b.write(0x0c00 + 10 * 32 + 5, 0x12);              // code 0x221, colour 1
        b.write_bytes(0x0600, {0x60, 0x29, 0x50, 0x05});  // colour 1 + 4, code 0x105
        b.write_bytes(0x0604, {0x30, 0x16, 0xa0, 0x07});  // double, flipped in x, colour 2
    },
    {},
    {{"upper left", {5, 0x05, 1}, pixel(64 - 0x38 + 15, 16), {}},
     {"upper right", {6, 0x06, 2}, pixel(32 - 0x38 + 256, 16), {}},
     {"lower left", {5, 0x07, 3}, pixel(64 - 0x18, 240), {}},
     {"lower right", {8, 0x08, 0}, pixel(256 - 0x18, 240), {}},
     {"text", {0, 0x221, 1}, pixel(40, 80), {}},
     {"sprite", {1, 0x105, 5}, pixel(((248 - 0x50) & 0xff) - 8, 0x60), {}},
     {"double sprite's second",
      {1, 0x08, 2},
      pixel(((248 - 0xa0) & 0xff) - 8 + 15, 0x30 + 16),
      {}}},
    exprraid_map};

// Pocket Gal: the background's cell (5, 10) of two bytes, colour and code bits 8-11 first; a
// sprite at 240 - x, 240 - y, flipped at x, y.
const PlacedBoard pocket_gal{
    "pcktgal",
    [](BoardRig& b) {
        b.write(0x0800 + 2 * (10 * 32 + 5), 0x32);
        b.write(0x0800 + 2 * (10 * 32 + 5) + 1, 0x21);    // code 0x221, colour 3
        b.write_bytes(0x1000, {0x60, 0x35, 0x50, 0x05});  // code 0x105, colour 3, flipped in x
    },
    [](BoardRig& b, bool flipped) { b.write(0x1801, flipped ? 0x80 : 0x00); },
    {{"background", {0, 0x221, 3}, pixel(40, 80), pixel(215, 175)},
     {"sprite", {1, 0x105, 3}, pixel(240 - 0x50 + 15, 240 - 0x60), pixel(0x50, 0x60 + 15)}}};

// Act-Fancer: the text's word (5, 10); the playfield's cell (2, 3) of pages 16 tiles wide, and
// cell (2, 20) of the other shape, scrolled 0x100 up; a sprite at 240 - x, 240 - y, flipped at x,
// y; a column of two, its base on top.
const PlacedBoard act_fancer{
    "actfancr",
    [](BoardRig& b) {
        b.write(0x072000 + 2 * (10 * 32 + 5), 0x21);
        b.write(0x072000 + 2 * (10 * 32 + 5) + 1, 0x31);  // code 0x121, colour 3
        b.write(0x062000 + 2 * (3 * 16 + 2), 0x22);
        b.write(0x062000 + 2 * (3 * 16 + 2) + 1, 0x42);                 // code 0x222, colour 4
        b.write_bytes(0x100000, {0x60, 0x80, 0x05, 0x01, 0x50, 0x20});  // code 0x105, colour 2
        b.write_bytes(0x100008, {0x30, 0x88, 0x07, 0x00, 0xa0, 0x50});  // two tall, colour 5
        b.write(0x110000, 0);
    },
    [](BoardRig& b, bool flipped) { b.write(0x070000, flipped ? 0x80 : 0x00); },
    {{"text", {0, 0x121, 3}, pixel(40, 80), pixel(215, 175)},
     {"playfield", {2, 0x222, 4}, pixel(32, 48), pixel(255 - 32, 255 - 48)},
     {"sprite", {1, 0x105, 2}, pixel(240 - 0x50, 240 - 0x60), pixel(0x50 + 15, 0x60 + 15)},
     {"column's base",
      {1, 0x06, 5},
      pixel(240 - 0xa0, 240 - 0x30 - 16),
      pixel(0xa0 + 15, 0x30 + 16 + 15)},
     {"column's second",
      {1, 0x07, 5},
      pixel(240 - 0xa0, 240 - 0x30),
      pixel(0xa0 + 15, 0x30 + 15)}}};

TEST(DecoEarlyProbe, EachLayerAndSpriteLandsWhereItsFlipPutsIt) {
    for (const PlacedBoard& board : {karate_champ("kchamp", 0xe000, 0xea00, 0, 240),
                                     karate_champ("kchampvs", 0xd000, 0xd800, -8, 247), firetrap,
                                     break_thru("brkthru", 0x0000, 0x0c00, 0x1000, 0x1800),
                                     break_thru("darwin", 0x1000, 0x1c00, 0x0000, 0x0800),
                                     shoot_out("shootout", 0x2000, 0x2800, 0x1800),
                                     shoot_out("shootouj", 0x3000, 0x3800, 0x2000), side_pocket,
                                     express_raider, pocket_gal, act_fancer}) {
        expect_places(board);
    }
}

// Of two sprites at one place, the later entry lies on top on Karate Champ, Break Thru, Side
// Pocket, Express Raider, Pocket Gal and Act-Fancer, the first on Shoot Out (drawn from the
// last); each pair in both orders of colour (of code, on Shoot Out, whose sprites have one
// colour). The pen is pen 1 of the shown colour.
TEST(DecoEarlyProbe, OfTwoSpritesAtOnePlaceTheBoardsOrderPutsOneOnTop) {
    struct Pair {
        const char* game;
        u32 sprites, stride;
        std::function<std::vector<u8>(u8 color)> bytes;
        int x, y;
        int set;
        u32 first_pen, pens;
        bool later_on_top;
    };
    const Pair pairs[] = {
        {"kchamp", 0xea00, 4,
         [](u8 c) {
             return std::vector<u8>{0x60, 0x01, c, 0x50};
         },
         0x50, 144, 1, 0, 4, true},
        {"brkthru", 0x1000, 4,
         [](u8 c) {
             return std::vector<u8>{u8(0x01 | c << 5), 0x01, 0x60, 0x50};
         },
         160, 144, 9, 64, 8, true},
        {"sidepckt", 0x2000, 4,
         [](u8 c) {
             return std::vector<u8>{0x60, u8(c << 4), 0x52, 0x01};
         },
         0x50, 0x60, 1, 0, 8, true},
        {"exprraid", 0x0600, 4,
         [](u8 c) {
             return std::vector<u8>{0x60, c, 0x50, 0x01};
         },
         160, 0x60, 1, 64, 8, true},
        {"pcktgal", 0x1000, 4,
         [](u8 c) {
             return std::vector<u8>{0x60, u8(c << 4), 0x50, 0x01};
         },
         160, 144, 1, 0, 4, true},
        {"actfancr", 0x100000, 8,
         [](u8 c) { return std::vector<u8>{0x60, 0x80, 0x01, 0x00, 0x50, u8(c << 4)}; }, 160, 144,
         1, 512, 16, true},
    };
    for (const Pair& pair : pairs) {
        for (const auto& [first, second] : {std::pair<u8, u8>{2, 3}, {3, 2}}) {
            BoardRig board(pair.game, graphics_of(0));
            fill_element(pair.set, 1, 1);
            const std::vector<u8> a = pair.bytes(first), b = pair.bytes(second);
            for (u32 i = 0; i < a.size(); ++i) {
                board.write(pair.sprites + i, a[i]);
                board.write(pair.sprites + pair.stride + i, b[i]);
            }
            if (std::string_view(pair.game) == "actfancr") board.write(0x110000, 0);
            board.draw();
            const u8 top = pair.later_on_top ? second : first;
            EXPECT_EQ(board.color_at(pair.x, pair.y), pair.first_pen + top * pair.pens + 1)
                << pair.game << " colours " << int(first) << ", " << int(second);
        }
    }
    // Shoot Out: code 1 in pen 1, code 2 in pen 2; the first entry is drawn last.
    for (const auto& [first, second] : {std::pair<u8, u8>{1, 2}, {2, 1}}) {
        BoardRig board("shootout", graphics_of(0));
        fill_element(1, 1, 1);
        fill_element(1, 2, 2);
        board.write_bytes(0x1800, {0x60, 0x01, 0x50, first});
        board.write_bytes(0x1804, {0x60, 0x01, 0x50, second});
        board.draw();
        EXPECT_EQ(board.color_at(160, 144), 64u + first) << "shootout codes " << int(first);
    }
}

// Shoot Out's sprites with attribute bit 3 hide behind the odd priority values: the text (1) on
// the US board; on the Japanese one the background (1), and the text over it, whose 2 the layers'
// draws OR into the 1 (3). A sprite at (160, 144) over an opaque tile of one layer at cell (20,
// 18); pens: the text's from 128 in fours, the background's from 0, the sprites' from 64.
TEST(DecoEarlyProbe, ShootOutsPrioritySpritesHideBehindTheOddLayer) {
    struct Board {
        const char* game;
        u32 text, background, sprites;
        bool behind_text, behind_background;
    };
    for (const Board& b : {Board{"shootout", 0x2000, 0x2800, 0x1800, true, false},
                           Board{"shootouj", 0x3000, 0x3800, 0x2000, true, true}}) {
        const u32 cell = 18 * 32 + 20;
        const auto sprite = [&](u8 attributes) {
            return writes_at(b.sprites, {0x60, attributes, 0x50, 1});
        };
        const auto tile = [](u32 address) { return [=](BoardRig& r) { r.write(address, 1); }; };
        const Stack stacks[] = {
            {"plain over the text", writes({tile(b.text + cell), sprite(0x01)}), 65},
            {"plain over the background", writes({tile(b.background + cell), sprite(0x01)}), 65},
            {"priority over the text", writes({tile(b.text + cell), sprite(0x09)}),
             b.behind_text ? 129u : 65u},
            {"priority over the background", writes({tile(b.background + cell), sprite(0x09)}),
             b.behind_background ? 1u : 65u},
        };
        expect_stacks(b.game, stacks, 160, 144, {{0, 1}, {1, 1}, {2, 1}});
    }

    // The first entry with the priority bit stays hidden behind the text even where a later entry
    // (code 2, pen 2) lies under it.
    BoardRig board("shootout", graphics_of(0));
    for (const auto& [set, code, pen] : {std::tuple{0, 1u, u8(1)}, {1, 1u, u8(1)}, {1, 2u, u8(2)}})
        fill_element(set, code, pen);
    board.write(0x2000 + 18 * 32 + 20, 1);
    board.write_bytes(0x1800, {0x60, 0x09, 0x50, 1});
    board.write_bytes(0x1804, {0x60, 0x01, 0x50, 2});
    board.draw();
    EXPECT_NE(board.color_at(160, 144), 64u + 1);
}

// Layers against a sprite at one place: Side Pocket's tile behind it with attribute bit 7 clear,
// and with it set only its pen 0 behind; Express Raider's background tile drawn again over it
// with attribute bit 7, and the text over both; Break Thru's and Act-Fancer's text over it, and
// Act-Fancer's text word of 0 not drawn at all.
TEST(DecoEarlyProbe, EachLayerStandsBeforeOrBehindTheSpritesAsItsFlagsSay) {
    // Side Pocket: the mirrored layer's column 21 lies under x 0x50.
    const u32 pocket_cell = 0x1000 + 12 * 32 + 21;
    const Stack side_pocket[] = {
        {"tile behind",
         writes({writes_at(pocket_cell, {1}), writes_at(0x2000, {0x60, 0x20, 0x52, 0x01})}), 17},
        {"tile in front",
         writes({writes_at(pocket_cell, {1}), writes_at(pocket_cell + 0x800, {0x80}),
                 writes_at(0x2000, {0x60, 0x20, 0x52, 0x01})}),
         129},
        {"tile's pen 0 behind",
         writes({writes_at(pocket_cell, {2}), writes_at(pocket_cell + 0x800, {0x80}),
                 writes_at(0x2000, {0x60, 0x20, 0x52, 0x01})}),
         17},
    };
    expect_stacks("sidepckt", side_pocket, 0x50, 0x60, {{0, 1}, {1, 1}});

    // Express Raider: cell 0x6a of page 0 under (160, 96), the text's cell (20, 12).
    const auto raider_map = [](u8 attribute) -> RomFiller {
        return [=](const RomFile& file, std::span<u8> bytes) {
            graphics_of(0)(file, bytes);
            if (file.region->region != REGION_TYPE_GFX4) return;
            bytes[0x6a] = 0x01;
            bytes[0x4000 + 0x6a] = attribute;
        };
    };
    const auto raider_sprite = writes_at(0x0600, {0x60, 0x02, 0x50, 0x01});
    const Stack raider[] = {{"sprite over the background", raider_sprite, 81}};
    expect_stacks("exprraid", raider, 160, 0x60, {{1, 1}, {2, 1}}, raider_map(0x00));
    const Stack raider_front[] = {
        {"background's priority tile over the sprite", raider_sprite, 1},
        {"text over both", writes({raider_sprite, writes_at(0x0800 + 12 * 32 + 20, {1})}), 129}};
    expect_stacks("exprraid", raider_front, 160, 0x60, {{0, 1}, {1, 1}, {2, 1}}, raider_map(0x80));

    const Stack break_thru[] = {{"text over the sprite",
                                 writes({writes_at(0x0000 + 18 * 32 + 20, {1}),
                                         writes_at(0x1000, {0x41, 0x01, 0x60, 0x50})}),
                                 1}};
    expect_stacks("brkthru", break_thru, 160, 144, {{0, 1}, {9, 1}});

    const auto fancer_sprite = writes(
        {writes_at(0x100000, {0x60, 0x80, 0x01, 0x00, 0x50, 0x20}), writes_at(0x110000, {0})});
    const u32 fancer_text = 0x072000 + 2 * (18 * 32 + 20);
    const Stack act_fancer[] = {
        {"text over the sprite", writes({fancer_sprite, writes_at(fancer_text, {0x01, 0x10})}), 17},
        {"a text word of 0 left out", writes({fancer_sprite, writes_at(fancer_text, {0x00, 0x00})}),
         512 + 32 + 1},
    };
    expect_stacks("actfancr", act_fancer, 160, 144, {{0, 0}, {0, 1}, {1, 1}});
}

// Break Thru's scroll takes its ninth bit from bit 7 of 1801: 0x110 moves cell (18, 2) to 16;
// Act-Fancer's playfield takes its other shape (128 x 32 tiles) while byte 6 of its registers is
// 1, its cell (2, 20) then at 320 - 0x100 with the y scroll of 0x100.
TEST(DecoEarlyProbe, TheScrollsNinthBitAndThePlayfieldsOtherShape) {
    expect_places({"brkthru",
                   [](BoardRig& b) {
                       b.write_bytes(0x0c00 + 2 * (18 * 16 + 2), {0x05, 0x00});
                       b.write(0x1800, 0x10);
                       b.write(0x1801, 0x80);
                   },
                   {},
                   {{"background", {1, 0x05, 0}, pixel(16 * 18 - 0x110, 32), {}}}});
    for (const u8 shape : {0, 1}) {
        expect_places(
            {"actfancr",
             [=](BoardRig& b) {
                 b.write_bytes(0x062000 + 2 * (2 + (20 << 4)), {0x22, 0x42});
                 b.write(0x060006, shape);
                 b.write(0x060013, 0x01);
             },
             {},
             {{"cell (2, 20)", {2, 0x222, 4}, shape == 1 ? pixel(32, 320 - 0x100) : nowhere, {}}}});
    }
}

// Trio The Punch's playfield scrolls row by row while bit 2 of the text's register 0 is set: each
// of 32 rows of 16 lines takes its word of the row scroll RAM plus the x scroll. Cells (2, 3) and
// (2, 4), the first row's word 8 and the x scroll 4.
TEST(DecoEarlyProbe, TrioThePunchsPlayfieldScrollsRowByRow) {
    for (const bool rows : {false, true}) {
        expect_places({"triothep",
                       [=](BoardRig& b) {
                           b.write_bytes(0x064000 + 2 * 50, {0x22, 0x42});
                           b.write_bytes(0x064000 + 2 * 66, {0x23, 0x42});
                           b.write_bytes(0x066400 + 2 * 3, {0x08, 0x00});
                           b.write(0x060010, 0x04);
                           b.write(0x040000, rows ? 0x04 : 0x00);
                       },
                       {},
                       {{"row 3", {2, 0x222, 4}, pixel(32 - 4 - (rows ? 8 : 0), 48), {}},
                        {"row 4", {2, 0x223, 4}, pixel(32 - 4, 64), {}}}});
    }
}

}  // namespace
}  // namespace vesk
