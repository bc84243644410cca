// Dooyong's scrolling shooters against their description: a layer's tile from its map in ROM under
// its scroll, flipped and wrapped; the interleaved text upright and flipped, and under or over
// the foreground by Primella's priority bit; the sprites' columns by each board's byte 28.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "core/machine.h"
#include "support/channel_levels.h"
#include "support/interrupt_log.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "video/generic.h"

namespace vesk {
namespace {

// Primella's text and foreground tiles clear but where a fill says otherwise; its background's map
// lies in the last 32 KB of GFX2, its foreground's in the last 32 KB of GFX3.
RomFiller primella_roms(std::vector<GraphicsBytes> more) {
    std::vector<GraphicsBytes> fills = {{REGION_TYPE_GFX1, 0, std::vector<u8>(0x20000, 0xff)},
                                        {REGION_TYPE_GFX3, 0, std::vector<u8>(0x40000, 0xff)}};
    fills.insert(fills.end(), more.begin(), more.end());
    return graphics_with(fills);
}

constexpr u32 map_base = 0x38000;

// Scroll x 0x45, y 12: the map's bytes from (x & ~0x1f) / 2 = 0x20 on; tile (column 4, row 3) at
// offset 2 x (8 x 4 + 3) shows at (128 - 5, 96 - 12), flipped at (480 - 123, 224 - 84) turned.
// The attribute's own flips (bit 6 across, bit 7 down) are turned back by the screen's.
TEST(DooyongProbe, ALayersTileLandsWhereItsMapAndScrollSay) {
    struct Case {
        const char* what;
        u8 attribute;
        Rectangle upright, flipped;
    };
    const Case cases[] = {
        {"background", 0x15, pixel(123, 84), pixel(388, 171)},
        {"its own flip x", 0x55, pixel(154, 84), pixel(357, 171)},
        {"its own flip y", 0x95, pixel(123, 115), pixel(388, 140)},
    };
    for (const Case& c : cases) {
        expect_places(
            {"primella",
             writes_at(0xfc00, {0x45, 0x00, 0x00, 0x0c, 0x00}),
             [](BoardRig& b, bool flipped) { b.write(0xf800, flipped ? 0x10 : 0x00); },
             {{c.what, {.set = 1, .code = 0x123, .color = 5}, c.upright, c.flipped}},
             primella_roms(
                 {{REGION_TYPE_GFX2, map_base + 0x20 + 2 * (8 * 4 + 3), {c.attribute, 0x23}}})});
    }

    // Byte 1 is the x scroll's high byte: x 0x145 takes the map's bytes from 0x140 / 2 = 0xa0 on,
    // and the tile shows where it did under 0x45.
    expect_places(
        {"primella",
         writes_at(0xfc00, {0x45, 0x01, 0x00, 0x0c, 0x00}),
         [](BoardRig& b, bool flipped) { b.write(0xf800, flipped ? 0x10 : 0x00); },
         {{"x high byte", {.set = 1, .code = 0x123, .color = 5}, pixel(123, 84), pixel(388, 171)}},
         primella_roms({{REGION_TYPE_GFX2, map_base + 0xa0 + 2 * (8 * 4 + 3), {0x15, 0x23}}})});

    // Row 0 at y 12 lands at 244 and wraps to the top as well, at -12.
    BoardRig board(
        "primella",
        primella_roms({{REGION_TYPE_GFX2, map_base + 0x20 + 2 * (8 * 4), {0x15, 0x23}}}));
    board.write_bytes(0xfc00, {0x45, 0x00, 0x00, 0x0c, 0x00});
    fill_element(1, 0x123, 1);
    board.draw();
    for (const int y : {250, 5, 19}) EXPECT_EQ(board.color_at(130, y), 768 + 5 * 16 + 1u) << y;
    EXPECT_EQ(board.color_at(130, 20), 768u);
}

// Text tile (20, 5) at code byte 2i and attribute 2i + 1 (i = 32 x column + row): code bits 8-11
// and the colour from the attribute; flipped, cell (43, 26) turned.
TEST(DooyongProbe, TheTextLandsAndLiesUnderTheForegroundByThePriorityBit) {
    const auto text = writes_at(0xe000 + 2 * (32 * 20 + 5), {0x42, 0x63});
    expect_places(
        {"primella",
         text,
         [](BoardRig& b, bool flipped) { b.write(0xf800, flipped ? 0x10 : 0x00); },
         {{"text", {.set = 0, .code = 0x342, .color = 6}, pixel(160, 40), pixel(351, 215)}},
         primella_roms({})});

    // The foreground's tile (5, 1) with scroll 0 covers the text's cell.
    const auto roms = primella_roms({{REGION_TYPE_GFX3, map_base + 2 * (8 * 5 + 1), {0x08, 0x05}}});
    for (const auto& [control, shown] : {std::pair{0x00, 6 * 16 + 1}, {0x08, 512 + 2 * 16 + 1}}) {
        BoardRig board("primella", roms);
        text(board);
        board.write(0xf800, u8(control));
        fill_element(0, 0x342, 1);
        fill_element(2, 0x005, 1);
        board.draw();
        EXPECT_EQ(board.color_at(164, 44), u32(shown)) << control;
    }
}

// One entry: code 0x47 with bits 8-10 = 3, colour 5, x 0x120, y 100, byte 28 = 0x21 (code bit 11
// and a height of 2). The Last Day reads no byte 28; Gulf Storm its code bit; Pollux the height
// too, taken out of the code: tiles 0xb45-0xb47 down the column, flipped from the bottom.
TEST(DooyongProbe, EachBoardsSpritesByteTwentyEight) {
    const RomFiller clear_text =
        graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x10000, 0xff)}});
    const auto sprite = [](u32 at) {
        return writes({writes_at(at, {0x47, 0x75, 100, 0x20}), writes_at(at + 28, {0x21}),
                       [](BoardRig&) { Machine->mdesc->video_eof_fn(); }});
    };
    const auto flip = [](u32 at, u8 on) {
        return [=](BoardRig& b, bool flipped) { b.write(at, flipped ? on : 0); };
    };
    expect_places(
        {"lastday",
         sprite(0xf000),
         flip(0xc010, 0x40),
         {{"tile", {.set = 1, .code = 0x347, .color = 5}, pixel(288, 100), pixel(225, 155)},
          {"no second", {.set = 1, .code = 0x348, .color = 5}, nowhere, nowhere}},
         clear_text});
    expect_places(
        {"gulfstrm",
         sprite(0xd000),
         flip(0xf008, 0x01),
         {{"tile", {.set = 1, .code = 0xb47, .color = 5}, pixel(288, 100), pixel(225, 155)}},
         clear_text});
    expect_places(
        {"pollux",
         sprite(0xd000),
         flip(0xf008, 0x01),
         {{"first", {.set = 1, .code = 0xb45, .color = 5}, pixel(288, 100), pixel(225, 155)},
          {"second", {.set = 1, .code = 0xb46, .color = 5}, pixel(288, 116), pixel(225, 139)},
          {"third", {.set = 1, .code = 0xb47, .color = 5}, pixel(288, 132), pixel(225, 123)},
          {"not past", {.set = 1, .code = 0xb48, .color = 5}, nowhere, nowhere}},
         clear_text});
    // Pollux's column of eight (height 7, code 0x340-0x347) from y 200: its y is eight bits, so
    // the tiles past line 255 go on at the top (0x344 at line 8), and flipped at the bottom.
    expect_places(
        {"pollux",
         writes({writes_at(0xd000, {0x47, 0x75, 200, 0x20}), writes_at(0xd000 + 28, {0x70}),
                 [](BoardRig&) { Machine->mdesc->video_eof_fn(); }}),
         flip(0xf008, 0x01),
         {{"first", {.set = 1, .code = 0x340, .color = 5}, pixel(288, 200), pixel(225, 55)},
          {"across line 255", {.set = 1, .code = 0x343, .color = 5}, nowhere, nowhere},
          {"fifth, at the top",
           {.set = 1, .code = 0x344, .color = 5},
           pixel(288, 8),
           pixel(225, 247)},
          {"last", {.set = 1, .code = 0x347, .color = 5}, pixel(288, 56), pixel(225, 199)}},
         clear_text});
    // Blue Hawk's: y + 6, and 256 less with bit 1 clear; flip x from bit 3, flip y from bit 2,
    // both turned back by the screen's. Its third layer, drawn over the sprites, clear.
    struct Flips {
        u8 extra;
        Rectangle upright, flipped;
    };
    const Flips flips[] = {
        {0x02, pixel(288, 106), pixel(225, 149)},
        {0x0a, pixel(303, 106), pixel(210, 149)},
        {0x06, pixel(288, 121), pixel(225, 134)},
        {0x00, nowhere, nowhere},
    };
    for (const Flips& c : flips) {
        expect_places(
            {"bluehawk",
             writes({writes_at(0xe000, {0x47, 0x75, 100, 0x20}), writes_at(0xe000 + 28, {c.extra}),
                     [](BoardRig&) { Machine->mdesc->video_eof_fn(); }}),
             flip(0xc000, 0x01),
             {{"tile", {.set = 1, .code = 0x347, .color = 5}, c.upright, c.flipped}},
             graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x10000, 0xff)},
                            {REGION_TYPE_GFX5, 0, std::vector<u8>(0x40000, 0xff)}})});
    }
}

