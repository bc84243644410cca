// The Hand board against the values its description gives: both sets pixel by pixel, a playfield
// cell of each half, two sprites and two status cells where the flip and the scroll put them,
// the colours through the lookup PROM, which recording each command plays on which channel, and
// the ports.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/recording_cases.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Two planes 4 bits apart; rows stored from the bottom up.
TEST(GotyaProbe, BothSetsDecodeFromTheirBitOffsets) {
    BoardRig board("thehand");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x1000,
                   0,
                   256,
                   {0, 4},
                   run(0, 4) + run(64, 4),
                   run(56, 8, u32(-8)),
                   128,
                   0,
                   16});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x1000,
                   0,
                   64,
                   {0, 4},
                   run(0, 4) + run(192, 4) + run(128, 4) + run(64, 4),
                   run(312, 8, u32(-8)) + run(56, 8, u32(-8)),
                   512,
                   0,
                   16});
}

// Cell 127 (the right half's column 32, row 28) and cell 1120 (the left half's column 31) at
// 256 and 248 of the playfield; flipped they are the right half's column 63 and the left half's
// column 0 at row 3, turned. The playfield moves by the scroll + 16: 0xf4 with bit 8 upright (516,
// so 4), 16 flipped (32). Sprite 1 (code 5, x byte 0x80, y 100) at (256 - 0x80, 100), flipped at y
// 240 - 100 and turned, x the same; sprite 6 with x bit 8 (x byte 0xfc) at 512 - 0xfc, flipped
// under status column 34. Status row 5 of source column 0 shows at screen column 1, y 8 x 26; row
// 20 of source column 15 at screen column 34; flipped at columns 34 and 1 and at y 8 x row,
// turned. Cell 127 and sprite 1 in colour 11, through a lookup whose codes 8-15 give other pens
// than codes 0-7; the entry before sprite 1 (bytes 0, 1, 16, 17) is not a sprite.
TEST(GotyaProbe, EachLayerLandsWhereItsFlipPutsIt) {
    const RomFiller roms = [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0x20; i < bytes.size(); ++i) {
            const u32 entry = i - 0x20;
            bytes[i] = u8(entry < 32 ? entry & 7 : 7 - (entry & 7));
        }
    };
    expect_places(
        {"thehand",
         writes({writes_at(0xc000 + 127, {0x21}), writes_at(0xc800 + 127, {0x0b}),
                 writes_at(0xc000 + 1120, {0x22}), writes_at(0xc800 + 1120, {4}),
                 writes_at(0xd3e0 + 2, {100, 5 << 2}), writes_at(0xd3e0 + 18, {0x80, 0x0b}),
                 writes_at(0xd3e0, {80, 9 << 2}), writes_at(0xd3e0 + 16, {0x60, 1}),
                 writes_at(0xd3e0 + 12, {50, 7 << 2 | 1}), writes_at(0xd3e0 + 28, {0xfc, 2}),
                 writes_at(0xd000 + 160, {0x33}), writes_at(0xd000 + 176, {5}),
                 writes_at(0xd000 + 655, {0x34}), writes_at(0xd000 + 671, {6})}),
         [](BoardRig& b, bool flipped) {
             b.write(0x6004, flipped ? 2 : 1);
             b.write(0x6006, flipped ? 16 : 0xf4);
         },
         {{"right half",
           {.set = 0, .code = 0x21, .color = 11},
           pixel(260, 224),
           pixel(24 + 7, 24 + 7)},
          {"left half",
           {.set = 0, .code = 0x22, .color = 4},
           pixel(252, 224),
           pixel(32 + 7, 24 + 7)},
          {"sprite 1",
           {.set = 1, .code = 5, .color = 11},
           pixel(128, 100),
           pixel(128 + 15, 140 + 15)},
          {"entry 0", {.set = 1, .code = 9, .color = 1}, nowhere, nowhere},
          {"sprite 6", {.set = 1, .code = 7, .color = 2}, pixel(260, 50), nowhere},
          {"status column 1",
           {.set = 0, .code = 0x33, .color = 5},
           pixel(8, 208),
           pixel(272 + 7, 40 + 7)},
          {"status column 34",
           {.set = 0, .code = 0x34, .color = 6},
           pixel(272, 88),
           pixel(8 + 7, 160 + 7)}},
         roms});
}

// The playfield moves right by the scroll byte, 256 for bit 8, and 16, round its 512 pixels: cell
// 1151 stands at 0 of it, cell 127 at 256. The status columns hide x 0-23 and 264-287.
TEST(GotyaProbe, ThePlayfieldScrollsAsAWhole) {
    struct Case {
        u32 cell;
        u8 scroll, control;
        Rectangle at;
    } const cases[] = {{1151, 0x10, 0, pixel(32, 224)},  {1151, 0x30, 0, pixel(64, 224)},
                       {1151, 0xf0, 0, pixel(256, 224)}, {1151, 0x10, 1, nowhere},
                       {127, 0x08, 1, pixel(24, 224)},   {127, 0x00, 0, nowhere}};
    for (const Case& c : cases) {
        BoardRig board("thehand", graphics_of(0));
        board.write(0xc000 + c.cell, 0x21);
        board.write(0x6006, c.scroll);
        board.write(0x6004, c.control);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x21}), c.at)
            << c.cell << " " << int(c.scroll) << " " << int(c.control);
    }
}

// Eight pens from the PROM; entry i of the colour table is pen PROM[0x20 + i] & 7.
TEST(GotyaProbe, ColoursComeThroughTheLookupProm) {
    BoardRig board("thehand", numbered_prom_bytes());
    expect_prom_colors(8);
    expect_color_lookup(0, 64, 0x20, 0x07);
}

// Command bytes to the sound latch in turn.
std::function<void(BoardRig&)> commands(std::vector<u8> bytes) {
    return [=](BoardRig& b) {
        for (const u8 command : bytes) b.write(0x6005, command);
    };
}

// Row n of the table plays recording n: command 8, the theme, loops on channel 0 and is not started
// again by another 8; 0 stops it; command 4 has no row; 19 plays recording 12 once on channel 3.
const RecordingCase recordings[] = {
    {"the theme", commands({8}), 6, 0, true, true},
    {"the theme stopped", commands({8, 0}), 6, 0, false, false},
    {"command 1", commands({1}), 0, 0, true, false},
    {"command 2", commands({2}), 1, 1, true, false},
    {"command 5", commands({5}), 3, 2, true, false},
    {"command 11", commands({11}), 8, 0, true, false},
    {"command 18", commands({18}), 11, 0, true, false},
    {"command 19", commands({19}), 12, 3, true, false},
    {"command 26", commands({26}), 19, 3, true, false},
    {"command 4: no row", commands({4}), 3, 2, false, false},
    {"command 10 ends the theme's mark", commands({8, 10, 8}), 6, 0, true, true},
};

TEST(GotyaProbe, EachCommandPlaysItsRecordingOnItsChannel) {
    expect_recordings("thehand", 20, recordings);
    expect_not_started_again("thehand", 20, recordings[0], commands({8}));
}

TEST(GotyaProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads("thehand", {{0x6000, 0}, {0x6001, 1}, {0x6002, 2}});
}

}  // namespace
}  // namespace vesk
