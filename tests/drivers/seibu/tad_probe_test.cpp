// Tad's Toki and Blood Bros. boards and their bootlegs against the values their descriptions give:
// every set pixel by pixel, the bootlegs' inverted and shuffled ROMs; each layer's tile under its
// scroll registers, upright and with Toki's flip; Toki's back playfield; sprites of each format,
// their flips, signed places, skips and end marks; which of two sprites is in front; Blood
// Bros.' sprites behind the foreground; the ports where the handlers read them; the frame's
// interrupt; the bootleg's sound levels.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/sprite_order_probe.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

const std::vector<u32> tad_x =
    run(3, 4, u32(-1)) + run(19, 4, u32(-1)) + run(515, 4, u32(-1)) + run(531, 4, u32(-1));

Layout tad_tiles(int set, int region, u32 bytes, u32 start, u32 count, int base) {
    return {set, region, bytes, start, count, {8, 12, 0, 4}, tad_x, run(0, 16, 32), 1024, base, 16};
}

TEST(TadProbe, EverySetPixelByPixel) {
    const std::vector<u32> text_x = run(3, 4, u32(-1)) + run(11, 4, u32(-1));
    {
        BoardRig board("toki");
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x20000,
                       0,
                       4096,
                       {0x80000, 0x80004, 0, 4},
                       text_x,
                       run(0, 8, 16),
                       128,
                       256,
                       16});
        expect_layout(tad_tiles(1, REGION_TYPE_GFX2, 0x100000, 0, 8192, 0));
        expect_layout(tad_tiles(2, REGION_TYPE_GFX3, 0x80000, 0, 4096, 512));
        expect_layout(tad_tiles(3, REGION_TYPE_GFX4, 0x80000, 0, 4096, 768));
    }
    {
        BoardRig board("bloodbro");
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x20000,
                       0,
                       4096,
                       {0, 4, 0x80000, 0x80004},
                       text_x,
                       run(0, 8, 16),
                       128,
                       1792,
                       16});
        expect_layout(tad_tiles(1, REGION_TYPE_GFX2, 0x100000, 0, 4096, 1024));
        expect_layout(tad_tiles(2, REGION_TYPE_GFX2, 0x100000, 0x80000, 4096, 1280));
        expect_layout(tad_tiles(3, REGION_TYPE_GFX3, 0x100000, 0, 8192, 0));
    }
    const std::vector<u32> x16 = run(0, 8) + run(128, 8);
    {
        BoardRig board("tokib");
        expect_layout({0,
                       REGION_TYPE_GFX1,
                       0x20000,
                       0,
                       4096,
                       {0xc0000, 0x80000, 0x40000, 0},
                       run(0, 8),
                       run(0, 8, 8),
                       64,
                       256,
                       16});
        expect_layout({1,
                       REGION_TYPE_GFX2,
                       0x100000,
                       0,
                       8192,
                       {0x600000, 0x400000, 0x200000, 0},
                       x16,
                       run(0, 16, 8),
                       256,
                       0,
                       16});
        for (const auto& [set, region, base] :
             {std::tuple{2, REGION_TYPE_GFX3, 512}, {3, REGION_TYPE_GFX4, 768}}) {
            expect_layout({set,
                           region,
                           0x80000,
                           0,
                           4096,
                           {0x300000, 0x200000, 0x100000, 0},
                           run(0, 8) + run(0x40000, 8),
                           run(0, 8, 8) + run(0x80000, 8, 8),
                           64,
                           base,
                           16});
        }
    }
    BoardRig board("weststry");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x20000,
                   0,
                   4096,
                   {0, 0x40000, 0x80000, 0xc0000},
                   run(0, 8),
                   run(0, 8, 8),
                   64,
                   256,
                   16});
    for (const auto& [set, start, base] : {std::tuple{1, 0u, 768}, {2, 0x80000u, 512}}) {
        expect_layout({set,
                       REGION_TYPE_GFX2,
                       0x100000,
                       start,
                       4096,
                       {0, 0x100000, 0x200000, 0x300000},
                       x16,
                       run(0, 16, 8),
                       256,
                       base,
                       16});
    }
    expect_layout({3,
                   REGION_TYPE_GFX3,
                   0x100000,
                   0,
                   8192,
                   {0, 0x200000, 0x400000, 0x600000},
                   x16,
                   run(0, 16, 8),
                   256,
                   0,
                   16});
}

