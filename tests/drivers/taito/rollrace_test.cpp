#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Each of the four text sets a solid pattern of its own.
void each_text_set_its_own(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(1 << ((i >> 11) & 3));
}

// The bank registers take any byte; only the bits that choose among the sets are wired.
TEST(Rollrace, BankBytesBeyondTheSetsChooseAmongThoseThatExist) {
    const auto picture = [](u8 text_low, u8 text_high, u8 sprites) {
        BoardRig board("fightrol", each_text_set_its_own);
        board.write_bytes(0xf000, {0x80, 0x40, 0x00, 0x80});  // a sprite of the banked sets
        board.write(0xfc04, text_low);
        board.write(0xfc05, text_high);
        board.write(0xfc06, sprites);
        board.draw();
        return draw_picture();
    };
    EXPECT_EQ(picture(0xff, 0xff, 0xff), picture(1, 0, 1));  // text set 2 x 255 + 255, and 1
    EXPECT_NE(picture(0, 0, 0), picture(1, 0, 1));
}

// --- Probes of the board against its description
// ---------------------------------------------------

// The text and background tiles: three planes 0x2000 bytes apart, rows from the bottom up, the
// four text sets 0x800 bytes apart. The sprites: planes from the region's last third, 4 x 4 blocks
// of 8 x 8, 64 bits apart across and 256 down.
TEST(RollraceProbe, EveryLayoutPixelByPixel) {
    BoardRig board("fightrol");
    const auto rows_up = run(56, 8, u32(-8));
    for (const u32 set : {0u, 1u, 2u, 3u}) {
        expect_layout({int(set),
                       REGION_TYPE_GFX1,
                       0x6000,
                       0x800 * set,
                       256,
                       {0, 0x10000, 0x20000},
                       run(0, 8),
                       rows_up,
                       64,
                       0,
                       32});
    }
    expect_layout({4,
                   REGION_TYPE_GFX2,
                   0x6000,
                   0,
                   1024,
                   {0, 0x10000, 0x20000},
                   run(0, 8),
                   rows_up,
                   64,
                   0,
                   32});
    for (const int set : {5, 6, 7}) {
        expect_layout({set,
                       REGION_TYPE_GFX3 + set - 5,
                       0x6000,
                       0,
                       64,
                       {0x20000, 0x10000, 0},
                       run(0, 8) + run(64, 8) + run(128, 8) + run(192, 8),
                       run(0, 8, 8) + run(256, 8, 8) + run(512, 8, 8) + run(768, 8, 8),
                       1024,
                       0,
                       32});
    }
}

// Graphics of pen 0 alone, and map page 3's cell 163 (column 3, row 5) code 0x245.
void one_map_cell(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_USER1) return graphics_of(0)(file, bytes);
    std::ranges::fill(bytes, 0);
    bytes[3 * 1024 + 163] = 0x45;
    bytes[0x4000 + 3 * 1024 + 163] = 0x80;
}

// The background's cell (3, 5) at row 31 - 5 unless 0xf802 bit 7 is set, mirrored by each flip,
// the tile's y flip that bit XOR the y flip, in colour 0xf400. Sprite 0 (y 116, x 116) at (x - 16,
// y - 16), 224 less that with each flip, its y flip set when byte 1 bit 7 equals the y flip, set 6
// + 0xfc06 with bit 6; hidden at a byte of 16. Text cell (3, 5) at 248 - (offset + 40) unless
// flipped in y, in its column's colour, from set 2 x 0xfc05 + 0xfc04.
TEST(RollraceProbe, EachLayerLandsWhereItsRegistersPutIt) {
    const auto at = [](u32 address, u8 value) { return writes_at(address, {value}); };
    const auto page = writes({at(0xf802, 0x03), at(0xf400, 7)});
    const auto sprite = [](u8 byte1, u8 y = 116, u8 x = 116) {
        return writes_at(0xf000, {y, byte1, 0xf3, x});
    };
    const auto text = writes({at(0xe000 + 5 * 32 + 3, 0x2b), at(0xe406, 0), at(0xe407, 0xf5)});
    // Colours of five bits, the bits above them set in the sprite's and the column's bytes.
    const ElementUse tile{4, 0x245, 7}, sprite_code{5, 5, 0x13}, text_code{0, 0x2b, 0x15};
    const PlacedBoard boards[] = {
        {"fightrol", page, {}, {{"a background cell", tile, pixel(24, 208), {}}}, one_map_cell},
        {"fightrol",
         writes({page, at(0xf802, 0x83)}),
         {},
         {{"rows from the top", tile, pixel(24, 47), {}}},
         one_map_cell},
        {"fightrol",
         writes({page, at(0xfc00, 1)}),
         {},
         {{"flipped in x", tile, pixel(231, 208), {}}},
         one_map_cell},
        {"fightrol",
         writes({page, at(0xf803, 1)}),
         {},
         {{"flipped in y", tile, pixel(24, 47), {}}},
         one_map_cell},
        {"fightrol", sprite(0x85), {}, {{"a sprite", sprite_code, pixel(100, 100), {}}}},
        {"fightrol", sprite(0x05), {}, {{"bit 7 clear", sprite_code, pixel(100, 131), {}}}},
        {"fightrol",
         writes({sprite(0x85), at(0xfc00, 1)}),
         {},
         {{"flipped in x", sprite_code, pixel(155, 100), {}}}},
        {"fightrol",
         writes({sprite(0x85), at(0xf803, 1)}),
         {},
         {{"flipped in y", sprite_code, pixel(100, 155), {}}}},
        {"fightrol",
         writes({sprite(0xc5), at(0xfc06, 1)}),
         {},
         {{"of the second banked set", {7, 5, 0x13}, pixel(100, 100), {}}}},
        {"fightrol", sprite(0x85, 16), {}, {{"hidden by y 16", sprite_code, nowhere, {}}}},
        {"fightrol", sprite(0x85, 116, 16), {}, {{"hidden by x 16", sprite_code, nowhere, {}}}},
        {"fightrol", text, {}, {{"a text cell", text_code, pixel(24, 208), {}}}},
        {"fightrol",
         writes({text, at(0xe406, 16)}),
         {},
         {{"its column's offset", text_code, pixel(24, 192), {}}}},
        {"fightrol",
         writes({text, at(0xf803, 1)}),
         {},
         {{"flipped in y", text_code, pixel(24, 47), {}}}},
        {"fightrol",
         writes({text, at(0xfc00, 1)}),
         {},
         {{"flipped in x", text_code, pixel(231, 208), {}}}},
        {"fightrol",
         writes({text, at(0xfc04, 1), at(0xfc05, 1)}),
         {},
         {{"from text set 3", {3, 0x2b, 0x15}, pixel(24, 208), {}}}},
    };
    for (const PlacedBoard& b : boards) expect_places(b);
}

