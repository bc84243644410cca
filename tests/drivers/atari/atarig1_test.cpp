// The G1 board: Hydra's multiplexed converter, and the scrolls and tile bank that the text rows
// carry for each line, which Pit Fighter shifts by two pixels.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "drivers/atari/atari_pf.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 converter = 0xfc8000;
constexpr u32 text_ram = 0xff6000;

TEST(AtariG1Board, TheConverterReadsTheSelectedInputInItsHighByte) {
    BoardRig board("hydra");
    for (u32 input = 0; input < 3; ++input) {  // the stick's x and y, the pedal
        board.write<u16>(converter + input * 2, 0);
        EXPECT_EQ(board.read<u16>(converter), u16(input_port_read(int(input) + 1) << 8)) << input;
    }
    board.write<u16>(converter + 6, 0);  // nothing
    EXPECT_EQ(board.read<u16>(converter), 0x0000);
}

TEST(AtariG1Board, PitFighterReadsItsPlayersInPlaceOfTheConverter) {
    BoardRig board("pitfight");
    board.write<u16>(converter + 6, 0);
    EXPECT_EQ(board.read<u16>(converter), input_port_read(1));
}

// Line 9 is the second of text row 1's eight.
TEST(AtariG1Board, ALinesWordsSetItsScrollsAndBank) {
    for (const auto& [game, xscroll] : {std::pair{"hydra", 100}, std::pair{"pitfight", 102}}) {
        BoardRig board(game);
        const u32 line_words = text_ram + (1 * 64 + 48 + 2) * 2;
        board.write<u16>(line_words, u16(0x8000 | 100 << 6));
        board.write<u16>(line_words + 2, u16(0x8000 | 30 << 6 | 5));
        board.write<u16>(line_words + 4, u16(200 << 6));  // line 10: bit 15 clear, no change
        board.run_frames(2);
        EXPECT_EQ(ataripf_get_xscroll(0), xscroll) << game;
        EXPECT_EQ(ataripf_get_yscroll(0), 30 - 9) << game;
        EXPECT_EQ(ataripf_get_bank(0), 5 << 16) << game;
    }
}

}  // namespace
}  // namespace vesk
