// The King of Boxer and Ring King boards against the values their description gives: every
// graphics set bit by bit, the background, text and a sprite where their cells and entries put
// them, the scroll and the palette bank, the sprites' order on each board, the PROM colours and the
// text's primaries, the ports, the three game CPUs' NMIs and the interrupts that the main CPU's
// writes give, and the sound command.
#include <gtest/gtest.h>

#include "core/machine.h"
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

constexpr int video_cpu = 1, sprite_cpu = 2, sound_cpu = 3;

std::vector<u32> down(u32 from, int count) { return run(from, count, u32(-1)); }

TEST(KingofbProbe, EachSetDecodesFromItsOffsets) {
    {
        BoardRig board("kingofb");
        for (const int set : {0, 1}) {
            expect_layout({set,
                           REGION_TYPE_GFX1,
                           0x2000,
                           u32(set) * 0x1000,
                           512,
                           {0},
                           run(0, 8),
                           run(0, 8, 8),
                           64,
                           256,
                           8});
        }
        expect_layout({2,
                       REGION_TYPE_GFX2,
                       0x18000,
                       0,
                       1024,
                       {0x40000, 0x20000, 0},
                       run(0x60000, 8) + run(0, 8),
                       run(0, 16, 8),
                       128,
                       0,
                       32});
        expect_layout({3,
                       REGION_TYPE_GFX3,
                       0xc000,
                       0,
                       512,
                       {0x20000, 0x10000, 0},
                       run(0x30000, 8) + run(0, 8),
                       run(0, 16, 8),
                       128,
                       0,
                       32});
    }
    BoardRig board("ringking");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x2000,
                   0,
                   512,
                   {0},
                   down(7, 4) + down(0x8007, 4),
                   run(56, 8, u32(-8)),
                   64,
                   256,
                   8});
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   0x2000,
                   0,
                   512,
                   {0},
                   down(3, 4) + down(0x8003, 4),
                   run(56, 8, u32(-8)),
                   64,
                   256,
                   8});
    expect_layout({2,
                   REGION_TYPE_GFX2,
                   0x18000,
                   0,
                   1024,
                   {0, 0x40000, 0x80000},
                   down(7, 8) + down(135, 8),
                   run(0, 16, 8),
                   256,
                   0,
                   32});
    expect_layout({3,
                   REGION_TYPE_GFX3,
                   0xc000,
                   0,
                   512,
                   {0, 0x20000, 0x40000},
                   down(7, 8) + down(135, 8),
                   run(0, 16, 8),
                   256,
                   0,
                   32});
    expect_layout({4,
                   REGION_TYPE_GFX4,
                   0x8000,
                   0,
                   256,
                   {0x20004, 0, 4},
                   down(131, 4) + down(0x10003, 4) + down(3, 4) + down(0x10083, 4),
                   run(120, 16, u32(-8)),
                   256,
                   0,
                   32});
}

