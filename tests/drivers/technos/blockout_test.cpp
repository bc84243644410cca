// Block Out: the two planes, the overlay, the lines that are never shown, the sound command, and
// the sets' program chips.
#include <gtest/gtest.h>

#include <string>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 plane_a = 0x180000, plane_b = 0x1a0000, overlay = 0x200000, palette = 0x280200;

// Gives colour `pen` a red of its own, so that the picture tells the pens apart.
void paint(BoardRig& board, u32 pen, u16 red) { board.write<u16>(palette + 2 * pen, red); }

TEST(BlockoutVideo, PlaneBShowsWherePlaneAIsClear) {
    BoardRig board("blockout");
    for (u32 pen = 0; pen < 512; ++pen) paint(board, pen, 0);
    paint(board, 0x12, 0x001);
    paint(board, 256 + 0x34, 0x002);
    paint(board, 256, 0x003);
    board.write<u16>(0x280002, 0x004);  // the overlay's colour
    const u32 word = 256 * 20 + 10;     // pixels (20, 20) and (21, 20)
    board.write<u16>(plane_a + 2 * word, 0x1200);
    board.write<u16>(plane_b + 2 * word, 0x0034);
    board.write<u16>(overlay + 2 * (64 * 30 + 2), 0x0081);  // pixels 16 and 23 of line 30
    board.draw();
    const u32 a = board.color_at(20, 20);
    const u32 b = board.color_at(21, 20);
    const u32 b_clear = board.color_at(22, 20);
    const u32 front = board.color_at(16, 30);
    EXPECT_NE(a, b);
    EXPECT_NE(b, b_clear);
    EXPECT_NE(front, b_clear);
    EXPECT_EQ(board.color_at(23, 30), front);
    EXPECT_EQ(board.color_at(17, 30), b_clear);
    // The same pens elsewhere give the same colours.
    board.write<u16>(plane_b + 2 * (256 * 40), 0x3400);
    board.write<u16>(plane_a + 2 * (256 * 40), 0x0012);
    board.draw();
    EXPECT_EQ(board.color_at(0, 40), b);
    EXPECT_EQ(board.color_at(1, 40), a);
}

// The command is the word's low byte: a write of it alone or of the whole word sends it, a write
// of the high byte alone does not.
TEST(BlockoutBoard, TheSoundCommandIsTheLowByte) {
    BoardRig board("blockout");
    board.write<u16>(0x100014, 0x1242);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa000, 1), 0x42);
    board.write<u8>(0x100014, 0x77);  // the high byte
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa000, 1), 0x42);
    board.write<u8>(0x100015, 0x43);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa000, 1), 0x43);
}

// Each set's program is its own pair of chips, the even bytes' first.
TEST(BlockoutSets, EachSetAsksForItsOwnProgramChips) {
    const struct {
        const char* game;
        const char* even;
        const char* odd;
    } cases[] = {
        {"blockout", "bo29a0-2.bin", "bo29a1-2.bin"},
        {"blckout2", "29a0", "29a1"},
        {"blckoutj", "2.bin", "1.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const GameRecord* game = find_game_record(c.game);
        ASSERT_NE(game, nullptr);
        for (const RomRegion& region : romlist_regions(game->rom_list)) {
            if (region.header->region != REGION_TYPE_CPU1) continue;
            const auto files = romlist_files(region);
            ASSERT_EQ(files.size(), 2u);
            EXPECT_EQ(std::string(files[0].entry->name), c.even);
            EXPECT_EQ(std::string(files[1].entry->name), c.odd);
            EXPECT_EQ(files[0].length, 0x20000u);
        }
    }
}

// The planes' words at the corners of the shown area (x 0-319, lines 8-247): word 256 y + x / 2
// holds pixel x in its high byte and x + 1 in its low, plane B's at 0x20000 words on showing
// (pen + 256) where plane A's byte is 0. Words at the first shown line's start and the last
// line's last pair.
TEST(BlockoutVideo, ThePlanesWordsAtTheCornersOfTheScreen) {
    BoardRig board("blockout");
    const u32 first = 256 * 8, last = 256 * 247 + 159;
    board.write<u16>(plane_a + 2 * first, 0x0102);
    board.write<u16>(plane_b + 2 * last, 0x0304);
    board.draw();
    const auto pen = [](u32 n) { return Machine->pens[n]; };
    EXPECT_EQ(board.color_at(0, 8), pen(0x01));
    EXPECT_EQ(board.color_at(1, 8), pen(0x02));
    EXPECT_EQ(board.color_at(318, 247), pen(0x103));
    EXPECT_EQ(board.color_at(319, 247), pen(0x104));
    board.write<u16>(plane_a + 2 * last, 0x0500);
    board.draw();
    EXPECT_EQ(board.color_at(318, 247), pen(0x05));
    EXPECT_EQ(board.color_at(319, 247), pen(0x104));
}

}  // namespace
}  // namespace vesk
