#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

constexpr int video_cpu = 1;

void latch(BoardRig& board, u8 row, u8 column) {
    board.write(0x9402, row, video_cpu);
    board.write(0x9403, column, video_cpu);
}

TEST(Qix, TheDirectWindowShowsTheHalfThatTheLatchedRowNames) {
    BoardRig board("qix");
    latch(board, 0x80, 0x00);
    board.write(0x0000, 0x3c, video_cpu);
    EXPECT_EQ(board.read(0x9400, video_cpu), 0x3c);  // the latch reaches 0x8000 too

    latch(board, 0x00, 0x00);
    EXPECT_EQ(board.read(0x0000, video_cpu), 0x00);
    latch(board, 0x81, 0x00);
    EXPECT_EQ(board.read(0x0000, video_cpu), 0x3c);
}

// Slither's mask keeps the bits it does not let through.
TEST(Qix, EveryWriteGoesThroughTheMask) {
    BoardRig board("slither");
    latch(board, 0x12, 0x34);
    board.write(0x9400, 0xa5, video_cpu);
    board.write(0x9401, 0x0f, video_cpu);
    board.write(0x9400, 0xff, video_cpu);
    EXPECT_EQ(board.read(0x9400, video_cpu), 0xaf);
    board.write(0x1234, 0x00, video_cpu);
    EXPECT_EQ(board.read(0x1234, video_cpu), 0xa0);
}

TEST(Qix, APixelTakesItsColourFromTheSelectedBank) {
    BoardRig board("qix");
    latch(board, 0x20, 0x10);
    board.write(0x9400, 0x07, video_cpu);
    board.draw();
    EXPECT_EQ(board.color_at(0x10, 0x20), 0x07u);
    board.write(0x8800, 0x02, video_cpu);
    board.draw();
    EXPECT_EQ(board.color_at(0x10, 0x20), 0x207u);
}

// The colour RAM reads back what the video CPU wrote, in every bank.
TEST(Qix, ThePaletteReadsBackWhatWasWritten) {
    BoardRig board("qix");
    board.write(0x9000 + 0x123, 0x5a, video_cpu);
    board.write(0x93ff, 0xc3, video_cpu);
    EXPECT_EQ(board.read(0x9000 + 0x123, video_cpu), 0x5a);
    EXPECT_EQ(board.read(0x93ff, video_cpu), 0xc3);
}

// Qix reads both players and the starts through the data CPU's PIAs 0 and 2, the coins and test
// switches through PIA 0's port B.
TEST(Qix, EveryControlReachesTheDataCpusPias) {
    BoardRig board("qix");
    const auto select_data = [&] {
        for (const u32 control : {0x9401u, 0x9403u, 0x9c01u}) board.write(control, 0x04);
    };
    const std::function<std::vector<u8>()> reads = [&] {
        select_data();
        board.run_frames(1);  // PIA 0's writes pass through a timer
        return std::vector<u8>{board.read(0x9400), board.read(0x9402), board.read(0x9c00)};
    };
    EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk
