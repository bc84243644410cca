// Sun Electronics' boards against the values their descriptions give: Route 16's and T.T.
// Mahjong's two bitmaps, Kangaroo's planes and blitter, Arabian's layers, blitter and colour
// table, the character and sprite layers of Markham, Strength & Skill and Ikki, Goindol's, and
// Shanghai III's list blitter: where each pixel lands with the screen flipped and not, and the
// colour it takes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "base/bits.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "devices/hd63484.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/reset_probe.h"
#include "ui/ui.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

Rgb on_off(bool red, bool green, bool blue) {
    return {u8(red ? 255 : 0), u8(green ? 255 : 0), u8(blue ? 255 : 0)};
}

// --- Route 16 and T.T. Mahjong ------------------------------------------------------------------

// The byte at offset o is four pixels of row o >> 6 from x 4 (o & 0x3f): pixel n is bit n + 4
// high and bit n low. The first CPU's bitmap takes pens 0-3 over the second's, 4-7, where its
// pixel is not 0; flipped, (x, y) shows at (255 - x, 255 - y).
TEST(Route16Probe, EachBytePlotsFourPixelsAndTheFirstBitmapLiesOver) {
    for (const bool flipped : {false, true}) {
        BoardRig board("route16");
        board.write(0x8000 + 0x103, 0x21, 0);  // (12, 4) 1, (13, 4) 2, (14, 4) and (15, 4) 0
        board.write(0x8000 + 0x103, 0x88, 1);  // the second bitmap: (15, 4) 3
        if (flipped) board.write(0x5000, 0x20, 0);
        board.draw();
        const auto at = [&](int x, int y) {
            return flipped ? board.color_at(255 - x, 255 - y) : board.color_at(x, y);
        };
        EXPECT_EQ(at(12, 4), 1u) << "flipped " << flipped;
        EXPECT_EQ(at(13, 4), 2u) << "flipped " << flipped;
        EXPECT_EQ(at(14, 4), 4u) << "flipped " << flipped;
        EXPECT_EQ(at(15, 4), 7u) << "flipped " << flipped;
    }
}

// The bank of each bitmap's four pens: (data & 0x1f) x 4 into the PROM, whose entry is bit 0
// red, bit 1 green, bit 2 blue (T.T. Mahjong: bit 2 red, bit 0 blue). A write of the value
// already there changes nothing, the first 0 included.
TEST(Route16Probe, EachBitmapsPensComeFromItsBankOfThePromAndRepeatsAreIgnored) {
    for (const char* game : {"route16", "ttmahjng"}) {
        BoardRig board(game);
        const bool mahjong = std::string_view(game) == "ttmahjng";
        const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
        const auto pen = [&](u32 entry) {
            const u8 v = prom[entry];
            return mahjong ? on_off(bit(v, 2), bit(v, 1), bit(v, 0))
                           : on_off(bit(v, 0), bit(v, 1), bit(v, 2));
        };
        EXPECT_EQ(palette_get_color(2), pen(2)) << game << " from the start";
        palette_set_color(2, 1, 2, 3);
        board.write(0x4800, 0x00, 0);
        EXPECT_EQ(palette_get_color(2), (Rgb{1, 2, 3})) << game << ": the same value is ignored";
        board.write(0x4800, 0x03, 0);
        EXPECT_EQ(palette_get_color(2), pen(12 + 2)) << game;
        board.write(0x5000, 0x05, 0);
        EXPECT_EQ(palette_get_color(4 + 3), pen(20 + 3)) << game;
    }
}

// The 1 KB at 0x4000-0x43ff is one RAM for both CPUs, each end reached from either; the video RAM
// at 0x8000-0xbfff is each CPU's own.
TEST(Route16Probe, TheSharedRamAndEachCpusVideoRamReachTheirEdges) {
    for (const char* game : {"route16", "ttmahjng"}) {
        BoardRig board(game);
        board.write(0x4000, 0x11, 0);
        board.write(0x43ff, 0x22, 1);
        board.write(0x8000, 0x44, 0);
        board.write(0xbfff, 0x55, 0);
        board.write(0x8000, 0x66, 1);
        board.write(0xbfff, 0x77, 1);
        EXPECT_EQ(board.read(0x4000, 1), 0x11) << game;
        EXPECT_EQ(board.read(0x43ff, 0), 0x22) << game;
        EXPECT_EQ(board.read(0x8000, 0), 0x44) << game;
        EXPECT_EQ(board.read(0xbfff, 0), 0x55) << game;
        EXPECT_EQ(board.read(0x8000, 1), 0x66) << game;
        EXPECT_EQ(board.read(0xbfff, 1), 0x77) << game;
    }
}

// Incremented, then 0xf8 | 5 up to 768 | 2 up to 512.
TEST(Route16Probe, TheVoiceTimerCountsItsReads) {
    BoardRig board("speakres");
    for (int pass = 0; pass < 2; ++pass) {
        for (int read = 1; read <= 800; ++read) {
            const u8 expected = read <= 512 ? 0xff : read <= 768 ? 0xfd : 0xf8;
            ASSERT_EQ(board.read(0x6000, 0), expected) << "read " << read << " pass " << pass;
        }
        board.write(0x5800, 0, 0);
    }
}

TEST(Route16Probe, TheMahjongKeysAreReadByTheirSelect) {
    BoardRig board("ttmahjng");
    const std::pair<u8, int> selects[] = {{1, 2}, {2, 3}, {4, 4}, {8, 5}, {3, -1}, {0, -1}};
    for (const auto& [select, port] : selects) {
        board.write(0x5800, select, 0);
        EXPECT_EQ(board.read(0x5800, 0), port < 0 ? 0 : u8(input_port_read(port)))
            << "select " << +select;
    }
}

// --- Kangaroo -----------------------------------------------------------------------------------

