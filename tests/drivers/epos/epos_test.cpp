/*
 * Pokes one board's video RAM, output port and colour PROM, then checks the drawn pens, lamp and
 * coin state, palette and input ports.
 */
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Epos, AByteIsTwoPixelsInTheChosenHalfOfThePalette) {
    BoardRig board("suprglob");
    board.write(0x8000 + 136, 0x21);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{0, 0, 1, 1}));
    EXPECT_EQ(board.extent_of(2), (Rectangle{1, 1, 1, 1}));

    // Video RAM is not rewritten: the same pen 2 now shows as 18, and pixels left at 0 become 16.
    board.out(0x01, 0x0e);
    board.draw();
    EXPECT_EQ(board.color_at(1, 1), 16u + 2);
    EXPECT_EQ(board.color_at(271, 235), 16u);
    EXPECT_EQ(led_state, 0b10u);
    EXPECT_EQ(coin_counts[0], 1u);
}

TEST(Epos, ColoursAndSwitches) {
    BoardRig board("suprglob", [](const RomFile& file, std::span<u8> bytes) {
        // Red is bits 7-5, green 4-2, blue 1-0: 101 gives 0x92 + 0x23, 011 gives 0x4a + 0x23.
        if (file.region->region == REGION_TYPE_PROMS) bytes[31] = 0b101'011'10;
    });
    EXPECT_EQ(palette_get_color(31), (Rgb{0x92 + 0x23, 0x4a + 0x23, 0xad}));
    EXPECT_EQ(board.in(0), 0x00);
    EXPECT_EQ(board.in(1), 0x3e);
    EXPECT_EQ(board.in(2), 0xff);
}

}  // namespace
}  // namespace vesk
