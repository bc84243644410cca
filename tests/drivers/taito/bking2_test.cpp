#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/z80_counters.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A place is stored negated; the position ports give the cell under the ball, plus 2.
TEST(Bking2, ThePositionPortsGiveTheCellUnderTheBall) {
    BoardRig board("bking2");
    board.out(0x00, 1);               // x = 255
    board.out(0x01, 0);               // y = 0
    EXPECT_EQ(board.in(0x07), 0x10);  // cell 31 + 2 = 33, in three pieces
    EXPECT_EQ(board.in(0x0f), 0x20);
    EXPECT_EQ(board.in(0x17), 0x00);
    for (const u32 port : {0x08u, 0x0eu, 0x10u, 0x16u, 0x18u, 0x1fu}) EXPECT_EQ(board.in(port), 0);

    board.write(0x804c, 0xff);
    board.out(0x02, 0);     // ball 2 at x = 0
    board.out(0x03, 0x08);  // and y = 248: cell 992 + 2
    board.out(0x0d, 0x04);
    EXPECT_EQ(board.in(0x17), 0xc0 | 0x30);
    EXPECT_EQ(board.in(0x07), 0x20);
}

// --- Probes of the board against its description
// ---------------------------------------------------

constexpr int sound_cpu = 1;

// The tiles: three planes 0x2000 bytes apart, x from bit 7 down. The crow: two planes in each
// byte's halves, x 771-768, 515-512, 259-256, 3-0, rows from bit 248 down. The balls: a byte a row.
TEST(Bking2Probe, EveryLayoutPixelByPixel) {
    BoardRig board("bking2");
    const auto descending = run(7, 8, u32(-1));
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x6000,
                   0,
                   1024,
                   {0, 0x10000, 0x20000},
                   descending,
                   run(0, 8, 8),
                   64,
                   0,
                   4});
    expect_layout(
        {1,
         REGION_TYPE_GFX2,
         0x800,
         0,
         16,
         {0, 4},
         run(771, 4, u32(-1)) + run(515, 4, u32(-1)) + run(259, 4, u32(-1)) + run(3, 4, u32(-1)),
         run(248, 32, u32(-8)),
         1024,
         32,
         4});
    expect_layout({2, REGION_TYPE_GFX3, 0x80, 0, 8, {0}, descending, run(0, 16, 8), 128, 48, 4});
    expect_layout({3, REGION_TYPE_GFX4, 0x80, 0, 8, {0}, descending, run(0, 16, 8), 128, 56, 4});
}

// Tile (3, 5) with code 0x245 at (24, 40), its attribute's flips, in the palette bank's colour
// (port 10 bits 1-2); the flip (port 8 bit 2) mirrors the cell and inverts the flips. The balls
// and the crow stand where the negated bytes put them: ball 1 (image 3) at (100, 100) from 156,
// ball 2 (image 5) at (50, 80); the crow (image 7) at (256 - x, 256 - y) with port 10 bit 0 set,
// else at (x - 16, y - 16) flipped both ways.
TEST(Bking2Probe, EachLayerLandsWhereItsPortsPutIt) {
    const auto out = [](u32 port, u8 value) { return [=](BoardRig& b) { b.out(port, value); }; };
    const auto flip = [](BoardRig& b, bool on) { b.out(0x08, on ? 0x05 : 0x01); };
    const auto tile = [](u8 attribute) {
        return writes_at(0x9000 + 2 * (5 * 32 + 3), {0x45, attribute});
    };
    const auto objects =
        writes({out(0x00, 156), out(0x01, 156), out(0x02, 206), out(0x03, 176),
                out(0x09, 0x03 | 5 << 3), out(0x04, 156), out(0x05, 156), out(0x08, 0x71)});
    const PlacedBoard boards[] = {
        {"bking2", tile(0x02), flip, {{"a tile", {0, 0x245, 0}, pixel(24, 40), pixel(231, 215)}}},
        {"bking2",
         tile(0x06),
         flip,
         {{"flipped in x", {0, 0x245, 0}, pixel(31, 40), pixel(224, 215)}}},
        {"bking2",
         tile(0x0a),
         flip,
         {{"flipped in y", {0, 0x245, 0}, pixel(24, 47), pixel(231, 208)}}},
        {"bking2",
         writes({tile(0x02), out(0x0a, 0x05)}),
         {},
         {{"in palette bank 2", {0, 0x245, 2}, pixel(24, 40), {}}}},
        {"bking2",
         writes({objects, out(0x0a, 0x01)}),
         {},
         {{"ball 1", {2, 3, 0}, pixel(100, 100), {}},
          {"ball 2", {3, 5, 0}, pixel(50, 80), {}},
          {"the crow", {1, 7, 0}, pixel(156, 156), {}}}},
        {"bking2",
         writes({objects, out(0x0a, 0x02)}),
         {},
         {{"ball 1 in bank 1", {2, 3, 1}, pixel(100, 100), {}},
          {"the crow flipped", {1, 7, 1}, pixel(99, 115), {}}}},
    };
    for (const PlacedBoard& b : boards) expect_places(b);
}