// Offset (x / 4) << 8 | y; bit n + 4 the high bit and bit n the low bit of pixel x + n in each
// enabled plane: plane bank bit 1 plane 0, bit 0 plane 1, bit 3 plane 2, bit 2 plane 3. The low
// nibble (planes 0, 1) is the first layer, the high one the second: with bit 3 the pen is the
// nibble's 3 bits, else 8 + them (the first) or 16 + them (the second). The second lies over the
// first where its pen is not 16, unless plane bank bit 0 puts the first over it.
TEST(KangarooProbe, EachPlanesBitsMakeTheirLayersPens) {
    struct Case {
        u8 plane_bank;
        u8 display;
        std::array<u8, 2> scroll;  // vertical, horizontal
        std::array<u32, 4> pens;   // of pixels 20-23 of row 40, or where the layer moves them
    };
    // The byte 0x9c is the pixels' 2-bit values 2, 0, 1, 3.
    const Case cases[] = {
        {0x02, 0, {}, {8 + 2, 8, 8 + 1, 8 + 3}},            // plane 0: the first layer's low bits
        {0x01, 0, {}, {0, 16, 8 + 4, 4}},                   // plane 1, and the first layer over
        {0x08, 0, {}, {16 + 2, 8, 16 + 1, 16 + 3}},         // plane 2
        {0x04, 0, {}, {0, 8, 16 + 4, 4}},                   // plane 3: 8 and 12 are bright
        {0x02, 0x20, {}, {8 + 2, 8, 8 + 1, 8 + 3}},         // the first layer turned round
        {0x02, 0, {6, 3}, {8 + 2, 8, 8 + 1, 8 + 3}},        // and scrolled
        {0x08, 0x10, {6, 3}, {16 + 2, 8, 16 + 1, 16 + 3}},  // the second turned, not scrolled
    };
    for (const Case& c : cases) {
        BoardRig board("kangaroo");
        board.write(0xe808, c.plane_bank);
        board.write(0xe809, c.display);
        board.write(0xe806, c.scroll[0]);
        board.write(0xe807, c.scroll[1]);
        board.write(0x8000 + (5 << 8 | 40), 0x9c);
        board.draw();
        const bool first = c.plane_bank & 0x03;
        const bool turned = bit(c.display, first ? 5 : 4);
        for (int n = 0; n < 4; ++n) {
            int x = 20 + n, y = 40;
            if (turned) x = 255 - x, y = 255 - y;
            if (first) x = (x + c.scroll[1]) & 0xff, y = (y + c.scroll[0]) & 0xff;
            EXPECT_EQ(board.color_at(x, y), c.pens[size_t(n)])
                << "bank " << +c.plane_bank << " display " << +c.display << " pixel " << n;
        }
    }
}

// Planes 1 and 3 take a byte through the graphics ROM's first half, planes 0 and 2 the same
// address through its second; a blit of width and height 0 copies one byte in each pass, and the
// plane bank is as before it.
TEST(KangarooProbe, TheBlitterCopiesEachHalfOfTheRomIntoItsPlanes) {
    BoardRig board("kangaroo");
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
    rom[0] = 0x0f;       // each pixel's value 1
    rom[0x2000] = 0xf0;  // each pixel's value 2
    board.write(0xe808, 0x0f);
    const u16 destination = 0x8000 + (5 << 8 | 40);
    board.write(0xe800, 0x00);
    board.write(0xe801, 0xc0);
    board.write(0xe802, u8(destination));
    board.write(0xe803, u8(destination >> 8));
    board.write(0xe804, 0);
    board.write(0xe805, 0);
    board.draw();
    // Planes 0 and 2 hold 2, planes 1 and 3 hold 1: both nibbles 0110, pens 8 + 6 and 16 + 6,
    // the first layer over the second with plane bank bit 0.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(board.color_at(20 + n, 40), 8u + 6) << n;
    EXPECT_EQ(board.color_at(24, 40), 16u) << "the first layer's 8 lets the second through";
    EXPECT_EQ(board.read(0xc000), 0x0f) << "the plane bank's window again";
}

// A blit whose destination is the blitter's own registers: RAM at 0xe000 holds source 0xe000,
// destination 0xe800, width 5 and height 0, so the copy writes those six bytes over the registers,
// register 5 last. A start written by the blit itself starts nothing: the program's blit ends with
// the registers holding the copied bytes, and the next blit it starts runs as any other.
TEST(KangarooProbe, ABlitOverItsOwnRegistersStartsNoOther) {
    BoardRig board("kangaroo");
    const u8 copied[6] = {0x00, 0xe0, 0x00, 0xe8, 0x05, 0x00};
    for (u32 n = 0; n < 6; ++n) board.write(0xe000 + n, copied[n]);
    for (u32 n = 0; n < 6; ++n) board.write(0xe800 + n, copied[n]);
    // The next blit: one byte of 0xff from RAM into the planes at (20, 40).
    board.write(0xe010, 0xff);
    board.write(0xe808, 0x0f);
    const u16 destination = 0x8000 + (5 << 8 | 40);
    const u8 next[6] = {0x10, 0xe0, u8(destination), u8(destination >> 8), 0, 0};
    for (u32 n = 0; n < 6; ++n) board.write(0xe800 + n, next[n]);
    board.draw();
    EXPECT_EQ(board.color_at(20, 40), 7u);  // each nibble 1111: with bit 3, its three bits
}

// Pens 8 + i: each gun of i's bits 2, 1, 0 at 255 or 127 by tint bits 5, 4, 3; pens 16 + i by
// bits 2, 1, 0. Pens 0-7 are i's bits 2, 1, 0 full on.
TEST(KangarooProbe, TheTintSetsTheDimPens) {
    BoardRig board("kangaroo");
    EXPECT_EQ(palette_get_color(5), on_off(true, false, true));
    board.write(0xe80a, 0x23);
    EXPECT_EQ(palette_get_color(8 + 7), (Rgb{255, 127, 127}));
    EXPECT_EQ(palette_get_color(8 + 2), (Rgb{0, 127, 0}));
    EXPECT_EQ(palette_get_color(16 + 7), (Rgb{127, 255, 255}));
    EXPECT_EQ(palette_get_color(16 + 4), (Rgb{127, 0, 0}));
}

// --- Arabian ------------------------------------------------------------------------------------

