// Gradius III: tiles whose pixels the program writes into graphics RAM, decoded again where a word
// changed, and the byte lanes through which the 68000s reach the K052109.
#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

constexpr u32 gfxram = 0x180000;
constexpr u32 k052109 = 0x14c000;
constexpr u32 top_left = 2 * 64 + 12;  // layer F's tile at x 96, y 16

// Character 1 of pen `pen` everywhere: eight pixels of four bits to each pair of words.
void write_character(BoardRig& board, u8 pen) {
    const u16 word = u16(pen * 0x1111);
    for (u32 i = 0; i < 16; ++i) board.write<u16>(gfxram + 32 + 2 * i, word);
}

void show_character_1(BoardRig& board) {
    board.write<u16>(k052109 + 2 * top_left, 0x0020);             // colour 1
    board.write<u16>(k052109 + 2 * (0x2000 + top_left), 0x0001);  // code 1
}

TEST(Gradius3, TilesDrawWhatTheProgramWroteIntoGraphicsRam) {
    BoardRig board("gradius3");
    write_character(board, 3);
    show_character_1(board);
    board.draw();
    EXPECT_EQ(board.color_at(96, 16), 16 + 3u);
    EXPECT_EQ(board.color_at(103, 23), 16 + 3u);

    write_character(board, 5);
    board.draw();
    EXPECT_EQ(board.color_at(100, 20), 16 + 5u);
}

TEST(Gradius3, OnlyAChangedWordDecodesItsCharacterAgain) {
    BoardRig board("gradius3");
    write_character(board, 3);
    show_character_1(board);
    board.draw();
    fill_element(0, 1, 7);  // as if decoded from something else
    write_character(board, 3);
    board.draw();
    EXPECT_EQ(board.color_at(96, 16), 16 + 7u);  // the same words: nothing decoded
    board.write<u16>(gfxram + 32, 0x2333);
    board.draw();
    EXPECT_EQ(board.color_at(100, 20), 16 + 3u);  // the character was decoded again
}

TEST(Gradius3, AWordReachesTheK052109WithItsLowByteAndAHighByteAlone) {
    BoardRig board("gradius3");
    board.write<u16>(k052109 + 2 * 0x10, 0x1234);
    EXPECT_EQ(board.read<u16>(k052109 + 2 * 0x10), 0x0034);
    board.write<u8>(k052109 + 2 * 0x10, 0x56);  // the high byte alone
    EXPECT_EQ(board.read<u16>(k052109 + 2 * 0x10), 0x0056);
    board.write<u16>(0x24c000 + 2 * 0x11, 0x00ab, 1);  // the second 68000 reaches the same chip
    EXPECT_EQ(board.read<u16>(k052109 + 2 * 0x11), 0x00ab);
}

// The second 68000's interrupt 4 reaches it only while it has enabled it.
TEST(Gradius3, TheFirstCpusTriggerIsMissedWhileTheSecondHasItsInterruptOff) {
    BoardRig board("gradius3");
    LogCapture log;
    board.write<u16>(0x0d8000, 0x0012);
    EXPECT_NE(log.text().find("MISSED cpu B irq 4 12"), std::string::npos);
    board.write<u16>(0x140000, 0x0400, 1);
    board.write<u16>(0x0d8000, 0x0034);
    EXPECT_NE(log.text().find("trigger cpu B irq 4 34"), std::string::npos);
}

}  // namespace
}  // namespace vesk