// The bootlegs' sprite ROMs are inverted; Toki's bootleg's playfield ROMs have quarter q of each
// 8 KB group g at base[q] + 2 KB x g of its 128 KB block (base 0, 0x10000, 0x8000, 0x18000).
// Byte 0x0800 (group 0, quarter 1) so comes to 0x10000, element 0's row 8 in the lowest plane;
// 0x1000 to 0x8000, row 0's right half; 0x2000 (group 1) to 0x800, element 256's row 0.
TEST(TadProbe, TheBootlegsRomsAreTurnedBack) {
    {
        BoardRig board("tokib", graphics_with({{REGION_TYPE_GFX3, 0x0800, {0x80}},
                                               {REGION_TYPE_GFX3, 0x1000, {0x80}},
                                               {REGION_TYPE_GFX3, 0x2000, {0x80}}}));
        EXPECT_EQ(decoded_pen(1, 0, 0, 0), 15u) << "inverted sprites";
        EXPECT_EQ(decoded_pen(2, 0, 0, 8), 1u);
        EXPECT_EQ(decoded_pen(2, 0, 8, 0), 1u);
        EXPECT_EQ(decoded_pen(2, 256, 0, 0), 1u);
        EXPECT_EQ(decoded_pen(2, 0, 0, 0), 0u);
    }
    BoardRig board("weststry", graphics_with({}));
    EXPECT_EQ(decoded_pen(3, 0, 0, 0), 15u) << "inverted sprites";
    EXPECT_EQ(decoded_pen(1, 0, 0, 0), 0u);
}

// A Tad scroll value from a pair of words: bit 4 of the first is bit 8, bits 0-6 of the second
// bits 1-7 and its bit 7 bit 0. Playfield 1's x pair 5/6 (5 from 0x82) and y pair 13/14 (3 from
// 0x81); playfield 2's 21/22 (16 from 0x08). The x scrolls are taken at the frame's end.
void toki_scrolls(BoardRig& b) {
    const std::pair<u32, u16> words[] = {{6, 0x82}, {14, 0x81}, {22, 0x08}};
    for (const auto& [n, value] : words) b.write<u16>(0xa0000 + 2 * n, value);
}

