// A probe of Super Locomotive, Appoooh, Bank Panic, Dottori Kun and Angel Kids against their
// words: each layout pixel by pixel and plane by plane, each layer's tile where its cell, scroll
// and flip put it in the colours its tables give, the sprites' place, facing, colours and order,
// the layers' order, and the colours the palettes build.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Sets pixel (x, y) of element `code` to `pen`: bit n of the pen goes to the byte and bit that
// `place(n, x, y)` gives, relative to the element's first byte.
struct BitPlace {
    u32 byte;
    int bit;
};
using Placer = std::function<BitPlace(int plane, int x, int y)>;

void put_pixels(std::span<u8> bytes, u32 element_bytes, u32 code, int width, int height, int planes,
                const Placer& place, const std::function<u32(int, int)>& pen) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int n = 0; n < planes; ++n) {
                if (!((pen(x, y) >> n) & 1)) continue;
                const BitPlace at = place(n, x, y);
                bytes[code * element_bytes + at.byte] |= u8(1 << at.bit);
            }
        }
    }
}

// Pens for every place: 7 - x on even rows and x on odd rows, a colour of each pen of 3 bits (or
// the same plus 8 for 4 bits on odd columns' rows).
u32 rows_pen(int x, int y) { return y % 2 ? u32(x % 8) : u32(7 - x % 8); }

struct Rig {
    BoardRig board;
    Rig(const char* game, const RomFiller& fill) : board(game, fill) {
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    }
    void expect_block(int x0, int y0, int size, bool turned_x, bool turned_y,
                      const std::function<std::optional<u32>(int, int)>& colour) {
        board.draw();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::optional<u32> expected = colour(x, y);
                if (!expected) continue;
                const int sx = turned_x ? x0 + size - 1 - x : x0 + x;
                const int sy = turned_y ? y0 + size - 1 - y : y0 + y;
                ASSERT_EQ(board.color_at(sx, sy), *expected) << "pixel " << x << ", " << y;
            }
        }
    }
};

// --- Super Locomotive ---------------------------------------------------------------------------

// Tile 9 (block 1 of the PROM's lookup, whose patterned entries are 8 + v) from three planes 0x2000
// apart, the first the value's top bit; the sprite ROM holds 1 2 3 4 then 15 at 0x200, and
// 5, 7, 6 read backwards from 0x301.
void suprloco_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0);
        put_pixels(
            bytes, 8, 9, 8, 8, 3,
            [](int n, int x, int y) {
                return BitPlace{u32(0x2000 * (2 - n) + y), 7 - x};
            },
            rows_pen);
    } else if (file.region->region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        const u8 forwards[] = {0x12, 0x34, 0xf0}, backwards[] = {0xf5, 0x76};
        std::ranges::copy(forwards, bytes.begin() + 0x200);
        std::ranges::copy(backwards, bytes.begin() + 0x300);
    }
}

