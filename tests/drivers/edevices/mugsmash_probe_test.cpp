// The Mug Smashers board against the values its description gives: both graphics sets bit by bit
// from their offsets, each layer's cell and a sprite where their places and flips put them, the
// scroll registers that each layer takes from its partner's write, the order of the layers and
// the sprites, the four ports and the sound command; each sound output on its side.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/cpu_interface.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/fm_notes.h"
#include "support/hashed_rom.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/oki_phrases.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

constexpr u32 quarter = 0x80000 * 8;  // one plane of the tiles, in bits

// Sprites: planes 0-3 in each nibble, the pixels of a row two words in the order 16, 20, 24, 28,
// 0, 4, 8, 12 and again 32 on; tiles: one plane a quarter of the region, the first the highest.
TEST(MugsmashProbe, BothSetsDecodeFromTheirOffsets) {
    BoardRig board("mugsmash");
    const std::vector<u32> half = {16, 20, 24, 28, 0, 4, 8, 12};
    std::vector<u32> sprite_x = half;
    for (const u32 x : half) sprite_x.push_back(x + 32);
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x300000,
                   0,
                   24576,
                   {0, 1, 2, 3},
                   sprite_x,
                   run(0, 16, 64),
                   1024,
                   0,
                   16});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x200000,
                   0,
                   16384,
                   {3 * quarter, 2 * quarter, quarter, 0},
                   run(0, 8) + run(128, 8),
                   run(0, 16, 8),
                   256,
                   256,
                   256});
}

void cell(BoardRig& b, u32 ram, int column, int row, u16 attribute, u16 tile) {
    const u32 at = ram + 4 * u32(row * 32 + column);
    b.write<u16>(at, attribute);
    b.write<u16>(at + 2, tile);
}

void sprite(BoardRig& b, int entry, std::vector<u16> words) {
    for (u32 i = 0; i < words.size(); ++i)
        b.write<u16>(0x200000 + 16 * u32(entry) + 2 * i, words[i]);
}

