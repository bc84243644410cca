// Tetris Plus 2 and the Rock'n boards against the values their description gives: every set pixel
// by pixel; each layer's tile under its scroll words and their offsets, upright and flipped; the
// layers' order from the three bytes of the priority RAM; a sprite cut from its page, its flips,
// the screen flip and a window that starts inside a tile; the priority RAM's word for a sprite's
// priority over each layer; the palette's even words; the priority and system registers' byte
// lanes; the ports; the interrupt a frame; the sound level.
#include <gtest/gtest.h>

#include <tuple>

#include "core/machine.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/jaleco/level_four_counter.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/state_entries.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprite_ram = 0x100000, priority = 0x200000, palette = 0x300000;
constexpr u32 fg_ram = 0x400000, bg_ram = 0x404000, rot_ram = 0x600000;
constexpr u32 fg_scroll = 0xb40000, bg_scroll = 0xb40010, rot_regs = 0xb60000;
constexpr u32 sysregs = 0xba0000;

TEST(Tetrisp2Probe, EverySetPixelByPixel) {
    for (const char* game : {"tetrisp2", "rocknms"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const int sets = std::string_view(game) == "rocknms" ? 8 : 4;
        for (int set = 0; set < sets; ++set) {
            const int region = REGION_TYPE_GFX1 + set;
            const u32 size = set % 4 == 1 || set % 4 == 2 ? 16 : 8;
            const u32 bytes = region_length(region);
            constexpr int bases[] = {0, 4096, 8192, 24576};
            expect_layout({set, region, bytes, 0, bytes / (size * size), run(0, 8),
                           run(0, int(size), 8), run(0, int(size), size * 8), size * size * 8,
                           bases[set % 4] + (set >= 4 ? 32768 : 0), 16});
        }
    }
}

void word(BoardRig& b, u32 address, u16 value) { b.write<u16>(address, value); }

// Foreground cell (5, 10) (words 2 x 645) under scroll words 2 and 5 of (3, 2): (37, 78).
// Background tile (3, 2) (words 2 x 131) under x = words 0 + 2 + 0x14 = 1 + 2 + 20 and
// y = words 5 + 3 = 2 + 1: (25, 29). Rotation tile (3, 2) (words 2 x 259) under word 0 - 0x400
// and word 2 - 0x400, 8 and 4: (40, 28); flipped, word 0 - 0x53f and word 2 - 0x4df, here 40 and
// 20, which put it at (319 - 48 + 40, 223 - 32 + 20). Flipped, each layer turns about the 320 x
// 224 screen.
TEST(Tetrisp2Probe, EachLayersTileLandsWhereItsScrollWordsPutIt) {
    const auto flip = [](BoardRig& b, bool flipped) { word(b, sysregs, flipped ? 2 : 0); };
    const auto tile = [](u32 ram, u32 index) {
        return [=](BoardRig& b) {
            word(b, ram + 4 * index, 0x123);
            word(b, ram + 4 * index + 2, 6);
        };
    };
    const auto scrolls = [](u32 block, std::vector<std::pair<u32, u16>> words) {
        return [=](BoardRig& b) {
            for (const auto& [n, value] : words) word(b, block + 2 * n, value);
        };
    };
    const PlacedBoard boards[] = {
        {"tetrisp2",
         writes({tile(fg_ram, 645), scrolls(fg_scroll, {{2, 3}, {5, 2}}), tile(bg_ram, 131),
                 scrolls(bg_scroll, {{0, 1}, {2, 2}, {3, 1}, {5, 2}})}),
         flip,
         {{"foreground", {3, 0x123, 6}, pixel(37, 78), pixel(282, 145)},
          {"background", {1, 0x123, 6}, pixel(25, 29), pixel(294, 194)}}},
        {"tetrisp2",
         writes({tile(rot_ram, 259), scrolls(rot_regs, {{0, 0x408}, {2, 0x404}})}),
         flip,
         {{"rotation", {2, 0x123, 6}, pixel(40, 28), nowhere}}},
        {"tetrisp2",
         writes({tile(rot_ram, 259), scrolls(rot_regs, {{0, 0x567}, {2, 0x4f3}})}),
         flip,
         {{"rotation, flipped", {2, 0x123, 6}, nowhere, pixel(311, 211)}}},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// Rock'n MegaSession's two screens stacked: the second CPU's above, the main CPU's from line 224
// on. Each foreground's cell (5, 10) at (40, 80) of its own screen, in the colours of its own
// sets (the second screen's foreground is set 7).
TEST(Tetrisp2Probe, RocknMegaSessionsScreensAreStacked) {
    const PlacedBoard board{"rocknms",
                            [](BoardRig& b) {
                                for (const int cpu : {0, 1}) {
                                    b.write<u16>(0x800000 + 4 * 645, u16(0x123 + cpu), cpu);
                                    b.write<u16>(0x800000 + 4 * 645 + 2, 6, cpu);
                                }
                            },
                            {},
                            {{"the main CPU's, below", {3, 0x123, 6}, pixel(40, 224 + 80), {}},
                             {"the second CPU's, above", {7, 0x124, 6}, pixel(40, 80), {}}}};
    expect_places(board);
}

// Rock'n MegaSession's second CPU scrolls its own screen, the upper one, through its register
// blocks at the main CPU's addresses: the foreground by words 2 and 5 of 0xb40000-0xb4000b, the
// background by words 2 and 5 of 0xb40010-0xb4001b (words 0 and 3, which the one-screen boards
// add, count for nothing here), the rotation layer by words 0 and 2 of 0xb60000-0xb6002f plus
// 0x400 each. The words just past each block move nothing, and the main CPU's screen, below,
// stays where its own blocks (unwritten) put it. Each tile at its cell: the foreground's (5, 10)
// at (40, 80), the background's (3, 4) at (48, 64), the rotation layer's (3, 2) at (48, 32).
TEST(Tetrisp2Probe, RocknMegaSessionsSecondCpuScrollsItsOwnScreen) {
    constexpr int sub = 1;
    const auto sub_word = [](BoardRig& b, u32 address, u16 value) {
        b.write<u16>(address, value, sub);
    };
    const PlacedBoard board{
        "rocknms",
        [&](BoardRig& b) {
            for (const auto& [ram, index, code] : {std::tuple{0x800000u, 645u, 0x123},
                                                   {0x804000u, 131u, 0x124},
                                                   {0x600000u, 259u, 0x125}}) {
                sub_word(b, ram + 4 * index, u16(code));
                sub_word(b, ram + 4 * index + 2, 6);
            }
            b.write<u16>(0x800000 + 4 * 645, 0x126);
            b.write<u16>(0x800000 + 4 * 645 + 2, 6);
            for (const auto& [address, value] : {std::pair{0xb40004u, 3},
                                                 {0xb4000au, 2},
                                                 {0xb4000cu, 0x40},
                                                 {0xb40010u, 0x11},
                                                 {0xb40014u, 2},
                                                 {0xb40016u, 0x13},
                                                 {0xb4001au, 2},
                                                 {0xb4001cu, 0x40},
                                                 {0xb60000u, 0x408},
                                                 {0xb60004u, 0x404},
                                                 {0xb6002eu, 0x40},
                                                 {0xb60030u, 0x40}}) {
                sub_word(b, address, u16(value));
            }
        },
        {},
        {{"the foreground", {7, 0x123, 6}, pixel(37, 78), {}},
         {"the background", {5, 0x124, 6}, pixel(46, 62), {}},
         {"the rotation layer", {6, 0x125, 6}, pixel(40, 28), {}},
         {"the main CPU's foreground, below", {3, 0x126, 6}, pixel(40, 224 + 80), {}}}};
    expect_places(board);
}

// Rock'n MegaSession's two timers: each CPU's level 4 comes every (4094 - register 12) x 100 + 200
// ticks of 5 microseconds from its own system registers (the second CPU's at the same addresses of
// its own map), so 0x0ffe (1 ms) gives some 33 in two frames on that CPU alone, while the other,
// its register at 0 (2.048 s), takes none. A word just past the second CPU's block (0x20) and the
// high byte of register 12 alone set no period. Each CPU's program counts its level 4 at its own
// 0x104000.
TEST(Tetrisp2Probe, RocknMegaSessionsTimersEachFromItsOwnCpusRegister) {
    struct Case {
        const char* what;
        int cpu;
        u32 address;
        u16 value;
        u16 mask;  // of the byte lanes written
        int main_count, sub_count;
    } const cases[] = {
        {"the second CPU's register 12", 1, sysregs + 2 * 12, 0x0ffe, 0xffff, 0, 33},
        {"the main CPU's register 12", 0, sysregs + 2 * 12, 0x0ffe, 0xffff, 33, 0},
        {"past the second CPU's block", 1, sysregs + 0x20, 0x0ffe, 0xffff, 0, 0},
        {"the high byte alone", 1, sysregs + 2 * 12, 0x0f00, 0xff00, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("rocknms", level_four_counter({REGION_TYPE_CPU1, REGION_TYPE_CPU2}));
        board.run_frames(1);
        for (const int cpu : {0, 1}) board.write<u16>(0x104000, 0, cpu);
        if (c.mask == 0xffff) {
            board.write<u16>(c.address, c.value, c.cpu);
        } else {
            board.write<u8>(c.address, u8(c.value >> 8), c.cpu);
        }
        board.run_frames(2);
        EXPECT_NEAR(board.read<u16>(0x104000, 0), c.main_count, 1) << "the main CPU";
        EXPECT_NEAR(board.read<u16>(0x104000, 1), c.sub_count, 1) << "the second CPU";
    }
}

// Each of Rock'n MegaSession's screens holds its own sprites (16 x 16 from page 1 in colour 2:
// the main CPU's from set 0, the second CPU's from set 4) partly off each of its edges: the half
// that the screen holds shows at that edge, the other half nowhere, not on the other screen. The
// upper screen is lines 0-223, the lower one lines 224-447, each 320 pixels wide.
TEST(Tetrisp2Probe, RocknMegaSessionsSpritesShowTheirPartAtEachEdgeOfTheirScreen) {
    const auto sprite = [](int cpu, u16 attributes, u16 x, u16 y) {
        return [=](BoardRig& b) {
            const u16 words[] = {attributes, 0x0000, u16(0x2001), 0x0f0f, y, x};
            for (u32 w = 0; w < 6; ++w) b.write<u16>(sprite_ram + 16 * 3 + 2 * w, words[w], cpu);
        };
    };
    const PlacedBoard boards[] = {
        {"rocknms",
         sprite(0, 0x04, 40, 216),
         {},
         {{"lower, at y 216: the first row at the bottom edge", {0, 1024, 2}, pixel(40, 440), {}},
          {"lower, at y 216: the second row past it", {0, 1024 + 32, 2}, nowhere, {}}}},
        {"rocknms",
         sprite(0, 0x04, 40, 0x3f8),
         {},
         {{"lower, at y -8: the second row at its top edge", {0, 1024 + 32, 2}, pixel(40, 224), {}},
          {"lower, at y -8: the first row not on the upper screen", {0, 1024, 2}, nowhere, {}}}},
        {"rocknms",
         sprite(0, 0x04, 312, 100),
         {},
         {{"lower, at x 312: tile 0 at the right edge", {0, 1024, 2}, pixel(312, 324), {}},
          {"lower, at x 312: tile 1 past it", {0, 1025, 2}, nowhere, {}}}},
        {"rocknms",
         sprite(1, 0x04, 40, 216),
         {},
         {{"upper, at y 216: the first row at its bottom edge", {4, 1024, 2}, pixel(40, 216), {}},
          {"upper, at y 216: the second row not on the lower screen",
           {4, 1024 + 32, 2},
           nowhere,
           {}}}},
        {"rocknms",
         sprite(1, 0x04, 40, 0x3f8),
         {},
         {{"upper, at y -8: the second row at the top edge", {4, 1024 + 32, 2}, pixel(40, 0), {}},
          {"upper, at y -8: the first row past it", {4, 1024, 2}, nowhere, {}}}},
        {"rocknms",
         sprite(1, 0x04, 0x7f8, 100),
         {},
         {{"upper, at x -8: tile 1 at the left edge", {4, 1025, 2}, pixel(0, 100), {}},
          {"upper, at x -8: tile 0 past it", {4, 1024, 2}, nowhere, {}}}},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// At (40, 30): an opaque tile (code 1, pen 1) of the layers given, in colour 0 of each. P, Q and
// R are the priority RAM's bytes 0x1580 = 0x34, 0x1700 = 0x34 and 0x1d00 = 0x0c; the rotation
// layer's place is (P ? 0 : 1) + (R ? 0 : 1), the background's (Q ? 0 : 1) + (R ? 1 : 0), the
// foreground's (P ? 1 : 0) + (Q ? 1 : 0), and of two at one place only the first of rotation,
// background, foreground is drawn.
TEST(Tetrisp2Probe, TheLayersOrderComesFromThreePriorityBytes) {
    constexpr u32 rot = 8192 + 1, bg = 4096 + 1, fg = 24576 + 1;
    const struct {
        const char* what;
        bool p, q, r;
        std::vector<int> layers;  // 1 background, 2 rotation, 3 foreground
        u32 shown;
    } cases[] = {
        {"none: foreground, background, rotation", false, false, false, {1, 2, 3}, rot},
        {"none, without rotation", false, false, false, {1, 3}, bg},
        {"P: the rotation layer alone", true, false, false, {1, 3}, 0},
        {"R: foreground, rotation, background", false, false, true, {1, 2, 3}, bg},
        {"P and Q: background, rotation, foreground", true, true, false, {1, 2, 3}, fg},
        {"P, Q and R: rotation, background, foreground", true, true, true, {1, 2}, bg},
        {"P, Q and R, all three", true, true, true, {1, 2, 3}, fg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("tetrisp2", graphics_of(0));
        for (const int set : c.layers) fill_element(set, 1, 1);
        if (c.p) word(board, priority + 2 * 0x1580, 0x3400);
        if (c.q) word(board, priority + 2 * 0x1700, 0x3400);
        if (c.r) word(board, priority + 2 * 0x1d00, 0x0c00);
        for (const int set : c.layers) {
            // Each layer's tile covering (40, 30), its scrolls 0 as the board gives them.
            if (set == 3) word(board, fg_ram + 4 * (3 * 64 + 5), 1);
            if (set == 1) word(board, bg_ram + 4 * (1 * 64 + 2), 1);
            if (set == 2) word(board, rot_ram + 4 * (1 * 128 + 2), 1);
        }
        word(board, bg_scroll, u16(-0x14));
        word(board, rot_regs, 0x400);
        word(board, rot_regs + 4, 0x400);
        board.draw();
        EXPECT_EQ(board.color_at(40, 30), c.shown);
    }
}

// Sprite entry 3: visible, at (40, 30), 16 x 16 from (tx, ty) of page 1 in colour 2. Its first
// tile is 1024 + ty / 8 x 32 + tx / 8; flipped in x the tiles run right to left; a window from
// tx 5 starts 5 pixels left of its x, so that tile + 1 begins at x + 3. The screen flip puts it
// at 320 - x - w, 224 - y - h with both flips inverted.
void put_sprite(BoardRig& b, u32 n, u16 attributes, u16 txy, u16 size, u16 x, u16 y) {
    const u16 words[] = {attributes, txy, u16(0x2001), size, y, x};
    for (u32 w = 0; w < 6; ++w) word(b, sprite_ram + 16 * n + 2 * w, words[w]);
}

TEST(Tetrisp2Probe, ASpriteIsCutFromItsPageWhereItsWordsSay) {
    const auto flip = [](BoardRig& b, bool flipped) { word(b, sysregs, flipped ? 2 : 0); };
    const auto sprite = [](u16 attributes, u16 txy, u16 size, u16 x, u16 y) {
        return [=](BoardRig& b) { put_sprite(b, 3, attributes, txy, size, x, y); };
    };
    const PlacedBoard boards[] = {
        {"tetrisp2",
         sprite(0x04, 0x0000, 0x0f0f, 40, 30),
         flip,
         {{"tile 0", {0, 1024, 2}, pixel(40, 30), pixel(279, 193)},
          {"tile 1", {0, 1025, 2}, pixel(48, 30), pixel(271, 193)},
          {"the next row", {0, 1024 + 32, 2}, pixel(40, 38), pixel(279, 185)}}},
        {"tetrisp2",
         sprite(0x05, 0x1008, 0x0f0f, 40, 30),
         flip,
         {{"mirrored, from (8, 16)", {0, 1024 + 2 * 32 + 1, 2}, pixel(55, 30), pixel(264, 193)},
          {"mirrored, its second tile",
           {0, 1024 + 2 * 32 + 2, 2},
           pixel(47, 30),
           pixel(272, 193)}}},
        // Upside down alone: the rows run from the bottom; the screen flip turns it back.
        {"tetrisp2",
         sprite(0x06, 0x1008, 0x0f0f, 40, 30),
         flip,
         {{"upside down, from (8, 16)", {0, 1024 + 2 * 32 + 1, 2}, pixel(40, 45), pixel(279, 178)},
          {"upside down, its second row",
           {0, 1024 + 3 * 32 + 1, 2},
           pixel(40, 37),
           pixel(279, 186)}}},
        // 24 wide and 8 high: three tiles along one row, none below it.
        {"tetrisp2",
         sprite(0x04, 0x0000, 0x0717, 40, 30),
         {},
         {{"24 x 8: its third tile", {0, 1026, 2}, pixel(56, 30), {}},
          {"24 x 8: no second row", {0, 1024 + 32, 2}, nowhere, {}}}},
        {"tetrisp2",
         sprite(0x04, 0x0005, 0x0707, 40, 30),
         {},
         {{"from tx 5: tile 0 cut", {0, 1024, 2}, nowhere, {}},
          {"from tx 5: tile 1 at x + 3", {0, 1025, 2}, pixel(43, 30), {}}}},
        {"tetrisp2",
         sprite(0x00, 0x0000, 0x0f0f, 40, 30),
         {},
         {{"not visible", {0, 1024, 2}, nowhere, {}}}},
        {"tetrisp2",
         sprite(0x04, 0x0000, 0x0f0f, 0x7f8, 0x3f8),
         {},
         {{"at (-8, -8): tile 1 + 32 at (0, 0)", {0, 1025 + 32, 2}, pixel(0, 0), {}}}},
        // Partly off each edge of the 320 x 224 screen, in each of its own flips: the half that
        // the screen holds shows at that edge, the other half nowhere.
        {"tetrisp2",
         sprite(0x04, 0x0000, 0x0f0f, 312, 100),
         {},
         {{"at x 312: tile 0 at the right edge", {0, 1024, 2}, pixel(312, 100), {}},
          {"at x 312: tile 1 past it", {0, 1025, 2}, nowhere, {}}}},
        {"tetrisp2",
         sprite(0x05, 0x0000, 0x0f0f, 312, 100),
         {},
         {{"mirrored at x 312: tile 1 at the right edge", {0, 1025, 2}, pixel(319, 100), {}},
          {"mirrored at x 312: tile 0 past it", {0, 1024, 2}, nowhere, {}}}},
        {"tetrisp2",
         sprite(0x05, 0x0000, 0x0f0f, 0x7f8, 100),
         {},
         {{"mirrored at x -8: tile 0 at the left edge", {0, 1024, 2}, pixel(7, 100), {}},
          {"mirrored at x -8: tile 1 past it", {0, 1025, 2}, nowhere, {}}}},
        {"tetrisp2",
         sprite(0x04, 0x0000, 0x0f0f, 40, 216),
         {},
         {{"at y 216: the first row at the bottom edge", {0, 1024, 2}, pixel(40, 216), {}},
          {"at y 216: the second row past it", {0, 1024 + 32, 2}, nowhere, {}}}},
        {"tetrisp2",
         sprite(0x06, 0x0000, 0x0f0f, 40, 216),
         {},
         {{"upside down at y 216: the second row at the bottom edge",
           {0, 1024 + 32, 2},
           pixel(40, 223),
           {}},
          {"upside down at y 216: the first row past it", {0, 1024, 2}, nowhere, {}}}},
        {"tetrisp2",
         sprite(0x06, 0x0000, 0x0f0f, 40, 0x3f8),
         {},
         {{"upside down at y -8: the first row at the top edge", {0, 1024, 2}, pixel(40, 7), {}},
          {"upside down at y -8: the second row past it", {0, 1024 + 32, 2}, nowhere, {}}}},
        // The Rock'n board draws its sprites with the same code on its own 320 x 224 screen.
        {"rockn1",
         sprite(0x05, 0x0000, 0x0f0f, 312, 100),
         {},
         {{"Rock'n, mirrored at x 312: tile 1 at the right edge",
           {0, 1025, 2},
           pixel(319, 100),
           {}},
          {"Rock'n, mirrored at x 312: tile 0 past it", {0, 1024, 2}, nowhere, {}}}},
        {"rockn1",
         sprite(0x04, 0x0000, 0x0f0f, 0x7f8, 100),
         {},
         {{"Rock'n, at x -8: tile 1 at the left edge", {0, 1025, 2}, pixel(0, 100), {}},
          {"Rock'n, at x -8: tile 0 past it", {0, 1024, 2}, nowhere, {}}}},
        {"rockn1",
         sprite(0x06, 0x0000, 0x0f0f, 40, 216),
         {},
         {{"Rock'n, upside down at y 216: the second row at the bottom edge",
           {0, 1024 + 32, 2},
           pixel(40, 223),
           {}},
          {"Rock'n, upside down at y 216: the first row past it", {0, 1024, 2}, nowhere, {}}}},
        {"rockn1",
         sprite(0x04, 0x0000, 0x0f0f, 40, 0x3f8),
         {},
         {{"Rock'n, at y -8: the second row at the top edge", {0, 1024 + 32, 2}, pixel(40, 0), {}},
          {"Rock'n, at y -8: the first row past it", {0, 1024, 2}, nowhere, {}}}},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// A sprite of priority p over layers marked L (rotation 4, background 1, foreground 0x10) shows
// unless the priority RAM's word (0x0a00 | (~L << 8 & 0x1500) | p << 4) / 2 has one of bits 3-5.
TEST(Tetrisp2Probe, ThePriorityRamSaysWhereASpriteShowsOverEachLayer) {
    constexpr u32 sprite = 2 * 256 + 1;
    const struct {
        const char* what;
        int layer;  // 0 none, 1 background, 2 rotation, 3 foreground
        u16 attributes;
        u32 word_at;  // the word the case sets to 0x0808, or 0
        u32 shown;
    } cases[] = {
        {"over nothing", 0, 0x04, 0, sprite},
        {"over nothing, its word set", 0, 0x04, 0x1f00 / 2, 0},
        {"over nothing, another priority's word set", 0, 0x14, 0x1f00 / 2, sprite},
        {"priority 1 over nothing, its word set", 0, 0x14, 0x1f10 / 2, 0},
        {"priority 2 over the background", 1, 0x24, 0x1e20 / 2, 4096 + 1},
        {"priority 3 over the background", 1, 0x34, 0x1e20 / 2, sprite},
        {"over the foreground", 3, 0x04, 0x0f00 / 2, 24576 + 1},
        {"over the rotation layer", 2, 0x04, 0x1b00 / 2, 8192 + 1},
        {"over the rotation layer, the background's word", 2, 0x04, 0x1e00 / 2, sprite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("tetrisp2", graphics_of(0));
        fill_element(0, 1024, 1);
        put_sprite(board, 0, c.attributes, 0, 0x0707, 40, 30);
        if (c.layer != 0) fill_element(c.layer, 1, 1);
        if (c.layer == 3) word(board, fg_ram + 4 * (3 * 64 + 5), 1);
        if (c.layer == 1) word(board, bg_ram + 4 * (1 * 64 + 2), 1);
        if (c.layer == 2) word(board, rot_ram + 4 * (1 * 128 + 2), 1);
        word(board, bg_scroll, u16(-0x14));
        word(board, rot_regs, 0x400);
        word(board, rot_regs + 4, 0x400);
        if (c.word_at != 0) word(board, priority + 2 * c.word_at, 0x0800);
        board.draw();
        EXPECT_EQ(board.color_at(42, 31), c.shown);
    }
}

// Colour k is the even word 2k: bits 1-5 red (0x11), 6-10 green (0x0a), 11-15 blue (0x1c), each
// gun g as g << 3 | g >> 2. The second screen's colours are 0x8000 on.
TEST(Tetrisp2Probe, TheEvenPaletteWordsAreTheColours) {
    constexpr Rgb expected{140, 82, 231};
    {
        BoardRig board("tetrisp2");
        word(board, palette + 4 * 5, 0xe2a2);
        EXPECT_EQ(palette_get_color(5), expected);
        const Rgb six = palette_get_color(6);
        word(board, palette + 4 * 6 + 2, 0xe2a2);  // an odd word
        EXPECT_EQ(palette_get_color(6), six);
    }
    BoardRig board("rocknms");
    board.write<u16>(palette + 4 * 5, 0xe2a2, 1);
    EXPECT_EQ(palette_get_color(0x8005), expected);
}

// Tetris Plus 2's priority RAM takes the high byte into both halves, and a low byte alone not at
// all; the Rock'n boards' takes the word when the high byte is written. A system register takes
// the word when its low byte is written.
TEST(Tetrisp2Probe, TheRegistersByteLanes) {
    {
        BoardRig board("tetrisp2");
        word(board, priority + 0x100, 0x1200);
        EXPECT_EQ(board.read<u16>(priority + 0x100), 0x1212);
        board.write(priority + 0x101, 0x56);
        EXPECT_EQ(board.read<u16>(priority + 0x100), 0x1212);
    }
    {
        BoardRig board("rockn1");
        word(board, priority + 0x100, 0x1234);
        EXPECT_EQ(board.read<u16>(priority + 0x100), 0x1234);
        board.write(priority + 0x101, 0x56);
        EXPECT_EQ(board.read<u16>(priority + 0x100), 0x1234);
    }
    // The screen flip through system register 0: the high byte alone is not taken, and bit 1 of
    // the next register, of the last (15) or of the word past the block flips nothing.
    BoardRig tetris("tetrisp2", graphics_of(0));
    put_sprite(tetris, 0, 0x04, 0, 0x0f0f, 40, 30);
    for (const u32 other : {2u, 0x1eu, 0x20u}) tetris.write<u16>(sysregs + other, 0x0002);
    EXPECT_EQ(corner_of({0, 1024, 2}), pixel(40, 30));
    tetris.write(sysregs, 0xff);
    EXPECT_EQ(corner_of({0, 1024, 2}), pixel(40, 30));
    tetris.write(sysregs + 1, 0x02);
    EXPECT_EQ(corner_of({0, 1024, 2}), pixel(279, 193));
}

TEST(Tetrisp2Probe, ThePortsAreReadWhereTheHandlersReadThem) {
    for (const char* game : {"tetrisp2", "teplus2j", "rockn1", "rockn2"})
        expect_port_reads(game, {{0xbe0002, 0}, {0xbe0004, 1}, {0xbe0008, 2}}, 16);
}

TEST(Tetrisp2Probe, TheMainCpuTakesLevel2AFrame) {
    const InterruptLog log{0x10ff00, 0x104000};
    BoardRig board("tetrisp2", log.split_program());
    board.run_frames(2);
    const size_t before = log.logged(board, 16).size();
    board.run_frames(4);
    EXPECT_EQ(log.logged(board, 16), std::vector<u16>(before + 4, 2));
}

// The Rock'n boards copy a bank's 4 MB blocks into the sample window at 0x400000, 0x800000 and
// 0xc00000, which no state holds: a loaded state shows the saved bank's blocks there, and the same
// bank written again after the load leaves them; one saved before any bank shows the blank fill.
TEST(Tetrisp2Probe, ALoadedStateShowsTheSampleWindowAsSaved) {
    const auto window = [] {
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        return std::array<u8, 3>{samples[0x400000], samples[0x800000], samples[0xc00000]};
    };
    constexpr u32 bank = 0xa44000;
    for (const auto& [game, saved, other, blocks] :
         {std::tuple{"rockn1", 2u, 5u, std::array<u8, 3>{0x86, 0x87, 0x88}},
          {"rockn2", 1u, 8u, {0x83, 0x84, 0x85}},
          {"rockn2", ~0u, 3u, {0xff, 0xff, 0xff}}}) {
        SCOPED_TRACE(std::string(game) + " bank " + std::to_string(saved));
        BoardRig board(game);
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        for (u32 block = 0; 0x1000000 + block * 0x400000 < samples.size(); ++block)
            samples[0x1000000 + block * 0x400000] = u8(0x80 | block);
        if (saved != ~0u) board.write<u16>(bank, u16(saved << 2));
        board.run_frames(1);
        const std::vector<u8> image = state_image_save();
        board.write<u16>(bank, u16(other << 2));
        board.run_frames(1);
        ASSERT_NE(window(), blocks);
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(window(), blocks) << "loaded";
        if (saved != ~0u) board.write<u16>(bank, u16(saved << 2));
        EXPECT_EQ(window(), blocks) << "the same bank again";
    }
}

// The YMZ280B's pair of words, at 0x800000 on Tetris Plus 2 and 0xa40000 on the Rock'n boards,
// takes the low byte only: the first word's is the register's number, the second's its data (here
// register 0xfe, the interrupt mask); a byte to either word's high half and a word past the pair
// reach neither.
TEST(Tetrisp2Probe, TheSoundPortsPairAtItsEnds) {
    struct Row {
        u32 offset;
        u16 data;
        bool byte;  // a byte at the offset, else a word
        u8 selected, mask;
    };
    const Row rows[] = {
        {0, 0x12fe, false, 0xfe, 0x00}, {0, 0x0055, true, 0xfe, 0x00},
        {1, 0x00fe, true, 0xfe, 0x00},  {2, 0xab5a, false, 0xfe, 0x5a},
        {2, 0x0077, true, 0xfe, 0x5a},  {3, 0x003c, true, 0xfe, 0x3c},
        {4, 0x00ff, false, 0xfe, 0x3c}, {4, 0x00ff, true, 0xfe, 0x3c},
        {5, 0x0081, true, 0xfe, 0x3c},  {0, 0x0000, false, 0x00, 0x3c},
    };
    for (const auto& [game, port] : {std::pair{"tetrisp2", 0x800000u}, {"rockn1", 0xa40000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << "offset " << row.offset << " <- 0x" << row.data);
            if (row.byte) {
                board.write<u8>(port + row.offset, u8(row.data));
            } else {
                board.write<u16>(port + row.offset, row.data);
            }
            const std::vector<u8> image = state_image_save();
            EXPECT_EQ(state_entry<u8>(image, "YMZ280B 0 current_register"), row.selected);
            EXPECT_EQ(state_entry<u8>(image, "YMZ280B 0 irq_mask"), row.mask);
        }
    }
}

TEST(Tetrisp2Probe, TheYmz280bPlaysAtFullLevel) {
    for (const char* game : {"tetrisp2", "rockn1", "rocknms"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels({{{"YMZ280B", 100}}});
    }
}

}  // namespace
}  // namespace vesk