// Tile t's code low byte and attribute at 0xf000 + 2t: code bits 8-9, colour bits 2-4, category
// bit 5. A row's scroll byte s puts the map's pixel x at x + 8 - s.
TEST(SmallBoardsProbe, SuperLocomotivesTileLiesWhereItsRowScrollPutsIt) {
    struct Case {
        const char* name;
        u8 control;
        u8 scroll;  // of row 5
        int x0, y0;
        bool turned;
    };
    const Case cases[] = {
        {"unscrolled", 0x00, 0, 8 * 3 + 8, 40, false},
        {"scrolled 16", 0x00, 16, 8 * 3 + 8 - 16, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig("suprloco", suprloco_roms);
        rig.board.write(0xe801, c.control);
        rig.board.write(0xf7e0 + 5, c.scroll);
        const u32 t = 5 * 32 + 3;
        rig.board.write_bytes(0xf000 + 2 * t, {0x09, 0x0c});  // colour 3
        rig.expect_block(c.x0, c.y0, 8, c.turned, c.turned,
                         [](int x, int y) { return 3 * 16 + 8 + rows_pen(x, y); });
    }
}

// The scroll RAM from its first byte (row 0, 0xf7e0) to its last (row 31, 0xf7ff): each row
// moves by its own byte, which reads back; the RAM past it at 0xf800 is plain RAM.
TEST(SmallBoardsProbe, SuperLocomotivesScrollBytesRunFromTheFirstRowToTheLast) {
    struct Case {
        u32 row;
        u8 scroll;
    };
    for (const Case c : {Case{0, 16}, Case{27, 4}}) {
        SCOPED_TRACE(c.row);
        Rig rig("suprloco", suprloco_roms);
        for (u32 row = 0; row < 32; ++row) rig.board.write(0xf7e0 + row, u8(0x80 + row));
        rig.board.write(0xf7e0 + c.row, c.scroll);
        rig.board.write(0xf800, 0x5c);
        EXPECT_EQ(rig.board.read(0xf7e0 + c.row), c.scroll);
        EXPECT_EQ(rig.board.read(0xf7ff), 0x80 + 31);
        EXPECT_EQ(rig.board.read(0xf800), 0x5c);
        const u32 t = c.row * 32 + 3;
        rig.board.write_bytes(0xf000 + 2 * t, {0x09, 0x0c});  // colour 3
        rig.expect_block(8 * 3 + 8 - c.scroll, int(8 * c.row), 8, false, false,
                         [](int x, int y) { return 3 * 16 + 8 + rows_pen(x, y); });
    }
}

// A sprite's rows: bytes 0 and 1 the lines before the first and the last, byte 2 x, byte 3 its
// palette (pens 256 + 16 p, plus 256 with control bit 5), bytes 4-5 the step added before each
// row, 6-7 the address: forwards high nibble first, or with bit 15 backwards low nibble first; 15
// ends a row and 0 is clear. Turned over, each pixel lands at its mirror across the screen.
TEST(SmallBoardsProbe, SuperLocomotivesSpriteRowsRunFromTheirAddresses) {
    struct Case {
        const char* name;
        u8 control;
        std::array<u8, 8> entry;
        std::vector<std::tuple<int, int, u32>> pixels;  // x, y, colour (0 for the tile behind)
    };
    const u32 palette3 = 256 + 3 * 16;
    const Case cases[] = {
        {"forwards",
         0x00,
         {99, 100, 50, 3, 0x01, 0x00, 0xff, 0x01},
         {{50, 100, palette3 + 1}, {51, 100, palette3 + 2}, {53, 100, palette3 + 4}, {54, 100, 0}}},
        {"backwards",
         0x00,
         {99, 100, 50, 3, 0x01, 0x00, 0x00, 0x83},
         {{50, 100, palette3 + 6}, {51, 100, palette3 + 7}, {52, 100, palette3 + 5}, {53, 100, 0}}},
        {"a negative step",
         0x00,
         {99, 100, 50, 3, 0xff, 0xff, 0x01, 0x02},
         {{50, 100, palette3 + 1}, {53, 100, palette3 + 4}}},
        {"two rows, the second a step on",
         0x00,
         {99, 101, 50, 3, 0x01, 0x00, 0xff, 0x01},
         {{50, 101, palette3 + 3}, {51, 101, palette3 + 4}, {52, 101, 0}}},
        {"the upper colours",
         0x20,
         {99, 100, 50, 3, 0x01, 0x00, 0xff, 0x01},
         {{50, 100, palette3 + 256 + 1}}},
        {"turned over",
         0x80,
         {99, 100, 50, 3, 0x01, 0x00, 0xff, 0x01},
         {{255 - 50, 255 - 100, palette3 + 1}, {255 - 53, 255 - 100, palette3 + 4}}},
        {"x of 0xff: no sprite", 0x00, {99, 100, 0xff, 3, 0x01, 0x00, 0xff, 0x01}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig("suprloco", suprloco_roms);
        rig.board.write(0xe801, c.control);
        for (u32 n = 0; n < 8; ++n) rig.board.write(0xc000 + n, c.entry[n]);
        rig.board.draw();
        const u32 behind = rig.board.color_at(10, 10);  // tile 0's pen in colour 0
        for (const auto& [x, y, colour] : c.pixels) {
            EXPECT_EQ(rig.board.color_at(x, y), colour ? colour : behind) << x << ", " << y;
        }
    }
}

// A sprite row partly off each edge of the shown area (x 8-247, lines 0-223; turned over, its
// mirror, lines 32-255) shows the pixels that lie on it, and the pixel past the edge shows
// nowhere. Row 0 reads 1 2 3 4 from 0x200, row 1 3 4 from 0x201. The top byte is the line before
// the first, so no sprite stands partly above the top.
TEST(SmallBoardsProbe, SuperLocomotivesSpriteRowPartlyOffAnEdgeShowsItsPartThere) {
    struct Pixel {
        int x, y;
        u32 pen;
    };
    struct Case {
        const char* edge;
        u8 control;
        u8 top, bottom, x;
        std::vector<Pixel> shown, hidden;
    };
    const u32 p = 256 + 3 * 16;
    // clang-format off
    const Case cases[] = {
        {"left", 0x00, 99, 100, 5, {{8, 100, p + 4}}, {{7, 100, p + 3}}},
        {"left, two pixels", 0x00, 99, 100, 6, {{8, 100, p + 3}, {9, 100, p + 4}}, {{7, 100, p + 2}}},
        {"right", 0x00, 99, 100, 245, {{245, 100, p + 1}, {247, 100, p + 3}}, {{248, 100, p + 4}}},
        {"bottom", 0x00, 222, 224, 50, {{50, 223, p + 1}, {53, 223, p + 4}}, {{50, 224, p + 3}}},
        {"left, turned over", 0x80, 99, 100, 5, {{247, 155, p + 4}}, {{248, 155, p + 3}}},
        {"right, turned over", 0x80, 99, 100, 245, {{10, 155, p + 1}, {8, 155, p + 3}}, {{7, 155, p + 4}}},
        {"bottom, turned over", 0x80, 222, 224, 50, {{205, 32, p + 1}, {202, 32, p + 4}}, {{205, 31, p + 3}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Rig rig("suprloco", suprloco_roms);
        rig.board.write(0xe801, c.control);
        for (const auto& [n, byte] :
             {std::pair{0u, c.top}, std::pair{1u, c.bottom}, std::pair{2u, c.x},
              std::pair{3u, u8(3)}, std::pair{4u, u8(0x01)}, std::pair{5u, u8(0x00)},
              std::pair{6u, u8(0xff)}, std::pair{7u, u8(0x01)}}) {
            rig.board.write(0xc000 + n, byte);
        }
        rig.board.draw();
        for (const Pixel& px : c.shown) {
            EXPECT_EQ(rig.board.color_at(px.x, px.y), px.pen) << px.x << ", " << px.y;
        }
        for (const Pixel& px : c.hidden) {
            EXPECT_NE(rig.board.color_at(px.x, px.y), px.pen) << px.x << ", " << px.y;
        }
    }
}

// Colours 256-511 are copied to 512-767, pen 9 of each palette there with its blue at 255.
TEST(SmallBoardsProbe, SuperLocomotivesUpperColoursTurnPenNineBlue) {
    Rig rig("suprloco", suprloco_roms);
    const Rgb lower = palette_get_color(256 + 16 * 5 + 9),
              upper = palette_get_color(512 + 16 * 5 + 9);
    EXPECT_EQ(upper, (Rgb{lower.red, lower.green, 255}));
    EXPECT_EQ(palette_get_color(512 + 16 * 5 + 8), palette_get_color(256 + 16 * 5 + 8));
}

// --- Appoooh ------------------------------------------------------------------------------------

// Character 0x105 of both sets, sprite 0x45 of the first: three planes a third of the ROM apart,
// the last third the pen's top bit, each byte's lowest bit its leftmost pixel; a sprite's right
// half 8 bytes on, its lower half 16.
void appoooh_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region != REGION_TYPE_GFX1 && region != REGION_TYPE_GFX2) return;
    std::ranges::fill(bytes, 0);
    const u32 third = u32(bytes.size() / 3);
    put_pixels(
        bytes, 8, 0x105, 8, 8, 3,
        [third](int n, int x, int y) {
            return BitPlace{third * u32(n) + u32(y), x};
        },
        rows_pen);
    put_pixels(
        bytes, 32, 0x45, 16, 16, 3,
        [third](int n, int x, int y) {
            return BitPlace{third * u32(n) + u32(y % 8 + (y / 8) * 16 + (x / 8) * 8), x % 8};
        },
        [](int x, int y) -> u32 {
            if (y == 0) return x == 0 ? 4 : x == 15 ? 1 : 0;
            return x == 0 && y == 15 ? 2 : 0;
        });
}

// Bit 6 of port 4 puts the program's second bank (0x10000) at 0xa000-0xdfff in place of its first
// (0xa000), from the window's first byte to its last; the port's other bits leave the bank, and
// 0x9fff and 0xe000 stay the fixed program and RAM.
TEST(SmallBoardsProbe, AppooohsProgramBankFillsItsWindowFromItsFirstByteToItsLast) {
    Rig rig("appoooh", region_with(REGION_TYPE_CPU1, {{0x9fff, {0x5e}},
                                                      {0xa000, {0x1a, 0x3a}},
                                                      {0xdfff, {0x2a}},
                                                      {0x10000, {0x1b, 0x3b}},
                                                      {0x13fff, {0x2b}}}));
    rig.board.write(0xe000, 0x4d);
    struct Case {
        u8 port;
        bool second;
    };
    for (const Case c : {Case{0x40, true}, Case{0x00, false}, Case{0xff, true}, Case{0xbf, false},
                         Case{0x41, true}, Case{0x37, false}}) {
        SCOPED_TRACE(int(c.port));
        rig.board.out(0x04, c.port);
        EXPECT_EQ(rig.board.read(0xa000), c.second ? 0x1b : 0x1a);
        EXPECT_EQ(rig.board.read(0xa001), c.second ? 0x3b : 0x3a);
        EXPECT_EQ(rig.board.read(0xdfff), c.second ? 0x2b : 0x2a);
        EXPECT_EQ(rig.board.read(0x9fff), 0x5e);
        EXPECT_EQ(rig.board.read(0xe000), 0x4d);
    }
}

// Foreground tile t at 0xf020 + t and its colour byte at 0xf420 + t (code bits 8-10 from bits
// 5-7, colour bits 0-3, flip across bit 4); the background likewise at 0xf820 and 0xfc20. The
// layers sit 8 lines down; turned over (0x02 at port 4) both axes. Colour-table entries
// 0x20 + i of the PROM for the first set, 0x120 + i (and 16) for the second.
TEST(SmallBoardsProbe, AppooohsTilesLandInTheirCellsInTheirColours) {
    struct Case {
        const char* name;
        u32 video, color;
        u8 out;
        u8 attribute;
        int x0, y0;
        bool turned_x, turned_y;
        u32 base;  // the colour table's values for pen p of colour 2: (16 + p) & 15, plus base
        u32 t = 5 * 32 + 3;  // row 5, column 3
    };
    const Case cases[] = {
        {"foreground", 0xf020, 0xf420, 0x00, 0x22, 24, 48, false, false, 0},
        {"flipped across", 0xf020, 0xf420, 0x00, 0x32, 24, 48, true, false, 0},
        {"background", 0xf820, 0xfc20, 0x00, 0x22, 24, 48, false, false, 16},
        {"turned over", 0xf020, 0xf420, 0x02, 0x22, 224, 255 - 48 - 7 + 8 - 8, true, true, 0},
        // The first and last rows the screen shows (lines 16-239), at its left and right edges.
        {"first row shown, left", 0xf020, 0xf420, 0x00, 0x22, 0, 16, false, false, 0, 32},
        {"last row shown, right", 0xf020, 0xf420, 0x00, 0x22, 248, 232, false, false, 0, 927},
        {"background, last row shown", 0xf820, 0xfc20, 0x00, 0x22, 248, 232, false, false, 16, 927},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig("appoooh", appoooh_roms);
        rig.board.out(0x04, c.out);
        const u32 t = c.t;
        rig.board.write(c.color + t, c.attribute);
        rig.board.write(c.video + t, 0x05);
        const bool fore = c.video == 0xf020;
        rig.expect_block(c.x0, c.y0, 8, c.turned_x, c.turned_y,
                         [&](int x, int y) -> std::optional<u32> {
                             const u32 pen = rows_pen(x, y);
                             if (fore && pen == 0) return std::nullopt;  // clear
                             return ((16 + pen) & 15) + c.base;
                         });
    }
}

// Sprites of 4 bytes, 0x1c down to 0: y 240 - byte 0, code (byte 2 >> 5) x 64 + (byte 1 >> 2),
// colour byte 2 bits 0-3, flip across byte 1 bit 0, x byte 3 (less 256 from 0xf8). Turned over
// with the tile layers across the 256 x 256 screen: 240 - x, 240 - y, flipped both ways the more.
TEST(SmallBoardsProbe, AppooohsSpritesLandAndFaceAsTheirBytesSay) {
    struct Case {
        const char* name;
        u8 out;
        std::array<u8, 4> sprite;
        int x0, y0;
        bool turned_x, turned_y;
    };
    const Case cases[] = {
        {"upright", 0x00, {140, 0x14, 0x21, 60}, 60, 100, false, false},
        {"flipped across", 0x00, {140, 0x15, 0x21, 60}, 60, 100, true, false},
        {"x from 0xf8 is left of the screen", 0x00, {140, 0x14, 0x21, 0xfc}, -4, 100, false, false},
        {"turned over", 0x02, {140, 0x14, 0x21, 60}, 180, 140, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig("appoooh", appoooh_roms);
        rig.board.out(0x04, c.out);
        rig.board.write_bytes(0xf000, {c.sprite[0], c.sprite[1], c.sprite[2], c.sprite[3]});
        rig.board.draw();
        const auto at = [&](int x, int y) {
            return rig.board.color_at(c.turned_x ? c.x0 + 15 - x : c.x0 + x,
                                      c.turned_y ? c.y0 + 15 - y : c.y0 + y);
        };
        // Colour 1's pens 4, 1 and 2: entries 12, 9, 10 of the first set's table.
        EXPECT_EQ(at(15, 0), 9u);
        if (c.x0 < 0) continue;  // its left column off the screen
        EXPECT_EQ(at(0, 0), 12u);
        EXPECT_EQ(at(0, 15), 10u);
    }
}

// The priority (port 4 bits 4-5): 0 the foreground under the sprites, else over them; 1 the
// first set of sprites under the second, else over it.
TEST(SmallBoardsProbe, AppooohsLayersAndSpriteSetsStackByThePriority) {
    struct Case {
        u8 out;
        u32 shown;  // at the sprite's corner: 12 its pen, 3 the tile's
    };
    for (const Case c : {Case{0x00, 12}, Case{0x10, 3}, Case{0x20, 3}, Case{0x30, 3}}) {
        SCOPED_TRACE(int(c.out));
        Rig rig("appoooh", appoooh_roms);
        rig.board.out(0x04, c.out);
        // A foreground tile whose pen 3 lies under the sprite's corner (60, 100): column 7, row
        // 11 (8 lines down), its pixel (4, 4).
        const u32 t = 11 * 32 + 7;
        rig.board.write(0xf420 + t, 0x20);
        rig.board.write(0xf020 + t, 0x05);
        rig.board.write_bytes(0xf000, {140, 0x14, 0x21, 60});
        rig.board.draw();
        EXPECT_EQ(rig.board.color_at(60, 100), c.shown);
    }
    for (const u8 out : {u8(0x10), u8(0x20)}) {
        Rig rig("appoooh", appoooh_roms);
        rig.board.out(0x04, out);
        rig.board.write_bytes(0xf000, {140, 0x14, 0x21, 60});
        rig.board.write_bytes(0xf800, {140, 0x14, 0x21, 60});  // the second set's, colour 1: 28
        rig.board.draw();
        EXPECT_EQ(rig.board.color_at(60, 100), out == 0x10 ? 16u + 12 : 12u) << int(out);
    }
}

// --- Bank Panic ---------------------------------------------------------------------------------

// Foreground character 0x105: two planes in the nibbles of each byte, pixels 0-3 in the byte 8 on
// (bits 4 down to 7... of its nibbles), pixels 4-7 in the row's own; background character 0x205:
// three planes a third apart, the first third the top bit, bit 0 the leftmost pixel.
void bankp_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0);
        put_pixels(
            bytes, 16, 0x105, 8, 8, 2,
            [](int n, int x, int y) {
                const u32 byte = u32(y + (x < 4 ? 8 : 0));
                return BitPlace{byte, (n == 1 ? 4 : 0) + (x % 4)};
            },
            [](int x, int y) { return u32(x + y) & 3; });
    } else if (region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        const u32 third = u32(bytes.size() / 3);
        put_pixels(
            bytes, 8, 0x205, 8, 8, 3,
            [third](int n, int x, int y) {
                return BitPlace{third * u32(2 - n) + u32(y), x};
            },
            rows_pen);
    }
}

