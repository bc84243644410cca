// The Y-unit, T-unit, Wolf-unit and Revolution X boards against the values their descriptions
// give: the graphics ROM's layout pixel by pixel as each board decodes it, the blitters' copies
// with each of their flags, the pens each colour depth makes of a video RAM word, the display
// start's first row, and the CPU's windows onto video RAM and the graphics ROM. Every expected
// value is worked from the ROM's pattern by the description's own formulas.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "cpu/tms34010/tms34010.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 io_registers = 0x18000000;
constexpr u32 display_start = io_registers + 2 * tms34010::DPYSTART;
constexpr u32 interrupt_pending = io_registers + 2 * tms34010::INTPEND;

// Display start register for video RAM row r: the board shows row ((NOT DPYSTRT) AND 0x1ff0) / 16.
u16 start_at_row(u32 row) { return u16(~(row * 16)); }

u8 gun5(u32 v) { return u8((v & 31) << 3 | (v & 31) >> 2); }

// A word of video RAM as the CPU's window shows it: its value while the control register at
// `control` holds `values` (the plane selected), its bank while it holds `banks`.
u16 window_word(BoardRig& board, u32 control, u16 values, u16 banks, int x, int y) {
    const u32 p = u32(y) * 512 + u32(x);
    const int shift = int(p & 1) * 8;
    board.write<u16>(control, values);
    const u32 value = board.read<u16>(p & ~1u) >> shift & 0xff;
    board.write<u16>(control, banks);
    const u32 bank = board.read<u16>(p & ~1u) >> shift & 0xff;
    return u16(bank << 8 | value);
}

// A word of video RAM and what a blit leaves there: a value the test names (a source pixel), or
// -1 for the word left as it was.
struct Landing {
    int x, y;
    i64 value;
};

// `count` words along a row from x0, a step apart, the j-th holding value(j).
std::vector<Landing> along(int x0, int y, int step, int count,
                           const std::function<i64(int)>& value) {
    std::vector<Landing> out;
    for (int j = 0; j < count; ++j) out.push_back({x0 + step * j, y, value(j)});
    return out;
}

std::vector<Landing> operator+(std::vector<Landing> a, const std::vector<Landing>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- The Y-unit ---------------------------------------------------------------------------------

// Byte k of graphics quarter q: a value of its own for every quarter and place, and every fifth
// byte 0, so that each quarter's bits and each pixel of a byte land apart and zero pixels occur.
u8 yunit_gfx(u32 q, u32 k) { return k % 5 == 0 ? 0 : u8(k * 0x1d + q * 0x55 + (k >> 7)); }

void yunit_graphics(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
    const u32 q = file.entry->offset / 0x200000;
    for (u32 k = 0; k < bytes.size(); ++k) bytes[k] = yunit_gfx(q, k);
}

// Pixel i of the decoded graphics: a byte from each quarter in turn at 8 bits; at 6 and 4 bits,
// two bits from each of the first three or two quarters, the byte's low bits first.
u8 yunit_pixel(int bpp, u32 i) {
    const u32 b = i / 4;
    if (bpp == 8) return yunit_gfx(i % 4, b);
    const u32 s = (i % 4) * 2;
    u32 p = ((yunit_gfx(0, b) >> s) & 3) | ((yunit_gfx(1, b) >> s) & 3) << 2;
    if (bpp == 6) p |= ((yunit_gfx(2, b) >> s) & 3) << 4;
    return u8(p);
}

u32 yunit_pen(int bpp, u16 w) {
    if (bpp == 4) return ((w & 0xf000) >> 8) | (w & 0x000f);
    if (bpp == 6) return ((w & 0xc000) >> 8) | (w & 0x0f3f);
    return w & 0x1fff;
}

struct YunitGame {
    const char* name;
    int bpp;
    int min_y;  // the first visible line, which shows the display start's row
};

constexpr YunitGame narc{"narc", 8, 27};
constexpr YunitGame trog{"trog", 4, 20};
constexpr YunitGame smashtv{"smashtv", 6, 20};

struct YunitBlit {
    u16 control;
    int x, y;
    u16 width, height;
    u32 source;  // bit address
    u16 bank = 0xa5;
    u16 colour = 0x33;
    i16 row_skip = 0;
};

void yunit_blit(BoardRig& board, const YunitBlit& b) {
    const u16 regs[] = {0,        u16(b.row_skip), u16(b.source), u16(b.source >> 16),
                        u16(b.x), u16(b.y),        b.width,       b.height,
                        b.bank,   b.colour};
    for (u32 reg = 1; reg < std::size(regs); ++reg) board.write<u16>(0x350000 + 2 * reg, regs[reg]);
    board.write<u16>(0x350000, u16(0x8000 | b.control));
}

// The pen the screen shows for column x of video RAM row `row`, the display starting at row 0.
u32 yunit_screen(BoardRig& board, const YunitGame& game, int x, int row) {
    return board.color_at(x, game.min_y + row);
}

// Each blit below lands where step 3 and the clip of its description put it, each column taking
// the pixel its source offset names: unmirrored column X + j takes pixel source / 8 + i x pitch + j
// (pitch the width plus the row skip, rounded up to 4); mirrored, column X + width - 1 - j takes
// pixel source / 8 - (width - 1) + j.
TEST(YunitProbe, TheBlitterCopiesEachDepthsPixelsWhereItsRegistersSay) {
    struct Expect {
        int x, row;
        i64 pixel;  // source pixel index, or -1 for a column left as it was
    };
    struct Case {
        const char* what;
        YunitGame game;
        YunitBlit blit;
        std::vector<Expect> expect;
    };
    constexpr u32 s = 0x1235;  // an odd pixel, so that both halves of a byte pair show
    std::vector<Case> cases;
    for (const YunitGame& game : {narc, trog, smashtv}) {
        // Width 13 with a row skip of 2: a pitch of 16.
        Case copy{"a copy", game, {3, 10, 3, 13, 2, 8 * s, 0xa5, 0, 2}, {}};
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 13; ++j) copy.expect.push_back({10 + j, 3 + i, s + 16 * i + j});
            copy.expect.push_back({9, 3 + i, -1});
            copy.expect.push_back({23, 3 + i, -1});
        }
        cases.push_back(copy);
        Case mirrored{"mirrored", game, {0x13, 100, 7, 10, 1, 8 * s}, {}};
        for (int m = 0; m < 10; ++m) mirrored.expect.push_back({100 + m, 7, s - m});
        mirrored.expect.push_back({110, 7, -1});
        mirrored.expect.push_back({99, 7, -1});
        cases.push_back(mirrored);
    }
    // Five rows above the top are cut away: lines 0-4 take source rows 5-9 (pitch 4).
    Case above{"above the top", smashtv, {3, 30, -5, 4, 10, 8 * s}, {}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) above.expect.push_back({30 + j, i, s + 4 * (5 + i) + j});
    above.expect.push_back({30, 5, -1});
    cases.push_back(above);
    // Mirrored from X 5 after step 3, 10 wide: cut to columns 5 down to 1; column 0 is never drawn.
    Case left{"mirrored past the left", smashtv, {0x13, -4, 40, 10, 1, 8 * s}, {}};
    for (int j = 0; j < 5; ++j) left.expect.push_back({5 - j, 40, s - 9 + j});
    left.expect.push_back({0, 40, -1});
    cases.push_back(left);
    // A source in the CPU's view of the graphics ROM (bit address 0x2000000 on) is the same ROM.
    Case view{"through the CPU's view", narc, {3, 60, 9, 6, 1, 0x2000000 + 8 * s}, {}};
    for (int j = 0; j < 6; ++j) view.expect.push_back({60 + j, 9, s + j});
    cases.push_back(view);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.name) + " " + c.what);
        BoardRig board(c.game.name, yunit_graphics);
        board.write<u16>(display_start, start_at_row(0));
        yunit_blit(board, c.blit);
        board.draw();
        for (const Expect& e : c.expect) {
            const u16 word =
                e.pixel < 0 ? 0 : u16(c.blit.bank << 8 | yunit_pixel(c.game.bpp, u32(e.pixel)));
            EXPECT_EQ(yunit_screen(board, c.game, e.x, e.row), yunit_pen(c.game.bpp, word))
                << e.x << "," << e.row;
        }
    }
}

