// The Irem Z80 boards of 1982-1984 and their sound board against their hardware's description:
// where each layer lands with the screen flipped and not, which sprite lies on top, the levels of
// the sound chips and the rate of the ADPCM clock that paces the sound program.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "cpu/m6800/m6800.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/prom_colors.h"
#include "support/state_pictures.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// --- The sound board ----------------------------------------------------------------------------

// Two AY-3-8910s at 20 and two MSM5205s at 100, on a board of each wiring.
TEST(IremSoundProbe, EachChipPlaysAtItsLevel) {
    for (const char* game : {"mpatrol", "travrusa", "kungfum"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels(
            {{{"AY-8910 #0", 20}, {"AY-8910 #1", 20}, {"MSM5205 #0", 100}, {"MSM5205 #1", 100}}});
    }
}

// The first MSM5205 clocks at 384 kHz / 96, 4,000 times a second, and each of its sample clocks
// is an NMI of the sound CPU: a program whose NMI counts in RAM counts some 4000 / 57 a frame.
// The first AY-3-8910's port B sets the decoder's rate from its bits 2-4 (5: / 48, 6: / 64).
TEST(IremSoundProbe, TheFirstDecodersClockIsTheSoundCpusNmi) {
    struct Case {
        int port_b;  // -1 for none written
        int rate;
    };
    for (const Case& c : {Case{-1, 4000}, Case{5 << 2, 8000}, Case{6 << 2, 6000}}) {
        SCOPED_TRACE(c.port_b);
        // 0xf000: bra *; 0xf010: inc $0080; rti; the NMI and reset vectors.
        BoardRig board("mpatrol",
                       region_with(REGION_TYPE_CPU2, {{0xf000, {0x20, 0xfe}},
                                                      {0xf010, {0x7c, 0x00, 0x80, 0x3b}},
                                                      {0xfffc, {0xf0, 0x10, 0xf0, 0x00}}}));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const auto ay_w = [&](u8 reg, u8 data) {
            board.out(M6801_PORT1, reg, 1);
            board.out(M6801_PORT2, 0x0d, 1);  // strobe, address, chip 0
            board.out(M6801_PORT2, 0x08, 1);
            board.out(M6801_PORT1, data, 1);
            board.out(M6801_PORT2, 0x09, 1);  // strobe, data, chip 0
            board.out(M6801_PORT2, 0x08, 1);
        };
        if (c.port_b >= 0) {
            ay_w(7, 0x80);  // port B an output
            ay_w(15, u8(c.port_b));
        }
        board.run_frames(2);
        const u8 before = board.read(0x80, 1);
        board.run_frames(1);
        const int counted = u8(board.read(0x80, 1) - before);
        EXPECT_NEAR(counted, c.rate / 57, 2);
    }
}

// --- Moon Patrol --------------------------------------------------------------------------------

// Character n at (8 (n % 32), 8 (n / 32)), code from the video byte and colour bit 7, colour the
// low five bits, plus 32 from row 7 down; rows 7-31 moved right by their pair's scroll byte, the
// status rows never. Flipped: cell (31 - c, 31 - r), both flips, the scrolled rows moved left.
TEST(MpatrolProbe, TheCharactersLandWhereTheirCellAndScrollPutThem) {
    struct Case {
        const char* what;
        int column, row;
        bool flip;
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"status row", 3, 2, false, pixel(24, 16)},
             Case{"status row, flipped", 3, 2, true, pixel(231, 239)},
             Case{"scrolled row", 3, 10, false, pixel(24 + 16, 80)},
             Case{"scrolled row, flipped", 3, 10, true, pixel(231 - 16, 175)},
             Case{"first scrolled row", 3, 7, false, pixel(24 + 40, 56)},
             Case{"first scrolled row, flipped", 3, 7, true, pixel(231 - 40, 199)},
             Case{"last row pair", 3, 30, false, pixel(24 + 8, 240)},
             Case{"last row pair, flipped", 3, 30, true, pixel(231 - 8, 15)},
             Case{"last row", 3, 31, false, pixel(24 + 8, 248)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("mpatrol", graphics_of(0));
        hold_cpus();
        board.out(0x10 + 1, 24);  // rows 2-3: the status area takes no scroll
        board.out(0x10 + 3, 40);  // rows 6-7
        board.out(0x10 + 5, 16);  // rows 10-11
        board.out(0x10 + 15, 8);  // rows 30-31, the last port
        board.write(0xd001, c.flip ? 1 : 0);
        const u32 at = u32(c.row * 32 + c.column);
        board.write(0x8000 + at, 0x45);
        board.write(0x8400 + at, 0x82);
        const u32 color = 2 + (c.row >= 7 ? 32 : 0);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x145, .color = color}), c.corner);
    }
}

// The pictures with the screen flipped: each band at 256 - y - 64 to 256 - y - 1, what lies below
// it on the screen's other side, and the sky from 256 - far y to 199; the unflipped places are the
// board test's.
TEST(MpatrolProbe, TheBackgroundsTurnRoundWithTheScreen) {
    struct Case {
        int y;
        u32 color;
    };
    BoardRig board("mpatrol", graphics_of(0));
    hold_cpus();
    board.out(0xa0, 100);  // the far picture's line
    board.out(0x60, 150);  // the near one's
    board.out(0xc0, 3);
    board.write(0xd001, 1);
    board.draw();
    for (const Case& c : {Case{170, 0}, Case{156, 0}, Case{155, 128}, Case{92, 128}, Case{91, 140},
                          Case{42, 140}, Case{41, 147}, Case{8, 147}}) {
        EXPECT_EQ(board.color_at(100, c.y), c.color) << "line " << c.y;
    }
}

// A sprite's entry is y, attributes (7 flip y, 6 flip x, 0-5 colour), code, x, at (x, 241 - y);
// flipped at (240 - x, 242 - (241 - y)) facing the other way. The first list's entries lie over
// the second's, and each list's first entry over its later ones.
TEST(MpatrolProbe, SpritesLandAndStackAsTheirListsSay) {
    struct Case {
        const char* what;
        u8 attributes;
        bool flip;
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"upright", 0x03, false, pixel(100, 100)},
             Case{"flip x", 0x43, false, pixel(115, 100)},
             Case{"flip y", 0x83, false, pixel(100, 115)},
             Case{"screen flipped", 0x03, true, pixel(140 + 15, 142 + 15)},
             Case{"screen flipped, flip x", 0x43, true, pixel(140, 142 + 15)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("mpatrol", graphics_of(0));
        hold_cpus();
        board.write(0xd001, c.flip ? 1 : 0);
        board.write_bytes(0xc820 + 4 * 5, {141, c.attributes, 0x09, 100});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x09, .color = 3}), c.corner);
    }

    struct Order {
        const char* what;
        u32 top_at, under_at;  // entry addresses
    };
    for (const Order& o : {
             Order{"first list over the second", 0xc820 + 4 * 20, 0xc8a0},
             Order{"first entry over a later one", 0xc820 + 4 * 2, 0xc820 + 4 * 3},
             Order{"second list's first over its later", 0xc8a0 + 4 * 2, 0xc8a0 + 4 * 3},
         }) {
        SCOPED_TRACE(o.what);
        for (const bool swap_colors : {false, true}) {
            BoardRig board("mpatrol", graphics_of(0));
            hold_cpus();
            fill_element(1, 0x0a, 1);
            fill_element(1, 0x0b, 2);
            board.write_bytes(o.top_at, {141, u8(swap_colors ? 5 : 4), 0x0a, 100});
            board.write_bytes(o.under_at, {141, u8(swap_colors ? 4 : 5), 0x0b, 100});
            board.draw();
            const GraphicsElement& gfx = *Machine->gfx[1];
            EXPECT_EQ(board.color_at(108, 108), gfx.colortable[(swap_colors ? 5 : 4) * 4 + 1]);
        }
    }
}