// The foreground's cell from video and colour RAM at 0xf000 and 0xf400 (code bits 8-9, flip
// across bit 2, colour bits 3-7), scrolled left by port 5; the background's at 0xf800 and 0xfc00
// (code bits 8-10, flip bit 3, colour bits 4-7). Turned over (port 7 bit 5), each cell lands
// turned at the mirror of its upright place across the visible columns 24-247 and lines 16-239,
// the foreground's scroll with it. Colour-table values: PROM 0x20 + i and 0x120 + i, the
// patterned PROM's i % 16.
TEST(SmallBoardsProbe, BankPanicsLayersLandInTheirCells) {
    struct Case {
        const char* name;
        bool fore;
        u8 attribute, out, scroll;
        int x0, y0;
        bool turned_x, turned_y;
        u32 t = 5 * 32 + 6;  // row 5, column 6
    };
    const Case cases[] = {
        {"foreground", true, 0x11, 0x00, 0, 48, 40, false, false},
        {"foreground flipped", true, 0x15, 0x00, 0, 48, 40, true, false},
        {"foreground scrolled", true, 0x11, 0x00, 10, 38, 40, false, false},
        {"foreground turned over", true, 0x11, 0x20, 10, 271 - 7 - 38, 208, true, true},
        {"background", false, 0x22, 0x00, 10, 48, 40, false, false},
        {"background flipped", false, 0x2a, 0x00, 0, 48, 40, true, false},
        {"background turned over", false, 0x22, 0x20, 0, 271 - 7 - 48, 208, true, true},
        // The first and last cells the screen shows (24-247 across, 16-239 down).
        {"foreground, first cell shown", true, 0x11, 0x00, 0, 24, 16, false, false, 2 * 32 + 3},
        {"foreground, last cell shown", true, 0x11, 0x00, 0, 240, 232, false, false, 29 * 32 + 30},
        {"background, first cell shown", false, 0x22, 0x00, 0, 24, 16, false, false, 2 * 32 + 3},
        {"background, last cell shown", false, 0x22, 0x00, 0, 240, 232, false, false, 29 * 32 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig("bankp", bankp_roms);
        rig.board.out(0x07, c.out);
        rig.board.out(0x05, c.scroll);
        const u32 t = c.t;
        rig.board.write((c.fore ? 0xf400 : 0xfc00) + t, c.attribute);
        rig.board.write((c.fore ? 0xf000 : 0xf800) + t, 0x05);
        rig.expect_block(
            c.x0, c.y0, 8, c.turned_x, c.turned_y, [&](int x, int y) -> std::optional<u32> {
                if (c.fore) {
                    const u32 pen = u32(x + y) & 3;
                    return (4 * 2 + pen) % 16;  // colour 2
                }
                const u32 pen = rows_pen(x, y);
                const u32 value = (8 * 2 + pen) % 16;                     // colour 2
                return value == 0 ? std::nullopt : std::optional(value);  // colour 0 shows through
            });
    }
}

// Priority 2 puts the background over the foreground; 0, 1 and 3 the foreground over it. Colour 0
// of the one on top shows the other.
// The field is the port's bits 0-1 alone: 0x16 and 0xc2 are 2, 0x1d and 0xd3 are 1 and 3 (bit 5,
// the flip, left clear).
TEST(SmallBoardsProbe, BankPanicsPriorityPutsOneLayerOverTheOther) {
    for (const u8 priority : {0x00, 0x01, 0x02, 0x03, 0x16, 0xc2, 0x1d, 0xd3}) {
        SCOPED_TRACE(int(priority));
        Rig rig("bankp", bankp_roms);
        rig.board.out(0x07, priority);
        const u32 t = 5 * 32 + 3;
        rig.board.write(0xf400 + t, 0x11);
        rig.board.write(0xf000 + t, 0x05);
        rig.board.write(0xfc00 + t, 0x12);
        rig.board.write(0xf800 + t, 0x05);
        rig.board.draw();
        // Pixel (1, 0): foreground pen 1 of colour 2 (9), background pen 6 of colour 1 (14).
        EXPECT_EQ(rig.board.color_at(25, 40), (priority & 3) == 2 ? 14u : 9u);
    }
}

// --- Dottori Kun --------------------------------------------------------------------------------

// Each byte covers 16 x 2 pixels from x (offset % 16) x 16, y (offset / 16) x 2: bit 7 the
// leftmost pair. Port 0 gives colour 1 from bits 0-2 and colour 0 from bits 3-5.
TEST(SmallBoardsProbe, DottoriKunsBytesAreBlocksOfTwoByTwo) {
    Rig rig("dotrikun", patterned_rom);
    rig.board.out(0x00, 0x1d);  // colour 1 (1, 0, 1), colour 0 (1, 1, 0)
    rig.board.write(0x8000 + 5 * 16 + 3, 0x81);
    rig.board.write(0x8000 + 0x600, 0xff);  // below the picture
    rig.board.draw();
    EXPECT_EQ(palette_get_color(1), (Rgb{255, 0, 255}));
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 255, 0}));
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 16; ++dx) {
            const bool lit = dx < 2 || dx >= 14;
            EXPECT_EQ(rig.board.color_at(48 + dx, 10 + dy), lit ? 1u : 0u) << dx << ", " << dy;
        }
    }
    EXPECT_EQ(rig.board.color_at(48, 12), 0u);
}

