#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/memory.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Of the video registers only three are stored; the bank port reads back what was written.
TEST(Gladiatr, OnlyThreeVideoRegistersAreKept) {
    BoardRig board("gladiatr");
    for (const u32 offset : {0x000u, 0x080u, 0x100u, 0x200u, 0x300u, 0x3ffu}) {
        board.write(0xcc00 + offset, 0xa5);
    }
    EXPECT_EQ(board.read(0xcc80), 0xa5);
    EXPECT_EQ(board.read(0xcd00), 0xa5);
    EXPECT_EQ(board.read(0xcf00), 0xa5);
    for (const u32 offset : {0x000u, 0x200u, 0x3ffu}) EXPECT_EQ(board.read(0xcc00 + offset), 0);

    board.out(0x02, 0x03);
    EXPECT_EQ(board.in(0x02), 0x03);
}

// Disabling the display blanks the screen rather than leaving the last picture on it.
TEST(Gladiatr, TheDisplayDisabledIsBlack) {
    BoardRig board("gladiatr");
    board.write(0xcc80, 0x20);
    board.draw();
    EXPECT_NE(board.color_at(100, 100), 512u);

    board.write(0xcc80, 0x00);
    board.draw();
    for (const int y : {16, 100, 239}) {
        for (const int x : {0, 100, 255}) EXPECT_EQ(board.color_at(x, y), 512u) << x << "," << y;
    }
}

// --- Probes of the board against its description
// ---------------------------------------------------

// Bit offsets of a plane that starts at a byte offset, or 4 bits further into each byte.
constexpr u32 at(u32 bytes) { return bytes * 8; }
constexpr u32 u(u32 bytes) { return bytes * 8 + 4; }

// The text: one plane of a byte a row. The tiles and sprites: three planes, a row's pixels at bits
// 0-3 and 64-67 of each plane, 128 bits a tile, 512 tiles a set.
TEST(GladiatrProbe, EveryLayoutPixelByPixel) {
    BoardRig board("gladiatr");
    expect_layout({0, REGION_TYPE_GFX1, 0x2000, 0, 1024, {0}, run(0, 8), run(0, 8, 8), 64, 512, 1});
    struct Set {
        int set, region;
        u32 bytes, start;
        std::vector<u32> planes;
    };
    const Set sets[] = {
        {1, REGION_TYPE_GFX2, 0x18000, 0, {u(0), at(0x8000), u(0x8000)}},
        {2, REGION_TYPE_GFX2, 0x18000, 0, {at(0), at(0xa000), u(0xa000)}},
        {3, REGION_TYPE_GFX2, 0x18000, 0, {u(0x2000), at(0x10000), u(0x10000)}},
        {4, REGION_TYPE_GFX2, 0x18000, 0, {at(0x2000), at(0x12000), u(0x12000)}},
        {5, REGION_TYPE_GFX2, 0x18000, 0, {u(0x4000), at(0xc000), u(0xc000)}},
        {6, REGION_TYPE_GFX2, 0x18000, 0, {at(0x4000), at(0xe000), u(0xe000)}},
        {7, REGION_TYPE_GFX2, 0x18000, 0, {u(0x6000), at(0x14000), u(0x14000)}},
        {8, REGION_TYPE_GFX2, 0x18000, 0, {at(0x6000), at(0x16000), u(0x16000)}},
        {9, REGION_TYPE_GFX3, 0x30000, 0, {u(0), at(0x8000), u(0x8000)}},
        {10, REGION_TYPE_GFX3, 0x30000, 0, {at(0), at(0x10000), u(0x10000)}},
        {11, REGION_TYPE_GFX3, 0x30000, 0, {u(0x2000), at(0xa000), u(0xa000)}},
        {12, REGION_TYPE_GFX3, 0x30000, 0, {at(0x2000), at(0x12000), u(0x12000)}},
        {13, REGION_TYPE_GFX3, 0x30000, 0x18000, {u(0), at(0x8000), u(0x8000)}},
        {14, REGION_TYPE_GFX3, 0x30000, 0x18000, {at(0), at(0x10000), u(0x10000)}},
        {15, REGION_TYPE_GFX3, 0x30000, 0x18000, {u(0x2000), at(0xa000), u(0xa000)}},
        {16, REGION_TYPE_GFX3, 0x30000, 0x18000, {at(0x2000), at(0x12000), u(0x12000)}},
        {17, REGION_TYPE_GFX3, 0x30000, 0x18000, {u(0x4000), at(0xc000), u(0xc000)}},
        {18, REGION_TYPE_GFX3, 0x30000, 0x18000, {at(0x4000), at(0x14000), u(0x14000)}},
        {19, REGION_TYPE_GFX3, 0x30000, 0x18000, {u(0x6000), at(0xe000), u(0xe000)}},
        {20, REGION_TYPE_GFX3, 0x30000, 0x18000, {at(0x6000), at(0x16000), u(0x16000)}},
    };
    for (const Set& s : sets) {
        expect_layout({s.set, s.region, s.bytes, s.start, 512, s.planes, run(0, 4) + run(64, 4),
                       run(0, 8, 8), 128, 0, 64});
    }
}