// --- Tropical Angel, 10-Yard Fight and Traverse USA ---------------------------------------------

// Tropical Angel's cells are attributes then code, at (8 (n % 32), 8 (n / 32)); lines 64-127 move
// left by the byte at 0x40 of the scroll RAM, each line below by its own byte. Flipped: cell
// (31 - c, 31 - r), both flips, and each line moved right by the byte of the line it mirrors.
TEST(TroangelProbe, TheCharactersMoveByTheirLinesScroll) {
    struct Case {
        const char* what;
        int row;
        bool flip;
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"top quarter", 2, false, pixel(80, 16)},
             Case{"top quarter, flipped", 2, true, pixel(175, 239)},
             Case{"second quarter", 10, false, pixel(80 - 16, 80)},
             Case{"second quarter, flipped", 10, true, pixel(175 + 16, 175)},
             Case{"own lines", 20, false, pixel(80 - 8, 160)},
             Case{"own lines, flipped", 20, true, pixel(175 + 8, 95)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("troangel", graphics_of(0));
        hold_cpus();
        board.write(0x9000 + 0x40, 16);
        for (u32 line = 160; line < 168; ++line) board.write(0x9000 + line, 8);
        board.write(0xd001, c.flip ? 1 : 0);
        board.write_bytes(0x8000 + 2 * u32(c.row * 32 + 10), {0x43, 0x21});
        EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 3}), c.corner);
    }
}

// A sprite is y, attributes (7 flip y, 6 flip x, 5 bank bit 1, 0-4 colour), code (7 bank bit 0,
// 0-5 the sprite), x, at (x, ((192 - y) & 0xff) + 32); flipped at (240 - x, 224 - that), facing the
// other way.
TEST(TroangelProbe, ASpriteLandsInItsBankWhereItsBytesPutIt) {
    struct Case {
        const char* what;
        u8 y, attributes, code;
        bool flip;
        int bank;
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"bank 1", 100, 0x03, 0x85, false, 1, pixel(60, 124)},
             Case{"bank 2, flip x", 100, 0x63, 0x05, false, 2, pixel(75, 124)},
             Case{"bank 3, flip y", 100, 0xa3, 0x85, false, 3, pixel(60, 155)},
             Case{"y byte 0", 0, 0x03, 0x05, false, 0, pixel(60, 224)},
             Case{"screen flipped", 100, 0x03, 0x85, true, 1, pixel(180 + 15, 100 + 31)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("troangel", graphics_of(0));
        hold_cpus();
        board.write(0xd001, c.flip ? 1 : 0);
        board.write_bytes(0xc820 + 4 * 7, {c.y, c.attributes, c.code, 60});
        EXPECT_EQ(corner_of({.set = 1 + c.bank, .code = c.code & 0x3fu, .color = 3}), c.corner);
    }
}

// 10-Yard Fight's field is 64 cells across, the right half the second 2 KB, moved left by the
// 16-bit x scroll and up by the y scroll; flipped, cell (63 - c, 31 - r) moved by x + 256 and y.
// A sprite is two halves, code c over c + 0x40 (swapped by its own flip y), and with the screen
// flipped the pair is turned round whole: the upper half at 240 - top, the lower at 224 - top.
TEST(YardProbe, TheFieldAndBothHalvesOfASpriteLandWhereTheyShould) {
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "upright");
        BoardRig board("yard", graphics_of(0));
        hold_cpus();
        board.write(0xa800, 1);  // no radar over the field
        board.write(0xa000, 0x20);
        board.write(0xa200, 0x01);
        board.write(0xa400, 16);
        board.write(0xd001, flip ? 1 : 0);
        board.write_bytes(0x8000 + 2 * (1024 + 10 * 32 + 8), {0x21, 0x43});
        // Column 40 at 320 - 288; row 10 at 80 - 16.
        EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 3}),
                  flip ? pixel(255 - 32, 255 - 64) : pixel(32, 64));
    }

    struct Case {
        const char* what;
        u8 attributes;
        bool flip;
        Rectangle upper, lower;  // the corners of codes 0x05 and 0x45
    };
    for (const Case& c : {
             Case{"upright", 0x02, false, pixel(60, 100), pixel(60, 116)},
             Case{"flip y", 0x82, false, pixel(60, 131), pixel(60, 115)},
             Case{"screen flipped", 0x02, true, pixel(195, 155), pixel(195, 139)},
             Case{"screen flipped, flip y", 0x82, true, pixel(195, 124), pixel(195, 140)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("yard", graphics_of(0));
        hold_cpus();
        board.write(0xa800, 1);
        board.write(0xd001, c.flip ? 1 : 0);
        board.write_bytes(0xc820 + 4 * 3, {141, c.attributes, 0x45, 60});  // bit 6 of the code
        EXPECT_EQ(corner_of({.set = 1, .code = 0x05, .color = 2}), c.upper);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = 2}), c.lower);
    }
}

// Tropical Angel's scroll RAM, byte by byte at the edges of each band: lines 0-63 take no byte
// (0x903f moves none of them), lines 64-127 the byte at 0x40 alone (0x9041 and 0x907f move none),
// each line from 128 on its own byte (0x9080 line 128, 0x90f7 line 247, the last in sight); the
// upper half of the 512 bytes (0x9100 on) moves no line, not even as 0x9140 or 0x9180. A cell of
// column 10 shows its pixel (0, 0) or (0, 7) at x 80 less its line's scroll.
TEST(TroangelProbe, EachScrollByteMovesOnlyItsOwnLines) {
    struct Case {
        u32 address;
        u8 value;
        int row, pixel_row;  // the cell's row and the pixel row looked at
        int x;
    };
    const Case cases[] = {
        {0x903f, 16, 7, 7, 80}, {0x9040, 16, 8, 0, 64},  {0x9040, 16, 15, 7, 64},
        {0x9041, 16, 8, 0, 80}, {0x907f, 16, 15, 7, 80}, {0x9080, 8, 16, 0, 72},
        {0x9080, 8, 16, 1, 80}, {0x90f7, 8, 30, 7, 72},  {0x90f6, 8, 30, 7, 80},
        {0x9100, 8, 16, 0, 80}, {0x9140, 16, 8, 0, 80},  {0x9180, 8, 16, 0, 80},
        {0x91f7, 8, 30, 7, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << std::dec << " row " << c.row
                                        << " pixel row " << c.pixel_row);
        BoardRig board("troangel", graphics_of(0));
        hold_cpus();
        board.write(c.address, c.value);
        board.write_bytes(0x8000 + 2 * u32(c.row * 32 + 10), {0x43, 0x21});
        EXPECT_EQ(own_pixel_of({.set = 0, .code = 0x121, .color = 3}, 0, c.pixel_row),
                  pixel(c.x, 8 * c.row + c.pixel_row));
    }
    // The scroll bytes read back where they were written.
    BoardRig board("troangel", graphics_of(0));
    hold_cpus();
    board.write(0x9000, 0x12);
    board.write(0x90ff, 0x34);
    EXPECT_EQ(board.read(0x9000), 0x12);
    EXPECT_EQ(board.read(0x90ff), 0x34);
}

