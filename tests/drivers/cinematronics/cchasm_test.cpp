// Cosmic Chasm: the display list draws a vector in its colour, a jump that would lead before the
// list and a list that jumps to itself both end; the MC6840's timer 2 and the byte lanes of the
// latches.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 display_ram = 0xffb000, display = 0x050000, ptm = 0x040000, main_port = 0xf80000;

void write_list(BoardRig& board, std::initializer_list<u16> words, u32 at = 0) {
    for (const u16 word : words) {
        board.write<u16>(display_ram + 2 * at++, word);
    }
}

// The rectangle round all pixels that are lit.
Rectangle lit_area() {
    const std::vector<u32> pixels = draw_picture();
    const Rectangle& visible = Machine->visible_area;
    const int width = visible.max_x - visible.min_x + 1;
    Rectangle area{width, -1, int(pixels.size()) / width, -1};
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == 0) continue;
        const int x = int(i) % width, y = int(i) / width;
        area = {std::min(area.min_x, x), std::max(area.max_x, x), std::min(area.min_y, y),
                std::max(area.max_y, y)};
    }
    return area;
}

// From the centre, 256 steps of half a unit of the list, in white.
constexpr std::initializer_list<u16> white_vector = {0x4000, 0x6000, 0x3400, 0x5000,
                                                     0x2000, 0x7100, 0x0000};

TEST(Cchasm, TheListDrawsAVectorInItsColour) {
    BoardRig board("cchasm");
    write_list(board, white_vector);
    board.write<u16>(display, 0x3700);
    const Rectangle line = lit_area();
    const int across = std::min(line.max_x - line.min_x, line.max_y - line.min_y);
    const int along = std::max(line.max_x - line.min_x, line.max_y - line.min_y);
    EXPECT_LE(across, 2);  // a straight line, along whichever axis the turned screen gives it
    EXPECT_GT(along, 20);
}

// A byte written to the low lane of the command register is no command.
TEST(Cchasm, OnlyTheUpperByteStartsARefresh) {
    BoardRig board("cchasm");
    write_list(board, white_vector);
    board.write<u8>(display + 1, 0x37);
    EXPECT_TRUE(lit_area().empty());
}

TEST(Cchasm, JumpsStayInsideTheListAndEndlessListsEnd) {
    for (const u16 jump : {u16(0x1000), u16(0x1b06)}) {  // before the list; to itself
        BoardRig board("cchasm");
        write_list(board, {0x4000, 0x6000, 0x3400, 0x5000, 0x2000, 0x7100, jump});
        board.write<u16>(display, 0x3700);
        board.run_frames(1);
        EXPECT_FALSE(lit_area().empty()) << jump;
    }
}

// Timer 2 runs once its high byte is written, but only on the E clock of control register 2.
TEST(Cchasm, TimerTwoRunsOnlyOnTheInternalClock) {
    for (const u16 control : {u16(0x40), u16(0x48)}) {
        BoardRig board("cchasm");
        board.write<u16>(ptm + 2, control);
        board.write<u16>(ptm + 10, 0x0010);
        board.write<u16>(ptm + 8, 0x0000);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(ptm + 2) & 0x82, control == 0x40 ? 0x82 : 0x00) << control;
    }
}

TEST(Cchasm, TheLatchesTakeTheUpperByteOnly) {
    BoardRig board("cchasm");
    board.write<u8>(main_port + 1, 0x55);
    EXPECT_NE(board.read(0x6040, 1), 0x55);
    board.write<u8>(main_port, 0x55);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x6040, 1), 0x55);
}

}  // namespace
}  // namespace vesk
