// The 32-bit boards probed from their registers: the planes shown through their display offsets,
// plane 1 behind plane 0's 0xff, the raw blit's flips, steps, skew and shear, the row fill, the
// register buses, and each board's ports, colour latches, plane enables and graphics bank.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "core/input_port.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Time Killers: register n at word n from 0x080000, colour latches A and B.
constexpr u32 VIDEO = 0x080000;
constexpr u32 COLOR_A = 0x060000;
constexpr u32 COLOR_B = 0x068000;
constexpr u32 UNTOUCHED = 0x00ff;

// Graphics byte j is (j & 0x3f) + 1, or what `at` gives.
RomFiller counting_graphics(std::vector<std::pair<u32, u8>> at = {}) {
    return [at](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        const u32 chip = file.entry->offset;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(((4 * i + chip) & 0x3f) + 1);
        for (const auto& [j, value] : at) {
            if (j % 4 == chip) bytes[j / 4] = value;
        }
    };
}

// Where a board's video registers lie: register n at the word n (Time Killers), the word 2n (Blood
// Storm) or the long word n (the 32-bit boards).
struct Registers {
    u32 base = VIDEO;
    u32 stride = 2;
    bool long_words = false;
};
constexpr Registers bloodstm_video{0x500000, 4};
constexpr Registers sftm_video{0x500000, 4, true};

void reg_w(BoardRig& board, u32 reg, u16 value, Registers at = {}) {
    if (at.long_words) {
        board.write<u32>(at.base + 4 * reg, u32(value) << 16);  // the upper half
    } else {
        board.write<u16>(at.base + at.stride * reg, value);
    }
}

// One pixel through the transfer port, into every enabled plane.
void put_pixel(BoardRig& board, u16 x, u16 y, u8 value, Registers at = {}) {
    reg_w(board, 7, 1, at);
    reg_w(board, 6, 1, at);
    reg_w(board, 9, x, at);
    reg_w(board, 10, y, at);
    reg_w(board, 4, 3, at);
    reg_w(board, 2, value, at);
}

// Plane 0's row (register 34 + y) from column register 38, running on into the next row past its
// end; where its pixel's low byte is 0xff, plane 1's from (35 + 36, 39 + 40).
TEST(Itech32Video, EachPlaneShowsFromItsOffsetsAndPlane1BehindPlane0) {
    BoardRig board("timekill");
    board.write<u16>(COLOR_A, 0x83);  // plane 0 alone, latch 0x300
    put_pixel(board, 100, 30, 0x12);
    put_pixel(board, 8, 31, 0x34);
    board.write<u16>(COLOR_A, 0x20);  // plane 1 alone
    board.write<u16>(COLOR_B, 0x50);  // latch 0x1500
    put_pixel(board, 200, 90, 0x44);
    reg_w(board, 34, 20);
    reg_w(board, 38, 30);
    reg_w(board, 35, 40);
    reg_w(board, 36, 50);
    reg_w(board, 39, 60);
    reg_w(board, 40, 70);
    board.draw();
    EXPECT_EQ(board.color_at(70, 10), 0x0312u);
    EXPECT_EQ(board.color_at(70, 0), 0x1544u) << "plane 1 behind plane 0's 0xff";
    EXPECT_EQ(board.color_at(71, 0), UNTOUCHED);

    reg_w(board, 34, 540);  // 540 + 2 wraps to row 30
    reg_w(board, 38, 500);
    board.draw();
    EXPECT_EQ(board.color_at(20, 2), 0x0334u) << "column 520 is the next row's column 8";
}

struct Raw {
    const char* name;
    u16 flags;
    u16 rows = 1;
    u16 dest_x_step = 0;  // register 13
    u16 source_y_step = 0x100;
    u16 skew = 0;                                               // register 15
    u16 shear = 0;                                              // register 16
    std::vector<std::pair<std::pair<int, int>, u32>> expected;  // from (50, 60): source j + 1
};