// The video registers: attributes at 0xcc80, 0x100 at 0xcd00, 0x300 at 0xcf00.
std::function<void(BoardRig&)> registers(u8 attributes, u8 reg100, u8 reg300) {
    return writes({writes_at(0xcc80, {attributes}), writes_at(0xcd00, {reg100}),
                   writes_at(0xcf00, {reg300})});
}

// Background cell (column, row 5) holds code 0x245 (set 2, tile 69) in colour 31 - 5, moved by the
// one x scroll of its mode; the tile bank adds 2048 (set 6). Sprite 0 is code 0x12 at x 100, y 100
// in colour 0x25: its 16 x 16 tiles 72-75 from set 9, at x - 64 (mode bit, reg100 <= 207) or
// x + reg100 - 264, 240 - y; the flags' banks move it to sets 11, 13 and, with sprite bank 4, 19.
// Text code 0x2ab from attribute bits 0-1 at row 5 lands at its column from x0.
TEST(GladiatrProbe, EachLayerLandsWhereItsRegistersPutIt) {
    const auto background = [](u32 column) { return writes_at(0xd800 + 5 * 64 + column, {0x45}); };
    const auto tile_attribute = [](u32 column) {
        return writes_at(0xe000 + 5 * 64 + column, {0xca});
    };
    const auto sprite = [](u8 flags, u8 x_high = 0, u8 x = 100) {
        return writes({writes_at(0xc000, {0x12, 0xd5}), writes_at(0xc400, {100, x}),
                       writes_at(0xc800, {flags, x_high})});
    };
    const auto text = [](u32 offset) { return writes_at(0xe800 + 5 * 64 + offset, {0xab}); };
    // The tile's colour 31 - (0xca >> 3), the sprite's (0xd5 & 0x1f) | 0x20.
    const ElementUse tile{2, 69, 6}, banked_tile{6, 69, 6}, text_code{0, 0x2ab, 0};
    const auto sprite_tile = [](int set, u32 code) { return ElementUse{set, code, 0x35}; };
    const PlacedBoard boards[] = {
        {"gladiatr",
         writes({registers(0x20, 0, 16), background(10), tile_attribute(10)}),
         {},
         {{"a tile, x = -reg300 - 48", tile, pixel(16, 40), {}}}},
        {"gladiatr",
         writes({registers(0x20, 0, 200), background(40), tile_attribute(40)}),
         {},
         {{"a tile round the 512-pixel layer", tile, pixel(72, 40), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 200), background(10), tile_attribute(10)}),
         {},
         {{"a tile, x = 208 - reg300", tile, pixel(88, 40), {}}}},
        {"gladiatr",
         writes({registers(0x24, 220, 200), background(10), tile_attribute(10)}),
         {},
         {{"a tile, x = reg100 - reg300", tile, pixel(100, 40), {}}}},
        {"gladiatr",
         writes({registers(0x34, 220, 200), background(10), tile_attribute(10)}),
         {},
         {{"a tile of the second bank", banked_tile, pixel(100, 40), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 0), sprite(0x00)}),
         {},
         {{"a sprite's first tile", sprite_tile(9, 72), pixel(36, 140), {}},
          {"its second", sprite_tile(9, 73), pixel(44, 140), {}},
          {"its third", sprite_tile(9, 74), pixel(36, 148), {}}}},
        {"gladiatr",
         writes({registers(0x20, 220, 0), sprite(0x00)}),
         {},
         {{"a sprite at x + reg100 - 264", sprite_tile(9, 72), pixel(56, 140), {}}}},
        {"gladiatr",
         writes({registers(0x20, 0, 0), sprite(0x00, 1, 0x10)}),
         {},
         {{"a sprite's x bit 8", sprite_tile(9, 72), pixel(8, 140), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 0), sprite(0x04)}),
         {},
         {{"flipped in x", sprite_tile(9, 72), pixel(51, 140), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 0), sprite(0x08)}),
         {},
         {{"flipped in y", sprite_tile(9, 72), pixel(36, 155), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 0), sprite(0x10)}),
         {},
         {{"a 32 x 32 sprite's tile 4", sprite_tile(9, 76), pixel(52, 124), {}},
          {"its tile 2", sprite_tile(9, 74), pixel(36, 132), {}},
          {"its tile 8", sprite_tile(9, 80), pixel(36, 140), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 0), sprite(0x01)}),
         {},
         {{"the flags' tile bank", sprite_tile(11, 72), pixel(36, 140), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 0), sprite(0x02)}),
         {},
         {{"the sprite bank at its start, 2", sprite_tile(13, 72), pixel(36, 140), {}}}},
        {"gladiatr",
         writes({registers(0x24, 100, 0), sprite(0x03), [](BoardRig& b) { b.out(0x01, 0x80); }}),
         {},
         {{"both banks, the sprite bank 4", sprite_tile(19, 72), pixel(36, 140), {}}}},
        {"gladiatr",
         writes({registers(0x2a, 220, 0), text(3)}),
         {},
         {{"text of the first page", text_code, pixel(24, 40), {}}}},
        {"gladiatr",
         writes({registers(0x22, 220, 0), text(32 + 3)}),
         {},
         {{"text 32 bytes into its row", text_code, pixel(24, 40), {}}}},
        {"gladiatr",
         writes({registers(0x26, 100, 200), text(3)}),
         {},
         {{"text from x0 = 208 - reg300", text_code, pixel(32, 40), {}}}},
        {"gladiatr",
         writes({registers(0x2a, 100, 0), text(10)}),
         {},
         {{"text from x0 = -reg300 - 48", text_code, pixel(32, 40), {}}}},
    };
    for (const PlacedBoard& b : boards) expect_places(b);
}

