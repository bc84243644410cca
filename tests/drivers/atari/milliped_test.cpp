// Millipede: while the program reads its joysticks, the trackball keeps the direction it had.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Millipede, TheJoysticksKeepTheTrackballsDirection) {
    BoardRig board("milliped");
    board.write(0x2505, 0);  // the joysticks
    EXPECT_EQ(board.read(0x2000), u8(input_port_read(0)));
    EXPECT_EQ(board.read(0x2001), u8(input_port_read(1)));
    board.write(0x2505, 1);  // the trackball: its counter, with the switches' bits 4-6
    EXPECT_EQ(board.read(0x2000) & 0x7f, (input_port_read(0) & 0x70) | (input_port_read(6) & 0x0f));
}

// Each gun's bits count when they are 0.
TEST(Millipede, ColoursCountTheirZeroBits) {
    BoardRig board("milliped");
    board.write(0x2480 + 5, 0x69);
    EXPECT_EQ(palette_get_color(5), (Rgb{151, 151, 71 + 151}));
}

}  // namespace
}  // namespace vesk
