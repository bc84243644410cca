// The Galaxian video and the boards built on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "core/cabinet.h"
#include "core/state_image.h"
#include "drivers/namco/galaxian_stars.h"
#include "drivers/namco/galaxian_video.h"
#include "support/element_probe.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(GalaxianStars, TheShiftRegisterLightsTwoHundredAndFiftyTwoStars) {
    BoardRig board("galaxian");
    const std::span<const StarEntry> stars = galaxian_star_table();
    ASSERT_EQ(stars.size(), 252u);
    EXPECT_EQ(stars.front().x, 9);
    EXPECT_EQ(stars.front().y, 255);
    EXPECT_EQ(stars.front().color, 6);
    EXPECT_EQ(stars.back().x, 18);
    EXPECT_EQ(stars.back().y, 0);
    EXPECT_EQ(stars.back().color, 48);
}

TEST(GalaxianStars, AreDrawnOnlyWhileEnabled) {
    BoardRig board("galaxian", graphics_of(0));
    // Counts colours, not stars: one is added for each star colour that shows anywhere on the
    // picture, so the checks ask only for none or for some.
    const auto stars_shown = [&] {
        board.draw();
        int shown = 0;
        for (u32 color = GALAXIAN_STAR_COLORS + 1; color < GALAXIAN_YELLOW; ++color) {
            shown += !board.extent_of(color).empty();
        }
        return shown;
    };
    EXPECT_EQ(stars_shown(), 0);
    board.write(0x7004, 1);
    EXPECT_GT(stars_shown(), 0);
    board.write(0x7004, 0);
    EXPECT_EQ(stars_shown(), 0);
}

TEST(GalaxianVideo, SpritesSitWhereTheirBytesSayAndTheFirstThreeALineLower) {
    BoardRig board("galaxian", graphics_of(0));
    // The bytes of a sprite entry are y, code, colour and x. Entry 3 lands at x 50 + 1 = 51 and y
    // 240 - 100 = 140, the plain case that entries 0 to 2 depart from.
    board.write_bytes(0x5840 + 4 * 3, {100, 0x05, 2, 50});
    EXPECT_EQ(corner_of({1, 5, 2}), pixel(51, 140));

    board.write_bytes(0x5840 + 4 * 3, {0, 0, 0, 0});
    board.write_bytes(0x5840, {100, 0x05, 2, 50});
    EXPECT_EQ(corner_of({1, 5, 2}), pixel(51, 141));

    // Flipped in y, the first entries are still a line lower.
    board.write(0x7007, 1);
    EXPECT_EQ(corner_of({1, 5, 2}), pixel(51, 101 + 15));
}

TEST(GalaxianVideo, CharactersScrollByColumn) {
    BoardRig board("galaxian", graphics_of(0));
    board.write(0x5000 + 32 * 10 + 4, 0x21);
    board.write(0x5800 + 2 * 4 + 1, 3);
    EXPECT_EQ(corner_of({0, 0x21, 3}), pixel(32, 80));
    board.write(0x5800 + 2 * 4, 16);
    EXPECT_EQ(corner_of({0, 0x21, 3}), pixel(32, 64));
}

TEST(GalaxianVideo, TheLastBulletIsYellowAndBulletsOffTheScreenAreNotDrawn) {
    BoardRig board("galaxian", graphics_of(0));
    board.write_bytes(0x5860, {0, 255 - 100, 0, 255 - 60});
    board.write_bytes(0x5860 + 28, {0, 255 - 120, 0, 255 - 80});
    board.draw();
    EXPECT_EQ(board.extent_of(GALAXIAN_WHITE), (Rectangle{56, 59, 100, 100}));
    EXPECT_EQ(board.extent_of(GALAXIAN_YELLOW), (Rectangle{76, 79, 120, 120}));

    board.write(0x5860 + 1, 255 - 8);
    board.draw();
    EXPECT_TRUE(board.extent_of(GALAXIAN_WHITE).empty());
}

