// Mahjong Sisters: the two bitmap layers and the colour bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/half_turn.h"
#include "support/state_entries.h"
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

// Control registers A (port 0x30) and B (0x31), value by value: A's 0/1 the program bank's bit 0,
// 2/3 the flip, 4/5, 6/7 and 8/9 the colour bank's bits 0-2, 10/11 the video, 14/15 the layer the
// CPU writes; 12/13 nothing. B's 10/11 the DAC bank, 12/13 the program bank's bit 1, others
// nothing; the ports either side reach neither. The window at 0x8000 shows the region from 0x10000
// + bit 0 x 0x10000 + bit 1 x 0x8000; each 32 KB page of the region holds its number.
TEST(MahjongSisters, EachControlValueSetsItsOwnLatch) {
    BoardRig board("mjsister", numbered_regions({REGION_TYPE_CPU1},
                                                [](u32 offset) { return u8(offset / 0x8000); }));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    struct Latches {
        u8 bank_0, bank_1, flip, colors, video, layer_1, dac_bank;
        bool operator==(const Latches&) const = default;
    };
    // Where each latch lies in a state's image, found once.
    std::array<size_t, 7> offsets{};
    const std::vector<u8> first = state_image_save();
    for (const int n : {2, 3, 4, 5, 6, 7, 12}) {
        offsets[size_t(n == 12 ? 6 : n - 2)] =
            state_entry_offset(first, "mjsister 0 " + std::to_string(n));
    }
    const auto latches = [&] {
        const std::vector<u8> image = state_image_save();
        const auto at = [&](size_t n) { return image.at(offsets[n]); };
        return Latches{at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
    };
    const struct {
        u8 port, data;
        Latches after;
        u8 page;  // the program page the window shows
    } cases[] = {
        {0x30, 1, {1, 0, 0, 0, 0, 0, 0}, 4},  {0x31, 13, {1, 1, 0, 0, 0, 0, 0}, 5},
        {0x30, 0, {0, 1, 0, 0, 0, 0, 0}, 3},  {0x31, 12, {0, 0, 0, 0, 0, 0, 0}, 2},
        {0x30, 3, {0, 0, 1, 0, 0, 0, 0}, 2},  {0x30, 2, {0, 0, 0, 0, 0, 0, 0}, 2},
        {0x30, 5, {0, 0, 0, 1, 0, 0, 0}, 2},  {0x30, 7, {0, 0, 0, 3, 0, 0, 0}, 2},
        {0x30, 9, {0, 0, 0, 7, 0, 0, 0}, 2},  {0x30, 6, {0, 0, 0, 5, 0, 0, 0}, 2},
        {0x30, 4, {0, 0, 0, 4, 0, 0, 0}, 2},  {0x30, 8, {0, 0, 0, 0, 0, 0, 0}, 2},
        {0x30, 11, {0, 0, 0, 0, 1, 0, 0}, 2}, {0x30, 10, {0, 0, 0, 0, 0, 0, 0}, 2},
        {0x30, 13, {0, 0, 0, 0, 0, 0, 0}, 2}, {0x30, 15, {0, 0, 0, 0, 0, 1, 0}, 2},
        {0x30, 14, {0, 0, 0, 0, 0, 0, 0}, 2}, {0x31, 11, {0, 0, 0, 0, 0, 0, 1}, 2},
        {0x31, 10, {0, 0, 0, 0, 0, 0, 0}, 2}, {0x31, 9, {0, 0, 0, 0, 0, 0, 0}, 2},
        {0x31, 14, {0, 0, 0, 0, 0, 0, 0}, 2}, {0x2f, 1, {0, 0, 0, 0, 0, 0, 0}, 2},
        {0x36, 13, {0, 0, 0, 0, 0, 0, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "port 0x" << std::hex << int(c.port) << " value "
                                        << std::dec << int(c.data));
        board.out(c.port, c.data);
        EXPECT_TRUE(latches() == c.after);
        EXPECT_EQ(board.read(0x8000), c.page);
        EXPECT_EQ(board.read(0xffff), c.page);
    }
}

}  // namespace
}  // namespace vesk