// 10-Yard Fight's four scroll bytes are single bytes of their 4 KB window: x low at 0xa000, x high
// at 0xa200, y at 0xa400, the radar's switch at 0xa800. Every byte between and round them written
// 0xff (0x00 for the radar's neighbours) leaves the field where the four put it, and the radar off.
TEST(YardProbe, TheScrollBytesAreSingleBytesOfTheirWindow) {
    BoardRig board("yard", graphics_of(0));
    hold_cpus();
    board.write(0xa800, 1);
    board.write(0xa000, 0x20);
    board.write(0xa200, 0x01);
    board.write(0xa400, 16);
    for (const u32 address : {0xa001u, 0xa1ffu, 0xa201u, 0xa3ffu, 0xa401u, 0xa7ffu, 0xafffu}) {
        board.write(address, 0xff);
    }
    board.write(0xa801, 0x00);
    board.write(0xa7ff, 0x00);
    board.write_bytes(0x8000 + 2 * (1024 + 10 * 32 + 8), {0x21, 0x43});
    // Column 40 at 320 - 288; row 10 at 80 - 16.
    EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 3}), pixel(32, 64));
    board.write(0x9000 + 8 * 16 + 3, 0x01);  // a radar pixel at (208, 8)
    board.draw();
    EXPECT_NE(board.color_at(208, 8), 272u + 8 + 1) << "the radar stays off";
}

// Traverse USA's cells are code then attributes (7-6 the code's top bits, 5 flip x, 4 flip y, 3-0
// the colour), 64 across; rows 0-23 move left by the scroll, the status rows 24-31 never. Sprites
// at (x, 240 - y), flipped at (240 - x, y), never over lines 192-255 (flipped: 0-63).
TEST(TravrusaProbe, EachLayerLandsWhereItsCellPutsIt) {
    struct Case {
        const char* what;
        int row;
        bool flip;
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"scrolled row", 5, false, pixel(80 - 16, 40)},
             Case{"scrolled row, flipped", 5, true, pixel(255 - 64, 255 - 40)},
             Case{"status row", 26, false, pixel(80, 208)},
             Case{"status row, flipped", 26, true, pixel(255 - 80, 255 - 208)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("travrusa", graphics_of(0));
        hold_cpus();
        board.write(0x9000, 16);
        board.write(0xd001, c.flip ? 1 : 0);
        board.write_bytes(0x8000 + 2 * u32(c.row * 64 + 10), {0x21, 0x43});
        EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 3}), c.corner);
    }

    struct Sprite {
        const char* what;
        u8 y;
        bool flip;
        Rectangle corner;
    };
    for (const Sprite& s : {
             Sprite{"upright", 140, false, pixel(100, 100)},
             Sprite{"flipped", 140, true, pixel(140 + 15, 140 + 15)},
             Sprite{"flipped, over the status lines", 30, true, nowhere},
         }) {
        SCOPED_TRACE(s.what);
        BoardRig board("travrusa", graphics_of(0));
        hold_cpus();
        board.write(0xd001, s.flip ? 1 : 0);
        board.write_bytes(0xc800 + 4 * 9, {s.y, 0x01, 0x33, 100});
        EXPECT_EQ(corner_of({.set = 1, .code = 0x33, .color = 1}), s.corner);
    }
}

// Pens 6 and 7 of a colour-15 cell stand in front of the sprites; its other pens, and every pen of
// the other colours, lie behind them.
TEST(TravrusaProbe, OnlyTheTopPensOfColour15PassInFrontOfTheSprites) {
    struct Case {
        u8 color, pen;
        bool in_front;
    };
    for (const Case& c :
         {Case{15, 6, true}, Case{15, 7, true}, Case{15, 5, false}, Case{14, 6, false}}) {
        SCOPED_TRACE(testing::Message() << "colour " << int(c.color) << " pen " << int(c.pen));
        BoardRig board("travrusa", graphics_of(0));
        hold_cpus();
        fill_element(0, 0x21, c.pen);
        fill_element(1, 0x33, 3);
        board.write_bytes(0x8000 + 2 * (12 * 64 + 12), {0x21, c.color});
        board.write_bytes(0xc800, {u8(240 - 96), 0x01, 0x33, 96});
        board.draw();
        const u32 tile = Machine->gfx[0]->colortable[c.color * 8u + c.pen];
        const u32 sprite = Machine->gfx[1]->colortable[1 * 8u + 3];
        EXPECT_EQ(board.color_at(100, 100), c.in_front ? tile : sprite);
    }
}

// --- The M62 boards -----------------------------------------------------------------------------

// Kung-Fu Master's codes at 0xd000 and attributes at 0xd800, 64 a row; rows 6-31 move left by the
// scroll, rows 0-5 never. Flipped: cell (63 - c, 31 - r), rows 26-31 fixed and the others moved
// right.
TEST(M62Probe, KungFuMastersRowsLandWhereTheirCellAndScrollPutThem) {
    struct Case {
        const char* what;
        int row, column;
        bool flip;
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"status row", 2, 16, false, pixel(128, 16)},
             Case{"status row, flipped", 2, 16, true, pixel(383, 239)},
             Case{"scrolled row", 10, 17, false, pixel(136 - 8, 80)},
             Case{"scrolled row, flipped", 10, 17, true, pixel(375 + 8, 175)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("kungfum", graphics_of(0));
        hold_cpus();
        board.write(0xa000, 8);
        board.out(0x01, c.flip ? 1 : 0);
        board.write(0xd000 + u32(64 * c.row + c.column), 0x21);
        board.write(0xd800 + u32(64 * c.row + c.column), 0x43);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 3}), c.corner);
    }
}

