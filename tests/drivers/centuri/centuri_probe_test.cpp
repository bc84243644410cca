// The Pit board and the Time Limit board against the values their descriptions give: every
// graphics set pixel by pixel, the PROM colours, where the cells, the playfield and the sprites
// land and face with each flip, the player 2 controls of a turned screen, and every port where its
// handler reads it.
#include <gtest/gtest.h>

#include <array>

#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/redraw_probe.h"
#include "support/sprite_order_probe.h"
#include "support/z80_counters.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

const std::vector<u32> x16 = run(0, 8) + run(64, 8);
const std::vector<u32> y16 = run(0, 8, 8) + run(128, 8, 8);

// --- The Pit -------------------------------------------------------------------------------------

TEST(ThepitProbe, EveryGraphicsSetPixelByPixel) {
    struct Board {
        const char* game;
        u32 bytes;
        std::vector<Layout> sets;
    };
    const auto pit = [](int set, u32 bytes, u32 start, bool sprites) {
        return sprites
                   ? Layout{set, REGION_TYPE_GFX1, bytes, start, 64, {0x8000, 0}, x16, y16, 256, 0,
                            8}
                   : Layout{set,       REGION_TYPE_GFX1, bytes, start, 256, {0x8000, 0},
                            run(0, 8), run(0, 8, 8),     64,    0,     8};
    };
    const Board boards[] = {
        {"thepit", 0x1800, {pit(0, 0x1800, 0, false), pit(1, 0x1800, 0, true)}},
        {"intrepid",
         0x2000,
         {pit(0, 0x2000, 0, false), pit(1, 0x2000, 0, true), pit(2, 0x2000, 0x800, false),
          pit(3, 0x2000, 0x800, true)}},
        {"funnymou",
         0x3000,
         {{0,
           REGION_TYPE_GFX1,
           0x3000,
           0,
           256,
           {0x10000, 0x8000, 0},
           run(0, 8),
           run(0, 8, 8),
           64,
           0,
           4},
          {1, REGION_TYPE_GFX1, 0x3000, 0x800, 64, {0x10000, 0x8000, 0}, x16, y16, 256, 0, 4}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Layout& layout : b.sets) expect_layout(layout);
    }
}

// Pens 0-7 are the whole colours of their three bits; pens 8-39 come from the PROM, through the
// resistor weights on The Pit and Intrepid and from two PROMs of five-bit guns on Funny Mouse.
TEST(ThepitProbe, ThePensComeFromTheirBitsAndProms) {
    for (const char* game : {"thepit", "intrepid", "funnymou"}) {
        BoardRig board(game);
        for (u32 n = 0; n < 8; ++n) {
            EXPECT_EQ(palette_get_color(n),
                      (Rgb{u8(n & 4 ? 255 : 0), u8(n & 2 ? 255 : 0), u8(n & 1 ? 255 : 0)}))
                << game << " pen " << n;
        }
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        const bool mouse = std::string_view(game) == "funnymou";
        for (const u32 i : {0u, 5u, 0x13u, 31u}) {
            Rgb expected = bbgggrrr(prom[i]);
            if (mouse) {
                const u8 a = prom[i], b = prom[i + 32];
                const auto at = [](u8 v, int n) { return (v >> n) & 1; };
                expected = {u8(at(a, 2) * 80 + at(a, 1) * 64 + at(a, 0) * 48 + at(b, 7) * 32 +
                               at(b, 6) * 16),
                            u8(at(b, 1) * 80 + at(b, 2) * 64 + at(b, 3) * 48 + at(b, 4) * 32 +
                               at(b, 5) * 16),
                            u8(at(a, 3) * 80 + at(a, 4) * 64 + at(a, 5) * 48 + at(a, 6) * 32 +
                               at(a, 7) * 16)};
            }
            EXPECT_EQ(palette_get_color(8 + i), expected) << game << " pen " << 8 + i;
        }
        EXPECT_EQ(Machine->gfx[0]->colortable[5], 8u + 5) << game;
    }
}

// Cell (5, 10) at (40, 80): flipped in x at column 26, in y at 248 - 80, turned that way. A sprite
// at ((byte 3 + 1) & 0xff, 240 - byte 0), the first four a line lower after the flip; flipped in
// x at 242 - x, in y at byte 0, turned that way.
TEST(ThepitProbe, CellsAndSpritesLandWhereEachFlipPutsThem) {
    constexpr u32 cell = 10 * 32 + 5;
    struct Case {
        const char* what;
        const char* game;
        bool sprite;
        u32 entry;
        u8 flip_x, flip_y;
        ElementUse element;
        Rectangle corner;
    };
    const Case cases[] = {
        {"cell", "thepit", false, 0, 0, 0, {0, 0x21, 3}, pixel(40, 80)},
        {"cell flipped in x", "thepit", false, 0, 1, 0, {0, 0x21, 3}, pixel(215, 80)},
        {"cell flipped in y", "thepit", false, 0, 0, 1, {0, 0x21, 3}, pixel(40, 175)},
        {"cell flipped both ways", "thepit", false, 0, 1, 1, {0, 0x21, 3}, pixel(215, 175)},
        {"sprite 4", "thepit", true, 4, 0, 0, {1, 0x21, 3}, pixel(61, 140)},
        {"sprite 4 flipped in x", "thepit", true, 4, 1, 0, {1, 0x21, 3}, pixel(196, 140)},
        {"sprite 4 flipped in y", "thepit", true, 4, 0, 1, {1, 0x21, 3}, pixel(61, 115)},
        {"sprite 0 flipped in y", "thepit", true, 0, 0, 1, {1, 0x21, 3}, pixel(61, 116)},
        {"mouse sprite colour 5", "funnymou", true, 4, 0, 0, {1, 0x21, 1}, pixel(61, 140)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        const u32 colors = std::string_view(c.game) == "thepit" ? 0x8800 : 0x9400;
        if (c.sprite) {
            board.write_bytes(0x9840 + 4 * c.entry,
                              {100, 0x21, u8(c.element.color == 1 ? 5 : 3), 60});
        } else {
            board.write(0x9000 + cell, 0x21);
            board.write(colors + cell, 0x03);
        }
        board.write(0xb006, c.flip_x);
        board.write(0xb007, c.flip_y);
        EXPECT_EQ(corner_of(c.element), c.corner) << c.what;
    }
}

// A column's scroll moves its cells up, or down with the screen flipped in y; flipped in x the
// column's scroll goes with it to column 31 - c. The raised cells follow their column's scroll:
// cell (3, 10) of column scroll 8 hides a lower sprite at line 74, not at line 82.
TEST(ThepitProbe, TheColumnScrollsAndTheRaisedCellsFollowTheFlips) {
    struct Case {
        const char* what;
        u8 flip_x, flip_y;
        Rectangle corner;
    };
    const Case cases[] = {
        {"upright", 0, 0, pixel(16, 72)},
        {"flipped in y", 0, 1, pixel(16, 183)},
        {"flipped in x", 1, 0, pixel(239, 72)},
    };
    for (const Case& c : cases) {
        BoardRig board("thepit", graphics_of(0x00));
        board.write(0x9000 + 10 * 32 + 2, 0x21);
        board.write(0x8800 + 10 * 32 + 2, 0x03);
        board.write(0x9800 + 4, 8);
        board.write(0xb006, c.flip_x);
        board.write(0xb007, c.flip_y);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 3}), c.corner) << c.what;
    }
    for (const u8 flip_y : {0, 1}) {
        BoardRig board("thepit", graphics_of(0x00));
        fill_element(1, 0x07, 1);
        board.write(0x8800 + 10 * 32 + 3, 0x35);
        board.write(0x9800 + 6, 8);
        board.write(0xb007, flip_y);
        board.write_bytes(0x9840 + 16, {168, 0x07, 0x02, 23});  // over (24..39, 72..87)
        board.draw();
        const int raised = flip_y ? 178 : 74, below = flip_y ? 170 : 82;
        EXPECT_EQ(board.color_at(26, raised), 3u) << int(flip_y);
        EXPECT_EQ(board.color_at(26, below), 8u + 4 * 2 + 1) << int(flip_y);
    }
}

