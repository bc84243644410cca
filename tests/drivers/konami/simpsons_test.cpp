// The KONAMI CPU boards of The Simpsons, Vendetta, Surprise Attack, Parodius DA! and Rollergames:
// the program banks that the CPU's lines choose, the EEPROM port's write that changes nothing, the
// palette windows, and the sound CPU's answer while the sound is off.
#include <gtest/gtest.h>

#include <string_view>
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
        // Past the end of the banked program, the banks wrap to the fixed window.
        {"parodius", 0x0f, 0x6000, 0x10000},
        {"parodius", 0x00, 0x6000, 0x0c000},
        {"surpratk", 0x1c, 0x2000, 0x08000},
        {"surpratk", 0x03, 0x2000, 0x16000},
        {"rollerg", 5, 0x4000, 0x24000},
        {"rollerg", 6, 0x4000, 0x08000},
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

TEST(SimpsonsBoards, ParodiusVideoBank5ShowsThePalettesSecondHalf) {
    BoardRig board("parodius");
    board.write(0x3fc4, 0x05);
    board.write(0x0010, 0x7c);  // colour 0x408: bytes 0x810 and 0x811
    board.write(0x0011, 0x00);
    EXPECT_EQ(palette_get_color(0x408), (Rgb{0, 0, 255}));
    board.write(0x3fc4, 0x01);
    EXPECT_EQ(board.read(0x0010), 0x00);
    board.write(0x3fc4, 0x00);  // the plain RAM
    board.write(0x0010, 0x33);
    board.write(0x3fc4, 0x05);
    EXPECT_EQ(board.read(0x0010), 0x7c);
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
        {"parodius", 0x3fcd, {0, 0}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        const int sample_rate = std::exchange(Machine->audio_sample_rate, 0);
        for (const u8 answer : c.answers) EXPECT_EQ(board.read(c.port), answer) << c.game;
        EXPECT_EQ(board.read(c.port - 1), c.game == std::string_view("parodius") ? 0x80 : 0)
            << c.game;
        Machine->audio_sample_rate = sample_rate;
    }
}

}  // namespace
}  // namespace vesk
