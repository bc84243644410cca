// The Cabal board: its trackballs counted from their last reset, and where its sprites stand.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/input_port.h"
#include "support/element_probe.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x43800;
constexpr u32 trackballs = 0xa0008;

void roll(BoardRig& board, InputCode key, int frames) {
    fake_host.hold(key);
    board.run_frames(frames);
    fake_host.release(key);
    board.run_frames(1);
}

// The first word holds the low bytes of player 1's and player 2's x counts, the second their
// high bytes; a roll back past the place of the reset counts below zero.
TEST(Cabal, ATrackballCountsFromItsLastResetAcrossTwoWords) {
    fake_host = {};
    BoardRig board("cabal");
    roll(board, KEY_RIGHT, 3);
    board.write<u16>(0xc0000, 0);
    EXPECT_EQ(board.read<u16>(trackballs), 0x0000);

    roll(board, KEY_LEFT, 1);
    const u16 low = board.read<u16>(trackballs), high = board.read<u16>(trackballs + 2);
    EXPECT_GE(low & 0xff, 0x80) << "a count below zero";
    EXPECT_EQ(high & 0xff, 0xff);
    EXPECT_EQ(low >> 8, 0x00);  // player 2's has not moved
    EXPECT_EQ(high >> 8, 0x00);
    fake_host = {};
}

// The window's upper two words (0xa000c, 0xa000e) are player 1's and player 2's y counts, low
// bytes then high bytes; its first two stay at the x counts, and 0xa0010, past it, reads port 1.
TEST(Cabal, TheYCountsAreTheWindowsUpperTwoWords) {
    fake_host = {};
    BoardRig board("cabal");
    board.write<u16>(0xc0000, 0);
    roll(board, KEY_UP, 1);
    EXPECT_EQ(board.read<u16>(trackballs), 0x0000);
    EXPECT_EQ(board.read<u16>(trackballs + 2), 0x0000);
    const u16 low = board.read<u16>(trackballs + 4), high = board.read<u16>(trackballs + 6);
    const auto count = i16(u16((high & 0xff) << 8 | (low & 0xff)));
    EXPECT_NE(count, 0) << "player 1's y moved";
    EXPECT_LT(std::abs(count), 0x100);
    EXPECT_EQ(low >> 8, 0x00);  // player 2's has not moved
    EXPECT_EQ(high >> 8, 0x00);
    EXPECT_EQ(board.read<u16>(0xa0010), u16(input_port_read(1)));
    fake_host = {};
}

TEST(Cabal, ASpriteStandsWhereItsWordsSay) {
    BoardRig board("cabal", graphics_of(0xff));
    board.write<u16>(sprites + 0x7f8, 0x100 | 0x40);  // the last entry, drawn first
    board.write<u16>(sprites + 0x7fa, 0x123);
    board.write<u16>(sprites + 0x7fc, u16(0x50 | 3 << 11));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), pixel(0x50, 0x40));
    board.write<u16>(sprites + 0x7fc, u16(0x50 | 1 << 10 | 3 << 11));  // flipped across
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), pixel(0x5f, 0x40));
    board.write<u16>(sprites + 0x7f8, 0x40);  // not visible
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 3}), nowhere);
}

}  // namespace
}  // namespace vesk
