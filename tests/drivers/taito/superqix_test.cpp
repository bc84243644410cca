#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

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

// Character 1 of the first banked set and sprite 1 with rows that count their pens up: the
// character's row 0 pens 1 to 8, the sprite's row 0 pens 1 to 8 and then 9 to 15 and 1, each
// pixel a nibble, the left one high, the sprite's right half 256 bits on.
RomFiller counted_rows() {
    return graphics_with({{REGION_TYPE_GFX2, 32, {0x12, 0x34, 0x56, 0x78}},
                          {REGION_TYPE_GFX3, 128, {0x12, 0x34, 0x56, 0x78}},
                          {REGION_TYPE_GFX3, 160, {0x9a, 0xbc, 0xde, 0xf1}}});
}

TEST(Superqix, ACharactersAndASpritesPixelsAndPlace) {
    constexpr int sprite_pens[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1};
    struct Case {
        u8 attributes;  // colour 3, bit 2 flips x
        int x0, dx;
    };
    for (const Case c : {Case{0x30, 100, 1}, Case{0x34, 115, -1}}) {
        BoardRig board("superqix", counted_rows());
        board.write(0xe800 + 4 * 32 + 3, 0x01);  // column 3, row 4: (24, 32)
        board.write(0xec00 + 4 * 32 + 3, 0x20);  // colour 2, from the banked set
        board.write_bytes(0xe000, {0x01, 100, 120, c.attributes});
        board.draw();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.color_at(24 + i, 32), u32(32 + 1 + i)) << "character pixel " << i;
        }
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(board.color_at(c.x0 + c.dx * i, 120), u32(48 + sprite_pens[i]))
                << "attributes " << int(c.attributes) << " sprite pixel " << i;
        }
    }
}

// Each byte of the shown page is two pixels, the high nibble on the left, 128 bytes a line from
// line 16; bit 2 of port 0x410 shows the second page, which is drawn whole when it is shown.
TEST(Superqix, TheShownPagesPixelsLandWhereTheirByteSays) {
    BoardRig board("superqix", graphics_of(0x00));
    const u32 offset = 10 * 128 + 20;  // line 10, pixels 40 and 41
    board.out(0x0800 + offset, 0x5a);
    board.out(0x8800 + offset, 0xc3);
    board.draw();
    EXPECT_EQ(board.color_at(40, 26), 5u);
    EXPECT_EQ(board.color_at(41, 26), 10u);
    board.out(0x0410, 0x04);
    board.draw();
    EXPECT_EQ(board.color_at(40, 26), 12u);
    EXPECT_EQ(board.color_at(41, 26), 3u);
}

}  // namespace
}  // namespace vesk
