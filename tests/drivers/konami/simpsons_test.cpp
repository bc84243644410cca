// The Simpsons and Vendetta: the program banks that the CPU's lines choose, the EEPROM port's
// write that changes nothing, and the sound CPU's answer that counts up while the sound is off.
#include <gtest/gtest.h>

#include <utility>

#include "core/machine.h"
#include "core/regions.h"
#include "cpu/konami/konami.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

void expect_bank(BoardRig& board, u32 window, u32 offset) {
    region_bytes(REGION_TYPE_CPU1)[offset] = 0x5a;
    EXPECT_EQ(board.read(window), 0x5a) << std::hex << offset;
    region_bytes(REGION_TYPE_CPU1)[offset] = 0;
}

TEST(SimpsonsBoards, TheLinesChooseTheProgramBank) {
    struct Case {
        const char* game;
        int lines;
        u32 window, offset;
    };
    const Case cases[] = {
        {"simpsons", 0x00, 0x6000, 0x10000},
        {"simpsons", 0x25, 0x6000, 0x5a000},
        {"simpsons", 0x3b, 0x6000, 0x86000},
        // The last ROM's final banks are where its last 32 KB lie, at 0x8000.
        {"simpsons", 0x3c, 0x6000, 0x08000},
        {"simpsons", 0x3f, 0x6000, 0x0e000},
        {"vendetta", 27, 0x0000, 0x46000},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        konami_line_control_callback(c.lines);
        expect_bank(board, c.window, c.offset);
    }
}

TEST(SimpsonsBoards, VendettaKeepsItsBankForLinesPastItsProgram) {
    BoardRig board("vendetta");
    konami_line_control_callback(5);
    konami_line_control_callback(28);
    expect_bank(board, 0x0000, 0x10000 + 5 * 0x2000);
}

// Colour 8: the palette's bytes 0x10 and 0x11, the high byte first.
TEST(SimpsonsBoards, AWriteOf0xffToTheEepromPortChangesNothing) {
    BoardRig board("simpsons");
    board.write(0x1fc2, 0x09);  // the palette at 0x0000, the chip selected
    board.write(0x0010, 0x7c);
    board.write(0x0011, 0x00);
    EXPECT_EQ(palette_get_color(8), (Rgb{0, 0, 255}));
    board.write(0x1fc2, 0xff);
    EXPECT_EQ(board.read(0x0010), 0x7c);
    board.write(0x1fc2, 0x08);
    EXPECT_NE(board.read(0x0010), 0x7c);
}

TEST(SimpsonsBoards, WithTheSoundOffTheAnswerCountsUp) {
    struct Case {
        const char* game;
        u32 port;
        std::vector<u8> answers;
    };
    const Case cases[] = {
        {"simpsons", 0x1fc7, {0x81, 0x82, 0x83, 0x80, 0x81}},
        {"vendetta", 0x5fe7, {1, 2, 3, 4, 5, 6, 7, 0, 1}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        const int sample_rate = std::exchange(Machine->audio_sample_rate, 0);
        for (const u8 answer : c.answers) EXPECT_EQ(board.read(c.port), answer) << c.game;
        EXPECT_EQ(board.read(c.port - 1), 0) << c.game;
        Machine->audio_sample_rate = sample_rate;
    }
}

}  // namespace
}  // namespace vesk
