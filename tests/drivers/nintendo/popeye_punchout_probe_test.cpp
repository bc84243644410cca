// Popeye and Punch-Out!! against their hardware's description: where each layer lands, the
// background's scroll, the colours, the ports where the program reads them, and the chips' levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/bits.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "drivers/namco/layout_probe.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/hashed_rom.h"
#include "support/prom_colors.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// --- Popeye -------------------------------------------------------------------------------------

// Characters at (16 (i % 32), 16 (i / 32)), code and colour from the two halves of their RAM;
// sprites at (2 x - 8, (256 - y) x 2), code from byte 3 bits 2 and 4 and byte 2, all inverted, the
// colour the palette byte's bank x 8 + byte 3 bits 0-2, flip x byte 2 bit 7, flip y byte 3 bit 3.
TEST(PopeyeProbe, EveryLayerLandsWhereItsCellPutsIt) {
    for (const char* game : {"popeye", "popeyebl"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(0x00));  // no characters over the sprites
        hold_cpus();
        board.write(0xa000 + 10 * 32 + 3, 0x9b);
        board.write(0xa400 + 10 * 32 + 3, 0x05);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x9b, .color = 5}), pixel(48, 160));
        board.write(0x8c03, 0x02);
        const ElementUse sprite{.set = 1, .code = 0x125 ^ 0x1ff, .color = 2 * 8 + 5};
        board.write_bytes(0x8c04 + 8, {50, 100, 0x25, 0x05});
        EXPECT_EQ(corner_of(sprite), pixel(92, 312));
        board.write(0x8c04 + 10, 0xa5);  // flip x
        EXPECT_EQ(corner_of(sprite), pixel(107, 312));
        board.write_bytes(0x8c04 + 10, {0x25, 0x0d});  // flip y
        EXPECT_EQ(corner_of(sprite), pixel(92, 327));
        board.write(0x8c04 + 8, 0);
        EXPECT_EQ(corner_of(sprite), nowhere) << "byte 0 of 0 hides the entry";
    }
}

// A Popeye sprite partly off each edge of the 512-pixel lines 32-479, in each of its own flips
// (byte 2 bit 7, byte 3 bit 3), at (2 x byte 0 - 8, (256 - byte 1) x 2): the column or row on the
// edge shows there, the one before it nowhere. The board has no screen flip.
TEST(PopeyeProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    // x and y as the board's bytes: byte 0, byte 1.
    const SpriteEdge edges[] = {
        {"left", 2, 206, 4, 5, 3, 5, 0, 105},
        {"right", 254, 206, 11, 5, 12, 5, 511, 105},
        {"top", 54, 243, 5, 6, 5, 5, 105, 32},
        {"bottom", 54, 21, 5, 9, 5, 10, 105, 479},
    };
    for (const char* game : {"popeye", "popeyebl"}) {
        expect_sprite_edges(
            game, edges, {.set = 1, .code = 0x125 ^ 0x1ff, .color = 5}, own_flip_x | own_flip_y,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                hold_cpus();
                b.write_bytes(0x8c04 + 8,
                              {u8(e.x), u8(e.y), u8(0x25 | flip_x << 7), u8(0x05 | flip_y << 3)});
            },
            graphics_of(0x00));
    }
}

