// The Toki board: its playfields' scroll registers, the Tad sprite list's entries, and the
// controls that its programs read.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 scroll = 0xa0000;
constexpr u32 sprites = 0x6d800;
constexpr u32 playfield1 = 0x6e800;

void end_frame() { Machine->mdesc->video_eof_fn(); }

void upright_with_playfield1_behind(BoardRig& board) { board.write<u16>(scroll + 2 * 40, 0x8100); }

TEST(TokiVideo, AFramesXScrollIsTakenFromItsRegistersAtTheEndOfTheFrameBefore) {
    BoardRig board("toki", graphics_of(0xff));
    upright_with_playfield1_behind(board);
    board.write<u16>(playfield1 + 2 * (4 * 32 + 5), 0x2045);  // column 5, row 4
    board.write<u16>(scroll + 2 * 5, 0x00);
    board.write<u16>(scroll + 2 * 6, 0x08);  // x 16
    end_frame();
    EXPECT_EQ(corner_of({.set = 2, .code = 0x045, .color = 2}), pixel(64, 64));

    board.write<u16>(playfield1 + 2 * (4 * 32 + 20), 0x2046);  // column 20
    board.write<u16>(scroll + 2 * 5, 0x10);
    board.write<u16>(scroll + 2 * 6, 0x00);  // the ninth bit alone: x 256
    end_frame();
    EXPECT_EQ(corner_of({.set = 2, .code = 0x046, .color = 2}), pixel(64, 64));
}

TEST(TokiVideo, ASpriteFlipsByItsFirstWordAndIsSkippedByItsThird) {
    BoardRig board("toki", graphics_of(0xff));
    upright_with_playfield1_behind(board);
    const u32 last = sprites + 0x800 - 8;  // drawn first
    for (const auto& [word0, word2, corner] :
         {std::tuple{0x0000, 0x0050, pixel(0x50, 0x40)},
          std::tuple{0x0100, 0x0050, pixel(0x5f, 0x40)}, std::tuple{0x0100, 0xf000, nowhere}}) {
        const u16 entry[] = {u16(word0), 0x3123, u16(word2), 0x0040};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(last + 2 * i, entry[i]);
        end_frame();
        EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}), corner) << word0 << word2;
    }
}

// The main CPU reads the switches, sticks and start buttons at 0xc0000-0xc0005, and the sound
// CPU the coins at 0x4013.
TEST(TokiBoard, EveryControlReachesAProgram) {
    BoardRig board("toki");
    EXPECT_EQ(controls_out_of_reach<u16>(board,
                                         [&] {
                                             return std::vector<u16>{
                                                 board.read<u16>(0xc0000), board.read<u16>(0xc0002),
                                                 board.read<u16>(0xc0004), board.read(0x4013, 1)};
                                         }),
              std::vector<std::string>{});
}

// The bootleg's ports hold no start button: it is marked as not working.
TEST(TokiBoard, TheBootlegTakesNoStartAndIsMarkedNotWorking) {
    const GameRecord* game = find_game_record("tokib");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(ports_take_coin_and_start(*game));
    EXPECT_TRUE(game->flags & GAMEFLAG_NOT_WORKING);
}

}  // namespace
}  // namespace vesk
