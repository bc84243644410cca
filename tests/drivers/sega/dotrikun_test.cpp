/*
 * Writes one-bit video RAM and the colour port, then checks the lit pixels and palette.
 */
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(DottoriKun, EachBitIsABlockOfFourPixelsInTheColoursOfThePort) {
    BoardRig board("dotrikun");
    board.write(0x8000 + 2 * 16 + 3, 0x81);  // row 2, bytes 3: dots 24 and 31
    // Bits 0-2 are pen 1's red, green and blue, bits 3-5 pen 0's.
    board.out(0x00, 0b101'011);
    board.draw();
    // Dots double both ways: dot 24 starts at x 48, dot 31 ends at 63.
    EXPECT_EQ(board.extent_of(1), (Rectangle{48, 63, 4, 5}));
    EXPECT_EQ(board.color_at(48, 4), 1u);
    EXPECT_EQ(board.color_at(50, 4), 0u);
    EXPECT_EQ(board.color_at(62, 5), 1u);
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 0, 255}));
    EXPECT_EQ(palette_get_color(1), (Rgb{255, 255, 0}));
}

TEST(DottoriKun, BytesBelowLine191AreNotSeen) {
    BoardRig board("dotrikun");
    for (u32 offset = 0x600; offset < 0x800; ++offset) board.write(0x8000 + offset, 0xff);
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
    // Row 95's last byte, bit 0: dot 127.
    board.write(0x85ff, 0x01);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{254, 255, 190, 191}));
}

}  // namespace
}  // namespace vesk
