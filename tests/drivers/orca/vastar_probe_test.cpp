// The Funky Bee and Vastar boards against their hardware's description: where each layer's tile,
// each sprite and Funky Bee's fixed columns land, the layouts pixel by pixel, which layer or
// sprite stands in front under each of Vastar's orders, the second CPU's reset line, the ports and
// the sound chip's level.
#include <gtest/gtest.h>

#include <vector>

#include "audio/psg/ay8910.h"
#include "core/cpu_interface.h"
#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/orca/orca_probe.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Funky Bee ----------------------------------------------------------------------------------

constexpr u32 fb_video = 0xa000, fb_color = 0xc000;

// Cell (x, y) is byte 256y + x: at (8x, 8y) in colour byte & 3, from the first or (with the bank
// latch) the second ROM's set; rows 0-27 moved left by the scroll byte (28-31 lie below the visible
// area). Sprite i: attr at 0x1e00 + i (code attr >> 2 | (attr & 2) << 5, bit 0 flip y), x at 0x1e10
// + i, y 224 - colour byte 0x1e00 + i, colour byte 0x1e10 + i. Two columns of characters: 0x1c00 +
// i and 0x1d00 + i at x bytes 0x1f10 and 0x1f11, y 8i, colours from colour bytes 0x1f10 and 0x1f11.
TEST(FunkybeeProbe, EachLayerSpriteAndColumnLandsWhereItsBytesSay) {
    const u32 cell = 10 * 256 + 5;
    const std::vector<OrcaWrite> character{{fb_video + cell, 0x23}, {fb_color + cell, 0x06}};
    const std::vector<OrcaWrite> sprite{{fb_video + 0x1e03, 0x16},
                                        {fb_video + 0x1e13, 60},
                                        {fb_color + 0x1e03, 100},
                                        {fb_color + 0x1e13, 2}};
    const OrcaCase cases[] = {
        {"funkybee", "a character", character, {0, 0x23, 2}, pixel(40, 80)},
        {"funkybee",
         "the second ROM's",
         character + std::vector<OrcaWrite>{{0xe805, 1}},
         {1, 0x23, 2},
         pixel(40, 80)},
        {"funkybee",
         "a scrolled row",
         character + std::vector<OrcaWrite>{{0xe000, 16}},
         {0, 0x23, 2},
         pixel(40 - 16, 80)},
        {"funkybee", "a sprite", sprite, {2, 0x45, 2}, pixel(60, 124)},
        {"funkybee",
         "flipped in y",
         sprite + std::vector<OrcaWrite>{{fb_video + 0x1e03, 0x17}},
         {2, 0x45, 2},
         pixel(60, 124 + 31)},
        {"funkybee",
         "from the second ROM",
         sprite + std::vector<OrcaWrite>{{0xe805, 1}},
         {3, 0x45, 2},
         pixel(60, 124)},
        {"funkybee",
         "the first column",
         {{fb_video + 0x1c00 + 7, 0x33}, {fb_video + 0x1f10, 100}, {fb_color + 0x1f10, 3}},
         {0, 0x33, 3},
         pixel(100, 56)},
        {"funkybee",
         "the second column",
         {{fb_video + 0x1d00 + 7, 0x34}, {fb_video + 0x1f11, 120}, {fb_color + 0x1f11, 1}},
         {0, 0x34, 1},
         pixel(120, 56)},
    };
    expect_orca_cases(cases);
}

// --- Vastar -------------------------------------------------------------------------------------

constexpr u32 fg = 0xc400, bg1 = 0x9000, bg2 = 0x8000;