// Background cell i at (16 (i / 16), 16 (15 - i % 16)), moved down by the scroll; text cell i at
// (8 (i / 32), 8 (31 - i % 32)); a sprite at (x, y), its attribute's bit 7 flipping it in y (on
// Ring King while clear), bit 2 choosing set 3, bits 0-1 the code's high bits.
TEST(KingofbProbe, EachLayerAndASpriteLandsAndFaces) {
    struct Case {
        const char* what;
        const char* game;
        std::function<void(BoardRig&)> write;
        ElementUse element;
        Rectangle corner;
    } const cases[] = {
        {"background",
         "kingofb",
         [](BoardRig& b) {
             b.write(0xc000 + 21, 0x07, video_cpu);
             b.write(0xc400 + 21, 0x31, video_cpu);
         },
         {2, 0x107, 3},
         pixel(16, 160)},
        {"background, set 3",
         "kingofb",
         [](BoardRig& b) {
             b.write(0xc000 + 21, 0x07, video_cpu);
             b.write(0xc400 + 21, 0x55, video_cpu);
         },
         {3, 0x107, 5},
         pixel(16, 160)},
        {"background, scrolled",
         "kingofb",
         [](BoardRig& b) {
             b.write(0xc000 + 21, 0x07, video_cpu);
             b.write(0xc400 + 21, 0x31, video_cpu);
             b.write(0xf802, 10);
         },
         {2, 0x107, 3},
         pixel(16, 170)},
        {"background, scrolled by the sprite CPU's interrupt write",
         "kingofb",
         [](BoardRig& b) {
             b.write(0xc000 + 21, 0x07, video_cpu);
             b.write(0xc400 + 21, 0x31, video_cpu);
             b.write(0xf803, 10);
         },
         {2, 0x107, 3},
         pixel(16, 170)},
        {"Ring King background, scrolled",
         "ringking",
         [](BoardRig& b) {
             b.write(0xa800 + 21, 0x07, video_cpu);
             b.write(0xac00 + 21, 0x30, video_cpu);
             b.write(0xe800, 10);
         },
         {4, 0x07, 3},
         pixel(16, 170)},
        {"background, palette bank 2",
         "kingofb",
         [](BoardRig& b) {
             b.write(0xc000 + 21, 0x07, video_cpu);
             b.write(0xc400 + 21, 0x31, video_cpu);
             b.write(0xf800, 0x10);
         },
         {2, 0x107, 19},
         pixel(16, 160)},
        {"text",
         "kingofb",
         [](BoardRig& b) {
             b.write(0xc800 + 3 * 32 + 5, 0x09, video_cpu);
             b.write(0xcc00 + 3 * 32 + 5, 0x29, video_cpu);
         },
         {0, 0x109, 5},
         pixel(24, 208)},
        {"text, set 1",
         "kingofb",
         [](BoardRig& b) {
             b.write(0xc800 + 3 * 32 + 5, 0x09, video_cpu);
             b.write(0xcc00 + 3 * 32 + 5, 0x12, video_cpu);
         },
         {1, 0x009, 2},
         pixel(24, 208)},
        {"sprite",
         "kingofb",
         [](BoardRig& b) {
             const u8 entry[] = {100, 60, 0x0a, 0x25};
             for (u32 i = 0; i < 4; ++i) b.write(0xc000 + 28 + i, entry[i], sprite_cpu);
         },
         {3, 0x10a, 2},
         pixel(60, 100)},
        {"sprite, attribute 0x85",
         "kingofb",
         [](BoardRig& b) {
             const u8 entry[] = {100, 60, 0x0a, 0x85};
             for (u32 i = 0; i < 4; ++i) b.write(0xc000 + 28 + i, entry[i], sprite_cpu);
             b.write(0xf800, 0x08);  // palette bank 1
         },
         {3, 0x10a, 8},
         pixel(60, 115)},
        {"Ring King background",
         "ringking",
         [](BoardRig& b) {
             b.write(0xa800 + 21, 0x07, video_cpu);
             b.write(0xac00 + 21, 0x30, video_cpu);
         },
         {4, 0x07, 3},
         pixel(16, 160)},
        {"Ring King text",
         "ringking",
         [](BoardRig& b) {
             b.write(0xa000 + 3 * 32 + 5, 0x09, video_cpu);
             b.write(0xa400 + 3 * 32 + 5, 0x29, video_cpu);
         },
         {0, 0x109, 5},
         pixel(24, 208)},
        {"Ring King sprite, bit 7 set",
         "ringking",
         [](BoardRig& b) {
             const u8 entry[] = {100, 0xa5, 60, 0x0a};
             for (u32 i = 0; i < 4; ++i) b.write(0xa000 + 28 + i, entry[i], sprite_cpu);
         },
         {3, 0x10a, 2},
         pixel(60, 100)},
        {"Ring King sprite, bit 7 clear",
         "ringking",
         [](BoardRig& b) {
             const u8 entry[] = {100, 0x25, 60, 0x0a};
             for (u32 i = 0; i < 4; ++i) b.write(0xa000 + 28 + i, entry[i], sprite_cpu);
         },
         {3, 0x10a, 2},
         pixel(60, 115)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0));
        c.write(board);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// Ring King's first column of the background is tile 0, whatever its code.
TEST(KingofbProbe, RingKingsFirstColumnIsTileZero) {
    BoardRig board("ringking", graphics_of(0));
    board.write(0xa800 + 5, 0x07, video_cpu);
    board.write(0xac00 + 5, 0x30, video_cpu);
    EXPECT_EQ(corner_of({4, 0, 3}), pixel(0, 160));
    EXPECT_EQ(corner_of({4, 0x07, 3}), nowhere);
}

// King of Boxer draws its entries from 255 down, so entry 0 lies on top; Ring King from 0 up.
// Sprites lie over the background and under the text.
TEST(KingofbProbe, TheSpritesStandInEachBoardsOrder) {
    const auto pair = [](u32 ram, bool ring_king, u32 top, u32 under, u8 top_colour,
                         u8 under_colour) {
        return [=](BoardRig& b) {
            for (const auto& [entry, colour] :
                 {std::pair{under, under_colour}, {top, top_colour}}) {
                const u8 kob[] = {100, 60, 0x01, u8(colour << 4)};
                const u8 rk[] = {100, u8(colour << 4 | 0x80), 60, 0x01};
                for (u32 i = 0; i < 4; ++i)
                    b.write(ram + 4 * entry + i, ring_king ? rk[i] : kob[i], sprite_cpu);
            }
        };
    };
    const Stack kob[] = {
        {"entry 0 over entry 9", pair(0xc000, false, 0, 9, 2, 3), 2 * 8 + 1},
        {"colours swapped", pair(0xc000, false, 0, 9, 3, 2), 3 * 8 + 1},
        {"the text over a sprite",
         writes({pair(0xc000, false, 0, 9, 2, 3),
                 [](BoardRig& b) {
                     b.write(0xc800 + 7 * 32 + 31 - 13, 0x01, video_cpu);
                     b.write(0xcc00 + 7 * 32 + 31 - 13, 0x18, video_cpu);
                 }}),
         256 + 3},
    };
    expect_stacks("kingofb", kob, 62, 106, {{2, 1}, {0, 1}});
    const Stack rk[] = {
        {"entry 9 over entry 0", pair(0xa000, true, 9, 0, 2, 3), 2 * 8 + 1},
        {"colours swapped", pair(0xa000, true, 9, 0, 3, 2), 3 * 8 + 1},
    };
    expect_stacks("ringking", rk, 62, 106, {{2, 1}});
}

// A sprite's x counts the board's 256 columns: at x 250 its columns 0-5 show at 250-255 and its
// columns 6-15 at 0-9, on both boards (each with its own entry's order).
TEST(KingofbProbe, ASpriteAcrossASideShowsAtBothEdges) {
    const struct {
        const char* game;
        u32 ram;
        std::vector<u8> entry;
    } boards[] = {{"kingofb", 0xc000, {100, 250, 0x01, 0x30}},
                  {"ringking", 0xa000, {100, 0xb0, 250, 0x01}}};
    for (const auto& b : boards) {
        for (const auto& [column, at] : {std::pair{5, pixel(255, 100)}, {6, pixel(0, 100)}}) {
            BoardRig board(b.game, graphics_of(0));
            for (u32 i = 0; i < 4; ++i) board.write(b.ram + i, b.entry[i], sprite_cpu);
            EXPECT_EQ(own_pixel_of({2, 1, 3}, column, 0), at) << b.game << ", column " << column;
        }
    }
}

// King of Boxer: 4-bit guns from three PROMs through 0x10, 0x21, 0x45, 0x89; Ring King: red the
// high nibble and green the low of the first, blue the second; set 3 rewrites its first PROM from
// the high nibbles of the second. Pens 256-263 the primaries, pen 1 of the text's colour k.
TEST(KingofbProbe, ThePromsGiveTheColours) {
    const auto gun = [](u32 nibble) { return weighted(nibble, 0, {0x10, 0x21, 0x45, 0x89}); };
    for (const char* game : {"kingofb", "ringking", "ringkin3"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, hashed_regions({REGION_TYPE_PROMS}));
        for (const u32 n : {1u, 90u, 255u}) {
            const u8 first = hashed_byte(n), second = hashed_byte(0x100 + n);
            const Rgb expected =
                std::string_view(game) == "kingofb"
                    ? Rgb{gun(first & 15), gun(second & 15), gun(hashed_byte(0x200 + n) & 15)}
                : std::string_view(game) == "ringking"
                    ? Rgb{gun(first >> 4), gun(first & 15), gun(second & 15)}
                    : Rgb{gun(second >> 4), gun(second & 15), gun(hashed_byte(0x200 + n) & 15)};
            EXPECT_EQ(palette_get_color(n), expected) << n;
        }
        for (u32 k = 0; k < 8; ++k) {
            EXPECT_EQ(palette_get_color(256 + k),
                      (Rgb{u8(k & 4 ? 0xff : 0), u8(k & 2 ? 0xff : 0), u8(k & 1 ? 0xff : 0)}));
            EXPECT_EQ(Machine->gfx[0]->colortable[2 * k], 0u);
            EXPECT_EQ(Machine->gfx[0]->colortable[2 * k + 1], 256 + k);
        }
    }
}

TEST(KingofbProbe, EachPortIsReadAtItsAddress) {
    expect_port_reads(
        "kingofb", {{0xfc00, 0}, {0xfc01, 1}, {0xfc02, 2}, {0xfc03, 3}, {0xfc04, 4}, {0xfc05, 5}});
    expect_port_reads(
        "ringking", {{0xe000, 0}, {0xe001, 1}, {0xe002, 2}, {0xe003, 3}, {0xe004, 4}, {0xe005, 5}});
}

// The three game CPUs' NMIs come once a frame while the control's bit 5 is set (and not from the
// start); the main CPU's writes interrupt the video and sprite CPUs, and send the sound CPU its
// command with an interrupt, read at the AY-8910's port A; its NMI 6000 times a second.
TEST(KingofbProbe, TheInterruptsAndTheSoundCommand) {
    struct Board {
        const char* game;
        u32 control, video_irq, sprite_irq, command;
        u8 ay_select, ay_data;
    } const boards[] = {
        {"kingofb", 0xf800, 0xf804, 0xf803, 0xf807, 0x0c, 0x08},
        {"ringking", 0xd800, 0xd802, 0xd801, 0xd803, 0x03, 0x02},
    };
    const Z80Counters main{.stack = 0xc3f0, .nmi = 0xc000, .irq = 0xc001};
    const Z80Counters other{.stack = 0x87f0, .nmi = 0x8000, .irq = 0x8001};
    const RomFiller programs = counting_programs({{REGION_TYPE_CPU1, main},
                                                  {REGION_TYPE_CPU2, other},
                                                  {REGION_TYPE_CPU3, other},
                                                  {REGION_TYPE_CPU4, main}});
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, programs);
        expect_channel_levels({{{"AY-8910", 25}, {"DAC", 25}}});
        const auto nmis = [&] {
            return std::array<u32, 3>{main.taken(board).nmis, other.taken(board, video_cpu).nmis,
                                      other.taken(board, sprite_cpu).nmis};
        };
        board.run_frames(3);
        EXPECT_EQ(nmis(), (std::array<u32, 3>{0, 0, 0})) << "none before bit 5";
        board.write(b.control, 0x20);
        board.run_frames(1);
        const std::array<u32, 3> before = nmis();
        board.run_frames(3);
        for (int cpu = 0; cpu < 3; ++cpu) EXPECT_EQ(u8(nmis()[cpu] - before[cpu]), 3) << cpu;
        board.write(b.control, 0x00);
        board.run_frames(1);
        const std::array<u32, 3> stopped = nmis();
        board.run_frames(2);
        EXPECT_EQ(nmis(), stopped);

        board.write(b.video_irq, 0);
        board.write(b.sprite_irq, 0);
        board.write(b.sprite_irq, 0);
        const Z80Taken sound_from = main.taken(board, sound_cpu);
        board.write(b.command, 0x5a);
        board.run_frames(1);
        EXPECT_EQ(other.taken(board, video_cpu).irqs, 1u);
        EXPECT_EQ(other.taken(board, sprite_cpu).irqs, 2u);
        EXPECT_EQ(main.since(sound_from, board, sound_cpu).irqs, 1u);
        board.out(b.ay_select, 14, sound_cpu);
        EXPECT_EQ(board.in(b.ay_data, sound_cpu), 0x5a);
        EXPECT_NEAR(main.taken_over(board, sound_cpu, 2).nmis, 200, 2);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The sound CPU's DAC at port 0, an unsigned byte: 0x80 halfway between 0x00 and 0xff.
TEST(KingofbProbe, TheDacTakesAnUnsignedByte) {
    for (const char* game : {"kingofb", "ringking"}) {
        BoardRig board(game);
        const std::array<double, 3> levels =
            dac_steps(board, [&](u8 data) { board.out(0x00, data, sound_cpu); });
        EXPECT_NEAR(levels[2] - levels[0], 32767 * 0.25, 100) << game << " at its level of 25";
        EXPECT_NEAR((levels[1] - levels[0]) / (levels[2] - levels[0]), 128.0 / 255, 0.01) << game;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The palette bank, the scroll and the background come back with a loaded state.
TEST(KingofbProbe, AStateLoadBringsBackTheBankAndTheScroll) {
    BoardRig board("kingofb", hashed_regions({REGION_TYPE_GFX2, REGION_TYPE_PROMS}));
    for (u32 cell = 0; cell < 256; ++cell) board.write(0xc000 + cell, u8(cell * 7), video_cpu);
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(0xf800, 0x08);
            board.write(0xf802, 0x30);
        },
        [&] {
            board.write(0xf800, 0x18);
            board.write(0xf802, 0x10);
        },
        draw_picture);
}

}  // namespace
}  // namespace vesk
