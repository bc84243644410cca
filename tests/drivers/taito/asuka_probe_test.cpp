// The Asuka boards as their programs see them: each video start's TC0100SCN offset, Eto's window
// where the sprite RAM hides the first part of the tile RAM, the sprite control's colour bank and
// priority bit against the upper background on the boards that read it and those that don't, the
// two layouts plane by plane, Bonze Adventure's two port words, and the sample player's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

// A tile of the first background at row 4, column 4, or of the second through a window that
// starts further on; both land at x 32 - 16 - the chip's x offset (0 for Bonze Adventure's video
// start, which Asuka & Asuka shares, 1 for the others) and y 32 + 8.
struct TileCase {
    const char* game;
    u32 window;  // where word 0 of the tile's layer is written
    Rectangle found;
};

TEST(AsukaProbe, EachVideoStartPutsTheTilesAtItsOffset) {
    constexpr u32 cell = 2 * (64 * 4 + 4);
    for (const TileCase& c :
         {TileCase{"bonzeadv", 0xc00000, pixel(16, 40)}, TileCase{"asuka", 0xc00000, pixel(16, 40)},
          TileCase{"mofflott", 0xc00000, pixel(15, 40)},
          TileCase{"cadash", 0xc00000, pixel(15, 40)}, TileCase{"eto", 0xd00000, pixel(15, 40)},
          TileCase{"eto", 0xd08000, pixel(15, 40)},
          // Eto's 0xc00000 window: its first 16 KB are the sprites'
          TileCase{"eto", 0xc08000, pixel(15, 40)}, TileCase{"eto", 0xc00000, nowhere}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.window);
        BoardRig board(c.game, graphics_of(0x00));
        board.write<u16>(c.window + 2 * cell, 0x0005);
        board.write<u16>(c.window + 2 * cell + 2, 0x0045);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = 5}), c.found);
    }
}

// The sprite control's bits 2-5 are the sprites' colour bank, its bit 0 their priority where the
// update reads it (Maze of Flott): set, a sprite lies under the upper background's solid pixels.
// Cadash draws every sprite in front. A sprite at (47, 56) shows at y + 8, over a second
// background tile at row 7, column 8.
struct SpriteCase {
    const char* game;
    u32 sprites, control, tiles;
    u16 sprite_control;
    u32 shown;
};

constexpr u32 sprite_pen = (5 * 16 + 6) * 16 + 1;
constexpr u32 tile_pen = 5 * 16 + 1;

TEST(AsukaProbe, TheSpriteControlGivesTheColourBankAndPriority) {
    for (const SpriteCase& c :
         {SpriteCase{"mofflott", 0xd00000, 0x3a0000, 0xc00000, 0x14, sprite_pen},
          SpriteCase{"mofflott", 0xd00000, 0x3a0000, 0xc00000, 0x15, tile_pen},
          SpriteCase{"cadash", 0xb00000, 0x080000, 0xc00000, 0x15, sprite_pen}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.sprite_control);
        BoardRig board(c.game, graphics_of(0x00));
        fill_element(0, 0x34, 1);
        fill_element(1, 0x45, 1);
        board.write<u16>(c.control, c.sprite_control);
        board.write<u16>(c.sprites + 2 * 0xdff, 1);  // upright
        const u16 entry[] = {0x0006, 56, 0x0034, 47};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(c.sprites + 2 * i, entry[i]);
        board.write<u16>(c.tiles + 2 * (0x4000 + 2 * (64 * 7 + 8)), 0x0005);
        board.write<u16>(c.tiles + 2 * (0x4000 + 2 * (64 * 7 + 8)) + 2, 0x0045);
        Machine->mdesc->video_eof_fn();  // Cadash latches its list at the end of the frame
        board.draw();
        EXPECT_EQ(board.color_at(50, 67), c.shown);
    }
}

// Sprites: planes 0-3 of each nibble, pixels at 8, 12, 0, 4, ... in rows of 64 bits; tiles the same
// in rows of 32 bits.
TEST(AsukaProbe, EachLayoutGivesEachPlaneAndPixel) {
    BoardRig board("cadash");
    expect_layout({0,
                   REGION_TYPE_GFX2,
                   0x80000,
                   0,
                   0x80000 * 8 / 1024,
                   {0, 1, 2, 3},
                   {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52},
                   run(0, 16, 64),
                   1024,
                   0,
                   256});
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   0x80000,
                   0,
                   0x80000 * 8 / 256,
                   {0, 1, 2, 3},
                   {8, 12, 0, 4, 24, 28, 16, 20},
                   run(0, 8, 32),
                   256,
                   0,
                   256});
}

// The YM2151 boards' sound bank comes from the chip's port bits (register 0x1b bits 6 and 7), the
// value less one: 0 selects the last of the four banks. The program file's 16 KB pages hold their
// numbers, the banks being pages 1 to 4.
TEST(AsukaProbe, TheYm2151PortSwitchesTheSoundBank) {
    BoardRig board("cadash", numbered_regions({REGION_TYPE_CPU2},
                                              [](u32 offset) { return u8(offset >> 14); }));
    constexpr int z80 = 1;
    for (const auto& [written, bank] : {std::pair{0x00, 3}, {0x40, 0}, {0x80, 1}, {0xc0, 2}}) {
        board.write(0x9000, 0x1b, z80);
        board.write(0x9001, u8(written), z80);
        EXPECT_EQ(board.read(0x4000, z80), u8(1 + bank)) << written;
    }
}

TEST(AsukaProbe, BonzeAdventuresPortsReadAtTheirWords) {
    expect_port_reads("bonzeadv", {{0x390000, 0}, {0x3b0000, 1}}, 16);
}

// The YM2151 boards' sample start at 0xb000: a byte c starts the sample player at c x 256 in the
// sample ROM, and it plays, at 8,000 nibbles a second, up to the first word 0x08080808 met in
// 4-byte steps from there. From the page on, codes 7 and 15 in turn swing it at 4,000 Hz.
TEST(AsukaProbe, TheSampleStartsAtItsPageAndRunsToItsMark) {
    const struct {
        const char* what;
        const char* game;
        u8 page;
        std::vector<u32> marks;  // bytes past the page's start
        double seconds;          // two nibbles a byte, up to the mark in step
    } rows[] = {
        {"page 3, a mark 0x40 bytes on", "asuka", 3, {0x40}, 0x80 / 8000.0},
        {"a mark out of step is passed by", "cadash", 3, {0x42, 0x80}, 0x100 / 8000.0},
        {"page 0x20, a mark 0x20 bytes on", "eto", 0x20, {0x20}, 0x40 / 8000.0},
    };
    constexpr int z80 = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<u8> sample(0x100, 0x7f);
        for (const u32 mark : row.marks) std::fill_n(sample.begin() + mark, 4, u8(0x08));
        BoardRig board(row.game, region_with(REGION_TYPE_SOUND1, {{row.page * 256u, sample}}));
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.run_frames(1);
        board.write(0xb000, row.page, z80);
        fake_host.keep_samples = true;
        const Waveform played = heard(board, 4);
        fake_host.keep_samples = false;
        int last = -1;
        for (size_t i = 0; i < played.samples.size(); ++i) {
            if (std::abs(played.samples[i]) > 200) last = int(i);
        }
        EXPECT_NEAR(double(last + 1) / played.sample_rate, row.seconds, 0.001);
        EXPECT_NEAR(played.between(0, 0.006).pitch(), 4000, 100);
    }
}

}  // namespace
}  // namespace vesk
