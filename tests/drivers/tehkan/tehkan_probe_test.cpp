// The Tecmo 8-bit and 68000 boards, Bomb Jack and Senjyo: each layer's tile and each kind of
// sprite where the board's description places it, the screen flipped and not; which sprite lies
// on top, and where each layer stands against the sprites; the pen shown where nothing is drawn.
// Every place is worked out from the description: a flipped screen turns the picture round its
// 256 x 256 and each element with it, so the element's own first pixel ends at its far corner.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/place_probe.h"
#include "words.h"

namespace vesk {
namespace {

// Rygar: text cell (5, 10); foreground cell (6, 2) and background cell (8, 4), the layers 48
// pixels left of their cells. Flipped, the 512-pixel layers stand at 256 - 512 - 304 (that is
// -48) and turned, so that a cell's corner at x shows at 463 - x: cells (20, 2) and (22, 4),
// off the upright screen, show at 143 and 111, 255 - y down. A sprite at
// (0x50, 0x60) and a block of two tiles a side at (0x20, 0x90), its first tile's corner at 255 - x,
// 255 - y flipped.
const PlacedBoard rygar{
    "rygar",
    [](BoardRig& b) {
        b.write(0xd000 + 10 * 32 + 5, 0x21);
        b.write(0xd400 + 10 * 32 + 5, 0x12);  // code bits 8-9 = 2, colour 1
        b.write(0xd800 + 2 * 32 + 6, 0x07);
        b.write(0xda00 + 2 * 32 + 6, 0x31);  // code 0x107, colour 3
        b.write(0xd800 + 2 * 32 + 20, 0x08);
        b.write(0xda00 + 2 * 32 + 20, 0x31);
        b.write(0xdc00 + 4 * 32 + 22, 0x0a);
        b.write(0xde00 + 4 * 32 + 22, 0x52);
        b.write(0xdc00 + 4 * 32 + 8, 0x09);
        b.write(0xde00 + 4 * 32 + 8, 0x52);                           // code 0x209, colour 5
        b.write_bytes(0xe000, {0x14, 0x05, 0x00, 0x06, 0x60, 0x50});  // code 0x105, colour 6
        b.write_bytes(0xe008, {0x04, 0x0b, 0x01, 0x07, 0x90, 0x20});  // 2 x 2 from code 8
    },
    [](BoardRig& b, bool flipped) { b.write(0xf807, flipped); },
    {{"text", {0, 0x221, 1}, pixel(40, 80), pixel(215, 175)},
     {"foreground", {1, 0x107, 3}, pixel(96 - 48, 32), nowhere},
     {"background", {2, 0x209, 5}, pixel(128 - 48, 64), nowhere},
     {"foreground (20, 2)", {1, 0x108, 3}, nowhere, pixel(463 - 320, 255 - 32)},
     {"background (22, 4)", {2, 0x20a, 5}, nowhere, pixel(463 - 352, 255 - 64)},
     {"sprite", {3, 0x105, 6}, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)},
     {"block", {4, 2, 7}, pixel(0x20, 0x90), pixel(255 - 0x20, 255 - 0x90)}}};

// Gemini Wing: the background's code bits 8-10 from attribute bits 4-6, its colour the low
// nibble.
const PlacedBoard gemini{"gemini",
                         [](BoardRig& b) {
                             b.write(0xdc00 + 4 * 32 + 8, 0x09);
                             b.write(0xde00 + 4 * 32 + 8, 0x25);  // code 0x209, colour 5
                         },
                         [](BoardRig& b, bool flipped) { b.write(0xf807, flipped); },
                         {{"background", {2, 0x209, 5}, pixel(128 - 48, 64), nowhere}}};

// Ninja Gaiden: words. Text cell (5, 10), foreground (3, 2), background (5, 4). Sprites at 9-bit
// places: (0x50, 0x60), and a block of four tiles a side from code 0x41 at x = 500, that is -12,
// where the third column's first tile shows at 4; flipped, the block is at 256 + 12 - 32 and 256 -
// 0x80 - 32, its columns and rows turned.
const PlacedBoard gaiden{
    "gaiden",
    [](BoardRig& b) {
        b.write<u16>(0x070000 + 2 * (10 * 32 + 5), 0x0020);  // colour 2
        b.write<u16>(0x070800 + 2 * (10 * 32 + 5), 0x0321);
        b.write<u16>(0x072000 + 2 * (2 * 64 + 3), 0x0040);
        b.write<u16>(0x073000 + 2 * (2 * 64 + 3), 0x0abc);
        b.write<u16>(0x074000 + 2 * (4 * 64 + 5), 0x0070);
        b.write<u16>(0x075000 + 2 * (4 * 64 + 5), 0x0def);
        write_words(b, 0x076000, {0x0004, 0x1235, 0x0090, 0x0060, 0x0050});
        write_words(b, 0x076010, {0x0004, 0x0041, 0x00a2, 0x0080, 500});
    },
    [](BoardRig& b, bool flipped) { b.write<u16>(0x07a808, flipped); },
    {{"text", {0, 0x321, 2}, pixel(40, 80), pixel(215, 175)},
     {"foreground", {2, 0xabc, 4}, pixel(48, 32), pixel(255 - 48, 255 - 32)},
     {"background", {1, 0xdef, 7}, pixel(80, 64), pixel(255 - 80, 255 - 64)},
     {"sprite", {3, 0x1235, 9}, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)},
     {"block at -12", {3, 0x41 + 4, 10}, pixel(4, 0x80), pixel(236 + 8 + 7, 96 + 24 + 7)}}};