// Red 146, 70, 39 from bits 0-2, green from 3-5, blue 146, 70 from 6-7. For palette bank c the
// background's pen p is colour 128c + p, the crow's 128c + 32p, ball 1's 128c + 8p and ball 2's
// 128c + 16p.
TEST(Bking2Probe, TheColoursAndTheirTable) {
    BoardRig board("bking2", region_with(REGION_TYPE_PROMS, {{0, {0x49, 0xb6}}}));
    EXPECT_EQ(palette_get_color(0), (Rgb{146, 146, 146}));
    EXPECT_EQ(palette_get_color(1), (Rgb{109, 109, 70}));
    const auto entry = [](int set, u32 code, u32 pen) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        return gfx.colortable[code * gfx.pens_per_color + pen];
    };
    for (const u32 c : {0u, 1u, 3u}) {
        EXPECT_EQ(entry(0, c, 5), Machine->pens[128 * c + 5]) << c;
        EXPECT_EQ(entry(1, c, 3), Machine->pens[128 * c + 96]) << c;
        EXPECT_EQ(entry(2, c, 1), Machine->pens[128 * c + 8]) << c;
        EXPECT_EQ(entry(3, c, 1), Machine->pens[128 * c + 16]) << c;
    }
}

// Input ports 0-4 at ports 0-4; the first trackball at 5 and 6, the second with port 8 bit 1;
// port 8 bit 0 clear locks every coin slot out.
TEST(Bking2Probe, EachPortReadsWhereItsHandlerReadsIt) {
    expect_port_reads("bking2", {{0x00, 0, false, true},
                                 {0x01, 1, false, true},
                                 {0x02, 2, false, true},
                                 {0x03, 3, false, true},
                                 {0x04, 4, false, true},
                                 {0x05, 5, false, true},
                                 {0x06, 6, false, true}});
    BoardRig board("bking2");
    for (int port = 5; port <= 8; ++port) set_port(port, u16(0x11 * port));
    board.out(0x08, 0x02);
    EXPECT_EQ(board.in(0x05), 0x77);
    EXPECT_EQ(board.in(0x06), 0x88);
    EXPECT_TRUE(coin_lockouts[0] && coin_lockouts[1]) << "port 8 bit 0 clear locks the coins out";
    board.out(0x08, 0x01);
    EXPECT_FALSE(coin_lockouts[0] || coin_lockouts[1]);
}

// A command reaches the sound CPU with its bits reversed, and its NMI only between a write of
// 0x4802 and the next read there, which reads 0. AY-8910 1's port A is an offset-binary DAC at 25:
// 0x80 its middle. Port 10 bit 3 mutes the sound.
TEST(Bking2Probe, TheSoundCommandAndTheDac) {
    const Z80Counters counters{.stack = 0x4300, .nmi = 0x4002, .irq = 0x4000, .enable = 0x4802};
    BoardRig board("bking2", counters.program(REGION_TYPE_CPU2));
    board.run_frames(1);
    Z80Taken before = counters.taken(board, sound_cpu);
    board.out(0x0b, 0x01);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4800, sound_cpu), 0x80);
    EXPECT_EQ(counters.since(before, board, sound_cpu).nmis, 1u);

    EXPECT_EQ(board.read(0x4802, sound_cpu), 0);
    before = counters.taken(board, sound_cpu);
    board.out(0x0b, 0x06);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4800, sound_cpu), 0x60);
    EXPECT_EQ(counters.since(before, board, sound_cpu).nmis, 0u);

    // Its IRQ every 27,306,667 ns: 7.3 in 12 frames.
    EXPECT_NEAR(counters.taken_over(board, sound_cpu, 12).irqs, 7, 1);
    expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}, {"DAC", 25}}});
    fake_host.keep_samples = true;
    const auto dac = [&](u8 value) {
        board.write(0x4402, 7, sound_cpu);
        board.write(0x4403, 0x7f, sound_cpu);  // port A an output, every channel off
        board.write(0x4402, 14, sound_cpu);
        board.write(0x4403, value, sound_cpu);
        return level_heard(board);
    };
    // Offset binary at level 25: 257 v - 32768, a quarter of it.
    EXPECT_NEAR(dac(0x80), 128 / 4.0, 100);
    EXPECT_NEAR(dac(0xc0), (257 * 0xc0 - 32768) / 4.0, 300);
    EXPECT_NEAR(dac(0x40), (257 * 0x40 - 32768) / 4.0, 300);
    board.out(0x0a, 0x08);  // muted
    EXPECT_NEAR(level_heard(board), 0, 1);
    board.out(0x0a, 0x00);
    EXPECT_NEAR(level_heard(board), (257 * 0x40 - 32768) / 4.0, 300);
    fake_host.keep_samples = false;
}

}  // namespace
}  // namespace vesk