// The Last Day's 16-line sprite at y 250: its lines 14 and 15 go on at the top, on lines 8 and 9,
// the first shown.
TEST(DooyongProbe, TheLastDaysSpriteRunsOnAtTheTop) {
    const RomFiller clear_text =
        graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x10000, 0xff)}});
    BoardRig board("lastday", clear_text);
    board.write_bytes(0xf000, {0x47, 0x75, 250, 0x20});
    Machine->mdesc->video_eof_fn();
    EXPECT_EQ(own_pixel_of({.set = 1, .code = 0x347, .color = 5}, 0, 15), pixel(288, 9));
    EXPECT_EQ(own_pixel_of({.set = 1, .code = 0x347, .color = 5}, 0, 13), nowhere);
}

// Of two entries at one place entry 0 ends on top, whichever colour each has.
TEST(DooyongProbe, TheFirstEntryEndsOnTop) {
    for (const auto& [first, second] : {std::pair<u8, u8>{1, 2}, {2, 1}}) {
        BoardRig board("lastday",
                       graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x8000, 0xff)}}));
        board.write_bytes(0xf000, {0x47, u8(0x70 | first), 100, 0x20});
        board.write_bytes(0xf020, {0x48, u8(0x70 | second), 100, 0x20});
        Machine->mdesc->video_eof_fn();
        board.draw();
        EXPECT_EQ(board.color_at(290, 102), 256 + 16u * first) << int(first);
    }
}