// Cell (3, 2) of each layer at (48, 32), colour 3 of the front's pens 256 on and 3 + 16 of the
// back's; a sprite at (x - 28, y - 16) with its ninth bits from word 1. The unused bits all set.
TEST(MugsmashProbe, EachLayerAndSpriteLandsAndFaces) {
    struct Case {
        const char* what;
        std::function<void(BoardRig&)> write;
        ElementUse element;
        Rectangle corner;
    };
    const Case cases[] = {
        {"front",
         [](BoardRig& b) { cell(b, 0x080000, 3, 2, 0xff33, 0x4105); },
         {1, 0x105, 3},
         pixel(48, 32)},
        {"front, flip x",
         [](BoardRig& b) { cell(b, 0x080000, 3, 2, 0x0043, 0x105); },
         {1, 0x105, 3},
         pixel(63, 32)},
        {"front, flip y",
         [](BoardRig& b) { cell(b, 0x080000, 3, 2, 0x0083, 0x105); },
         {1, 0x105, 3},
         pixel(48, 47)},
        {"back",
         [](BoardRig& b) { cell(b, 0x082000, 3, 2, 0x0003, 0x105); },
         {1, 0x105, 19},
         pixel(48, 32)},
        {"back, both flips",
         [](BoardRig& b) { cell(b, 0x082000, 3, 2, 0x00c3, 0x105); },
         {1, 0x105, 19},
         pixel(63, 47)},
        {"sprite",
         [](BoardRig& b) {
             sprite(b, 5, {0xff64, 0xff45, 0xff01, 0xff05, 0xff3c});
         },
         {0, 0x105, 5},
         pixel(100 - 28 - 0, 60 - 16)},
        {"sprite, flip x",
         [](BoardRig& b) {
             sprite(b, 5, {100, 0x85, 1, 5, 60});
         },
         {0, 0x105, 5},
         pixel(100 - 28 + 15, 60 - 16)},
        {"sprite, x bit 8",
         [](BoardRig& b) {
             sprite(b, 5, {0x10, 0x25, 1, 5, 60});
         },
         {0, 0x105, 5},
         pixel(0x110 - 28, 60 - 16)},
        {"sprite, y bit 8: below the screen",
         [](BoardRig& b) {
             sprite(b, 5, {100, 0x15, 1, 5, 8});
         },
         {0, 0x105, 5},
         nowhere},
        {"sprite at x 30: 28 to the left",
         [](BoardRig& b) {
             sprite(b, 5, {30, 0x05, 1, 5, 60});
         },
         {0, 0x105, 5},
         pixel(2, 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("mugsmash", graphics_of(0));
        c.write(board);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// The front layer moves by registers 0 and 1 (plus 4) only once 2 and 3 are written; the back by
// 2 and 3 once 0 and 1 are.
TEST(MugsmashProbe, EachLayerScrollsWhenItsPartnerIsWritten) {
    struct Step {
        u32 reg;
        u16 value;
        Rectangle front, back;
    } const steps[] = {
        {0, 5, pixel(48, 32), pixel(48 - 4, 32)},   // back x: regs 2 (0) + 4
        {1, 3, pixel(48, 32), pixel(44, 32 - 4)},   // back y
        {2, 10, pixel(48 - 9, 32), pixel(44, 28)},  // front x: 5 + 4
        {3, 20, pixel(39, 32 - 7), pixel(44, 28)},  // front y: 3 + 4
        {0, 0, pixel(39, 25), pixel(48 - 14, 28)},  // back x: 10 + 4
        {1, 0, pixel(39, 25), pixel(34, 32 - 24)},  // back y: 20 + 4
    };
    BoardRig board("mugsmash", graphics_of(0));
    cell(board, 0x080000, 3, 2, 3, 0x105);
    cell(board, 0x082000, 3, 2, 3, 0x106);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "register " << s.reg << " = " << s.value);
        board.write<u16>(0x0c0000 + 2 * s.reg, s.value);
        EXPECT_EQ(corner_of({1, 0x105, 3}), s.front);
        EXPECT_EQ(corner_of({1, 0x106, 19}), s.back);
    }
}

// The back layer under the front, the sprites over both, and of two sprites the later entry on
// top, whichever colour each has.
TEST(MugsmashProbe, TheLayersAndSpritesStandInTheirOrder) {
    const auto back = [](BoardRig& b) { cell(b, 0x082000, 3, 2, 1, 1); };
    const auto front = [](BoardRig& b) { cell(b, 0x080000, 3, 2, 2, 1); };
    const auto sprites = [](u16 first, u16 second) {
        return [=](BoardRig& b) {
            sprite(b, 3, {52 + 28, first, 0, 1, 32 + 16});
            sprite(b, 7, {52 + 28, second, 0, 1, 32 + 16});
        };
    };
    const Stack stacks[] = {
        {"back alone", back, 512 + 16 + 1},
        {"front over back", writes({back, front}), 256 + 32 + 1},
        {"sprites over both, the later on top", writes({back, front, sprites(4, 5)}), 5 * 16 + 1},
        {"colours swapped", writes({back, front, sprites(5, 4)}), 4 * 16 + 1},
    };
    expect_stacks("mugsmash", stacks, 56, 36, {{0, 1}, {1, 1}});
}

TEST(MugsmashProbe, EachPortIsReadAtItsWord) {
    expect_port_reads("mugsmash", {{0x180000, 0}, {0x180002, 1}, {0x180004, 2}, {0x180006, 3}}, 16);
}

// Word 1 of the second registers sends its low byte to the sound CPU with an NMI; words 0, 2 and 3
// are only stored. The YM2151 plays at 45 on each side, the OKI M6295 at 47.
TEST(MugsmashProbe, TheSoundCommandReachesTheZ80WithAnNmi) {
    const Z80Counters counters{.stack = 0x8800, .nmi = 0x8000, .irq = 0x8001, .ei = false};
    BoardRig board("mugsmash", counters.program(REGION_TYPE_CPU2));
    expect_channel_levels({{{"YM2151", 45}, {"OKI6295", 47}}});
    board.run_frames(1);
    for (const u32 word : {0u, 2u, 3u}) board.write<u16>(0x140000 + 2 * word, 0x1234);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, 1), 0) << "no NMI but from word 1";
    board.write<u16>(0x140002, 0xab5c);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, 1), 1);
    EXPECT_EQ(board.read(0xa000, 1), 0x5c);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The scroll registers and what each layer was last given come back with a loaded state.