// What each of the sixteen operations writes over a row already filled, for zero and other
// source pixels: bit 0 paints zero pixels, bit 1 the others, bit 2 turns the zero ones into the
// constant colour, bit 3 the others; 12-15 fill.
u16 operation_result(u32 op, u32 v, u16 old, u16 bank, u16 colour) {
    switch (op) {
    case 0: return old;
    case 1: return v == 0 ? bank : old;
    case 2: return v == 0 ? old : u16(bank | v);
    case 3: return v == 0 ? bank : u16(bank | v);
    case 4:
    case 5: return v == 0 ? u16(bank | colour) : old;
    case 6:
    case 7: return v == 0 ? u16(bank | colour) : u16(bank | v);
    case 8:
    case 10: return v == 0 ? old : u16(bank | colour);
    case 9:
    case 11: return v == 0 ? bank : u16(bank | colour);
    default: return u16(bank | colour);
    }
}

TEST(YunitProbe, EachOperationPaintsZeroAndOtherPixelsAsItsBitsSay) {
    constexpr u32 first = 0x100;  // pixels 0x104-0x107 and 0x118-0x11b are zero
    constexpr u16 old = 0x1277;
    for (u32 op = 0; op < 16; ++op) {
        SCOPED_TRACE(op);
        BoardRig board("narc", yunit_graphics);
        board.write<u16>(display_start, start_at_row(0));
        yunit_blit(board, {12, 200, 50, 40, 1, 0, 0x12, 0x77});
        yunit_blit(board, {u16(op), 200, 50, 40, 1, 8 * first, 0x05, 0x33});
        board.draw();
        int zeros = 0;
        for (int j = 0; j < 40; ++j) {
            const u8 v = yunit_pixel(8, first + j);
            zeros += v == 0;
            EXPECT_EQ(yunit_screen(board, narc, 200 + j, 50),
                      yunit_pen(8, operation_result(op, v, old, 0x0500, 0x33)))
                << j;
        }
        EXPECT_GE(zeros, 8);
    }
}

