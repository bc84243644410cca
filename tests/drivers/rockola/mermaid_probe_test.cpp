// The Mermaid board against the values its description gives: the three sets pixel by pixel, the
// background's colour split and column scrolls, the foreground and a sprite where the screen's two
// flips put them, the sprite banks and clip, the colours and their table, the AY-3-8910s reached
// through their enable bytes, the NMI's enable and the ports.
#include <gtest/gtest.h>

#include <utility>

#include "audio/psg/ay8910.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/reset_probe.h"
#include "support/sprite_order_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

TEST(MermaidProbe, EachSetDecodesFromItsBitOffsets) {
    BoardRig board("mermaid");
    expect_layout(byte_rows(0, REGION_TYPE_GFX1, 0x4000, 1024, {0, 65536}, 8, 0));
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   0x4000,
                   0,
                   256,
                   {0, 65536},
                   run(0, 8) + run(64, 8),
                   run(0, 8, 8) + run(128, 8, 8),
                   256,
                   0,
                   16});
    expect_layout(byte_rows(2, REGION_TYPE_GFX2, 0x1000, 256, {0}, 8, 64, 2));
}

// 64 colours from the PROMs and pure blue; the table's 0-63 straight, then 32, 33, 64, 33.
TEST(MermaidProbe, TheColoursAndTheBackgroundsTwoCodes) {
    BoardRig board("mermaid", numbered_prom_bytes());
    expect_prom_colors(64);
    EXPECT_EQ(palette_get_color(64), (Rgb{0, 0, 0xff}));
    const GraphicsElement& background = *Machine->gfx[2];
    const u32 pens[] = {32, 33, 64, 33};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(background.colortable[i], Machine->pens[pens[i]]) << i;
}

// Background tile 7 at column 5, row 10 (colour 1 left of x 208), its column scrolled up by 3;
// flipped both ways at 248 - 40, 248 - 80, turned, moved down by the scroll of column 31 - 26.
// Foreground tile 0x121 (colour byte 0x15) at column 6, row 12, scrolled up 4; flipped at column
// 25 and 248 - 92, turned. Sprite entry 2 (code 5 of bank 1, mirrored, colour 3) at byte 3 + 1 and
// 240 - byte 1; flipped at 240 - 100 and byte 1, upside down instead.
TEST(MermaidProbe, EachLayerLandsWhereTheFlipsPutIt) {
    expect_places(
        {"mermaid",
         writes({writes_at(0xc800 + 10 * 32 + 5, {7}), writes_at(0xd805, {3}),
                 writes_at(0xd000 + 12 * 32 + 6, {0x21}), writes_at(0xdc00 + 12 * 32 + 6, {0x15}),
                 writes_at(0xd846, {4}), writes_at(0xd888, {0x45, 100, 0x13, 99})}),
         [](BoardRig& b, bool flipped) {
             b.write(0xe005, flipped);
             b.write(0xe006, flipped);
         },
         {{"background", {.set = 2, .code = 7, .color = 1}, pixel(40, 77), pixel(215, 178)},
          {"foreground", {.set = 0, .code = 0x121, .color = 5}, pixel(48, 92), pixel(207, 163)},
          {"sprite", {.set = 1, .code = 69, .color = 3}, pixel(115, 140), pixel(140, 115)}}});
}

