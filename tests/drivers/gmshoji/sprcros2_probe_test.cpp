// The Super Cross 2 board against the values its description gives: the three graphics sets bit by
// bit, the background, a sprite and the text layer where their cells, the scroll and the flip put
// them, the order of the three, the palette and lookup PROMs, the ports, both CPUs' interrupts and
// the two program banks.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/hashed_rom.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int slave = 1;

// Lookup PROMs whose entries lie among the 18 colours, as the board's do: the background's high
// nibbles 0 or 1, and the sprites' and the text's pen 0 colour 0, which shows what lies behind.
u8 prom_byte(u32 at) {
    const u8 b = hashed_byte(at);
    if (at < 0x20) return b;
    if (at < 0x120) return b & 0x0f;
    if (at < 0x220) return prom_byte(at - 0x100) < 2 ? b & 1 : 0;
    return at % (at < 0x320 ? 8 : 4) == 0 ? 0 : u8(b % 17 + 1);
}

RomFiller roms(const RomFiller& graphics = graphics_of(0)) {
    return [graphics](const RomFile& file, std::span<u8> bytes) {
        graphics(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = prom_byte(file.entry->offset + i);
    };
}

TEST(Sprcros2Probe, EachSetDecodesFromItsOffsets) {
    BoardRig board("sprcros2");
    constexpr u32 third = 0x4000 * 8;
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0xc000,
                   0,
                   2048,
                   {0, third, 2 * third},
                   run(0, 8),
                   run(0, 8, 8),
                   64,
                   0,
                   16});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0xc000,
                   0,
                   128,
                   {0, third, 2 * third},
                   run(0, 8) + run(256, 8) + run(512, 8) + run(768, 8),
                   run(0, 32, 8),
                   1024,
                   256,
                   6});
    expect_layout({2,
                   REGION_TYPE_GFX3,
                   0x4000,
                   0,
                   1024,
                   {0, 4},
                   run(64, 4) + run(0, 4),
                   run(0, 8, 8),
                   128,
                   512,
                   64});
}

void flip(BoardRig& b, bool on) { b.out(7, on ? 0x02 : 0x00); }