// The display start names the row at the first visible line, and the rows go on round video RAM:
// from row 500, the line 12 below shows row 0.
TEST(YunitProbe, TheDisplayStartsAtItsRowAndWrapsRoundVideoRam) {
    BoardRig board("smashtv", yunit_graphics);
    yunit_blit(board, {12, 10, 500, 2, 1, 0, 0x01, 0x11});
    yunit_blit(board, {12, 10, 0, 2, 1, 0, 0x02, 0x22});
    board.write<u16>(display_start, start_at_row(500));
    board.draw();
    EXPECT_EQ(board.color_at(10, smashtv.min_y), yunit_pen(6, 0x0111));
    EXPECT_EQ(board.color_at(11, smashtv.min_y + 12), yunit_pen(6, 0x0222));
    EXPECT_EQ(board.color_at(10, smashtv.min_y + 1), 0u);
}

// The CPU's window: with the plane selected (control bit 5) a word writes the values of two
// pixels, the even one's bank from blitter register 8's low byte and the odd one's from its high
// byte; with it clear the same word writes only their banks.
TEST(YunitProbe, TheCpusWindowWritesValuesWithTheirBanksOrBanksAlone) {
    BoardRig board("narc", yunit_graphics);
    board.write<u16>(display_start, start_at_row(0));
    board.write<u16>(0x340000 + 2 * 8, 0x3456);
    const u32 pixel = 4 * 512 + 30;  // row 4, column 30: its byte address in the window
    board.write<u16>(0x3e0000, 0x30);
    board.write<u16>(pixel, 0xabcd);
    board.draw();
    EXPECT_EQ(yunit_screen(board, narc, 30, 4), yunit_pen(8, 0x56cd));
    EXPECT_EQ(yunit_screen(board, narc, 31, 4), yunit_pen(8, 0x34ab));
    EXPECT_EQ(board.read<u16>(pixel), 0xabcd);
    board.write<u16>(0x3e0000, 0x10);
    board.write<u16>(pixel, 0x7788);
    board.draw();
    EXPECT_EQ(yunit_screen(board, narc, 30, 4), yunit_pen(8, 0x88cd));
    EXPECT_EQ(yunit_screen(board, narc, 31, 4), yunit_pen(8, 0x77ab));
    EXPECT_EQ(board.read<u16>(pixel), 0x7788);
}

// The CPU's view of the graphics ROM: two decoded pixels a word, each 4-bit one doubled into both
// nibbles of its byte; and a palette word's colour number taken within the depth's pens.
TEST(YunitProbe, TheRomViewAndThePaletteFollowTheColourDepth) {
    struct Case {
        YunitGame game;
        u32 palette_word;  // written with red 3, green 9, blue 17
        u32 colour;
    };
    const Case cases[] = {{trog, 0x105, 0x05}, {smashtv, 0x1005, 0x005}, {narc, 0x1005, 0x1005}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game.name);
        BoardRig board(c.game.name, yunit_graphics);
        for (const u32 offset : {0x91cu, 0x91du}) {
            const u32 b = yunit_pixel(c.game.bpp, 2 * offset);
            const u32 d = yunit_pixel(c.game.bpp, 2 * offset + 1);
            const u16 expected =
                c.game.bpp == 4 ? u16(b | b << 4 | d << 8 | d << 12) : u16(b | d << 8);
            EXPECT_EQ(board.read<u16>(0x400000 + 2 * offset), expected) << offset;
        }
        board.write<u16>(0x300000 + 2 * c.palette_word, 3 << 10 | 9 << 5 | 17);
        EXPECT_EQ(palette_get_color(c.colour), (Rgb{gun5(3), gun5(9), gun5(17)}));
    }
}