// Each row's first and last byte lands at the picture's edges, and the last row's at its bottom:
// byte 0x000 at x 0-15 of lines 0-1, 0x00f at x 240-255, 0x010 on lines 2-3, 0x5f0 and 0x5ff on
// lines 190-191; 0x600, the first past them, nowhere. Each of the port's six bits is one gun:
// colour 1 red, green, blue from bits 0-2, colour 0 from bits 3-5; bits 6 and 7 none.
TEST(SmallBoardsProbe, DottoriKunsRowsEdgeBytesAndEachColourBit) {
    struct Byte {
        u32 offset;
        Rectangle extent;  // of colour 1; empty where none shows
    };
    constexpr Byte bytes[] = {{0x000, {0, 15, 0, 1}},        {0x00f, {240, 255, 0, 1}},
                              {0x010, {0, 15, 2, 3}},        {0x5f0, {0, 15, 190, 191}},
                              {0x5ff, {240, 255, 190, 191}}, {0x600, {}}};
    for (const Byte& b : bytes) {
        SCOPED_TRACE(b.offset);
        Rig rig("dotrikun", patterned_rom);
        for (u32 offset = 0; offset < 0x800; ++offset) rig.board.write(0x8000 + offset, 0x00);
        rig.board.write(0x8000 + b.offset, 0xff);
        rig.board.draw();
        if (b.offset == 0x600) {
            EXPECT_TRUE(rig.board.extent_of(1).empty());
        } else {
            EXPECT_EQ(rig.board.extent_of(1), b.extent);
        }
    }
    struct Colours {
        u8 port;
        Rgb zero, one;
    };
    constexpr Colours colours[] = {
        {0x01, {0, 0, 0}, {255, 0, 0}}, {0x02, {0, 0, 0}, {0, 255, 0}},
        {0x04, {0, 0, 0}, {0, 0, 255}}, {0x08, {255, 0, 0}, {0, 0, 0}},
        {0x10, {0, 255, 0}, {0, 0, 0}}, {0x20, {0, 0, 255}, {0, 0, 0}},
        {0xc0, {0, 0, 0}, {0, 0, 0}},   {0xff, {255, 255, 255}, {255, 255, 255}},
    };
    Rig rig("dotrikun", patterned_rom);
    for (const Colours& c : colours) {
        SCOPED_TRACE(int(c.port));
        rig.board.out(0x00, c.port);
        rig.board.draw();
        EXPECT_EQ(palette_get_color(0), c.zero);
        EXPECT_EQ(palette_get_color(1), c.one);
    }
}