// A background's tile n: code byte 0x800 + n, its high byte n, colour 0xc00 + n; the foreground's
// from 0x800 + n and 0x400 + n, colour n. Background 1 is set 4, background 2 set 3; each column
// moved up by its scroll byte (0x3c0 + c and 0x3e0 + c of the foreground's RAM). Sprite s: y and
// colour at 2s and 2s + 1, bit 0 code bit 6 (5 tall) and bit 3 tall at 0x400 + 2s; flips in bits
// 0-1 of 0x800 + 2s with the code above, x at 0x801 + 2s; (2s & 0x20) the code's top bit.
TEST(VastarProbe, EachLayerAndSpriteLandsWhereItsBytesSay) {
    const u32 n = 10 * 32 + 5;
    const auto tile = [n](u32 ram, u32 code, u32 high, u32 color) {
        return std::vector<OrcaWrite>{
            {ram + code + n, 0x23}, {ram + high + n, 0x01}, {ram + color + n, 0x29}};
    };
    const auto sprite = [](u32 s, u8 tall, u8 flags_code, u8 y) {
        return std::vector<OrcaWrite>{{fg + 2 * s, y},
                                      {fg + 2 * s + 1, 0x2d},
                                      {fg + 0x400 + 2 * s, tall},
                                      {fg + 0x800 + 2 * s, flags_code},
                                      {fg + 0x801 + 2 * s, 60}};
    };
    const std::vector<OrcaWrite> over_all{{0xc000, 3}};
    const OrcaCase cases[] = {
        {"vastar", "the foreground", tile(fg, 0x800, 0x400, 0), {0, 0x123, 0x29}, pixel(40, 80)},
        {"vastar", "background 1", tile(bg1, 0x800, 0, 0xc00), {4, 0x123, 0x29}, pixel(40, 80)},
        {"vastar",
         "background 1 through its mirror",
         tile(0xb000, 0x800, 0, 0xc00),
         {4, 0x123, 0x29},
         pixel(40, 80)},
        {"vastar", "background 2", tile(bg2, 0x800, 0, 0xc00), {3, 0x123, 0x29}, pixel(40, 80)},
        {"vastar",
         "background 1's column scrolled",
         tile(bg1, 0x800, 0, 0xc00) + std::vector<OrcaWrite>{{fg + 0x3c0 + 5, 16}},
         {4, 0x123, 0x29},
         pixel(40, 64)},
        {"vastar",
         "background 2's column scrolled",
         tile(bg2, 0x800, 0, 0xc00) + std::vector<OrcaWrite>{{fg + 0x3e0 + 5, 16}},
         {3, 0x123, 0x29},
         pixel(40, 64)},
        {"vastar", "a sprite", over_all + sprite(3, 0, 0x14, 100), {1, 5, 0x2d}, pixel(60, 140)},
        {"vastar", "its flips", over_all + sprite(3, 0, 0x17, 100), {1, 5, 0x2d}, pixel(75, 155)},
        {"vastar",
         "flipped in y alone",
         over_all + sprite(3, 0, 0x15, 100),
         {1, 5, 0x2d},
         pixel(60, 155)},
        {"vastar",
         "flipped in x alone",
         over_all + sprite(3, 0, 0x16, 100),
         {1, 5, 0x2d},
         pixel(75, 140)},
        {"vastar",
         "its code bits 6 and 7",
         over_all + sprite(17, 1, 0x14, 100),
         {1, 0xc5, 0x2d},
         pixel(60, 140)},
        {"vastar",
         "a tall one",
         over_all + sprite(17, 0x09, 0x28, 100),
         {2, 0x65, 0x2d},
         pixel(60, 124)},
    };
    expect_orca_cases(cases);
}

