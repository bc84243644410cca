// The Space Firebird board against the values its description gives: both sets bit by bit, a
// sprite and a bullet where their plane bytes and the flip put them, the object flags that choose
// what and which colour, the object bank, the order, the PROM colours and their table, the ports,
// the main CPU's two restarts a frame and the latch the sound CPU reads.
#include <gtest/gtest.h>

#include <functional>

#include "core/machine.h"
#include "core/scheduler.h"
#include "cpu/i8039/i8039.h"
#include "support/channel_levels.h"
#include "support/dac_steps.h"
#include "support/hashed_rom.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(SpacefbProbe, BothSetsDecodeFromTheirOffsets) {
    BoardRig board("spacefb");
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x1000, 0, 256, {0, 0x4000}, run(0, 8), run(0, 8, 8), 64, 0, 8});
    expect_layout({1, REGION_TYPE_GFX2, 0x100, 0, 64, {0}, run(4, 4), run(0, 4, 8), 32, 0, 8});
}

std::function<void(BoardRig&)> object(u32 k, u8 x, u8 y, u8 code, u8 flags) {
    return [=](BoardRig& b) {
        for (u32 plane = 0; plane < 4; ++plane)
            b.write(0x8000 + 0x100 * plane + k, std::array<u8, 4>{x, y, code, flags}[plane]);
    };
}

void flip(BoardRig& b, bool on) { b.out(0, on ? 1 : 0); }

// Object k: a sprite of element 255 - N at (255 - X, Y - 5), a bullet of N & 0x3f at (255 - X, Y),
// each in colour ~F & 3; turned, at (X + 1, 253 - Y) and (X + 5, 252 - Y), facing round.
TEST(SpacefbProbe, SpritesAndBulletsLandAndFace) {
    expect_places({"spacefb",
                   writes({object(10, 100, 80, 0xfa, 0x41), object(11, 30, 120, 0xc7, 0x22)}),
                   flip,
                   {{"sprite", {0, 5, 2}, pixel(155, 75), pixel(101 + 7, 173 + 7)},
                    {"bullet", {1, 7, 1}, pixel(225, 120), pixel(35 + 3, 132 + 3)}}});
}

