#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Bytes 11 to 15 of an entry of 16: y, x, control, code, colour.
void argus_sprite(BoardRig& board, u32 entry, u8 x, u8 y, u8 code, u8 colour) {
    const u32 at = 0xf200 + 16 * entry + 11;
    board.write_bytes(at, {y, x, 0x02, code, colour});
}

TEST(ArgusVideo, ASpriteLandsWhereItsEntrySaysAndTurnsWithTheScreen) {
    for (const auto& [game, colour_byte, colour] :
         {std::tuple{"argus", 0x03, 3}, {"valtric", 0x0b, 11}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(0xff));
        argus_sprite(board, 5, 60, 100, 0x23, u8(colour_byte));
        EXPECT_EQ(corner_of({0, 0x23, u32(colour)}), pixel(60, 100));

        board.write(0xc201, 0x80);  // flipped: the top left pixel is now the bottom right one
        EXPECT_EQ(corner_of({0, 0x23, u32(colour)}), pixel(180 + 15, 140 + 15));
    }
}

TEST(ArgusVideo, AnEmptyEntryIsNotDrawn) {
    BoardRig board("argus", graphics_of(0xff));
    board.write_bytes(0xf200 + 11, {0xf0, 60, 0x02, 0x23, 0x00});
    EXPECT_EQ(corner_of({0, 0x23, 0}), nowhere);
}

// Argus's sprites with the priority bit lie under the second background.
TEST(ArgusVideo, PrioritySpritesGoUnderTheSecondBackground) {
    BoardRig board("argus", graphics_of(0xff));
    fill_element(2, 0, 1);  // every tile of the second background is opaque
    argus_sprite(board, 0, 60, 100, 0x23, 0x0b);
    argus_sprite(board, 1, 120, 100, 0x24, 0x03);
    EXPECT_EQ(corner_of({0, 0x23, 3}), nowhere);
    EXPECT_EQ(corner_of({0, 0x24, 3}), pixel(120, 100));
}

// Butasan's slot fixes the size: slot 90 holds four parts, two by two, rising from its y.
TEST(ArgusVideo, ButasanSizesASpriteByItsSlot) {
    BoardRig board("butasan", graphics_of(0xff));
    const auto sprite = [&](u32 slot, u8 x, u8 code) {
        board.write_bytes(0xf000 + 16 * slot + 8, {0x00, 0x02, x, 0x00, 140, 0x00, code, 0x00});
    };
    sprite(90, 50, 0x40);
    EXPECT_EQ(corner_of({0, 0x40, 2}), pixel(50, 100));
    EXPECT_EQ(corner_of({0, 0x41, 2}), pixel(66, 100));
    EXPECT_EQ(corner_of({0, 0x43, 2}), pixel(66, 84));

    sprite(90, 50, 0x00);
    sprite(20, 150, 0x40);
    EXPECT_EQ(corner_of({0, 0x40, 2}), pixel(150, 100));
    EXPECT_EQ(corner_of({0, 0x41, 2}), nowhere);
}

// The generator copies a column of tiles from the map ROMs each time the scroll has moved 16
// pixels on, counting what is left over from step to step.
TEST(ArgusVideo, TheFirstBackgroundIsBuiltFromRomAsItScrolls) {
    BoardRig board("argus", [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0xff)(file, bytes);
        if (file.region->region != REGION_TYPE_USER2) return;
        for (size_t i = 0; i < bytes.size(); i += 2) bytes[i] = 5;  // every block: tile 5
    });
    fill_element(1, 5, 3);
    constexpr u32 generated = 128 + 3;
    constexpr u32 blank = 128 + 15;

    board.write(0xc300, 15);
    board.draw();
    EXPECT_EQ(board.color_at(250, 100), blank);
    board.write(0xc300, 30);  // 15 more: with the 15 left over, one column
    board.draw();
    EXPECT_EQ(board.color_at(250, 100), generated);
    EXPECT_EQ(board.color_at(230, 100), blank);
}

// The dimming register's mode takes effect at its next write.
TEST(ArgusVideo, DimmedColoursTakeTheGreyModeOfThePreviousWrite) {
    BoardRig board("argus");
    board.write(0xc800, 0xf8);  // colour 128: red 15, green 8
    board.write(0xcc00, 0x40);  // blue 4
    const auto write_dim = [&](u8 red_green, u8 blue_mode) {
        board.write(0xc47f, red_green);
        board.write(0xc4ff, blue_mode);
    };
    const auto grey = [](int level) { return Rgb{u8(level * 17), u8(level * 17), u8(level * 17)}; };

    EXPECT_EQ(palette_get_color(128), (Rgb{255, 136, 68}));
    write_dim(0x21, 0x10);
    EXPECT_EQ(palette_get_color(128), (Rgb{13 * 17, 7 * 17, 3 * 17}));
    board.write(0xc30c, 0x02);  // grey, at once
    EXPECT_EQ(palette_get_color(128), grey(7));
    write_dim(0x21, 0x12);
    EXPECT_EQ(palette_get_color(128), grey(7));
    write_dim(0x21, 0x12);
    EXPECT_EQ(palette_get_color(128), (Rgb{7 * 17, 0, 7 * 17}));
    board.write(0xc30c, 0x00);  // clearing it leaves the colours as they are
    EXPECT_EQ(palette_get_color(128), (Rgb{7 * 17, 0, 7 * 17}));
}

// Every line of the system port is high at rest, the unused ones too: Butasan's service switch
// takes one of them and leaves the others.
TEST(ArgusInputs, TheSystemPortAtRestReadsHigh) {
    for (const char* game : {"argus", "valtric", "butasan"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(board.read(0xc000), 0xff);
    }
}

}  // namespace
}  // namespace vesk
