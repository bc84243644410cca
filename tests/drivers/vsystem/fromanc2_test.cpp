// The Final Romance versus boards: the words traded with the sub CPU and the flags the 68000 polls
// for them, the palette word merged before it is decoded, and the monitor F1 chooses.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sub = 2;
constexpr u32 status = 0xd01100;

TEST(Fromanc2Board, TheSubCpuHandshakeRaisesAndClearsItsFlags) {
    BoardRig board("fromanc2");
    board.write<u16>(0xd01200, 0xbeef);
    EXPECT_EQ(board.read<u16>(status) & 0x50, 0x40);  // the reset leaves a reply flagged
    EXPECT_EQ(board.read<u16>(0xd01300), 0);          // taking it clears the flag
    EXPECT_EQ(board.read<u16>(status) & 0x50, 0x00);

    EXPECT_EQ(board.in(0x02, sub), 0xef);
    EXPECT_EQ(board.in(0x04, sub), 0xbe);
    EXPECT_EQ(board.read<u16>(status) & 0x10, 0x10);  // the high byte is taken
    board.out(0x02, 0x34, sub);
    board.out(0x04, 0x12, sub);
    board.out(0x06, 0, sub);
    EXPECT_EQ(board.read<u16>(status) & 0x40, 0x40);
    EXPECT_EQ(board.read<u16>(0xd01300), 0x1234);
    EXPECT_EQ(board.read<u16>(status) & 0x40, 0x00);
}

// The sub CPU's first bank is a page of its ROM, its second a page of its RAM.
TEST(Fromanc2Board, TheSubCpuWritesOnlyItsRamBank) {
    BoardRig board("fromanc2");
    board.out(0x00, 0x05, sub);  // ROM page 1, RAM page 1
    const u8 rom = board.read(0x4000, sub);
    board.write(0x4000, u8(~rom), sub);
    EXPECT_EQ(board.read(0x4000, sub), rom);
    board.write(0xc000, 0x5a, sub);
    EXPECT_EQ(board.read(0xc000, sub), 0x5a);
}

// Player 1's A key lies in the low byte of row 1 until F1 presents player 2's side, and back
// again on the next press: holding the key switches once.
TEST(Fromanc2Board, F1HandsTheKeysToTheOtherSide) {
    BoardRig board("fromanc2");
    board.write<u16>(0xd01a00, 1);
    fake_host.hold(KEY_A);
    board.run_frames(2);
    EXPECT_EQ(board.read<u16>(0xd01800), 0xfffe);
    fake_host.hold(KEY_F1);
    board.run_frames(3);
    EXPECT_EQ(board.read<u16>(0xd01800), 0xfeff);
    fake_host.release(KEY_F1);
    board.run_frames(2);
    fake_host.hold(KEY_F1);
    board.run_frames(2);
    EXPECT_EQ(board.read<u16>(0xd01800), 0xfffe);
    fake_host.release(KEY_F1);
    fake_host.release(KEY_A);
}

// Green in bits 11-15, red in 6-10, blue in 1-5.
TEST(Fromanc2Video, APaletteByteChangesTheColourByTheMergedWord) {
    BoardRig board("fromanc2");
    board.write<u16>(0xa00000, 0x003e);
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0xff}));
    board.write<u8>(0xa00000, 0xf8);  // the high byte alone
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0xff, 0xff}));
}

// The screen shows one player's monitor at a time: player 1's first, player 2's layers in its
// place once F1 hands the side over, and player 1's again on the next press.
TEST(Fromanc2Video, F1ShowsTheOtherPlayersMonitor) {
    BoardRig board("fromanc2", graphics_of(0x00));
    board.write<u16>(0xd00200, 0x1be);  // side 1, layer 0: no scroll
    board.write<u16>(0xd00202, 0x1ef);
    board.write<u16>(0x800000, 5);  // side 0, layer 0, tile 0
    board.write<u16>(0x900000, 7);  // side 1, layer 0, tile 0
    const ElementUse side_0{.set = 0, .code = 5, .color = 0};
    const ElementUse side_1{.set = 0, .code = 7, .color = 16};
    board.run_frames(1);
    EXPECT_EQ(corner_of(side_0), pixel(0, 0));
    EXPECT_EQ(corner_of(side_1), nowhere);
    fake_host.hold(KEY_F1);
    board.run_frames(2);
    EXPECT_EQ(corner_of(side_1), pixel(0, 0));
    EXPECT_EQ(corner_of(side_0), nowhere);
    fake_host.release(KEY_F1);
    board.run_frames(1);
    fake_host.hold(KEY_F1);
    board.run_frames(2);
    fake_host.release(KEY_F1);
    EXPECT_EQ(corner_of(side_0), pixel(0, 0));
}

}  // namespace
}  // namespace vesk