// Blits at each edge of the 512 x 512 video RAM and at each end of the source's two forms. The
// blitter's clip keeps every column and row inside video RAM: what lies past an edge is cut
// away, not wrapped round to the next row or the top, and the rows and columns cut from the top
// and left (or, mirrored, the right) are skipped in the source. A source up to 0x1ffffff is a
// bit offset into the decoded graphics; from 0x2000000 to 0x5ffffff the same less 0x2000000; past
// it nothing is drawn, though the fill needs no source. Each blit raises the interrupt.
TEST(YunitProbe, BlitsAtTheEdgesOfVideoRamAndOfTheSourcesForms) {
    struct Case {
        const char* what;
        YunitBlit blit;
        std::vector<Landing> expect;  // source pixel indices; -2 for the fill's colour
    };
    constexpr i64 s = 0x1235;
    const auto run = [](int x0, int y, int step, i64 first, int count) {
        return along(x0, y, step, count, [first](int j) { return first + j; });
    };
    const Case cases[] = {
        // X = -3, width 8: cut to 5 columns from column 0, the first three source pixels skipped.
        {"past the left edge",
         {3, -3, 5, 8, 1, 8 * s},
         run(0, 5, 1, s + 3, 5) + std::vector<Landing>{{5, 5, -1}, {509, 4, -1}}},
        // X = 508, width 8: cut to 4 columns; nothing reaches the next row's first column.
        {"past the right edge",
         {3, 508, 6, 8, 1, 8 * s},
         run(508, 6, 1, s, 4) + std::vector<Landing>{{507, 6, -1}, {0, 7, -1}}},
        // Y = 510, height 4 (pitch 4): rows 510 and 511 only; nothing wraps to rows 0 and 1.
        {"past the bottom edge",
         {3, 20, 510, 4, 4, 8 * s},
         run(20, 510, 1, s, 4) + run(20, 511, 1, s + 4, 4) +
             std::vector<Landing>{{20, 509, -1}, {20, 0, -1}, {23, 1, -1}}},
        // Mirrored from X 506 + 9 = 515, width 10: cut to 6 columns from 511 leftwards, 4 pixels
        // of the source (from source / 8 - 9) skipped: column 511 takes s - 5, column 506 s.
        {"mirrored past the right edge",
         {0x13, 506, 8, 10, 1, 8 * s},
         run(511, 8, -1, s - 5, 6) + std::vector<Landing>{{505, 8, -1}, {0, 9, -1}}},
        {"the last of the direct offsets",
         {3, 40, 12, 2, 1, 0x1ffffd8},
         run(40, 12, 1, 0x3ffffb, 2)},
        {"the first of the CPU's view",
         {3, 40, 13, 2, 1, 0x2000000 + 8 * 0x10},
         run(40, 13, 1, 0x10, 2)},
        {"the last of the CPU's view", {3, 40, 14, 1, 1, 0x5fffff8}, run(40, 14, 1, 0x7fffff, 1)},
        {"past the CPU's view", {3, 40, 15, 2, 1, 0x6000000}, {{40, 15, -1}, {41, 15, -1}}},
        {"a fill past the CPU's view",
         {12, 40, 16, 2, 1, 0x6000000},
         {{40, 16, -2}, {41, 16, -2}, {42, 16, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("narc", yunit_graphics);
        yunit_blit(board, c.blit);
        EXPECT_NE(board.read<u16>(interrupt_pending) & 0x0002, 0);
        for (const Landing& e : c.expect) {
            const u16 word = e.value == -1   ? 0
                             : e.value == -2 ? u16(c.blit.bank << 8 | c.blit.colour)
                                             : u16(c.blit.bank << 8 | yunit_pixel(8, u32(e.value)));
            // Auto-erase stays off (control bit 4) while the window is read.
            EXPECT_EQ(window_word(board, 0x3e0000, 0x30, 0x10, e.x, e.y), word)
                << e.x << "," << e.y;
        }
    }
}

// --- The T-unit, Wolf-unit and Revolution X -----------------------------------------------------

// The graphics as the blitter reads them, byte n: every seventh byte 0, the others all apart. A
// few rows with skip headers lie at 0x10000.
constexpr u32 header_rows = 0x10000;
const std::vector<u8> header_bytes = {
    0x21, 0x31, 0x32, 0x33, 0x10, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46,  // two rows, width 6
};

u8 image(u32 n) {
    if (n >= header_rows && n - header_rows < header_bytes.size())
        return header_bytes[n - header_rows];
    return n % 7 == 3 ? 0 : u8(n * 0x3b + (n >> 9) * 5 + 1);
}

// The source pixel at bit offset o: the little-endian word at byte o / 8, from bit o % 8 on.
u32 source(u32 o, u32 bpp) {
    const u32 word = image(o / 8) | u32(image(o / 8 + 1)) << 8;
    return (word >> (o & 7)) & ((1u << bpp) - 1);
}

// The T-unit's four 3 MB quarters interleave byte by byte: image byte 4k + q is quarter q's byte k.
void tunit_graphics(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
    const u32 q = file.entry->offset / 0x300000;
    for (u32 k = 0; k < bytes.size(); ++k) bytes[k] = image(4 * k + q);
}

// The Wolf-unit's blocks of four ROMs of `rom` bytes: image byte 4k + q of a block is byte k of
// its ROM q.
RomFiller block_graphics(u32 rom) {
    return [rom](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
        const u32 index = file.entry->offset / rom;
        const u32 block = index / 4 * 4 * rom;
        for (u32 k = 0; k < bytes.size(); ++k) bytes[k] = image(block + 4 * k + index % 4);
    };
}

enum : u32 { SKIPS, COMMAND, SOURCE_LO, SOURCE_HI, X, Y, WIDTH, HEIGHT, BANK, COLOR, XSTEP, YSTEP };

struct TunitBlit {
    u16 command;
    int x, y;
    u16 width, height;
    u32 source;  // bit offset
    u16 skips = 0;
    u16 x_step = 0;
    u16 y_step = 0;
    u16 bank = 0x0500;
    u16 colour = 0x33;
    int top = -1;  // clip lines, set through offsets 12 and 13 with register 15 bit 5 set
    int bottom = -1;
};

void tunit_blit(BoardRig& board, u32 blitter, const TunitBlit& b) {
    const auto set = [&](u32 reg, u32 value) { board.write<u16>(blitter + 2 * reg, u16(value)); };
    if (b.top >= 0) {
        set(15, 0x20);
        set(12, u32(b.top));
        set(13, u32(b.bottom));
    }
    set(SKIPS, b.skips);
    set(SOURCE_LO, b.source);
    set(SOURCE_HI, b.source >> 16);
    set(X, u32(b.x));
    set(Y, u32(b.y));
    set(WIDTH, b.width);
    set(HEIGHT, b.height);
    set(BANK, b.bank);
    set(COLOR, b.colour);
    set(XSTEP, b.x_step);
    set(YSTEP, b.y_step);
    set(COMMAND, 0x8000u | b.command);
}

// Each blit's pixels against the description's drawing steps: packed pixels bpp apart, header
// rows starting past their left-out pixels, start and end skips, steps, both mirrors, clip lines
// and the 7-bit bank. The display starts at row 0, so screen (x, y) is video RAM column x, row y.
TEST(TunitProbe, TheBlitterDrawsEachFlagAsItsDescriptionSays) {
    struct Expect {
        int x, y;
        i64 value;  // the source pixel's value, or -1 for a place left as it was
    };
    struct Case {
        const char* what;
        TunitBlit blit;
        std::vector<Expect> expect;
    };
    constexpr u32 o = 8 * 0x2000;
    const auto row = [](int x0, int y, int step, u32 from, u32 stride, u32 bpp, int count) {
        std::vector<Expect> out;
        for (int j = 0; j < count; ++j)
            out.push_back({x0 + step * j, y, i64(source(from + stride * u32(j), bpp))});
        return out;
    };
    const auto join = [](std::vector<Expect> a, const std::vector<Expect>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"8 bits, two rows",
         {0x3, 100, 10, 5, 2, o},
         join(join(row(100, 10, 1, o, 8, 8, 5), row(100, 11, 1, o + 40, 8, 8, 5)),
              {{105, 10, -1}, {99, 10, -1}})},
        {"4 bits from bit 4", {0x4003, 100, 12, 6, 1, o + 4}, row(100, 12, 1, o + 4, 4, 4, 6)},
        {"3 bits from bit 1", {0x3003, 100, 13, 8, 1, o + 1}, row(100, 13, 1, o + 1, 3, 3, 8)},
        {"1 bit", {0x1003, 100, 14, 16, 1, o}, row(100, 14, 1, o, 1, 1, 16)},
        {"mirrored across",
         {0x13, 200, 15, 5, 1, o},
         join(row(200, 15, -1, o, 8, 8, 5), {{201, 15, -1}, {195, 15, -1}})},
        {"mirrored down",
         {0x23, 100, 100, 2, 3, o},
         join(join(row(100, 100, 1, o, 8, 8, 2), row(100, 99, 1, o + 16, 8, 8, 2)),
              join(row(100, 98, 1, o + 32, 8, 8, 2), {{100, 101, -1}, {100, 97, -1}}))},
        {"start skip 3",
         {0x43, 100, 20, 8, 1, o, 0x0003},
         join(row(100, 20, 1, o + 24, 8, 8, 5), {{105, 20, -1}})},
        {"start 1, end 2",
         {0x43, 100, 21, 8, 1, o, 0x0201},
         join(row(100, 21, 1, o + 8, 8, 8, 5), {{105, 21, -1}})},
        {"end skip 3 alone",
         {0x03, 100, 22, 8, 1, o, 0x0003},
         join(row(100, 22, 1, o, 8, 8, 5), {{105, 22, -1}})},
        {"x step 2",
         {0x03, 100, 23, 8, 1, o, 0, 0x200, 0x100},
         join(row(100, 23, 1, o, 16, 8, 4), {{104, 23, -1}})},
        {"y step 1/2",
         {0x03, 100, 30, 2, 2, o, 0, 0x100, 0x80},
         join(join(row(100, 30, 1, o, 8, 8, 2), row(100, 31, 1, o, 8, 8, 2)),
              join(join(row(100, 32, 1, o + 16, 8, 8, 2), row(100, 33, 1, o + 16, 8, 8, 2)),
                   {{100, 34, -1}}))},
        {"clip lines 41-41",
         {0x03, 100, 40, 2, 3, o, 0, 0, 0, 0x0500, 0x33, 41, 41},
         join(row(100, 41, 1, o + 16, 8, 8, 2), {{100, 40, -1}, {100, 42, -1}})},
        {"header rows",
         {0x83, 100, 50, 6, 2, 8 * header_rows},
         {{100, 50, -1},
          {101, 50, 0x31},
          {102, 50, 0x32},
          {103, 50, 0x33},
          {104, 50, -1},
          {100, 51, 0x41},
          {101, 51, 0x42},
          {104, 51, 0x45},
          {105, 51, -1}}},
        // Scaled, the row starts n = pre / step columns in with tx = n x step, and the pixel
        // pointer moves by whole source pixels as tx does.
        {"header rows, x step 2",
         {0x83, 100, 54, 6, 1, 8 * header_rows, 0, 0x200, 0x100},
         {{100, 54, 0x31}, {101, 54, 0x33}, {102, 54, -1}}},
        {"header rows, y step 1/2",
         {0x83, 100, 56, 6, 2, 8 * header_rows, 0, 0x100, 0x80},
         {{100, 56, -1},
          {101, 56, 0x31},
          {103, 56, 0x33},
          {101, 57, 0x31},
          {103, 57, 0x33},
          {100, 58, 0x41},
          {104, 58, 0x45},
          {100, 59, 0x41},
          {104, 59, 0x45},
          {100, 60, -1}}},
        // Without direct offsets the CPU's form of an offset (0x2000000 on) is the same image.
        {"the CPU's form of the offset",
         {0x3, 100, 62, 5, 1, 0x2000000 + o},
         row(100, 62, 1, o, 8, 8, 5)},
        {"header rows, pre-skip shift 1",
         {0x0183, 100, 52, 6, 1, 8 * header_rows},
         {{101, 52, -1}, {102, 52, 0x31}, {103, 52, 0x32}, {104, 52, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("mk", tunit_graphics);
        board.write<u16>(display_start, start_at_row(0));
        tunit_blit(board, 0x350000, c.blit);
        EXPECT_NE(board.read<u16>(interrupt_pending) & 0x0002, 0);
        board.draw();
        for (const Expect& e : c.expect) {
            const u32 word = e.value < 0 ? 0 : (c.blit.bank & 0x7f00) | u32(e.value);
            EXPECT_EQ(board.color_at(e.x, e.y), word) << e.x << "," << e.y;
        }
    }
}

TEST(TunitProbe, EachOperationPaintsZeroAndOtherPixelsAsItsBitsSay) {
    constexpr u32 first = 0x2001;  // bytes 0x2001 and 0x2008 are zero
    constexpr u16 old = 0x1277;
    for (u32 op = 0; op < 16; ++op) {
        SCOPED_TRACE(op);
        BoardRig board("mk", tunit_graphics);
        board.write<u16>(display_start, start_at_row(0));
        tunit_blit(board, 0x350000, {12, 100, 60, 14, 1, 0, 0, 0, 0, 0x1200, 0x77});
        tunit_blit(board, 0x350000, {u16(op), 100, 60, 14, 1, 8 * first, 0, 0, 0, 0xff05, 0x33});
        board.draw();
        int zeros = 0;
        for (int j = 0; j < 14; ++j) {
            const u32 v = image(first + u32(j));
            zeros += v == 0;
            EXPECT_EQ(board.color_at(100 + j, 60), operation_result(op, v, old, 0x7f00, 0x33)) << j;
        }
        EXPECT_GE(zeros, 2);
    }
}

// Blits at the edges: columns stop at 0 and 511 whichever way they run, a start past either edge
// skipping (-c) x 0x100 of the row's source first; lines outside the clip lines draw nothing, the
// top line below 0 taken as 0 and the bottom one above 512 as 512; and the source's range after
// its adjustments (less 0x2000000 above 0x1ffffff on Mortal Kombat, plus 0x8000000 from
// 0xf8000000 on): up to 0x0fffffff it draws (past the graphics ROM's end as 0), past it nothing,
// though the fill takes offset 0. Each blit raises the interrupt.
TEST(TunitProbe, BlitsAtTheEdgesOfVideoRamTheClipLinesAndTheSourcesRange) {
    struct Case {
        const char* what;
        TunitBlit blit;
        std::vector<Landing> expect;  // source pixel values
        int top = 0, bottom = 0;      // clip registers, written first through offsets 12 and 13
    };
    constexpr u32 o = 8 * 0x2000;
    const auto run = [](int x0, int y, int step, u32 from, int count) {
        return along(x0, y, step, count,
                     [from](int j) { return i64(source(from + 8 * u32(j), 8)); });
    };
    using Rest = std::vector<Landing>;
    const Case cases[] = {
        {"past the left edge",
         {3, -3, 10, 8, 1, o},
         run(0, 10, 1, o + 24, 5) + Rest{{5, 10, -1}, {509, 9, -1}}},
        {"past the right edge",
         {3, 508, 11, 8, 1, o},
         run(508, 11, 1, o, 4) + Rest{{507, 11, -1}, {0, 12, -1}}},
        {"mirrored past the right edge",
         {0x13, 514, 12, 8, 1, o},
         run(511, 12, -1, o + 24, 5) + Rest{{506, 12, -1}, {0, 13, -1}}},
        {"mirrored past the left edge",
         {0x13, 3, 14, 8, 1, o},
         run(3, 14, -1, o, 4) + Rest{{4, 14, -1}, {511, 13, -1}}},
        // Rows of 2 pixels, 16 bits apart: lines 1 and 0, then nothing above.
        {"mirrored down past the top",
         {0x23, 100, 1, 2, 4, o},
         run(100, 1, 1, o, 2) + run(100, 0, 1, o + 16, 2) + Rest{{100, 1023, -1}, {100, 511, -1}}},
        {"a top clip below 0",
         {3, 100, -2, 2, 4, o},
         run(100, 0, 1, o + 32, 2) + run(100, 1, 1, o + 48, 2) + Rest{{100, 2, -1}},
         -5,
         0},
        {"clip lines 5-5",
         {3, 100, 4, 2, 3, o},
         run(100, 5, 1, o + 16, 2) + Rest{{100, 4, -1}, {100, 6, -1}},
         5,
         5},
        {"a bottom clip past 512",
         {3, 100, 511, 2, 3, o},
         run(100, 511, 1, o, 2) + run(100, 512, 1, o + 16, 2) + Rest{{100, 513, -1}},
         0,
         513},
        {"the last of the direct offsets",
         {3, 100, 20, 2, 1, 0x1fffff8},
         run(100, 20, 1, 0x1fffff8, 2)},
        {"the last in range, past the ROM", {3, 100, 21, 1, 1, 0x11fffff8}, {{100, 21, 0}}},
        {"past the range", {3, 100, 22, 1, 1, 0x12000000}, {{100, 22, -1}}},
        {"a fill past the range", {12, 100, 23, 1, 1, 0x12000000}, {{100, 23, 0x33}}},
        {"below the top's wrap", {3, 100, 24, 1, 1, 0xf9fffff8}, {{100, 24, -1}}},
        {"the top's wrap", {3, 100, 25, 2, 1, 0xfa000000 + o}, run(100, 25, 1, o, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("mk", tunit_graphics);
        board.write<u16>(0x350000 + 2 * 15, 0x20);
        board.write<u16>(0x350000 + 2 * 12, u16(c.top));
        board.write<u16>(0x350000 + 2 * 13, u16(c.bottom));
        tunit_blit(board, 0x350000, c.blit);
        EXPECT_NE(board.read<u16>(interrupt_pending) & 0x0002, 0);
        for (const Landing& e : c.expect) {
            const u32 word = e.value < 0 ? 0 : (c.blit.bank & 0x7f00) | u32(e.value);
            EXPECT_EQ(window_word(board, 0x360000, 0x20, 0x00, e.x, e.y), word)
                << e.x << "," << e.y;
        }
    }
}

// The blitter's windows: the T-unit's, the Wolf-unit's two (each read through itself, and the
// second through the first), Revolution X's write-only one read through its second.
struct BlitterWindow {
    const char* game;
    RomFiller fill;
    u32 written, read;
};

std::vector<BlitterWindow> blitter_windows() {
    return {
        {"mk", tunit_graphics, 0x350000, 0x350000},
        {"mk3", block_graphics(0x100000), 0x340000, 0x340000},
        {"mk3", block_graphics(0x100000), 0x350000, 0x340000},
        {"mk3", block_graphics(0x100000), 0x350000, 0x350000},
        {"revx", block_graphics(0x80000), 0x18100000, 0x18180000},
        {"revx", block_graphics(0x80000), 0x18180000, 0x18180000},
    };
}

// The CPU's sixteen offsets on each window of the blitter: 0-11, 14 and 15 reach their own
// registers; 12 and 13 the horizontal clips, which read nothing back, while register 15's bit 5 is
// clear, and the clip lines once it is set. Each register holds a value of its own. Revolution X's
// first window takes writes only, which its second reads back.
TEST(TunitProbe, TheBlittersOffsetsReachTheirRegisters) {
    for (const BlitterWindow& c : blitter_windows()) {
        for (const bool lines : {false, true}) {
            SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.written) +
                         (lines ? " lines" : ""));
            BoardRig board(c.game, c.fill);
            const auto reg = [](u32 window, u32 offset) { return window + 2 * offset; };
            board.write<u16>(reg(c.written, 15), lines ? 0x20 : 0x00);
            for (const u32 offset : {0u, 2u, 10u, 11u, 12u, 13u, 14u})
                board.write<u16>(reg(c.written, offset), u16(0x1100 + offset));
            for (const u32 offset : {0u, 2u, 10u, 11u, 14u})
                EXPECT_EQ(board.read<u16>(reg(c.read, offset)), 0x1100 + offset) << offset;
            for (const u32 offset : {12u, 13u})
                EXPECT_EQ(board.read<u16>(reg(c.read, offset)), lines ? 0x1100 + offset : 0)
                    << offset;
            EXPECT_EQ(board.read<u16>(reg(c.read, 15)), lines ? 0x20 : 0x00);
        }
    }
}

// Every register of each blitter window, with register 15's bit 5 set so that each offset reaches
// its own register: the sixteen words each hold a value of their own (the command without its start
// bit), read back through the window that reads; the word past each window's last reaches none.
TEST(TunitProbe, EveryRegisterOfEachBlitterWindowAndTheWordPastIt) {
    for (const BlitterWindow& c : blitter_windows()) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.written) + " read at " +
                     std::to_string(c.read));
        BoardRig board(c.game, c.fill);
        const auto reg = [](u32 window, u32 offset) { return window + 2 * offset; };
        const auto value = [](u32 offset) {
            return offset == 15 ? u16(0x0020) : offset == 1 ? u16(0x0003) : u16(0x2200 + offset);
        };
        board.write<u16>(reg(c.written, 15), value(15));
        for (u32 offset = 0; offset < 15; ++offset)
            board.write<u16>(reg(c.written, offset), value(offset));
        for (u32 offset = 0; offset < 16; ++offset)
            EXPECT_EQ(board.read<u16>(reg(c.read, offset)), value(offset)) << offset;
        board.write<u16>(reg(c.written, 16), 0x7777);
        for (u32 offset = 0; offset < 16; ++offset)
            EXPECT_EQ(board.read<u16>(reg(c.read, offset)), value(offset)) << "after the word past";
    }
}

// The CPU's view of the graphics ROM, a little-endian word of the image at each address: on the
// T-unit bank 0 at 0x400000 and 0xc00000, bank 1 (0x400000 on) at 0x800000, Mortal Kombat II's
// control bit 7 moving bank 0 to 0x800000; on the Wolf-unit control bits 8-9 pick 8 MB banks; on
// Revolution X 2 MB blocks of 512 KB ROMs at 0x1f000000.
TEST(TunitProbe, TheCpuSeesTheGraphicsRomWhereItsBankSays) {
    struct Case {
        const char* game;
        RomFiller fill;
        u32 control_address;
        u16 control;
        u32 address;
        u32 byte;  // of the image
    };
    const RomFiller wolf = block_graphics(0x100000);
    const Case cases[] = {
        {"mk", tunit_graphics, 0, 0, 0x400000 + 2 * 0x1235, 2 * 0x1235},
        {"mk", tunit_graphics, 0, 0, 0x800000 + 2 * 0x1235, 0x400000 + 2 * 0x1235},
        {"mk", tunit_graphics, 0, 0, 0xc00000 + 2 * 0x1235, 2 * 0x1235},
        {"mk", tunit_graphics, 0x360000, 0x80, 0x400000 + 2 * 0x1235, 2 * 0x1235},
        {"mk2", tunit_graphics, 0x3e0000, 0x80, 0x400000 + 2 * 0x1235, 0x800000 + 2 * 0x1235},
        {"mk3", wolf, 0, 0, 0x400000 + 2 * 0x91235, 2 * 0x91235},
        {"mk3", wolf, 0x360000, 0x0300, 0x400000 + 2 * 5, 0x1800000 + 2 * 5},
        {"revx", block_graphics(0x80000), 0, 0, 0x1f000000 + 2 * 0x61235, 2 * 0x61235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.control));
        BoardRig board(c.game, c.fill);
        if (c.control_address != 0) board.write<u16>(c.control_address, c.control);
        EXPECT_EQ(board.read<u16>(c.address), image(c.byte) | image(c.byte + 1) << 8);
    }
}

// The blitter on each wiring of its registers: the Wolf-unit's two windows and Revolution X's,
// each copying from the same image through its own graphics layout.
TEST(TunitProbe, EachBoardsBlitterReadsItsOwnGraphicsLayout) {
    struct Case {
        const char* game;
        RomFiller fill;
        u32 blitter;
        bool on_34020;
    };
    const Case cases[] = {
        {"mk", tunit_graphics, 0x350000, false},
        {"mk3", block_graphics(0x100000), 0x340000, false},
        {"mk3", block_graphics(0x100000), 0x350000, false},
        {"revx", block_graphics(0x80000), 0x18180000, true},
        {"revx", block_graphics(0x80000), 0x18100000, true},
    };
    constexpr u32 o = 8 * 0x123457;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.blitter));
        BoardRig board(c.game, c.fill);
        if (!c.on_34020) board.write<u16>(display_start, start_at_row(0));
        tunit_blit(board, c.blitter, {0x3, 100, 10, 4, 1, o});
        // Read back through the pixel window (Revolution X's shows values; the others' once the
        // control register selects them).
        if (std::string_view(c.game) == "mk") board.write<u16>(0x360000, 0x20);
        if (std::string_view(c.game) == "mk3") board.write<u16>(0x360000, 0x0800);
        for (u32 j = 0; j < 4; j += 2) {
            const u32 expected = source(o + 8 * j, 8) | source(o + 8 * (j + 1), 8) << 8;
            EXPECT_EQ(board.read<u16>(10 * 512 + 100 + j), expected) << j;
        }
    }
}