// The colour table's entry for index i, as the description builds it.
u32 arabian_color(u32 i) {
    const bool ena = bit(i, 12), enb = bit(i, 11);
    const bool az = bit(i, 7), ar = bit(i, 6), ag = bit(i, 5), ab = bit(i, 4);
    const bool bz = bit(i, 3), br = bit(i, 2), bg = bit(i, 1), bb = bit(i, 0);
    const bool a = ena && (az || ar || ag || ab);
    const bool rh = a ? ar : enb && bz, rl = a ? ar && (!bit(i, 8) || !az) : enb && br;
    const bool gh = a ? ag : enb && bb, gl = a ? ag && (!bit(i, 9) || !az) : enb && bg;
    const bool bh = ab, bl = ab && (!bit(i, 10) || !az);
    return u32(rh << 5 | rl << 4 | gh << 3 | gl << 2 | bh << 1 | bl);
}

// GFX1's byte 1 is 0x12 and byte 0x4001 0xcb: source pixels 6, 5, 8 (left out) and 12.
void arabian_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::ranges::fill(bytes, 0);
    const auto set = [&](size_t at, u8 value) {
        if (at >= file.entry->offset && at - file.entry->offset < bytes.size())
            bytes[at - file.entry->offset] = value;
    };
    set(1, 0x12);
    set(0x4001, 0xcb);
}

void select_colors(BoardRig& board, u8 bank) {
    board.out(0xc800, 7);
    board.out(0xca00, 0xc0);  // both ports out
    board.out(0xc800, 14);
    board.out(0xca00, u8(bank << 3));
}

// A direct write: register 0 bit 3 enables the pixel's bits 0-1, bit 2 bits 2-3, bit 1 bits
// 4-5, bit 0 bits 6-7. The blitter: layer A (register 0 bit 0) takes the source's values, 8 left
// out. A pixel's colour is the table's entry 256 x (port A >> 3) + its byte; flipped, (x, y)
// shows at (255 - x, 255 - y).
TEST(ArabianProbe, DirectWritesAndTheBlitterFillTheLayersAndTheTableColoursThem) {
    for (const bool flipped : {false, true}) {
        BoardRig board("arabian", arabian_graphics);
        select_colors(board, 0x18);
        board.write(0xe000, 0x08);
        board.write(0x8000 + (5 << 8 | 40), 0x21);  // bits 0-1 of (20, 40) 1, of (21, 40) 2
        board.write(0xe000, 0x02);
        board.write(0x8000 + (5 << 8 | 41), 0x80);  // bits 4-5 of (23, 41) 2
        const u8 regs[7] = {0x01, 1, 0, 42, 5, 0, 0};
        for (u32 n = 0; n < 7; ++n) board.write(0xe000 + n, regs[n]);
        if (flipped) board.write(0xd34b, 1);
        board.draw();
        const auto at = [&](int x, int y) {
            return flipped ? board.color_at(255 - x, 255 - y) : board.color_at(x, y);
        };
        const u32 bank = 0x18 << 8;
        EXPECT_EQ(at(20, 40), arabian_color(bank | 0x01)) << "flipped " << flipped;
        EXPECT_EQ(at(21, 40), arabian_color(bank | 0x02)) << "flipped " << flipped;
        EXPECT_EQ(at(23, 41), arabian_color(bank | 0x20)) << "flipped " << flipped;
        EXPECT_EQ(at(20, 42), arabian_color(bank | 0x60)) << "flipped " << flipped;
        EXPECT_EQ(at(21, 42), arabian_color(bank | 0x50)) << "flipped " << flipped;
        EXPECT_EQ(at(22, 42), arabian_color(bank | 0x00)) << "flipped " << flipped;
        EXPECT_EQ(at(23, 42), arabian_color(bank | 0xc0)) << "flipped " << flipped;
    }
}

// The blitter's eight registers repeat every eight bytes over 0xe000-0xe07f: through the last
// eight the blit of the test above runs; register 7 starts nothing, nor does a write past the
// range.
TEST(ArabianProbe, TheBlitRegistersRepeatOverTheirRange) {
    struct Case {
        const char* what;
        u32 base, start;  // where registers 0-5 are written, and where the start is
        bool runs;
    };
    const Case cases[] = {
        {"the last eight", 0xe078, 0xe07e, true},
        {"register 7", 0xe000, 0xe007, false},
        {"past the range", 0xe000, 0xe086, false},
    };
    for (const Case& c : cases) {
        BoardRig board("arabian", arabian_graphics);
        select_colors(board, 0x18);
        const u8 regs[6] = {0x01, 1, 0, 42, 5, 0};
        for (u32 n = 0; n < 6; ++n) board.write(c.base + n, regs[n]);
        board.write(c.start, 0);
        board.draw();
        EXPECT_EQ(board.color_at(20, 42), arabian_color(0x18 << 8 | (c.runs ? 0x60 : 0))) << c.what;
    }
}

// Offsets 0-5 read ports 2-7; 6 a bit that flips at each read, first 1; 8 the RAM at 0xd7f7;
// any other 0. With the microcontroller off (port B bit 4 clear) the RAM itself.
TEST(ArabianProbe, TheMicrocontrollersPortsReadOverTheTopOfRam) {
    BoardRig board("arabian");
    board.write(0xd7f7, 0x5a);
    board.write(0xd7f6, 0x33);
    EXPECT_EQ(board.read(0xd7f6), 1);
    EXPECT_EQ(board.read(0xd7f6), 0);
    EXPECT_EQ(board.read(0xd7f6), 1);
    EXPECT_EQ(board.read(0xd7f7), 0);
    EXPECT_EQ(board.read(0xd7f8), 0x5a);
    EXPECT_EQ(board.read(0xd7f0), u8(input_port_read(2)));
    board.out(0xc800, 7);
    board.out(0xca00, 0xc0);
    board.out(0xc800, 15);
    board.out(0xca00, 0x00);
    EXPECT_EQ(board.read(0xd7f6), 0x33);
    EXPECT_EQ(board.read(0xd7f7), 0x5a);
}

// Red 115 b5 + 76 b4, green 117 b3 + 74 b2, each plus 63 when either bit is set; blue 192 b1 +
// 63 b0.
TEST(ArabianProbe, ThePaletteIsTheDescriptionsWeights) {
    BoardRig board("arabian");
    EXPECT_EQ(palette_get_color(0x2a), (Rgb{115 + 63, 117 + 63, 192}));
    EXPECT_EQ(palette_get_color(0x15), (Rgb{76 + 63, 74 + 63, 63}));
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0}));
}

// --- Markham, Strength & Skill and Ikki ---------------------------------------------------------