// A block of 8 x 4 pixels in the colour of the byte's low nibble, at (8 (o % 64), 4 (o / 64)) of
// the background; the background moved by 199 - x across and (256 - y) x 2 down, and blank while
// x is 0.
TEST(PopeyeProbe, TheBackgroundsBlocksMoveWithItsPosition) {
    struct Case {
        u8 x, y;
        int left, top;  // of the block on the screen; -1 for none
    };
    for (const Case& c :
         {Case{199, 0, 24, 40}, Case{191, 0, 32, 40}, Case{199, 250, 24, 52}, Case{0, 0, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << "position " << int(c.x) << ", " << int(c.y));
        BoardRig board("popeye", graphics_of(0x00));
        hold_cpus();
        board.write(0xc000 + 10 * 64 + 3, 0x1f);
        board.write_bytes(0x8c00, {c.x, c.y});
        board.draw();
        if (c.left < 0) {
            EXPECT_TRUE(board.extent_of(15).empty());
            continue;
        }
        EXPECT_EQ(board.extent_of(15), (Rectangle{c.left, c.left + 7, c.top, c.top + 3}));
    }
}

// The bootleg's 4 KB window: block (offset & 0x3f) | (offset & 0xfc0) << 1, the odd row when the
// byte's bit 7 is set.
TEST(PopeyeProbe, TheBootlegsWindowReachesEveryOtherRow) {
    for (const u8 data : {u8(0x05), u8(0x85)}) {
        SCOPED_TRACE(int(data));
        BoardRig board("popeyebl", graphics_of(0x00));
        hold_cpus();
        board.write_bytes(0x8c00, {199, 0});
        board.write(0xc000 + 3 + 64 * 20, data);
        board.draw();
        const int top = bit(data, 7) ? 164 : 160;
        EXPECT_EQ(board.extent_of(5), (Rectangle{24, 31, top, top + 3}));
    }
}

// The background's 16 colours from PROM bank 0 or 1 by palette bit 3, the characters' from the
// second PROM, the sprites' from the two 256-byte ones, all inverted on Nintendo's boards.
TEST(PopeyeProbe, TheColoursComeFromTheirProms) {
    const auto byte = hashed_byte;
    for (const bool bootleg : {false, true}) {
        SCOPED_TRACE(bootleg ? "popeyebl" : "popeye");
        BoardRig board(bootleg ? "popeyebl" : "popeye", hashed_regions({REGION_TYPE_PROMS}));
        hold_cpus();
        const auto prom = [&](u32 at) { return u8(byte(at) ^ (bootleg ? 0 : 0xff)); };
        for (u32 i = 0; i < 16; ++i) {
            EXPECT_EQ(palette_get_color(16 + i), bbgggrrr(prom(0x20 + i)))
                << "character colour " << i;
        }
        for (u32 i = 0; i < 256; ++i) {
            const u8 a = prom(0x40 + i), b = prom(0x140 + i);
            const Rgb expected{weighted(a, 0, {0x21, 0x47, 0x97}),
                               u8(weighted(a, 3, {0x21}) + weighted(b, 0, {0x47, 0x97})),
                               weighted(b, 2, {0x47, 0x97})};
            EXPECT_EQ(palette_get_color(32 + i), expected) << "sprite colour " << i;
        }
        for (const u8 bank : {0, 1}) {
            board.write(0x8c03, u8(bank << 3));
            board.draw();
            for (u32 i = 0; i < 16; ++i) {
                const u8 v = prom(16 * bank + i);
                const Rgb expected{weighted(v, 0, {0x1c, 0x31, 0x47}),
                                   weighted(v, 3, {0x1c, 0x31, 0x47}),
                                   weighted(v, 6, {0x31, 0x47})};
                EXPECT_EQ(palette_get_color(i), expected)
                    << "bank " << int(bank) << " colour " << i;
            }
        }
        const GraphicsElement* chars = Machine->gfx[0];
        for (u32 code = 0; code < 16; ++code) {
            EXPECT_EQ(chars->colortable[2 * code], 0u);
            EXPECT_EQ(chars->colortable[2 * code + 1], 16 + code);
        }
    }
}

// Ports 0-2 read input ports 0-2; the AY's port A (register 14, read at port 3) input port 3 with
// bit 7 the bit of input port 4 that port B's bits 1-3 chose.
TEST(PopeyeProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    BoardRig board("popeye");
    hold_cpus();
    const std::vector<u16> own = ports_of_their_own(5);
    for (u32 port = 0; port < 3; ++port) EXPECT_EQ(board.in(port), u8(own[port])) << port;
    board.out(0, 7);
    board.out(1, 0x80);  // port A an input, port B an output
    for (u8 select = 0; select < 8; ++select) {
        board.out(0, 15);
        board.out(1, u8(select << 1));
        board.out(0, 14);
        EXPECT_EQ(board.in(3), u8(own[3] | ((own[4] << (7 - select)) & 0x80)))
            << "select " << int(select);
    }
}

// --- Punch-Out!! --------------------------------------------------------------------------------

// The top layer's entries: low byte the code, high bits 0-1 its top bits, 2-6 the colour, 7 flip
// x; at (8 sx, 8 sy - 16) on the top monitor in the top palette bank (0xdffd bit 1); the bottom
// layer's 64 columns at (8 sx, 8 sy + 208) in the bottom bank (bit 0), each row of 8 lines moved
// by -(S + 58).
TEST(PunchOutProbe, EachLayerLandsWhereItsCellPutsIt) {
    BoardRig board("punchout");
    hold_cpus();
    board.write(0xdffd, 0x02);
    board.write_bytes(0xd800 + 2 * (10 * 32 + 3), {0x9b, 0x01 | 5 << 2});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x19b, .color = 64 + 5}), pixel(24, 64));
    board.write(0xd800 + 2 * (10 * 32 + 3) + 1, 0x81 | 5 << 2);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x19b, .color = 64 + 5}), pixel(31, 64));
    board.write(0xdffd, 0x01);
    // Row 5 lands on bitmap line 248, scroll row 31 = 28 + 3, whose scroll bytes 10 and 11 (the
    // layer's own first entries) are 0: S = 0, so the row moves 58 pixels left.
    // Column 20, right of where big sprite 2 lies with its registers at 0.
    board.write_bytes(0xf000 + 2 * (5 * 64 + 20), {0x2d, 0x02 | 3 << 2});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x22d, .color = 64 + 3}), pixel(160 - 58, 248));
}

