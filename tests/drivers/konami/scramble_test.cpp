// The Scramble board's PPIs, sound board and the inits of its games.
#include <gtest/gtest.h>

#include "audio/sound_latch.h"
#include "core/cabinet.h"
#include "core/regions.h"
#include "devices/ttl7474.h"
#include "drivers/namco/galaxian_video.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

// PPI 1's port B: bit 3 clocks the flip-flop as it falls; Frogger's board takes bit 0.
TEST(ScrambleSound, TheTriggerClocksTheFlipFlopOnItsFallingEdge) {
    {
        BoardRig board("scramble");
        board.write(0x8203, 0x80);  // all ports outputs
        board.write(0x8201, 0x08);
        EXPECT_NE(ttl7474_output(0), 1);
        board.write(0x8201, 0x00);
        EXPECT_EQ(ttl7474_output(0), 1);
    }
    BoardRig board("frogger");
    board.write(0xd006, 0x80);
    board.write(0xd002, 0x08);
    board.write(0xd002, 0x00);
    EXPECT_NE(ttl7474_output(0), 1);
    board.write(0xd002, 0x01);
    board.write(0xd002, 0x00);
    EXPECT_EQ(ttl7474_output(0), 1);
}

TEST(ScrambleSound, TheSoundRamRepeatsEveryKilobyte) {
    BoardRig board("scramble");
    board.write(0x8400, 0x77, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0x77);
    EXPECT_EQ(board.read(0x8c00, 1), 0x77);
}

TEST(Amidar, ACoinCounterCountsEachWriteOfAValueAndNeverStaysHigh) {
    BoardRig board("amidar");
    coin_counts[0] = 0;
    board.write(0xa030, 1);
    board.write(0xa030, 1);
    board.write(0xa030, 0);
    EXPECT_EQ(coin_counts[0], 2u);
}

TEST(Amidar, TheProgramChoosesTheBackgroundColour) {
    BoardRig board("amidar", graphics_of(0));
    board.write(0xa000, 1);
    board.write(0xa028, 1);
    board.draw();
    EXPECT_FALSE(board.extent_of(GALAXIAN_BACKGROUND + 5).empty());
}

// Every access above 8000 turns the program over to the other bank.
TEST(Cavelon, EachAccessAboveTheRamFlipsTheProgramBank) {
    BoardRig board("cavelon");
    region_bytes(REGION_TYPE_CPU1)[0x0123] = 0x11;
    region_bytes(REGION_TYPE_CPU1)[0x10123] = 0x22;
    EXPECT_EQ(board.read(0x0123), 0x11);
    board.read(0x9000);
    EXPECT_EQ(board.read(0x0123), 0x22);
    board.write(0x9000, 0);
    EXPECT_EQ(board.read(0x0123), 0x11);
}

TEST(StrategyX, APromChoosesWhichBackgroundBitsEachStripeShows) {
    BoardRig board("stratgyx", graphics_of(0));
    const std::span<u8> prom = region_bytes(REGION_TYPE_USER1);
    std::fill(prom.begin(), prom.end(), 0x03);
    prom[4] = 0x00;
    board.write(0xb00a, 1);
    board.write(0xb002, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(GALAXIAN_BACKGROUND + 5), (Rectangle{32, 39, 16, 239}));
}

// Frogger's river fills the half of the screen on the side the flip puts it.
TEST(Frogger, TheRiverIsTheHalfOfTheScreenBeforeTheRoad) {
    BoardRig board("frogger", graphics_of(0));
    board.draw();
    EXPECT_EQ(board.extent_of(GALAXIAN_BACKGROUND), (Rectangle{0, 127, 16, 239}));
    board.write(0xb810, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(GALAXIAN_BACKGROUND), (Rectangle{128, 255, 16, 239}));
}

// Rescue's stars blink in the left half only, over a ramp of colours.
TEST(Rescue, StarsShowOnlyOnTheLeftOfItsRamp) {
    BoardRig board("rescue", graphics_of(0));
    board.write(0xa803, 1);
    board.write(0xa804, 1);
    int shown = 0;
    for (int frame = 0; frame < 4 * 50; frame += 10) {
        board.run_frames(10);
        board.draw();
        for (u32 color = GALAXIAN_STAR_COLORS + 1; color < GALAXIAN_YELLOW; ++color) {
            const Rectangle star = board.extent_of(color);
            if (star.empty()) continue;
            ++shown;
            EXPECT_LT(star.max_x, 128);
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(board.color_at(200, 100), 106u + 200 - 128);
}

// Dark Planet's palette makes no star table: a video start with stars then fails, and says why.
void construct_stars_without_table(MachineDescription& md) {
    find_game_record("darkplnt")->construct_fn(md);
    md.video_start_fn = video_start_galaxian_stars;
}

TEST(ScrambleVideo, AStartWithStarsButNoTableFails) {
    GameRecord game = *find_game_record("darkplnt");
    game.construct_fn = construct_stars_without_table;
    HeadlessMachine machine(game);
    machine.write_noise_roms(1);
    LogCapture log;
    EXPECT_FALSE(machine.try_start());
    EXPECT_NE(log.text().find("STAR_COUNT"), std::string::npos);
}

// A game whose ports give no coin slot or no start button cannot be played, and its record says
// so: Dark Planet and the Moon Cresta board's Frogger read their starts on bits that are not
// known.
TEST(ScrambleFamily, TheGamesThatTakeNoCoinOrNoStartAreMarkedNotWorking) {
    for (const char* name :
         {"scramble", "scrambls", "atlantis", "atlants2", "amidars",  "theend",   "theends",
          "froggers", "triplep",  "knockout", "mariner",  "800fath",  "ckongs",   "mars",
          "devilfsh", "newsin7",  "hotshock", "hunchbks", "cavelon",  "frogger",  "frogseg1",
          "frogseg2", "froggrmc", "scobra",   "scobras",  "scobrab",  "tazmania", "spdcoin",
          "anteater", "losttomb", "losttmbh", "superbon", "stratgyx", "stratgys", "armorcar",
          "armorca2", "moonwar",  "moonwara", "darkplnt", "tazmani2", "calipso",  "rescue",
          "minefld",  "hustler",  "billiard", "hustlerb", "amidar",   "amidaru",  "amidaro",
          "amigo",    "turtles",  "turpin",   "600"}) {
        const GameRecord* game = find_game_record(name);
        ASSERT_NE(game, nullptr) << name;
        EXPECT_EQ(ports_take_coin_and_start(*game), !(game->flags & GAMEFLAG_NOT_WORKING)) << name;
    }
}

}  // namespace
}  // namespace vesk
