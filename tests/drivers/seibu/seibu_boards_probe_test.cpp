// Seibu's and Tad's boards against the values their descriptions give: every graphics set pixel by
// pixel, where each layer's tiles and each sprite land and face with the screen flipped and not,
// the colours their PROMs and palette words make, the order of the sprites among the layers, and
// every port where its handler reads it.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "core/machine.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/redraw_probe.h"
#include "support/sprite_order_probe.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/generic.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 minus_one = ~0u;

u8 gun4(u32 v) { return u8((v & 15) * 0x11); }
u8 gun5(u32 v) { return u8((v & 31) << 3 | (v & 31) >> 2); }

// --- The graphics sets --------------------------------------------------------------------------

const std::vector<u32> rows8 = run(0, 8, 8);
const std::vector<u32> planar16x = run(0, 8) + run(64, 8);
const std::vector<u32> planar16y = run(0, 8, 8) + run(128, 8, 8);
const std::vector<u32> nibbles8x = run(0, 4) + run(8, 4);
// The 68000 boards' nibbles hold their pixels right to left.
const std::vector<u32> reversed8x = run(3, 4, minus_one) + run(11, 4, minus_one);

Layout wiz_set(int set, int region, u32 bytes, u32 start, int size) {
    if (size == 8)
        return {set, region, bytes, start, 256, {0x20000, 0x10000, 0}, run(0, 8), rows8, 64, 0, 32};
    return {set,       region,    bytes, start, 256, {0x20000, 0x10000, 0},
            planar16x, planar16y, 256,   0,     32};
}

struct BoardLayouts {
    const char* game;
    std::vector<Layout> sets;
};

TEST(SeibuBoardsProbe, EveryGraphicsSetPixelByPixel) {
    const auto raiden16 = [](int set, int region, u32 bytes, int color) {
        return Layout{set,
                      region,
                      bytes,
                      0,
                      4096,
                      {12, 8, 4, 0},
                      run(0, 4) + run(16, 4) + run(512, 4) + run(528, 4),
                      run(0, 16, 32),
                      1024,
                      color,
                      16};
    };
    const auto dcon16 = [](int set, int region, u32 bytes, int color, int colors) {
        return Layout{set,
                      region,
                      bytes,
                      0,
                      bytes * 8 / 1024,
                      {8, 12, 0, 4},
                      run(3, 4, minus_one) + run(19, 4, minus_one) + run(515, 4, minus_one) +
                          run(531, 4, minus_one),
                      run(0, 16, 32),
                      1024,
                      color,
                      colors};
    };
    const std::vector<u32> stfight16x = nibbles8x + run(256, 4) + run(264, 4);
    const BoardLayouts boards[] = {
        {"wiz",
         {wiz_set(0, REGION_TYPE_GFX1, 0x6000, 0, 8),
          wiz_set(1, REGION_TYPE_GFX1, 0x6000, 0x800, 8),
          wiz_set(2, REGION_TYPE_GFX2, 0xc000, 0x6000, 8),
          wiz_set(3, REGION_TYPE_GFX2, 0xc000, 0, 8),
          wiz_set(4, REGION_TYPE_GFX2, 0xc000, 0x800, 8),
          wiz_set(5, REGION_TYPE_GFX2, 0xc000, 0x6800, 8),
          wiz_set(6, REGION_TYPE_GFX1, 0x6000, 0, 16), wiz_set(7, REGION_TYPE_GFX2, 0xc000, 0, 16),
          wiz_set(8, REGION_TYPE_GFX2, 0xc000, 0x6000, 16)}},
        {"stinger",
         {wiz_set(0, REGION_TYPE_GFX1, 0x6000, 0, 8),
          wiz_set(1, REGION_TYPE_GFX1, 0x6000, 0x800, 8),
          wiz_set(2, REGION_TYPE_GFX2, 0x6000, 0, 8),
          wiz_set(3, REGION_TYPE_GFX2, 0x6000, 0x800, 8),
          wiz_set(4, REGION_TYPE_GFX1, 0x6000, 0, 16),
          wiz_set(5, REGION_TYPE_GFX2, 0x6000, 0, 16)}},
        // Three planes, a third of the region each, the last third the pen's top bit.
        {"kncljoe",
         {{0,
           REGION_TYPE_GFX1,
           0xc000,
           0,
           2048,
           {0x40000, 0x20000, 0},
           run(0, 8),
           rows8,
           64,
           0,
           16},
          {1,
           REGION_TYPE_GFX2,
           0x18000,
           0,
           1024,
           {0x80000, 0x40000, 0},
           planar16x,
           planar16y,
           256,
           128,
           16},
          {2,
           REGION_TYPE_GFX3,
           0x18000,
           0,
           1024,
           {0x80000, 0x40000, 0},
           planar16x,
           planar16y,
           256,
           128,
           16}}},
        {"stfight",
         {{0, REGION_TYPE_GFX1, 0x2000, 0, 512, {4, 0}, nibbles8x, run(0, 8, 16), 128, 0, 16},
          {1,
           REGION_TYPE_GFX2,
           0x20000,
           0,
           1024,
           {0x80000, 0x80004, 0, 4},
           stfight16x,
           run(0, 16, 16),
           512,
           64,
           16},
          {2,
           REGION_TYPE_GFX3,
           0x20000,
           0,
           512,
           {0x80004, 0x80000, 4, 0},
           nibbles8x + run(512, 4) + run(520, 4),
           run(0, 16, 16),
           1024,
           320,
           16},
          {3,
           REGION_TYPE_GFX3,
           0x20000,
           0x20,
           512,
           {0x80004, 0x80000, 4, 0},
           nibbles8x + run(512, 4) + run(520, 4),
           run(0, 16, 16),
           1024,
           320,
           16},
          {4,
           REGION_TYPE_GFX4,
           0x20000,
           0,
           1024,
           {0x80000, 0x80004, 0, 4},
           stfight16x,
           run(0, 16, 16),
           512,
           576,
           16}}},
        {"dynduke",
         {{0,
           REGION_TYPE_GFX1,
           0x20000,
           0,
           1024,
           {4, 0, 0x80004, 0x80000},
           nibbles8x,
           run(0, 8, 16),
           128,
           1280,
           16},
          {1,
           REGION_TYPE_GFX2,
           0x180000,
           0,
           8192,
           {0x800004, 0x400004, 0x400000, 4, 0},
           stfight16x,
           run(0, 16, 16),
           512,
           2048,
           32},
          {2,
           REGION_TYPE_GFX3,
           0x100000,
           0,
           8192,
           {0x400004, 0x400000, 4, 0},
           stfight16x,
           run(0, 16, 16),
           512,
           512,
           16},
          {3,
           REGION_TYPE_GFX4,
           0x200000,
           0,
           16384,
           {12, 8, 4, 0},
           run(0, 4) + run(16, 4) + run(512, 4) + run(528, 4),
           run(0, 16, 32),
           1024,
           768,
           32}}},
        {"raiden",
         {{0,
           REGION_TYPE_GFX1,
           0x10000,
           0,
           2048,
           {4, 0, 0x40004, 0x40000},
           nibbles8x,
           run(0, 8, 16),
           128,
           768,
           16},
          raiden16(1, REGION_TYPE_GFX2, 0x80000, 0),
          raiden16(2, REGION_TYPE_GFX3, 0x80000, 256),
          raiden16(3, REGION_TYPE_GFX4, 0x90000, 512)}},
        {"dcon",
         {{0,
           REGION_TYPE_GFX1,
           0x20000,
           0,
           0x1000,
           {0, 4, 0x80000, 0x80004},
           reversed8x,
           run(0, 8, 16),
           128,
           1792,
           16},
          dcon16(1, REGION_TYPE_GFX2, 0x80000, 1024, 16),
          dcon16(2, REGION_TYPE_GFX3, 0x80000, 1536, 16),
          dcon16(3, REGION_TYPE_GFX4, 0x100000, 1280, 16),
          dcon16(4, REGION_TYPE_GFX5, 0x200000, 0, 64)}},
        {"cabal",
         {{0, REGION_TYPE_GFX1, 0x4000, 0, 1024, {0, 4}, reversed8x, run(0, 8, 16), 128, 0, 256},
          {1,
           REGION_TYPE_GFX2,
           0x80000,
           0,
           4096,
           {0, 4, 0x200000, 0x200004},
           reversed8x + run(259, 4, minus_one) + run(267, 4, minus_one),
           run(0, 16, 16),
           512,
           512,
           16},
          // The sprites' rows are stored from the bottom up.
          {2,
           REGION_TYPE_GFX3,
           0x80000,
           0,
           4096,
           {0, 4, 0x200000, 0x200004},
           reversed8x + run(19, 4, minus_one) + run(27, 4, minus_one),
           run(480, 16, u32(-32)),
           512,
           256,
           16}}},
    };
    for (const BoardLayouts& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Layout& layout : b.sets) expect_layout(layout);
    }
}

// --- Where the layers and sprites land
// ------------------------------------------------------------

// One element written by the program, and where its own first pixel shows with the screen as the
// board's flip leaves it.
struct Landing {
    const char* what;
    std::function<void(BoardRig&)> write;
    ElementUse element;
    Rectangle corner;
};

void expect_landings(const char* game, std::initializer_list<Landing> landings,
                     const RomFiller& roms = graphics_of(0)) {
    for (const Landing& l : landings) {
        BoardRig board(game, roms);
        l.write(board);
        EXPECT_EQ(corner_of(l.element), l.corner) << game << ": " << l.what;
    }
}

// The same on graphics of pen 15 alone, the clear pen of these boards' upper layers.
void expect_clear_landings(const char* game, std::initializer_list<Landing> landings) {
    expect_landings(game, landings, graphics_of(0xff));
}

std::function<void(BoardRig&)> bytes_at(std::initializer_list<std::pair<u32, u8>> writes,
                                        int cpu = 0) {
    const std::vector<std::pair<u32, u8>> all(writes);
    return [=](BoardRig& b) {
        for (const auto& [address, data] : all) b.write(address, data, cpu);
    };
}

std::function<void(BoardRig&)> words_at(std::initializer_list<std::pair<u32, u16>> writes) {
    const std::vector<std::pair<u32, u16>> all(writes);
    return [=](BoardRig& b) {
        for (const auto& [address, data] : all) b.write<u16>(address, data);
    };
}

std::function<void(BoardRig&)> both(std::function<void(BoardRig&)> a,
                                    std::function<void(BoardRig&)> b) {
    return [=](BoardRig& r) {
        a(r);
        b(r);
    };
}

constexpr u32 cell_5_10 = 10 * 32 + 5;  // at (40, 80); turned round at (215, 175)