// Background cell (3, 2) at (24, 16), tile (attribute & 7) x 256 + code in colour attribute >> 4,
// flipped in x by bit 3, moved by the slave's scrolls; turned with the screen, its x scroll
// 256 - data from the next write on, which a turned layer's scroll, mirrored, takes as moving
// left by data, and its y scroll as moving down. A sprite at (x, 241 - y), each byte wrapped after
// adding 16; turned to (224 - sx, 224 - sy), both ways flipped. Text cell (5, 4) at (40, 32).
// The attributes' high bits: text 0xfe is code bit 9 and colour 63, background 0xe6 code bits 9-10
// and colour 14.
TEST(Sprcros2Probe, EachLayerAndSpriteLandsAndFaces) {
    expect_places(
        {"sprcros2",
         writes({writes_at(0xe818 + 4 * 4, {0x05, 0x18, 100, 60}),
                 writes_at(0xe000 + 4 * 32 + 5, {0x06}), writes_at(0xe400 + 4 * 32 + 5, {0x0d}),
                 writes_at(0xe000 + 10 * 32 + 9, {0x07}), writes_at(0xe400 + 10 * 32 + 9, {0xfe}),
                 [](BoardRig& b) {
                     b.write(0xe000 + 7 * 32 + 6, 0x05, slave);
                     b.write(0xe400 + 7 * 32 + 6, 0xe6, slave);
                 }}),
         flip,
         {{"text", {2, 0x106, 3}, pixel(40, 32), pixel(215, 223)},
          {"text, code bit 9 and colour 63", {2, 0x207, 63}, pixel(72, 80), pixel(183, 175)},
          {"background, code bits 9-10 and colour 14",
           {0, 0x605, 14},
           pixel(48, 56),
           pixel(207, 199)},
          {"sprite", {1, 5, 3}, pixel(60, 125), pixel(164 + 31, 99 + 31)}},
         roms()});

    struct Case {
        const char* what;
        u8 attribute;
        bool flipped;
        int scroll_x, scroll_y;  // written to the slave's ports 0 and 1 after the flip
        Rectangle corner;
    } const cases[] = {
        {"background", 0x31, false, -1, -1, pixel(24, 16)},
        {"background, flip x", 0x39, false, -1, -1, pixel(31, 16)},
        {"background, scrolled", 0x31, false, 5, 253, pixel(19, 19)},
        {"background, screen flipped", 0x31, true, -1, -1, pixel(231, 239)},
        {"background, scrolled, screen flipped", 0x31, true, 5, 253, pixel(226, 236)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("sprcros2", roms());
        board.write(0xe000 + 2 * 32 + 3, 0x05, slave);
        board.write(0xe400 + 2 * 32 + 3, c.attribute, slave);
        flip(board, c.flipped);
        if (c.scroll_x >= 0) board.out(0, u8(c.scroll_x), slave);
        if (c.scroll_y >= 0) board.out(1, u8(c.scroll_y), slave);
        EXPECT_EQ(corner_of({0, 0x105, 3}), c.corner);
    }
}

// A flip counts in the x scroll only once port 0 is written again: before, the raw value.
TEST(Sprcros2Probe, TheFlipReachesTheScrollOnItsNextWrite) {
    BoardRig board("sprcros2", roms());
    board.write(0xe000 + 2 * 32 + 3, 0x05, slave);
    board.write(0xe400 + 2 * 32 + 3, 0x31, slave);
    board.out(0, 5, slave);
    flip(board, true);
    EXPECT_EQ(corner_of({0, 0x105, 3}), pixel(231 + 5, 239));
    board.out(0, 5, slave);
    EXPECT_EQ(corner_of({0, 0x105, 3}), pixel(231 - 5, 239));
}

// The sprites' edges: x 0xf8 is sx -8 (its far column at 23 when flipped in x), y 0 is sy 225; a
// tile of 0 is no sprite.
TEST(Sprcros2Probe, ASpritesPlaceWrapsItsBytes) {
    struct Case {
        const char* what;
        std::vector<u8> entry;
        ElementUse element;
        Rectangle corner;
    } const cases[] = {
        {"x 0xf8, flipped in x", {0x05, 0x1a, 100, 0xf8}, {1, 5, 3}, pixel(23, 125)},
        {"y 0", {0x05, 0x18, 0, 60}, {1, 5, 3}, pixel(60, 225)},
        {"colour from bits 3-5 alone", {0x05, 0x58, 100, 60}, {1, 5, 3}, pixel(60, 125)},
        {"tile 0", {0x00, 0x18, 100, 60}, {1, 0, 3}, nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("sprcros2", roms());
        writes_at(0xe818 + 4 * 4, c.entry)(board);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// Background, then the sprites with entry 0 over entry 9, then the text over all; the text's
// colour-table 0 lets what lies behind show.
TEST(Sprcros2Probe, TheLayersAndSpritesStandInTheirOrder) {
    const auto background = [](BoardRig& b) {
        b.write(0xe000 + 2 * 32 + 3, 0x01, slave);
        b.write(0xe400 + 2 * 32 + 3, 0x10, slave);
    };
    const auto sprites = [](u8 first, u8 last) {
        return writes({writes_at(0xe818, {0x01, u8(first << 3), 241 - 16, 24}),
                       writes_at(0xe818 + 4 * 9, {0x01, u8(last << 3), 241 - 16, 24})});
    };
    const auto text = [](u8 attribute) {
        return writes(
            {writes_at(0xe000 + 2 * 32 + 3, {0x01}), writes_at(0xe400 + 2 * 32 + 3, {attribute})});
    };
    const auto table = [](int set, u32 color, u32 pen) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        return gfx.colortable[color * gfx.pens_per_color + pen];
    };
    struct Case {
        const char* what;
        std::function<void(BoardRig&)> write;
        int set;
        u32 color;
    } const cases[] = {
        {"background alone", background, 0, 1},
        {"entry 0 over entry 9", writes({background, sprites(2, 3)}), 1, 2},
        {"colours swapped", writes({background, sprites(3, 2)}), 1, 3},
        {"text over the sprites", writes({background, sprites(2, 3), text(5 << 2)}), 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("sprcros2", roms());
        for (const int set : {0, 1, 2}) fill_element(set, 1, 1);
        c.write(board);
        board.draw();
        EXPECT_EQ(board.color_at(28, 20), table(c.set, c.color, 1));
    }
}

// Each tile RAM's first and last cells, one layer at a time. The slave's background, 32 x 32 cells
// over 256 x 256, is moved by its scrolls (x left, y up, round the layer): 248 and 240 put cell 0
// at (8, 16), the visible area's corner, and 240 and 232 put cell 1023 there. The master's text
// layer is fixed, and of its 256 x 256 only x 8-247 and y 16-239 show, so its first and last
// cells (at (0, 0) and (248, 248)) never show; its first and last in sight are 65 at (8, 16) and
// 958 at (240, 232), over the background's tile 0. Each cell shows its tile's pen 1 in its colour
// and the cell beside it what lies there.
TEST(Sprcros2Probe, EachTileRamsFirstAndLastCellsShow) {
    const auto table = [](int set, u32 color, u32 pen) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        return gfx.colortable[color * gfx.pens_per_color + pen];
    };
    struct Cell {
        const char* what;
        int cpu;
        u32 cell;
        u8 code, attribute;
        int scroll_x, scroll_y;  // -1: not written
        int x, y, beside_x;
        int set;
        u32 color;
    } const cells[] = {
        {"background cell 0", slave, 0, 0x05, 0x31, 248, 240, 8, 16, 16, 0, 3},
        {"background cell 1023", slave, 1023, 0x05, 0x31, 240, 232, 8, 16, 16, 0, 3},
        {"text cell 65", 0, 65, 0x06, 0x0d, -1, -1, 8, 16, 16, 2, 3},
        {"text cell 958", 0, 958, 0x06, 0x0d, -1, -1, 240, 232, 239, 2, 3},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        BoardRig board("sprcros2", roms());
        fill_element(0, 0x105, 1);
        fill_element(2, 0x106, 1);
        ASSERT_NE(table(c.set, c.color, 1), table(0, 0, 0));
        board.write(0xe000 + c.cell, c.code, c.cpu);
        board.write(0xe400 + c.cell, c.attribute, c.cpu);
        if (c.scroll_x >= 0) board.out(0, u8(c.scroll_x), slave);
        if (c.scroll_y >= 0) board.out(1, u8(c.scroll_y), slave);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), table(c.set, c.color, 1));
        EXPECT_EQ(board.color_at(c.x + 7, c.y + 7), table(c.set, c.color, 1));
        EXPECT_EQ(board.color_at(c.beside_x, c.y), table(0, 0, 0)) << "the cell beside it";
    }
}

// 18 colours, bits 0-2 red, 3-5 green, 6-7 blue; the background's entries from two PROMs of
// nibbles, the sprites' and the text's from one each.
TEST(Sprcros2Probe, ThePromsGiveTheColoursAndTheirLookup) {
    BoardRig board("sprcros2", roms());
    for (u32 i = 0; i < 18; ++i) {
        const u8 b = prom_byte(i);
        EXPECT_EQ(palette_get_color(i), bbgggrrr(b, {0x47, 0xb8})) << i;
    }
    for (const u32 i : {0u, 1u, 0x7fu, 0xffu}) {
        const u32 background = prom_byte(0x20 + i) + 16u * prom_byte(0x120 + i);
        EXPECT_EQ(Machine->gfx[0]->colortable[i], background) << i;
        EXPECT_EQ(Machine->gfx[1]->colortable[i % 48], prom_byte(0x220 + i % 48)) << i;
        EXPECT_EQ(Machine->gfx[2]->colortable[i], prom_byte(0x320 + i)) << i;
    }
}

TEST(Sprcros2Probe, EachPortIsReadAtItsAddress) {
    expect_port_reads("sprcros2", {{0, 0, false, true},
                                   {1, 1, false, true},
                                   {2, 2, false, true},
                                   {4, 3, false, true},
                                   {5, 4, false, true}});
    BoardRig board("sprcros2");
    expect_channel_levels({{{"SN76496", 50}}});
}

// Master: an IRQ on the frame's first call when port 7 bit 3 is set, an NMI on its second when
// bit 0 is; slave: an NMI on both calls when port 3 bit 0 is set.
TEST(Sprcros2Probe, EachCpusInterruptsFollowItsPort) {
    const Z80Counters counters{.stack = 0xf000, .nmi = 0xe900, .irq = 0xe901};
    const RomFiller programs =
        counting_programs({{REGION_TYPE_CPU1, counters}, {REGION_TYPE_CPU2, counters}});
    struct Case {
        u8 port7, port3;
        u32 master_nmis, master_irqs, slave_nmis;
    } const cases[] = {
        {0x00, 0x00, 0, 0, 0},
        {0x01, 0x01, 3, 0, 6},
        {0x08, 0x00, 0, 3, 0},
        {0x09, 0x08, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.port7) << " " << int(c.port3));
        BoardRig board("sprcros2", programs);
        board.run_frames(1);
        board.out(7, c.port7);
        board.out(3, c.port3, slave);
        board.run_frames(1);
        const Z80Taken master = counters.taken(board), slaves = counters.taken(board, slave);
        board.run_frames(3);
        EXPECT_EQ(counters.since(master, board).nmis, c.master_nmis);
        EXPECT_EQ(counters.since(master, board).irqs, c.master_irqs);
        EXPECT_EQ(counters.since(slaves, board, slave).nmis, c.slave_nmis);
    }
}

