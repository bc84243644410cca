// Yun Sung 16-bit board: each layer's and the sprites' place, facing and pens, the ports and the
// sample window after a loaded state, worked out from the board's own description.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/reset_probe.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprite_quarter = 0x100000 / 4;  // Shocking's sprite ROMs

// Layer tile 1 (256 bytes a tile, 16 a row): in each group of eight bytes, byte 6 holds pen bit 7,
// 4 bit 6, 2 bit 5, 0 bit 4, 7 bit 3, 5 bit 2, 3 bit 1 and 1 bit 0, pixel 0 in the byte's top bit;
// pixels 8-15 are the next group. Sprite 1 (32 bytes a quarter, 2 a row): pen bit 3 from the
// fourth quarter, 2 from the second, 1 from the third, 0 from the first.
// The layer ROMs each give two bytes of every eight: these bytes are at offsets of the region.
RomFiller marked_elements() {
    const RomFiller sprites = graphics_with({
        {REGION_TYPE_GFX2, 3 * sprite_quarter + 32, {0x80}},
        {REGION_TYPE_GFX2, 1 * sprite_quarter + 32, {0x40}},
        {REGION_TYPE_GFX2, 2 * sprite_quarter + 32, {0x20}},
        {REGION_TYPE_GFX2, 32, {0x10, 0x01, 0x80}},  // pixel 3, pixel 15, row 1 pixel 0
    });
    std::vector<std::pair<u32, u8>> layer_bytes =
        {
            {256 + 0, 0x40},      {256 + 1, 0x20}, {256 + 2, 0x04},
            {256 + 3, 0x01},      {256 + 4, 0x08}, {256 + 5, 0x02},
            {256 + 6, 0x80},      {256 + 7, 0x10}, {256 + 14, 0x80},  // pixel 8: pen 0x80
            {256 + 16 + 1, 0x80},                                     // row 1, pixel 0: pen 0x01
        };
    for (u32 at = 0; at < 256; ++at) layer_bytes.push_back({at, 0xff});  // tile 0 clear
    return [sprites, layer_bytes](const RomFile& file, std::span<u8> bytes) {
        sprites(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::ranges::fill(bytes, 0);
        for (const auto& [at, value] : layer_bytes) {
            if ((at & 6) == file.entry->offset) bytes[at / 8 * 2 + at % 2] = value;
        }
    };
}

TEST(Yunsun16Probe, EachLayerAndTheSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        u32 layer;  // 0: a sprite
        u16 word2;
        u16 word3;
        std::vector<Dot> dots;
    };
    // With both layers scrolled by their offsets, column 1 row 1 (tile 0x11) is at (16, 16); a
    // layer's colour c is entries 0x1000 + 256c + pen. A sprite at words 0x40 + 100, 0x0f + 50 is
    // at (100, 50), its colour the attribute word modulo 32 (entries 16c + pen).
    const Case cases[] = {
        {"layer 0",
         0x90c000,
         1,
         3,
         {{16, 16, 0x1380},
          {17, 16, 0x1310},
          {18, 16, 0x1301},
          {19, 16, 0x1308},
          {20, 16, 0x1340},
          {21, 16, 0x1320},
          {22, 16, 0x1304},
          {23, 16, 0x1302},
          {24, 16, 0x1380},
          {16, 17, 0x1301}}},
        {"layer 1, colour bits 0-3", 0x908000, 1, 0xfa, {{16, 16, 0x1a80}, {24, 16, 0x1a80}}},
        {"a sprite",
         0,
         1,
         0x0005,
         {{100, 50, 0x58},
          {101, 50, 0x54},
          {102, 50, 0x52},
          {103, 50, 0x51},
          {115, 50, 0x51},
          {100, 51, 0x51},
          {104, 50, 0x50}}},
        {"a sprite flipped both ways",
         0,
         1,
         0x0065,
         {{115, 65, 0x58}, {100, 65, 0x51}, {115, 64, 0x51}}},
        {"a sprite flipped x", 0, 1, 0x0025, {{115, 50, 0x58}, {100, 50, 0x51}}},
        {"a sprite's colour modulo 32", 0, 1, 0x0087, {{100, 50, 0x78}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("shocking", marked_elements());
        board.write<u16>(0x800114, u16(-0x34));
        board.write<u16>(0x800116, u16(-0x10));
        board.write<u16>(0x80010c, u16(-0x38));
        board.write<u16>(0x80010e, u16(-0x10));
        if (c.layer != 0) {
            board.write<u16>(c.layer + 4 * 0x11, c.word2);
            board.write<u16>(c.layer + 4 * 0x11 + 2, c.word3);
        } else {
            board.write<u16>(0x910000, 0x40 + 100);
            board.write<u16>(0x910002, 0x0f + 50);
            board.write<u16>(0x910004, c.word2);
            board.write<u16>(0x910006, c.word3);
        }
        board.draw();
        expect_dots(board, c.dots);
    }
}

// The two DIP banks are ports 2 and 3, read at 0x80001a and 0x80001c.
TEST(Yunsun16Probe, EachPortReadsWhereTheProgramLooks) {
    const std::pair<int, u32> ports[] = {{2, 0x80001a}, {3, 0x80001c}};
    for (const char* game : {"magicbub", "shocking"}) {
        BoardRig board(game);
        for (const auto& [port, address] : ports) {
            const u16 value = u16(0x1111 * (port + 1) ^ 0x8001);
            set_switches(port, value);
            EXPECT_EQ(board.read<u16>(address) & 0xff, value & 0xff) << game << " port " << port;
        }
    }
}

// The bank copied into the OKI's upper 128 KB comes back with a loaded state.
TEST(Yunsun16Probe, ALoadedStateBringsBackTheSampleBank) {
    std::vector<u8> samples(0x100000);
    for (u32 bank = 0; bank < 4; ++bank) samples[0x80000 + bank * 0x20000 + 5] = u8(0x10 + bank);
    BoardRig board("shocking", patterned_rom_with({{"sound1.bin", samples}}));
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write<u16>(0x800180, 1); }, [&] { board.write<u16>(0x800180, 3); },
        [] { return std::vector<u32>{region_bytes(REGION_TYPE_SOUND1)[0x20005]}; });
    board.write<u16>(0x800180, 1);
    EXPECT_EQ(region_bytes(REGION_TYPE_SOUND1)[0x20005], 0x11);
}