// A cell written after the picture was drawn is drawn anew: The Pit's through its video and colour
// RAM and through their mirrors at 0x9400 and 0x8c00, Time Limit's background through its RAM.
TEST(ThepitProbe, ACellWrittenAfterADrawIsDrawnAnew) {
    constexpr u32 cell = 10 * 32 + 5, back = 0x9000 + 10 * 64 + 5;
    const auto byte = [](u32 at, u8 data) { return [=](BoardRig& b) { b.write(at, data); }; };
    const auto pit_cell = [](BoardRig& b) {
        b.write(0x9000 + cell, 0x21);
        b.write(0x8800 + cell, 0x03);
    };
    const std::pair<int, int> at{42, 82};
    const Redraw redraws[] = {
        {"video RAM",
         "thepit",
         0,
         pit_cell,
         byte(0x9000 + cell, 0x22),
         {0, 0x21, 3},
         {0, 0x22, 3},
         at,
         at},
        {"its mirror",
         "thepit",
         0,
         pit_cell,
         byte(0x9400 + cell, 0x22),
         {0, 0x21, 3},
         {0, 0x22, 3},
         at,
         at},
        {"colour RAM",
         "thepit",
         0,
         pit_cell,
         byte(0x8800 + cell, 0x04),
         {0, 0x21, 3},
         {0, 0x21, 4},
         at,
         at},
        {"its mirror",
         "thepit",
         0,
         pit_cell,
         byte(0x8c00 + cell, 0x04),
         {0, 0x21, 3},
         {0, 0x21, 4},
         at,
         at},
        {"background",
         "timelimt",
         1,
         byte(back, 0x21),
         byte(back, 0x22),
         {1, 0x21, 0},
         {1, 0x22, 0},
         at,
         at},
    };
    expect_redraws(redraws);
}

