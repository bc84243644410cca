// The Irem Z80 boards of 1982-1984 and their sound board against their hardware's description:
// where each layer lands with the screen flipped and not, which sprite lies on top, the levels of
// the sound chips and the rate of the ADPCM clock that paces the sound program.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "video/gfx.h"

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
TEST(IremSoundProbe, TheFirstDecodersClockIsTheSoundCpusNmi) {
    // 0xf000: bra *; 0xf010: inc $0080; rti; the NMI and reset vectors.
    BoardRig board("mpatrol", region_with(REGION_TYPE_CPU2, {{0xf000, {0x20, 0xfe}},
                                                             {0xf010, {0x7c, 0x00, 0x80, 0x3b}},
                                                             {0xfffc, {0xf0, 0x10, 0xf0, 0x00}}}));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.run_frames(2);
    const u8 before = board.read(0x80, 1);
    board.run_frames(3);
    const int counted = u8(board.read(0x80, 1) - before);
    EXPECT_NEAR(counted, 3 * 4000 / 57, 2);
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
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("mpatrol", graphics_of(0));
        hold_cpus();
        board.out(0x10 + 1, 24);  // rows 2-3: the status area takes no scroll
        board.out(0x10 + 3, 40);  // rows 6-7
        board.out(0x10 + 5, 16);  // rows 10-11
        board.write(0xd001, c.flip ? 1 : 0);
        const u32 at = u32(c.row * 32 + c.column);
        board.write(0x8000 + at, 0x45);
        board.write(0x8400 + at, 0x82);
        const u32 color = 2 + (c.row >= 7 ? 32 : 0);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x145, .color = color}), c.corner);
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

}  // namespace
}  // namespace vesk