// Wiz: a plane's cell at 8c, 8r less its column's scroll, in the colour its board mixes from the
// column's byte and the cell's, plus 8 a palette bank; a sprite at (byte 3, 240 - byte 0). Flipped
// both ways: the cell at 8 (31 - c), 248 - y and the sprite at (240 - x, byte 0), each turned.
TEST(SeibuBoardsProbe, WizsPlanesAndSpritesLandWhereTheFlipsPutThem) {
    const auto back = bytes_at({{0xe000 + cell_5_10, 0x21},
                                {0xe400 + cell_5_10, 0x01},
                                {0xe800 + 10, 8},
                                {0xe800 + 11, 0x04},
                                {0xd800 + 11, 0x01}});
    const auto front = bytes_at({{0xd000 + cell_5_10, 0x21},
                                 {0xd400 + cell_5_10, 0x06},
                                 {0xd800 + 10, 8},
                                 {0xd800 + 11, 0x01}});
    const auto flipped = bytes_at({{0xf006, 1}, {0xf007, 1}});
    const auto palette_bank = bytes_at({{0xf002, 1}});
    const auto list_1 = bytes_at({{0xe840, 100}, {0xe841, 0x21}, {0xe842, 3}, {0xe843, 60}});
    const auto list_2 = bytes_at({{0xd840, 100}, {0xd841, 0x21}, {0xd842, 3}, {0xd843, 60}});
    expect_landings(
        "wiz", {
                   {"background", back, {2, 0x21, 5}, pixel(40, 72)},
                   {"background, bank", both(back, palette_bank), {2, 0x21, 13}, pixel(40, 72)},
                   {"background, both banks",
                    both(back, bytes_at({{0xf004, 1}, {0xf005, 1}})),
                    {5, 0x21, 5},
                    pixel(40, 72)},
                   // Each register of a pair alone: the first bank register adds 2 to the
                   // background's set, the second 1 and picks the foreground's; the second
                   // palette register adds 16 colours.
                   {"background, first bank",
                    both(back, bytes_at({{0xf004, 1}})),
                    {4, 0x21, 5},
                    pixel(40, 72)},
                   {"background, second bank",
                    both(back, bytes_at({{0xf005, 1}})),
                    {3, 0x21, 5},
                    pixel(40, 72)},
                   {"foreground, second bank",
                    both(front, bytes_at({{0xf005, 1}})),
                    {1, 0x21, 6},
                    pixel(40, 72)},
                   {"background, second palette register",
                    both(back, bytes_at({{0xf003, 1}})),
                    {2, 0x21, 21},
                    pixel(40, 72)},
                   {"background flipped", both(back, flipped), {2, 0x21, 5}, pixel(215, 183)},
                   {"foreground", front, {0, 0x21, 6}, pixel(40, 72)},
                   {"foreground flipped", both(front, flipped), {0, 0x21, 6}, pixel(215, 183)},
                   {"list 1", list_1, {7, 0x21, 3}, pixel(60, 140)},
                   {"list 1, bank", both(list_1, palette_bank), {7, 0x21, 11}, pixel(60, 140)},
                   {"list 1 flipped", both(list_1, flipped), {7, 0x21, 3}, pixel(195, 115)},
                   {"list 2", list_2, {6, 0x21, 3}, pixel(60, 140)},
                   {"list 2 at x 8",
                    bytes_at({{0xd840, 100}, {0xd841, 0x21}, {0xd842, 3}, {0xd843, 8}}),
                    {6, 0x21, 3},
                    nowhere},
               });
    expect_landings(
        "stinger",
        {
            {"background", back, {2, 0x21, 4}, pixel(40, 72)},
            {"background, bank", both(back, bytes_at({{0xf004, 1}})), {3, 0x21, 4}, pixel(40, 72)},
            {"foreground", front, {0, 0x21, 1}, pixel(40, 72)},
            {"list 1", list_1, {5, 0x21, 3}, pixel(60, 140)},
            {"list 2", list_2, {4, 0x21, 3}, pixel(60, 140)},
            {"list 2 at x 8",
             bytes_at({{0xd840, 100}, {0xd841, 0x21}, {0xd842, 3}, {0xd843, 8}}),
             {4, 0x21, 3},
             pixel(8, 140)},
        });
}

// Knuckle Joe: unflipped the layer is turned along y only (row r at 248 - 8r, turned); flipped
// along x only (column c at 248 - 8c, the screen's mirror). A sprite at (byte 3, byte 0), turned
// along y while byte 1's top bit is clear; flipped at (240 - x, 240 - y), turned along x, along y
// by the top bit.
TEST(SeibuBoardsProbe, KnuckleJoesLayerAndSpritesLandWhereTheFlipPutsThem) {
    const auto tile = [](u32 column, u8 high) {
        const u32 at = 0xc000 + 2 * (10 * 64 + column);
        return bytes_at({{at, 0x12}, {at + 1, high}});
    };
    const auto sprite = [](u8 y, u8 attributes) {
        return bytes_at({{0xe800, y}, {0xe801, attributes}, {0xe802, 0x21}, {0xe803, 100}});
    };
    const auto flipped = bytes_at({{0xd801, 0x01}});
    expect_landings(
        "kncljoe",
        {
            {"tile", tile(5, 0x45), {0, 0x112, 5}, pixel(40, 175)},
            {"tile turned across", tile(5, 0x65), {0, 0x112, 5}, pixel(47, 175)},
            {"tile turned down", tile(5, 0x55), {0, 0x112, 5}, pixel(40, 168)},
            {"tile, bank",
             both(tile(5, 0x45), bytes_at({{0xd801, 0x10}})),
             {0, 0x512, 5},
             pixel(40, 175)},
            {"tile flipped", both(tile(5, 0x45), flipped), {0, 0x112, 5}, pixel(215, 80)},
            // The scroll moves map rows 0-191; rows 192-255, the top 64 lines, stay.
            {"tile scrolled",
             both(tile(5, 0x45), bytes_at({{0xd000, 8}})),
             {0, 0x112, 5},
             pixel(32, 175)},
            {"fixed band",
             [](BoardRig& b) {
                 b.write_bytes(0xc000 + 2 * (30 * 64 + 5), {0x12, 0x45});
                 b.write(0xd000, 8);
             },
             {0, 0x112, 5},
             pixel(40, 15)},
            {"sprite, top bit set", sprite(120, 0x83), {1, 0x21, 3}, pixel(100, 120)},
            {"sprite, top bit clear", sprite(120, 0x03), {1, 0x21, 3}, pixel(100, 135)},
            {"sprite, code bits", sprite(120, 0xb3), {1, 0x321, 3}, pixel(100, 120)},
            {"sprite turned across", sprite(120, 0xc3), {1, 0x21, 3}, pixel(115, 120)},
            {"sprite, bank",
             both(sprite(120, 0x83), bytes_at({{0xd801, 0x04}})),
             {2, 0x21, 3},
             pixel(100, 120)},
            {"sprite in the top band", sprite(10, 0x83), {1, 0x21, 3}, nowhere},
            {"sprite flipped, top bit set",
             both(sprite(120, 0x83), flipped),
             {1, 0x21, 3},
             pixel(155, 135)},
            {"sprite flipped, top bit clear",
             both(sprite(120, 0x03), flipped),
             {1, 0x21, 3},
             pixel(155, 120)},
        });
}

// Street Fight: the text at (8c, 8r), turned round flipped; the playfields' cells where their map
// ROMs' indexes put them, scrolled; the sprites at (byte 3, byte 2), at (240 - x, 240 - y) turned
// round when flipped, and x less 256 from 240 with byte 1's top bit.
TEST(SeibuBoardsProbe, StreetFightsLayersAndSpritesLandWhereTheirBytesPutThem) {
    const auto text = [](u8 attributes, u8 control) {
        return bytes_at(
            {{0xd000 + cell_5_10, 0x21}, {0xd400 + cell_5_10, attributes}, {0xd807, control}});
    };
    const auto sprite = [](u8 attributes, u8 x, u8 control) {
        return bytes_at(
            {{0xf000, 0x21}, {0xf001, attributes}, {0xf002, 120}, {0xf003, x}, {0xd807, control}});
    };
    expect_landings(
        "stfight",
        {
            {"text", text(0x83, 0x80), {0, 0x121, 3}, pixel(40, 80)},
            {"text turned across", text(0xa3, 0x80), {0, 0x121, 3}, pixel(47, 80)},
            {"text turned down", text(0xc3, 0x80), {0, 0x121, 3}, pixel(40, 87)},
            {"text off", text(0x83, 0x00), {0, 0x121, 3}, nowhere},
            {"text flipped", text(0x83, 0x81), {0, 0x121, 3}, pixel(215, 175)},
            {"sprite", sprite(0x03, 100, 0x40), {4, 0x21, 3}, pixel(100, 120)},
            {"sprite turned across", sprite(0x13, 100, 0x40), {4, 0x21, 3}, pixel(115, 120)},
            {"sprites off", sprite(0x03, 100, 0x00), {4, 0x21, 3}, nowhere},
            {"sprite flipped", sprite(0x03, 100, 0x41), {4, 0x21, 3}, pixel(155, 135)},
            {"sprite at 248", sprite(0x03, 0xf8, 0x40), {4, 0x21, 3}, pixel(248, 120)},
            {"sprite at -8", sprite(0x93, 0xf8, 0x40), {4, 0x21, 3}, pixel(7, 120)},
            {"sprite, base",
             both(sprite(0x03, 100, 0x40), bytes_at({{0xc807, 0x05}})),
             {4, 0x321, 3},
             pixel(100, 120)},
            // Each bit of the bank alone, and the same byte at 0xc806 beside it.
            {"sprite, base bit 0",
             both(sprite(0x03, 100, 0x40), bytes_at({{0xc807, 0x01}})),
             {4, 0x121, 3},
             pixel(100, 120)},
            {"sprite, base bit 2",
             both(sprite(0x03, 100, 0x40), bytes_at({{0xc807, 0x04}})),
             {4, 0x221, 3},
             pixel(100, 120)},
            {"sprite, no base from 0xc806",
             both(sprite(0x03, 100, 0x40), bytes_at({{0xc806, 0x05}})),
             {4, 0x21, 3},
             pixel(100, 120)},
        });
    // Empire City's list: 128 slots of 32 bytes from 0xf000, bytes 0-3 read, a y of 0 empty.
    const auto slot = [](u32 address, u8 y) {
        return bytes_at({{address, 0x21},
                         {address + 1, 0x03},
                         {address + 2, y},
                         {address + 3, 100},
                         {0xd807, 0x40}});
    };
    expect_landings("empcity",
                    {
                        {"the first slot", slot(0xf000, 120), {4, 0x21, 3}, pixel(100, 120)},
                        {"the second slot", slot(0xf020, 120), {4, 0x21, 3}, pixel(100, 120)},
                        {"the last slot", slot(0xffe0, 120), {4, 0x21, 3}, pixel(100, 120)},
                        {"bytes 4-7 of a slot", slot(0xf004, 120), {4, 0x21, 3}, nowhere},
                        {"bytes 28-31 of the last", slot(0xfffc, 120), {4, 0x21, 3}, nowhere},
                        {"y 0: empty", slot(0xffe0, 0), {4, 0x21, 3}, nowhere},
                    });
    struct MapCase {
        const char* what;
        int region;
        u32 index;
        u8 code, attributes;
        std::initializer_list<std::pair<u32, u8>> latches;
        ElementUse element;
        Rectangle corner;
    };
    // Foreground cell (1, 2) is map byte 33; background cell (3, 2) is 4113 and (3, 18) 6161.
    const MapCase maps[] = {
        {"foreground", REGION_TYPE_GFX5, 33, 0x21, 0xa3, {{7, 0x10}}, {1, 0x321, 3}, pixel(16, 32)},
        {"foreground scrolled",
         REGION_TYPE_GFX5,
         33,
         0x21,
         0x03,
         {{7, 0x10}, {0, 8}, {2, 4}},
         {1, 0x021, 3},
         pixel(8, 28)},
        {"background",
         REGION_TYPE_GFX6,
         4113,
         0x45,
         0xa2,
         {{7, 0x20}},
         {3, 0x145, 2},
         pixel(48, 32)},
        {"background, set A",
         REGION_TYPE_GFX6,
         4113,
         0x45,
         0x02,
         {{7, 0x20}},
         {2, 0x045, 2},
         pixel(48, 32)},
        {"background scrolled",
         REGION_TYPE_GFX6,
         6161,
         0x45,
         0x02,
         {{7, 0x20}, {4, 16}, {6, 0x10}, {8, 0x01}},
         {2, 0x045, 2},
         pixel(32, 16)},
    };
    for (const MapCase& m : maps) {
        BoardRig board("stfight", graphics_with({{m.region, m.index, {m.code}},
                                                 {m.region, m.index + 0x8000, {m.attributes}}}));
        for (const auto& [latch, data] : m.latches) board.write(0xd800 + latch, data);
        EXPECT_EQ(corner_of(m.element), m.corner) << m.what;
    }
}