std::function<void(BoardRig&)> words_at(u32 address, std::vector<u16> words) {
    return [=](BoardRig& b) {
        for (u32 i = 0; i < words.size(); ++i) b.write<u16>(address + 2 * i, words[i]);
    };
}

const auto rshark_flip = [](BoardRig& b, bool flipped) { b.write<u16>(0x3c0014, flipped ? 1 : 0); };

// R-Shark's first layer under scroll x 0x13, y 0x1f8: the map from 4 x 0x10 on, so map column 10
// shows as column 9, 3 pixels left; its colour from GFX6 + 0x60000 + offset / 2; row 5 at
// (80 - 504) & 0x1ff.
TEST(DooyongProbe, RSharksLayerTileAndItsColourMap) {
    const u32 offset = 64 * 10 + 2 * 5;
    std::vector<u8> clear(0x100000, 0xff);
    expect_places(
        {"rshark",
         words_at(0x3c4000, {0x13, 0x00, 0x00, 0xf8, 0x01}),
         rshark_flip,
         {{"layer 1", {.set = 4, .code = 0x122, .color = 7}, pixel(156, 88), pixel(355, 167)}},
         graphics_with({{REGION_TYPE_GFX2, 0, clear},
                        {REGION_TYPE_GFX3, 0, clear},
                        {REGION_TYPE_GFX4, 0, clear},
                        {REGION_TYPE_GFX5, offset, {0x41, 0x22}},
                        {REGION_TYPE_GFX6, 0x60000 + offset / 2, {0x37}}})});
}

