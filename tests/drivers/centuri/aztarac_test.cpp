#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 vector_ram = 0xff8000;
constexpr u32 plane_bytes = 0x1000;

void put(BoardRig& board, u32 plane, u32 word, u16 value) {
    board.write<u16>(vector_ram + plane * plane_bytes + 2 * word, value);
}

ptrdiff_t lit_pixels(BoardRig& board) {
    board.write<u16>(0xffb000, 1);
    return std::ranges::count_if(draw_picture(), [](u32 color) { return color != 0; });
}

// One object at the centre: its definition at word 16 holds one point, 100 to the right.
void one_line(BoardRig& board, u16 count_word) {
    put(board, 0, 0, 16 << 1);
    put(board, 0, 1, 0x4000);
    put(board, 0, 16, 0x8015);
    put(board, 2, 16, count_word);
    put(board, 0, 17, 0x0100);
    put(board, 1, 17, 100);
}

TEST(Aztarac, TheListDrawsItsObjectsUntilTheEndMark) {
    BoardRig board("aztarac");
    one_line(board, 0);  // K = 0: one point
    EXPECT_GT(lit_pixels(board), 20);

    one_line(board, 0x3ff);  // K = -1: the move alone
    EXPECT_EQ(lit_pixels(board), 0);

    one_line(board, 0);
    put(board, 0, 0, 0x4000);  // the list ends at once
    EXPECT_EQ(lit_pixels(board), 0);

    one_line(board, 0);
    put(board, 0, 0, 0x2000 | 16 << 1);  // the entry is skipped
    EXPECT_EQ(lit_pixels(board), 0);
}

// Definitions that run past their plane, in every entry of the list, wrap round the plane and stop
// once the monitor's list is full.
TEST(Aztarac, TheLongestListsEnd) {
    BoardRig board("aztarac");
    for (u32 word = 0; word < 2048; ++word) {
        put(board, 0, word, 0x8fff);  // each entry's definition is the last word
        put(board, 1, word, u16(word * 7));
    }
    put(board, 2, 2047, 0x1ff);  // 512 points
    EXPECT_GT(lit_pixels(board), 0);
}

// The command reaches the sound CPU only from the low byte, and the status register tells both
// sides where it stands.
TEST(Aztarac, TheSoundCommandAndItsStatus) {
    BoardRig board("aztarac");
    constexpr u8 waiting = 0x20;
    board.write(0x027008, 0x12);  // the high byte alone
    EXPECT_EQ(board.read(0x9000, 1) & waiting, 0);
    board.write(0x027009, 0x34);
    EXPECT_EQ(board.read(0x9000, 1) & waiting, waiting);
    board.run_frames(1);  // the latch takes the command at the next scheduling point
    EXPECT_EQ(board.read(0x8800, 1), 0x34);
    EXPECT_EQ(board.read(0x9000, 1) & waiting, 0);
}

// The battery RAM keeps four bits of each word; reads beyond it see it again.
TEST(Aztarac, TheNvramKeepsFourBits) {
    BoardRig board("aztarac");
    board.write<u16>(0x022002, 0x1234);
    EXPECT_EQ(board.read<u16>(0x022002), 0xfff4);
    EXPECT_EQ(board.read<u16>(0x022102), 0xfff4);
}

}  // namespace
}  // namespace vesk
