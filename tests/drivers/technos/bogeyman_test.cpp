// Bogey Manor: the background cell an attribute write redraws, the text's colours by code, the
// sprites drawn in pairs, the inverted palette RAM and the AY strobe's own latch.
#include <gtest/gtest.h>

#include "audio/psg/ay8910.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 text = 0x1800, background = 0x2000, sprites = 0x2800;
constexpr u32 background_colors = 144;

TEST(Bogeyman, AnAttributeWriteRedrawsTheCellOfItsCode) {
    BoardRig board("bogeyman", graphics_of(0x00));
    board.write(background + 17, 0x05);  // row 1, column 1
    board.draw();
    EXPECT_EQ(board.color_at(16, 16), background_colors);
    board.write(background + 0x100 + 17, 3 << 1);  // colour 3
    board.draw();
    EXPECT_EQ(board.color_at(16, 16), background_colors + 3 * 8);
}

TEST(Bogeyman, TheTextsColourFollowsFromItsCode) {
    BoardRig board("bogeyman", graphics_of(0x00));
    struct Case {
        u32 code;
        int set;
        u32 color;
    };
    const Case cases[] = {{53, 0, 1}, {54, 0, 0}, {528, 1, 1}, {527, 1, 0}};
    for (u32 n = 0; const Case& c : cases) {
        const u32 cell = 2 * 32 + 4 * n++;  // row 2
        board.write(text + cell, u8(c.code));
        board.write(text + 0x400 + cell, u8(c.code >> 8));
        EXPECT_EQ(corner_of({.set = c.set, .code = c.code & 0x1ff, .color = c.color}),
                  pixel(8 * int(cell & 31), 16))
            << c.code;
    }
}

TEST(Bogeyman, TextCodeZeroIsNeverDrawn) {
    BoardRig board("bogeyman", graphics_of(0x00));
    fill_element(0, 0, 5);
    board.write(text + 0x400 + 2 * 32, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), background_colors);
}

// A pair is drawn 16 lines higher than a single sprite, its second code below the first. The
// x flip is the other way round.
TEST(Bogeyman, ASpritePairStandsOnItsPlace) {
    BoardRig board("bogeyman", graphics_of(0x00));
    board.write_bytes(sprites + 4, {0x01 | 0x10 | 0x40 | 0x08, 0x20, 0xd0, 0x50});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x120, .color = 1}), pixel(0x50 + 15, 16));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x121, .color = 1}), pixel(0x50 + 15, 32));
}

TEST(Bogeyman, PaletteRamIsStoredInverted) {
    BoardRig board("bogeyman");
    board.write(0x3000, 0xff);
    board.write(0x3001, 0x00);
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(palette_get_color(1), (Rgb{255, 255, 71 + 151}));  // blue has two bits
}

TEST(Bogeyman, TheStrobeHandsTheChipsItsOwnLatch) {
    BoardRig board("bogeyman");
    board.write(0x3801, 5);
    board.write(0x3800, 0x30);
    board.write(0x3800, 0x00);  // select register 5
    board.write(0x3801, 0x07);
    board.write(0x3800, 0x20);
    board.write(0x3800, 0x00);  // data
    EXPECT_EQ(AY8910_read(0), 0x07);
}

}  // namespace
}  // namespace vesk