// The sprite-height PROM, after the three colour PROMs, gives a code's group of 32 one tile, two
// (entry 1) or four (entry 2), drawn upwards from the one the entry places at 369 - y; flipped at
// (496 - x, 242 - top - 16 (tiles - 1)), the tiles in the other order.
TEST(M62Probe, ASpritesHeightComesFromItsPromEntry) {
    struct Case {
        const char* what;
        u8 height;
        bool flip;
        u32 code;  // the tile whose corner is looked for
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"one tile", 0, false, 0x45, pixel(200, 100)},
             Case{"entry 3 is one tile too", 3, false, 0x45, pixel(200, 100)},
             Case{"two tiles, the lower", 1, false, 0x45, pixel(200, 100)},
             Case{"two tiles, the upper", 1, false, 0x44, pixel(200, 84)},
             Case{"four tiles, the top", 2, false, 0x44, pixel(200, 52)},
             Case{"four tiles, the bottom", 2, false, 0x47, pixel(200, 100)},
             Case{"four tiles flipped, the first", 2, true, 0x44, pixel(296 + 15, 190 + 15)},
             Case{"four tiles flipped, the last", 2, true, 0x47, pixel(296 + 15, 142 + 15)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("kungfum", graphics_of(0));
        hold_cpus();
        region_bytes(REGION_TYPE_PROMS)[3 * 512 + 2] = c.height;
        board.out(0x01, c.flip ? 1 : 0);
        // y 269, so that the entry's own tile lands at 100; code 0x45; x 200.
        board.write_bytes(0xc000 + 8 * 4, {0x05, 0, 0x0d, 0x01, 0x45, 0x00, 200, 0});
        EXPECT_EQ(corner_of({.set = 1, .code = c.code, .color = 5}), c.corner);
    }
}

// Each M62 board's background cell and text character where its scroll puts it: two bytes a
// cell, code then attributes; The Battle-Road's x and y scrolls, Lode Runner IV's, Kid Niki's and
// Youjyuden's x scroll less 2, Spelunker's y scroll and 128, Lot Lot's 12 x 10 cells at
// (12 c + 64, 10 r - 32); the text at (8 c + 128, 8 r) (The Battle-Road) or (12 c + 64, 8 r), Kid
// Niki's moved up by its position less 384.
TEST(M62Probe, EachBoardsLayersLandWhereTheirScrollPutsThem) {
    struct Case {
        const char* what;
        const char* game;
        std::function<void(BoardRig&)> scroll;
        u32 at;  // of the cell's two bytes
        int set;
        u32 code, color;
        bool flip;
        Rectangle corner;
    };
    const auto ports = [](std::vector<std::pair<u32, u8>> writes) {
        return [=](BoardRig& b) {
            for (const auto& [port, data] : writes) b.out(port, data);
        };
    };
    const auto none = [](BoardRig&) {};
    const u32 cell = 2 * (10 * 64 + 20);  // column 20, row 10
    const u32 text = 2 * (5 * 32 + 3);    // column 3, row 5
    const std::vector<Case> cases{
        {"battroad background", "battroad", ports({{0x80, 4}, {0x81, 0}, {0x82, 8}}), 0xd000 + cell,
         0, 0x221, 3, false, pixel(160 - 8, 80 - 4)},
        {"battroad text", "battroad", none, 0xc800 + text, 2, 0x221, 3, false, pixel(152, 40)},
        {"battroad text, flipped", "battroad", none, 0xc800 + text, 2, 0x221, 3, true,
         pixel(359, 215)},
        {"ldrun4 background", "ldrun4", ports({{0x82, 0}, {0x83, 8}}), 0xd000 + cell, 0, 0x121, 3,
         false, pixel(160 - 8 + 2, 80)},
        {"kidniki background", "kidniki", ports({{0x80, 8}, {0x81, 0}}), 0xa000 + cell, 0, 0x221, 3,
         false, pixel(160 - 8 + 2, 80)},
        {"kidniki text", "kidniki", ports({{0x82, 0x80}, {0x83, 0x01}}), 0xd000 + text, 2, 0x121, 3,
         false, pixel(100, 40)},
        {"kidniki text moved", "kidniki", ports({{0x82, 0x70}, {0x83, 0x01}}), 0xd000 + text, 2,
         0x121, 3, false, pixel(100, 56)},
        {"spelunkr background", "spelunkr",
         [](BoardRig& b) {
             b.write(0xd002, 8);
             b.write(0xd000, 4);
         },
         0xa000 + 2 * (30 * 64 + 20), 0, 0x221, 3, false, pixel(160 - 8, 240 - 4 - 128)},
        {"spelunkr text", "spelunkr", none, 0xc800 + text, 2, 0x21, 3, false, pixel(100, 40)},
        // Lot Lot's sets hold 256 codes.
        {"lotlot background", "lotlot", none, 0xd000 + text, 0, 0x21, 3, false, pixel(100, 18)},
        {"lotlot text", "lotlot", none, 0xa000 + text, 2, 0x21, 3, false, pixel(100, 18)},
        {"youjyudn background", "youjyudn", ports({{0x80, 0}, {0x81, 8}}),
         0xd000 + 2 * (5 * 64 + 20), 0, 0x221, 3, false, pixel(160 + 2 - 8, 80)},
        // Its picture begins at x 128: column 10.
        {"youjyudn text", "youjyudn", none, 0xc800 + 2 * (5 * 32 + 10), 2, 0x121, 3, false,
         pixel(184, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0));
        hold_cpus();
        c.scroll(board);
        board.out(0x01, c.flip ? 1 : 0);
        // Attributes 0x43: colour 3, and bit 6 adds 0x100 to the code (0x40 x 4), 0x200 on The
        // Battle-Road, Kid Niki's and Spelunker's backgrounds; 0x03 where the code has no high
        // bits.
        board.write_bytes(c.at, {0x21, u8(c.code > 0xff ? 0x43 : 0x03)});
        EXPECT_EQ(corner_of({.set = c.set, .code = c.code, .color = c.color}), c.corner);
    }
}

// Kung-Fu Master's tiles of colours 26-31 and its status rows stand in front of the sprites; Lode
// Runner's are copied a second time over the sprites with only the pixels of colour 0 clear, and
// then the sprites with byte 0 bit 4 set stand in front of everything.
TEST(M62Probe, WhichTilesStandInFrontOfTheSprites) {
    struct Case {
        const char* game;
        int row;
        u8 attributes;
        u8 sprite_color;
        bool tile_in_front;
    };
    for (const Case& c : {
             Case{"kungfum", 12, 26, 0x03, true},
             Case{"kungfum", 12, 25, 0x03, false},
             Case{"kungfum", 2, 1, 0x03, true},
             Case{"ldrun", 12, 1, 0x03, true},
             Case{"ldrun", 12, 0, 0x03, false},
             Case{"ldrun", 12, 1, 0x13, false},
         }) {
        SCOPED_TRACE(testing::Message() << c.game << " row " << c.row << " attributes "
                                        << int(c.attributes) << " sprite " << int(c.sprite_color));
        const bool kungfum = std::string_view(c.game) == "kungfum";
        BoardRig board(c.game, graphics_of(0));  // the tiles all pen 0
        hold_cpus();
        region_bytes(REGION_TYPE_PROMS)[3 * 512 + 2] = 0;  // a sprite of one tile
        fill_element(1, 0x45, 3);
        const int column = 20;
        const u32 cell = u32(64 * c.row + column);
        if (kungfum) {
            board.write(0xd000 + cell, 0x21);
            board.write(0xd800 + cell, c.attributes);
        } else {
            board.write_bytes(0xd000 + 2 * cell, {0x21, c.attributes});
        }
        const int top = 8 * c.row;
        const u16 y = u16(369 - top);
        board.write_bytes(0xc000, {c.sprite_color, 0, u8(y), u8(y >> 8), 0x45, 0x00, 160, 0});
        board.draw();
        const u32 tile = 8 * u32(c.attributes & 0x1f) + 0;
        const u32 sprite = 256 + 8 * u32(c.sprite_color & (kungfum ? 0x1f : 0x0f)) + 3;
        EXPECT_EQ(board.color_at(162, top + 2), c.tile_in_front ? tile : sprite);
    }
}

