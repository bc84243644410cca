// The American Speedway board against the values its description gives: the graphics set pixel by
// pixel, a tile through the column-wise map from the bottom and a sprite where the flip toggle
// puts them, the sprites' order, the complemented colours, each dial's report, the accelerators
// beside the YM2151's status, the track data on the I/O ports, the sound command's NMI and the
// ports.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/z80_counters.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(AmspdwyProbe, TheSetDecodesFromItsBitOffsets) {
    BoardRig board("amspdwy");
    expect_layout(byte_rows(0, REGION_TYPE_GFX1, 0x4000, 1024, {0, 65536}, 8, 0, 8));
}

// Tile index 5 x 32 + (31 - 10) is column 5, row 10; its colour byte 0x1b gives code bits 8-9 = 3
// and colour 3. Sprite entry 3: y 100, x 60, code 0x21 with attribute 0x8d (code bit 8, mirrored,
// colour 0x8d of 8 codes: 5); entry 4: y 150, x 120, code 0x22 with attribute 0x4a (code bit 8,
// upside down, colour 2). A flipped screen puts the tile at 255 - x - 7 and the sprites at
// 256 - x - 8 and 256 - y - 8, turned: every pixel of each at the mirror of its upright place.
TEST(AmspdwyProbe, EachLayerLandsWhereTheFlipTogglePutsIt) {
    expect_places(
        {"amspdwy",
         writes({writes_at(0x9000 + 181, {0x21}), writes_at(0x9800 + 181, {0x1b}),
                 writes_at(0xc00c, {100, 60, 0x21, 0x8d}),
                 writes_at(0xc010, {150, 120, 0x22, 0x4a})}),
         [](BoardRig& b, bool flipped) {
             if (flipped) b.write(0xa400, 0x00);  // any value turns it over
         },
         {{"tile", {.set = 0, .code = 0x321, .color = 3}, pixel(40, 80), pixel(215, 175)},
          {"sprite", {.set = 0, .code = 0x121, .color = 5}, pixel(67, 100), pixel(188, 155)},
          {"sprite, flip y",
           {.set = 0, .code = 0x122, .color = 2},
           pixel(120, 157),
           pixel(135, 98)}}});
}

TEST(AmspdwyProbe, TwoFlipWritesTurnTheScreenBack) {
    BoardRig board("amspdwy", graphics_of(0));
    board.write(0x9000 + 181, 0x21);
    board.write(0xa400, 0xff);
    board.write(0xa400, 0x00);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21}), pixel(40, 80));
}

// A later entry lies over an earlier one, whichever colour each has.
TEST(AmspdwyProbe, TheLaterSpriteIsOnTop) {
    const Stack stacks[] = {
        {"entry 1 over entry 0",
         writes({writes_at(0xc000, {100, 100, 1, 2}), writes_at(0xc004, {100, 100, 2, 6})}),
         4 * 6 + 1},
        {"the colours swapped",
         writes({writes_at(0xc000, {100, 100, 1, 6}), writes_at(0xc004, {100, 100, 2, 2})}),
         4 * 2 + 1},
    };
    expect_stacks("amspdwy", stacks, 104, 104, {{0, 1}, {0, 2}});
}

// The colour RAM holds each BBGGGRRR byte complemented: 0xff is black, 0x00 the brightest white.
TEST(AmspdwyProbe, ColoursAreWrittenComplemented) {
    BoardRig board("amspdwy");
    for (const u8 data : {0xff, 0x00, 0xf8, 0xc7, 0x3f, 0x5a}) {
        board.write(0x8007, data);
        EXPECT_EQ(palette_get_color(7), bbgggrrr(u8(~data))) << int(data);
    }
}

// A dial that moved up reports its position's low nibble, one that moved down the complement of
// its position's nibble with bit 4; an unchanged one repeats the last report. The coin at bit 7.
TEST(AmspdwyProbe, EachDialReportsItsPositionAndWay) {
    struct Step {
        u8 dial, report;
    } const steps[] = {{0x05, 0x05}, {0x03, 0x1d}, {0x03, 0x1d}, {0x17, 0x07},
                       {0x10, 0x10}, {0x10, 0x10}, {0xf1, 0x01}};
    for (const int player : {0, 1}) {
        SCOPED_TRACE(player);
        BoardRig board("amspdwy");
        set_port(2 + player, 0x80);
        for (const Step& s : steps) {
            set_port(5 + player, s.dial);
            EXPECT_EQ(board.read(player ? 0xac00 : 0xa800), 0x80 | s.report) << int(s.dial);
        }
    }
}

// The accelerators at bits 4 and 5 of 0xb400, over the YM2151's status.
TEST(AmspdwyProbe, TheAcceleratorsReadBesideTheSoundStatus) {
    BoardRig board("amspdwy");
    for (const u8 value : {0x00, 0x10, 0x20, 0x30}) {
        set_port(4, value);
        EXPECT_EQ(board.read(0xb400) & 0x30, value);
    }
}

// Port p of 0x0000-0x7fff reads byte 0x10000 + p of the program region; 0x9400-0x97ff is the
// tiles' RAM again.
TEST(AmspdwyProbe, TheTrackDataLiesOnTheIoPorts) {
    BoardRig board("amspdwy", numbered_regions({REGION_TYPE_CPU1},
                                               [](u32 i) { return u8(i * 7 + (i >> 8)); }));
    for (const u32 port : {0x0000u, 0x1234u, 0x7fffu}) {
        const u32 at = 0x10000 + port;
        EXPECT_EQ(board.in(port), u8(at * 7 + (at >> 8))) << std::hex << port;
    }
    board.write(0x9400 + 0x55, 0x66);
    EXPECT_EQ(board.read(0x9000 + 0x55), 0x66);
}