// The palette bank's byte is stored where it is written, and reads back; each write of the bottom
// bank redraws the bottom layer in its colours.
TEST(PunchOutProbe, ThePaletteBankByteReadsBackAndRedrawsItsLayers) {
    BoardRig board("punchout");
    hold_cpus();
    for (const u8 data : {u8(0x03), u8(0x01), u8(0xfe)}) {
        board.write(0xdffd, data);
        EXPECT_EQ(board.read(0xdffd), data);
    }
    board.write(0xdffd, 0);
    board.write_bytes(0xf000 + 2 * (5 * 64 + 20), {0x2d, 0x02 | 3 << 2});
    board.draw();
    const u32 before = board.color_at(160 - 58, 248);
    board.write(0xdffd, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(160 - 58, 248), before + 64 * 4) << "the bottom bank's colours";
}

// --- Layouts ------------------------------------------------------------------------------------

std::vector<u32> doubled(std::vector<u32> v) {
    std::vector<u32> twice;
    for (const u32 offset : v) twice.insert(twice.end(), {offset, offset});
    return twice;
}

std::vector<u32> descending(u32 from, u32 count, u32 step) {
    std::vector<u32> v;
    for (u32 i = 0; i < count; ++i) v.push_back(from - i * step);
    return v;
}

// Popeye's characters: one plane, each 8 x 8 pattern shown doubled and mirrored, from the second
// half of its 4 KB chip; its sprites two planes in the region's halves, stored mirrored both ways.
TEST(PopeyeProbe, LayoutsPixelByPixel) {
    Words chars{{0}, doubled(descending(7, 8, 1)), doubled(run(0, 8, 8)), 64};
    chars.region_from = 0x800;
    const Words sprites{
        {0, 131072}, descending(65543, 8, 1) + descending(7, 8, 1), descending(120, 16, 8), 128};
    // The characters' code 0 cleared, so that it hides no sprite.
    BoardRig board("popeye", scrambled_graphics_clearing({{REGION_TYPE_GFX1, 0x800, 8}}));
    hold_cpus();
    board.write(0xa000 + 10 * 32 + 3, 0x9b);
    board.write(0xa400 + 10 * 32 + 3, 0x05);
    board.write(0x8c03, 0x02);
    board.write_bytes(0x8c04 + 8, {50, 100, 0x25, 0x05});
    board.draw();
    expect_drawn(board, 0, 0x9b, 5, 48, 160, chars, 0);
    expect_drawn(board, 1, 0x125 ^ 0x1ff, 21, 92, 312, sprites, 0);
}

