// Bagman: the blank screen, the second character ROMs and the ninth code bit that the attributes
// choose, and the sprites kept in the colour RAM.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// The attributes base serves twice: one byte per cell, and four-byte sprite entries from its
// start.
constexpr u32 codes = 0x9000, attributes = 0x9800, video_enable = 0xa003;

// Column 5, row 10.
constexpr u32 cell = 10 * 32 + 5;

TEST(Bagman, TheAttributesChooseTheCharactersSetAndNinthBit) {
    struct Case {
        u8 attributes;
        int set;
        u32 code;
    };
    // Bits 4 and 5 act independently while the low bits keep colour 3: 0x33 is set 2 (bit 4), code
    // 0x21 + 0x100 (bit 5).
    for (const Case& c :
         {Case{0x03, 0, 0x021}, Case{0x23, 0, 0x121}, Case{0x13, 2, 0x021}, Case{0x33, 2, 0x121}}) {
        BoardRig board("bagman", graphics_of(0x00));
        board.write(video_enable, 1);
        board.write(codes + cell, 0x21);
        board.write(attributes + cell, c.attributes);
        EXPECT_EQ(corner_of({.set = c.set, .code = c.code, .color = 3}), pixel(40, 80))
            << int(c.attributes);
    }
}

TEST(Bagman, PickinHasNoSecondCharacterSet) {
    BoardRig board("pickin", graphics_of(0x00));
    board.write(video_enable, 1);
    board.write(0x8800 + cell, 0x21);
    // Bit 4 is set here too, yet the cell must still come from set 0.
    board.write(attributes + cell, 0x13);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x021, .color = 3}), pixel(40, 80));
}

TEST(Bagman, AScreenNotEnabledShowsOnlyPenZero) {
    BoardRig board("bagman", graphics_of(0x00));
    fill_element(0, 0x21, 1);
    board.write(codes + cell, 0x21);
    board.write(attributes + cell, 0x03);
    board.draw();
    // Colour 3 at four pens each, plus pen 1, is 13, a colour only this cell can show.
    EXPECT_TRUE(board.extent_of(3 * 4 + 1).empty());
    // The cell isn't written again, so what was stored while blanked must appear once enabled.
    board.write(video_enable, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(3 * 4 + 1), (Rectangle{40, 47, 80, 87}));
}

TEST(Bagman, SpritesLieInTheColourRamsFirstBytes) {
    BoardRig board("bagman", graphics_of(0x00));
    board.write(video_enable, 1);
    board.write_bytes(attributes + 4, {0x45, 0x25, 100, 60});  // flip x; code 0x40 + 5
    // Unflipped, the corner would be x 60; flipping a 16-pixel sprite moves it to 60 + 15 = 75,
    // and y is 240 - 100 + 1 = 141.
    EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = 5}), pixel(75, 141));
    board.write_bytes(attributes + 4, {0x05, 0x05, 0, 60});  // y 0: not drawn
    EXPECT_EQ(corner_of({.set = 1, .code = 0x05, .color = 5}), nowhere);
}

}  // namespace
}  // namespace vesk