// Red from the first plane's low nibble and bit 4 of the second, green from its high nibble and
// bit 5, blue from the second's low nibble and bit 6; five bits widened as c << 3 | c >> 2.
// Colours 512 and 513 are black and white before any write.
TEST(GladiatrProbe, EachColourComesFromBothPlanes) {
    BoardRig board("gladiatr");
    EXPECT_EQ(palette_get_color(512), (Rgb{0, 0, 0}));
    EXPECT_EQ(palette_get_color(513), (Rgb{255, 255, 255}));
    board.write(0xd005, 0x3c);
    board.write(0xd405, 0x5a);
    EXPECT_EQ(palette_get_color(5), (Rgb{206, 49, 173}));  // 25, 6, 21
    board.write(0xd1ff, 0xf0);
    board.write(0xd5ff, 0x2f);
    EXPECT_EQ(palette_get_color(511), (Rgb{0, 255, 247}));  // 0, 31, 30
    EXPECT_EQ(palette_get_color(513), (Rgb{255, 255, 255}));
}

// The main CPU's two windows by port 2's bit 0; the ADPCM CPU's three by bit 6 of its writes, put
// back by a reset; the YM2203's port B reads the third switch bank inverted; the levels.
TEST(GladiatrProbe, BanksPortsAndLevels) {
    BoardRig board("gladiatr");
    const auto base = [](int region, u32 offset) { return region_bytes(region).data() + offset; };
    board.out(0x02, 0);
    EXPECT_EQ(bank_base(1), base(REGION_TYPE_CPU1, 0x10000));
    EXPECT_EQ(bank_base(2), base(REGION_TYPE_CPU1, 0x14000));
    board.out(0x02, 1);
    EXPECT_EQ(bank_base(1), base(REGION_TYPE_CPU1, 0x12000));
    EXPECT_EQ(bank_base(2), base(REGION_TYPE_CPU1, 0x18000));

    board.write(0x1000, 0x40, 2);
    for (const int bank : {3, 4, 5}) {
        EXPECT_EQ(bank_base(bank),
                  base(REGION_TYPE_CPU3, 0x10000 + 0x8000 * u32(bank - 3) + 0x4000));
    }
    request_machine_reset();
    board.run_frames(1);
    for (const int bank : {3, 4, 5})
        EXPECT_EQ(bank_base(bank), base(REGION_TYPE_CPU3, 0x10000 + 0x8000 * u32(bank - 3)));

    board.out(0xe0, 0x5a, 1);
    board.run_frames(1);  // the latch is handed over at the next scheduling point
    EXPECT_EQ(board.read(0x2000, 2), 0x5a);

    set_switches(2, 0x36);
    board.out(0x00, 0x0f, 1);
    EXPECT_EQ(board.in(0x01, 1), 0xc9);

    expect_channel_levels({{{"YM2203 #0 Ch", 25}, {"YM2203 #0 FM", 25}, {"MSM5205", 60}}});
}

// The main CPU's IRQ once a frame; the sub CPU has none of its own, only one held for each write
// of main port 4.
TEST(GladiatrProbe, TheMainCpuInterruptsTheSubCpu) {
    const Z80Counters main{.stack = 0xf800, .nmi = 0xf402, .irq = 0xf400};
    const Z80Counters sub{.stack = 0x8300, .nmi = 0x8002, .irq = 0x8000};
    BoardRig board("gladiatr",
                   counting_programs({{REGION_TYPE_CPU1, main}, {REGION_TYPE_CPU2, sub}}));
    board.run_frames(1);
    EXPECT_EQ(main.taken_over(board, 0, 3), Z80Taken{.irqs = 3});
    EXPECT_EQ(sub.taken_over(board, 1, 3), Z80Taken{});
    const Z80Taken before = sub.taken(board, 1);
    board.out(0x04, 0);
    board.run_frames(1);
    EXPECT_EQ(sub.since(before, board, 1), Z80Taken{.irqs = 1});
}

}  // namespace
}  // namespace vesk
