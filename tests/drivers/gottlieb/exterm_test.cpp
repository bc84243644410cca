#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr int master = 0;
constexpr int slave = 1;
constexpr u32 dpyctl = 0x18000000 + 2 * 8;
constexpr u32 dpystart = 0x18000000 + 2 * 9;
constexpr u16 video_enabled = 0x8000;

u32 master_pixel(int x, int y) { return u32(2 * (y * 256 + x)); }

// Two 8-bit pixels a word; buffer 1 follows buffer 0's 256 rows.
u32 slave_pair(int x, int y, int buffer) { return u32((y + 256 * buffer) * 256 + (x & ~1)); }

// A master pixel with bit 15 set shows its palette entry, without it a fixed colour. Over lines
// 40-238 the slave's non-zero pixels lie on top, from the buffer that its display start picks.
TEST(Exterm, SlavePixelsLieOverTheMiddleLinesOfTheMasters) {
    BoardRig board("exterm");
    board.write<u16>(dpyctl, video_enabled, master);
    for (const int y : {39, 40, 50, 238}) {
        board.write<u16>(master_pixel(10, y), 0x8001);
        board.write<u16>(master_pixel(11, y), 0x0005);
        board.write<u16>(slave_pair(10, y, 1), 0x0900, slave);  // 0 at x = 10, 9 at x = 11
        board.write<u16>(slave_pair(10, y, 0), 0x0003, slave);
    }
    board.draw();
    EXPECT_EQ(board.color_at(10, 39), 1u);
    EXPECT_EQ(board.color_at(11, 39), 0x1005u);
    for (const int y : {40, 50, 238}) {
        EXPECT_EQ(board.color_at(10, y), 1u) << y;
        EXPECT_EQ(board.color_at(11, y), 9u) << y;
    }

    board.write<u16>(dpystart, 0x0800, slave);
    board.draw();
    EXPECT_EQ(board.color_at(10, 50), 3u);
    EXPECT_EQ(board.color_at(11, 50), 0x1005u);

    board.write<u16>(dpyctl, 0, master);
    board.draw();
    EXPECT_EQ(board.color_at(10, 50), 0u);
    EXPECT_EQ(board.extent_of(0), (Rectangle{0, 255, 0, 238}));
}

// The master reaches the slave's memory through its host address and data registers.
TEST(Exterm, MasterLoadsTheSlaveThroughItsHostInterface) {
    BoardRig board("exterm");
    constexpr u32 host = 0x200000;
    constexpr u32 target = (0x1ff00000u + 0x200) * 8;  // the bit address of a word of its RAM
    board.write<u16>(host + 0x00000, u16(target));
    board.write<u16>(host + 0x20000, u16(target >> 16));
    board.write<u16>(host + 0x40000, 0x1234);
    EXPECT_EQ(board.read<u16>(0x1ff00000 + 0x200, slave), 0x1234);
    EXPECT_EQ(board.read<u16>(0x240000), 0x1234);
}

// Held right, the first dial counts up at every read, in six bits; the latch's bit 0 clears the
// count as it rises, and only then.
TEST(Exterm, AimDialCountsEachReadAndTheLatchClearsIt) {
    BoardRig board("exterm");
    fake_host.hold(KEY_LEFT_SHIFT);  // player 1's "Aim Right"
    board.run_frames(1);
    const auto count = [&] { return (board.read<u16>(0x280000) >> 8) & 0x3f; };
    for (int read = 1; read <= 63; ++read) ASSERT_EQ(count(), read);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(count(), 1);

    board.write<u16>(0x2a0000, 0x0001);
    EXPECT_EQ(count(), 1);
    board.write<u16>(0x2a0000, 0x0001);
    EXPECT_EQ(count(), 2);
    board.write<u16>(0x2a0000, 0x0000);
    board.write<u16>(0x2a0000, 0x0001);
    EXPECT_EQ(count(), 1);
    fake_host.release(KEY_LEFT_SHIFT);
}

}  // namespace
}  // namespace vesk
