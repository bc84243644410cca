// The 68000 boards that reach an 8-bit chip through one byte of each word: Gradius III's K052109
// in the low byte (a write of the high byte alone stores that byte, a whole word its low byte; a
// read gives the chip's byte with 0 above it), on both CPUs; Over Drive's K051316s in the high byte
// (a write of the low byte alone stores nothing; a read gives the byte above 0). The window's
// first and last words, each byte its own value. And Gradius III's tiles, decoded from the
// graphics RAM that its CPUs write word by word.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drivers/konami/k051316.h"
#include "drivers/konami/k052109.h"
#include "support/board_rig.h"
#include "support/drawn_once.h"

namespace vesk {
namespace {

enum class Lane { high, low, word };

struct Row {
    const char* game;
    int cpu;
    u32 window;
    u32 offset;  // the chip's byte, the window's word offset
    Lane lane;
    u8 stored;  // the chip's byte after a write of 0xa5 (high) 0x3c (low)
    u16 read;   // the word read back
};

const char* lane_name(Lane lane) {
    return lane == Lane::high ? "high byte" : lane == Lane::low ? "low byte" : "whole word";
}

TEST(KonamiByteLanes, EachBoardStoresTheByteItsLaneCarries) {
    const Row rows[] = {
        {"gradius3", 0, 0x14c000, 0x0000, Lane::low, 0x3c, 0x003c},
        {"gradius3", 0, 0x14c000, 0x3fff, Lane::high, 0xa5, 0x00a5},
        {"gradius3", 0, 0x14c000, 0x3fff, Lane::word, 0x3c, 0x003c},
        {"gradius3", 1, 0x24c000, 0x0000, Lane::high, 0xa5, 0x00a5},
        {"gradius3", 1, 0x24c000, 0x3fff, Lane::word, 0x3c, 0x003c},
        {"overdriv", 0, 0x210000, 0x000, Lane::high, 0xa5, 0xa500},
        {"overdriv", 0, 0x210000, 0x7ff, Lane::low, 0x00, 0x0000},
        {"overdriv", 0, 0x210000, 0x7ff, Lane::word, 0xa5, 0xa500},
        {"overdriv", 0, 0x218000, 0x000, Lane::word, 0xa5, 0xa500},
        {"overdriv", 0, 0x218000, 0x7ff, Lane::high, 0xa5, 0xa500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.game) + ", window " + std::to_string(row.window) +
                     ", offset " + std::to_string(row.offset) + ", " + lane_name(row.lane));
        BoardRig board(row.game);
        const u32 at = row.window + 2 * row.offset;
        switch (row.lane) {
        case Lane::high: board.write(at, 0xa5, row.cpu); break;
        case Lane::low: board.write(at + 1, 0x3c, row.cpu); break;
        case Lane::word: board.write<u16>(at, 0xa53c, row.cpu); break;
        }
        const std::function<u8(u32)> chip_byte =
            row.window == 0x210000   ? std::function<u8(u32)>(K051316_ram_r<0>)
            : row.window == 0x218000 ? std::function<u8(u32)>(K051316_ram_r<1>)
                                     : std::function<u8(u32)>(K052109_r);
        EXPECT_EQ(chip_byte(row.offset), row.stored);
        EXPECT_EQ(board.read<u16>(at, row.cpu), row.read);
    }
}

// Gradius III's tiles are decoded from its graphics RAM before each frame, each character whose
// words changed: a word written to a character shown on the screen, after the board has drawn a
// picture, shows as on a board that took the same writes before drawing at all. The first and
// last word of character 0 (every cell's but one) and of character 0x21 (layer F's cell at column
// 26, row 12).
TEST(KonamiByteLanes, GradiusIIIsTilesFollowEveryWordOfTheirGraphicsRam) {
    const auto before = [](BoardRig& b) {
        const u32 cell = 12 * 64 + 26;
        b.write<u16>(0x14c000 + 2 * cell, 0x00);
        b.write<u16>(0x14c000 + 2 * (0x2000 + cell), 0x21);
        for (u32 w = 0; w < 16; ++w) b.write<u16>(0x180000 + 2 * (16 * 0x21 + w), 0x1234);
    };
    const auto word_at = [](u32 character, u32 word) {
        return [=](BoardRig& b) { b.write<u16>(0x180000 + 2 * (16 * character + word), 0x5a6b); };
    };
    const AfterWrite cases[] = {
        {"character 0, its first word", "gradius3", before, word_at(0, 0)},
        {"character 0, its last word", "gradius3", before, word_at(0, 15)},
        {"character 0x21, its first word", "gradius3", before, word_at(0x21, 0)},
        {"character 0x21, its last word", "gradius3", before, word_at(0x21, 15)},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