// Sprite codes 5 and 6 and text code 8 solid in pen 1, at (110, 110): sprite 0 over sprite 1
// whatever their colours, the text over both; the fill pen where nothing is drawn.
TEST(RollraceProbe, TheFirstSpriteAndTheTextLieOnTop) {
    const auto sprites = [](u8 first, u8 second) {
        return writes({writes_at(0xf000, {116, 0x85, first, 116}),
                       writes_at(0xf004, {116, 0x86, second, 116})});
    };
    const u32 cell = (31 - 110 / 8) * 32 + 110 / 8;  // the text's rows run up from 248
    const Stack stacks[] = {
        {"sprite 0 in colour 1", sprites(1, 2), 1 * 8 + 1},
        {"sprite 0 in colour 2", sprites(2, 1), 2 * 8 + 1},
        {"the text over them",
         writes({sprites(1, 2), writes_at(0xe000 + cell, {8}), writes_at(0xe400 + 2 * 13, {0, 4})}),
         4 * 8 + 1},
        {"the fill pen", writes_at(0xf801, {0x93}), 0x93},
    };
    expect_stacks("fightrol", stacks, 110, 110, {{5, 5}, {5, 6}, {0, 8}});
}

// Each gun 14, 31, 66, 144 from bits 0-3 of its own PROM.
TEST(RollraceProbe, TheColoursFromTheirProms) {
    BoardRig board("fightrol",
                   region_with(REGION_TYPE_PROMS,
                               {{0, {0x05, 0x0f}}, {0x100, {0x0a, 0x00}}, {0x200, {0x0f, 0x03}}}));
    EXPECT_EQ(palette_get_color(0), (Rgb{14 + 66, 31 + 144, 255}));
    EXPECT_EQ(palette_get_color(1), (Rgb{255, 0, 14 + 31}));
}

// The main CPU's NMI once a frame and the sound CPU's three times, each only while its enable is
// set; the five ports at 0xf800-0xf805; the sound latch from 0xe800 to 0x3000; the three AY-8910
// at 10.
TEST(RollraceProbe, InterruptsPortsAndLevels) {
    struct Case {
        int cpu;
        u16 ram, enable;
        u8 enabled;
        u32 nmis;
    };
    const Case cases[] = {
        {0, 0xc000, 0xfc01, 0, 0},
        {0, 0xc000, 0xfc01, 1, 3},
        {1, 0x2000, 0x3000, 0, 0},
        {1, 0x2000, 0x3000, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cpu << " " << int(c.enabled));
        const Z80Counters counters{.stack = u16(c.ram + 0x300),
                                   .nmi = c.ram,
                                   .irq = u16(c.ram + 1),
                                   .enable = c.enable,
                                   .enable_value = c.enabled,
                                   .ei = false};
        BoardRig board("fightrol", counters.program(REGION_TYPE_CPU1 + c.cpu));
        board.run_frames(1);
        EXPECT_EQ(counters.taken_over(board, c.cpu, 3).nmis, c.nmis);
    }
    expect_port_reads("fightrol",
                      {{0xf800, 0}, {0xf801, 1}, {0xf802, 2}, {0xf804, 3}, {0xf805, 4}});
    BoardRig board("fightrol");
    board.write(0xe800, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x3000, 1), 0x5a) << "the sound latch";
    expect_channel_levels({{{"AY-8910 #0", 10}, {"AY-8910 #1", 10}, {"AY-8910 #2", 10}}});
}

}  // namespace
}  // namespace vesk
