// Mahjong Sisters: the two bitmap layers and the colour bank.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/half_turn.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(MahjongSisters, TheFrontLayerLetsZeroThroughAndTheColourBankRecoloursBoth) {
    BoardRig board("mjsister");
    board.out(0x30, 11);  // the video on
    board.out(0x30, 5);   // colour bank 1
    const u32 row = 0x8000 + 20 * 128;
    board.write(row + 2, 0x21);  // pixels 4 and 5 of the back layer
    board.out(0x30, 15);         // writes go to the front layer
    board.write(row + 2, 0x30);  // its pixel 4 clear, pixel 5 colour 3, shown 2 to the right
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), Machine->pens[32 + 1]);
    EXPECT_EQ(board.color_at(5, 20), Machine->pens[32 + 2]);
    EXPECT_EQ(board.color_at(6, 20), Machine->pens[32 + 0]);
    EXPECT_EQ(board.color_at(7, 20), Machine->pens[32 + 16 + 3]);

    board.out(0x30, 7);  // colour bank 3
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), Machine->pens[96 + 1]);
    EXPECT_EQ(board.color_at(7, 20), Machine->pens[96 + 16 + 3]);
}

// Flipped, the whole screen turns about its 260 columns: pixel x of a back row lands at 259 - x,
// of a front row (2 to the right upright) at 257 - x, and the four columns of the border, past
// 255 upright, take the colour bank's first pen at 0-3. With the video off everything is black.
TEST(MahjongSisters, TheFlipTurnsBothLayersAndTheBorderTakesTheBanksFirstPen) {
    BoardRig board("mjsister");
    board.out(0x30, 11);
    board.out(0x30, 9);  // colour bank 4
    const u32 row = 0x8000 + 20 * 128;
    board.write(row + 10, 0x21);  // pixels 20 and 21 of the back layer
    board.out(0x30, 15);
    board.write(row + 9, 0x30);  // the front layer's pixels 18 and 19, shown at 20 and 21
    board.out(0x30, 3);          // flipped
    board.draw();
    constexpr u32 bank = 4 * 32;
    // The front's pixel 18 (clear) over the back's 20, its pixel 19 over the back's 21.
    EXPECT_EQ(board.color_at(259 - 20, 255 - 20), Machine->pens[bank + 1]);
    EXPECT_EQ(board.color_at(257 - 18, 255 - 20), Machine->pens[bank + 1]);
    EXPECT_EQ(board.color_at(257 - 19, 255 - 20), Machine->pens[bank + 16 + 3]);
    EXPECT_EQ(board.color_at(259 - 21, 255 - 20), Machine->pens[bank + 16 + 3]);
    EXPECT_EQ(board.color_at(259 - 22, 255 - 20), Machine->pens[bank + 0]);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(board.color_at(x, 100), Machine->pens[bank]);

    board.out(0x30, 2);  // upright again
    board.draw();
    EXPECT_EQ(board.color_at(20, 20), Machine->pens[bank + 1]);
    EXPECT_EQ(board.color_at(21, 20), Machine->pens[bank + 16 + 3]);

    board.out(0x30, 10);  // the video off
    board.draw();
    EXPECT_EQ(board.color_at(20, 20), palette_black_pen());
    EXPECT_EQ(board.color_at(257, 100), palette_black_pen());
}

// The whole picture, both layers in noise, upright and flipped, against the upright one turned
// half round.
TEST(MahjongSisters, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    const auto layer = [](u8 control, u64 seed) {
        return [=](BoardRig& b) {
            b.out(0x30, control);
            write_noise(b, 0x8000, 0x8000, seed);
        };
    };
    expect_half_turns({"mjsister",
                       {{"back layer", layer(14, 1)}, {"front layer", layer(15, 2)}},
                       [](BoardRig& b, bool on) { b.out(0x30, on ? 3 : 2); },
                       [](BoardRig& b) {
                           b.out(0x30, 11);
                           b.out(0x30, 5);
                       },
                       patterned_rom,
                       true});
}

// The DAC plays the sample bytes from the start page on, one each 85.34 us, until the address
// reaches the end page, from the bank that control register B picks. Pages 0x10 to 0x1d of bank 0
// and 0x20 to 0x2d of bank 1 are loud (0xff), the rest the middle (0x80): a playback from page
// 0x10 (or 0x20) to 0x1f (0x2f) is loud for 14 pages, 3584 samples, 0.3059 s.
TEST(MahjongSisters, TheDacPlaysFromTheStartPageToTheEndPageAtItsRate) {
    const auto samples = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 page = i >> 8;
            bytes[i] =
                (page >= 0x10 && page <= 0x1d) || (page >= 0x120 && page <= 0x12d) ? 0xff : 0x80;
        }
    };
    BoardRig board("mjsister", samples);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    const auto loud_seconds = [&](u8 bank, u8 start, u8 end) {
        board.out(0x31, bank ? 11 : 10);
        board.out(0x34, start);
        fake_host.samples.clear();
        board.out(0x35, end);
        board.run_frames(40);
        // Loud is nearer the top than the level of 0x80.
        int top = -32768, quiet = 32767;
        for (const i16 sample : fake_host.samples) {
            top = std::max(top, int(sample));
            quiet = std::min(quiet, int(sample));
        }
        int loud = 0;
        for (const i16 sample : fake_host.samples) loud += sample > (top + quiet) / 2;
        return top - quiet < 1000 ? 0.0
                                  : loud / double(fake_host.channels * Machine->audio_sample_rate);
    };
    constexpr double length = 3584 * 0.00008533879501621438;
    EXPECT_NEAR(loud_seconds(0, 0x10, 0x1f), length, 0.004);
    EXPECT_EQ(loud_seconds(1, 0x10, 0x1f), 0.0) << "bank 1's pages 0x10 to 0x1f are quiet";
    EXPECT_NEAR(loud_seconds(1, 0x20, 0x2f), length, 0.004);
    EXPECT_EQ(loud_seconds(0, 0x20, 0x2f), 0.0);
}

}  // namespace
}  // namespace vesk