// --- Angel Kids ---------------------------------------------------------------------------------

// Text character 0x105 and background tile 0x105: two pixels a byte, the high nibble the left,
// its top bit the pen's top; sprite 0x145: its left planes two to a byte in nibbles, the right two
// in the region's second half, four pixels to a byte.
void angelkds_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    const auto nibbles = [](int n, int x, int y) {
        return BitPlace{u32(4 * y + x / 2), (x % 2 ? 0 : 4) + n};
    };
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX3) {
        std::ranges::fill(bytes, 0);
        put_pixels(bytes, 32, 0x105, 8, 8, 4, nibbles,
                   [](int x, int y) { return rows_pen(x, y) + (x % 2 ? 8 : 0); });
    } else if (region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        const u32 half = u32(bytes.size() / 2);
        put_pixels(
            bytes, 64, 0x145, 16, 16, 4,
            [half](int n, int x, int y) {
                const u32 byte = u32(4 * y + x / 4) + (n < 2 ? half : 0);
                return BitPlace{byte, (n % 2 ? 4 : 0) + 3 - x % 4};
            },
            [](int x, int y) -> u32 {
                if (y == 0) return x == 0 ? 4 : x == 15 ? 1 : 15;
                return x == 0 && y == 15 ? 2 : 15;
            });
    }
}

