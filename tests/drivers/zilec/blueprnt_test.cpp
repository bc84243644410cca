// Blue Print: the control register's flip and character bank, the columns' scrolls and the
// characters of high priority over the sprites, a sprite's flip y taken from the entry before it,
// and the colours made from bits.
#include <gtest/gtest.h>

#include "support/control_probe.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 codes = 0x9000, scrolls = 0xa000, sprites = 0xb000, control = 0xe000,
              attributes = 0xf000;

// Character 5 * 32 + 3 lies in column 26 and row 3; flipped, in column 5 and row 28.
constexpr u32 character = 5 * 32 + 3;

TEST(Blueprnt, TheControlRegisterFlipsTheLayerAndSwitchesItsBank) {
    struct Case {
        u8 control;
        u32 code;
        Rectangle corner;
    };
    for (const Case& c : {Case{0x06, 0x121, pixel(208, 24)}, Case{0x04, 0x121, pixel(47, 231)},
                          Case{0x02, 0x021, pixel(208, 24)}}) {
        BoardRig board("blueprnt", graphics_of(0x00));
        board.write(codes + character, 0x21);
        board.write(attributes + character, 0x05);
        board.write(control, c.control);
        EXPECT_EQ(corner_of({.set = 0, .code = c.code, .color = 5}), c.corner)
            << "control " << int(c.control);
    }
}

// Unflipped, screen column j follows the scroll byte of column 30 - j.
TEST(Blueprnt, EachColumnScrollsByItsOwnByte) {
    BoardRig board("blueprnt", graphics_of(0x00));
    board.write(control, 0x02);
    board.write(codes + character, 0x21);
    board.write(attributes + character, 0x05);
    board.write(scrolls + 30 - 26, 256 - 40);  // moves column 26 down by 40 lines
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), pixel(208, 24 + 40));
    board.write(scrolls + 30 - 25, 256 - 80);  // its neighbour's byte leaves it be
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), pixel(208, 24 + 40));
}

TEST(Blueprnt, CharactersOfHighPriorityShowOverTheSprites) {
    BoardRig board("blueprnt", graphics_of(0x00));
    board.write(control, 0x02);
    fill_element(1, 0x10, 1);  // an opaque sprite
    board.write(codes + character, 0x21);
    board.write(attributes + character, 0x05);
    board.write_bytes(sprites, {240 - 25, 0x10, 0x00, 208 - 2});  // over the character
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), nowhere);
    board.write(attributes + character, 0x85);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), pixel(208, 24));
}

// Entry 0 has no entry before it: the top bit of the byte that would be its byte 2 reads 0.
TEST(Blueprnt, ASpritesFlipYIsTheTopBitOfTheEntryBeforeIt) {
    BoardRig board("blueprnt", graphics_of(0x00));
    board.write(control, 0x02);
    board.write_bytes(sprites, {240 - 100, 0x10, 0x80, 50});
    board.write_bytes(sprites + 4, {240 - 100, 0x11, 0x40, 150});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x10}), pixel(52, 99));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x11}), pixel(152 + 7, 99 + 15));
}

// Bit 6 of the code brightens all four pens; the others mix its two fields of three bits.
TEST(Blueprnt, ACharactersCodeMakesItsFourPens) {
    struct Case {
        u8 code;
        u8 pen;
        u32 color;
    };
    for (const Case& c : {Case{0x49, 0, 8}, Case{0x49, 1, 9}, Case{0x49, 2, 9}, Case{0x49, 3, 9},
                          Case{0x0a, 0, 0}, Case{0x0a, 1, 2}, Case{0x0a, 2, 1}, Case{0x0a, 3, 3}}) {
        BoardRig board("blueprnt", graphics_of(0x00));
        board.write(control, 0x02);
        fill_element(0, 0x21, c.pen);
        board.write(codes + character, 0x21);
        board.write(attributes + character, c.code);
        board.draw();
        EXPECT_EQ(board.color_at(208, 24), c.color) << int(c.code) << " pen " << int(c.pen);
    }
}

TEST(Blueprnt, ColoursAreWholeGunsDimmedByBitThree) {
    BoardRig board("blueprnt");
    EXPECT_EQ(palette_get_color(9), (Rgb{0xbf, 0, 0}));
    EXPECT_EQ(palette_get_color(1), (Rgb{0xff, 0, 0}));
    EXPECT_EQ(palette_get_color(7), (Rgb{0xff, 0xff, 0xff}));
    EXPECT_EQ(palette_get_color(4), (Rgb{0, 0xff, 0}));
    EXPECT_EQ(palette_get_color(2), (Rgb{0, 0, 0xff}));
}

TEST(Blueprnt, EveryControlReachesTheProgram) {
    for (const char* game : {"blueprnt", "saturn"}) {
        BoardRig board(game);
        const auto missed = controls_out_of_range<u8>(board, 0xc000, 0xc002);
        EXPECT_TRUE(missed.empty()) << game << ": " << testing::PrintToString(missed);
    }
}

}  // namespace
}  // namespace vesk