// Intrepid's bank write and a flip redraw every cell at once.
TEST(ThepitProbe, TheBankAndTheFlipsRedrawEveryCell) {
    BoardRig board("intrepid", graphics_of(0x00));
    fill_element(0, 0x21, 1);
    fill_element(2, 0x21, 2);
    board.write(0x9000 + 10 * 32 + 5, 0x21);
    board.write(0x9400 + 10 * 32 + 5, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(42, 82), Machine->gfx[0]->colortable[4 + 1]);
    board.write(0xb005, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(42, 82), Machine->gfx[2]->colortable[4 + 2]);
    board.write(0xb006, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(210, 82), Machine->gfx[2]->colortable[4 + 2]);
}

// The Pit's main Z80 takes an NMI once a frame unless 0xb000 disables it, its sound Z80 an IRQ once
// a frame; Time Limit's sound Z80 the same.
TEST(ThepitProbe, EachCpuTakesItsFrameInterrupt) {
    const Z80InterruptCount counts[] = {
        {"thepit", 0, {.nmi = 0x8000, .irq = 0x8001, .enable = 0xb000}, 12, 0},
        {"thepit", 0, {.nmi = 0x8000, .irq = 0x8001, .enable = 0xb000, .enable_value = 0}, 0, 0},
        {"intrepid", 0, {.nmi = 0x8000, .irq = 0x8001, .enable = 0xb000}, 12, 0},
        {"thepit", 1, {.nmi = 0x3800, .irq = 0x3801}, 0, 12},
        {"timelimt", 1, {.nmi = 0x3800, .irq = 0x3801}, 0, 12},
    };
    expect_z80_interrupt_counts(counts);
}

// The sound latch reaches port A of The Pit's first AY-8910 (select 0x8e, data 0x8f) and of Time
// Limit's second (select 0x8e, data 0x8e-0x8f); the write to port 0x00 clears it to 0.
TEST(ThepitProbe, TheSoundLatchReachesItsAyPortA) {
    for (const char* game : {"thepit", "timelimt"}) {
        BoardRig board(game);
        board.write(0xb800, 0x5a);
        board.run_frames(1);
        board.out(0x8e, 14, 1);
        EXPECT_EQ(board.in(0x8f, 1), 0x5a) << game;
        board.out(0x00, 0, 1);
        board.run_frames(1);
        board.out(0x8e, 14, 1);
        EXPECT_EQ(board.in(0x8f, 1), 0x00) << game << ", cleared";
    }
}

// A tone on The Pit's first AY-8910 is heard while 0xb003 enables the sound, and not after a 0.
TEST(ThepitProbe, TheSoundEnableSilencesTheBoard) {
    for (const u8 enable : {1, 0}) {
        BoardRig board("thepit");
        board.write(0xb003, enable);
        for (const auto& [reg, value] :
             {std::pair{0, 0x40}, std::pair{7, 0x3e}, std::pair{8, 0x0f}}) {
            board.out(0x8e, u8(reg), 1);
            board.out(0x8f, u8(value), 1);
        }
        fake_host.keep_samples = true;
        EXPECT_EQ(heard(board, 2).is_silent(), enable == 0) << int(enable);
        fake_host.keep_samples = false;
    }
}

