// The Technos 68000 boards (Double Dragon 3, The Combatribes, WWF Superstars, Block Out and WWF
// WrestleFest) against their descriptions: each layer where its words put it, its scroll
// registers at their addresses, and the layouts pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

void fill_words(BoardRig& board, u32 from, u32 bytes, u16 value) {
    for (u32 at = from; at < from + bytes; at += 2) board.write<u16>(at, value);
}

// WWF Superstars: background tile (col 2, row 2) is quadrant index 0x22, two words at 0x0c0088;
// code 0x123 in colour 5 at (32, 32). The scroll words at 0x180004 (x) and 0x180006 (y) move it
// to (32 - x, 32 - y).
TEST(WwfsstarProbe, TheScrollWordsMoveTheBackgroundEachItsOwnWay) {
    struct Case {
        u16 x, y;
        Rectangle corner;
    } const cases[] = {
        {0, 0, pixel(32, 32)},
        {5, 0, pixel(27, 32)},
        {0, 9, pixel(32, 23)},
        {5, 9, pixel(27, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        BoardRig board("wwfsstar");
        fill_element(0, 0, 0);
        fill_words(board, 0x080000, 0x1000, 0);
        fill_words(board, 0x100000, 0x400, 0);
        fill_words(board, 0x0c0000, 0x1000, 0);
        board.write<u16>(0x0c0088, 0x51);  // colour 5, code bits 8-11 = 1
        board.write<u16>(0x0c008a, 0x23);
        board.write<u16>(0x180004, c.x);
        board.write<u16>(0x180006, c.y);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 5}), c.corner);
    }
}

struct Pen {
    int x, y;
    u32 color;
};

// WWF WrestleFest's four scroll words (1, 2, 3, 4 at 0x100000-0x100006): with the priority
// register at 0x78 bg0 takes words 0 and 1 and bg1 words 2 and 3; otherwise bg1 takes words 0 and
// 1 and bg0 words 2 and 3. bg0's cell (5, 3) stands at (80, 48) unscrolled, bg1's (6, 3) at (96,
// 48).
TEST(WwfwfestProbe, ThePriorityRegisterSaysWhichBackgroundTakesWhichScroll) {
    struct Case {
        u16 pri;
        Rectangle bg0, bg1;
    } const cases[] = {
        {0x78, pixel(79, 46), pixel(93, 44)},
        {0x7b, pixel(77, 44), pixel(95, 46)},
        {0x7c, pixel(77, 44), pixel(95, 46)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pri);
        BoardRig board("wwfwfest");
        fill_words(board, 0x080000, 0x1000, 0);
        fill_words(board, 0x082000, 0x1000, 0);
        fill_words(board, 0x0c0000, 0x2000, 0);
        board.write<u16>(0x140010, c.pri);
        for (u16 word = 0; word < 4; ++word) board.write<u16>(0x100000 + 2 * word, word + 1);
        board.write<u16>(0x080000 + 4 * 101, 0x03);
        board.write<u16>(0x080000 + 4 * 101 + 2, 0x234);
        board.write<u16>(0x082000 + 2 * 102, 0x5235);
        fill_element(0, 0, 0);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x234, .color = 3}), c.bg0);
        EXPECT_EQ(corner_of({.set = 3, .code = 0x235, .color = 5}), c.bg1);
    }
}

// Four planes a quarter of the region apart (the top one first), a row a byte, the right half 16
// bytes on: pixels 0-3 of planes 0-3 and pixel 8 of plane 3 set, pens 8, 4, 2, 1 and 1.
void quarter_planes(std::vector<GraphicsBytes>& fills, int region, u32 quarter, u32 code) {
    const u32 at = code * 32;
    fills.push_back({region, at, {0x80}});
    fills.push_back({region, quarter + at, {0x40}});
    fills.push_back({region, 2 * quarter + at, {0x20}});
    fills.push_back({region, 3 * quarter + at, {0x10}});
    fills.push_back({region, 3 * quarter + at + 16, {0x80}});
}

void expect_quarter_pens(BoardRig& board, int x, int y, u32 first, bool opaque) {
    for (const Pen& p : {Pen{x, y, first + 8},
                         {x + 1, y, first + 4},
                         {x + 2, y, first + 2},
                         {x + 3, y, first + 1},
                         {x + 8, y, first + 1}}) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    }
    if (opaque) {
        EXPECT_EQ(board.color_at(x + 4, y), first) << "at " << x + 4 << ", " << y;
    }
}