// Punch-Out!!'s sets: 8 x 8 tiles, the planes in shares of the region, the first plane highest.
// Set 3 is drawn through big sprite 2, whose registers at 0 put its bitmap at (-55, 211).
TEST(PunchOutProbe, LayoutsPixelByPixel) {
    const Words top{{1024 * 64, 0}, run(0, 8), run(0, 8, 8), 64};
    const Words big2{{4096 * 64, 0}, run(0, 8), run(0, 8, 8), 64};
    BoardRig board("punchout", scrambled_graphics());
    hold_cpus();
    board.write_bytes(0xd800 + 2 * (10 * 32 + 3), {0x9b, 0x01 | 5 << 2});
    board.write_bytes(0xf000 + 2 * (5 * 64 + 20), {0x2d, 0x02 | 3 << 2});
    board.write_bytes(0xe800 + 4 * (4 * 16 + 10), {0x23, 0x01, 0x00, 0x06});
    board.draw();
    expect_drawn(board, 0, 0x19b, 5, 24, 64, top);
    expect_drawn(board, 1, 0x22d, 3, 102, 248, top);
    expect_drawn(board, 3, 0x123, 6, 80 - 55, 32 + 211, big2, 1024, true);
}

// The colour table: each set's entries with the game's inversion of their index lines; the big
// sprites' pen 0 (Arm Wrestling's highest pen) the clear colour 1024.
TEST(PunchOutProbe, TheColourTableTakesEachGamesInversions) {
    struct Set {
        u32 base, count, inversion, pens;  // pens 0: no clear pen
        bool clear_highest;
        u32 colours;  // the colour of entry i before the clear pens
    };
    struct Case {
        const char* game;
        std::vector<Set> sets;
    };
    const Case cases[] = {
        {"punchout",
         {{0, 512, 0x03, 0, false, 0},
          {512, 512, 0xfc, 0, false, 512},
          {1024, 512, 0xff, 8, false, 512},
          {1536, 512, 0xfc, 4, false, 512}}},
        {"spnchout",
         {{0, 512, 0x00, 0, false, 0},
          {512, 512, 0xff, 0, false, 512},
          {1024, 512, 0xff, 8, false, 512},
          {1536, 512, 0xff, 4, false, 512}}},
        {"spnchotj",
         {{0, 512, 0xfc, 0, false, 0},
          {512, 512, 0xff, 0, false, 512},
          {1024, 512, 0xff, 8, false, 512},
          {1536, 512, 0xff, 4, false, 512}}},
        {"armwrest",
         {{0, 1024, 0, 0, false, 0},
          {1024, 512, 0, 0, false, 512},
          {1536, 512, 0, 8, true, 512},
          {2048, 512, 3, 4, true, 512}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const std::span<const u16> table = Machine->lookup_colortable;
        for (const Set& set : c.sets) {
            for (u32 i = 0; i < set.count; ++i) {
                u32 expected = i + set.colours;
                if (set.pens && (i % set.pens) == (set.clear_highest ? set.pens - 1 : 0))
                    expected = 1024;
                EXPECT_EQ(table[set.base + (i ^ set.inversion)], expected)
                    << "set at " << set.base << " entry " << i;
            }
        }
    }
}

// The big sprites' third ROM is not fitted above 0x2c000: the inits fill that part with ones, so
// codes 6144 on have their highest plane set; Arm Wrestling's also fill gfx2 0x8000-0x9fff, the
// highest plane of its bottom set's first 1024 codes.
TEST(PunchOutProbe, TheInitsFillWhatNoRomHolds) {
    struct Case {
        const char* game;
        int set;
        u32 first, last;
    };
    for (const Case& c : {Case{"punchout", 2, 6144, 8191}, Case{"spnchout", 2, 6144, 8191},
                          Case{"armwrest", 2, 6144, 8191}, Case{"armwrest", 1, 0, 1023}}) {
        SCOPED_TRACE(testing::Message() << c.game << " set " << c.set);
        BoardRig board(c.game, graphics_of(0x00));
        const GraphicsElement* gfx = Machine->gfx[c.set];
        for (const u32 code : {c.first, (c.first + c.last) / 2, c.last}) {
            const std::span<const u8> pixels = gfx->pixels_of(code);
            EXPECT_TRUE(std::ranges::all_of(pixels, [](u8 pen) { return pen == 4; }))
                << "code " << code;
        }
        EXPECT_TRUE(std::ranges::all_of(gfx->pixels_of(c.first ? c.first - 1 : c.last + 1),
                                        [](u8 pen) { return pen == 0; }));
    }
}

// Arm Wrestling's 0xf000 layer is 32 columns wide: rows 0-31 on the bottom monitor at 8 sy + 208
// in colour bottom bank x 64 + 0x80 + bits, flipped by bit 7; rows 32-63 on the top at 8 sy - 272,
// bit 7 the code's 1024s. The top layer's RAM is drawn over the bottom monitor, pen 7 clear.
TEST(PunchOutProbe, ArmWrestlingsLayersLandWhereTheirCellsPutThem) {
    BoardRig board("armwrest", graphics_of(0xff));  // every 3-plane pen 7, the clear one
    hold_cpus();
    board.write_bytes(0xf000 + 2 * (5 * 32 + 20), {0x2d, 0x02 | 3 << 2});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x22d, .color = 0x80 + 3}), pixel(160, 248));
    board.write(0xf000 + 2 * (5 * 32 + 20) + 1, 0x82 | 3 << 2);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x22d, .color = 0x80 + 3}), pixel(167, 248));
    board.write_bytes(0xf000 + 2 * (40 * 32 + 3), {0x2d, 0x82 | 3 << 2});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x62d, .color = 3}), pixel(24, 48));
    board.write_bytes(0xd800 + 2 * (5 * 32 + 24), {0x2d, 0x02 | 5 << 3});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x22d, .color = 5}), pixel(192, 248));
}

