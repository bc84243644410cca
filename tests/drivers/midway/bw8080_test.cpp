#include <gtest/gtest.h>

#include "core/game_record.h"
#include "devices/ttl74123.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {

extern const GameTable bw8080_games;
extern const GameTable z80bw_games;
extern const GameTable m79amb_games;
extern const GameTable cosmic_games;
extern const GameTable redclash_games;
extern const GameTable ladybug_games;

namespace {

struct ShiftCase {
    const char* game;
    u32 amount_port;
    u32 data_port;
    u32 result_port;
    u8 amount;
    u8 expected;
};

// Bytes 0x12 then 0x34 make the pair 0x3412; the result is the byte that starts `amount` bits
// below its top. Boards with bit 4 of the amount wired reverse the result.
TEST(Bw8080, TheShiftRegisterSlidesTheLastTwoBytes) {
    const ShiftCase cases[] = {
        {"invaders", 2, 4, 3, 0x00, 0x34}, {"invaders", 2, 4, 3, 0x04, 0x41},
        {"invaders", 2, 4, 3, 0x0b, 0xa0},  // only the low three bits count
        {"boothill", 1, 2, 3, 0x04, 0x41}, {"boothill", 1, 2, 3, 0x14, 0x82},
        {"seawolf", 4, 3, 0, 0x04, 0x82},  {"bowler", 1, 2, 1, 0x04, 0xbe},
    };
    for (const ShiftCase& c : cases) {
        BoardRig board(c.game);
        board.out(c.data_port, 0x12);
        board.out(c.data_port, 0x34);
        board.out(c.amount_port, c.amount);
        EXPECT_EQ(board.in(c.result_port), c.expected) << c.game << " " << int(c.amount);
    }
}

TEST(Bw8080, AFrameBufferByteLightsItsPixelsLowBitLeftmost) {
    BoardRig board("tornbase");
    board.write(0x2400 + 32 * 10 + 2, 0x81);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{16, 23, 10, 10}));
    EXPECT_EQ(board.color_at(16, 10), 1u);
    EXPECT_EQ(board.color_at(23, 10), 1u);
    EXPECT_EQ(board.color_at(17, 10), 0u);
}

// The red flash of Space Invaders Part II covers the PROM's colours until it is cleared.
TEST(Bw8080, TheScreenTurnsRedOnTheColourBoards) {
    BoardRig board("invadpt2", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_PROMS) std::ranges::fill(bytes, 4);
    });
    board.write(0x2400, 0xff);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 4u);
    board.out(3, 0x04);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 1u);
    board.out(3, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 4u);
}

// A colour RAM byte colours one column of 8 pixels through 8 lines.
TEST(Bw8080, SpaceChaserColoursEightLinesAtOnce) {
    BoardRig board("schaser");
    for (u32 line = 0; line < 16; ++line) board.write(0x2400 + 32 * line + 1, 0xff);
    board.write(0xc400 + 1, 0x05);
    board.draw();
    EXPECT_EQ(board.extent_of(5), (Rectangle{8, 15, 0, 7}));
}

TEST(Bw8080, SpaceStrangerCountsTwoInterruptsAFrame) {
    BoardRig board("sstrangr");
    const u8 first = board.in(0x44) & 1;
    board.run_frames(1);
    EXPECT_EQ(board.in(0x44) & 1, first);  // two interrupts a frame
}

// Sheriff's port 4 bit 2 starts the first one-shot, whose pulse lasts 0.68 x 33 kOhm x 33 uF.
TEST(Bw8080, SheriffsOneShotHoldsForItsPulse) {
    BoardRig board("sheriff");
    board.out(4, 0x00);
    board.run_frames(60);
    ASSERT_EQ(TTL74123_output_r(0), 0);
    board.out(4, 0x04);
    EXPECT_EQ(TTL74123_output_r(0), 1);
    board.run_frames(40);  // 0.67 s
    EXPECT_EQ(TTL74123_output_r(0), 1);
    board.run_frames(10);  // 0.83 s
    EXPECT_EQ(TTL74123_output_r(0), 0);
}

// The periscope and the paddles are Gray-coded on their way to the program: a periscope at rest
// (0x0f) reads 0x08; Space Encounters' paddles (0x1f at rest) read 0x2f, inverted.
TEST(Bw8080, ThePeriscopeAndPaddlesReadGrayCoded) {
    const struct {
        const char* game;
        u32 port;
        u8 mask;
        u8 expected;
    } cases[] = {
        {"seawolf", 1, 0x1f, 0x08}, {"spcenctr", 0, 0x3f, 0x2f}, {"spcenctr", 1, 0x3f, 0x2f}};
    for (const auto& c : cases) {
        BoardRig board(c.game);
        EXPECT_EQ(board.in(c.port) & c.mask, c.expected) << c.game << " port " << c.port;
    }
}

// Where the bits of a board's coins and starts are not known, its games cannot be played, and
// their records say so.
TEST(Bw8080, GamesThatTakeNoCoinOrStartAreMarkedNotWorking) {
    int unplayable = 0;
    for (const GameTable* table : {&bw8080_games, &z80bw_games, &m79amb_games, &cosmic_games,
                                   &redclash_games, &ladybug_games}) {
        for (const GameRecord& game : table->records) {
            if (ports_take_coin_and_start(game)) continue;
            ++unplayable;
            EXPECT_TRUE(game.flags & GAMEFLAG_NOT_WORKING) << game.name;
        }
    }
    EXPECT_EQ(unplayable, 37 + 3 + 1 + 7 + 3 + 1);
}

}  // namespace
}  // namespace vesk
