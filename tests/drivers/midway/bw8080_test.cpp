#include <gtest/gtest.h>

#include "devices/ttl74123.h"
#include "support/board_rig.h"

namespace vesk {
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

}  // namespace
}  // namespace vesk