const Raw raw_cases[] = {
    {"X flip", 0x002, 1, 0, 0x100, 0, 0, {{{0, 0}, 1}, {{-1, 0}, 2}, {{-2, 0}, 3}, {{1, 0}, 0}}},
    {"Y flip", 0x004, 2, 0, 0x100, 0, 0, {{{0, 0}, 1}, {{0, -1}, 4}, {{0, 1}, 0}}},
    {"destination step 2",
     0x008,
     1,
     0x200,
     0x100,
     0,
     0,
     {{{0, 0}, 1}, {{1, 0}, 0}, {{2, 0}, 2}, {{4, 0}, 3}}},
    {"source rows by 2", 0x000, 4, 0, 0x200, 0, 0, {{{0, 0}, 1}, {{0, 1}, 7}}},
    {"skew down",
     0x000,
     1,
     0,
     0x100,
     0x100,
     0,
     {{{0, 0}, 1}, {{1, 1}, 2}, {{2, 2}, 3}, {{1, 0}, 0}}},
    {"skew up", 0x010, 1, 0, 0x100, 0x100, 0, {{{0, 0}, 1}, {{1, -1}, 2}, {{2, -2}, 3}}},
    {"shear added", 0x020, 2, 0, 0x100, 0, 0x100, {{{0, 0}, 1}, {{1, 1}, 4}, {{0, 1}, 0}}},
    {"shear taken",
     0x000,
     2,
     0,
     0x100,
     0,
     0x100,
     {{{0, 0}, 1}, {{-1, 1}, 4}, {{1, 1}, 6}, {{2, 1}, 0}}},
};

TEST(Itech32Video, ARawBlitStepsFlipsSkewsAndShearsAsItsRegistersSay) {
    for (const Raw& c : raw_cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("timekill", counting_graphics());
        board.write<u16>(COLOR_A, 0x80);  // plane 0 alone, latch 0
        reg_w(board, 3, c.flags);
        reg_w(board, 6, c.rows);
        reg_w(board, 7, 3);
        reg_w(board, 8, 0);
        reg_w(board, 23, 0);
        reg_w(board, 9, 50);
        reg_w(board, 10, 60);
        reg_w(board, 11, c.source_y_step);
        reg_w(board, 12, 0x100);
        reg_w(board, 13, c.dest_x_step);
        reg_w(board, 14, 0x100);
        reg_w(board, 15, c.skew);
        reg_w(board, 16, c.shear);
        reg_w(board, 4, 1);
        board.draw();
        for (const auto& [place, value] : c.expected) {
            EXPECT_EQ(board.color_at(50 + place.first, 60 + place.second),
                      value ? value : UNTOUCHED)
                << place.first << ", " << place.second;
        }
    }
}

// The row at the destination, all 512 pixels from its column round, over the next rows - 1 rows;
// upward with Y flip.
TEST(Itech32Video, TheRowFillCopiesTheWholeRowDownOrUp) {
    for (const bool upward : {false, true}) {
        BoardRig board("timekill");
        board.write<u16>(COLOR_A, 0x80);
        put_pixel(board, 3, 40, 0x21);
        put_pixel(board, 400, 40, 0x22);
        reg_w(board, 3, upward ? 0x004 : 0x000);
        reg_w(board, 6, 3);
        reg_w(board, 9, 200);
        reg_w(board, 10, 40);
        reg_w(board, 4, 6);
        board.draw();
        const int step = upward ? -1 : 1;
        for (const int row : {1, 2}) {
            EXPECT_EQ(board.color_at(3, 40 + step * row), 0x21u) << row;
            EXPECT_EQ(board.color_at(400 % 384, 40 + step * row), UNTOUCHED);
        }
        EXPECT_EQ(board.color_at(3, 40 + step * 3), UNTOUCHED);
        EXPECT_EQ(board.color_at(3, 40 - step), UNTOUCHED);
    }
}

// Register 0 reads with bit 3 clear and bits 0 and 2 set, register 3 as 0xef; Blood Storm's words
// 2n and 2n + 1 are both register n; the 32-bit boards write the upper half when it is written,
// else the lower, and read the register in both.
TEST(Itech32Video, EachBusReachesTheRegistersItsFormSays) {
    {
        BoardRig board("timekill");
        reg_w(board, 0, 0x1238);
        EXPECT_EQ(board.read<u16>(VIDEO), 0x1235);
        reg_w(board, 3, 0x0400);
        EXPECT_EQ(board.read<u16>(VIDEO + 6), 0xef);
    }
    {
        BoardRig board("bloodstm");
        board.write<u16>(0x500000 + 4 * 7 + 2, 0x0042);
        EXPECT_EQ(board.read<u16>(0x500000 + 4 * 7), 0x0042);
    }
    {
        BoardRig board("sftm");
        board.write<u32>(0x500000 + 4 * 7, 0x00450046);
        EXPECT_EQ(board.read<u32>(0x500000 + 4 * 7), 0x00450045u);
        board.write<u16>(0x500000 + 4 * 7 + 2, 0x0047);
        EXPECT_EQ(board.read<u32>(0x500000 + 4 * 7), 0x00470047u);
        EXPECT_EQ(board.read<u32>(0x500000 + 4 * 3), 0x00ef00efu);
    }
}