struct CharacterCase {
    const char* game;
    u32 column, row;
    u8 attribute;
    std::array<u8, 2> scroll;
    u8 control;  // Strength & Skill's 0xd808: scroll control in bits 5-7, flip bit 3
    bool flip;   // Markham's and Ikki's own
    u32 code, color;
    Rectangle corner;
};

// Tile i at column i >> 5, row i & 31: attribute, then code. Markham's rows 4-15 move left by
// scroll 0 + 1, rows 16-31 by scroll 1 + 1; flipped, (x, y) goes to (248 - x, 248 - y) turned
// half round.
// clang-format off
const CharacterCase character_cases[] = {
    {"markham",  5, 2,  0x03, {10, 20}, 0, false, 0x42, 3, pixel(40, 16)},
    {"markham",  5, 5,  0x03, {10, 20}, 0, false, 0x42, 3, pixel(40 - 11, 40)},
    {"markham",  5, 20, 0x03, {10, 20}, 0, false, 0x42, 3, pixel(40 - 21, 160)},
    {"markham",  5, 2,  0xe3, {},       0, false, 0x342, 3 | 32, pixel(40, 16)},
    {"markham",  5, 2,  0x03, {},       0, true,  0x42, 3, pixel(248 - 40 + 7, 248 - 16 + 7)},
    {"strnskil", 5, 2,  0x03, {},       0xe8, false, 0x42, 3, pixel(248 - 40 + 7, 248 - 16 + 7)},
    {"ikki",     5, 2,  0xe3, {},       0, false, 0x742, 3 | 32, pixel(40, 16)},
};
// clang-format on

TEST(StrnskilProbe, CharactersLandAndScrollInTheirBands) {
    for (const CharacterCase& c : character_cases) {
        BoardRig board(c.game, graphics_of(0));
        const std::string_view game = c.game;
        const u32 i = c.column * 32 + c.row;
        board.write(0xd000 + 2 * i, c.attribute);
        board.write(0xd000 + 2 * i + 1, u8(c.code));
        const u32 scroll = game == "markham" ? 0xe00c : game == "strnskil" ? 0xd80a : 0xe00a;
        board.write(scroll, c.scroll[0]);
        board.write(scroll + 1, c.scroll[1]);
        if (game == "strnskil") board.write(0xd808, c.control);
        if (game == "markham") board.write(0xe00e, c.flip);
        if (game == "ikki") region_bytes(REGION_TYPE_USER1)[c.column] = 0;  // an unscrolled column
        EXPECT_EQ(corner_of({0, c.code, c.color}), c.corner)
            << c.game << " " << c.column << "," << c.row << " attribute " << +c.attribute;
    }
}

// Strength & Skill: the scroll map's byte for (row | control << 5) chooses: 2 scroll 1, 4 scroll
// 0, anything else none; control 7 scrolls nothing.
TEST(StrnskilProbe, TheScrollMapChoosesEachRowsScroll) {
    struct Case {
        u8 control;
        u8 map_byte;
        int x;
    };
    const Case cases[] = {{1, 2, 40 - 21}, {1, 4, 40 - 11}, {1, 3, 40}, {7, 2, 40}};
    for (const Case& c : cases) {
        BoardRig board("strnskil", graphics_of(0));
        region_bytes(REGION_TYPE_USER1)[(2 | c.control << 5) & 0xff] = c.map_byte;
        const u32 i = 5 * 32 + 2;
        board.write(0xd000 + 2 * i, 0x03);
        board.write(0xd000 + 2 * i + 1, 0x42);
        board.write(0xd80a, 10);
        board.write(0xd80b, 20);
        board.write(0xd808, u8(c.control << 5));
        EXPECT_EQ(corner_of({0, 0x42, 3}), pixel(c.x, 16))
            << "control " << +c.control << " map " << +c.map_byte;
    }
}

