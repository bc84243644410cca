// Looping: the program ROMs' reversed data lines, the columns' colours, and the sprites' y.
#include <gtest/gtest.h>

#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Looping, TheProgramIsReadWithItsBitsReversed) {
    BoardRig board("looping", patterned_rom_with({{"cpu1.bin", {0x01, 0x0f, 0x96}}}));
    EXPECT_EQ(board.read(0), 0x80);
    EXPECT_EQ(board.read(1), 0xf0);
    EXPECT_EQ(board.read(2), 0x69);
}

TEST(Looping, EachColumnHasAColourAndAScroll) {
    BoardRig board("looping", graphics_of(0x00));
    board.write(0x9000 + 32 * 4 + 2, 0x21);  // column 2, row 4
    board.write(0x9800 + 2 * 2 + 1, 0x05);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), pixel(16, 32));
    board.write(0x9800 + 2 * 2, 0x08);  // scrolled up by a tile
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), pixel(16, 24));
}

TEST(Looping, SpritesCountTheirYFromTheBottom) {
    BoardRig board("looping", graphics_of(0x00));
    board.write_bytes(0x9840, {0x10, 0x05, 0x03, 0x40});  // y, code, colour, x
    EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 3}), pixel(0x40, 0xe0));
}

TEST(Looping, EveryControlReachesTheProgram) {
    for (const char* game : {"looping", "skybump"}) {
        BoardRig board(game);
        const auto missed = controls_out_of_range<u8>(board, 0xf800, 0xf803);
        EXPECT_TRUE(missed.empty()) << game << ": " << testing::PrintToString(missed);
    }
}

}  // namespace
}  // namespace vesk
