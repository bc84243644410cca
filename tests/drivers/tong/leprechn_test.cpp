// Leprechaun's graphics port: a step of the pen draws its pixel only at the next data write.
#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

constexpr u32 command = 0x2000;  // written; read, it is the pixel under the pen
constexpr u32 data = 0x2001;

TEST(Leprechn, AStepDrawsItsPixelAtTheNextDataWrite) {
    BoardRig board("leprechn");
    board.write(command, 0x00);
    board.write(data, 0x35);  // right and down, pen 5
    EXPECT_EQ(board.read(command), 0) << "not yet drawn";
    board.write(command, 0x08);
    board.write(data, 0x01);  // x = 1, and the step's pixel lands
    EXPECT_EQ(board.read(command), 5);
    board.draw();
    EXPECT_EQ(board.color_at(1, 1), 5u);

    board.write(command, 0x00);
    board.write(data, 0xf7);  // left and up from (1, 1), wrapping neither
    board.write(data, 0x47);  // no step: pen 7 where the pen stands, and the last lands
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 7u);
}

TEST(Leprechn, TheFillCommandPaintsEveryPixel) {
    BoardRig board("leprechn");
    board.write(command, 0x18);
    board.write(data, 3);
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{0, 255, 0, 255}));
    board.write(0x2800, 0x10);
    EXPECT_EQ(board.read(0x2801), 0xff) << "no port answers that select";
}

TEST(Leprechn, EveryControlReachesTheInputSelector) {
    BoardRig board("leprechn");
    const auto missed = controls_out_of_reach<u8>(board, [&] {
        std::vector<u8> values;
        for (const u8 select : {u8{0x01}, u8{0x02}, u8{0x04}, u8{0x08}}) {
            board.write(0x2800, select);
            values.push_back(board.read(0x2801));
        }
        return values;
    });
    EXPECT_TRUE(missed.empty()) << testing::PrintToString(missed);
}

}  // namespace
}  // namespace vesk