// WWF WrestleFest, its priority register at 0x7b (bg0, bg1, sprites, text). The tiles (planes at
// bits 8, 0, 0x200008 and 0x200000 from the top down, a row two bytes, the right half 32 bytes
// on): bg0's cell (5, 3) at (80, 48), code 0x234 in colour 3 of set 2 (base 4096); bg1's cell
// (6, 3) at (96, 48), code 0x235 in colour 5 of set 3 (base 3072). A sprite (planes a quarter of
// the region apart, a row a byte, bit 7 leftmost) of code 0x123 in colour 3 at base 1024, at x =
// 100 and y = (0x100 - 0x80) - 16, once the frame's end has buffered its RAM. With the screen
// flipped (0x10000a bit 0) each stands turned round.
TEST(WwfwfestProbe, EachLayerShowsItsPixelsWhereItsWordsSay) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        std::vector<GraphicsBytes> fills;
        for (const u32 code : {0x234u, 0x235u}) {
            const u32 at = code * 64;
            fills.push_back({REGION_TYPE_GFX3, at, {0x40, 0x80}});  // pixel 1 pen 4, 0 pen 8
            fills.push_back({REGION_TYPE_GFX3, at + 32, {0x80}});   // pixel 8 pen 4
            fills.push_back({REGION_TYPE_GFX3, 0x40000 + at, {0x10, 0x20}});  // pen 1, pen 2
        }
        quarter_planes(fills, REGION_TYPE_GFX2, 0x200000, 0x123);
        BoardRig board("wwfwfest", graphics_with(fills));
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        fill_words(board, 0x080000, 0x1000, 0);
        fill_words(board, 0x082000, 0x1000, 0);
        fill_words(board, 0x0c0000, 0x4000, 0);
        board.write<u16>(0x140010, 0x7b);
        board.write<u16>(0x10000a, flipped ? 1 : 0);
        board.write<u16>(0x080000 + 4 * 101, 0x03);
        board.write<u16>(0x080000 + 4 * 101 + 2, 0x234);
        board.write<u16>(0x082000 + 2 * 102, 0x5235);
        for (const auto& [word, value] :
             {std::pair{0, 0x80}, {1, 0x01}, {2, 0x23}, {3, 0x01}, {4, 0x03}, {5, 100}}) {
            board.write<u16>(0x0c2000 + 2 * u32(word), u16(value));
        }
        board.run_frames(1);
        board.draw();
        // Flipped, each layer turns round within the 320 x 256 screen; the sprite stands at
        // (0x130 - x, 0xf0 - y) turned round, which is the same.
        const auto at = [flipped](int x, int y, u32 color) {
            return flipped ? Pen{319 - x, 255 - y, color} : Pen{x, y, color};
        };
        const u32 bg0 = 4096 + 3 * 16, bg1 = 3072 + 5 * 16, obj = 1024 + 3 * 16;
        for (const Pen& p :
             {at(80, 48, bg0 + 8), at(81, 48, bg0 + 4), at(82, 48, bg0 + 2), at(83, 48, bg0 + 1),
              at(84, 48, bg0), at(88, 48, bg0 + 4), at(96, 48, bg1 + 8), at(97, 48, bg1 + 4),
              at(98, 48, bg1 + 2), at(99, 48, bg1 + 1), at(100, 49, 4096), at(104, 48, bg1 + 4),
              at(100, 112, obj + 8), at(101, 112, obj + 4), at(102, 112, obj + 2),
              at(103, 112, obj + 1), at(108, 112, obj + 1)}) {
            EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
        }
    }
}