// Each layer's RAM from its first tile (column 0, row 0) to its last (column 63, row 63, index
// ((63 >> 4) << 10) + ((63 >> 4) << 8) + (15 << 4) + 15 = 0xfff), each scrolled to the screen's
// top left by its own scroll words less their offsets (x 0x38 for layer 1 at 0x80010c, 0x34 for
// layer 0 at 0x800114; y 0x10).
TEST(Yunsun16Probe, EachLayersRamReachesItsFirstAndLastTile) {
    struct Case {
        u32 ram, scroll;
        int x_offset;
        u32 column, row, index;
    };
    const Case cases[] = {
        {0x908000, 0x80010c, 0x38, 0, 0, 0},
        {0x908000, 0x80010c, 0x38, 63, 63, 0xfff},
        {0x90c000, 0x800114, 0x34, 0, 0, 0},
        {0x90c000, 0x800114, 0x34, 63, 63, 0xfff},
    };
    for (const Case& c : cases) {
        BoardRig board("shocking", graphics_of(0xff));
        board.write<u16>(c.scroll, u16(16 * c.column - u32(c.x_offset)));
        board.write<u16>(c.scroll + 2, u16(16 * c.row - 0x10));
        board.write<u16>(c.ram + 4 * c.index, 0x0456);
        board.write<u16>(c.ram + 4 * c.index + 2, 0x0007);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x456, .color = 7}), pixel(0, 0))
            << std::hex << c.ram << " tile " << c.index;
    }
}

// After a machine reset in the middle of a run, with every register, list and layer RAM full of
// noise, both boards draw what their memory holds.
TEST(Yunsun16Probe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const char* game : {"magicbub", "shocking"}) expect_reset_keeps_caches({game, 1});
}

}  // namespace
}  // namespace vesk