// The 40 sprites from 0x60: y, code, colour, x. x = (x byte - 2) & 0xff, y = 240 - y byte;
// flipped x = (-x byte - 16) & 0xff, y = y byte, turned; an x of 249 or more is x - 256.
TEST(StrnskilProbe, SpritesLandWhereTheirBytesSay) {
    struct Case {
        const char* game;
        std::array<u8, 4> bytes;
        bool flip;
        Rectangle corner;
    };
    const Case cases[] = {
        {"markham", {140, 0x21, 5, 52}, false, pixel(50, 100)},
        {"markham", {140, 0x21, 5, 100}, true, pixel(140 + 15, 140 + 15)},
        {"strnskil", {140, 0x21, 5, 52}, false, pixel(50, 100)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        const bool markham = std::string_view(c.game) == "markham";
        for (u32 n = 0; n < 4; ++n)
            board.write(0xc000 + 0x60 + n + (markham ? 0x800 : 0), c.bytes[n], markham ? 0 : 1);
        if (c.flip) board.write(markham ? 0xe00e : 0xd808, markham ? 1 : 8);
        EXPECT_EQ(corner_of({1, 0x21, 5}), c.corner) << c.game << " x " << +c.bytes[3];
    }
    // 250 - 2 - 256: six pixels off the left, so only the sprite's right part shows.
    BoardRig board("markham", graphics_of(0));
    const u8 bytes[4] = {140, 0x21, 5, 252};
    for (u32 n = 0; n < 4; ++n) board.write(0xc860 + n, bytes[n]);
    fill_element(1, 0x21, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(Machine->gfx[1]->colortable[5 * 8 + 1]), (Rectangle{8, 9, 100, 115}));
}

// Colour i: each gun PROM x 17. The lookups come unchanged, the sprites' then the characters';
// Ikki's sprite entries are 255 - PROM, 256 for a last pen of 0xff.
TEST(StrnskilProbe, ColoursAndLookupsComeFromThePromsFromTheStart) {
    for (const char* game : {"markham", "ikki"}) {
        BoardRig board(game);
        const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
        for (u32 i : {0u, 77u, 255u}) {
            EXPECT_EQ(palette_get_color(i),
                      (Rgb{u8(17 * (prom[i] & 15)), u8(17 * (prom[0x100 + i] & 15)),
                           u8(17 * (prom[0x200 + i] & 15))}))
                << game << " " << i;
        }
        const std::span<const u16> table = Machine->lookup_colortable;
        const bool ikki = std::string_view(game) == "ikki";
        for (u32 i : {0u, 7u, 300u, 600u, 1023u}) {
            u32 expected = prom[0x300 + i];
            if (ikki && i < 512)
                expected = i % 8 == 7 && prom[0x300 + i] == 0xff ? 256 : 255 - prom[0x300 + i];
            EXPECT_EQ(table[i], expected) << game << " entry " << i;
        }
    }
}

// A Z80 program in interrupt mode 1 whose handler logs what it reads at `phase`.
RomFiller phase_log(u16 phase) {
    return [phase](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
        std::fill_n(bytes.begin(), 0x100, 0);
        const u8 start[] = {0x31, 0xf0, 0xc7, 0xed, 0x56,  // ld sp,0xc7f0; im 1
                            0x21, 0x00, 0xc1, 0xfb,        // ld hl,0xc100; ei
                            0x18, 0xfe};                   // jr $
        std::ranges::copy(start, bytes.begin());
        const u8 handler[] = {0x3a, u8(phase), u8(phase >> 8),  // ld a,(phase)
                              0x77, 0x23,      0xfb,
                              0xed, 0x4d};  // ld (hl),a; inc hl; ei; reti
        std::ranges::copy(handler, bytes.begin() + 0x38);
    };
}

// Two interrupts a frame: the phase port reads 1 (Ikki 2) from the vertical blank's until the
// frame's other, so the handler of the other reads 0 and that of the vertical blank 1.
TEST(StrnskilProbe, ThePhasePortTellsTheFramesTwoInterruptsApart) {
    for (const auto& [game, phase, high] :
         {std::tuple{"strnskil", 0xd800, 1}, {"ikki", 0xe000, 2}}) {
        BoardRig board(game, phase_log(u16(phase)));
        board.run_frames(3);
        for (u32 n = 0; n < 4; ++n)
            EXPECT_EQ(board.read(0xc100 + n), n % 2 ? high : 0) << game << " interrupt " << n;
    }
}

// The 2 KB shared RAM belongs to CPU 1 and shows at CPU 0 too: Markham's CPU 1 0x8000-0x87ff at
// CPU 0's 0xd800-0xdfff, Strength & Skill's and Ikki's 0xc800-0xcfff at the same addresses; each
// end written from one CPU reads back from the other.
TEST(StrnskilProbe, TheSharedRamReachesBothCpusAtItsEnds) {
    struct Case {
        const char* game;
        u32 cpu0, cpu1;
    };
    const Case cases[] = {
        {"markham", 0xd800, 0x8000}, {"strnskil", 0xc800, 0xc800}, {"ikki", 0xc800, 0xc800}};
    for (const Case& c : cases) {
        BoardRig board(c.game);
        board.write(c.cpu0, 0x5a, 0);
        board.write(c.cpu1 + 0x7ff, 0xa5, 1);
        EXPECT_EQ(board.read(c.cpu1, 1), 0x5a) << c.game;
        EXPECT_EQ(board.read(c.cpu0 + 0x7ff, 0), 0xa5) << c.game;
    }
}

// --- Goindol ------------------------------------------------------------------------------------

// Both layers row by row, attribute then code: code ((attribute << 8) & 0x7ff) | code | bank bit
// 4 << 11, colour attribute >> 3; the foreground moves by its scroll bytes. A sprite: x, 240 -
// y, code (byte 3 + (byte 2 & 7) x 256) x 2 over code + 1, colour byte 2 >> 3. An entry whose y
// byte is below 8 or whose x byte is above 247 is off, as an enable bit would have it: the board
// draws nothing of it, though its place would lie partly or wholly in view.
TEST(GoindolProbe, LayersAndSpritesLandWhereTheirBytesSay) {
    struct Case {
        u32 ram;
        u8 attribute, code;
        u8 bank;
        std::array<u8, 2> scroll;  // x, y
        int set;
        u32 element, color;
        Rectangle corner;
    };
    const Case cases[] = {
        {0xe800, 0x11, 0x42, 0, {}, 0, 0x142, 2, pixel(40, 24)},
        {0xe800, 0x11, 0x42, 0, {10, 4}, 0, 0x142, 2, pixel(30, 20)},
        {0xe800, 0x11, 0x42, 0x10, {}, 0, 0x942, 2, pixel(40, 24)},
        {0xd800, 0x11, 0x42, 0, {10, 4}, 1, 0x142, 2, pixel(40, 24)},
    };
    for (const Case& c : cases) {
        BoardRig board("goindol", graphics_of(0));
        const u32 i = 3 * 32 + 5;
        board.write(c.ram + 2 * i, c.attribute);
        board.write(c.ram + 2 * i + 1, c.code);
        board.write(0xc810, c.bank);
        board.write(0xc830, c.scroll[0]);
        board.write(0xc820, c.scroll[1]);
        const u32 count = Machine->gfx[c.set]->element_count;
        EXPECT_EQ(corner_of({c.set, c.element % count, c.color}), c.corner) << std::hex << c.ram;
    }
    for (const auto& [list, set] : {std::pair{0xd000u, 1}, {0xe000u, 0}}) {
        BoardRig board("goindol", graphics_of(0));
        const u8 bytes[4] = {100, 140, 1 | 2 << 3, 0x10};
        for (u32 n = 0; n < 4; ++n) board.write(list + 8 + n, bytes[n]);
        const u32 code = 2 * (0x10 + 256);
        EXPECT_EQ(corner_of({set, code, 2}), pixel(100, 100)) << std::hex << list;
        EXPECT_EQ(corner_of({set, code + 1, 2}), pixel(100, 108)) << std::hex << list;
        board.write(list + 8 + 1, 7);  // y byte below 8
        EXPECT_EQ(corner_of({set, code, 2}), nowhere);
        board.write(list + 8 + 1, 140);
        board.write(list + 8, 248);  // x past 247
        EXPECT_EQ(corner_of({set, code, 2}), nowhere);
        // The bytes beside those that turn an entry off draw: x 247 (columns 247-254), and y byte
        // 8, its upper tile on lines 232-239 and its lower one below the shown lines.
        board.write(list + 8, 247);
        EXPECT_EQ(corner_of({set, code, 2}), pixel(247, 100)) << std::hex << list;
        board.write(list + 8, 100);
        board.write(list + 8 + 1, 8);
        EXPECT_EQ(corner_of({set, code, 2}), pixel(100, 232)) << std::hex << list;
        EXPECT_EQ(corner_of({set, code + 1, 2}), nowhere) << std::hex << list;
    }
}

// Each sprite list is sixteen entries, 0xd000-0xd03f and 0xe000-0xe03f: its last entry shows, and
// an entry written just past it, in plain RAM, shows nothing. Each layer's RAM reaches its last
// shown cell, (31, 29) at offset 2 x 959, and starts at cell (0, 2) at offset 2 x 64.
TEST(GoindolProbe, EachListAndLayerReachesItsEdges) {
    for (const auto& [list, set] : {std::pair{0xd000u, 1}, {0xe000u, 0}}) {
        for (const auto& [offset, shown] : {std::pair{0x3cu, true}, {0x40u, false}}) {
            BoardRig board("goindol", graphics_of(0));
            const u8 bytes[4] = {100, 140, 1 | 2 << 3, 0x10};
            for (u32 n = 0; n < 4; ++n) board.write(list + offset + n, bytes[n]);
            EXPECT_EQ(corner_of({set, 2 * (0x10 + 256), 2}), shown ? pixel(100, 100) : nowhere)
                << std::hex << list + offset;
        }
    }
    for (const auto& [ram, set] : {std::pair{0xe800u, 0}, {0xd800u, 1}}) {
        for (const auto& [cell, corner] : {std::pair{959u, pixel(248, 232)}, {64u, pixel(0, 16)}}) {
            BoardRig board("goindol", graphics_of(0));
            board.write(ram + 2 * cell, 0x11);
            board.write(ram + 2 * cell + 1, 0x42);
            const u32 count = Machine->gfx[set]->element_count;
            EXPECT_EQ(corner_of({set, 0x142 % count, 2}), corner) << std::hex << ram << " " << cell;
        }
    }
}

// --- Shanghai and Shanghai III ------------------------------------------------------------------

// Red 0x21 b2 + 0x47 b3 + 0x97 b4, green the same of b5-b7, blue 0x47 b0 + 0x97 b1; Shanghai II's
// palette RAM xxxxBBBBGGGGRRRR, low byte first, each gun x 17.
TEST(ShanghaiProbe, TheFixedPaletteAndThePaletteRam) {
    {
        BoardRig board("shanghai");
        EXPECT_EQ(palette_get_color(0xb5), (Rgb{0x21 + 0x97, 0x21 + 0x97, 0x47}));
        EXPECT_EQ(palette_get_color(0x4a), (Rgb{0x47, 0x47, 0x97}));
    }
    BoardRig board("shangha2");
    board.write(0x04000 + 2 * 3, 0x21);
    board.write(0x04000 + 2 * 3 + 1, 0x03);
    EXPECT_EQ(palette_get_color(3), (Rgb{17, 34, 51}));
}

// The graphics processor's two port pairs: its status at the address pair's ports, low byte
// then high, on Shanghai at 0x00 and on Shanghai II at 0x30.
TEST(ShanghaiProbe, TheGraphicsProcessorsPortsAreWhereEachBoardWiresThem) {
    for (const auto& [game, base] : {std::pair{"shanghai", 0x00u}, {"shangha2", 0x30u}}) {
        BoardRig board(game);
        EXPECT_EQ(board.in(base), hd63484_stat_r(0)) << game;
        EXPECT_EQ(board.in(base + 1), hd63484_stat_r(1)) << game;
    }
    BoardRig board("shangha2");
    EXPECT_EQ(board.in(0x00), u8(input_port_read(0))) << "Shanghai II's port 0 is the player's";
}

void command(BoardRig& board, u32 entry, const std::array<u16, 16>& words) {
    for (u32 n = 0; n < 16; ++n) board.write<u16>(0x300000 + 32 * entry + 2 * n, words[n]);
}

// An object at (word 2 >> 4, word 3 >> 4) clipped to its window; a tile map's tile (c, r) of the
// 16-pixel pitch is word (r & 15) + 16 c + 4096 (r >> 4 & 1), shown from source x, y on, its code's
// bits 12-15 and colour's bits 4-6 from the entry. Flipped, sx = 383 - size x - sx, and the
// element is turned.
TEST(Shangha3Probe, TheBlitterDrawsObjectsAndTileMapsWhereTheListSays) {
    struct Case {
        u32 list_base;
        std::array<u16, 16> words;
        std::array<u16, 2> tiles;  // words 16 and 32 of work RAM: tile maps' (1, 0) and (2, 0)
        bool flipped;
        u32 code, color;
        Rectangle corner;
    };
    // clang-format off
    const Case cases[] = {
        {0, {0, 0x42, 100 << 4, 50 << 4, 0, 3, 15, 15, 0, 0, 0x100, 0, 0, 0x100}, {}, false, 0x42, 3, pixel(100, 50)},
        {0, {0, 0x42, 100 << 4, 50 << 4, 1, 3, 15, 15, 0, 0, 0x100, 0, 0, 0x100}, {}, false, 0x42, 3, pixel(115, 50)},
        {0, {0, 0x42, 100 << 4, 50 << 4, 0, 3, 15, 15, 0, 0, 0x100, 0, 0, 0x100}, {}, true, 0x42, 3, pixel(383 - 15 - 100 + 15, 255 - 15 - 50 + 15)},
        {0, {0, 0x42, 100 << 4, 50 << 4, 0, 3, 0, 0, 0, 0, 0x100, 0, 0, 0x100}, {}, false, 0x42, 3, nowhere},
        {0, {0, 0x42, 100 << 4, 50 << 4, 0, 3, 15, 15, 0, 0, 0x1f0, 0, 0, 0x100}, {}, false, 0x42, 3, nowhere},
        // Source x 20: first column 1, fine x 4; the column 2 tile lands 16 - 4 in.
        {0x100, {0, 0x1000, 100 << 4, 50 << 4, 8, 0x13, 31, 15, 20 << 4, 0, 0x100, 0, 0, 0x100}, {0, 0x2042}, false, 0x1042, 0x12, pixel(112, 50)},
        // The object code that ends in 15 goes on to the next 0x100's first.
        {0, {0, 0x4f, 100 << 4, 50 << 4, 0, 3, 31, 15, 0, 0, 0x100, 0, 0, 0x100}, {}, false, 0x140, 3, pixel(116, 50)},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every pixel pen 15, the clear pen, but the element's top left one, pen 1. The blitter
        // draws once into the picture that the screen shows.
        BoardRig board("shangha3", graphics_of(0xff));
        GraphicsElement& gfx = *Machine->gfx[0];
        const u32 code = c.code % gfx.element_count;
        gfx.pixels_of(code)[0] = 1;
        gfx_compute_pens_used(&gfx, code);
        board.write<u16>(0x340000, c.flipped ? 0xfe : 0x7e);
        board.write<u16>(0x360000, u16(c.list_base));
        board.write<u16>(0x300000 + 2 * 16, c.tiles[0]);
        board.write<u16>(0x300000 + 2 * 32, c.tiles[1]);
        command(board, c.list_base / 2, c.words);
        board.write<u16>(0x200008, 0);
        board.draw();
        const Rectangle shown = board.extent_of(gfx.colortable[c.color * 16 + 1]);
        EXPECT_EQ(shown.empty() ? nowhere : shown, c.corner)
            << "words 1 " << c.words[1] << " 4 " << c.words[4] << " flipped " << c.flipped;
    }
}

// Shanghai III's pen 14 turns the colour under it, of the first 128, into the one 128 on;
// Hebereke no Popoon draws it as a colour like the others.
TEST(Shangha3Probe, PenFourteenDarkensWhatLiesUnderItOnShanghaiIIIAlone) {
    for (const char* game : {"shangha3", "heberpop"}) {
        BoardRig board(game, graphics_of(0xff));
        fill_element(0, 0x42, 3);
        fill_element(0, 0x43, 14);
        const std::array<u16, 16> under{0,  0x42, 100 << 4, 50 << 4, 0, 2, 15,
                                        15, 0,    0,        0x100,   0, 0, 0x100};
        std::array<u16, 16> over = under;
        over[1] = 0x43;
        over[2] = 108 << 4;
        command(board, 0, under);
        command(board, 1, over);
        board.write<u16>(0x360000, 0);
        board.write<u16>(0x200008, 0);
        board.draw();
        const bool shadows = std::string_view(game) == "shangha3";
        EXPECT_EQ(board.color_at(104, 55), 2u * 16 + 3) << game;
        EXPECT_EQ(board.color_at(110, 55), shadows ? 2u * 16 + 3 + 128 : 2u * 16 + 14) << game;
        EXPECT_EQ(board.color_at(120, 55), shadows ? 0u + 128 : 2u * 16 + 14)
            << game << ": over the canvas's colour 0";
    }
}

// The flip control's bit 7 flips the screen; a value whose low seven bits are not 0x7e shows
// "flipscreen_w %02x".
TEST(Shangha3Probe, AFlipValueOtherThan7eShowsItself) {
    BoardRig board("shangha3");
    const std::string before(ui_last_popup());
    board.write<u16>(0x340000, 0xfe);
    EXPECT_EQ(ui_last_popup(), before);
    board.write<u16>(0x340000, 0x05);
    EXPECT_EQ(ui_last_popup(), "flipscreen_w 05");
}

// Shanghai III's list (and Hebereke no Popoon's, without the shadow pen), each entry alone and
// then all of them together, drawn once into a board upright and once into a board whose flip
// control has bit 7 set: the same list gives the upright picture turned half round (lines 16-239
// mirror onto each other), rows of objects, windows shorter than their object, zoomed and
// stretched objects and those across each edge included. The tile maps of work RAM hold noise,
// and every pixel of the graphics is its own.
TEST(Shangha3Probe, TheFlippedListDrawsTheUprightPictureTurnedHalfRound) {
    const auto at = [](int x, int y) {
        return std::pair{u16((x & 0x1ff) << 4), u16((y & 0x1ff) << 4)};
    };
    struct Entry {
        const char* what;
        u16 code;
        std::pair<u16, u16> place;
        u16 flags, color, size_x, size_y, source_x, source_y, zoom_x, zoom_y;
    };
    // clang-format off
    const Entry entries[] = {
        {"an object",                       0x042, at(100, 60),  0, 5,    15, 15, 0,  0,  0x100, 0x100},
        {"an object turned across",         0x043, at(300, 200), 1, 6,    15, 15, 0,  0,  0x100, 0x100},
        {"an object turned along",          0x044, at(330, 40),  2, 7,    15, 15, 0,  0,  0x100, 0x100},
        {"two objects side by side",        0x04e, at(40, 120),  0, 8,    31, 15, 0,  0,  0x100, 0x100},
        {"a zoomed object",                 0x050, at(200, 30),  0, 9,    23, 23, 0,  0,  0x080, 0x080},
        {"an object in a shorter window",   0x051, at(250, 150), 0, 10,   15, 7,  0,  0,  0x100, 0x100},
        {"an object flooding its window",   0x052, at(10, 200),  0, 11,   9,  5,  0,  0,  0x000, 0x000},
        {"a tile map of 16-pixel tiles",    0x000, at(120, 90),  8, 0x10, 47, 31, 37, 21, 0x100, 0x100},
        {"a tile map of 8-pixel tiles",     0x000, at(220, 100), 12, 0x20, 40, 20, 13, 9, 0x100, 0x100},
        {"a tile map turned both ways",     0x000, at(60, 150),  11, 0x30, 33, 17, 5, 3,  0x100, 0x100},
        {"an object across the left edge",  0x053, at(-8, 100),  0, 12,   15, 15, 0,  0,  0x100, 0x100},
        {"an object across the right edge", 0x054, at(376, 110), 0, 13,   15, 15, 0,  0,  0x100, 0x100},
        {"an object across the top",        0x055, at(150, 10),  0, 14,   15, 15, 0,  0,  0x100, 0x100},
        {"an object across the bottom",     0x056, at(160, 232), 0, 15,   15, 15, 0,  0,  0x100, 0x100},
    };
    // clang-format on
    constexpr u32 list_word = 0x7000;  // entries from here to the end of work RAM
    const auto draw = [&](const char* game, int only, bool flipped) {
        BoardRig board(game, distinct_graphics());
        write_noise<u16>(board, 0x300000, 0x2000, 0x5a3);
        board.write<u16>(0x340000, flipped ? 0xfe : 0x7e);
        board.write<u16>(0x360000, list_word / 8);
        u32 word = list_word;
        for (int i = 0; i < int(std::size(entries)); ++i) {
            if (only >= 0 && i != only) continue;
            const Entry& e = entries[i];
            const u16 words[16] = {
                0,        e.code,   e.place.first,        e.place.second,       e.flags,  e.color,
                e.size_x, e.size_y, u16(e.source_x << 4), u16(e.source_y << 4), e.zoom_x, 0,
                0,        e.zoom_y};
            for (u32 n = 0; n < 16; ++n) board.write<u16>(0x300000 + 2 * (word + n), words[n]);
            word += 16;
        }
        board.write<u16>(0x200008, 0);
        return picture_of(board);
    };
    for (const char* game : {"shangha3", "heberpop"}) {
        SCOPED_TRACE(game);
        for (int i = -1; i < int(std::size(entries)); ++i) {
            const char* what = i < 0 ? "every entry" : entries[i].what;
            expect_half_turn(draw(game, i, false), draw(game, i, true), what);
        }
    }
}

// The later boards read the graphics ROM straight, a word at each offset, its first byte high.
TEST(Shangha3Probe, TheLaterBoardsReadTheGraphicsRomAsWords) {
    BoardRig board("blocken");
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    for (const u32 word : {0u, 5u, 0x1a0000u}) {
        EXPECT_EQ(board.read<u16>(0x800000 + 2 * word), u16(rom[2 * word] << 8 | rom[2 * word + 1]))
            << word;
    }
}

// Ikki's sprites: x byte 3, y 224 - byte 0 (flipped 240 - byte 3 and byte 0, the sprite not
// turned), code byte 1 >> 1 with byte 2's bit 7, colour byte 2 bits 0-5; a column whose map byte
// is 0 or 13 is drawn again over them.
TEST(StrnskilProbe, IkkisSpritesLandAndHideBehindItsFrontColumns) {
    struct Case {
        u8 column_kind;
        bool flipped;
        Rectangle corner;
    };
    const Case cases[] = {{2, false, pixel(60, 100)},
                          {13, false, nowhere},
                          {0, false, nowhere},
                          {2, true, pixel(180, 124)}};
    for (const Case& c : cases) {
        BoardRig board("ikki", graphics_of(0));
        const std::span<u8> column_map = region_bytes(REGION_TYPE_USER1);
        for (u32 column = 0; column < 32; ++column) column_map[column] = 2;
        for (const u32 column : {7u, 8u, 9u, 22u, 23u}) column_map[column] = c.column_kind;
        const u8 bytes[4] = {224 - 100, 0x42, 0x80 | 5, 60};
        for (u32 n = 0; n < 4; ++n) board.write(0xc000 + 12 + n, bytes[n], 1);
        board.write(0xe008, c.flipped ? 4 : 0);
        EXPECT_EQ(corner_of({1, 0x21 | 0x80, 5}), c.corner)
            << "column kind " << +c.column_kind << " flipped " << c.flipped;
    }
}

// Ikki with its video RAM, scroll and sprites in noise: drawn upright and then flipped by bit 2 of
// its flip latch, the flipped screen shows the upright picture turned half round. Markham's flipped
// sprites stand at 240 - x (wrapped to 8 bits, 249 and above taken as negative) where the mirror
// of their upright (x - 2) is 242 - x: the program meets it by writing each of the 40 entries' x
// two fewer, and then its picture turns whole too. After a machine reset both pictures are what
// their memory holds.
void markham_flip(BoardRig& b, bool on) {
    if (on) {
        for (u32 x = 0xc800 + 0x60 + 3; x < 0xc800 + 0x100; x += 4) b.write(x, u8(b.read(x) - 2));
    }
    b.write(0xe00e, on);
}

TEST(StrnskilProbe, FlippedScreensTurnTheWholePictureAndAResetKeepsItsMemory) {
    expect_flip_sweep({"Ikki", "ikki", 2, {}, flip_byte(0xe008, 0x04)});
    expect_flip_sweep({"Markham", "markham", 1, {}, markham_flip});
    expect_flip_sweep({"Markham", "markham", 3, {}, markham_flip});
    expect_reset_keeps_caches({"markham", 1});
    expect_reset_keeps_caches({"ikki", 2});
}

// Route 16's two bitmaps in noise, drawn upright and then with bit 5 of the second control port
// set, and Arabian's bitmap with the flip its program keeps at 0xd34b (no second player's turn at
// 0xd400): each flipped screen shows the upright picture turned half round.
TEST(Route16Probe, TheFlippedScreenTurnsTheBitmapsHalfRound) {
    expect_flip_sweep({"Route 16", "route16", 1, {}, flip_byte(0x5000, 0x20)});
    expect_flip_sweep({"Arabian", "arabian", 2, {}, [](BoardRig& b, bool on) {
                           b.write(0xd400, 0);
                           b.write(0xd34b, on);
                       }});
}

// Kangaroo's two planes in noise, drawn upright and then with bits 5 and 4 of the display control
// set, each flipping its plane. The first plane's scroll moves it right and down on either screen,
// so the program meets the flip by writing both scrolls negated: the flipped screen then shows
// the upright picture turned half round.
TEST(KangarooProbe, TheFlippedScreenTurnsBothPlanesHalfRound) {
    expect_flip_sweep({"Kangaroo", "kangaroo", 1, {}, [](BoardRig& b, bool on) {
                           b.write(0xe806, on ? u8(-0x23) : 0x23);
                           b.write(0xe807, on ? u8(-0x45) : 0x45);
                           b.write(0xe809, on ? 0x30 : 0);
                       }});
}

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each of the other boards draws what its memory holds: no bitmap drawn byte by byte,
// dirty mark, graphics-processor memory or blitter picture kept from before the reset disagrees
// with it.
TEST(SunsoftResetProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const char* game : {"route16", "speakres", "ttmahjng", "kangaroo", "arabian", "goindol",
                             "shanghai", "shangha2", "shangha3", "heberpop", "blocken"}) {
        expect_reset_keeps_caches({game, 1});
    }
}

}  // namespace
}  // namespace vesk