// Double Dragon 3 and The Combatribes: the background's cell (5, 3), code 0x234 (0x1234 with the
// tile bank's bit 0) in colour 3 + 16 of set 0 (base 256), moved by its scroll words at 0x0c0004
// (x 3) and 0x0c0006 (y 5) to (77, 43); the foreground's cell (6, 3), code 0x235 in colour 5, by
// 0x0c0000 (x 2) and 0x0c0002 (y 1) to (94, 47); a sprite of code 0x123 in colour 3 of set 1
// at (100, 0xf0 - 0x70). The scroll block's words 4, 5 and 7 hold nothing, and of word 6 only
// bit 0 picks tiles: with 0x7f7f written to the three and word 6's other bits all set, every
// layer stands where it did.
TEST(Ddragon3Probe, EachLayerShowsItsPixelsWhereItsWordsSay) {
    struct Case {
        const char* game;
        u32 sprites;
        u16 tile_bank;
        bool other_words;
    } const cases[] = {
        {"ddragon3", 0x180000, 0, false}, {"ddragon3", 0x180000, 1, false},
        {"ctribe", 0x081000, 0, false},   {"ddragon3", 0x180000, 0, true},
        {"ddragon3", 0x180000, 1, true},  {"ctribe", 0x081000, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " bank " + std::to_string(c.tile_bank) +
                     (c.other_words ? ", the other words written" : ""));
        std::vector<GraphicsBytes> fills;
        quarter_planes(fills, REGION_TYPE_GFX1, 0x40000, c.tile_bank ? 0x1234 : 0x234);
        quarter_planes(fills, REGION_TYPE_GFX1, 0x40000, 0x235);
        quarter_planes(fills, REGION_TYPE_GFX2, 0x100000, 0x123);
        BoardRig board(c.game, graphics_with(fills));
        fill_words(board, 0x080000, 0x1000, 0);
        fill_words(board, 0x082000, 0x800, 0);
        fill_words(board, c.sprites, 0x1000, 0);
        for (const auto& [offset, value] : {std::pair{0, 2}, {2, 1}, {4, 3}, {6, 5}}) {
            board.write<u16>(0x0c0000 + u32(offset), u16(value));
        }
        board.write<u16>(0x0c000c, u16(c.tile_bank | (c.other_words ? 0xfffe : 0)));
        if (c.other_words) {
            for (const u32 word : {4u, 5u, 7u}) board.write<u16>(0x0c0000 + 2 * word, 0x7f7f);
        }
        board.write<u16>(0x082000 + 2 * 101, 0x3234);
        board.write<u16>(0x080000 + 4 * 102, 0x05);
        board.write<u16>(0x080000 + 4 * 102 + 2, 0x235);
        for (const auto& [word, value] :
             {std::pair{0, 0x70}, {1, 0x01}, {2, 0x23}, {3, 0x01}, {4, 0x03}, {5, 100}}) {
            board.write<u16>(c.sprites + 2 * u32(word), u16(value));
        }
        board.draw();
        expect_quarter_pens(board, 77, 43, 256 + 19 * 16, true);
        expect_quarter_pens(board, 94, 47, 256 + 5 * 16, false);
        expect_quarter_pens(board, 100, 128, 3 * 16, false);
    }
}

// Block Out: plane A's word 256 x 20 + 30 holds the pixels (60, 20) and (61, 20), the high byte
// on the left; where its byte is 0, plane B's byte (word 0x10000 on) shows, 256 up the palette.
// The overlay's word 64 x 20 + 8 holds (64, 20) to (71, 20) in its low byte, bit 7 leftmost.
TEST(BlockoutProbe, ThePlanesAndTheOverlayPixelByPixel) {
    BoardRig board("blockout");
    fill_words(board, 0x180000, 0x40000, 0);
    fill_words(board, 0x200000, 0x8000, 0);
    const u32 word = 256 * 20 + 30;
    board.write<u16>(0x180000 + 2 * word, 0x0500);
    board.write<u16>(0x1a0000 + 2 * word, 0x0907);
    board.write<u16>(0x200000 + 2 * (64 * 20 + 8), 0x8081);
    board.draw();
    for (const Pen& p : {Pen{60, 20, 5},
                         {61, 20, 256 + 7},
                         {62, 20, 256},
                         {64, 20, 512},
                         {65, 20, 256},
                         {71, 20, 512},
                         {72, 20, 256},
                         {56, 20, 256}}) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    }
}