// A block 3 wide and 2 high taken in rows, code 0x100 on; flipped, x = 498 - x - 32,
// y = 240 - y - 16 and the rows and columns from the far side. An entry without bit 0 of word 0
// is not drawn. Of two entries at one place the later is on top, whichever colour each has.
TEST(DooyongProbe, RSharksSpriteBlocks) {
    expect_places(
        {"rshark",
         writes({words_at(0x34d000, {0x0001, 0x0012, 0, 0x0100, 200, 0, 50, 3}),
                 words_at(0x34d010, {0x0000, 0x0000, 0, 0x0200, 200, 0, 50, 3}),
                 [](BoardRig&) { Machine->mdesc->video_eof_fn(); }}),
         rshark_flip,
         {{"first", {.set = 0, .code = 0x100, .color = 3}, pixel(200, 50), pixel(313, 205)},
          {"second", {.set = 0, .code = 0x101, .color = 3}, pixel(216, 50), pixel(297, 205)},
          {"third", {.set = 0, .code = 0x102, .color = 3}, pixel(232, 50), pixel(281, 205)},
          {"fourth", {.set = 0, .code = 0x103, .color = 3}, pixel(200, 66), pixel(313, 189)},
          {"sixth", {.set = 0, .code = 0x105, .color = 3}, pixel(232, 66), pixel(281, 189)},
          {"disabled", {.set = 0, .code = 0x200, .color = 3}, nowhere, nowhere}},
         graphics_of(0xff)});
    for (const auto& [first, second] : {std::pair<u16, u16>{1, 2}, {2, 1}}) {
        BoardRig board("rshark", graphics_of(0));
        words_at(0x34d000, {0x0001, 0, 0, 0x0100, 200, 0, 50, first})(board);
        words_at(0x34d010, {0x0001, 0, 0, 0x0101, 200, 0, 50, second})(board);
        Machine->mdesc->video_eof_fn();
        board.draw();
        EXPECT_EQ(board.color_at(202, 52), 16u * second) << first;
    }
}

// Ports 0-4 a byte apart (Primella's 0x10 apart); R-Shark's three words.
TEST(DooyongProbe, EveryPortWhereItsHandlerReadsIt) {
    for (const auto& [game, first, step] : {std::tuple{"lastday", 0xc010u, 1u},
                                            {"gulfstrm", 0xf000u, 1u},
                                            {"pollux", 0xf000u, 1u},
                                            {"bluehawk", 0xc000u, 1u},
                                            {"primella", 0xf800u, 0x10u}}) {
        expect_port_reads(game, {{first, 0},
                                 {first + step, 1},
                                 {first + 2 * step, 2},
                                 {first + 3 * step, 3},
                                 {first + 4 * step, 4}});
    }
    expect_port_reads("rshark", {{0x3c0002, 0}, {0x3c0004, 1}, {0x3c0006, 2}}, 16);
}