// Big sprite 1 at a zoom of 0x400 (one source pixel a screen pixel): r1 = 0xf16 gives xx = 0xea,
// so start x = -0xea x 0x4000 + 0x400 x 3740 = -0x1000 and the bitmap's column 0 lands on screen
// column 1; r2 = 0x1f0 gives yy = -0x1f0 + 0x200 = 16, start y = -0x12c800: on the top monitor
// (byte 7 bit 0, + 0x400 x 0x400) its row 0 lands on line 3, on the bottom (bit 1, - 0x400 x
// 0x3800; Arm Wrestling 0x3400) on line 243 (227). Flipped across (r3 bit 0) column 0 lands on 128.
// Arm Wrestling's entries 256 on lie to the right of the first 256.
TEST(PunchOutProbe, BigSprite1LandsWhereItsRegistersPutIt) {
    struct Case {
        const char* game;
        u32 entry;
        u8 r3_low, enables;
        Rectangle at;
    };
    const Case cases[] = {
        {"punchout", 0, 0x00, 0x01, pixel(1, 3)},     {"punchout", 0, 0x00, 0x02, pixel(1, 243)},
        {"punchout", 0, 0x01, 0x01, pixel(128, 3)},   {"armwrest", 0, 0x00, 0x02, pixel(1, 227)},
        {"armwrest", 256, 0x00, 0x01, pixel(129, 3)}, {"punchout", 0, 0x00, 0x00, nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " entry " << c.entry << " r3 " << int(c.r3_low)
                                        << " enables " << int(c.enables));
        BoardRig board(c.game, graphics_of(0x00));
        hold_cpus();
        // Arm Wrestling's top layer RAM, drawn over its bottom monitor, clear.
        if (std::string_view(c.game) == "armwrest") fill_element(1, 0, 7);
        board.write_bytes(0xe000 + 4 * c.entry, {0x23, 0x01, 0x00, 0x03});
        board.write_bytes(0xdff0, {0x00, 0x04, 0x16, 0x0f, 0xf0, 0x01, c.r3_low, c.enables});
        EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), c.at);
    }
    BoardRig board("punchout", graphics_of(0x00));
    hold_cpus();
    board.write_bytes(0xe000, {0x23, 0x01, 0x00, 0x03});
    board.write_bytes(0xdff0, {0x00, 0x00, 0x16, 0x0f, 0xf0, 0x01, 0x00, 0x03});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), nowhere) << "a zoom of 0 hides it";
}