TEST(MugsmashProbe, AStateLoadBringsBackTheScrolls) {
    BoardRig board("mugsmash", hashed_regions({REGION_TYPE_GFX2}));
    for (u32 cell = 0; cell < 1024; cell += 3) {
        board.write<u16>(0x082000 + 4 * cell + 2, u16(cell));
        board.write<u16>(0x080000 + 4 * cell + 2, u16(cell * 5));
    }
    const auto scrolls = [&](u16 a, u16 b) {
        return [&board, a, b] {
            for (u32 reg = 0; reg < 4; ++reg)
                board.write<u16>(0x0c0000 + 2 * reg, u16(a + reg * b));
        };
    };
    expect_a_load_to_show_the_saved_writes(board, scrolls(10, 3), scrolls(40, 7), draw_picture);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The YM2151's interrupt is the sound CPU's IRQ, asserted while a flag is up and let go as it is
// reset; the NMI stays the command's. A program runs timer A from 512 (64 x 512 clocks at
// 3,579,545 Hz: 9.154 ms) and counts in words its IRQs at 0x8000 and its NMIs at 0x8002: in the
// 166.7 ms of ten frames the timer runs out 18 times. Without the enable bit none comes; with a
// handler that leaves the flag up, the line stays asserted and the IRQ comes again at once.
TEST(MugsmashProbe, TheYm2151InterruptsTheSoundCpu) {
    // LD A,r; LD (0x8800),A; LD A,v; LD (0x8801),A
    const auto reg = [](u8 r, u8 v) {
        return std::vector<u8>{0x3e, r, 0x32, 0x00, 0x88, 0x3e, v, 0x32, 0x01, 0x88};
    };
    const TimerInterruptRow rows[] = {
        {"enabled, the flag reset by the handler", 0x15, true, 18, 18},
        {"not enabled", 0x11, true, 0, 0},
        {"the flag left up", 0x15, false, 1000, 0xffff},
    };
    expect_timer_interrupts("mugsmash", 1, 10, rows, [&](const TimerInterruptRow& row) {
        return Z80Counters{
            .stack = 0x8800,
            .nmi = 0x8002,
            .irq = 0x8000,
            .width = 2,
            .setup = z80_code({reg(0x10, 0x80), reg(0x11, 0x00), reg(0x14, row.control)}),
            .acknowledge = row.resets ? reg(0x14, row.control) : std::vector<u8>{}};
    });
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The board plays in stereo: the YM2151's output 0 (the channels of register 0x20 bit 6) on the
// left alone and its output 1 (bit 7) on the right alone, the OKI M6295 on both sides alike.
constexpr int sound_cpu = 1;
BoardRig* stereo_board = nullptr;

void ym2151_w(int, int port, u8 data) { stereo_board->write(0x8800 + u32(port), data, sound_cpu); }

TEST(MugsmashProbe, EachOutputIsHeardOnItsSide) {
    const RomFiller fill = region_with(
        REGION_TYPE_SOUND1, {{8, oki_phrase_entry(0x400, 0x3fff)}, {0x400, oki_swing(0x3c00)}});
    const struct {
        const char* what;
        u8 ym2151_outputs;  // register 0x20's bits 6 and 7; 0 for the OKI M6295 instead
        bool left;
        bool right;
    } rows[] = {
        {"the YM2151's output 0", 1, true, false},
        {"the YM2151's output 1", 2, false, true},
        {"both of the YM2151's outputs", 3, true, true},
        {"the OKI M6295", 0, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("mugsmash", fill);
        stereo_board = &board;
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        ASSERT_EQ(fake_host.channels, 2);
        if (row.ym2151_outputs) {
            opm_note(ym2151_w, 0, row.ym2151_outputs);
        } else {
            board.write(0x9800, 0x81, sound_cpu);
            board.write(0x9800, 0x10, sound_cpu);
        }
        const SideLevels heard = side_levels_heard(board);
        EXPECT_EQ(heard.left > 100, row.left) << heard.left;
        EXPECT_EQ(heard.right > 100, row.right) << heard.right;
        if (row.left && row.right) {
            EXPECT_NEAR(heard.left / heard.right, 1, 0.01);
        }
        stereo_board = nullptr;
    }
}

// After a machine reset over the board's video RAM, registers and sprites in noise, the picture is
// the one its memory holds.
TEST(MugsmashProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"mugsmash", 1});
}

}  // namespace
}  // namespace vesk