// Player 2's stick and button take player 1's place at 0xa000 while the screen is flipped in x.
TEST(ThepitProbe, EachPortReadsWhereItsHandlerReadsIt) {
    for (const char* game : {"thepit", "intrepid", "portman", "funnymou"})
        expect_port_reads(game, {{0xa000, 0}, {0xa800, 1}, {0xb000, 2}});
    BoardRig board("thepit");
    set_port(0, 0x11);
    set_port(3, 0x0a);
    board.write(0xb006, 1);
    EXPECT_EQ(board.read(0xa000), 0x0a);
    board.write(0xb007, 1);
    board.write(0xb006, 0);
    EXPECT_EQ(board.read(0xa000), 0x11);
    expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}});
}

// Both boards draw the last entry first, so entry 0 is in front (The Pit's a line lower).
TEST(ThepitProbe, TheFirstSpriteIsInFront) {
    const auto put_at = [](u32 base) {
        return [base](BoardRig& b, int e, u32 code, u32 color) {
            b.write_bytes(base + 4 * u32(e), {100, u8(code), u8(color), 60});
        };
    };
    const SpriteOrder orders[] = {
        {"thepit", {1, 1}, put_at(0x9840), 64, 145, 0},
        {"timelimt", {2, 2}, put_at(0x9800), 64, 145, 0},
    };
    expect_sprite_orders(orders);
}