// --- Vigilante ----------------------------------------------------------------------------------

// Sprites of 8 bytes: colour, -, y, -, code low, byte 5 (0-3 the code's top bits, 4-5 the height
// 1 << n tiles, 6 flip x, 7 flip y), x; the top at 384 - y - 16 h, tile j below it code + j (with
// flip y code + h - 1 - j).
TEST(VigilanteProbe, ASpritesTilesStackDownFromItsTop) {
    struct Case {
        const char* what;
        u8 byte5;
        u32 code;
        Rectangle corner;
    };
    for (const Case& c : {
             Case{"one tile", 0x01, 0x145, pixel(200, 168)},
             Case{"eight tiles, the first", 0x31, 0x145, pixel(200, 56)},
             Case{"eight tiles, the last", 0x31, 0x14c, pixel(200, 168)},
             Case{"eight tiles flipped across", 0x71, 0x14c, pixel(215, 168)},
             Case{"eight tiles flipped down, the last", 0xb1, 0x14c, pixel(200, 71)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("vigilant", graphics_of(0));
        hold_cpus();
        board.write_bytes(0xc020 + 8 * 3, {0x05, 0, 200, 0, 0x45, c.byte5, 200, 0});
        EXPECT_EQ(corner_of({.set = 1, .code = c.code, .color = 5}), c.corner);
    }
}

// The foreground's colours 12-15 show their pens 8-15 over the sprites, below the status rows;
// with the landscape off the foreground is opaque, its pen 0 included.
TEST(VigilanteProbe, TheForegroundsUpperPensStandInFrontOfTheSprites) {
    struct Case {
        u8 color, pen;
        bool in_front;
    };
    for (const Case& c :
         {Case{12, 8, true}, Case{15, 15, true}, Case{12, 7, false}, Case{11, 8, false}}) {
        SCOPED_TRACE(testing::Message() << "colour " << int(c.color) << " pen " << int(c.pen));
        BoardRig board("vigilant", graphics_of(0));
        hold_cpus();
        fill_element(0, 0x21, c.pen);
        fill_element(1, 0x45, 3);
        board.write_bytes(0xd000 + 2 * (10 * 64 + 20), {0x21, c.color});
        board.write_bytes(0xc020, {0x05, 0, u8(384 - 16 - 80), 1, 0x45, 0x00, 160, 0});
        board.draw();
        EXPECT_EQ(board.color_at(164, 84), c.in_front ? 256 + 16u * c.color + c.pen : 16 * 5 + 3u);
    }
    BoardRig board("vigilant", graphics_of(0));
    hold_cpus();
    board.write_bytes(0xd000 + 2 * (10 * 64 + 20), {0x21, 0x03});
    board.draw();
    EXPECT_GE(board.color_at(164, 84), 512u) << "the landscape through pen 0";
    board.out(0x84, 0x40);
    board.draw();
    EXPECT_EQ(board.color_at(164, 84), 256 + 16 * 3u);
}

// The rear landscape: strips of 32 x 1 counting up across each 512-pixel line of three pages, the
// upper 128 lines in its first colour code and the lower in its second, moved by 506 less the rear
// scroll across its 1536 pixels, below the status rows.
TEST(VigilanteProbe, TheLandscapeIsItsStripsMovedByItsScroll) {
    BoardRig board("vigilant", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX3) return;
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = region == REGION_TYPE_GFX3
                           ? u8(((file.entry->offset + i + 1) * 2654435761u) >> 24)
                           : 0;
        }
    });
    hold_cpus();
    constexpr int rear_scroll = 0x123;
    board.out(0x82, u8(rear_scroll));
    board.out(0x83, u8(rear_scroll >> 8));
    board.draw();
    const int shift = 506 - rear_scroll;
    for (int y = 48; y < 256; y += 13) {
        for (int x = 128; x < 384; x += 7) {
            const int from = ((x - shift) % 1536 + 1536) % 1536;
            const u32 strip = u32(from / 512 * 4096 + y * 16 + from % 512 / 32);
            const u32 expected = 512 + (y < 128 ? 0 : 16) + decoded_pen(2, strip, from % 32, 0);
            ASSERT_EQ(board.color_at(x, y), expected) << x << ", " << y;
        }
    }
}

// --- The M10, the M15 and Oli-Boo-Chu -----------------------------------------------------------

// A character of each board's layout, pixel by pixel: the M10's byte i is column i, its bit k the
// pixel k down; Oli-Boo-Chu's byte y is row y, bit x the pixel x across (mirrored), the plane of
// the second half the pen's top bit; its sprites' right half is 16 bytes on.
TEST(IremEarlyProbe, EachLayoutGivesThePensItsBitsSay) {
    const std::vector<u8> column_bytes{0x01, 0x06, 0x18, 0x60, 0x81, 0x7e, 0xf0, 0x0f};
    {
        BoardRig board("skychut", graphics_with({{REGION_TYPE_GFX1, 8 * 5, column_bytes}}));
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                EXPECT_EQ(decoded_pen(0, 5, x, y), u32(bit(column_bytes[size_t(x)], y)))
                    << x << ", " << y;
            }
        }
    }
    {
        // The M15 draws its RAM characters the same way, pen 7 behind: character 5, and the
        // RAM's first and last characters (0x5000-0x5007, 0x57f8-0x57ff) in the first and the
        // last cell that shows (64 at (0, 16), 959 at (248, 232)) and in cell 95 at (248, 16),
        // each in a colour of its own; 0x5800, past the characters, changes none of them.
        struct Cell {
            u32 code, cell, color;
            std::vector<u8> bytes;
        };
        const Cell cells[] = {
            {5, 64, 2, column_bytes},
            {255, 959, 3, {0xfe, 0x80, 0x3c, 0x03, 0x99, 0x42, 0x0f, 0xe1}},
            {0, 95, 5, {0x11, 0x22, 0x44, 0x88, 0xc0, 0x30, 0x0c, 0x03}},
        };
        BoardRig board("spacbeam");
        hold_cpus();
        for (const Cell& c : cells) {
            for (u32 i = 0; i < 8; ++i) board.write(0x5000 + 8 * c.code + i, c.bytes[i]);
            board.write(0x4000 + c.cell, u8(c.code));
            board.write(0x4800 + c.cell, u8(c.color));
        }
        board.write(0x5800, 0xff);
        board.draw();
        for (const Cell& c : cells) {
            for (int x = 0; x < 8; ++x) {
                for (int y = 0; y < 8; ++y) {
                    EXPECT_EQ(
                        board.color_at(int(8 * (c.cell % 32)) + x, int(8 * (c.cell / 32)) + y),
                        bit(c.bytes[size_t(x)], y) ? c.color : 7u)
                        << "cell " << c.cell << " at " << x << ", " << y;
                }
            }
        }
    }
    {
        constexpr u8 low = 0x0f, high = 0x33, right_low = 0x55;
        BoardRig board("olibochu", graphics_with({{REGION_TYPE_GFX1, 8 * 3, {low}},
                                                  {REGION_TYPE_GFX1, 0x1000 + 8 * 3, {high}},
                                                  {REGION_TYPE_GFX2, 32 * 2 + 16, {right_low}}}));
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(decoded_pen(0, 3, x, 0), u32(bit(high, x) * 2 + bit(low, x))) << x;
            EXPECT_EQ(decoded_pen(1, 2, 8 + x, 0), u32(bit(right_low, x))) << x;
        }
    }
}

