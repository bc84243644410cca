// Astro Fighter's video: each byte of the bitmap keeps the colour that the latch held when it was
// written.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Byte 0x110 shows at x 8-15 of line 239, byte 0x210 at x 16-23.
TEST(Astrof, ABytesColourIsTheLatchsWhenItWasWritten) {
    BoardRig board("astrof");
    board.write(0x8003, 0x02);
    board.write(0x4110, 0xff);
    board.write(0x8003, 0x04);
    board.write(0x4210, 0x0f);
    board.draw();
    EXPECT_EQ(board.color_at(8, 239), 3u);
    EXPECT_EQ(board.color_at(15, 239), 3u);
    EXPECT_EQ(board.color_at(16, 239), 5u);  // bit 0 is the byte's first pixel
    EXPECT_EQ(board.color_at(20, 239), 4u);  // a clear bit takes the colour itself
}

}  // namespace
}  // namespace vesk