// A sprite partly off each edge, in each of its own flips, shows the part that lies inside: The
// Pit's (upright; entry 4, so no line lower) at ((byte 3 + 1) & 0xff, 240 - byte 0) within its clip
// of x 17-255 and y 16-239, Time Limit's at (byte 3, 240 - byte 0) within the visible area. Each
// row names one of the sprite's own pixels and where it shows, or that it lies past the edge.
TEST(ThepitProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    struct Case {
        const char* what;
        const char* game;
        u32 entry;
        std::array<u8, 4> bytes;
        ElementUse element;
        int x, y;  // the sprite's own pixel
        Rectangle at;
    };
    constexpr u32 pit = 0x9840 + 16, limit = 0x9800;
    const Case cases[] = {
        {"The Pit, right edge",
         "thepit",
         pit,
         {100, 0x05, 3, 0xf5},
         {1, 5, 3},
         9,
         3,
         pixel(255, 143)},
        {"The Pit, past it", "thepit", pit, {100, 0x05, 3, 0xf5}, {1, 5, 3}, 10, 3, nowhere},
        {"The Pit, right edge, flipped x",
         "thepit",
         pit,
         {100, 0x45, 3, 0xf5},
         {1, 5, 3},
         6,
         3,
         pixel(255, 143)},
        {"The Pit, past it, flipped x",
         "thepit",
         pit,
         {100, 0x45, 3, 0xf5},
         {1, 5, 3},
         5,
         3,
         nowhere},
        {"The Pit, left clip", "thepit", pit, {100, 0x05, 3, 9}, {1, 5, 3}, 7, 3, pixel(17, 143)},
        {"The Pit, past it", "thepit", pit, {100, 0x05, 3, 9}, {1, 5, 3}, 6, 3, nowhere},
        {"The Pit, left clip, flipped x",
         "thepit",
         pit,
         {100, 0x45, 3, 9},
         {1, 5, 3},
         8,
         3,
         pixel(17, 143)},
        {"The Pit, past it, flipped x", "thepit", pit, {100, 0x45, 3, 9}, {1, 5, 3}, 9, 3, nowhere},
        {"The Pit, bottom", "thepit", pit, {5, 0x05, 3, 99}, {1, 5, 3}, 3, 4, pixel(103, 239)},
        {"The Pit, past it", "thepit", pit, {5, 0x05, 3, 99}, {1, 5, 3}, 3, 5, nowhere},
        {"The Pit, bottom, flipped y",
         "thepit",
         pit,
         {5, 0x85, 3, 99},
         {1, 5, 3},
         3,
         11,
         pixel(103, 239)},
        {"The Pit, past it, flipped y", "thepit", pit, {5, 0x85, 3, 99}, {1, 5, 3}, 3, 10, nowhere},
        {"The Pit, top", "thepit", pit, {230, 0x05, 3, 99}, {1, 5, 3}, 3, 6, pixel(103, 16)},
        {"The Pit, past it", "thepit", pit, {230, 0x05, 3, 99}, {1, 5, 3}, 3, 5, nowhere},
        {"The Pit, top, flipped y",
         "thepit",
         pit,
         {230, 0x85, 3, 99},
         {1, 5, 3},
         3,
         9,
         pixel(103, 16)},
        {"The Pit, past it, flipped y",
         "thepit",
         pit,
         {230, 0x85, 3, 99},
         {1, 5, 3},
         3,
         10,
         nowhere},
        {"Time Limit, right edge",
         "timelimt",
         limit,
         {100, 0x05, 3, 247},
         {2, 5, 3},
         8,
         3,
         pixel(255, 143)},
        {"Time Limit, past it", "timelimt", limit, {100, 0x05, 3, 247}, {2, 5, 3}, 9, 3, nowhere},
        {"Time Limit, right edge, flipped x",
         "timelimt",
         limit,
         {100, 0x45, 3, 247},
         {2, 5, 3},
         7,
         3,
         pixel(255, 143)},
        {"Time Limit, past it, flipped x",
         "timelimt",
         limit,
         {100, 0x45, 3, 247},
         {2, 5, 3},
         6,
         3,
         nowhere},
        {"Time Limit, left edge",
         "timelimt",
         limit,
         {100, 0x05, 3, 0},
         {2, 5, 3},
         0,
         3,
         pixel(0, 143)},
        {"Time Limit, bottom",
         "timelimt",
         limit,
         {5, 0x05, 3, 99},
         {2, 5, 3},
         3,
         4,
         pixel(102, 239)},
        {"Time Limit, past it", "timelimt", limit, {5, 0x05, 3, 99}, {2, 5, 3}, 3, 5, nowhere},
        {"Time Limit, bottom, flipped y",
         "timelimt",
         limit,
         {5, 0x85, 3, 99},
         {2, 5, 3},
         3,
         11,
         pixel(102, 239)},
        {"Time Limit, past it, flipped y",
         "timelimt",
         limit,
         {5, 0x85, 3, 99},
         {2, 5, 3},
         3,
         10,
         nowhere},
        {"Time Limit, top", "timelimt", limit, {230, 0x05, 3, 99}, {2, 5, 3}, 3, 6, pixel(102, 16)},
        {"Time Limit, past it", "timelimt", limit, {230, 0x05, 3, 99}, {2, 5, 3}, 3, 5, nowhere},
        {"Time Limit, top, flipped y",
         "timelimt",
         limit,
         {230, 0x85, 3, 99},
         {2, 5, 3},
         3,
         9,
         pixel(102, 16)},
        {"Time Limit, past it, flipped y",
         "timelimt",
         limit,
         {230, 0x85, 3, 99},
         {2, 5, 3},
         3,
         10,
         nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0));
        board.write_bytes(c.entry, {c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]});
        EXPECT_EQ(own_pixel_of(c.element, c.x, c.y), c.at);
    }
}

// --- Time Limit ----------------------------------------------------------------------------------

TEST(TimelimtProbe, EveryGraphicsSetPixelByPixel) {
    BoardRig board("timelimt");
    const std::vector<u32> x8 = run(0, 4) + run(8, 4);
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x2000,
                   0,
                   256,
                   {0, 4, 0x8000, 0x8004},
                   x8,
                   run(0, 8, 16),
                   128,
                   32,
                   1});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x2000,
                   0,
                   256,
                   {0, 4, 0x8000, 0x8004},
                   x8,
                   run(0, 8, 16),
                   128,
                   0,
                   1});
    expect_layout(
        {2, REGION_TYPE_GFX3, 0x6000, 0, 256, {0, 0x10000, 0x20000}, x16, y16, 256, 0, 8});
}

TEST(TimelimtProbe, ThePensComeFromTheProm) {
    BoardRig board("timelimt");
    const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
    for (const u32 i : {0u, 7u, 0x2au, 63u})
        EXPECT_EQ(palette_get_color(i), bbgggrrr(prom[i], {79, 168})) << i;
}

