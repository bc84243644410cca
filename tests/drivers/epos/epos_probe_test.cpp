// The Epos bitmap board at the edges of its windows: the four input ports, the work RAM, and the
// video RAM, 136 bytes a line with two pixels a byte (the low nibble on the left), from its first
// byte to the last one the screen shows (line 235, dots 270 and 271) and the RAM's last byte.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"

namespace vesk {
namespace {

TEST(EposDecodeProbe, EachPortAndRamAtItsEdges) {
    for (const char* game : {"suprglob", "igmo"}) {
        expect_port_reads(game, {{0x00, 0, false, true},
                                 {0x01, 1, false, true},
                                 {0x02, 2, false, true},
                                 {0x03, 3, false, true}});
    }
    const CpuWindowCase cases[] = {
        read_back("suprglob",
                  {{0, 0x7800, 0x11}, {0, 0x7fff, 0x12}, {0, 0x8000, 0x13}, {0, 0xffff, 0x14}}),
    };
    expect_cpu_windows(cases);
}

TEST(EposDecodeProbe, TheFirstAndLastBytesShownLandAtTheScreensCorners) {
    BoardRig board("suprglob");
    board.write(0x8000, 0x43);
    board.write(0x8000 + 235 * 136 + 135, 0x65);
    board.write(0x8000 + 235 * 136 + 136, 0x77);  // line 236, below the screen
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 3u);
    EXPECT_EQ(board.color_at(1, 0), 4u);
    EXPECT_EQ(board.color_at(270, 235), 5u);
    EXPECT_EQ(board.color_at(271, 235), 6u);
    EXPECT_EQ(board.extent_of(7), (Rectangle{272, -1, 236, -1})) << "shown nowhere";
}

}  // namespace
}  // namespace vesk
