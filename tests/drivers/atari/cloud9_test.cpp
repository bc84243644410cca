// Cloud 9: the pixel port plots everywhere but stores only below the top lines, and a byte written
// to both banks paints four pixels.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Cloud9, ThePixelPortStoresBelowTheTopLines) {
    BoardRig board("cloud9");
    board.write_bytes(0x5580, {0x80, 0x00});  // x stays, y steps
    board.write_bytes(0x0000, {6, 10});
    board.write(0x0002, 0x07);  // line 10: shown, not stored
    board.write(0x0002, 0x07);  // line 11
    board.write(0x0002, 0x09);  // line 12: into bank 1 (x bit 1), the low nibble (x even)
    EXPECT_EQ(board.read(0x0000), 6);
    EXPECT_EQ(board.read(0x0001), 13);
    board.write(0x0001, 10);
    EXPECT_EQ(board.read(0x0002), 0);
    board.write(0x0001, 12);
    EXPECT_EQ(board.read(0x0002), 0x09);
    EXPECT_EQ(region_base(REGION_TYPE_CPU1)[0x10000 + 12 * 64 + 1], 0x09);
    EXPECT_EQ(board.read(0x0000 + 12 * 64 + 1), 0x00);  // bank 0 is not touched

    board.write(0x5584, 0x80);       // both banks
    board.write(40 * 64 + 2, 0x3a);  // line 40, x 8
    board.draw();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(board.color_at(8 + x, 40), x % 2 ? 3u : 10u) << x;
    EXPECT_EQ(region_base(REGION_TYPE_CPU1)[0x10000 + 40 * 64 + 2], 0x3a);
}

// The bit-mode registers and bank 1 lie outside the RAM of the CPU's map, and a state holds them.
TEST(Cloud9, AStateHoldsTheBitModeRegistersAndBank1) {
    BoardRig board("cloud9");
    board.write_bytes(0x5580, {0x80, 0x80});  // neither register steps
    board.write_bytes(0x0000, {6, 40});       // bank 1 (x bit 1), the low nibble
    board.write(0x0002, 0x09);
    const std::vector<u8> saved = state_image_save();

    board.write(0x0002, 0x03);
    board.write_bytes(0x0000, {9, 50});
    ASSERT_TRUE(state_image_load(saved));
    EXPECT_EQ(board.read(0x0000), 6);
    EXPECT_EQ(board.read(0x0001), 40);
    EXPECT_EQ(board.read(0x0002), 0x09);
}

}  // namespace
}  // namespace vesk