TEST(GalaxianVideo, FlipHandlersReadTheWholeByteOrItsLowestBit) {
    {
        BoardRig board("galaxian");
        // The value 2 tells the two handlers apart: the byte is not zero, but its lowest bit is.
        board.write(0x7006, 2);
        EXPECT_TRUE(screen_flipped_x);
    }
    BoardRig batman2("batman2");
    batman2.write(0x7006, 2);
    EXPECT_FALSE(screen_flipped_x);
    batman2.write(0x7006, 3);
    EXPECT_TRUE(screen_flipped_x);
}

TEST(GalaxianVideo, MoonCrestaExtendsCharacterAndSpriteCodes) {
    BoardRig board("mooncrst", graphics_of(0));
    board.write(0x9000 + 32 * 10 + 4, 0x85);
    // This one bank bit serves both kinds of graphics: character 0x85 becomes 0x105, and sprite
    // 0x25 below becomes 0x45.
    board.write(0xa002, 1);
    EXPECT_EQ(corner_of({0, 0x105, 0}), pixel(32, 80));
    board.write_bytes(0x9840 + 4 * 3, {100, 0x25, 0, 50});
    EXPECT_EQ(corner_of({1, 0x45, 0}), pixel(51, 140));
}

TEST(GalaxianVideo, BanksFlipsAndTheStarScrollAreKeptInAState) {
    BoardRig board("mooncrst");
    board.write(0xa002, 1);
    board.write(0xb004, 1);
    board.write(0xb006, 1);
    board.run_frames(3);
    const std::vector<u8> state = state_image_save();

    // Everything saved as on is turned off, so the checks after the load can pass only by what the
    // state brings back.
    board.write(0xa002, 0);
    board.write(0xb004, 0);
    board.write(0xb006, 0);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_TRUE(screen_flipped_x);
    EXPECT_TRUE(galaxian_stars_on());
    // Saving again compares what has no check of its own here, such as the bank and the star
    // scroll after three frames.
    const std::vector<u8> again = state_image_save();
    EXPECT_EQ(again, state);
}

// --- The boards ---------------------------------------------------------------------------------

TEST(Galaxian, TheCoinLockFollowsBitZero) {
    BoardRig board("galaxian");
    board.write(0x6002, 0);
    EXPECT_TRUE(coin_lockouts[0]);
    board.write(0x6002, 1);
    EXPECT_FALSE(coin_lockouts[0]);
}

TEST(KingAndBalloon, SendsBothSoundBitsWithTheUpperLinesHigh) {
    BoardRig board("kingball");
    board.write(0xb000, 1);
    board.write(0xb002, 1);
    board.run_frames(1);
    EXPECT_EQ(sound_latch_read(1), 0xf3);
    // Each latch holds one bit.
    board.write(0xb000, 0x02);
    // With 0x02 in the other latch, a whole byte kept there would leave a bit set; 0xf0 shows that
    // only bit 0 counted.
    board.write(0xb002, 0);
    board.run_frames(1);
    EXPECT_EQ(sound_latch_read(1), 0xf0);
}

// The line is not known, and reads as noise; but a run repeats exactly.
TEST(KingAndBalloon, TheUnknownInputBitIsTheMachinesNoise) {
    const auto reads = [] {
        BoardRig board("kingball");
        std::vector<u8> bits;
        for (int i = 0; i < 64; ++i) bits.push_back(board.read(0xa800) & 0x20);
        return bits;
    };
    // Each call builds a new board, so the noise starts over and the second run can be held
    // against the first.
    const std::vector<u8> first = reads();
    EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), 0x20), 0);
    EXPECT_EQ(reads(), first);
}

TEST(ZigZag, TheAyTakesItsDataFromTheAddressLines) {
    BoardRig board("zigzag");
    // The low address byte is the data and the 0xff written is ignored: 0x4905 puts up 5, and
    // 0x4803 takes it as the register number. Then 0x0c is put up and 0x4801 writes it to register
    // 5.
    board.write(0x4905, 0xff);
    board.write(0x4803, 0xff);
    board.write(0x4900 + 0x0c, 0xff);
    board.write(0x4801, 0xff);
    EXPECT_EQ(AY8910_read(0), 0x0c);
}

}  // namespace
}  // namespace vesk