TEST(DooyongProbe, EachChipAtItsBoardsLevel) {
    const std::vector<ChannelLevel> two_ym2203 = {
        {"YM2203 #0 Ch", 40}, {"YM2203 #0 FM", 40}, {"YM2203 #1 Ch", 40}, {"YM2203 #1 FM", 40}};
    for (const auto& [game, levels] : {std::pair{"lastday", two_ym2203},
                                       {"pollux", two_ym2203},
                                       {"bluehawk", {{"YM2151 #0 Ch", 50}, {"OKI6295", 60}}},
                                       {"primella", {{"YM2151 #0 Ch", 40}, {"OKI6295", 60}}},
                                       {"rshark", {{"YM2151 #0 Ch", 40}, {"OKI6295", 60}}}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels(levels);
    }
}

// R-Shark's frame: IRQ 5, then IRQ 6 on the vertical blank.
TEST(DooyongProbe, RSharksInterruptsInAFrame) {
    const InterruptLog log{.stack = 0x34c000, .log = 0x340000};
    BoardRig board("rshark", log.program());
    board.run_frames(3);
    EXPECT_EQ(log.taken(board, 4), (std::vector<u16>{5, 6, 5, 6}));
}

// R-Shark's sprite list lies at 0x34d000-0x34dfff inside its work RAM: the list's first and last
// word, each with a value of its own, are its first and last entries' words, and the RAM words
// just before and past it are no part of it.
TEST(DooyongProbe, RSharksSpriteListHoldsItsFirstAndLastWord) {
    BoardRig board("rshark");
    board.write<u16>(0x34d000, 0x1234);
    board.write<u16>(0x34dffe, 0x5678);
    board.write<u16>(0x34cffe, 0x9abc);
    board.write<u16>(0x34e000, 0xdef0);
    EXPECT_EQ(spriteram16[0], 0x1234);
    EXPECT_EQ(spriteram16[0x7ff], 0x5678);
    EXPECT_EQ(board.read<u16>(0x34cffe), 0x9abc);
    EXPECT_EQ(board.read<u16>(0x34e000), 0xdef0);
    EXPECT_EQ(board.read<u16>(0x34d000), 0x1234);
}

// Gulf Storm's sprites (no flips of their own) partly off each edge of the shown 64-447 x 8-247,
// upright and on the flipped screen: x = byte 3 | byte 1 bit 4 << 8, y = byte 2, the eight-bit
// line counter running on at the top; flipped at (498 - x, 240 - y) turned round, where the mirror
// of x is 496 - x (the program writes x two more). Upright x 56 shows column 8 at 64, x 440 column
// 7 at 447, y 250 row 14 on line 8, y 240 row 7 on line 247. Flipped, x 442 (at 56) shows column
// 7 at 64, x 58 (at 440) column 8 at 447, y 240 (at 0) row 7 on line 8, y 250 (at -10, and 246)
// row 14 on line 247: each the mirror of an upright edge.
TEST(DooyongProbe, GulfStormsSpritePartlyOffEachEdgeShowsItsPart) {
    struct Case {
        const char* what;
        bool flipped;
        int x;
        u8 y;
        int column, row;  // of the element
        Rectangle shown;
    };
    const Case cases[] = {
        {"left", false, 56, 100, 8, 0, pixel(64, 100)},
        {"left, the column before", false, 56, 100, 7, 0, nowhere},
        {"right", false, 440, 100, 7, 0, pixel(447, 100)},
        {"right, the column past", false, 440, 100, 8, 0, nowhere},
        {"top", false, 200, 250, 0, 14, pixel(200, 8)},
        {"top, the row before", false, 200, 250, 0, 13, nowhere},
        {"bottom", false, 200, 240, 0, 7, pixel(200, 247)},
        {"bottom, the row past", false, 200, 240, 0, 8, nowhere},
        {"flipped left", true, 442, 100, 7, 0, pixel(64, 155)},
        {"flipped left, the column past", true, 442, 100, 8, 0, nowhere},
        {"flipped right", true, 58, 100, 8, 0, pixel(447, 155)},
        {"flipped right, the column before", true, 58, 100, 7, 0, nowhere},
        {"flipped top", true, 200, 240, 0, 7, pixel(313, 8)},
        {"flipped top, the row past", true, 200, 240, 0, 8, nowhere},
        {"flipped bottom", true, 200, 250, 0, 14, pixel(313, 247)},
        {"flipped bottom, the row before", true, 200, 250, 0, 13, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("gulfstrm",
                       graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x8000, 0xff)}}));
        board.write_bytes(0xd000, {0x47, u8(0x65 | (c.x >> 8) << 4), c.y, u8(c.x)});
        board.write(0xf008, c.flipped ? 0x01 : 0x00);
        Machine->mdesc->video_eof_fn();
        EXPECT_EQ(own_pixel_of({.set = 1, .code = 0x347, .color = 5}, c.column, c.row), c.shown)
            << c.what;
    }
}

}  // namespace
}  // namespace vesk
