#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Graphics ROM bytes of four pixels: bit n + 4 is pixel n's high bit, bit n its low bit. The
// halves are 8 KB, of two 4 KB ROMs each.
void two_halves(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return;
    if (file.entry->offset == 0x0000) bytes[0] = 0x21;  // the first half's pixels 1, 2, 0, 0
    if (file.entry->offset == 0x2000) bytes[0] = 0x84;  // the second half's 0, 0, 1, 2
}

// The blitter copies the first half of the graphics ROM to plane 1 and the second to plane 0,
// and gives the program back its own plane bank and graphics window.
TEST(Kangaroo, TheBlitterCopiesEachHalfOfTheGraphicsToItsPlane) {
    BoardRig board("kangaroo", two_halves);
    board.write(0xe808, 0x02);  // plane 0 only
    board.write_bytes(0xe800, {0x00, 0xc0, 0x10, 0x80, 0x00, 0x00});
    board.draw();
    // The first layer's pixel 4 is dim colour 4, 8 bright colour 0, 1 and 2 dim colours 1 and 2.
    EXPECT_EQ(board.color_at(0, 16), 8u + 4);
    EXPECT_EQ(board.color_at(1, 16), 0u);
    EXPECT_EQ(board.color_at(2, 16), 8u + 1);
    EXPECT_EQ(board.color_at(3, 16), 8u + 2);
    EXPECT_EQ(board.read(0xc000), 0x84);

    board.write(0x8010, 0xff);  // fills plane 0 alone
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 8u + 7);
    EXPECT_EQ(board.color_at(1, 16), 3u);
    EXPECT_EQ(board.color_at(2, 16), 8u + 3);
}

// The second layer shows in front unless bit 0 of the plane bank puts it behind, where the
// first layer is not transparent; the first layer alone scrolls.
TEST(Kangaroo, LayersScrollAndChangePlaces) {
    BoardRig board("kangaroo");
    board.write(0xe808, 0x0c);  // planes 2 and 3
    board.write(0x8010, 0x01);  // pixel 0: second layer 0b0101, dim colour 5
    board.write(0xe808, 0x03);  // planes 0 and 1
    board.write(0x8010, 0x01);  // pixel 0: first layer 0b0101
    board.write(0xe808, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 16u + 5);
    board.write(0xe808, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 8u + 5);

    board.write(0xe807, 3);  // right by three
    board.write(0xe806, 2);  // and down by two
    board.draw();
    EXPECT_EQ(board.color_at(3, 18), 8u + 5);
    EXPECT_EQ(board.color_at(0, 16), 16u + 5);
}

}  // namespace
}  // namespace vesk