// Tile column 3, row 2 of each playfield (word 67) at (48, 32), the text's cell (5, 10) (word 325)
// at (40, 80); flipped, every layer turns about the 256 x 256 screen.
TEST(TadProbe, EachLayersTileLandsWhereItsScrollsPutIt) {
    const auto tile = [](u32 address, u16 word) {
        return [=](BoardRig& b) { b.write<u16>(address, word); };
    };
    const auto toki_flip = [](BoardRig& b, bool flipped) {
        b.write<u16>(0xa0000 + 2 * 40, flipped ? 0x0000 : 0x8000);
        b.run_frames(1);
    };
    const auto scrolls_at = [](u32 address, std::vector<u16> words) {
        return [=](BoardRig& b) {
            for (u32 i = 0; i < words.size(); ++i) b.write<u16>(address + 2 * i, words[i]);
        };
    };
    const PlacedBoard boards[] = {
        {"toki",
         writes({toki_scrolls, tile(0x6e800 + 2 * 67, 0x6123), tile(0x6f000 + 2 * 67, 0x7123),
                 tile(0x6f800 + 2 * 325, 0x5123)}),
         toki_flip,
         {{"playfield 1", {2, 0x123, 6}, pixel(43, 29), pixel(212, 226)},
          {"playfield 2", {3, 0x123, 7}, pixel(32, 32), pixel(223, 223)},
          {"text", {0, 0x123, 5}, pixel(40, 80), pixel(215, 175)}},
         graphics_of(0xff)},
        // Bit 4 of words 5 and 13 is the scroll's bit 8: x 0x105 and y 0x103 bring tile column
        // 19, row 18 (word 595) of playfield 1 to (43, 29), in colour 11 (word 40 bit 15 set:
        // upright), from the frame after the writes.
        {"toki",
         writes({scrolls_at(0xa0000 + 2 * 5, {0x10, 0x82}),
                 scrolls_at(0xa0000 + 2 * 13, {0x10, 0x81}), tile(0x6e800 + 2 * 595, 0xb123),
                 [](BoardRig& b) {
                     b.write<u16>(0xa0000 + 2 * 40, 0x8000);
                     b.run_frames(1);
                 }}),
         {},
         {{"playfield 1 scrolled past 256", {2, 0x123, 11}, pixel(43, 29), {}}},
         graphics_of(0xff)},
        // The bootleg: playfield 1 at y = word 0 + 1, x = word 1 - 259; playfield 2 at
        // y = word 2 + 1, x = word 3 - 257.
        {"tokib",
         writes({scrolls_at(0x75004, {2, 264, 0xffff, 273}), tile(0x6e800 + 2 * 67, 0x6123),
                 tile(0x6f000 + 2 * 67, 0x7123), tile(0x6f800 + 2 * 325, 0x5123)}),
         {},
         {{"playfield 1", {2, 0x123, 6}, pixel(43, 29), {}},
          {"playfield 2", {3, 0x123, 7}, pixel(32, 32), {}},
          {"text", {0, 0x123, 5}, pixel(40, 80), {}}},
         graphics_of(0xff)},
        // Blood Bros.: background x, y and foreground x, y from scroll words 16-19; Sky
        // Smasher's from 8-11.
        {"bloodbro",
         writes({scrolls_at(0xc0000 + 2 * 16, {5, 3, 7, 2}), tile(0x8c000 + 2 * 67, 0x6123),
                 tile(0x8d000 + 2 * 67, 0x7123), tile(0x8d800 + 2 * 325, 0x5123)}),
         {},
         {{"background", {1, 0x123, 6}, pixel(43, 29), {}},
          {"foreground", {2, 0x123, 7}, pixel(41, 30), {}},
          {"text", {0, 0x123, 5}, pixel(40, 80), {}}},
         graphics_of(0xff)},
        {"skysmash",
         writes({scrolls_at(0xc0000 + 2 * 8, {5, 3, 7, 2}), tile(0x8c000 + 2 * 67, 0x6123),
                 tile(0x8d000 + 2 * 67, 0x7123), tile(0x8d800 + 2 * 325, 0x5123)}),
         {},
         {{"background", {1, 0x123, 6}, pixel(43, 29), {}},
          {"foreground", {2, 0x123, 7}, pixel(41, 30), {}},
          {"text", {0, 0x123, 5}, pixel(40, 80), {}}},
         graphics_of(0xff)},
        // Each board's words beside its own four (Blood Bros. 15 and 20, Sky Smasher 7 and 12)
        // and the other board's four move neither layer from (48, 32), column 3, row 2.
        {"bloodbro",
         writes({scrolls_at(0xc0000 + 2 * 15, {0xffff}), scrolls_at(0xc0000 + 2 * 20, {0xffff}),
                 scrolls_at(0xc0000 + 2 * 8, {5, 3, 7, 2}), tile(0x8c000 + 2 * 67, 0x6123),
                 tile(0x8d000 + 2 * 67, 0x7123)}),
         {},
         {{"background beside its words", {1, 0x123, 6}, pixel(48, 32), {}},
          {"foreground beside its words", {2, 0x123, 7}, pixel(48, 32), {}}},
         graphics_of(0xff)},
        {"skysmash",
         writes({scrolls_at(0xc0000 + 2 * 7, {0xffff}), scrolls_at(0xc0000 + 2 * 12, {0xffff}),
                 scrolls_at(0xc0000 + 2 * 16, {5, 3, 7, 2}), tile(0x8c000 + 2 * 67, 0x6123),
                 tile(0x8d000 + 2 * 67, 0x7123)}),
         {},
         {{"background beside its words", {1, 0x123, 6}, pixel(48, 32), {}},
          {"foreground beside its words", {2, 0x123, 7}, pixel(48, 32), {}}},
         graphics_of(0xff)},
        {"weststry",
         writes({tile(0x8c000 + 2 * 67, 0x6123), tile(0x8d000 + 2 * 67, 0x7123)}),
         {},
         {{"background", {1, 0x123, 6}, pixel(48, 32), {}},
          {"foreground", {2, 0x123, 7}, pixel(48, 32), {}}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// A program of the test's own writes playfield 1's x scroll (pair 5/6) as 5 when the frame's
// interrupt comes and as 16 some lines into the next frame: the frame drawn shows 5 above the
// line of the second write and 16 from it down. A solid column of tiles (column 3) shows it: its
// pixel 33 is solid only under the scroll of 16.
TEST(TadProbe, TokisXScrollChangesFromTheLineItIsWrittenOn) {
    const auto words = [](std::initializer_list<u16> list) {
        std::vector<u8> bytes;
        for (const u16 w : list) bytes.insert(bytes.end(), {u8(w >> 8), u8(w)});
        return bytes;
    };
    BoardRig board("toki", [&](const RomFile& file, std::span<u8> bytes) {
        region_with(REGION_TYPE_CPU1,
                    {{0x000, words({0x0006, 0xd000, 0x0000, 0x0400})},
                     {0x064, words({0x0000, 0x0500})},
                     // the control word, then wait with the interrupts open
                     {0x400, words({0x33fc, 0x8100, 0x000a, 0x0050, 0x46fc, 0x2000, 0x60fe})},
                     // x 5; count down 0x1200; x 16
                     {0x500, words({0x33fc, 0x0082, 0x000a, 0x000c, 0x223c, 0x0000, 0x1200, 0x5381,
                                    0x66fc, 0x33fc, 0x0008, 0x000a, 0x000c, 0x4e73})}})(file,
                                                                                        bytes);
        const int region = file.region->region;
        if (region >= REGION_TYPE_GFX1 && region <= REGION_TYPE_GFX8)
            std::ranges::fill(bytes, 0xff);
    });
    fill_element(2, 1, 1);
    for (u32 row = 0; row < 32; ++row) board.write<u16>(0x6e800 + 2 * (row * 32 + 3), 1);
    board.run_frames(4);
    std::vector<int> changes;
    bool solid_above = false;
    for (int y = 0; y <= 239; ++y) {
        const bool solid = board.color_at(33, y) == 512 + 1;
        if (y == 0 || solid != solid_above) changes.push_back(solid ? y : -y - 1);
        solid_above = solid;
    }
    // Not solid from line 0, then solid from one line on to the bottom.
    ASSERT_EQ(changes.size(), 2u) << testing::PrintToString(changes);
    EXPECT_EQ(changes[0], -1);
    EXPECT_GT(changes[1], 0);
}

// The Toki bootleg's sprite list is 0x7180e-0x71e45, 199 entries of four words: an entry at its
// first place and the same words at its last (0x71e3e) land at one place, the words one entry
// on (0x71e46, past it) nowhere. The entries between, all zero, are skipped by their word 2.
TEST(TadProbe, TheTokiBootlegsSpriteListEndsAtItsLastEntry) {
    const auto landing = [](u32 at) {
        BoardRig board("tokib", graphics_of(0xff));
        const u16 words[] = {100, 0x0123, 3 << 12, 40};
        for (u32 w = 0; w < 4; ++w) board.write<u16>(at + 2 * w, words[w]);
        board.run_frames(1);
        return corner_of({1, 0x123, 3});
    };
    const Rectangle first = landing(0x7180e);
    EXPECT_NE(first, nowhere);
    EXPECT_EQ(landing(0x7180e + 8 * 198), first);
    EXPECT_EQ(landing(0x7180e + 8 * 199), nowhere);
}

// Toki's sprite list 0x6d800-0x6dfff and Blood Bros.' 0x8b000-0x8bfff, 256 and 512 entries of
// four words: an entry at the first place and the same words at the last land at one place, the
// words one entry on (Toki's palette RAM, Blood Bros.' background RAM) show no sprite.
TEST(TadProbe, EachSpriteListEndsAtItsLastEntry) {
    const struct {
        const char* game;
        u32 first, last;
        std::array<u16, 4> words;
        ElementUse element;
        bool buffered;  // Toki draws the copy taken at the frame's end, upright by word 40
    } lists[] = {
        {"toki", 0x6d800, 0x6dff8, {0x0012, 0x3123, 0x0020, 0x0010}, {1, 0x123, 3}, true},
        {"bloodbro", 0x8b000, 0x8bff8, {3, 0x0123, 40, 50}, {3, 0x123, 3}, false},
    };
    for (const auto& l : lists) {
        const auto landing = [&](u32 at) {
            BoardRig board(l.game, graphics_of(0xff));
            for (u32 w = 0; w < 4; ++w) board.write<u16>(at + 2 * w, l.words[w]);
            if (l.buffered) {
                board.write<u16>(0xa0000 + 2 * 40, 0x8000);
                board.run_frames(1);
            }
            return corner_of(l.element);
        };
        const Rectangle first = landing(l.first);
        EXPECT_NE(first, nowhere) << l.game;
        EXPECT_EQ(landing(l.last), first) << l.game;
        EXPECT_EQ(landing(l.last + 8), nowhere) << l.game;
    }
}

// Word 40 bit 8 puts playfield 1 at the back: with both playfields solid at (50, 40) the other
// shows.
TEST(TadProbe, TokisControlWordChoosesTheBackPlayfield) {
    for (const auto& [control, shown] :
         {std::pair{u16(0x8100), 768u + 1}, {u16(0x8000), 512u + 1}}) {
        BoardRig board("toki", graphics_of(0xff));
        fill_element(2, 1, 1);
        fill_element(3, 1, 1);
        board.write<u16>(0x6e800 + 2 * (2 * 32 + 3), 0x0001);
        board.write<u16>(0x6f000 + 2 * (2 * 32 + 3), 0x0001);
        board.write<u16>(0xa0000 + 2 * 40, control);
        board.run_frames(1);
        board.draw();
        EXPECT_EQ(board.color_at(50, 40), shown) << std::hex << control;
    }
}

// Toki's sprites, from the list buffered at the frame's end: x = (word 0 & 0xf0) + word 2 and
// y = (word 0 & 0x0f) x 16 + word 3, nine bits each, those past 256 less 512; word 2 bit 15 is
// the code's bit 12; flipped, (240 - x, 240 - y) with flip x inverted and flip y set.
TEST(TadProbe, TokisSpritesLandWhereTheirWordsPutThem) {
    const auto sprite = [](std::array<u16, 4> words) {
        return [=](BoardRig& b) {
            b.write<u16>(0xa0000 + 2 * 40, 0x8000);
            for (u32 w = 0; w < 4; ++w) b.write<u16>(0x6d800 + 8 * 5 + 2 * w, words[w]);
            b.run_frames(1);
        };
    };
    const auto flip = [](BoardRig& b, bool flipped) {
        b.write<u16>(0xa0000 + 2 * 40, flipped ? 0x0000 : 0x8000);
        b.run_frames(1);
    };
    const PlacedBoard boards[] = {
        {"toki",
         sprite({0x0012, 0x3123, 0x0020, 0x0010}),
         flip,
         {{"sprite", {1, 0x123, 3}, pixel(48, 48), pixel(207, 207)}},
         graphics_of(0xff)},
        {"toki",
         sprite({0x0112, 0x3123, 0x8020, 0x0010}),
         flip,
         {{"mirrored, code bit 12", {1, 0x1123, 3}, pixel(63, 48), pixel(192, 207)}},
         graphics_of(0xff)},
        {"toki",
         sprite({0x0100, 0x3123, 0x01f8, 0x0030}),
         {},
         {{"x -8, mirrored", {1, 0x123, 3}, pixel(7, 48), {}}},
         graphics_of(0xff)},
        {"toki",
         sprite({0x0012, 0xb123, 0x0020, 0x0010}),
         {},
         {{"colour 11", {1, 0x123, 11}, pixel(48, 48), {}}},
         graphics_of(0xff)},
        {"toki",
         sprite({0x0012, 0x3123, 0xf000, 0x0010}),
         {},
         {{"word 2 0xf000: skipped", {1, 0x123, 3}, nowhere, {}}},
         graphics_of(0xff)},
        // The bootleg's: y = 239 - word 0, the code and flip in word 1, colour in word 2, x in
        // word 3; word 0 0xf100 ends the list.
        {"tokib",
         [](BoardRig& b) {
             const u16 words[] = {100, 0x4123, 0x3000, 40,     0xf100, 0,
                                  0,   0,      100,    0x0124, 0x3000, 80};
             for (u32 i = 0; i < 12; ++i) b.write<u16>(0x7180e + 2 * i, words[i]);
             b.run_frames(1);
         },
         {},
         {{"mirrored at (40, 139)", {1, 0x123, 3}, pixel(55, 139), {}},
          {"after the end", {1, 0x124, 3}, nowhere, {}}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// Blood Bros.' sprites: word 0 0x0110 is 3 columns of 2 rows from tile 0x40, down each column in
// turn; x 0x1f0 is -16; flipped both ways the first tile is at the far corner.
TEST(TadProbe, BloodBrosSpritesRunDownTheirColumns) {
    const auto sprite = [](std::array<u16, 4> words) {
        return [=](BoardRig& b) {
            for (u32 w = 0; w < 4; ++w) b.write<u16>(0x8b000 + 8 * 3 + 2 * w, words[w]);
        };
    };
    const PlacedBoard boards[] = {
        {"bloodbro",
         sprite({0x0112, 0x0040, 40, 50}),
         {},
         {{"0x40", {3, 0x40, 2}, pixel(40, 50), {}},
          {"0x41 below it", {3, 0x41, 2}, pixel(40, 66), {}},
          {"0x42 in the next column", {3, 0x42, 2}, pixel(56, 50), {}},
          {"0x45 last", {3, 0x45, 2}, pixel(72, 66), {}}},
         graphics_of(0xff)},
        {"bloodbro",
         sprite({0x0082, 0x0040, 0x1f0, 50}),
         {},
         {{"x -16: the second column at 0", {3, 0x41, 2}, pixel(0, 50), {}}},
         graphics_of(0xff)},
        {"bloodbro",
         sprite({0x6092, 0x0040, 40, 50}),
         {},
         {{"both flips: 0x40", {3, 0x40, 2}, pixel(71, 81), {}},
          {"both flips: 0x43", {3, 0x43, 2}, pixel(55, 65), {}}},
         graphics_of(0xff)},
        // Each flip alone on the 3 x 2 sprite, in colour 10: mirrored, the columns run from the
        // right; upside down, each column's rows from the bottom.
        {"bloodbro",
         sprite({0x211a, 0x0040, 40, 50}),
         {},
         {{"flip x: 0x40", {3, 0x40, 10}, pixel(87, 50), {}},
          {"flip x: 0x45", {3, 0x45, 10}, pixel(55, 66), {}}},
         graphics_of(0xff)},
        {"bloodbro",
         sprite({0x411a, 0x0040, 40, 50}),
         {},
         {{"flip y: 0x40", {3, 0x40, 10}, pixel(40, 81), {}},
          {"flip y: 0x45", {3, 0x45, 10}, pixel(72, 65), {}}},
         graphics_of(0xff)},
        // A column of three rows from y 0x1f0, -16: its third tile at 16, the first visible line.
        {"bloodbro",
         sprite({0x0022, 0x0040, 40, 0x1f0}),
         {},
         {{"y -16: the third row at 16", {3, 0x42, 2}, pixel(40, 16), {}}},
         graphics_of(0xff)},
        {"bloodbro",
         sprite({0x8002, 0x0040, 40, 50}),
         {},
         {{"bit 15: not drawn", {3, 0x40, 2}, nowhere, {}}},
         graphics_of(0xff)},
        // West Story's: y = 240 - word 0's low byte, code bits 11 and 12 crossed, colour, flips
        // and x in words 2 and 3.
        {"weststry",
         sprite({100, 0x0800, 0x2200, 40}),
         {},
         {{"code 0x1000, mirrored", {3, 0x1000, 2}, pixel(55, 140), {}}},
         graphics_of(0xff)},
        {"weststry",
         sprite({100, 0x1000, 0x3400, 40}),
         {},
         {{"code 0x800, upside down", {3, 0x800, 3}, pixel(40, 155), {}}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

TEST(TadProbe, TheFirstOrLastOfTwoSpritesIsInFront) {
    const auto toki = [](BoardRig& b, int entry, u32 code, u32 color) {
        const u16 words[] = {0x0012, u16(color << 12 | code), 0x0020, 0x0010};
        for (u32 w = 0; w < 4; ++w) b.write<u16>(0x6d800 + 8 * u32(3 * entry) + 2 * w, words[w]);
        b.write<u16>(0xa0000 + 2 * 40, 0x8000);
        b.run_frames(1);
    };
    const auto tokib = [](BoardRig& b, int entry, u32 code, u32 color) {
        const u16 words[] = {100, u16(code), u16(color << 12), 40};
        for (u32 w = 0; w < 4; ++w) b.write<u16>(0x7180e + 8 * u32(entry) + 2 * w, words[w]);
        b.run_frames(1);
    };
    const auto bloodbro = [](BoardRig& b, int entry, u32 code, u32 color) {
        const u16 words[] = {u16(color), u16(code), 40, 50};
        for (u32 w = 0; w < 4; ++w) b.write<u16>(0x8b000 + 8 * u32(5 * entry) + 2 * w, words[w]);
    };
    const SpriteOrder orders[] = {
        {"toki", {1, 1}, toki, 52, 52, 0, graphics_of(0xff)},
        {"tokib", {1, 1}, tokib, 44, 143, 1, graphics_of(0xff)},
        {"bloodbro", {3, 3}, bloodbro, 44, 54, 0, graphics_of(0xff)},
    };
    expect_sprite_orders(orders);
}

// At (44, 54): a solid background and foreground tile (code 1, tile column 2, row 3), a sprite of
// code 0x10 at (40, 50) in colour 3, and the text's cell (5, 6). Word 0 bit 11 puts the sprite
// behind the foreground; an entry behind it marks its pixels so that a later one is hidden
// there too.
TEST(TadProbe, BloodBrosSpritesStandBehindTheForegroundByBit11) {
    constexpr u32 sprite = 3 * 16 + 1, fore = 1280 + 1, text = 1792 + 1;
    const struct {
        const char* what;
        bool fore_solid, text_solid;
        std::vector<u16> entries;  // word 0 of each entry in turn, all at one place
        u32 shown;
    } cases[] = {
        {"over the background", false, false, {0x0003}, sprite},
        {"over the foreground", true, false, {0x0003}, sprite},
        {"behind the foreground", true, false, {0x0803}, fore},
        {"behind, over the background alone", false, false, {0x0803}, sprite},
        {"under the text", true, true, {0x0003}, text},
        {"a later entry, hidden where one behind lay", true, false, {0x0803, 0x0004}, fore},
        {"a later entry, under one behind", false, false, {0x0803, 0x0004}, sprite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("bloodbro", graphics_of(0xff));
        fill_element(1, 1, 1);
        if (c.fore_solid) fill_element(2, 1, 1);
        if (c.text_solid) fill_element(0, 1, 1);
        fill_element(3, 0x10, 1);
        board.write<u16>(0x8c000 + 2 * 98, 1);
        board.write<u16>(0x8d000 + 2 * 98, 1);
        board.write<u16>(0x8d800 + 2 * 197, 1);
        for (u32 n = 0; n < c.entries.size(); ++n) {
            const u16 words[] = {c.entries[n], 0x10, 40, 50};
            for (u32 w = 0; w < 4; ++w) board.write<u16>(0x8b000 + 8 * n + 2 * w, words[w]);
        }
        board.draw();
        EXPECT_EQ(board.color_at(44, 54), c.shown);
    }
}

TEST(TadProbe, ThePortsAreReadWhereTheHandlersReadThem) {
    expect_port_reads("toki", {{0xc0000, 1}, {0xc0002, 2}, {0xc0004, 3}}, 16);
    expect_port_reads("tokib", {{0xc0000, 0}, {0xc0002, 1}, {0xc0004, 2}}, 16);
    expect_port_reads("bloodbro", {{0xe0000, 1}, {0xe0002, 2}, {0xe0004, 3}}, 16);
    expect_port_reads("skysmash", {{0xe0000, 1}, {0xe0002, 2}, {0xe0004, 3}}, 16);
    expect_port_reads("weststry", {{0xc1000, 0}, {0xc1002, 1}, {0xc1004, 2}}, 16);
}

TEST(TadProbe, EachMainCpuTakesItsLevelAFrame) {
    for (const auto& [game, level, stack] : {std::tuple{"toki", u16{1}, 0x6d000u},
                                             {"tokib", u16{6}, 0x6d000u},
                                             {"bloodbro", u16{4}, 0x8a000u},
                                             {"skysmash", u16{2}, 0x8a000u},
                                             {"weststry", u16{6}, 0x8a000u}}) {
        SCOPED_TRACE(game);
        const InterruptLog log{stack, stack - 0x1000};
        BoardRig board(game, log.split_program());
        board.run_frames(2);
        const size_t before = log.logged(board, 16).size();
        board.run_frames(4);
        EXPECT_EQ(log.logged(board, 16), std::vector<u16>(before + 4, level));
    }
}

// The Toki bootleg's MSM5205 takes a sample 384000 / 96 = 4000 times a second, two from each byte,
// and asks its Z80 for the next byte with an NMI: 2000 a second, once its reset line (bit 3 at
// 0xe000) is low. A program of the test's own counts them.
TEST(TadProbe, TheTokiBootlegsSpeechAsksForAByteEveryTwoSamples) {
    const Z80Counters counters{.stack = 0xf700,
                               .nmi = 0xf000,
                               .irq = 0xf001,
                               .enable = 0xe000,
                               .enable_value = 0,
                               .ei = false};
    BoardRig board("tokib", counters.program(REGION_TYPE_CPU2));
    board.run_frames(2);
    EXPECT_NEAR(counters.taken_over(board, 1, 6).nmis, 2000.0 * 6 / 60, 3);
}

TEST(TadProbe, TheTokiBootlegsChipsMixAtTheirLevels) {
    BoardRig board("tokib");
    expect_channel_levels({{{"YM3812", 60}, {"MSM5205", 60}}});
}

}  // namespace
}  // namespace vesk
