#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 plane1 = 0xe800, colors = 0xf000, videoram = 0xe000;

// Character 1 solid in pen 1, whose colour is 2 once the colour RAM is written; the empty
// character 0 shows pen 0, its colour written 0.
void solid_character(BoardRig& board, u8 flags = 0) {
    board.out(0xbf, u8(0x02 | flags));  // colour writes enabled
    board.write(colors, 0x00);
    board.write(colors + 1, 0x3f);
    for (u32 row = 0; row < 8; ++row) board.write(plane1 + 8 + row, 0xff);
    board.write(videoram, 1);
}

TEST(G80Raster, ACharacterIsDecodedFromRamAndFlipsToTheFarCorner) {
    BoardRig board("005");
    solid_character(board);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 2u);
    EXPECT_EQ(board.color_at(251, 219), 0u);

    board.out(0xbf, 0x03);  // flipped
    board.draw();
    EXPECT_EQ(board.color_at(251, 219), 2u);
    EXPECT_EQ(board.color_at(3, 3), 0u);
}

TEST(G80Raster, ANewShapeShowsAfterTheRefreshBitAndColourZeroIsClear) {
    BoardRig board("005");
    solid_character(board);
    board.draw();
    for (u32 row = 0; row < 8; ++row) board.write(plane1 + 8 + row, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 2u);  // the cell is not redrawn yet
    board.out(0xbf, 0x06);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 0u);

    for (u32 row = 0; row < 8; ++row) board.write(plane1 + 8 + row, 0xff);
    board.out(0xbf, 0x06);
    board.write(colors + 1, 0x00);  // a colour of 0: the pen shows pen 0
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 0u);

    board.out(0xbf, 0x00);  // writes disabled: the palette keeps its colour
    board.write(colors + 1, 0x3f);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 0u);
}

// The layer still shows a shape the CPU has changed, and a loaded state shows it as the saved run
// did; a shape changed and shown after the save is the old one again once the state is loaded.
TEST(G80Raster, ALoadedStateShowsTheLayerAsItStood) {
    BoardRig board("005");
    solid_character(board);
    board.draw();
    for (u32 row = 0; row < 8; ++row) board.write(plane1 + 8 + row, 0x00);
    const std::vector<u8> stale = state_image_save();
    ASSERT_TRUE(state_image_load(stale));
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 2u);

    board.out(0xbf, 0x06);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 0u);
    for (u32 row = 0; row < 8; ++row) board.write(plane1 + 8 + row, 0xff);
    const std::vector<u8> blank = state_image_save();
    board.out(0xbf, 0x06);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 2u);
    ASSERT_TRUE(state_image_load(blank));
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 0u);
}

TEST(SpaceOdyssey, TheFillColourCoversTheBackground) {
    BoardRig board("spaceod");
    board.out(0xbf, 0x02);
    board.write(colors, 0x00);  // the empty characters clear
    board.out(0x0d, 5);
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), 70u);
    board.out(0x0b, 0);
    for (int step = 0; step < 1024; ++step) board.out(0x0a, 0);  // round to where it began
    board.draw();
    int filled = 0;
    for (int y = 0; y < 224; y += 8) {
        for (int x = 0; x < 256; x += 8) filled += board.color_at(x, y) == 70;
    }
    EXPECT_LT(filled, 32 * 28);
}

}  // namespace
}  // namespace vesk