// The first slot stays in front where sprites overlap, whatever their colours; a sprite with byte
// 1 bit 5 goes behind the foreground's solid pixels.
TEST(SeibuBoardsProbe, StreetFightsFirstSlotIsInFrontAndBit5HidesASpriteBehindTheForeground) {
    struct Case {
        const char* what;
        u8 first_code, first_color, second_code, second_color;
        u8 behind;
        bool foreground;
        int shown;  // the colour code whose pen 1 shows, or -1 for the foreground's
    };
    const Case cases[] = {
        {"first over second", 0x21, 3, 0x22, 5, 0, false, 3},
        {"swapped", 0x22, 5, 0x21, 3, 0, false, 5},
        {"colours swapped", 0x21, 5, 0x22, 3, 0, false, 5},
        {"in front of the foreground", 0x21, 3, 0x22, 5, 0, true, 3},
        {"behind the foreground", 0x21, 3, 0x22, 5, 0x20, true, -1},
    };
    for (const Case& c : cases) {
        // The foreground's cell (1, 2), tile 0x30 in colour 2, under both sprites at (16, 32).
        BoardRig board("stfight", graphics_with({{REGION_TYPE_GFX5, 33, {0x30}},
                                                 {REGION_TYPE_GFX5, 33 + 0x8000, {0x02}}}));
        fill_element(4, 0x21, 1);
        fill_element(4, 0x22, 1);
        fill_element(1, 0x30, 1);
        board.write_bytes(0xf000, {c.first_code, u8(c.first_color | c.behind), 32, 16});
        board.write_bytes(0xf020, {c.second_code, u8(c.second_color | c.behind), 32, 16});
        board.write(0xd807, c.foreground ? 0x50 : 0x40);
        board.draw();
        const u32 expected = c.shown < 0 ? Machine->gfx[1]->colortable[2 * 16 + 1]
                                         : Machine->gfx[4]->colortable[c.shown * 16 + 1];
        EXPECT_EQ(board.color_at(20, 36), expected) << c.what;
    }
}

// Raiden's scroll registers, each moving the layer it names by its value (the layer 512 pixels
// round): a background tile at column 5, row 4 (80, 64) and a foreground tile at column 7, row 6
// (112, 96), both column-major in the sub CPU's RAM. The first board's four little-endian words at
// 0xd060: background x, background y, foreground x, foreground y; 0xd068, past them, moves
// nothing. The later board's values of ten bits, ((byte k & 0x30) << 4) + ((byte k + 2 & 0x7f)
// << 1) + (byte k + 2 >> 7) at 0xf000 + k, k = 0x02 background y, 0x12 background x, 0x22
// foreground y, 0x32 foreground x: bytes 0x20 and 0x88 give 0x211, 80 - 0x211 + 512 = 63. The
// other bytes of 0xf000-0xf035, byte k's other bits and 0xf036 past them move nothing.
TEST(SeibuBoardsProbe, RaidensScrollRegistersMoveTheLayersTheyName) {
    const auto layers = bytes_at({{0x2000 + 2 * (4 + 5 * 32), 0x45},
                                  {0x2001 + 2 * (4 + 5 * 32), 0x20},
                                  {0x2800 + 2 * (6 + 7 * 32), 0x67},
                                  {0x2801 + 2 * (6 + 7 * 32), 0x30}},
                                 1);
    const ElementUse back{1, 0x045, 2}, front{2, 0x067, 3};
    const auto with = [&](std::initializer_list<std::pair<u32, u8>> writes) {
        return both(layers, bytes_at(writes));
    };
    for (const char* game : {"raiden", "raidena"}) {
        expect_clear_landings(game, {{"background", layers, back, pixel(80, 64)},
                                     {"foreground", layers, front, pixel(112, 96)}});
    }
    expect_clear_landings(
        "raiden",
        {
            {"background x", with({{0xd060, 0x10}}), back, pixel(64, 64)},
            {"background x, high byte", with({{0xd060, 0xe0}, {0xd061, 0x01}}), back,
             pixel(112, 64)},
            {"background y", with({{0xd062, 0x08}}), back, pixel(80, 56)},
            {"foreground x", with({{0xd064, 0x20}}), front, pixel(80, 96)},
            {"foreground y, high byte", with({{0xd066, 0xf0}, {0xd067, 0x01}}), front,
             pixel(112, 112)},
            {"the foreground under the background's words", with({{0xd060, 0x10}, {0xd062, 0x08}}),
             front, pixel(112, 96)},
            {"the background under the foreground's words", with({{0xd064, 0x20}, {0xd066, 0x18}}),
             back, pixel(80, 64)},
            {"past the words", with({{0xd068, 0x10}, {0xd069, 0x10}}), back, pixel(80, 64)},
        });
    const std::initializer_list<std::pair<u32, u8>> others = {
        {0xf000, 0xff}, {0xf001, 0xff}, {0xf002, 0xcf}, {0xf003, 0xff}, {0xf005, 0xff},
        {0xf012, 0xcf}, {0xf013, 0xff}, {0xf015, 0xff}, {0xf035, 0xff}, {0xf036, 0xff}};
    expect_clear_landings(
        "raidena",
        {
            {"background y", with({{0xf002, 0x20}, {0xf004, 0x04}}), back, pixel(80, 56)},
            {"background x", with({{0xf012, 0x20}, {0xf014, 0x88}}), back, pixel(63, 64)},
            {"foreground y", with({{0xf022, 0x20}, {0xf024, 0x0c}}), front, pixel(112, 72)},
            {"foreground x", with({{0xf032, 0x20}, {0xf034, 0x90}}), front, pixel(79, 96)},
            {"the background beside its bytes", with(others), back, pixel(80, 64)},
            {"the foreground beside its bytes", with(others), front, pixel(112, 96)},
        });
    // Dynamite Duke builds its values so from 0x8000 on (its layers at 0x6000 and 0x6800, on
    // with 0xb006 = 0): the other bytes, to the block's last (0x80ff) and past it, move neither.
    const auto duke_layers =
        both(bytes_at({{0xb006, 0}}), bytes_at({{0x6000 + 2 * (4 + 5 * 32), 0x45},
                                                {0x6001 + 2 * (4 + 5 * 32), 0x20},
                                                {0x6800 + 2 * (6 + 7 * 32), 0x67},
                                                {0x6801 + 2 * (6 + 7 * 32), 0x30}},
                                               1));
    const auto duke_others = both(duke_layers, bytes_at({{0x8000, 0xff},
                                                         {0x8001, 0xff},
                                                         {0x8002, 0xcf},
                                                         {0x8003, 0xff},
                                                         {0x8005, 0xff},
                                                         {0x8012, 0xcf},
                                                         {0x8013, 0xff},
                                                         {0x8015, 0xff},
                                                         {0x80ff, 0xff},
                                                         {0x8100, 0xff}}));
    expect_clear_landings(
        "dynduke", {
                       {"background", duke_layers, back, pixel(80, 64)},
                       {"foreground", duke_layers, front, pixel(112, 96)},
                       {"the background beside its bytes", duke_others, back, pixel(80, 64)},
                       {"the foreground beside its bytes", duke_others, front, pixel(112, 96)},
                   });
}