// The M10's and M15's work RAM is 0x0000-0x02ff: its first and last bytes keep values of their
// own, and writes just past it (0x0300, 0x0400) and to the write-only RAM at 0xa100-0xa1ff reach
// neither.
TEST(IremEarlyProbe, TheWorkRamEndsAtItsLastByte) {
    for (const char* game : {"iremm10", "spacbeam"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        hold_cpus();
        board.write(0x0000, 0x5a);
        board.write(0x02ff, 0xa6);
        for (const u32 at : {0x0300u, 0x0400u, 0xa100u, 0xa1ffu}) board.write(at, 0x11);
        EXPECT_EQ(board.read(0x0000), 0x5a);
        EXPECT_EQ(board.read(0x02ff), 0xa6);
    }
}

// Oli-Boo-Chu's characters at (8 (n % 32), 8 (n / 32)) in colour 32 on; the big sprites at
// (x, ((y + 8) & 0xff) - 8), the small ones from the character set at (x, y); the AY-3-8910 at 50.
TEST(IremEarlyProbe, OliBooChusLayersLandWhereTheirBytesPutThem) {
    BoardRig board("olibochu", graphics_of(0));
    hold_cpus();
    expect_channel_levels({{{"AY-8910 #0", 50}}});
    board.write(0x8000 + 10 * 32 + 3, 0x21);
    board.write(0x8400 + 10 * 32 + 3, 0x25);  // colour 5, bit 5 the code's 0x100
    EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 32 + 5}), pixel(24, 80));
    board.write(0x8400 + 10 * 32 + 3, 0x65);  // flip x
    EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 32 + 5}), pixel(31, 80));

    // y 252 wraps to -4: flipped down, the corner is the bottom line, 11.
    board.write_bytes(0xf400 + 4 * 2, {0x09, 0x83, 252, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x09, .color = 3}), pixel(100, 11));
    board.write_bytes(0xf440 + 4 * 5, {0x44, 0x07, 120, 60});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x44, .color = 7}), pixel(60, 120));

    // Each list's first and last entry shows, and the entry just past each list is plain RAM.
    struct Entry {
        u32 at;
        int set;
        u8 code, color, y, x;
        bool shown;
    };
    const Entry entries[] = {
        {0xf400, 1, 0x0a, 2, 50, 30, true},    {0xf41c, 1, 0x0b, 4, 150, 200, true},
        {0xf420, 1, 0x0c, 5, 100, 100, false}, {0xf440, 0, 0x45, 6, 40, 20, true},
        {0xf47c, 0, 0x46, 8, 200, 220, true},  {0xf480, 0, 0x47, 9, 90, 90, false},
    };
    for (const Entry& e : entries) board.write_bytes(e.at, {e.code, e.color, e.y, e.x});
    for (const Entry& e : entries) {
        EXPECT_EQ(corner_of({.set = e.set, .code = e.code, .color = e.color}),
                  e.shown ? pixel(e.x, e.y) : nowhere)
            << std::hex << e.at;
    }
}

// --- Layouts ------------------------------------------------------------------------------------

std::vector<u32> groups(int count, u32 first, int width, u32 step) {
    std::vector<u32> offsets;
    for (int g = 0; g < count; ++g) offsets = offsets + run(first + u32(g) * step, width);
    return offsets;
}