// Big sprite 2 is a 128 x 256 bitmap of 8 x 8 tiles (entry n at (8 (n % 16), 8 (n / 16)), flip x
// by byte 3 bit 7), copied at (x - 55, y), mirrored across its width by 0xdffc bit 0, onto the
// bottom monitor (x 0-255, lines 224-447): x = 0x200 - (word 0xdff8 AND 0x1ff), or -(word AND
// 0x1ff) where that passes 0x181; y = 256 x (0xdffb bit 0) - 0xdffa + 211. The bitmap's column
// or row on the edge shows there, the one before it nowhere.
TEST(PunchOutProbe, BigSprite2ShowsItsPartAtEachEdgeOfTheBottomMonitor) {
    struct Case {
        const char* what;
        u16 word;
        u8 y_low, y_high;
        bool mirrored;
        int column, row, past_column, past_row;  // of the bitmap
        int screen_x, screen_y;
    };
    const Case cases[] = {
        // x 1 (at -54), y 256.
        {"left", 0x1ff, 211, 1, false, 54, 20, 53, 20, 0, 276},
        {"left, mirrored", 0x1ff, 211, 1, true, 73, 20, 74, 20, 0, 276},
        // -(0x10) = -16 (at -71): the word's low values pass 0x181.
        {"left, x below 0", 0x010, 211, 1, false, 71, 20, 70, 20, 0, 276},
        {"left, x below 0, mirrored", 0x010, 211, 1, true, 56, 20, 57, 20, 0, 276},
        // x 255 (at 200).
        {"right", 0x101, 211, 1, false, 55, 20, 56, 20, 255, 276},
        {"right, mirrored", 0x101, 211, 1, true, 72, 20, 71, 20, 255, 276},
        // x 119 (at 64), y 211: row 13 on the monitor's first line.
        {"top", 0x189, 0, 0, false, 20, 13, 20, 12, 84, 224},
        {"top, mirrored", 0x189, 0, 0, true, 20, 13, 20, 12, 171, 224},
        // y 211 - 240 = -29: row 253.
        {"top, y below 0", 0x189, 240, 0, false, 20, 253, 20, 252, 84, 224},
        // y 256 + 211 - 67 = 400: row 47 on line 447.
        {"bottom", 0x189, 67, 1, false, 20, 47, 20, 48, 84, 447},
        {"bottom, mirrored", 0x189, 67, 1, true, 20, 47, 20, 48, 171, 447},
    };
    for (const Case& c : cases) {
        for (const bool tile_flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (tile_flip ? ", tile flipped" : ""));
            // The element's own pixel at a column and row of the bitmap, its tile's entry written.
            const auto own = [&](BoardRig& board, int column, int row) {
                const u32 entry = u32(row / 8 * 16 + column / 8);
                board.write_bytes(0xe800 + 4 * entry,
                                  {0x23, 0x01, 0x00, u8(0x05 | tile_flip << 7)});
                const int x = column % 8;
                return own_pixel_of({.set = 3, .code = 0x123, .color = 5}, tile_flip ? 7 - x : x,
                                    row % 8);
            };
            // A board of its own for each pixel, so that only the tile it names is written.
            const auto seen = [&](int column, int row) {
                BoardRig board("punchout", graphics_of(0x00));
                hold_cpus();
                board.write_bytes(0xdff8, {u8(c.word), u8(c.word >> 8), c.y_low, c.y_high,
                                           u8(c.mirrored ? 1 : 0)});
                return own(board, column, row);
            };
            EXPECT_EQ(seen(c.column, c.row), pixel(c.screen_x, c.screen_y));
            EXPECT_EQ(seen(c.past_column, c.past_row), nowhere);
        }
    }
}