// The picture map: picture 1 at 0x200, its tile under cells (4-5, 2-3) at index 1 x 16 + 2 is
// code 0x20 in colour 6.
void bombjack_picture(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0)(file, bytes);
    if (file.region->region != REGION_TYPE_GFX4) return;
    bytes[0x200 + 18] = 0x20;
    bytes[0x300 + 18] = 0x06;
}

// Bomb Jack: character cell (4, 2) over picture 1's tile 18, which covers cells 4-5 and 2-3; a
// small sprite at x 0x50 and y byte 0x60 (241 - y on top), a large one (225 - y) whose flipped
// place takes 224 with byte 1 bit 5.
const PlacedBoard bombjack{
    "bombjack",
    [](BoardRig& b) {
        b.write(0x9000 + 2 * 32 + 4, 0x12);
        b.write(0x9400 + 2 * 32 + 4, 0x13);  // code 0x112, colour 3
        b.write(0x9e00, 0x11);
        b.write_bytes(0x9820, {0x05, 0x04, 0x60, 0x50});
        b.write_bytes(0x9824, {0x83, 0x25, 0x40, 0x90});
    },
    [](BoardRig& b, bool flipped) { b.write(0xb004, flipped); },
    {{"character", {0, 0x112, 3}, pixel(32, 16), pixel(255 - 32, 255 - 16)},
     {"picture", {1, 0x20, 6}, pixel(32, 16), pixel(223, 239)},
     {"small sprite", {2, 0x05, 4}, pixel(0x50, 241 - 0x60), pixel(255 - 0x50, 0x60 - 1 + 15)},
     {"large sprite",
      {3, 0x03, 5},
      pixel(0x90, 225 - 0x40),
      pixel(224 - 0x90 + 31, 224 - (225 - 0x40) + 31)}},
    bombjack_picture};