// The text layer over both halves in colours 48 on; the top layer on the left half (colours 0 on)
// and the bottom on the right (16 on), each scrolled left by its register; pen 15 of the
// backgrounds and pen 0 of the text clear over the fill of pen 63. Layer control bits 7, 6 and 5
// hide the top layer, the bottom layer and the text; each case hides the layers it does not look
// at.
TEST(SmallBoardsProbe, AngelKidsLayersShowOnTheirHalves) {
    struct Case {
        const char* name;
        u32 video, scroll;
        u8 scrolled, control;
        int x0;
        u32 base;
        bool hidden;
    };
    const Case cases[] = {
        {"text on the left", 0xe800, 0xf001, 0, 0xc0, 24, 48, false},
        {"text on the right", 0xe800, 0xf001, 0, 0xc0, 200, 48, false},
        {"text hidden", 0xe800, 0xf001, 0, 0xe0, 24, 48, true},
        {"top layer on the left, scrolled", 0xe000, 0xf001, 8, 0x40, 16, 0, false},
        {"top layer not on the right", 0xe000, 0xf001, 0, 0x40, 200, 0, true},
        {"top layer hidden", 0xe000, 0xf001, 0, 0xc0, 24, 0, true},
        {"bottom layer on the right, scrolled", 0xe400, 0xf003, 16, 0x80, 200 - 16, 16, false},
        {"bottom layer not on the left", 0xe400, 0xf003, 0, 0x80, 24, 16, true},
        {"bottom layer hidden", 0xe400, 0xf003, 0, 0xc0, 200, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig("angelkds", angelkds_roms);
        rig.board.write(0xf005, c.control);
        rig.board.write(c.scroll, c.scrolled);
        rig.board.write(0xf000, 0x01);  // banks: code 0x105
        rig.board.write(0xf002, 0x01);
        rig.board.write(0xf004, 0x01);
        const u32 cell = 5 * 32 + u32(c.x0 + c.scrolled) / 8;
        rig.board.write(c.video + cell, 0x05);
        const bool text = c.video == 0xe800;
        rig.expect_block(c.x0, 40, 8, false, false, [&](int x, int y) -> std::optional<u32> {
            const u32 pen = rows_pen(x, y) + (x % 2 ? 8 : 0);
            const bool clear = text ? pen == 0 : pen == 15;
            if (c.hidden || clear) return 63;
            return c.base + pen;
        });
    }
}

// Each layer at the edges of its half and of the shown area (x 0-255, lines 8-247): a tile's cell
// (row, column) of its 32 x 32 lies at (8 x column - scroll, 8 x row) round the 256 pixels; the
// top layer (0xe000, colour 0) shows on columns 0-127 only, the bottom layer (0xe400, colour 1)
// on 128-255 only, the text (0xe800) on both. Rows 0 and 31 lie outside the lines shown. Banks 1
// and byte 5: code 0x105.
TEST(SmallBoardsProbe, AngelKidsLayersAtTheEdgesOfTheirHalves) {
    struct Case {
        const char* what;
        u32 video;
        u8 scroll;
        u32 row, column;
        Rectangle expected;
    };
    constexpr u32 top = 0xe000, bottom = 0xe400, text = 0xe800;
    const Case cases[] = {
        {"top, the left half's last column", top, 0, 5, 15, pixel(120, 40)},
        {"top, the right half's first column", top, 0, 5, 16, nowhere},
        {"top, the last column scrolled round to the first", top, 248, 5, 31, pixel(0, 40)},
        {"top, the first column scrolled right", top, 248, 5, 0, pixel(8, 40)},
        {"top, the first line shown", top, 0, 1, 0, pixel(0, 8)},
        {"top, the last row shown", top, 0, 30, 0, pixel(0, 240)},
        {"top, row 0 above the lines shown", top, 0, 0, 3, nowhere},
        {"top, row 31 below them", top, 0, 31, 3, nowhere},
        {"bottom, the right half's first column", bottom, 0, 5, 16, pixel(128, 40)},
        {"bottom, the left half's last column", bottom, 0, 5, 15, nowhere},
        {"bottom, the first column scrolled round to the last", bottom, 8, 5, 0, pixel(248, 40)},
        {"bottom, scrolled into the left half", bottom, 8, 5, 16, nowhere},
        {"bottom, the last cell shown", bottom, 0, 30, 31, pixel(248, 240)},
        {"bottom, row 0", bottom, 0, 0, 20, nowhere},
        {"text, the first cell shown", text, 0, 1, 0, pixel(0, 8)},
        {"text, the left half's last column", text, 0, 5, 15, pixel(120, 40)},
        {"text, the right half's first column", text, 0, 5, 16, pixel(128, 40)},
        {"text, the last cell shown", text, 0, 30, 31, pixel(248, 240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("angelkds", graphics_of(0x00));
        rig.board.write(0xf000, 0x01);
        rig.board.write(0xf002, 0x01);
        rig.board.write(0xf004, 0x01);
        rig.board.write(c.video == bottom ? 0xf003 : 0xf001, c.scroll);
        rig.board.write(c.video + 32 * c.row + c.column, 0x05);
        const ElementUse use{
            .set = c.video == text ? 0 : 1, .code = 0x105, .color = c.video == bottom ? 1u : 0u};
        EXPECT_EQ(corner_of(use), c.expected);
    }
}

// Sprites of 4 bytes in order, each drawn over the last: code byte 0 (+ 256 from attribute bit 3),
// colour (bits 0-1) x 4 of the sprites' 16-pen codes from 32, flips bits 4 and 5, y 255 - byte 2,
// x byte 3; attribute bits 7 and 6 the halves it shows on.
TEST(SmallBoardsProbe, AngelKidsSpritesShowOnTheHalvesTheyName) {
    struct Case {
        const char* name;
        std::array<u8, 4> sprite;
        int x0;
        bool turned_x, turned_y;
        bool shown;
    };
    const Case cases[] = {
        {"left half", {0x45, 0x89, 155, 60}, 60, false, false, true},
        {"not on the right", {0x45, 0x89, 155, 160}, 160, false, false, false},
        {"right half, flipped", {0x45, 0x79, 155, 160}, 160, true, true, true},
        {"both halves", {0x45, 0xc9, 155, 120}, 120, false, false, true},
        {"neither", {0x45, 0x09, 155, 60}, 60, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig("angelkds", angelkds_roms);
        rig.board.write(0xf005, 0xe0);  // only the fill and the sprites
        rig.board.write_bytes(0xec00, {c.sprite[0], c.sprite[1], c.sprite[2], c.sprite[3]});
        rig.board.draw();
        const auto at = [&](int x, int y) {
            return rig.board.color_at(c.turned_x ? c.x0 + 15 - x : c.x0 + x,
                                      c.turned_y ? 100 + 15 - y : 100 + y);
        };
        const u32 base = 32 + 16 * 4;  // colour 1 x 4
        EXPECT_EQ(at(0, 0), c.shown ? base + 4 : 63);
        EXPECT_EQ(at(15, 0), c.shown ? base + 1 : 63);
        EXPECT_EQ(at(0, 15), c.shown ? base + 2 : 63);
    }
}

// A sprite partly off each edge of the shown area (x 0-255, lines 8-247), in each of its own flips:
// x is byte 3, drawn again 256 to the left above 240, so a sprite across the side edges shows its
// columns at both; its top line is 255 - byte 2, so one above line 8 or past 247 shows the rows
// that lie on the screen, and the row past the edge shows nowhere. Pen 15 is clear.
TEST(SmallBoardsProbe, AngelKidsSpritePartlyOffAnEdgeShowsItsPartThere) {
    struct Seen {
        int column, row;  // of the tile as drawn
        Rectangle at;
    };
    struct Case {
        const char* edge;
        u8 x, y;  // bytes 3 and 2
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"left", 252, 155, {{4, 0, pixel(0, 100)}, {3, 0, pixel(255, 100)}}},
        {"right", 250, 155, {{5, 0, pixel(255, 100)}, {6, 0, pixel(0, 100)}}},
        {"top", 100, 251, {{0, 4, pixel(100, 8)}, {0, 3, nowhere}}},
        {"bottom", 100, 17, {{0, 9, pixel(100, 247)}, {0, 10, nowhere}}},
    };
    for (const Case& c : cases) {
        for (int flips = 0; flips < 4; ++flips) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << c.edge << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
            Rig rig("angelkds", angelkds_roms);
            rig.board.write(0xf005, 0xe0);  // only the fill and the sprites
            const u8 attribute = u8(0xc0 | flip_y << 5 | flip_x << 4 | 1);  // both halves, colour 4
            rig.board.write_bytes(0xec00, {0x45, attribute, c.y, c.x});
            const ElementUse use{.set = 2, .code = 0x45, .color = 4, .clear_pen = 15};
            for (const Seen& seen : c.seen) {
                EXPECT_EQ(own_pixel_of(use, flip_x ? 15 - seen.column : seen.column,
                                       flip_y ? 15 - seen.row : seen.row),
                          seen.at)
                    << seen.column << ", " << seen.row;
            }
        }
    }
}

// Red and green from byte n's nibbles, blue from byte n + 256's low nibble, each times 16.
TEST(SmallBoardsProbe, AngelKidsPaletteTakesTwoBytes) {
    Rig rig("angelkds", angelkds_roms);
    rig.board.write(0xed00 + 7, 0x5a);
    rig.board.write(0xed00 + 256 + 7, 0xc3);
    EXPECT_EQ(palette_get_color(7), (Rgb{0xa0, 0x50, 0x30}));
}

// The palette RAM from its first byte to its last: colour n's red and green at 0xed00 + n, its
// blue at 0xee00 + n; the byte past it names no colour. The four sound latches from the main
// CPU's ports 0xc0-0xc3 reach the sound CPU's 0x80-0x83, each its own.
TEST(SmallBoardsProbe, AngelKidsPaletteAndLatchesDecodeFromTheirFirstByteToTheirLast) {
    Rig rig("angelkds", angelkds_roms);
    struct Case {
        u32 colour;
        u8 red_green, blue;
        Rgb expected;
    };
    const Case cases[] = {Case{0, 0x5a, 0xc3, {0xa0, 0x50, 0x30}},
                          Case{255, 0x96, 0x2e, {0x60, 0x90, 0xe0}},
                          Case{1, 0x21, 0x07, {0x10, 0x20, 0x70}}};
    for (const Case c : cases) {
        rig.board.write(0xed00 + c.colour, c.red_green);
        rig.board.write(0xee00 + c.colour, c.blue);
    }
    rig.board.write(0xef00, 0xff);
    for (const Case c : cases) {
        EXPECT_EQ(palette_get_color(c.colour), c.expected) << c.colour;
    }
    for (u32 latch = 0; latch < 4; ++latch) rig.board.out(0xc0 + latch, u8(0x3c + 0x11 * latch));
    for (u32 latch = 0; latch < 4; ++latch) {
        EXPECT_EQ(rig.board.in(0x80 + latch, 1), u8(0x3c + 0x11 * latch)) << latch;
    }
}

// A state saved with one tile bank and loaded after the program chose another shows the saved
// bank's tile again.
TEST(SmallBoardsProbe, AngelKidsLoadedStateShowsItsSavedBank) {
    Rig rig("angelkds", angelkds_roms);
    rig.board.write(0xf005, 0x40);  // the top layer alone, on the left
    rig.board.write(0xe000 + 5 * 32 + 3, 0x05);
    rig.board.write(0xf000, 0x01);  // code 0x105
    const auto tile = [](int x, int y) -> std::optional<u32> {
        const u32 pen = rows_pen(x, y) + (x % 2 ? 8 : 0);
        return pen == 15 ? 63 : pen;
    };
    rig.expect_block(24, 40, 8, false, false, tile);
    const std::vector<u8> image = state_image_save();
    rig.board.write(0xf000, 0x02);  // code 0x205, blank: pen 0
    rig.expect_block(24, 40, 8, false, false, [](int, int) -> std::optional<u32> { return 0; });
    ASSERT_TRUE(state_image_load(image));
    rig.expect_block(24, 40, 8, false, false, tile);
}

}  // namespace
}  // namespace vesk