// Past the track's 32 KB: ports 0x8000 and 0xffff read nothing of it, the same over two track
// images unlike in every byte.
TEST(AmspdwyProbe, ThePortsPastTheTrackReadNoneOfIt) {
    std::vector<u8> past[2];
    for (const u8 flip : {0x00, 0xff}) {
        BoardRig board("amspdwy", numbered_regions({REGION_TYPE_CPU1}, [flip](u32 i) {
                           return u8((i * 7 + (i >> 8)) ^ flip);
                       }));
        EXPECT_EQ(board.in(0x7fff), u8((0x17fff * 7 + (0x17fff >> 8)) ^ flip));
        past[flip & 1] = {board.in(0x8000), board.in(0xffff)};
    }
    EXPECT_EQ(past[0], past[1]);
}

// The command reaches the sound CPU's latch with an NMI: a program that keeps it and counts.
TEST(AmspdwyProbe, TheCommandWakesTheSoundCpuByNmi) {
    BoardRig board(
        "amspdwy",
        region_with(
            REGION_TYPE_CPU2,
            {{0x0000, {0x31, 0x00, 0xe0, 0x18, 0xfe}},
             {0x0066, {0x3a, 0x00, 0x90, 0x32, 0x00, 0xc0, 0x21, 0x01, 0xc0, 0x34, 0xed, 0x45}}}));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.run_frames(2);
    EXPECT_EQ(board.read(0xc001, 1), 0);
    board.write(0xb400, 0x42);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xc000, 1), 0x42);
    EXPECT_EQ(board.read(0xc001, 1), 1);
}

// The YM2151's interrupt is the sound CPU's IRQ, asserted while a flag is up and let go as it is
// reset. A program runs timer A from 512 (64 x 512 clocks at 3,000,000 Hz: 10.92 ms) and counts in
// words its IRQs at 0xc000 and its NMIs at 0xc002: in the 166.7 ms of ten frames the timer runs out
// 15 times. Without the enable bit none comes; with a handler that leaves the flag up, the line
// stays asserted and the IRQ comes again at once. No NMI without a command.
TEST(AmspdwyProbe, TheYm2151InterruptsTheSoundCpu) {
    // LD A,r; LD (0xa000),A; LD A,v; LD (0xa001),A
    const auto reg = [](u8 r, u8 v) {
        return std::vector<u8>{0x3e, r, 0x32, 0x00, 0xa0, 0x3e, v, 0x32, 0x01, 0xa0};
    };
    const TimerInterruptRow rows[] = {
        {"enabled, the flag reset by the handler", 0x15, true, 15, 15},
        {"not enabled", 0x11, true, 0, 0},
        {"the flag left up", 0x15, false, 1000, 0xffff},
    };
    expect_timer_interrupts(
        "amspdwy", 1, 10, rows,
        [&](const TimerInterruptRow& row) {
            return Z80Counters{
                .stack = 0xe000,
                .nmi = 0xc002,
                .irq = 0xc000,
                .width = 2,
                .setup = z80_code({reg(0x10, 0x80), reg(0x11, 0x00), reg(0x14, row.control)}),
                .acknowledge = row.resets ? reg(0x14, row.control) : std::vector<u8>{}};
        },
        [](BoardRig&) { cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE); });
}

// A sprite's x counts the board's 256 columns: at x 252 its columns 0-3 show at 252-255 and its
// columns 4-7 at 0-3. Flipped it stands at 256 - 252 - 8 = -4, turned, so that its column 3 is at
// 0 and its column 4 comes in at 255. The y byte 100 puts it at 100, or flipped at 148 turned.
TEST(AmspdwyProbe, ASpriteAcrossASideShowsAtBothEdges) {
    const struct {
        const char* what;
        bool flipped;
        int column;  // the sprite's own
        Rectangle at;
    } cases[] = {
        {"upright, column 3", false, 3, pixel(255, 100)},
        {"upright, column 4", false, 4, pixel(0, 100)},
        {"flipped, column 3", true, 3, pixel(0, 155)},
        {"flipped, column 4", true, 4, pixel(255, 155)},
    };
    for (const auto& c : cases) {
        BoardRig board("amspdwy", graphics_of(0));
        board.write_bytes(0xc000, {100, 252, 0x21, 0x05});
        if (c.flipped) board.write(0xa400, 0);
        board.draw();
        EXPECT_EQ(own_pixel_of({0, 0x21, 5}, c.column, 0), c.at) << c.what;
    }
}

TEST(AmspdwyProbe, TheSwitchesAndCoinsAtTheirAddresses) {
    expect_port_reads("amspdwy", {{0xa000, 0}, {0xa400, 1}});
}

// The tiles and the sprites in noise, drawn upright and then flipped: each write to 0xa400 turns
// the screen over, so the probe writes it until the screen stands as asked. The flipped screen
// shows the upright picture turned half round.
TEST(AmspdwyProbe, TheFlippedScreenTurnsTheWholePicture) {
    expect_flip_sweep({"American Speedway", "amspdwy", 1, {}, [](BoardRig& b, bool on) {
                           if ((screen_flipped_x != 0) != on) b.write(0xa400, 0);
                           draw_picture();  // the frame that takes the new flip
                       }});
}

}  // namespace
}  // namespace vesk
