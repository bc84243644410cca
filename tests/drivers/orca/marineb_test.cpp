#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Characters are solid pen 3, sprites clear.
void solid_characters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x00);
}

constexpr u32 colorram = 0x9000;

// Cells of row 10 in columns 0 and 30 in colour 1; the others keep colour 0.
BoardRig& mark_two_cells(BoardRig& board) {
    board.write(colorram + 32 * 10, 0x01);
    board.write(colorram + 32 * 10 + 30, 0x01);
    board.write(0x9800, 8);  // the column scroll
    return board;
}

// Marine Boy scrolls its 24 left columns; with the screen flipped in y, its 24 right ones.
TEST(Marineb, TheScrolledColumnsFollowTheFlip) {
    BoardRig board("marineb", solid_characters);
    mark_two_cells(board);
    board.draw();
    EXPECT_EQ(board.extent_of(4 + 3), (Rectangle{0, 247, 72, 87}));
    EXPECT_EQ(board.color_at(0, 72), 4 + 3u);
    EXPECT_EQ(board.color_at(0, 80), 3u);
    EXPECT_EQ(board.color_at(240, 80), 4 + 3u);

    board.write(0xa001, 1);  // flip y
    board.draw();
    EXPECT_EQ(board.color_at(0, 21 * 8), 4 + 3u);
    EXPECT_EQ(board.color_at(240, 21 * 8 + 8), 4 + 3u);
    EXPECT_EQ(board.color_at(240, 21 * 8), 3u);
}

// Springer's latches flip on 0; the palette bank takes effect on every cell at once.
TEST(Marineb, SpringerFlipsOnZeroAndTheBankRedrawsAll) {
    BoardRig board("springer", solid_characters);
    mark_two_cells(board);
    board.write(0xa001, 1);
    board.draw();
    EXPECT_EQ(board.color_at(0, 80), 4 + 3u);
    board.write(0xa001, 0);
    board.draw();
    EXPECT_EQ(board.color_at(0, 21 * 8), 4 + 3u);

    board.write(0x9a00, 1);
    board.draw();
    EXPECT_EQ(board.color_at(0, 21 * 8), 16 * 4 + 4 + 3u);
    EXPECT_EQ(board.color_at(100, 100), 16 * 4 + 3u);
}

}  // namespace
}  // namespace vesk