// Dynamite Duke's text in rows, Raiden's in columns (the later board's in rows), D-Con's 64 cells
// wide and Cabal's 32: each at (8c, 8r), and turned round at (215, 175) where the board flips.
TEST(SeibuBoardsProbe, EachBoardsTextLandsWhereItsOrderAndFlipPutIt) {
    const u32 raiden_text = 0xc000 + 2 * (10 + 5 * 32), raidena_text = 0xc000 + 2 * cell_5_10;
    const auto text = [](u32 at) { return bytes_at({{at, 0x21}, {at + 1, 0x43}}); };
    expect_landings("dynduke", {
                                   {"text", text(raidena_text), {0, 0x121, 3}, pixel(40, 80)},
                                   {"text flipped",
                                    both(text(raidena_text), bytes_at({{0xb006, 0x40}})),
                                    {0, 0x121, 3},
                                    pixel(215, 175)},
                               });
    expect_landings("raiden", {
                                  {"text", text(raiden_text), {0, 0x121, 3}, pixel(40, 80)},
                                  {"text flipped",
                                   both(text(raiden_text), bytes_at({{0xb006, 0x02}})),
                                   {0, 0x121, 3},
                                   pixel(215, 175)},
                                  {"flip at offset 5",
                                   both(text(raiden_text), bytes_at({{0xb005, 0x02}})),
                                   {0, 0x121, 3},
                                   pixel(40, 80)},
                              });
    expect_landings("raidena", {{"text", text(raidena_text), {0, 0x121, 3}, pixel(40, 80)}});
    const u32 dcon_text = 0x8d800 + 2 * (10 * 64 + 5);
    expect_landings("dcon",
                    {{"text", words_at({{dcon_text, 0x3121}}), {0, 0x121, 3}, pixel(40, 80)}});
    // SD Gundam's text stands 128 pixels to the left.
    expect_landings(
        "sdgndmps",
        {{"text", words_at({{dcon_text + 2 * 16, 0x3121}}), {0, 0x121, 3}, pixel(40, 80)}});
    const u32 cabal_text = 0x60000 + 2 * cell_5_10;
    expect_landings("cabal",
                    {
                        {"text", words_at({{cabal_text, 0x0d21}}), {0, 0x121, 3}, pixel(40, 80)},
                        {"text flipped",
                         words_at({{cabal_text, 0x0d21}, {0xc0080, 0x20}}),
                         {0, 0x121, 3},
                         pixel(215, 175)},
                    });
}

// The playfields: Raiden's and Dynamite Duke's in columns of 32 (on the sub CPU), D-Con's and
// Cabal's in rows, each moved by its scroll registers.
TEST(SeibuBoardsProbe, EachBoardsPlayfieldsLandWhereTheirOrderAndScrollsPutThem) {
    constexpr int sub = 1;
    const u32 column_2_row_3 = 2 * (3 + 2 * 32);  // at (32, 48)
    const auto tile = [](u32 at, u16 word) {
        return bytes_at({{at, u8(word)}, {at + 1, u8(word >> 8)}}, sub);
    };
    expect_clear_landings(
        "raiden",
        {
            {"background", tile(0x2000 + column_2_row_3, 0x2045), {1, 0x045, 2}, pixel(32, 48)},
            {"background scrolled",
             both(tile(0x2000 + column_2_row_3, 0x2045), bytes_at({{0xd060, 8}, {0xd062, 4}})),
             {1, 0x045, 2},
             pixel(24, 44)},
            {"foreground", tile(0x2800 + column_2_row_3, 0x2045), {2, 0x045, 2}, pixel(32, 48)},
            {"foreground scrolled",
             both(tile(0x2800 + column_2_row_3, 0x2045), bytes_at({{0xd064, 8}, {0xd066, 4}})),
             {2, 0x045, 2},
             pixel(24, 44)},
        });
    expect_clear_landings(
        "dynduke",
        {
            {"background",
             both(tile(0x6000 + column_2_row_3, 0x2045), bytes_at({{0xb006, 0}})),
             {1, 0x045, 2},
             pixel(32, 48)},
            {"background, both banks",
             both(both(tile(0x6000 + column_2_row_3, 0x2045), bytes_at({{0xb006, 0x02}})),
                  bytes_at({{0xa000, 0x01}}, sub)),
             {1, 0x1045, 18},
             pixel(32, 48)},
            {"background off",
             both(tile(0x6000 + column_2_row_3, 0x2045), bytes_at({{0xb006, 1}})),
             {1, 0x045, 2},
             nowhere},
            {"foreground",
             both(tile(0x6800 + column_2_row_3, 0x2045), bytes_at({{0xb006, 0}})),
             {2, 0x045, 2},
             pixel(32, 48)},
            {"foreground, bank",
             both(both(tile(0x6800 + column_2_row_3, 0x2045), bytes_at({{0xb006, 0}})),
                  bytes_at({{0xa000, 0x10}}, sub)),
             {2, 0x1045, 2},
             pixel(32, 48)},
            {"foreground off",
             both(tile(0x6800 + column_2_row_3, 0x2045), bytes_at({{0xb006, 4}})),
             {2, 0x045, 2},
             nowhere},
            // Background x from bytes 0x12 and 0x14: ((0x10 >> 4) & 3) << 8 | 4 << 1 | 4 >> 7 =
            // 0x108.
            {"background scrolled",
             both(tile(0x6000 + 2 * (3 + 19 * 32), 0x2045),
                  bytes_at({{0xb006, 0}, {0x8012, 0x10}, {0x8014, 0x04}})),
             {1, 0x045, 2},
             pixel(40, 48)},
            // Background y from bytes 0x02 and 0x04: 0x84 gives 4 << 1 | 0x84 >> 7 = 9.
            {"background scrolled both ways",
             both(tile(0x6000 + 2 * (3 + 19 * 32), 0x2045),
                  bytes_at({{0xb006, 0}, {0x8012, 0x10}, {0x8014, 0x04}, {0x8004, 0x84}})),
             {1, 0x045, 2},
             pixel(40, 39)},
            // The foreground's x from bytes 0x32 and 0x34, its y from 0x22 and 0x24.
            {"foreground scrolled both ways",
             both(tile(0x6800 + 2 * (3 + 19 * 32), 0x2045),
                  bytes_at({{0xb006, 0}, {0x8032, 0x10}, {0x8034, 0x04}, {0x8024, 0x84}})),
             {2, 0x045, 2},
             pixel(40, 39)},
        });
    const u32 dcon_cell = 2 * (3 * 32 + 2);  // at (32, 48)
    expect_clear_landings(
        "dcon",
        {
            {"background", words_at({{0x8c000 + dcon_cell, 0x2045}}), {1, 0x045, 2}, pixel(32, 48)},
            {"background scrolled",
             words_at({{0x8c000 + dcon_cell, 0x2045}, {0xc0020, 8}, {0xc0022, 4}}),
             {1, 0x045, 2},
             pixel(24, 44)},
            {"middle", words_at({{0x8d000 + dcon_cell, 0x2045}}), {3, 0x045, 2}, pixel(32, 48)},
            {"middle, bank",
             words_at({{0x9d000, 1}, {0x8d000 + dcon_cell, 0x2045}}),
             {3, 0x1045, 2},
             pixel(32, 48)},
            {"middle scrolled",
             words_at({{0x8d000 + dcon_cell, 0x2045}, {0xc0024, 8}, {0xc0026, 4}}),
             {3, 0x045, 2},
             pixel(24, 44)},
            {"middle off",
             words_at({{0x8d000 + dcon_cell, 0x2045}, {0xc001c, 2}}),
             {3, 0x045, 2},
             nowhere},
            {"foreground", words_at({{0x8c800 + dcon_cell, 0x2045}}), {2, 0x045, 2}, pixel(32, 48)},
            {"foreground scrolled",
             words_at({{0x8c800 + dcon_cell, 0x2045}, {0xc0028, 8}, {0xc002a, 4}}),
             {2, 0x045, 2},
             pixel(24, 44)},
            {"foreground off",
             words_at({{0x8c800 + dcon_cell, 0x2045}, {0xc001c, 4}}),
             {2, 0x045, 2},
             nowhere},
            // The words of 0xc0020-0xc002f past the six scrolls, and 0xc0030 past the block,
            // move no playfield.
            {"background beside the scrolls",
             words_at({{0x8c000 + dcon_cell, 0x2045},
                       {0xc002c, 0xffff},
                       {0xc002e, 0xffff},
                       {0xc0030, 0xffff}}),
             {1, 0x045, 2},
             pixel(32, 48)},
            {"foreground beside the scrolls",
             words_at({{0x8c800 + dcon_cell, 0x2045},
                       {0xc002c, 0xffff},
                       {0xc002e, 0xffff},
                       {0xc0030, 0xffff}}),
             {2, 0x045, 2},
             pixel(32, 48)},
        });
    // SD Gundam's playfields stand 128 pixels further right in their registers.
    expect_clear_landings("sdgndmps", {{"background",
                                        words_at({{0x8c000 + 2 * (3 * 32 + 10), 0x2045}}),
                                        {1, 0x045, 2},
                                        pixel(32, 48)}});
    expect_clear_landings("cabal", {{"background",
                                     words_at({{0x80000 + 2 * (3 * 16 + 2), 0x2045}}),
                                     {1, 0x045, 2},
                                     pixel(32, 48)}});
}

