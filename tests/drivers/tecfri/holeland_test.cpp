// Hole Land's doubled sprites and palette offset, and Crazy Rally's column-major layer.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Entries start at byte 3 of sprite RAM; Hole Land doubles both coordinates.
TEST(Holeland, SpritesAreDoubledAndTakeThePaletteOffset) {
    BoardRig board("holeland", graphics_of(0));
    board.write_bytes(0xf003, {0x10, 0x85, 0x20, 0x34});
    // Flipped in x, the element's top left pixel is the rightmost of its 32 x 2 columns.
    EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 3}), pixel(95, 440));

    board.write(0xc000, 1);
    board.write(0xc001, 1);
    EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 3}), nowhere);
    EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 3 + 48}), pixel(95, 440));
}

// Attribute bit 4 puts pen 0 behind the sprites and pens 1-3 in front of them.
TEST(Holeland, SplitGroupOneSendsPenZeroToTheBack) {
    BoardRig board("holeland", graphics_of(0xff));  // the tiles' ROM is inverted: all pen 0
    board.write(0xe000 + 32 * 4 + 4, 0x10);         // tile (4, 4): group 1, colour 1
    board.write_bytes(0xf003, {u8(236 - 32), 0x01, 32, 0x20});
    fill_element(1, 1, 2);
    board.draw();
    EXPECT_EQ(board.color_at(70, 70), 2u * 4 + 2);  // the sprite covers the tile's pen 0
    fill_element(0, 0, 1);
    board.draw();
    EXPECT_EQ(board.color_at(70, 70), 1u * 4 + 1);  // pen 1 stands in front
}

TEST(Crzrally, TheLayerIsLaidOutByColumns) {
    BoardRig board("crzrally", graphics_of(0xff));
    fill_element(0, 0x105, 1);
    // Column 1, row 2 is byte 32 + 2.
    board.write(0xe400 + 34, 0x05);
    board.write(0xe000 + 34, 0x21);  // code bit 8, colour 2
    board.draw();
    EXPECT_EQ(board.color_at(8, 16), 2u * 4 + 1);
}

}  // namespace
}  // namespace vesk