// Every set of these boards, pixel by pixel from noise, against the bit offsets of its layout.
TEST(IremZ80Probe, EveryLayoutGivesThePensItsBitsSay) {
    const std::vector<u32> rows8 = run(0, 8, 8), rows16 = run(0, 16, 8);
    const std::vector<u32> halves = run(0, 8) + run(128, 8);
    std::vector<u32> strip_x;
    for (u32 k = 0; k < 16; ++k) strip_x = strip_x + std::vector<u32>{8 * k + 1, 8 * k};
    struct Board {
        const char* game;
        std::vector<Layout> layouts;
    };
    const std::vector<Board> boards{
        {"mpatrol",
         {{0, REGION_TYPE_GFX1, 0x2000, 0, 512, {0, 32768}, run(0, 8), rows8, 64, 0, 64},
          {1, REGION_TYPE_GFX2, 0x2000, 0, 128, {0, 32768}, halves, rows16, 256, 256, 16},
          {2,
           REGION_TYPE_GFX3,
           0x1000,
           0,
           8,
           {4, 0},
           groups(8, 0, 4, 8),
           run(0, 32, 512),
           64,
           320,
           1},
          {7,
           REGION_TYPE_GFX5,
           0x1000,
           0x800,
           8,
           {4, 0},
           groups(8, 0, 4, 8),
           run(0, 32, 512),
           64,
           328,
           1}}},
        {"troangel",
         {{0, REGION_TYPE_GFX1, 0x6000, 0, 1024, {0, 65536, 131072}, run(0, 8), rows8, 64, 0, 32},
          {3,
           REGION_TYPE_GFX2,
           0xc000,
           0x2000,
           64,
           {0, 131072, 262144},
           halves,
           rows16 + run(16384, 16, 8),
           256,
           256,
           32}}},
        {"yard",
         {{0, REGION_TYPE_GFX1, 0x6000, 0, 1024, {131072, 65536, 0}, run(0, 8), rows8, 64, 0, 32},
          {1,
           REGION_TYPE_GFX2,
           0xc000,
           0,
           512,
           {262144, 131072, 0},
           halves,
           rows16,
           256,
           256,
           32}}},
        {"travrusa",
         {{0, REGION_TYPE_GFX1, 0x6000, 0, 1024, {131072, 65536, 0}, run(0, 8), rows8, 64, 0, 16},
          {1, REGION_TYPE_GFX2, 0x6000, 0, 256, {131072, 65536, 0}, halves, rows16, 256, 128, 16}}},
        {"kungfum",
         {{0, REGION_TYPE_GFX1, 0x6000, 0, 1024, {131072, 65536, 0}, run(0, 8), rows8, 64, 0, 32},
          {1,
           REGION_TYPE_GFX2,
           0x18000,
           0,
           1024,
           {524288, 262144, 0},
           halves,
           rows16,
           256,
           256,
           32}}},
        {"vigilant",
         {{0,
           REGION_TYPE_GFX1,
           0x20000,
           0,
           4096,
           {524288, 524292, 0, 4},
           run(0, 4) + run(64, 4),
           rows8,
           128,
           256,
           16},
          {1,
           REGION_TYPE_GFX2,
           0x80000,
           0,
           4096,
           {2097152, 2097156, 0, 4},
           groups(4, 0, 4, 128),
           rows16,
           512,
           0,
           16},
          {2, REGION_TYPE_GFX3, 0x30000, 0, 12288, {0, 2, 4, 6}, strip_x, {0}, 128, 512, 2}}},
        {"olibochu",
         {{0, REGION_TYPE_GFX1, 0x2000, 0, 512, {32768, 0}, run(7, 8, ~0u), rows8, 64, 0, 64},
          {1,
           REGION_TYPE_GFX2,
           0x4000,
           0,
           256,
           {65536, 0},
           run(7, 8, ~0u) + run(135, 8, ~0u),
           rows16,
           256,
           256,
           64}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Layout& layout : b.layouts) expect_layout(layout);
    }
}

// --- What a loaded state shows ------------------------------------------------------------------

// Each board's cells, scrolls, flip and colours after a load are those of the run that saved,
// and after a machine reset those the program left.
TEST(IremZ80Probe, ALoadedStateShowsThePictureItWasSavedWith) {
    const auto cell = [](u32 at, u8 code, u8 attributes, u32 attribute_at) {
        return [=](BoardRig& b) {
            b.write(at, code);
            b.write(attribute_at, attributes);
        };
    };
    const std::vector<StatePicture> cases{
        {"mpatrol",
         [&](BoardRig& b) {
             cell(0x8000 + 300, 0x21, 0x03, 0x8400 + 300)(b);
             b.out(0x10 + 4, 12);
             b.out(0xc0, 3);
         },
         [&](BoardRig& b) {
             cell(0x8000 + 300, 0x22, 0x05, 0x8400 + 300)(b);
             b.out(0x10 + 4, 20);
             b.write(0xd001, 1);
         }},
        {"troangel",
         [&](BoardRig& b) {
             cell(0x8000 + 2 * 300 + 1, 0x21, 0x03, 0x8000 + 2 * 300)(b);
             b.write(0x9000 + 0x40, 8);
         },
         [&](BoardRig& b) {
             cell(0x8000 + 2 * 300 + 1, 0x21, 0x05, 0x8000 + 2 * 300)(b);
             b.write(0xd001, 1);
         }},
        {"yard", cell(0x8000 + 2 * 300, 0x21, 0x03, 0x8000 + 2 * 300 + 1),
         [&](BoardRig& b) {
             cell(0x8000 + 2 * 300, 0x21, 0x05, 0x8000 + 2 * 300 + 1)(b);
             b.write(0xa000, 8);
         }},
        {"travrusa", cell(0x8000 + 2 * 266, 0x21, 0x03, 0x8000 + 2 * 266 + 1),
         [&](BoardRig& b) {
             cell(0x8000 + 2 * 266, 0x21, 0x05, 0x8000 + 2 * 266 + 1)(b);
             b.write(0x9000, 8);
             b.write(0xd001, 1);
         }},
        {"kungfum", cell(0xd000 + 400, 0x21, 0x03, 0xd800 + 400),
         [&](BoardRig& b) {
             cell(0xd000 + 400, 0x21, 0x05, 0xd800 + 400)(b);
             b.write(0xa000, 8);
             b.out(0x01, 1);
         }},
        {"ldrun", cell(0xd000 + 2 * 400, 0x21, 0x03, 0xd000 + 2 * 400 + 1),
         [&](BoardRig& b) {
             cell(0xd000 + 2 * 400, 0x21, 0x05, 0xd000 + 2 * 400 + 1)(b);
             b.out(0x01, 1);
         }},
        {"olibochu", cell(0x8000 + 300, 0x21, 0x03, 0x8400 + 300),
         cell(0x8000 + 300, 0x21, 0x05, 0x8400 + 300)},
    };
    for (const StatePicture& c : cases) {
        expect_loaded_state_shows_the_saved_picture(c);
        // None of these boards resets its video: a machine reset leaves the picture.
        expect_reset_keeps_the_picture(c);
    }
}

// --- Colours ------------------------------------------------------------------------------------

// PROMs of noise, so that every bit of every byte is seen.
RomFiller noisy_proms() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = u8(((file.entry->offset + i + 7) * 2654435761u) >> 24);
        }
    };
}

// The colours of each board's PROMs by the weights of its guns, worked bit by bit, and the colour
// that each lookup entry names.
TEST(IremZ80Probe, EachPaletteComesFromItsPromsBitByBit) {
    const auto lookup = [](int set, u32 entry) { return Machine->gfx[set]->colortable[entry]; };
    {
        BoardRig board("mpatrol", noisy_proms());
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        for (u32 i = 0; i < 128; i += 5) EXPECT_EQ(palette_get_color(i), bbgggrrr(prom[i])) << i;
        EXPECT_EQ(palette_get_color(128), (Rgb{1, 1, 1}));
        for (u32 i = 1; i < 32; i += 3)
            EXPECT_EQ(palette_get_color(128 + i), bbgggrrr(prom[0x100 + i])) << i;
        for (u32 i = 0; i < 32; i += 3) {
            const u8 v = prom[0x120 + i];
            EXPECT_EQ(palette_get_color(160 + i),
                      (Rgb{weighted(v, 6, {0x47, 0x97}), weighted(v, 3, {0x21, 0x47, 0x97}),
                           weighted(v, 0, {0x21, 0x47, 0x97})}))
                << i;
        }
        for (u32 c = 0; c < 16; c += 3) {
            for (u32 p = 0; p < 4; ++p) {
                EXPECT_EQ(lookup(1, 4 * c + p),
                          Machine->pens[160 + (prom[0x140 + 8 * c + p] & 0x1f)]);
            }
        }
        EXPECT_EQ(lookup(0, 128 + 5), Machine->pens[5]);
        EXPECT_EQ(lookup(0, 128 + 8), Machine->pens[0]) << "pen 0 of the second half";
    }
    const auto two_prom = [](u8 a, u8 b) {
        return Rgb{weighted(b, 2, {71, 151}), u8(weighted(a, 3, {33}) + weighted(b, 0, {71, 151})),
                   weighted(a, 0, {33, 71, 151})};
    };
    const auto byte_color = [](u8 v) {
        return Rgb{weighted(v, 6, {71, 151}), weighted(v, 3, {33, 71, 151}),
                   weighted(v, 0, {33, 71, 151})};
    };
    for (const char* game : {"troangel", "yard"}) {
        SCOPED_TRACE(game);
        const bool yard = std::string_view(game) == "yard";
        BoardRig board(game, noisy_proms());
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        for (u32 i = 0; i < 256; i += 7)
            EXPECT_EQ(palette_get_color(i), two_prom(prom[i], prom[0x100 + i])) << i;
        for (u32 i = 0; i < 16; ++i)
            EXPECT_EQ(palette_get_color(256 + i), byte_color(prom[0x200 + i])) << i;
        for (u32 i = 0; i < 256; i += 7) {
            const u8 v = yard ? prom[0x220 + i] : u8(~prom[0x220 + i]);
            EXPECT_EQ(lookup(1, i), Machine->pens[256 + (v & 15)]) << i;
        }
        if (yard) {
            for (u32 i = 0; i < 256; i += 7)
                EXPECT_EQ(palette_get_color(272 + i), two_prom(prom[0x320 + i], prom[0x420 + i]));
        }
    }
    {
        BoardRig board("travrusa", noisy_proms());
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        for (u32 i = 0; i < 128; i += 5) EXPECT_EQ(palette_get_color(i), byte_color(prom[i])) << i;
        for (u32 i = 0; i < 32; i += 3)
            EXPECT_EQ(palette_get_color(128 + i), byte_color(prom[0x100 + i])) << i;
    }
    {
        BoardRig board("kungfum", noisy_proms());
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        const auto gun = [](u8 v) { return weighted(v, 0, {14, 31, 67, 143}); };
        for (u32 i = 0; i < 512; i += 11) {
            EXPECT_EQ(palette_get_color(i),
                      (Rgb{gun(prom[i]), gun(prom[512 + i]), gun(prom[1024 + i])}))
                << i;
        }
    }
    {
        BoardRig board("olibochu", noisy_proms());
        const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
        for (u32 i = 0; i < 32; ++i) {
            const u8 v = prom[i];
            EXPECT_EQ(palette_get_color(i), bbgggrrr(v, {79, 168})) << i;
        }
        for (u32 i = 0; i < 256; i += 7) {
            EXPECT_EQ(lookup(0, i), Machine->pens[(prom[0x20 + i] & 15) | 0x10]) << i;
            EXPECT_EQ(lookup(1, i), Machine->pens[prom[0x120 + i] & 15]) << i;
        }
    }
}

