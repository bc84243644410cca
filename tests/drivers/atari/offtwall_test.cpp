// Off the Wall: a read of the object list's count from the two places in the program that wait on
// it fills the list out to 39 rows; a read from anywhere else leaves the RAM alone.
#include <gtest/gtest.h>

#include "drivers/atari/program_pair.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 count_word = 0x3fde42;
constexpr u32 entries = 0x3fdc42;

// The program reads the count once from `at`, then waits.
BoardRig board_reading_from(u32 at) {
    const auto chip = [at](bool odd) {
        return program_chip({{0x000, {0x00ff, 0xf000, u16(at >> 16), u16(at)}},
                             {at, {0x3039, 0x003f, 0xde42, 0x60fe}}},
                            odd);
    };
    return BoardRig("offtwall", patterned_rom_with(
                                    {{"otw2012.bin", chip(false)}, {"otw2013.bin", chip(true)}}));
}

TEST(OfftwallBoard, TheCountReadFromTheWaitingLoopFillsTheList) {
    BoardRig board = board_reading_from(0x0099f8);
    board.write<u16>(count_word, 0x0112);  // one entry of 3 rows
    board.write<u16>(entries + 2, 0x0020);
    board.run_frames(1);
    // 3 rows, then empty objects of 8 rows each: 11, 19, 27, 35, 43.
    EXPECT_EQ(board.read<u16>(count_word), 0x0612);
    EXPECT_EQ(board.read<u16>(entries + 2), 0x0020) << "the entry already there";
    for (u32 entry = 1; entry < 6; ++entry) {
        EXPECT_EQ(board.read<u16>(entries + entry * 8), 0xa800);
        EXPECT_EQ(board.read<u16>(entries + entry * 8 + 2), 0x7870);
        EXPECT_EQ(board.read<u16>(entries + entry * 8 + 4), 0);
    }
    EXPECT_EQ(board.read<u16>(entries + 6 * 8), 0) << "no further entry";
}

TEST(OfftwallBoard, TheCountReadFromElsewhereChangesNothing) {
    BoardRig board = board_reading_from(0x000400);
    board.write<u16>(count_word, 0x0112);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(count_word), 0x0112);
    EXPECT_EQ(board.read<u16>(entries + 8), 0);
}

}  // namespace
}  // namespace vesk