// The sprites of the 68000 boards: D-Con's at (x, y) from nine bits and a sign, Cabal's at
// (x, y) with x past 256 less 512; each with its own flip, and Cabal's at (240 - x, 240 - y)
// turned round on a flipped screen. Raiden's and Dynamite Duke's turned round the same way.
TEST(SeibuBoardsProbe, EachBoardsSpritesLandAndFaceAsTheirWordsSay) {
    const auto dcon = [](u16 w0, u16 x) {
        return words_at({{0x8f800, w0}, {0x8f802, 0x0100}, {0x8f804, x}, {0x8f806, 60}});
    };
    expect_clear_landings(
        "dcon",
        {
            {"single", dcon(0x8003, 100), {4, 0x100, 3}, pixel(100, 60)},
            {"turned", dcon(0xc003, 100), {4, 0x100, 3}, pixel(115, 60)},
            // Three columns, two rows: tile 0x102 heads the second column,
            // and turned the columns run right to left.
            {"second column", dcon(0x8803 | 1 << 7, 100), {4, 0x102, 3}, pixel(116, 60)},
            {"second row", dcon(0x8803 | 1 << 7, 100), {4, 0x101, 3}, pixel(100, 76)},
            {"first column turned", dcon(0xc803 | 1 << 7, 100), {4, 0x100, 3}, pixel(147, 60)},
            {"negative", dcon(0xc003, 0x81f9), {4, 0x100, 3}, pixel(8, 60)},
            {"hidden", dcon(0x0003, 100), {4, 0x100, 3}, nowhere},
            {"colour bit 5", dcon(0x8023, 100), {4, 0x100, 0x23}, pixel(100, 60)},
            // Two rows from y word 0x81f9, -7: the second row's tile at 9.
            {"above the top",
             words_at({{0x8f800, 0x8003 | 1 << 7},
                       {0x8f802, 0x0100},
                       {0x8f804, 100},
                       {0x8f806, 0x81f9}}),
             {4, 0x101, 3},
             pixel(100, 9)},
            // The sprite RAM's last entry (0x8fff8) and the words one entry on, past it.
            {"the last entry",
             words_at({{0x8fff8, 0x8003}, {0x8fffa, 0x0100}, {0x8fffc, 100}, {0x8fffe, 60}}),
             {4, 0x100, 3},
             pixel(100, 60)},
            {"past the RAM",
             words_at({{0x90000, 0x8003}, {0x90002, 0x0100}, {0x90004, 100}, {0x90006, 60}}),
             {4, 0x100, 3},
             nowhere},
        });
    const auto cabal = [](u16 w2, bool flipped) {
        return words_at({{0x43800, 0x0100 | 120},
                         {0x43802, 0x0021},
                         {0x43804, w2},
                         {0xc0080, flipped ? 0x20 : 0}});
    };
    expect_clear_landings(
        "cabal",
        {
            {"sprite", cabal(3 << 11 | 100, false), {2, 0x21, 3}, pixel(100, 120)},
            {"turned", cabal(3 << 11 | 1 << 10 | 100, false), {2, 0x21, 3}, pixel(115, 120)},
            {"past 256", cabal(3 << 11 | 1 << 10 | 505, false), {2, 0x21, 3}, pixel(8, 120)},
            {"flipped", cabal(3 << 11 | 100, true), {2, 0x21, 3}, pixel(155, 135)},
            {"hidden",
             words_at({{0x43800, 120}, {0x43802, 0x21}, {0x43804, 3 << 11 | 100}}),
             {2, 0x21, 3},
             nowhere},
            // Past the sprite RAM's last entry (0x43ff8): work RAM at 0x44000, no sprite.
            {"past the RAM",
             words_at({{0x44000, 0x0100 | 120}, {0x44002, 0x0021}, {0x44004, 3 << 11 | 100}}),
             {2, 0x21, 3},
             nowhere},
        });
    const auto raiden = [](u8 attributes, u8 flip) {
        return [=](BoardRig& b) {
            b.write_bytes(0x7000, {0x40, attributes, 0x23, 0x01, 0x50, 0x40, 0, 0x0f});
            b.write(0xb006, flip);
            spriteram_buffer_eof();
        };
    };
    expect_clear_landings("raiden",
                          {
                              {"sprite", raiden(0x03, 0), {3, 0x123, 3}, pixel(0x50, 0x40)},
                              {"turned down", raiden(0x43, 0), {3, 0x123, 3}, pixel(0x50, 0x4f)},
                              {"flipped", raiden(0x03, 2), {3, 0x123, 3}, pixel(175, 191)},
                          });
    // Byte 5's bit 0 takes 256 off byte 4: 0xf8 turned puts the corner at -8 + 15 (rank 2, over
    // the background's front pens).
    const auto duke_left = [](BoardRig& b) {
        b.write_bytes(0x7000, {0x40, 0x23, 0x23, 0x01, 0xf8, 0x41, 0, 0x0f});
        b.write(0xb006, 0);
        spriteram_buffer_eof();
    };
    expect_clear_landings("dynduke",
                          {
                              {"flipped", raiden(0x13, 0x40), {3, 0x123, 19}, pixel(175, 191)},
                              {"negative", duke_left, {3, 0x123, 3}, pixel(7, 0x40)},
                          });
}

// Raiden's sprites by byte 5: bit 6 between the playfields, bit 7 over the foreground, both bits
// twice; Dynamite Duke's four ranks against the background's halves (pens 0-15 behind every rank,
// 16-31 before ranks 0 and 1), the foreground (before ranks 0-2) and the text (before all); D-Con
// fills the background with pen 15 while its control's bit 0 is set.
TEST(SeibuBoardsProbe, EachBoardsSpritesStandAmongItsLayersByTheirRank) {
    struct Case {
        const char* what;
        const char* game;
        int layer_set;  // made solid under the sprite, or -1
        u8 layer_pen;
        u8 rank_byte;  // byte 5
        bool sprite_shown;
    };
    const Case cases[] = {
        {"under the foreground", "raiden", 2, 1, 0x40, false},
        {"over the foreground", "raiden", 2, 1, 0x80, true},
        {"both bits", "raiden", 2, 1, 0xc0, true},
        {"over the background", "raiden", 1, 1, 0x40, true},
        {"rank 0 over a back pen", "dynduke", 1, 3, 0x00, true},
        {"rank 0 under a front pen", "dynduke", 1, 17, 0x00, false},
        {"rank 1 under a front pen", "dynduke", 1, 17, 0x20, false},
        {"rank 2 over a front pen", "dynduke", 1, 17, 0x40, true},
        {"rank 2 under the foreground", "dynduke", 2, 1, 0x40, false},
        {"rank 3 over the foreground", "dynduke", 2, 1, 0x60, true},
        {"rank 3 under the text", "dynduke", 0, 1, 0x60, false},
    };
    constexpr int sub = 1;
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0xff));
        const bool duke = std::string_view(c.game) == "dynduke";
        // The tile under (0x50, 0x40): column 5, row 4 of each playfield, row 8 of the text.
        const u32 playfield = 2 * (4 + 5 * 32);
        const u32 layer_base =
            c.layer_set == 1 ? (duke ? 0x6000 : 0x2000) : (duke ? 0x6800 : 0x2800);
        if (duke) board.write(0xb006, 0x00);
        if (c.layer_set == 0) {
            fill_element(0, 0x021, c.layer_pen);
            board.write_bytes(0xc000 + 2 * (8 * 32 + 10), {0x21, 0x02});
        } else {
            fill_element(c.layer_set, 0x045, c.layer_pen);
            board.write(layer_base + playfield, 0x45, sub);
            board.write(layer_base + playfield + 1, 0x20, sub);
        }
        fill_element(3, 0x123, 1);
        board.write_bytes(0x7000, {0x40, 0x03, 0x23, 0x01, 0x50, c.rank_byte, 0, 0x0f});
        spriteram_buffer_eof();
        board.draw();
        const GraphicsElement& sprites = *Machine->gfx[3];
        EXPECT_EQ(board.color_at(0x52, 0x42) == sprites.colortable[3 * sprites.pens_per_color + 1],
                  c.sprite_shown)
            << c.game << ": " << c.what;
    }
    BoardRig board("dcon", graphics_of(0xff));
    board.write<u16>(0xc001c, 0x0001);
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), 15u) << "D-Con's background off";
}

// Every board draws its last entry first, so entry 0 is in front; Wiz's first list over its
// second.
TEST(SeibuBoardsProbe, EachBoardsFirstSpriteIsInFront) {
    const auto bytes4 = [](u32 base) {
        return [base](BoardRig& b, int e, u32 code, u32 color) {
            b.write_bytes(base + 4 * u32(e), {100, u8(code), u8(color), 60});
        };
    };
    const auto raiden = [](u8 control) {
        return [control](BoardRig& b, int e, u32 code, u32 color) {
            if (control) b.write(0xb006, 0);
            b.write_bytes(0x7000 + 8 * u32(e), {100, u8(color), u8(code), 0, 60, 0x40, 0, 0x0f});
            spriteram_buffer_eof();
        };
    };
    const SpriteOrder orders[] = {
        {"wiz", {7, 7}, bytes4(0xe840), 64, 145, 0},
        {"wiz",
         {7, 6},
         [](BoardRig& b, int e, u32 code, u32 color) {
             b.write_bytes(e == 0 ? 0xe840 : 0xd840, {100, u8(code), u8(color), 60});
         },
         64,
         145,
         0},
        {"stinger", {5, 5}, bytes4(0xe840), 64, 145, 0},
        {"kncljoe",
         {1, 1},
         [](BoardRig& b, int e, u32 code, u32 color) {
             b.write_bytes(0xe800 + 4 * u32(e), {100, u8(0x80 | color), u8(code), 60});
         },
         64,
         104,
         0},
        {"raiden", {3, 3}, raiden(0), 64, 104, 0, graphics_of(0xff)},
        {"dynduke", {3, 3}, raiden(1), 64, 104, 0, graphics_of(0xff)},
        {"dcon",
         {4, 4},
         [](BoardRig& b, int e, u32 code, u32 color) {
             const u32 at = 0x8f800 + 8 * u32(e);
             for (const auto& [offset, word] :
                  {std::pair{0u, u16(0x8000 | color)}, std::pair{2u, u16(code)},
                   std::pair{4u, u16(60)}, std::pair{6u, u16(100)}})
                 b.write<u16>(at + offset, word);
         },
         64,
         104,
         0,
         graphics_of(0xff)},
        {"cabal",
         {2, 2},
         [](BoardRig& b, int e, u32 code, u32 color) {
             const u32 at = 0x43800 + 8 * u32(e);
             b.write<u16>(at, 0x100 | 100);
             b.write<u16>(at + 2, u16(code));
             b.write<u16>(at + 4, u16(60 | color << 11));
         },
         64,
         104,
         0,
         graphics_of(0xff)},
    };
    expect_sprite_orders(orders);
}

// D-Con's ranks: 2 under the middle layer, 1 between it and the foreground, 0 and 3 over both.
TEST(SeibuBoardsProbe, DconsSpriteRanksLieAmongItsLayers) {
    const u32 cell = 2 * (3 * 32 + 2);  // (32, 48), under the sprite's first pixel
    for (const u32 layer : {0x8d000u, 0x8c800u}) {
        for (const u16 rank : {0, 1, 2, 3}) {
            BoardRig board("dcon", graphics_of(0xff));
            fill_element(layer == 0x8d000 ? 3 : 2, 0x045, 1);
            fill_element(4, 0x100, 1);
            board.write<u16>(layer + cell, 0x2045);
            board.write<u16>(0x8f800, 0x8003);
            board.write<u16>(0x8f802, u16(rank << 14 | 0x100));
            board.write<u16>(0x8f804, 32);
            board.write<u16>(0x8f806, 48);
            board.draw();
            const bool over = layer == 0x8d000 ? rank != 2 : rank == 0 || rank == 3;
            const u32 sprite = Machine->gfx[4]->colortable[3 * 16 + 1];
            const u32 tile = Machine->gfx[layer == 0x8d000 ? 3 : 2]->colortable[2 * 16 + 1];
            EXPECT_EQ(board.color_at(36, 50), over ? sprite : tile)
                << std::hex << layer << " rank " << rank;
        }
    }
}

// Cabal's flip and D-Con's control take the low byte of their word: a byte written to the even
// address, the high byte, does nothing.
TEST(SeibuBoardsProbe, TheControlWordsTakeTheirLowByteOnly) {
    {
        BoardRig board("cabal");
        board.write<u8>(0xc0080, 0x20);
        EXPECT_FALSE(screen_flipped_x) << "the high byte";
        board.write<u8>(0xc0081, 0x20);
        EXPECT_TRUE(screen_flipped_x && screen_flipped_y) << "the low byte";
    }
    {
        BoardRig board("dcon");
        board.write<u8>(0xc001c, 0x07);
        EXPECT_EQ(board.read<u16>(0xc001c), 0) << "the high byte";
        board.write<u8>(0xc001d, 0x07);
        EXPECT_EQ(board.read<u16>(0xc001c) & 0xff, 0x07) << "the low byte";
    }
}