// Star Force: text cell (5, 10), and (6, 12) turned by its colour byte's bit 7; the backgrounds'
// cells (2, 3); a small sprite at (0x50, 240 - 0x60) and a large one (code 0xc0 on) at 224 - y,
// flipped to 240 or 224 - x and y + 2, turned.
const PlacedBoard starforc{
    "starforc",
    [](BoardRig& b) {
        b.write(0x9000 + 10 * 32 + 5, 0x21);
        b.write(0x9400 + 10 * 32 + 5, 0x13);  // code 0x121, colour 3
        b.write(0x9000 + 12 * 32 + 6, 0x22);
        b.write(0x9400 + 12 * 32 + 6, 0x84);  // flipped in y, colour 4
        b.write(0xb000 + 3 * 16 + 2, 0x84);   // colour 4 of 0, 2, 4, 6, 1, 3, 5, 7 is 1
        b.write(0xa800 + 3 * 16 + 2, 0x65);
        b.write(0xa000 + 3 * 16 + 2, 0x46);
        b.write_bytes(0x9800, {0x12, 0x02, 0x60, 0x50});
        b.write_bytes(0x9804, {0xc5, 0x01, 0x40, 0x90});
    },
    [](BoardRig& b, bool flipped) { b.write(0xd000, flipped); },
    {{"text", {0, 0x121, 3}, pixel(40, 80), pixel(215, 175)},
     {"text flipped in y", {0, 0x22, 4}, pixel(48, 96 + 7), pixel(255 - 48, 255 - 96 - 7)},
     {"background 1", {1, 0x84, 1}, pixel(32, 48), pixel(255 - 32, 255 - 48)},
     {"background 2", {2, 0x65, 3}, pixel(32, 48), pixel(255 - 32, 255 - 48)},
     {"background 3", {3, 0x46, 2}, pixel(32, 48), pixel(255 - 32, 255 - 48)},
     {"small sprite", {4, 0x12, 2}, pixel(0x50, 240 - 0x60), pixel(240 - 0x50 + 15, 0x60 + 2 + 15)},
     {"large sprite",
      {5, 0x45, 1},
      pixel(0x90, 224 - 0x40),
      pixel(224 - 0x90 + 31, 0x40 + 2 + 31)}}};

TEST(TehkanProbe, EachLayerAndSpriteLandsWhereItsFlipPutsIt) {
    for (const PlacedBoard* board : {&rygar, &gemini, &gaiden, &bombjack, &starforc}) {
        expect_places(*board);
    }
}

// A layer's tile that a sprite lies over or behind: where its code is written, its pen 1, and the
// lowest sprite priority that it hides.
struct Layer {
    const char* name;
    u32 address;
    u32 pen;
    int hidden_from;
};