// Vigilante's colour ((o & 0x400) >> 2) | (o & 0xff) takes its three planes 0x100 apart in the
// bank that o lies in, each byte's low five bits shifted up by 3; a byte at 0x300-0x3ff is no
// colour's.
TEST(VigilanteProbe, APaletteWriteSetsItsColourFromItsThreePlanes) {
    BoardRig board("vigilant");
    hold_cpus();
    board.write_bytes(0xc800 + 0x405, {0x1f});
    board.write_bytes(0xc800 + 0x505, {0x21});
    board.write_bytes(0xc800 + 0x605, {0x0a});
    EXPECT_EQ(palette_get_color(0x105), (Rgb{0xf8, 0x08, 0x50}));
    // A write at 0x305 recomputes colour 5 from its own planes, still clear: its byte is unused.
    board.write_bytes(0xc800 + 0x305, {0x1f});
    EXPECT_EQ(palette_get_color(0x005), (Rgb{0, 0, 0}));
    board.write_bytes(0xc800 + 0x005, {0x03});
    EXPECT_EQ(palette_get_color(0x005).red, 0x18);
}

// --- Ports --------------------------------------------------------------------------------------

// Each port of a game's list, set to a value of its own, read at the address its handler has:
// memory or I/O, and Moon Patrol's 0xd003 port 3 with the coinage nibble of port 5 (shifted up in
// coin mode 1, port 4 bit 2).
TEST(IremZ80Probe, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Read {
        u32 address;
        int port;
    };
    struct Case {
        const char* game;
        bool io;
        std::vector<Read> reads;
    };
    const std::vector<Case> cases{
        {"mpatrol", false, {{0xd000, 0}, {0xd001, 1}, {0xd002, 2}, {0xd004, 4}}},
        {"troangel", false, {{0xd000, 0}, {0xd001, 1}, {0xd002, 2}, {0xd003, 3}, {0xd004, 4}}},
        {"yard", false, {{0xd000, 0}, {0xd001, 1}, {0xd002, 2}, {0xd004, 4}}},
        {"travrusa", false, {{0xd000, 0}, {0xd001, 1}, {0xd002, 2}, {0xd003, 3}, {0xd004, 4}}},
        {"kungfum", true, {{0x00, 0}, {0x01, 1}, {0x02, 2}, {0x03, 3}, {0x04, 4}}},
        {"spelunk2", true, {{0x00, 0}, {0x01, 1}, {0x02, 2}, {0x03, 3}, {0x04, 4}}},
        {"vigilant", true, {{0x00, 0}, {0x01, 1}, {0x02, 2}, {0x03, 3}, {0x04, 4}}},
        {"kikcubic", true, {{0x00, 3}, {0x01, 4}, {0x02, 0}, {0x03, 1}, {0x04, 2}}},
        {"olibochu",
         false,
         {{0xa000, 0}, {0xa001, 1}, {0xa002, 2}, {0xa003, 3}, {0xa004, 4}, {0xa005, 5}}},
        {"skychut", false, {{0xa300, 0}, {0xa200, 1}}},
        {"spacbeam", false, {{0xa300, 0}, {0xa200, 1}, {0xa000, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        hold_cpus();
        const std::vector<u16> own = ports_of_their_own(6);
        for (const Read& r : c.reads) {
            EXPECT_EQ(c.io ? board.in(r.address) : board.read(r.address), u8(own[size_t(r.port)]))
                << std::hex << r.address;
        }
        if (std::string_view(c.game) == "mpatrol" || std::string_view(c.game) == "yard") {
            const u8 nibble = bit(own[4], 2) ? u8(own[5] << 4) : u8(own[5] & 0xf0);
            EXPECT_EQ(board.read(0xd003), u8(own[3] | nibble));
        }
    }
}

// Oli-Boo-Chu's sound command: 0xa800 holds the high byte and 0xa801 the low byte of sixteen
// lines, and each write sends 15 - the number of the highest line set (line 15 gives 0, line 0
// gives 15); with no line set nothing is sent and the latch keeps its value. 0xa802 is a no-op
// and 0xa7ff has no row: neither sends a command nor changes the lines the two bytes hold.
TEST(IremEarlyProbe, OliBooChusSoundCommandIsItsHighestLine) {
    BoardRig board("olibochu");
    for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    struct Step {
        u32 address;
        u8 data;
        u8 latch;  // by hand, from the lines both bytes then hold
    };
    constexpr Step steps[] = {
        {0xa801, 0x01, 15},  // 0x0001
        {0xa802, 0xff, 15},  // the no-op: the lines stay 0x0001
        {0xa7ff, 0x80, 15},  // no row: the lines stay 0x0001
        {0xa801, 0x00, 15},  // 0x0000: nothing sent
        {0xa800, 0x80, 0},   // 0x8000
        {0xa801, 0xff, 0},   // 0x80ff
        {0xa800, 0x00, 8},   // 0x00ff
        {0xa800, 0x02, 6},   // 0x02ff
        {0xa801, 0x10, 6},   // 0x0210
        {0xa800, 0x00, 11},  // 0x0010
        {0xa801, 0x00, 11},  // 0x0000: nothing sent
    };
    for (const Step& step : steps) {
        board.write(step.address, step.data);
        board.run_frames(1);  // the latch takes the byte at the next time slice
        EXPECT_EQ(board.read(0x7000, 1), step.latch)
            << std::hex << step.address << " " << int(step.data);
    }
}

}  // namespace
}  // namespace vesk