// Screen flipped: each layer mirrored in both axes (cell (5, 10) at (215, 175), turned round);
// sprites at their raw y, turned round, x unmirrored.
TEST(VastarProbe, TheFlippedScreenTurnsTheLayersAndTheSprites) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        ElementUse element;
        Rectangle corner;
    };
    const u32 n = 10 * 32 + 5;
    for (const Case& c : {
             Case{"the foreground",
                  {{fg + 0x800 + n, 0x23}, {fg + 0x400 + n, 1}, {fg + n, 0x29}},
                  {0, 0x123, 0x29},
                  pixel(215, 175)},
             Case{"background 1",
                  {{bg1 + 0x800 + n, 0x23}, {bg1 + n, 1}, {bg1 + 0xc00 + n, 0x29}},
                  {4, 0x123, 0x29},
                  pixel(215, 175)},
             Case{
                 "a sprite",
                 {{0xc000, 3}, {fg + 6, 100}, {fg + 7, 0x0d}, {fg + 0x806, 0x14}, {fg + 0x807, 60}},
                 {1, 5, 0x0d},
                 pixel(75, 115)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("vastar", graphics_of(0));
        for (const auto& [address, data] : c.writes) board.write(address, data);
        board.out(0x01, 1);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// Over (40, 80): a solid tile of background 1 (drawn opaque first), of background 2, or a sprite.
// Order 0: background 1, sprites, background 2, foreground; 2: background 1, sprites, background 1
// again, background 2, foreground; 3: the sprites last.
TEST(VastarProbe, EachOrderStacksTheLayersAndSprites) {
    struct Case {
        u8 order;
        bool bg1_tile, bg2_tile;
        bool sprite_shown;
    };
    for (const Case& c :
         {Case{0, true, false, true}, Case{0, false, true, false}, Case{2, true, false, false},
          Case{2, false, true, false}, Case{3, true, false, true}, Case{3, false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.order) + (c.bg1_tile ? " background 1" : " background 2"));
        BoardRig board("vastar", graphics_of(0));
        fill_element(4, 0x123, 1);
        fill_element(3, 0x123, 1);
        fill_element(1, 5, 2);
        const u32 n = 10 * 32 + 5;
        for (const auto& [shown, ram] : {std::pair{c.bg1_tile, bg1}, {c.bg2_tile, bg2}}) {
            if (!shown) continue;
            board.write(ram + 0x800 + n, 0x23);
            board.write(ram + n, 1);
        }
        board.write(0xc000, c.order);
        board.write_bytes(fg + 6, {240 - 80, 0x0d});
        board.write_bytes(fg + 0x806, {0x14, 40});
        board.draw();
        EXPECT_EQ(board.color_at(40, 80), c.sprite_shown ? 0x0d * 4 + 2u : 1u);
    }
}

// The second CPU is held in reset from the machine's reset until the main CPU's port 2 bit 0 lets
// it go, and again while that bit is clear: a program of its own counts into the shared RAM.
TEST(VastarProbe, TheSecondCpuRunsOnlyWhileThePortLetsItGo) {
    // 0x0000: ld hl, 0x4000; inc (hl); jr -3.
    BoardRig board("vastar",
                   region_with(REGION_TYPE_CPU2, {{0, {0x21, 0x00, 0x40, 0x34, 0x18, 0xfd}}}));
    board.run_frames(2);
    EXPECT_EQ(board.read(0xf000), 0);
    board.out(0x02, 1);
    board.run_frames(2);
    const u8 counted = board.read(0xf000);
    EXPECT_NE(counted, 0);
    board.out(0x02, 0);
    board.run_frames(2);
    EXPECT_EQ(board.read(0xf000), counted);
}

// Funky Bee: 256 characters, planes 0 and 4, x 0-3 and 64-67, and 128 sprites of 8 x 32, rows in
// four groups 128 bits apart. Vastar: 8x8 tiles, 16x16 and 16x32 sprites, four pixels of a row
// in each 64 bits, rows in groups of eight 256 bits apart.
TEST(VastarProbe, EveryLayoutPixelByPixel) {
    const auto x8 = run(0, 4) + run(64, 4), x16 = x8 + run(128, 4) + run(192, 4);
    {
        BoardRig board("funkybee");
        expect_layout({0, REGION_TYPE_GFX1, 0x2000, 0, 256, {0, 4}, x8, run(0, 8, 8), 128, 0, 8});
        expect_layout({3,
                       REGION_TYPE_GFX2,
                       0x2000,
                       0,
                       128,
                       {0, 4},
                       x8,
                       run(0, 8, 8) + run(128, 8, 8) + run(256, 8, 8) + run(384, 8, 8),
                       512,
                       16,
                       4});
    }
    {
        BoardRig board("vastar");
        expect_layout({0, REGION_TYPE_GFX1, 0x2000, 0, 512, {0, 4}, x8, run(0, 8, 8), 128, 0, 64});
        expect_layout({1,
                       REGION_TYPE_GFX2,
                       0x4000,
                       0,
                       256,
                       {0, 4},
                       x16,
                       run(0, 8, 8) + run(256, 8, 8),
                       512,
                       0,
                       64});
        expect_layout({2,
                       REGION_TYPE_GFX2,
                       0x4000,
                       0,
                       128,
                       {0, 4},
                       x16,
                       run(0, 8, 8) + run(256, 8, 8) + run(512, 8, 8) + run(768, 8, 8),
                       1024,
                       0,
                       64});
        expect_layout({3, REGION_TYPE_GFX3, 0x2000, 0, 512, {0, 4}, x8, run(0, 8, 8), 128, 0, 64});
        expect_layout({4, REGION_TYPE_GFX4, 0x2000, 0, 512, {0, 4}, x8, run(0, 8, 8), 128, 0, 64});
    }
}

// 32 colours: red 33, 71, 151 on bits 0-2, green on 3-5, blue 71, 151 on 6-7.
TEST(VastarProbe, FunkyBeesColoursComeFromItsProm) {
    // Each weight alone, so that two weights exchanged show.
    const std::vector<u8> prom{0x05, 0x28, 0xc0, 0x02, 0x10, 0x40, 0x80};
    const Rgb colors[] = {{33 + 151, 0, 0}, {0, 33 + 151, 0}, {0, 0, 71 + 151}, {71, 0, 0},
                          {0, 71, 0},       {0, 0, 71},       {0, 0, 151}};
    BoardRig board("funkybee", region_with(REGION_TYPE_PROMS, {{0, prom}}));
    for (u32 i = 0; i < prom.size(); ++i) {
        EXPECT_EQ(palette_get_color(i), colors[i]) << "PROM byte " << int(prom[i]);
    }
}

// Funky Bee's ports 0-2 at 0xf800-0xf802 and its switches through the AY-8910's port A; Vastar's
// second CPU reads ports 1, 0 and 2 at 0x8000, 0x8040 and 0x8080, the switches through ports A
// and B.
TEST(VastarProbe, EachPortIsReadWhereItsHandlerReadsIt) {
    expect_port_reads("funkybee", {{0xf800, 0}, {0xf801, 1}, {0xf802, 2}});
    expect_port_reads(
        "vastar",
        {{0x8000, 1, false, false, 1}, {0x8040, 0, false, false, 1}, {0x8080, 2, false, false, 1}});
    struct Case {
        const char* game;
        int cpu;
        u8 reg;
        int port;
    };
    for (const Case& c :
         {Case{"funkybee", 0, 14, 3}, Case{"vastar", 1, 14, 3}, Case{"vastar", 1, 15, 4}}) {
        SCOPED_TRACE(std::string(c.game) + " register " + std::to_string(c.reg));
        BoardRig board(c.game);
        set_port(c.port, port_probe_values[c.port]);
        board.out(0x00, c.reg, c.cpu);
        EXPECT_EQ(board.in(0x02, c.cpu) & named_bits(c.port),
                  port_probe_values[c.port] & named_bits(c.port));
    }
}

TEST(VastarProbe, TheSoundChipPlaysAtItsLevel) {
    for (const char* game : {"funkybee", "vastar"}) {
        BoardRig board(game);
        expect_channel_levels({{{"AY-8910 #0", 50}}});
    }
}

}  // namespace
}  // namespace vesk