// Big sprite 1 at zoom 0x400 (one bitmap pixel a screen pixel, 0x10000 a step): the bitmap's
// column at screen x is (start x + x * 0x10000) >> 16, start x = -xx * 0x4000 + 0x400 * 3740,
// xx = 0x1000 - (r1 AND 0xfff), or -(r1 AND 0xfff) past 0xe04; mirrored by r3 bit 0, from
// (128 << 16) - start x - 1 backwards. Its row at line y is (start y + y * 0x10000) >> 16, start
// y = -yy * 0x10000 - 0x400 * 178 (yy = -(r2 AND 0x1ff), plus 0x200 at or below -240), plus
// 0x400 * 0x400 for the top monitor's copy (enable bit 0, lines 0-223) or less 0x400 * 0x3800 for
// the bottom one's (bit 1, lines 224-447). Nothing wraps: the bitmap's column or row on each edge
// of each monitor shows there, the one before it nowhere. Arm Wrestling's bitmap is 256 x 128
// (entries 256-511 to the right of 0-255, so that its mirror starts from 256 << 16) and its
// bottom copy starts less 0x400 * 0x3400.
TEST(PunchOutProbe, BigSprite1ShowsItsPartAtEachEdgeOfEachMonitor) {
    struct Case {
        const char* game;
        const char* what;
        u16 r1, r2;
        u8 mirrored, enables;
        int column, row, past_column, past_row;  // of the bitmap
        int screen_x, screen_y;
    };
    const Case cases[] = {
        // xx -256: start x 8024064, column 122 at x 0; mirrored 364543, column 5.
        {"punchout", "left", 0x100, 0x1f0, 0, 1, 122, 20, 121, 20, 0, 23},
        {"punchout", "left, mirrored", 0x100, 0x1f0, 1, 1, 5, 20, 6, 20, 0, 23},
        // xx 0x40a: start x -13111296, column 54 at x 255; mirrored 21499903, column 73.
        {"punchout", "right", 0xbf6, 0x1f0, 0, 1, 54, 20, 55, 20, 255, 23},
        {"punchout", "right, mirrored", 0xbf6, 0x1f0, 1, 1, 73, 20, 72, 20, 255, 23},
        // xx 234: column 20 at x 21 (mirrored at x 108). yy -17: the top copy's start y
        // 1980416, row 30 on line 0.
        {"punchout", "top of the top monitor", 0xf16, 0x011, 0, 1, 20, 30, 20, 29, 21, 0},
        {"punchout", "top of the top monitor, mirrored", 0xf16, 0x011, 1, 1, 20, 30, 20, 29, 108,
         0},
        // yy 16 (-0x1f0 + 0x200): start y -182272, row 220 on line 223, row 221 cut by the clip.
        {"punchout", "bottom of the top monitor", 0xf16, 0x1f0, 0, 1, 20, 220, 20, 221, 21, 223},
        // yy -33: the bottom copy's start y -15910912 + ..., row 30 on line 224.
        {"punchout", "top of the bottom monitor", 0xf16, 0x021, 0, 2, 20, 30, 20, 29, 21, 224},
        // yy 16: row 204 on line 447.
        {"punchout", "bottom of the bottom monitor", 0xf16, 0x1f0, 0, 2, 20, 204, 20, 205, 21, 447},
        // Arm Wrestling. Mirrored, xx -256 gives 8753151 (column 133 at x 0) and xx 0x40a
        // 29888511 (column 201 at x 255).
        {"armwrest", "left", 0x100, 0x1f0, 0, 1, 122, 20, 121, 20, 0, 23},
        {"armwrest", "left, mirrored", 0x100, 0x1f0, 1, 1, 133, 20, 134, 20, 0, 23},
        {"armwrest", "right", 0xbf6, 0x1f0, 0, 1, 54, 20, 55, 20, 255, 23},
        {"armwrest", "right, mirrored", 0xbf6, 0x1f0, 1, 1, 201, 20, 200, 20, 255, 23},
        // The bottom copy: yy -17 gives row 30 on line 224; yy 136 (-0x178 + 0x200) row 100 on
        // line 447.
        {"armwrest", "top of the bottom monitor", 0xf16, 0x011, 0, 2, 20, 30, 20, 29, 21, 224},
        {"armwrest", "bottom of the bottom monitor", 0xf16, 0x178, 0, 2, 20, 100, 20, 101, 21, 447},
    };
    for (const Case& c : cases) {
        for (const bool tile_flip : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.game << ", " << c.what << (tile_flip ? ", tile flipped" : ""));
            const bool armwrest = std::string_view(c.game) == "armwrest";
            const auto seen = [&](int column, int row) {
                BoardRig board(c.game, graphics_of(0x00));
                hold_cpus();
                // Arm Wrestling's top layer RAM, drawn over its bottom monitor, clear.
                if (armwrest) fill_element(1, 0, 7);
                const u32 entry = armwrest && column >= 128
                                      ? u32(256 + row / 8 * 16 + (column / 8 - 16))
                                      : u32(row / 8 * 16 + column / 8);
                board.write_bytes(0xe000 + 4 * entry,
                                  {0x23, 0x01, 0x00, u8(0x03 | tile_flip << 7)});
                board.write_bytes(0xdff0, {0x00, 0x04, u8(c.r1), u8(c.r1 >> 8), u8(c.r2),
                                           u8(c.r2 >> 8), c.mirrored, c.enables});
                const int x = column % 8;
                return own_pixel_of({.set = 2, .code = 0x123, .color = 3}, tile_flip ? 7 - x : x,
                                    row % 8);
            };
            EXPECT_EQ(seen(c.column, c.row), pixel(c.screen_x, c.screen_y));
            EXPECT_EQ(seen(c.past_column, c.past_row), nowhere);
        }
    }
}