// The registers' own edges: on the Y-unit a write of only the high half of the control register
// starts a blit with the operation kept in its low half; on the T-unit a bottom clip of 0 lets
// the blitter reach line 512, one of 511 stops it, and the display start names the first line's
// row there as on the Y-unit.
TEST(TunitProbe, TheRegistersEdges) {
    {
        BoardRig board("narc", yunit_graphics);
        board.write<u16>(display_start, start_at_row(0));
        yunit_blit(board,
                   {12, 10, 10, 2, 1, 0, 0x01, 0x11});  // leaves operation 12 in the low half
        const u16 regs[] = {0, 0, 0, 0, 20, 10, 2, 1, 0x02, 0x22};
        for (u32 reg = 1; reg < std::size(regs); ++reg)
            board.write<u16>(0x350000 + 2 * reg, regs[reg]);
        board.write<u8>(0x350001, 0x80);  // the high byte alone
        board.draw();
        EXPECT_EQ(yunit_screen(board, narc, 21, 10), yunit_pen(8, 0x0222));
    }
    for (const int bottom : {0, 511}) {
        SCOPED_TRACE(bottom);
        BoardRig board("mk", tunit_graphics);
        tunit_blit(board, 0x350000, {12, 100, 511, 2, 2, 0, 0, 0, 0, 0x0100, 0x11, 0, bottom});
        board.write<u16>(0x360000, 0x20);
        EXPECT_EQ(board.read<u16>(511 * 512 + 100), 0x1111);
        EXPECT_EQ(board.read<u16>(512 * 512 + 100), bottom == 0 ? 0x1111 : 0);
    }
    {
        BoardRig board("mk", tunit_graphics);
        tunit_blit(board, 0x350000, {12, 100, 300, 1, 1, 0, 0, 0, 0, 0x0200, 0x22});
        tunit_blit(board, 0x350000, {12, 101, 0, 1, 1, 0, 0, 0, 0, 0x0300, 0x33});
        board.write<u16>(display_start, start_at_row(300));
        board.draw();
        EXPECT_EQ(board.color_at(100, 0), 0x0222u);
        EXPECT_EQ(board.color_at(101, 212), 0x0333u);  // row 512 wraps to row 0
        EXPECT_EQ(board.color_at(100, 1), 0u);
    }
}

}  // namespace
}  // namespace vesk