// Street Fight's text pens whose lookup is 15 are clear, and show a sprite under them; the others
// cover it.
TEST(SeibuBoardsProbe, StreetFightsTextIsClearWhereItsLookupIsFifteen) {
    int clear = -1, solid = -1;
    {
        BoardRig board("stfight");
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        for (int i = 0; i < 64; ++i) ((prom[i] & 0x0f) == 15 ? clear : solid) = i;
    }
    ASSERT_GE(solid, 0);
    for (const int entry : {clear, solid}) {
        if (entry < 0) continue;  // the PROM holds no clear entry
        BoardRig board("stfight", graphics_of(0xff));
        fill_element(0, 0x21, u8(entry % 4));
        fill_element(4, 0x21, 1);
        board.write(0xd000 + 10 * 32 + 5, 0x21);
        board.write(0xd400 + 10 * 32 + 5, u8(entry / 4));
        board.write_bytes(0xf000, {0x21, 0x03, 80, 40});
        board.write(0xd807, 0xc0);
        board.draw();
        const bool shown = board.color_at(42, 82) == Machine->gfx[4]->colortable[3 * 16 + 1];
        EXPECT_EQ(shown, entry == clear) << "text entry " << entry;
    }
}

// --- Colours -------------------------------------------------------------------------------------

// Wiz's three PROMs and Knuckle Joe's, with its sprites' byte PROM and their lookup PROM; the
// palette words of Street Fight (split), Dynamite Duke (with the background's 32-colour view),
// Raiden, D-Con and Cabal.
TEST(SeibuBoardsProbe, ThePromsAndThePaletteWordsMakeTheirColours) {
    {
        BoardRig board("wiz");
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        const auto gun = [](u8 v) { return weighted(v, 0, {0x0e, 0x1f, 0x42, 0x90}); };
        for (const u32 i : {0u, 0x35u, 0xffu}) {
            EXPECT_EQ(palette_get_color(i),
                      (Rgb{gun(prom[i]), gun(prom[0x100 + i]), gun(prom[0x200 + i])}))
                << "wiz " << i;
        }
    }
    {
        BoardRig board("kncljoe");
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        const auto gun = [](u8 v) { return weighted(v, 0, {0x0e, 0x1f, 0x43, 0x8f}); };
        for (const u32 i : {0u, 0x35u, 0x7fu}) {
            EXPECT_EQ(palette_get_color(i),
                      (Rgb{gun(prom[i]), gun(prom[0x100 + i]), gun(prom[0x200 + i])}))
                << "kncljoe " << i;
        }
        for (u32 i = 0; i < 16; ++i) {
            const u8 p = prom[0x300 + i];
            const Rgb expected{weighted(p, 6, {0x47, 0x97}), weighted(p, 3, {0x21, 0x47, 0x97}),
                               weighted(p, 0, {0x21, 0x47, 0x97})};
            EXPECT_EQ(palette_get_color(128 + i), expected) << "kncljoe sprite pen " << i;
        }
        for (const u32 j : {0u, 9u, 0x7fu}) {
            EXPECT_EQ(Machine->gfx[1]->colortable[j], 0x80u | (prom[0x320 + j] & 0x0fu)) << j;
            EXPECT_EQ(Machine->gfx[0]->colortable[j], j);
        }
    }
    struct Word {
        const char* game;
        std::initializer_list<std::pair<u32, u8>> writes;
        int cpu;
        std::initializer_list<u32> colors;
        Rgb rgb;
    };
    const Word words[] = {
        {"stfight", {{0xc005, 0x9a}, {0xc105, 0xfb}}, 0, {5}, {0x99, 0xaa, 0xbb}},
        {"dynduke",
         {{0x7000 + 2 * 5, 0x21}, {0x7001 + 2 * 5, 0xf3}},
         1,
         {5, 2048 + 5, 2048 + 21},
         {gun4(1), gun4(2), gun4(3)}},
        {"dynduke",
         {{0x7000 + 2 * 0x123, 0x21}, {0x7001 + 2 * 0x123, 0x03}},
         1,
         {0x123, 2048 + 32 * 0x12 + 3, 2048 + 32 * 0x12 + 16 + 3},
         {gun4(1), gun4(2), gun4(3)}},
        {"raiden",
         {{0x3000 + 2 * 5, 0x21}, {0x3001 + 2 * 5, 0xf3}},
         1,
         {5},
         {gun4(1), gun4(2), gun4(3)}},
        {"dcon",
         {{0x8e800 + 2 * 5, u8(5 << 2)}, {0x8e801 + 2 * 5, u8(3 << 5 | 1)}},
         0,
         {5},
         {gun5(1), gun5(3), gun5(5)}},
        {"cabal",
         {{0xe0000 + 2 * 5 + 1, 0x21}, {0xe0000 + 2 * 5, 0xf3}},
         0,
         {5},
         {gun4(1), gun4(2), gun4(3)}},
    };
    for (const Word& w : words) {
        BoardRig board(w.game);
        for (const auto& [address, data] : w.writes) board.write(address, data, w.cpu);
        for (const u32 color : w.colors)
            EXPECT_EQ(palette_get_color(color), w.rgb) << w.game << " colour " << color;
    }
}

// Street Fight's four lookups: the text's pen 15 to the clear grey colour 256, the others a bank
// of two bits and a pen.
TEST(SeibuBoardsProbe, StreetFightsLookupsComeFromItsProms) {
    BoardRig board("stfight");
    const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
    const auto banked = [&](u32 base, u32 bank, u32 pen, u32 i) {
        return base | (prom[bank + i] & 3u) << 4 | (prom[pen + i] & 0x0fu);
    };
    for (u32 i = 0; i < 64; ++i) {
        const u32 pen = prom[i] & 0x0fu;
        EXPECT_EQ(Machine->gfx[0]->colortable[i], pen == 15 ? 256u : 0xc0u | pen) << i;
    }
    for (const u32 i : {0u, 0x37u, 0xffu}) {
        EXPECT_EQ(Machine->gfx[1]->colortable[i], banked(0x40, 0x100, 0x200, i)) << i;
        EXPECT_EQ(Machine->gfx[2]->colortable[i], banked(0x00, 0x300, 0x400, i)) << i;
        EXPECT_EQ(Machine->gfx[4]->colortable[i], banked(0x80, 0x500, 0x600, i)) << i;
    }
    EXPECT_EQ(palette_get_color(256), (Rgb{4, 4, 4}));
}

// Wiz fills the screen with the backdrop's pen behind both planes.
TEST(SeibuBoardsProbe, WizsBackdropFillsBehindThePlanes) {
    for (const char* game : {"wiz", "stinger"}) {
        BoardRig board(game, graphics_of(0));
        board.write(0xf818, 0x33);
        board.draw();
        EXPECT_EQ(board.color_at(100, 100), 0x33u) << game;
    }
}

TEST(SeibuBoardsProbe, EachSoundChipMixesAtItsLevel) {
    {
        BoardRig board("wiz");
        expect_channel_levels({{{"AY-8910 #0", 10}, {"AY-8910 #1", 10}, {"AY-8910 #2", 10}}});
    }
    {
        BoardRig board("stinger");
        expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}});
    }
    {
        BoardRig board("stfight");
        expect_channel_levels({{{"YM2203 #0 Ch", 15},
                                {"YM2203 #1 Ch", 15},
                                {"YM2203 #0 FM", 10},
                                {"YM2203 #1 FM", 10},
                                {"MSM5205", 50}}});
    }
    for (const char* game : {"cabal", "cabalbl"}) {
        BoardRig board(game);
        std::vector<ChannelLevel> levels = {{"YM2151 #0 Ch1", 80}, {"YM2151 #0 Ch2", 80}};
        if (std::string_view(game) == "cabalbl") levels.push_back({"ADPCM", 40});
        expect_channel_levels(levels);
    }
}

// --- What a write fills --------------------------------------------------------------------------

// A bank write redraws what the board redraws: Knuckle Joe's tile bank and Dynamite Duke's banks
// every tile of their layer at once, SD Gundam's middle bank at the next picture; D-Con's tiles
// keep their bank until they are written again.
TEST(SeibuBoardsProbe, ABankWriteRedrawsTheTilesItsBoardRedraws) {
    constexpr int sub = 1;
    const u32 duke_cell = 0x6000 + 2 * (3 + 2 * 32), dcon_cell = 0x8d000 + 2 * (3 * 32 + 2);
    const u32 joe_cell = 0xc000 + 2 * (10 * 64 + 5);
    const auto duke_tile = [=](u32 at) {
        return both(bytes_at({{0xb006, 0}}), bytes_at({{at, 0x23}, {at + 1, 0x10}}, sub));
    };
    const RomFiller clear = graphics_of(0xff);
    const Redraw redraws[] = {
        {"tile bank",
         "kncljoe",
         0,
         bytes_at({{joe_cell, 0x12}, {joe_cell + 1, 0x45}}),
         bytes_at({{0xd801, 0x10}}),
         {0, 0x112, 5},
         {0, 0x512, 5},
         {42, 170},
         {42, 170},
         true,
         clear},
        {"background bank",
         "dynduke",
         1,
         duke_tile(duke_cell),
         bytes_at({{0xa000, 0x01}}, sub),
         {1, 0x023, 1},
         {1, 0x1023, 1},
         {36, 50},
         {36, 50},
         true,
         clear},
        {"background colour bank",
         "dynduke",
         1,
         duke_tile(duke_cell),
         bytes_at({{0xb006, 0x02}}),
         {1, 0x023, 1},
         {1, 0x023, 17},
         {36, 50},
         {36, 50},
         true,
         clear},
        {"foreground bank",
         "dynduke",
         2,
         duke_tile(0x6800 + 2 * (3 + 2 * 32)),
         bytes_at({{0xa000, 0x10}}, sub),
         {2, 0x023, 1},
         {2, 0x1023, 1},
         {36, 50},
         {36, 50},
         true,
         clear},
        {"middle bank",
         "dcon",
         3,
         words_at({{dcon_cell, 0x2045}}),
         words_at({{0x9d000, 1}}),
         {3, 0x045, 2},
         {3, 0x1045, 2},
         {36, 50},
         {36, 50},
         false,
         clear},
        {"middle bank and the tile again",
         "dcon",
         3,
         words_at({{dcon_cell, 0x2045}}),
         words_at({{0x9d000, 1}, {dcon_cell, 0x2045 ^ 0x1000}, {dcon_cell, 0x2045}}),
         {3, 0x045, 2},
         {3, 0x1045, 2},
         {36, 50},
         {36, 50},
         true,
         clear},
        {"middle bank",
         "sdgndmps",
         3,
         words_at({{0x8d000 + 2 * (3 * 32 + 10), 0x2045}}),
         words_at({{0x9d000, 1}}),
         {3, 0x045, 2},
         {3, 0x1045, 2},
         {36, 50},
         {36, 50},
         true,
         clear},
    };
    expect_redraws(redraws);
}