// --- The boards ---------------------------------------------------------------------------------

struct PortAt {
    u32 address;
    int port;
};

// Each port at its address, in the word (16-bit boards) or the upper half (32-bit boards); bit 3
// of the ports that carry the sound board's pending bit is left out.
TEST(Itech32Board, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Board {
        const char* game;
        bool upper_half;
        std::vector<PortAt> ports;
        u32 pending_address;
    };
    const Board boards[] = {
        {"timekill", false, {{0x040000, 0}, {0x048000, 1}, {0x050000, 2}, {0x058000, 3}}, 0x058000},
        {"bloodstm",
         false,
         {{0x080000, 0}, {0x100000, 1}, {0x180000, 2}, {0x200000, 3}, {0x280000, 4}, {0x780000, 5}},
         0x280000},
        {"pairs", false, {{0x080000, 0}, {0x180000, 2}, {0x280000, 4}, {0x780000, 5}}, 0x280000},
        {"sftm",
         true,
         {{0x080000, 0}, {0x100000, 1}, {0x180000, 2}, {0x200000, 3}, {0x280000, 4}},
         0x280000},
        {"drivedge", true, {{0x08c000, 0}, {0x08e000, 1}, {0x200000, 2}}, 0},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (int port = 0; port < 8; ++port) set_port(port, port_probe_values[port]);
        for (const PortAt& p : b.ports) {
            u16 mask = u16(named_bits(p.port) & 0xff);
            if (p.address == b.pending_address) mask &= u16(~0x08);
            const u32 value =
                b.upper_half ? board.read<u32>(p.address) >> 16 : board.read<u16>(p.address);
            EXPECT_EQ(value & mask, port_probe_values[p.port] & mask)
                << "port " << p.port << " at " << std::hex << p.address;
        }
    }
}

// What each board's colour and plane registers do to a pixel the transfer port writes: the latch
// or'ed in, the planes enabled, and only on the byte lane the register takes.
TEST(Itech32Board, EachColourRegisterSetsTheLatchAndPlanesItsBoardGives) {
    {
        SCOPED_TRACE("Time Killers");
        BoardRig board("timekill");
        board.write<u16>(COLOR_B, 0xa5);  // latch 0x1a00
        board.write<u16>(COLOR_A, 0x8c);  // plane 0 only, latch 0xc00
        put_pixel(board, 10, 10, 0x42);
        put_pixel(board, 12, 10, 0xff);   // plane 0's 0xff shows plane 1, which took nothing
        board.write<u16>(COLOR_A, 0x20);  // plane 1 only
        put_pixel(board, 11, 10, 0x43);
        board.draw();
        EXPECT_EQ(board.color_at(10, 10), 0x0c42u);
        EXPECT_EQ(board.color_at(11, 10), 0x1a43u);
        EXPECT_EQ(board.color_at(12, 10), UNTOUCHED);
    }
    {
        SCOPED_TRACE("Blood Storm");
        BoardRig board("bloodstm");
        board.write<u16>(0x300000, 0xd3);  // latch 0x5300
        board.write<u8>(0x300000, 0x01);   // the high byte alone: nothing
        board.write<u16>(0x700000, 0x04);  // plane 1 off
        put_pixel(board, 12, 20, 0x66, bloodstm_video);
        board.draw();
        EXPECT_EQ(board.color_at(12, 20), 0x5366u);
        board.write<u16>(0x700000, 0x02);  // plane 0 off
        put_pixel(board, 13, 20, 0x67, bloodstm_video);
        board.draw();
        EXPECT_EQ(board.color_at(13, 20), UNTOUCHED);
    }
    {
        // The latch from the low byte; with bits 8-15 written, the planes and the graphics bank.
        SCOPED_TRACE("Street Fighter");
        BoardRig board("sftm", counting_graphics({{0x1000000, 0x77}}));
        board.write<u32>(0x300000, 0x000000d3);  // latch 0x5300
        board.write<u32>(0x700000, 0x00004400);  // plane 1 off, bank 1
        reg_w(board, 3, 0x000, sftm_video);
        reg_w(board, 6, 1, sftm_video);
        reg_w(board, 7, 1, sftm_video);
        reg_w(board, 8, 0, sftm_video);
        reg_w(board, 23, 0, sftm_video);
        reg_w(board, 9, 30, sftm_video);
        reg_w(board, 10, 40, sftm_video);
        reg_w(board, 11, 0x100, sftm_video);
        reg_w(board, 12, 0x100, sftm_video);
        reg_w(board, 14, 0x100, sftm_video);
        reg_w(board, 4, 1, sftm_video);
        board.draw();
        EXPECT_EQ(board.color_at(30, 40), 0x5377u);
        board.write<u32>(0x700000, 0x00000200);  // plane 0 off
        put_pixel(board, 31, 40, 0x11, sftm_video);
        board.draw();
        EXPECT_EQ(board.color_at(31, 40), UNTOUCHED);
    }
}