// The levels each board's main CPU takes, in their order from the start: Double Dragon 3, The
// Combatribes and Block Out level 5 on the frame's first call and 6 on its last, WWF WrestleFest 2
// and 3; WWF Superstars' line counter level 6 on its 12th step and 5 on its 22nd.
TEST(Technos68000Probe, EachBoardsMainCpuTakesItsLevelsInTheirOrder) {
    struct Case {
        const char* game;
        std::vector<u16> levels;
        InterruptLog log{0x1c3ff0, 0x1c0000};
    } const cases[] = {
        {"ddragon3", {5, 6, 5, 6}},
        {"ctribe", {5, 6, 5, 6}},
        {"blockout", {5, 6, 5, 6}, {0x1ffff0, 0x1f4000}},
        {"wwfwfest", {2, 3, 2, 3}},
        {"wwfsstar", {6, 5, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(3);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

// A one-tile strip partly off each edge of the 320 x 240 screen (lines 8-239 shown), in each of
// its own flips (word 1 bits 4 and 3): x = word 5's low byte plus 256 with word 1 bit 2, less 512
// above 0x17f; y = 0xf0 - word 0's low byte. On both maps' sprite RAMs.
TEST(Ddragon3Probe, AStripPartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 316, 100, 3, 0, 4, 0, 319, 100},
        {"top", 100, 2, 0, 6, 0, 5, 100, 8},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    for (const auto& [game, sprites] : {std::pair{"ddragon3", 0x180000u}, {"ctribe", 0x081000u}}) {
        expect_sprite_edges(
            game, edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const u32 x = u32(e.x) & 0x1ff;
                const u16 words[] = {u16(0xf0 - e.y),
                                     u16(0x01 | flip_x << 4 | flip_y << 3 | (x >> 8) << 2),
                                     0x23,
                                     0x01,
                                     0x05,
                                     u16(x & 0xff)};
                for (u32 w = 0; w < 6; ++w) b.write<u16>(sprites + 2 * w, words[w]);
            },
            graphics_with({}));
    }
}

// WWF Superstars: a one-tile sprite partly off each edge of the 256 x 256 screen, in each of its
// own flips (word 2 bits 7 and 6), upright and with the screen flipped (0x18000a bit 0). A place
// is ((0x100 - the 9-bit byte) & 0x1ff) - 16 on each axis, bit 8 of y in word 1 bit 2 and of x in
// bit 3; the colour in word 1 bits 4-7.
TEST(WwfsstarProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 252, 100, 3, 0, 4, 0, 255, 100},
        {"top", 100, -4, 0, 4, 0, 3, 100, 0},
        {"bottom", 100, 252, 0, 3, 0, 4, 100, 255},
    };
    const auto byte_for = [](int place) { return u32(0x100 - (place + 16)) & 0x1ff; };
    expect_sprite_edges(
        "wwfsstar", edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u32 x = byte_for(e.x), y = byte_for(e.y);
            const u16 words[] = {u16(y & 0xff), u16(0x51 | (y >> 8) << 2 | (x >> 8) << 3),
                                 u16(0x01 | flip_y << 6 | flip_x << 7), 0x23, u16(x & 0xff)};
            for (u32 w = 0; w < 5; ++w) b.write<u16>(0x100000 + 2 * w, words[w]);
        },
        graphics_with({}), [](BoardRig& b) { b.write<u16>(0x18000a, 1); });
}

// WrestleFest: a one-tile strip partly off each edge of the 320 x 256 screen (lines 8-247 shown),
// in each of its own flips (word 1 bits 4 and 3), upright and with the screen flipped (0x10000a
// bit 0). x = word 5's byte over word 1 bit 2, less 512 above 0x1f0; y = ((0x100 - the 9-bit
// byte of word 0 over word 1 bit 1) & 0x1ff) - 16. The list shows from the frame's end on, with
// the layers in the order 0x7b.
TEST(WwfwfestProbe, AStripPartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 316, 100, 3, 0, 4, 0, 319, 100},
        {"top", 100, 2, 0, 6, 0, 5, 100, 8},
        {"bottom", 100, 240, 0, 7, 0, 8, 100, 247},
    };
    expect_sprite_edges(
        "wwfwfest", edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u32 x = u32(e.x) & 0x1ff, y = u32(0x100 - (e.y + 16)) & 0x1ff;
            const u16 words[] = {
                u16(y & 0xff),
                u16(0x01 | flip_x << 4 | flip_y << 3 | (x >> 8) << 2 | (y >> 8) << 1),
                0x23,
                0x01,
                0x05,
                u16(x & 0xff)};
            for (u32 w = 0; w < 6; ++w) b.write<u16>(0x0c2000 + 2 * w, words[w]);
            b.write<u16>(0x140010, 0x7b);
            Machine->mdesc->video_eof_fn();
        },
        graphics_with({}), [](BoardRig& b) { b.write<u16>(0x10000a, 1); });
}

// WrestleFest's palette window: word o of 0x180000-0x18ffff is entry (o & 0x0f) | ((o & 0x7fc0) >>
// 2), so that words 16-63 of each 64 reach the same 16 entries as words 0-15, and the window's
// last word the last of the 8192 entries.
TEST(WwfwfestProbe, ThePaletteWindowReachesEachEntryFromItsWords) {
    struct Word {
        u32 written, read;
        u16 data;
    } const words[] = {
        {0, 0, 0x0123},           {15, 15, 0x0234},         {15, 47, 0x0234},
        {64, 64, 0x0345},         {64, 80, 0x0345},         {79, 127, 0x0456},
        {0x7fff, 0x7fff, 0x0567}, {0x7fff, 0x7fcf, 0x0567}, {0x7fc0, 0x7ff0, 0x0678},
    };
    BoardRig board("wwfwfest");
    for (const Word& w : words) board.write<u16>(0x180000 + 2 * w.written, w.data);
    for (const Word& w : words) {
        EXPECT_EQ(board.read<u16>(0x180000 + 2 * w.read), w.data)
            << std::hex << "word 0x" << w.written << " read at 0x" << w.read;
    }
    // Entries 1 and 17, which no word above reaches, are untouched.
    EXPECT_EQ(board.read<u16>(0x180000 + 2 * 1), 0);
    EXPECT_EQ(board.read<u16>(0x180000 + 2 * 65), 0);
}

}  // namespace
}  // namespace vesk