// Master port 7 bit 6 and slave port 3 bit 3 each put the second 8 KB of their bank ROM at
// 0xc000; clearing the bit brings back the first. Both reach the shared RAM.
TEST(Sprcros2Probe, EachBankFollowsItsBit) {
    BoardRig board("sprcros2", hashed_regions({REGION_TYPE_CPU1, REGION_TYPE_CPU2}));
    board.out(7, 0x40);
    board.out(3, 0x08, slave);
    EXPECT_EQ(board.read(0xc005), hashed_byte(0x12005));
    EXPECT_EQ(board.read(0xc005, slave), hashed_byte(0x12005));
    board.out(7, 0x00);
    board.out(3, 0x00, slave);
    EXPECT_EQ(board.read(0xc005), hashed_byte(0x10005));
    EXPECT_EQ(board.read(0xc005, slave), hashed_byte(0x10005));
    // The shared RAM, at 0xf800 for both.
    board.write(0xf805, 0x5a);
    EXPECT_EQ(board.read(0xf805, slave), 0x5a);
    board.write(0xffff, 0xa5, slave);
    EXPECT_EQ(board.read(0xffff), 0xa5);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The slave's scrolls and the master's flip come back with a loaded state.
TEST(Sprcros2Probe, AStateLoadBringsBackTheScrollsAndTheFlip) {
    BoardRig board("sprcros2", roms(hashed_regions({REGION_TYPE_GFX1})));
    for (u32 cell = 0; cell < 0x400; cell += 3) board.write(0xe000 + cell, u8(cell), slave);
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.out(7, 0x02);
            board.out(0, 0x21, slave);
            board.out(1, 0x13, slave);
        },
        [&] {
            board.out(7, 0x00);
            board.out(0, 0x05, slave);
            board.out(1, 0x44, slave);
        },
        draw_picture);
}

}  // namespace
}  // namespace vesk