// A tile written after the layer was drawn is drawn anew at the next picture, through each board's
// layer writers: the V30 boards' bytes, the 68000 boards' words and bytes (a byte reaching only its
// own half of the word), Knuckle Joe's pairs and Street Fight's text.
TEST(SeibuBoardsProbe, ATileWrittenAfterADrawIsDrawnAnew) {
    constexpr int sub = 1;
    const u32 column_2_row_3 = 2 * (3 + 2 * 32), row_3_column_2 = 2 * (3 * 32 + 2);
    const u32 dcon_cell = 0x8d000 + row_3_column_2, raiden_text = 0xc000 + 2 * (10 + 5 * 32);
    const u32 joe_cell = 0xc000 + 2 * (10 * 64 + 5), cabal_cell = 0x80000 + 2 * (3 * 16 + 2);
    const auto v30 = [](u32 at, u16 word) {
        return bytes_at({{at, u8(word)}, {at + 1, u8(word >> 8)}}, 1);
    };
    const auto byte = [](u32 at, u8 data) { return [=](BoardRig& b) { b.write<u8>(at, data); }; };
    const RomFiller clear = graphics_of(0xff);
    const std::pair<int, int> tile{36, 50}, text{42, 82};
    const Redraw redraws[] = {
        {"background",
         "raiden",
         1,
         v30(0x2000 + column_2_row_3, 0x2045),
         v30(0x2000 + column_2_row_3, 0x2046),
         {1, 0x45, 2},
         {1, 0x46, 2},
         tile,
         tile,
         true,
         clear},
        {"foreground",
         "raiden",
         2,
         v30(0x2800 + column_2_row_3, 0x2045),
         bytes_at({{0x2801 + column_2_row_3, 0x30}}, sub),
         {2, 0x45, 2},
         {2, 0x45, 3},
         tile,
         tile,
         true,
         clear},
        {"text",
         "raiden",
         0,
         bytes_at({{raiden_text, 0x21}, {raiden_text + 1, 0x03}}),
         bytes_at({{raiden_text, 0x22}}),
         {0, 0x21, 3},
         {0, 0x22, 3},
         text,
         text,
         true,
         clear},
        {"background",
         "dynduke",
         1,
         both(bytes_at({{0xb006, 0}}), v30(0x6000 + column_2_row_3, 0x2045)),
         v30(0x6000 + column_2_row_3, 0x2046),
         {1, 0x45, 2},
         {1, 0x46, 2},
         tile,
         tile,
         true,
         clear},
        {"middle layer",
         "dcon",
         3,
         words_at({{dcon_cell, 0x2045}}),
         words_at({{dcon_cell, 0x2046}}),
         {3, 0x45, 2},
         {3, 0x46, 2},
         tile,
         tile,
         true,
         clear},
        {"middle layer, high byte",
         "dcon",
         3,
         words_at({{dcon_cell, 0x2045}}),
         byte(dcon_cell, 0x30),
         {3, 0x45, 2},
         {3, 0x45, 3},
         tile,
         tile,
         true,
         clear},
        {"middle layer, low byte",
         "dcon",
         3,
         words_at({{dcon_cell, 0x2045}}),
         byte(dcon_cell + 1, 0x46),
         {3, 0x45, 2},
         {3, 0x46, 2},
         tile,
         tile,
         true,
         clear},
        {"background",
         "cabal",
         1,
         words_at({{cabal_cell, 0x2045}}),
         words_at({{cabal_cell, 0x2046}}),
         {1, 0x45, 2},
         {1, 0x46, 2},
         tile,
         tile,
         true,
         clear},
        {"layer",
         "kncljoe",
         0,
         bytes_at({{joe_cell, 0x12}, {joe_cell + 1, 0x45}}),
         bytes_at({{joe_cell, 0x13}}),
         {0, 0x112, 5},
         {0, 0x113, 5},
         {42, 170},
         {42, 170},
         true,
         clear},
        {"text",
         "stfight",
         0,
         bytes_at({{0xd807, 0x80}, {0xd000 + cell_5_10, 0x21}, {0xd400 + cell_5_10, 0x03}}),
         bytes_at({{0xd400 + cell_5_10, 0x04}}),
         {0, 0x21, 3},
         {0, 0x21, 4},
         text,
         text,
         true,
         clear},
    };
    expect_redraws(redraws);
}

// The banks a write sets come back with a loaded state, and with them the tiles drawn through
// them: each case's elements are solid in pens of their own, and the pixel shows which was drawn.
TEST(SeibuBoardsProbe, ALoadedStateShowsTheBanksItSaved) {
    struct Case {
        const char* game;
        std::vector<std::pair<int, u32>> solid;  // set, code; in pens 1, 2, ...
        std::function<void(BoardRig&)> layout, saved, after;
        int x, y;
    };
    constexpr int sub = 1;
    const u32 duke_cell = 0x6000 + 2 * (3 + 2 * 32), dcon_cell = 0x8d000 + 2 * (3 * 32 + 2);
    const Case cases[] = {
        {"kncljoe",
         {{0, 0x112}, {0, 0x512}},
         bytes_at({{0xc000 + 2 * (10 * 64 + 5), 0x12}, {0xc001 + 2 * (10 * 64 + 5), 0x45}}),
         bytes_at({{0xd801, 0x10}}),
         bytes_at({{0xd801, 0x00}}),
         42,
         170},
        {"dynduke",
         {{1, 0x023}, {1, 0x1023}},
         both(bytes_at({{0xb006, 0}}), bytes_at({{duke_cell, 0x23}, {duke_cell + 1, 0x10}}, sub)),
         bytes_at({{0xa000, 0x01}}, sub),
         bytes_at({{0xa000, 0x00}}, sub),
         36,
         50},
        {"dcon",
         {{3, 0x045}, {3, 0x1045}},
         [](BoardRig&) {},
         words_at({{0x9d000, 1}, {dcon_cell, 0x2045}}),
         words_at({{0x9d000, 0}, {dcon_cell, 0x2046}, {dcon_cell, 0x2045}}),
         36,
         50},
        {"stfight",
         {{4, 0x21}, {4, 0x321}},
         bytes_at({{0xf000, 0x21}, {0xf001, 0x03}, {0xf002, 80}, {0xf003, 40}, {0xd807, 0x40}}),
         bytes_at({{0xc807, 0x05}}),
         bytes_at({{0xc807, 0x00}}),
         42,
         82},
        {"wiz",
         {{0, 0x21}, {1, 0x21}},
         bytes_at({{0xd000 + cell_5_10, 0x21}}),
         bytes_at({{0xf005, 1}}),
         bytes_at({{0xf005, 0}}),
         42,
         82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0xff));
        for (size_t i = 0; i < c.solid.size(); ++i)
            fill_element(c.solid[i].first, c.solid[i].second, u8(1 + i));
        c.layout(board);
        expect_a_load_to_show_the_saved_writes(
            board, [&] { c.saved(board); }, [&] { c.after(board); },
            [&] {
                board.draw();
                return std::vector<u32>{board.color_at(c.x, c.y)};
            });
    }
}

