#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Every pixel of the characters pen 1, every sprite pixel pen 2.
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0x11);
    } else if (region == REGION_TYPE_GFX3) {
        std::ranges::fill(bytes, 0x22);
    } else {
        patterned_rom(file, bytes);
    }
}

// Each byte of the shown page is two pixels, the left one in its high half, 16 lines down.
TEST(Superqix, TheShownBitmapPageLiesOverTheCharacters) {
    BoardRig board("superqix", solid_graphics);
    board.out(0x0800 + 5 * 128 + 3, 0x70);
    board.draw();
    EXPECT_EQ(board.color_at(6, 21), 7u);
    EXPECT_EQ(board.color_at(7, 21), 1u);  // pen 0 of the bitmap lets the character through

    board.out(0x8800 + 5 * 128 + 3, 0x09);
    board.out(0x0410, 0x04);  // show the second page
    board.draw();
    EXPECT_EQ(board.color_at(6, 21), 1u);
    EXPECT_EQ(board.color_at(7, 21), 9u);
}

// Characters of colour bit 3 are drawn again over the sprites.
TEST(Superqix, ACharacterWithColourBit3StandsAboveTheSprites) {
    BoardRig board("superqix", solid_graphics);
    board.write_bytes(0xe000, {0x00, 0x20, 0x20, 0x00});  // a sprite at (32, 32), colour 0
    board.draw();
    EXPECT_EQ(board.color_at(40, 40), 2u);
    board.write(0xec00 + 5 * 32 + 5, 0x08);  // the character at (40, 40)
    board.draw();
    EXPECT_EQ(board.color_at(40, 40), 1u);
}

}  // namespace
}  // namespace vesk