// Flags 0 or with neither bit 5 nor 6 draw nothing; bit 6 of the control adds 4 to the colour; its
// bit 5 draws objects 128-255 alone; code 0 is element 255.
TEST(SpacefbProbe, TheFlagsAndTheControlChooseWhatIsDrawn) {
    struct Case {
        const char* what;
        u8 control;
        u32 k;
        u8 code, flags;
        ElementUse element;
        bool shown;
    } const cases[] = {
        {"flags 0x41: colour 2", 0x00, 10, 0xfa, 0x41, {0, 5, 2}, true},
        {"colour bank", 0x40, 10, 0xfa, 0x41, {0, 5, 6}, true},
        {"flags 0x03: nothing", 0x00, 10, 0xfa, 0x03, {0, 5, 0}, false},
        {"bullet over sprite bit", 0x00, 10, 0x05, 0x60, {1, 5, 3}, true},
        {"code 0", 0x00, 10, 0x00, 0x43, {0, 255, 0}, true},
        {"first half while the second is shown", 0x20, 10, 0xfa, 0x41, {0, 5, 2}, false},
        {"second half while it is shown", 0x20, 130, 0xfa, 0x41, {0, 5, 2}, true},
        {"second half while the first is shown", 0x00, 130, 0xfa, 0x41, {0, 5, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("spacefb", graphics_of(0));
        board.out(0, c.control);
        object(c.k, 100, 80, c.code, c.flags)(board);
        EXPECT_EQ(corner_of(c.element).empty(), !c.shown);
    }
}

// Later objects cover earlier ones, the sprites opaque; the screen's cleared pen is pen 0, as is
// each sprite colour's pen 0.
TEST(SpacefbProbe, LaterObjectsCoverEarlierOnes) {
    const Stack stacks[] = {
        {"object 20 over object 10",
         writes({object(10, 100, 80, 0xfe, 0x41), object(20, 100, 80, 0xfe, 0x42)}), 5},
        {"colours swapped",
         writes({object(10, 100, 80, 0xfe, 0x42), object(20, 100, 80, 0xfe, 0x41)}), 9},
        {"a sprite's pen 0",
         writes({object(10, 100, 80, 0xfe, 0x41), object(20, 100, 80, 0xfd, 0x42)}), 0},
        {"nothing", object(10, 100, 80, 0xfe, 0x00), 0},
    };
    expect_stacks("spacefb", stacks, 158, 78, {{0, 1}});
}

// Bits 0-2 red and 3-5 green through 0x21, 0x47, 0x97; blue 0x47 bit 6 and 0x97 bit 7 with 0x21
// for either. The table is i, but 0 at every multiple of 4.
TEST(SpacefbProbe, ThePromGivesTheColoursAndTheTable) {
    BoardRig board("spacefb", hashed_regions({REGION_TYPE_PROMS}));
    for (u32 i = 0; i < 32; ++i) {
        const u8 b = hashed_byte(i);
        EXPECT_EQ(palette_get_color(i),
                  (Rgb{weighted(b, 0, {0x21, 0x47, 0x97}), weighted(b, 3, {0x21, 0x47, 0x97}),
                       u8(weighted(b, 6, {0x47, 0x97}) + ((b & 0xc0) ? 0x21 : 0))}))
            << i;
        EXPECT_EQ(Machine->gfx[0]->colortable[i], i % 4 ? i : 0) << i;
    }
}

// The ports at 0-3; the main CPU's first interrupt of a frame RST 08h, its second RST 10h, in that
// order; the sound CPU reads the latch's bits 3-4 at P2 bits 4-5, bit 5 at T0 and bit 2 at T1.
TEST(SpacefbProbe, ThePortsTheRestartsAndTheSoundLatch) {
    {
        // The order: a program whose restarts log 08h and 10h one after the other from 0xc010 shows
        // RST 08h first, from the first interrupt of the frame.
        const auto logged = [](u8 restart) {
            // PUSH AF; PUSH HL; LD HL,(0xc000); LD (HL),restart; INC HL; LD (0xc000),HL; POP HL;
            // POP AF; EI; RETI
            return std::vector<u8>{0xf5, 0xe5, 0x2a, 0x00, 0xc0, 0x36, restart, 0x23,
                                   0x22, 0x00, 0xc0, 0xe1, 0xf1, 0xfb, 0xed,    0x4d};
        };
        // DI; JP 0x200, clear of the restarts; there LD SP,0xc800; LD HL,0xc010;
        // LD (0xc000),HL; IM 0; EI; JR $.
        BoardRig ordered(
            "spacefb", region_with(REGION_TYPE_CPU1, {{0x00, {0xf3, 0xc3, 0x00, 0x02}},
                                                      {0x200,
                                                       {0x31, 0x00, 0xc8, 0x21, 0x10, 0xc0, 0x22,
                                                        0x00, 0xc0, 0xed, 0x46, 0xfb, 0x18, 0xfe}},
                                                      {0x08, {0xc3, 0x00, 0x01}},  // JP 0x100
                                                      {0x10, {0xc3, 0x20, 0x01}},  // JP 0x120
                                                      {0x100, logged(0x08)},
                                                      {0x120, logged(0x10)}}));
        ordered.run_frames(2);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(ordered.read(0xc010 + i), i % 2 ? 0x10 : 0x08) << "interrupt " << i;
        }
    }
    expect_port_reads(
        "spacefb",
        {{0, 0, false, true}, {1, 1, false, true}, {2, 2, false, true}, {3, 3, false, true}});
    const Z80Counters main{.stack = 0xc800, .nmi = 0xc000, .irq = 0xc001, .mode = 0};
    BoardRig board("spacefb", main.program(REGION_TYPE_CPU1));
    expect_channel_levels({{{"DAC", 100}}});
    board.run_frames(2);
    const Z80Taken taken = main.taken_over(board, 0, 3);
    EXPECT_EQ(taken.rst08, 3u);
    EXPECT_EQ(taken.rst10, 3u);
    for (const u8 latch : {0x00, 0x3e, 0x18, 0x24}) {
        board.out(1, latch);
        EXPECT_EQ(board.in(MCS48_PORT_P2, 1), (latch & 0x18) << 1) << int(latch);
        EXPECT_EQ(board.in(MCS48_PORT_T0, 1), latch & 0x20) << int(latch);
        EXPECT_EQ(board.in(MCS48_PORT_T1, 1), latch & 0x04) << int(latch);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The sound CPU's port 1 drives the DAC with an unsigned byte; heard at its level of 100.
TEST(SpacefbProbe, TheDacTakesAnUnsignedByte) {
    BoardRig board("spacefb");
    const std::array<double, 3> levels =
        dac_steps(board, [&](u8 data) { board.out(MCS48_PORT_P1, data, 1); });
    EXPECT_GE(levels[2] - levels[0], 32767 * 0.99);
    EXPECT_NEAR((levels[1] - levels[0]) / (levels[2] - levels[0]), 128.0 / 255, 0.01);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The video control's flip, object bank and colour bank come back with a loaded state.
TEST(SpacefbProbe, AStateLoadBringsBackTheVideoControl) {
    BoardRig board("spacefb", hashed_regions({REGION_TYPE_GFX1, REGION_TYPE_GFX2}));
    for (u32 k = 0; k < 256; k += 9) object(k, u8(k), u8(k * 3), u8(k), u8(0x40 | k % 4))(board);
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.out(0, 0x61); }, [&] { board.out(0, 0x00); }, draw_picture);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The sound CPU's interrupt is held while the latch's bit 1 is 0 and let go by a write with it set:
// a program whose interrupt sets the DAC to 0xff, and whose loop sets it to 0, is heard above 0
// only while the interrupt is held.
TEST(SpacefbProbe, TheSoundCpusInterruptFollowsLatchBit1) {
    BoardRig board("spacefb",
                   region_with(REGION_TYPE_CPU2,
                               {{0x000, {0x04, 0x10}},              // jmp 010h
                                {0x003, {0x23, 0xff, 0x39, 0x93}},  // mov a,#ffh; outl p1,a; retr
                                {0x010, {0x05, 0x23, 0x00, 0x39, 0x04, 0x11}}}));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    const double silent = level_heard(board);
    board.out(1, 0x02);
    EXPECT_NEAR(level_heard(board), silent, 40) << "bit 1 set";
    board.out(1, 0x00);
    EXPECT_GT(level_heard(board), silent + 1000) << "held";
    board.out(1, 0x3d);
    EXPECT_GT(level_heard(board), silent + 1000) << "still held";
    board.out(1, 0x02);
    EXPECT_NEAR(level_heard(board), silent, 40) << "let go";
    fake_host.keep_samples = false;
}

}  // namespace
}  // namespace vesk