// The palette RAM's colours, and Dynamite Duke's background view of them, come back with a
// loaded state.
TEST(SeibuBoardsProbe, ALoadedStateShowsThePaletteWritesItSaved) {
    struct Case {
        const char* game;
        u32 address;
        int cpu;
        std::vector<u32> colors;
    };
    const Case cases[] = {
        {"dynduke", 0x7000 + 2 * 5, 1, {5, 2048 + 5, 2048 + 21}},
        {"raiden", 0x3000 + 2 * 5, 1, {5}},
        {"stfight", 0xc005, 0, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const auto write = [&](u8 a, u8 b) {
            const bool split = std::string_view(c.game) == "stfight";
            board.write(c.address, a, c.cpu);
            board.write(split ? c.address + 0x100 : c.address + 1, b, c.cpu);
        };
        expect_a_load_to_show_the_saved_writes(
            board, [&] { write(0x21, 0x03); }, [&] { write(0x54, 0x06); },
            [&] {
                std::vector<u32> seen;
                for (const u32 color : c.colors) {
                    const Rgb rgb = palette_get_color(color);
                    seen.push_back(u32(rgb.red) << 16 | u32(rgb.green) << 8 | rgb.blue);
                }
                return seen;
            });
    }
}

// The bootleg Cabal's two latches: the main CPU's words at 0xe8000 and 0xe8002, read by the Z80
// at 0x400a (the first's low byte) and 0x4008, the coins at 0x4006, 0xff elsewhere; a reset leaves
// both 0xff.
TEST(SeibuBoardsProbe, TheBootlegCabalsLatchesReadWhereItsZ80LooksForThem) {
    BoardRig board("cabalbl");
    constexpr int z80 = 1;
    EXPECT_EQ(board.read(0x4008, z80), 0xff);
    EXPECT_EQ(board.read(0x400a, z80), 0xff);
    board.write<u16>(0xe8000, 0x1234);
    board.write<u16>(0xe8002, 0x5678);
    EXPECT_EQ(board.read(0x400a, z80), 0x34);
    EXPECT_EQ(board.read(0x4008, z80), 0x78);
    for (const u32 other : {0x4000u, 0x4007u, 0x400bu, 0x400du})
        EXPECT_EQ(board.read(other, z80), 0xff) << std::hex << other;
    set_port(3, 0x02);
    EXPECT_EQ(board.read(0x4006, z80) & 0x03, 0x02);
    board.write(0x400c, 0x9a, z80);
    board.run_frames(1);  // the reply's latch takes its byte at the next scheduling point
    EXPECT_EQ(board.read<u16>(0xe8004) & 0xff, 0x9a);
}

// Street Fight's main Z80 takes RST 10h once a frame and RST 08h 30 times a second; its sound Z80
// an interrupt 120 times a second. Programs of the test's own count them in RAM.
TEST(SeibuBoardsProbe, StreetFightsInterruptsComeAtTheirRates) {
    {
        const Z80Counters main{.nmi = 0xe003, .irq = 0xe000, .mode = 0};
        BoardRig board("stfight", main.program(REGION_TYPE_CPU1));
        board.run_frames(12);
        EXPECT_NEAR(main.taken(board).rst10, 12, 1) << "RST 10h";
        EXPECT_NEAR(main.taken(board).rst08, 6, 1) << "RST 08h";
    }
    {
        const Z80Counters sound{.nmi = 0xf801, .irq = 0xf800};
        BoardRig board("stfight", sound.program(REGION_TYPE_CPU2));
        board.run_frames(12);
        EXPECT_NEAR(sound.taken(board, 1).irqs, 24, 1) << "the sound CPU's";
    }
}

// The 68000 boards' frame interrupt: D-Con's and SD Gundam's at level 4, Cabal's at level 1, once
// a frame. A program of the test's own logs each level it takes.
TEST(SeibuBoardsProbe, TheFrameInterruptComesAtEachBoardsLevel) {
    struct Case {
        const char* game;
        InterruptLog log;
        u16 level;
    };
    const Case cases[] = {
        {"dcon", {0x8bf00, 0x88000}, 4},
        {"sdgndmps", {0x8bf00, 0x88000}, 4},
        {"cabal", {0x43000, 0x42000}, 1},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(3);  // the third frame's is taken as the CPU runs on
        EXPECT_EQ(c.log.taken(board, 3), (std::vector<u16>{c.level, c.level, 0})) << c.game;
    }
}

// Wiz's main Z80 takes an NMI once a frame unless 0xf001 disables it, its sound Z80 four a frame
// with 0x3000 or 0x7000 its enable; Knuckle Joe's an IRQ once a frame.
TEST(SeibuBoardsProbe, EachZ80TakesItsFrameInterrupts) {
    const Z80InterruptCount counts[] = {
        {"wiz", 0, {.nmi = 0xc000, .irq = 0xc001, .enable = 0xf001}, 12, 0},
        {"wiz", 0, {.nmi = 0xc000, .irq = 0xc001, .enable = 0xf001, .enable_value = 0}, 0, 0},
        {"stinger", 0, {.nmi = 0xc000, .irq = 0xc001, .enable = 0xf001}, 12, 0},
        {"wiz", 1, {.nmi = 0x2000, .irq = 0x2001, .enable = 0x3000}, 48, 0},
        {"wiz", 1, {.nmi = 0x2000, .irq = 0x2001, .enable = 0x7000}, 48, 0},
        {"kncljoe", 0, {.nmi = 0xf000, .irq = 0xf001}, 0, 12},
    };
    expect_z80_interrupt_counts(counts);
}

// Both V30s of Raiden and Dynamite Duke take interrupt 0x32 once a frame: each runs a program of
// the test's own from its reset vector that points entry 0x32 (byte 0xc8) at a handler counting in
// RAM at 0x800. The programs lie in byte pairs of even and odd files.
TEST(SeibuBoardsProbe, BothV30sTakeInterrupt0x32AFrame) {
    std::map<u32, std::vector<u8>> program = {
        {0xffff0, {0xea, 0x00, 0x01, 0x00, 0xf0}},  // jmp f000:0100
        // xor ax,ax; mov ds,ax; mov ss,ax; mov sp,0x1000; mov word [0xc8],0x0200;
        // mov word [0xca],0xf000; sti; jmp $
        {0xf0100, {0x31, 0xc0, 0x8e, 0xd8, 0x8e, 0xd0, 0xbc, 0x00, 0x10, 0xc7, 0x06, 0xc8,
                   0x00, 0x00, 0x02, 0xc7, 0x06, 0xca, 0x00, 0x00, 0xf0, 0xfb, 0xeb, 0xfe}},
        {0xf0200, {0xfe, 0x06, 0x00, 0x08, 0xcf}},  // inc byte [0x800]; iret
    };
    const RomFiller roms = [program](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region != REGION_TYPE_CPU1 && region != REGION_TYPE_CPU2) return;
        const RomModule& entry = *file.entry;
        const u32 step = entry.layout.skip ? entry.layout.group + entry.layout.skip : 1;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = entry.offset + i * step;
            bytes[i] = 0x90;  // nop
            for (const auto& [start, piece] : program) {
                if (at >= start && at < start + piece.size()) bytes[i] = piece[at - start];
            }
        }
    };
    for (const char* game : {"raiden", "raidena", "dynduke"}) {
        BoardRig board(game, roms);
        board.run_frames(12);
        for (const int cpu : {0, 1})
            EXPECT_NEAR(board.read(0x800, cpu), 12, 1) << game << " CPU " << cpu;
    }
}

// What one CPU writes the other reads: the V30 boards' common RAM at each side's window (Raiden's
// sub CPU reading bytes 8 and 9 through its idle-loop handler), Wiz's sound command at the sound
// CPU's 0x3000 and 0x7000; and Street Fight's bank, the program region's bytes from 0x10000.
TEST(SeibuBoardsProbe, EachCpuReadsWhatTheOtherWrote) {
    struct Common {
        const char* game;
        u32 main, sub;
    };
    for (const Common& c : {Common{"raiden", 0xa000, 0x4000}, Common{"raidena", 0x8000, 0x4000},
                            Common{"dynduke", 0xa000, 0x8000}}) {
        BoardRig board(c.game);
        board.write(c.main + 8, 0x12);
        board.write(c.main + 9, 0x34);
        board.write(c.sub + 0x123, 0x56, 1);
        EXPECT_EQ(board.read(c.sub + 8, 1), 0x12) << c.game;
        EXPECT_EQ(board.read(c.sub + 9, 1), 0x34) << c.game;
        EXPECT_EQ(board.read(c.main + 0x123), 0x56) << c.game;
    }
    {
        BoardRig board("wiz");
        board.write(0xf800, 0x5a);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x3000, 1), 0x5a);
        EXPECT_EQ(board.read(0x7000, 1), 0x5a);
    }
    {
        BoardRig board("empcity", numbered_regions({REGION_TYPE_CPU1},
                                                   [](u32 at) { return u8(at >> 8 ^ at); }));
        for (const u32 at : {0x8000u, 0x8123u, 0xbfffu}) {
            const u32 rom = 0x10000 + at - 0x8000;
            EXPECT_EQ(board.read(at), u8(rom >> 8 ^ rom)) << std::hex << at;
        }
    }
}

// --- The samples ---------------------------------------------------------------------------------

// The swing of the next four frames' samples.
int swing_heard(BoardRig& board) {
    fake_host.keep_samples = true;
    const int swing = heard(board, 4).swing();
    fake_host.keep_samples = false;
    return swing;
}

// Street Fight's sample 2 is the sample ROM's bytes 0x2c00-0x3bff: with a swinging pattern there
// and a quiet one round it, command 2 plays the swing for its 8,192 nibbles at 8 kHz, about 61
// frames, and then holds the MSM5205 in reset; command 1 plays the quiet bytes before it, and a
// command with bit 3 set holds the chip in reset from the start.
TEST(SeibuBoardsProbe, StreetFightsSamplesPlayBetweenTheirBounds) {
    const RomFiller roms = numbered_regions({REGION_TYPE_SOUND1}, [](u32 offset) {
        return u8(offset >= 0x2c00 && offset < 0x3c00 ? 0x7f : 0x08);
    });
    const auto swing_after = [&](u8 command, int frames) {
        BoardRig board("stfight", roms);
        board.write(0xc600, command);
        board.run_frames(frames);
        return swing_heard(board);
    };
    const int sample_2 = swing_after(2, 1), sample_1 = swing_after(1, 1);
    EXPECT_GT(sample_2, 2 * sample_1);
    EXPECT_GT(sample_1, 0);
    EXPECT_EQ(swing_after(2, 70), 0) << "past its end";
    EXPECT_EQ(swing_after(0x0a, 1), 0) << "in reset";
}

// The bootleg Cabal's voice n starts at the address in the table word at 0x100 + 2n of its half of
// the sample ROM, after a big-endian count of byte pairs: voice 0 from the first 64 KB, voice 1
// from the second. 0xff and a sample number of 0 start nothing.
TEST(SeibuBoardsProbe, TheBootlegCabalsVoicesFindTheirSamplesInTheirHalves) {
    // Sample 1 of the first half: the table points at 0x400, a count of 0x800 pairs, then a
    // swinging pattern. The second half is silent.
    const RomFiller roms = numbered_regions({REGION_TYPE_SOUND1}, [](u32 offset) -> u8 {
        if (offset == 0x102) return 0x00;
        if (offset == 0x103) return 0x04;
        if (offset == 0x400) return 0x08;
        if (offset == 0x401) return 0x00;
        return offset > 0x401 && offset < 0x1402 ? 0x7f : 0;
    });
    struct Case {
        const char* what;
        u32 address;
        u8 data;
        bool loud;
    };
    const Case cases[] = {
        {"voice 0, sample 1", 0x4000, 0x01, true},
        {"voice 0, sample 1 with bit 7", 0x4000, 0x81, true},
        {"voice 1, sample 1", 0x4002, 0x01, false},
        {"voice 0, sample 0", 0x4000, 0x80, false},
        {"voice 0, 0xff", 0x4000, 0xff, false},
        {"offset 1", 0x4001, 0x01, false},
    };
    for (const Case& c : cases) {
        BoardRig board("cabalbl", roms);
        board.write(c.address, c.data, 1);
        EXPECT_EQ(swing_heard(board) > 2000, c.loud) << c.what;
    }
}

// --- Ports ---------------------------------------------------------------------------------------

TEST(SeibuBoardsProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    expect_port_reads("wiz", {{0xf010, 0}, {0xf018, 1}, {0xf000, 2}, {0xf008, 3}});
    expect_port_reads("stinger", {{0xf010, 0}, {0xf018, 1}, {0xf000, 2}, {0xf008, 3}});
    expect_port_reads("kncljoe", {{0xd800, 0}, {0xd801, 1}, {0xd802, 2}, {0xd803, 3}, {0xd804, 4}});
    expect_port_reads(
        "stfight",
        {{0xc200, 0}, {0xc201, 1}, {0xc202, 2}, {0xc203, 3, true}, {0xc204, 4, true}, {0xc205, 5}});
    expect_port_reads("dynduke", {{0xb000, 1}, {0xb001, 2}, {0xb002, 3}, {0xb003, 4}});
    expect_port_reads("raiden", {{0xb000, 1}, {0xb001, 2}, {0xb002, 3}, {0xb003, 4}});
    expect_port_reads("raidena", {{0xe000, 1}, {0xe001, 2}, {0xe002, 3}, {0xe003, 4}});
    expect_port_reads("dcon", {{0xe0000, 1}, {0xe0002, 2}, {0xe0004, 3}}, 16);
    expect_port_reads("sdgndmps", {{0xe0000, 1}, {0xe0002, 2}, {0xe0004, 3}}, 16);
    expect_port_reads("cabal", {{0xa0000, 0}, {0xa0010, 1}}, 16);
    expect_port_reads("cabalbl", {{0xa0000, 0}, {0xa0008, 1}, {0xa0010, 2}}, 16);
}

}  // namespace
}  // namespace vesk