// Each palette window from its first colour to its last: two words a colour on the 16-bit boards
// (red low and green high in the first; blue in the second's high byte on Time Killers, its low
// byte on Blood Storm and Pairs, where a lone high byte written to it lands there), a long word
// 0x00RRGGBB on the 32-bit boards. The byte past the window is no colour: a write there leaves the
// last colour and the first as they were.
TEST(Itech32Board, EachPaletteWindowHoldsItsColoursFromFirstToLast) {
    struct Case {
        const char* game;
        u32 window, colours;
        int bus;  // 16: two words a colour, 32: a long word
        bool blue_low;
    };
    const Case cases[] = {
        {"timekill", 0x0c0000, 8192, 16, false},  {"bloodstm", 0x580000, 32768, 16, true},
        {"pairs", 0x580000, 32768, 16, true},     {"sftm", 0x580000, 32768, 32, false},
        {"drivedge", 0x1a0000, 32768, 32, false},
    };
    const auto put = [](BoardRig& board, const Case& c, u32 color, Rgb rgb) {
        const u32 at = c.window + 4 * color;
        if (c.bus == 32) {
            board.write<u32>(at, u32(rgb.red) << 16 | u32(rgb.green) << 8 | rgb.blue);
            return;
        }
        board.write<u16>(at, u16(rgb.green << 8 | rgb.red));
        if (c.blue_low) {
            board.write<u8>(at + 2, rgb.blue);  // the high byte alone
        } else {
            board.write<u16>(at + 2, u16(rgb.blue << 8));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const u32 last = c.colours - 1;
        put(board, c, 0, {0x11, 0x22, 0x33});
        put(board, c, 1, {0x44, 0x55, 0x66});
        put(board, c, last - 1, {0x77, 0x88, 0x99});
        put(board, c, last, {0xaa, 0xbb, 0xcc});
        EXPECT_EQ(palette_get_color(0), (Rgb{0x11, 0x22, 0x33}));
        EXPECT_EQ(palette_get_color(1), (Rgb{0x44, 0x55, 0x66}));
        EXPECT_EQ(palette_get_color(last - 1), (Rgb{0x77, 0x88, 0x99}));
        EXPECT_EQ(palette_get_color(last), (Rgb{0xaa, 0xbb, 0xcc}));
        if (c.bus == 32) {
            board.write<u32>(c.window + 4 * c.colours, 0x00ffffff);
        } else {
            board.write<u16>(c.window + 4 * c.colours, 0xffff);
            board.write<u16>(c.window + 4 * c.colours + 2, 0xffff);
        }
        EXPECT_EQ(palette_get_color(0), (Rgb{0x11, 0x22, 0x33}));
        EXPECT_EQ(palette_get_color(last), (Rgb{0xaa, 0xbb, 0xcc}));
    }
}

// A reset in the middle of a run clears the sound link's pending byte and the interrupt flags.
TEST(Itech32Board, AResetClearsTheSoundLinkAndTheInterrupts) {
    BoardRig board("timekill");
    board.write<u16>(0x078000, 0x5a);
    board.run_frames(1);
    ASSERT_EQ(board.read<u16>(0x058000) & 0x08, 0) << "a byte waits";
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x058000) & 0x08, 0x08);
}

// The sound CPU's 0x4000-0x7FFF: region CPU2 from 0x10000 + 0x4000 a step of the bank byte.
TEST(Itech32Board, TheSoundBankPutsItsPageAt0x4000) {
    std::map<u32, std::vector<u8>> marks;
    for (u32 n = 0; n < 8; ++n) marks[0x10000 + n * 0x4000] = {u8(0x60 + n)};
    BoardRig board("timekill", region_with(REGION_TYPE_CPU2, marks));
    for (const u8 n : {0, 3, 7, 1}) {
        board.write(0x0c00, n, 1);
        EXPECT_EQ(board.read(0x4000, 1), 0x60 + n) << int(n);
    }
}

}  // namespace
}  // namespace vesk