// The sound CPU reads the first command latch (port 0x02) at 0x4016 and the second (port 0x03) at
// 0x4017, over the APU's row 0x4000-0x4017; the APU's status at 0x4015 and 0x4018, past the row,
// read neither latch; Super Punch-Out!! and Arm Wrestling alike.
TEST(PunchOutProbe, TheSoundCpuReadsEachLatchAtItsOwnAddress) {
    for (const char* game : {"punchout", "spnchout", "armwrest"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        hold_cpus();
        board.out(0x02, 0x5a);
        board.out(0x03, 0xa6);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x4016, 1), 0x5a);
        EXPECT_EQ(board.read(0x4017, 1), 0xa6);
        for (const u32 address : {0x4015u, 0x4018u}) {
            const u8 value = board.read(address, 1);
            EXPECT_NE(value, 0x5a) << std::hex << address;
            EXPECT_NE(value, 0xa6) << std::hex << address;
        }
        board.out(0x03, 0x3c);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x4016, 1), 0x5a) << "the first latch keeps its byte";
        EXPECT_EQ(board.read(0x4017, 1), 0x3c);
    }
}

// Ports 0-3 read input ports 0-3; port 3's bit 4 is set while the speech chip is not busy. The APU
// and the speech chip (with the second channel that its chip keeps) at 50.
TEST(PunchOutProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    for (const char* game : {"punchout", "armwrest"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        hold_cpus();
        const std::vector<u16> own = ports_of_their_own(4);
        for (u32 port = 0; port < 3; ++port) EXPECT_EQ(board.in(port), u8(own[port])) << port;
        EXPECT_EQ(board.in(3), u8(own[3] | 0x10));
        expect_channel_levels(
            std::vector<ChannelLevel>{{"Nintendo #0", 50}, {"VLM5030", 50}, {"<channel #2>", 50}});
    }
}

// Each gun of the 1 KB PROMs weighs 16, 33, 70 and 136, inverted; colour 1024 is (240, 240, 240).
TEST(PunchOutProbe, TheColoursAreThePromsByTheirWeights) {
    const auto byte = hashed_byte;
    BoardRig board("punchout", hashed_regions({REGION_TYPE_PROMS}));
    const auto gun = [&](u32 at) {
        const u8 v = byte(at);
        return u8(255 - (16 * bit(v, 0) + 33 * bit(v, 1) + 70 * bit(v, 2) + 136 * bit(v, 3)));
    };
    for (u32 c = 0; c < 1024; ++c) {
        EXPECT_EQ(palette_get_color(c), (Rgb{gun(c), gun(1024 + c), gun(2048 + c)}))
            << "colour " << c;
    }
    EXPECT_EQ(palette_get_color(1024), (Rgb{240, 240, 240}));
}

}  // namespace
}  // namespace vesk