// The background's cell (5, 10) at (40, 80) less the 9-bit x scroll and the y scroll, wrapping at
// 512 x 256; a sprite at (byte 3, 240 - byte 0) with code bits 6 and 7 crossed from byte 2; the
// characters in front of both.
TEST(TimelimtProbe, EachLayerLandsWhereItsScrollPutsIt) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<u32, u8>> writes;
        ElementUse element;
        Rectangle corner;
    };
    const u32 back = 0x9000 + 10 * 64 + 5;
    const Case cases[] = {
        {"background", {{back, 0x21}}, {1, 0x21, 0}, pixel(40, 80)},
        {"background scrolled",
         {{back, 0x21}, {0xc800, 0x34}, {0xc801, 0x01}, {0xc802, 8}},
         {1, 0x21, 0},
         pixel(40 - 0x134 + 512, 72)},
        {"background, low byte after",
         {{back, 0x21}, {0xc801, 0x01}, {0xc800, 0xf0}},
         {1, 0x21, 0},
         pixel(40 - 0x1f0 + 512, 80)},
        {"sprite",
         {{0x9800, 100}, {0x9801, 0x05}, {0x9802, 0x83}, {0x9803, 60}},
         {2, 0x45, 3},
         pixel(60, 140)},
        {"sprite, the other code bit",
         {{0x9800, 100}, {0x9801, 0x05}, {0x9802, 0x43}, {0x9803, 60}},
         {2, 0x85, 3},
         pixel(60, 140)},
        {"sprite turned",
         {{0x9800, 100}, {0x9801, 0xc5}, {0x9802, 0x03}, {0x9803, 60}},
         {2, 0x05, 3},
         pixel(75, 155)},
        {"characters", {{0x8800 + 10 * 32 + 5, 0x21}}, {0, 0x21, 0}, pixel(40, 80)},
    };
    for (const Case& c : cases) {
        BoardRig board("timelimt", graphics_of(0));
        for (const auto& [address, data] : c.writes) board.write(address, data);
        EXPECT_EQ(corner_of(c.element), c.corner) << c.what;
    }
}

// A write with bit 0 set restarts the sound CPU from its reset vector; bit 0 clear leaves it. Its
// program of NOPs runs on a frame further, or starts again from 0.
TEST(TimelimtProbe, TheSoundResetTakesBitZero) {
    for (const u8 data : {u8(0xfe), u8(0x01)}) {
        BoardRig board("timelimt");
        board.run_frames(2);
        const u32 running = cpunum_get_pc_byte(1);
        board.write(0xb003, data);
        board.run_frames(1);
        if (data & 1) {
            EXPECT_LT(cpunum_get_pc_byte(1), running);
        } else {
            EXPECT_GT(cpunum_get_pc_byte(1), running);
        }
    }
}

// The NMI reaches the main CPU once a frame only while 0xb000's bit 0 is set, and a machine reset
// clears it: a program that counts its NMIs at 0x8000 and never writes 0xb000 itself.
TEST(TimelimtProbe, AResetStopsTheNmiUntilTheProgramEnablesIt) {
    BoardRig board("timelimt", region_with(REGION_TYPE_CPU1,
                                           {{0x0000, {0x18, 0xfe}},  // jr $
                                                                     // ld hl,0x8000; inc (hl); retn
                                            {0x0066, {0x21, 0x00, 0x80, 0x34, 0xed, 0x45}}}));
    board.run_frames(2);
    EXPECT_EQ(board.read(0x8000), 0);
    board.write(0xb000, 0x01);
    board.run_frames(3);
    EXPECT_GE(board.read(0x8000), 2);
    board.write(0xb000, 0xfe);
    board.run_frames(1);  // the last frame's pulse is taken as the CPU runs on
    const u8 counted = board.read(0x8000);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x8000), counted) << "bit 0 clear";
    board.write(0xb000, 0x01);
    request_machine_reset();
    board.run_frames(1);
    const u8 after_reset = board.read(0x8000);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x8000), after_reset);
}

TEST(TimelimtProbe, EachPortReadsWhereItsHandlerReadsIt) {
    expect_port_reads("timelimt", {{0xa000, 0}, {0xa800, 1}, {0xb000, 2}});
    BoardRig board("timelimt");
    EXPECT_EQ(board.read(0xb800), 0) << "the sound latch's address reads 0";
    expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}});
}

}  // namespace
}  // namespace vesk