// Rygar: a sprite at (0x50, 0x40) of each priority over the text cell (10, 8), the foreground's
// and the background's cell (8, 4) (48 pixels left); the text's pens from 256, the foreground's
// from 512, the background's from 768, the sprites' from 0, each pen 1 of its colour.
TEST(TehkanProbe, EachSpritePriorityHidesBehindItsLayersAndEntryZeroLiesOnTop) {
    const auto sprite = [](u32 at, u8 code, u8 attributes) {
        return [=](BoardRig& b) {
            b.write_bytes(0xe000 + at, {0x04, code, 0x00, attributes, 0x40, 0x50});
        };
    };
    const auto with = [](u32 address, u8 code, auto then) {
        return [=](BoardRig& b) {
            b.write(address, code);
            then(b);
        };
    };
    std::vector<Stack> stacks;
    for (const Layer& layer : {Layer{"text", 0xd000 + 8 * 32 + 10, 256 + 1, 1},
                               Layer{"foreground", 0xd800 + 4 * 32 + 8, 512 + 1, 2},
                               Layer{"background", 0xdc00 + 4 * 32 + 8, 768 + 1, 3}}) {
        for (u8 priority = 0; priority < 4; ++priority) {
            stacks.push_back({layer.name,
                              with(layer.address, 1, sprite(0, 1, u8(priority << 6 | 2))),
                              priority >= layer.hidden_from ? layer.pen : 2 * 16 + 1});
        }
    }
    // Two sprites at one place, their colours either way round: entry 0 is on top.
    const auto pair = [&](u8 first_color, u8 second_color) {
        return [=](BoardRig& b) {
            sprite(0, 1, first_color)(b);
            sprite(8, 1, second_color)(b);
        };
    };
    stacks.push_back({"entry 0 colour 2 over 5", pair(2, 5), 2 * 16 + 1});
    stacks.push_back({"entry 0 colour 5 over 2", pair(5, 2), 5 * 16 + 1});
    expect_stacks("rygar", stacks, 0x50, 0x40, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
}

// Ninja Gaiden: the same at (0x50, 0x40) over text cell (10, 8) and the 16 x 16 cells (5, 4); the
// foreground's pens from 512, the background's from 768.
TEST(TehkanProbe, GaidensSpritePrioritiesAndEntryZeroOnTop) {
    const auto sprite = [](u32 at, u16 control, u16 color) {
        return [=](BoardRig& b) {
            write_words(b, 0x076000 + at,
                        {u16(0x0004 | control), 0x0001, u16(color << 4), 0x40, 0x50});
        };
    };
    std::vector<Stack> stacks;
    for (const Layer& layer : {Layer{"text", 0x070800 + 2 * (8 * 32 + 10), 256 + 1, 1},
                               Layer{"foreground", 0x073000 + 2 * (4 * 64 + 5), 512 + 1, 2},
                               Layer{"background", 0x075000 + 2 * (4 * 64 + 5), 768 + 1, 3}}) {
        for (u16 priority = 0; priority < 4; ++priority) {
            stacks.push_back({layer.name,
                              [=](BoardRig& b) {
                                  b.write<u16>(layer.address, 1);
                                  sprite(0, u16(priority << 6), 2)(b);
                              },
                              priority >= layer.hidden_from ? layer.pen : 2 * 16 + 1});
        }
    }
    for (const auto& [first, second] : {std::pair<u16, u16>{2, 5}, {5, 2}}) {
        stacks.push_back({"entry 0 on top",
                          [=](BoardRig& b) {
                              sprite(0, 0, first)(b);
                              sprite(16, 0, second)(b);
                          },
                          first * 16 + 1u});
    }
    expect_stacks("gaiden", stacks, 0x50, 0x40, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
}

// Star Force: a 16 x 16 sprite at (0x50, 240 - 0x60) of each group against an opaque tile of
// each layer there (text cell (10, 18), the backgrounds' cell (5, 9)): group g is drawn after
// layers below g in the order background 3, 2, 1, text, and before the others. Within a group the
// last entry is drawn first; of two groups the higher lies on top whatever the entries.
TEST(TehkanProbe, SenjyosSpriteGroupsLieBetweenTheLayersInTheirOrder) {
    const auto sprite = [](u32 at, u8 group, u8 color) {
        return [=](BoardRig& b) {
            b.write_bytes(0x9800 + at, {0x01, u8(group << 4 | color), 0x60, 0x50});
        };
    };
    struct Drawn {
        const char* name;
        u32 address;
        u32 pen;
    };
    const Drawn layers[] = {{"background 3", 0xa000 + 9 * 16 + 5, 192 + 1},
                            {"background 2", 0xa800 + 9 * 16 + 5, 128 + 1},
                            {"background 1", 0xb000 + 9 * 16 + 5, 64 + 1},
                            {"text", 0x9000 + 18 * 32 + 10, 1}};
    std::vector<Stack> stacks;
    for (u8 layer = 0; layer < 4; ++layer) {
        for (u8 group = 0; group < 4; ++group) {
            const Drawn& l = layers[layer];
            stacks.push_back({l.name,
                              [=](BoardRig& b) {
                                  b.write(l.address, 1);
                                  sprite(0, group, 2)(b);
                              },
                              group > layer ? 320 + 2 * 8 + 1 : l.pen});
        }
    }
    const auto two = [&](u8 first_group, u8 first_color, u8 second_group, u8 second_color) {
        return [=](BoardRig& b) {
            sprite(0, first_group, first_color)(b);
            sprite(4, second_group, second_color)(b);
        };
    };
    stacks.push_back({"entry 0 over entry 1", two(1, 2, 1, 5), 320 + 2 * 8 + 1});
    stacks.push_back({"entry 0 over entry 1, colours swapped", two(1, 5, 1, 2), 320 + 5 * 8 + 1});
    stacks.push_back({"group 2 over group 1", two(1, 2, 2, 5), 320 + 5 * 8 + 1});
    stacks.push_back({"group 2 over group 1, entries swapped", two(2, 5, 1, 2), 320 + 5 * 8 + 1});
    expect_stacks("starforc", stacks, 0x50, 240 - 0x60, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
}

// Bomb Jack: of two sprites at one place the first entry lies on top.
TEST(TehkanProbe, BombJacksFirstSpriteLiesOnTop) {
    const auto two = [](u8 first_color, u8 second_color) {
        return [=](BoardRig& b) {
            b.write_bytes(0x9820, {0x01, first_color, 0x60, 0x50});
            b.write_bytes(0x9824, {0x01, second_color, 0x60, 0x50});
        };
    };
    const Stack stacks[] = {{"colour 2 over 5", two(2, 5), 2 * 8 + 1},
                            {"colour 5 over 2", two(5, 2), 5 * 8 + 1}};
    expect_stacks("bombjack", stacks, 0x50, 241 - 0x60, {{2, 1}});
}

// Before the program draws anything: Rygar's screen is the text's first pen (256), Gaiden's
// the foreground's (512); Star Force shows pen 0 without stripes.
TEST(TehkanProbe, WhatShowsWhereNothingIsDrawn) {
    for (const auto& [game, pen] :
         {std::pair{"rygar", 256u}, {"gemini", 256u}, {"gaiden", 512u}, {"starforc", 0u}}) {
        BoardRig board(game, graphics_of(0));
        board.draw();
        EXPECT_EQ(board.color_at(100, 100), pen) << game;
    }
}

// Each layer's scroll registers: Rygar's x of two bytes and y of one (x 0x110 less the 48 of the
// offset, y 8); Ninja Gaiden's words, x at 0c and y at 04 of each layer's block; Star Force's
// backgrounds (x a byte, y two), the second taking the first's registers, and Senjyo's its own; the
// text's column 5 scrolled by its own byte. Each from the cells of the places above.
TEST(TehkanProbe, EachLayerMovesByItsScrollRegisters) {
    const PlacedBoard boards[] = {
        {"rygar",
         [](BoardRig& b) {
             b.write(0xd800 + 2 * 32 + 6 + 17, 0x07);  // cell (23, 2)
             b.write(0xda00 + 2 * 32 + 6 + 17, 0x30);
             b.write(0xdc00 + 4 * 32 + 8 + 17, 0x09);  // cell (25, 4)
             b.write(0xde00 + 4 * 32 + 8 + 17, 0x50);
             b.write_bytes(0xf800, {0x10, 0x01, 8, 0x20, 0x01, 16});
         },
         {},
         {{"foreground", {1, 0x07, 3}, pixel(16 * 23 - 48 - 0x110, 32 - 8), {}},
          {"background", {2, 0x09, 5}, pixel(16 * 25 - 48 - 0x120, 64 - 16), {}}}},
        {"gaiden",
         [](BoardRig& b) {
             b.write<u16>(0x070000 + 2 * (10 * 32 + 5), 0x0020);
             b.write<u16>(0x070800 + 2 * (10 * 32 + 5), 0x0321);
             b.write<u16>(0x072000 + 2 * (2 * 64 + 3), 0x0040);
             b.write<u16>(0x073000 + 2 * (2 * 64 + 3), 0x0abc);
             b.write<u16>(0x074000 + 2 * (4 * 64 + 5), 0x0070);
             b.write<u16>(0x075000 + 2 * (4 * 64 + 5), 0x0def);
             b.write<u16>(0x07a10c, 4);
             b.write<u16>(0x07a104, 2);
             b.write<u16>(0x07a20c, 8);
             b.write<u16>(0x07a204, 6);
             b.write<u16>(0x07a30c, 12);
             b.write<u16>(0x07a304, 10);
         },
         {},
         {{"text", {0, 0x321, 2}, pixel(40 - 4, 80 - 2), {}},
          {"foreground", {2, 0xabc, 4}, pixel(48 - 8, 32 - 6), {}},
          {"background", {1, 0xdef, 7}, pixel(80 - 12, 64 - 10), {}}}},
    };
    for (const PlacedBoard& board : boards) expect_places(board);

    // Star Force and Senjyo: the backgrounds' cell (2, 3), x scrolls 4, 8 and 12, y scrolls 2, 6
    // and 0x10a (the cell of row 3 + 16 there).
    for (const auto& [game, shared] : {std::pair{"starforc", true}, {"senjyo", false}}) {
        expect_places({game,
                       [](BoardRig& b) {
                           b.write(0x9000 + 10 * 32 + 5, 0x21);
                           b.write(0x9400 + 10 * 32 + 5, 0x13);
                           b.write(0x9e00 + 5, 3);
                           b.write(0xb000 + 3 * 16 + 2, 0x04);
                           b.write(0xa800 + 3 * 16 + 2, 0x05);
                           b.write(0xa000 + (3 + 16) * 16 + 2, 0x06);
                           b.write(0x9e35, 4);
                           b.write_bytes(0x9e30, {2, 0});
                           b.write(0x9e2d, 8);
                           b.write_bytes(0x9e28, {6, 0});
                           b.write(0x9e25, 12);
                           b.write_bytes(0x9e20, {0x0a, 0x01});
                       },
                       {},
                       {{"text", {0, 0x121, 3}, pixel(40, 80 - 3), {}},
                        {"background 1", {1, 0x04, 0}, pixel(32 - 4, 48 - 2), {}},
                        {"background 2",
                         {2, 0x05, 0},
                         shared ? pixel(32 - 4, 48 - 2) : pixel(32 - 8, 48 - 6),
                         {}},
                        {"background 3", {3, 0x06, 0}, pixel(32 - 12, 48 + 256 - 0x10a), {}}}});
    }
}

// A sprite is large on Senjyo when its code's bit 7 is set, on Star Force from code 0xc0 on: code
// 0x85 at y byte 0x40 is small (240 - y) on Star Force and large (224 - y) on Senjyo, whose bank of
// large sprites holds it as 5. Background 1's tile 0x35 at cell (2, 3) takes colour (byte >> 4) & 7
// on Senjyo, 3, and entry byte >> 5 of 0, 2, 4, 6, 1, 3, 5, 7 on Star Force, 2.
TEST(TehkanProbe, EachVariantTellsItsLargeSpritesAndColoursByItsOwnRule) {
    for (const auto& [game, senjyo] : {std::pair{"starforc", false}, {"senjyo", true}}) {
        expect_places({game,
                       [](BoardRig& b) {
                           b.write_bytes(0x9800, {0x85, 0x01, 0x40, 0x90});
                           b.write(0xb000 + 3 * 16 + 2, 0x35);
                       },
                       {},
                       {{"small", {4, 0x85, 1}, senjyo ? nowhere : pixel(0x90, 240 - 0x40), {}},
                        {"large", {5, 0x05, 1}, senjyo ? pixel(0x90, 224 - 0x40) : nowhere, {}},
                        {"background 1", {1, 0x35, senjyo ? 3u : 2u}, pixel(32, 48), {}}}});
    }
}

}  // namespace
}  // namespace vesk
