// Slick Shot's ball: the four sensor counts that a roll of the ball makes, counted down by the
// sensor Z80, for balls across and along the lane worked through the conversion by hand; and the
// path drawn over the picture.
#include <gtest/gtest.h>

#include <array>

#include "base/bits.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int SENSOR = 2;

// A roll: the button's bit rises between two pictures, and the 6809 then lets the Z80 go, which
// moves the counts into its counters.
void roll(BoardRig& board, u8 x, i8 vx, i8 vy) {
    set_port(3, u8(vx));
    set_port(4, u8(vy));
    set_port(5, x);
    set_port(2, 0x00);
    board.draw();
    set_port(2, 0x01);
    board.draw();
    board.write(0x01cf, 0x10);
}

// How many reads of the Z80's port each counter's bit stays up for.
std::array<u32, 4> counts(BoardRig& board) {
    std::array<u32, 4> seen{};
    for (u32 read = 0; read < 0x20000; ++read) {
        const u8 bits = board.in(0x00, SENSOR);
        if ((bits & 0x0f) == 0x03 && read > 0 && seen[0] + seen[1] + seen[2] + seen[3] > 0) break;
        for (int n = 0; n < 4; ++n) {
            if (bit(bits, n)) ++seen[size_t(n)];
        }
    }
    return seen;
}

TEST(SlickShotSensor, ARollGivesTheSensorCountsItsConversionWorksOut) {
    struct Case {
        u8 x;
        i8 vx, vy;
        std::array<u32, 4> words;
    };
    // Ball centred (p = 6), on the right, to the left, and a stick at rest whose zero speed counts
    // as 1 with every division by zero giving 0.
    const Case cases[] = {
        {96, 20, 40, {0x0000, 0x0092, 0x0dd9, 0x1045}},
        {50, 20, 40, {0x044d, 0x0000, 0x0ef4, 0x0c81}},
        {96, -20, 40, {0x0000, 0x007d, 0x0de8, 0x0d23}},
        {128, 0, 0, {0x0000, 0x0000, 0x142c, 0xf804}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.x) << " " << int(c.vx) << " " << int(c.vy));
        BoardRig board("slikshot");
        board.write(0x1000 + 4 * 12, 0x26);  // display on: the picture reads the controls
        roll(board, c.x, c.vx, c.vy);
        EXPECT_EQ(counts(board), c.words);
    }
}

// From x = (port 5 - 96) x 256 / 208 + 144, y = 208, one pixel a step along the longer axis.
TEST(SlickShotSensor, ThePathRunsFromTheBallAlongItsSpeeds) {
    BoardRig board("slikshot");
    board.write(0x1000 + 4 * 12, 0x26);
    set_port(3, 20);
    set_port(4, 40);
    set_port(5, 96);
    board.draw();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(board.color_at(144 + i / 2, 208 - i), 256u) << i;
    EXPECT_EQ(board.color_at(144, 209), 0u);
    EXPECT_EQ(board.color_at(164, 168), 0u);
}

}  // namespace
}  // namespace vesk
