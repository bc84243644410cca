// Cloak & Dagger: the graphics processor draws into the hidden bitmap, six columns left of its x
// register, and reads back what is shown.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int graphics_cpu = 1;

TEST(CloakAndDagger, TheGraphicsProcessorDrawsWhatIsHidden) {
    BoardRig board("cloak");
    board.write(0x1200, 0x03, graphics_cpu);  // draw into A, cleared; show B
    board.write(0x000b, 2, graphics_cpu);     // x
    board.write(0x000f, 100, graphics_cpu);   // y
    board.write(0x000e, 5, graphics_cpu);     // colour 5, then x + 1
    board.write(0x000e, 6, graphics_cpu);

    // A read at the port of x leaves the registers, and sees the bitmap that is shown.
    board.write(0x000b, 3, graphics_cpu);
    EXPECT_EQ(board.read(0x000b, graphics_cpu), 0);
    board.write(0x1200, 0x00, graphics_cpu);  // now A is shown
    EXPECT_EQ(board.read(0x000b, graphics_cpu), 6);
    board.write(0x000b, 2, graphics_cpu);
    EXPECT_EQ(board.read(0x000b, graphics_cpu), 5);

    board.draw();
    EXPECT_EQ(board.color_at(252, 100), 16u + 5);  // x 2, six columns left, wrapped round
    EXPECT_EQ(board.color_at(253, 100), 16u + 6);

    board.write(0x1200, 0x02, graphics_cpu);  // draw into B, cleared; A stays in view
    board.draw();
    EXPECT_EQ(board.color_at(252, 100), 16u + 5);
    board.write(0x1200, 0x03, graphics_cpu);  // draw into A, cleared
    board.write(0x1200, 0x00, graphics_cpu);
    EXPECT_EQ(board.read(0x000b, graphics_cpu), 0);
}

// The LED latches take the writes; the RAM beneath keeps what it held.
TEST(CloakAndDagger, LedWritesLeaveTheirRam) {
    BoardRig board("cloak");
    board.write(0x3802, 0x12);
    board.write(0x3800, 0x34);
    board.write(0x3806, 0x56);
    EXPECT_EQ(board.read(0x3800), 0);
    EXPECT_EQ(board.read(0x3806), 0);
    EXPECT_EQ(board.read(0x3802), 0x12);
}

}  // namespace
}  // namespace vesk
