// Slick Shot's ball: the four sensor counts that a roll of the ball makes, counted down by the
// sensor Z80, for balls across and along the lane worked through the conversion by hand; and the
// path drawn over the picture.
#include <gtest/gtest.h>

#include <array>

#include "base/bits.h"
#include "core/cpu_interface.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "cpu/z80/z80.h"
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

// A roll while the counters still run converts nothing: the next release of the Z80 loads zeros.
TEST(SlickShotSensor, ARollWhileTheCountersRunIsNotConverted) {
    BoardRig board("slikshot");
    board.write(0x1000 + 4 * 12, 0x26);
    roll(board, 96, 20, 40);
    EXPECT_NE(board.in(0x00, SENSOR) & 0x0f, 0x03);
    board.write(0x01cf, 0x00);
    roll(board, 50, 20, 40);
    EXPECT_EQ(board.in(0x00, SENSOR) & 0x0f, 0x03) << "idle";
}

// Bit 4 falling holds the Z80 in reset only where its program waits, at 0x013A: a program that
// counts in A there stops counting, one elsewhere counts on.
TEST(SlickShotSensor, TheZ80IsStoppedOnlyWhereItWaits) {
    for (const u16 loop : {u16(0x013a), u16(0x0100)}) {
        SCOPED_TRACE(loop);
        const std::vector<u8> program = {0xc3, u8(loop), u8(loop >> 8)};  // jp loop
        BoardRig board("slikshot",
                       region_with(REGION_TYPE_CPU3, {{0, program}, {loop, {0x3c, 0x18, 0xfd}}}));
        board.write(0x01cf, 0x10);
        board.run_frames(1);
        const u32 pc = cpunum_get_reg(SENSOR, REG_PC);
        ASSERT_TRUE(pc == loop || pc == loop + 1u) << pc;
        board.write(0x01cf, 0x00);
        board.run_frames(1);
        const u32 counted = cpunum_get_reg(SENSOR, Z80_REG_AF);
        board.run_frames(1);
        EXPECT_EQ(cpunum_get_reg(SENSOR, Z80_REG_AF) == counted, loop == 0x013a);
    }
}

}  // namespace
}  // namespace vesk