// The same three with the screen flipped in x alone (0xe005) and in y alone (0xe006): the
// background at 248 - 40 in its colour 1 and moved down by column 31 - 26's scroll, or at 248 - 80
// and moved up by its own; the foreground at column 25, or at 248 - 92; the sprite at 240 - 100
// facing right, or at byte 1 upside down and still mirrored.
TEST(MermaidProbe, EachFlipTurnsItsOwnAxis) {
    struct Case {
        const char* what;
        u32 flip;
        ElementUse element;
        Rectangle corner;
    } const cases[] = {
        {"background, x", 0xe005, {.set = 2, .code = 7, .color = 1}, pixel(215, 83)},
        {"background, y", 0xe006, {.set = 2, .code = 7, .color = 1}, pixel(40, 175 - 3)},
        {"foreground, x", 0xe005, {.set = 0, .code = 0x121, .color = 5}, pixel(207, 92)},
        {"foreground, y", 0xe006, {.set = 0, .code = 0x121, .color = 5}, pixel(48, 163)},
        {"sprite, x", 0xe005, {.set = 1, .code = 69, .color = 3}, pixel(140, 140)},
        {"sprite, y", 0xe006, {.set = 1, .code = 69, .color = 3}, pixel(115, 115)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("mermaid", graphics_of(0));
        writes({writes_at(0xc800 + 10 * 32 + 5, {7}), writes_at(0xd805, {3}),
                writes_at(0xd000 + 12 * 32 + 6, {0x21}), writes_at(0xdc00 + 12 * 32 + 6, {0x15}),
                writes_at(0xd846, {4}), writes_at(0xd888, {0x45, 100, 0x13, 99})})(board);
        board.write(c.flip, 1);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// The sprites are drawn from entry 15 down, so entry 0 is on top (codes of bank 0, nibble 4).
TEST(MermaidProbe, EntryZeroIsOnTop) {
    const SpriteOrder orders[] = {
        {"mermaid",
         {1, 1},
         [](BoardRig& b, int e, u32 code, u32 color) {
             b.write_bytes(0xd880 + 4 * u32(e), {u8(code), 100, u8(0x40 | color), 99});
         },
         104,
         144,
         0}};
    expect_sprite_orders(orders);
}

// The colour split moves with the x flip: code 1 left of x 208 upright, right of 47 flipped.
TEST(MermaidProbe, TheBackgroundsColourSplitFollowsTheXFlip) {
    struct Case {
        int column;
        bool flipped;
        u32 colour;
        int x;
    } const cases[] = {{25, false, 1, 200},   {26, false, 0, 208},   {31, false, 0, 248},
                       {25, true, 0, 48 + 7}, {26, true, 0, 40 + 7}, {6, true, 0, 200 + 7},
                       {5, true, 1, 208 + 7}};
    for (const Case& c : cases) {
        BoardRig board("mermaid", graphics_of(0));
        board.write(0xc800 + 10 * 32 + u32(c.column), 7);
        board.write(0xe005, c.flipped);
        EXPECT_EQ(corner_of({.set = 2, .code = 7, .color = c.colour}), pixel(c.x, 80))
            << c.column << (c.flipped ? " flipped" : "");
    }
}

// Byte 2's high nibble picks the bank: 1 and 5 bank 1; 0, 2, 6 and 10 bank 2; 3, 9 and 11 bank 3;
// the rest bank 0.
TEST(MermaidProbe, EachHighNibblePicksItsSpriteBank) {
    constexpr u32 banks[16] = {2, 1, 2, 3, 0, 1, 2, 0, 0, 3, 2, 3, 0, 0, 0, 0};
    for (u32 nibble = 0; nibble < 16; ++nibble) {
        BoardRig board("mermaid", graphics_of(0));
        board.write_bytes(0xd880, {5, 100, u8(nibble << 4 | 2), 99});
        EXPECT_EQ(corner_of({.set = 1, .code = 5 | banks[nibble] << 6, .color = 2}),
                  pixel(100, 140))
            << nibble;
    }
}

// Sprites show in x 0-207, or in its mirror 48-255 with the screen flipped in x: x byte 199 puts
// one at 200, or at 240 - 200 flipped. Byte 255 puts one at 0, flipped at 240 to the right edge.
// The 8-bit x runs on past column 255: byte 249 puts one at 250, whose last 10 columns show at the
// left edge, and flipped at (240 - 250) & 0xff = 246, its first 10 at the right edge.
TEST(MermaidProbe, SpritesStayInsideTheirClip) {
    struct Case {
        u8 x;
        bool flipped;
        Rectangle extent;
    } const cases[] = {{199, false, {200, 207, 124, 139}}, {199, true, {48, 55, 124, 139}},
                       {255, false, {0, 15, 124, 139}},    {255, true, {240, 255, 124, 139}},
                       {249, false, {0, 9, 124, 139}},     {249, true, {246, 255, 124, 139}}};
    for (const Case& c : cases) {
        BoardRig board("mermaid", graphics_of(0));
        fill_element(1, 2 << 6, 1);
        board.write(0xe005, c.flipped);
        board.write_bytes(0xd880, {0, 116, 0x02, c.x});
        board.draw();
        EXPECT_EQ(board.extent_of(4 * 2 + 1), c.extent) << int(c.x);
    }
}

// Each RAM of the map at its first and last byte, upright. A layer's first and last cells lie on
// lines 0-7 and 248-255, off the visible lines 16-239, so each is brought to line 16 by the
// scroll of its column, which takes it up: 240 for cell 0 (column 0: 0xd800, 0xd840), 232 for
// cell 1023 (column 31: 0xd81f, 0xd85f). The background's cell 1023 lies right of x 208, in its
// colour 0; the foreground's cells take their colours from 0xdc00 and 0xdfff. The sprite list's
// entries 0 (0xd880) and 15 (0xd8bc) are drawn, four bytes at 0xd8c0 past it are not. The
// graphics are clear but for the element looked for, so that no layer hides another.
TEST(MermaidProbe, EachRamAtItsFirstAndLastByte) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        ElementUse element;
        Rectangle corner;
    } const cases[] = {
        {"background cell 0", {{0xc800, 7}, {0xd800, 240}}, {2, 7, 1}, pixel(0, 16)},
        {"background cell 1023", {{0xcbff, 7}, {0xd81f, 232}}, {2, 7, 0}, pixel(248, 16)},
        {"foreground cell 0",
         {{0xd000, 0x21}, {0xdc00, 0x15}, {0xd840, 240}},
         {0, 0x121, 5},
         pixel(0, 16)},
        {"foreground cell 1023",
         {{0xd3ff, 0x21}, {0xdfff, 0x15}, {0xd85f, 232}},
         {0, 0x121, 5},
         pixel(248, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("mermaid", graphics_of(0));
        for (const auto& [address, data] : c.writes) board.write(address, data);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
    BoardRig board("mermaid", graphics_of(0));
    board.write_bytes(0xd880, {0x45, 100, 0x13, 99});
    board.write_bytes(0xd8bc, {0x46, 100, 0x13, 49});
    board.write_bytes(0xd8c0, {0x47, 100, 0x13, 149});
    EXPECT_EQ(corner_of({1, 69, 3}), pixel(115, 140)) << "entry 0";
    EXPECT_EQ(corner_of({1, 70, 3}), pixel(65, 140)) << "entry 15";
    EXPECT_EQ(corner_of({1, 71, 3}), nowhere) << "past the list";
}

// The shared ports reach chip n while enable byte n is not 0: register 2 takes 0x55 on each chip
// enabled, and keeps its 0 on the others.
TEST(MermaidProbe, TheSharedPortsReachTheChipsTheirEnablesOpen) {
    for (const auto& [first, second] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        BoardRig board("mermaid");
        board.write(0xe000, u8(first));
        board.write(0xe001, u8(second));
        board.write(0xf807, 2);
        board.write(0xf806, 0x55);
        AY8910_select_0_w(0, 2);
        AY8910_select_1_w(0, 2);
        EXPECT_EQ(AY8910_data_0_r(0), first ? 0x55 : 0x00) << first << second;
        EXPECT_EQ(AY8910_data_1_r(0), second ? 0x55 : 0x00) << first << second;
    }
}

// An NMI each frame while 0xe007 holds 1: a program that counts them at 0xc000.
TEST(MermaidProbe, TheFrameNmiComesWhileEnabled) {
    for (const u8 enable : {1, 0}) {
        BoardRig board(
            "mermaid",
            region_with(REGION_TYPE_CPU1,
                        {{0x0000, {0x31, 0x00, 0xc8, 0x3e, enable, 0x32, 0x07, 0xe0, 0x18, 0xfe}},
                         {0x0066, {0x21, 0x00, 0xc0, 0x34, 0xed, 0x45}}}));
        board.run_frames(30);
        EXPECT_NEAR(board.read(0xc000), enable ? 30 : 0, 1) << int(enable);
    }
}

TEST(MermaidProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads("mermaid", {{0xe000, 0}, {0xe800, 1}, {0xf000, 2}, {0xf800, 3}});
}

// Mermaid with their video RAM, scrolls and sprites in noise: drawn upright and then flipped by
// bit 0 of both flip latches, across and down, the flipped screen shows the upright picture turned
// half round; after a machine reset the picture is what the memory holds.
TEST(MermaidProbe, TheFlippedScreenTurnsTheWholePictureAndAResetKeepsItsMemory) {
    const FlipSweep sweeps[] = {
        {"Mermaid",
         "mermaid",
         1,
         {},
         [](BoardRig& b, bool on) {
             b.write(0xe005, on);
             b.write(0xe006, on);
         }},
    };
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
    expect_reset_keeps_caches({"mermaid", 1});
}

}  // namespace
}  // namespace vesk
