#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Every pixel of the second graphics ROMs is pen 1, which takes its colour code's own colour;
// the first ROMs are blank, so the foreground and the sprites of element 2 show nothing.
void pen_one_in_gfx2(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x00);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x11);
}

void set_scroll(BoardRig& board, u8 x, u8 y) {
    board.write(0xc002, 7), board.write(0xc000, 0xc0);  // both ports drive
    board.write(0xc002, 14), board.write(0xc000, x);
    board.write(0xc002, 15), board.write(0xc000, y);
}

TEST(Nova2001, SpriteCodeBitSevenChoosesTheSecondRoms) {
    BoardRig board("nova2001", pen_one_in_gfx2);
    board.write(0xbfff, 0x01);  // not flipped
    board.write_bytes(0xb000, {0x85, 100, 100, 0x03});
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{100, 115, 100, 115}));

    board.write(0xb000, 0x05);  // the blank first ROMs
    board.draw();
    EXPECT_TRUE(board.extent_of(3).empty());

    board.write(0xb000, 0x85);
    board.write(0xbfff, 0x00);  // flipped
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{140, 155, 140, 155}));
}

// The background's colours are the second half of the table: 16 on from the code's.
TEST(Nova2001, BackgroundScrollsAgainstSeven) {
    BoardRig board("nova2001", pen_one_in_gfx2);
    board.write(0xbfff, 0x01);
    board.write(0xac00 + 5 * 32 + 2, 0x05);  // column 2, row 5
    set_scroll(board, 7, 0);
    board.draw();
    EXPECT_EQ(board.extent_of(16 + 5), (Rectangle{16, 23, 40, 47}));

    set_scroll(board, 0, 8);
    board.draw();
    EXPECT_EQ(board.extent_of(16 + 5), (Rectangle{23, 30, 32, 39}));

    // Flipped, the cell is mirrored to column 29, row 26, and the scroll taken as it stands.
    board.write(0xbfff, 0x00);
    set_scroll(board, 0, 0);
    board.draw();
    EXPECT_EQ(board.extent_of(16 + 5), (Rectangle{232, 239, 208, 215}));
}

}  // namespace
}  // namespace vesk
