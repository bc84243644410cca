#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Characters whose every pixel is the last pen of their set, colour tables that count up from 1,
// so that no entry but colour 0's is clear, and a palette of distinct colours.
void solid_characters(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0xff);
    } else if (region == REGION_TYPE_PROMS) {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i < 0x20 ? i : 1 + (i & 7));
    }
}

constexpr u32 fg_cell = 0xf000, fg_attr = 0xf400, bg_cell = 0xf800, bg_attr = 0xfc00;

// Solid characters in every cell, whose tables give the foreground colour 3 and the background 5.
TEST(BankPanic, ThePriorityRegisterPutsTheBackgroundInFrontOnlyAtTwo) {
    BoardRig board("bankp", [](const RomFile& file, std::span<u8> bytes) {
        solid_characters(file, bytes);
        if (file.region->region == REGION_TYPE_PROMS) {
            for (u32 i = 0; i < 128; ++i) bytes[0x20 + i] = 3;   // the foreground: colour 3
            for (u32 i = 0; i < 128; ++i) bytes[0x120 + i] = 5;  // the background: colour 5
        }
    });
    board.write(fg_cell + 33, 1);
    board.write(bg_cell + 33, 1);
    for (const auto& [priority, front] : {std::pair{0, 3u}, {1, 3u}, {2, 5u}, {3, 3u}}) {
        board.out(0x07, u8(priority));
        board.draw();
        EXPECT_EQ(board.color_at(8 + 24, 8 + 16), front) << "priority " << priority;
    }
}

TEST(BankPanic, ColourZeroOfTheTableIsClearAndTheForegroundScrolls) {
    BoardRig board("bankp", [](const RomFile& file, std::span<u8> bytes) {
        solid_characters(file, bytes);
        if (file.region->region == REGION_TYPE_PROMS) {
            for (u32 i = 0; i < 128; ++i) bytes[0x20 + i] = i < 4 ? 0 : 9;
            for (u32 i = 0; i < 128; ++i) bytes[0x120 + i] = 6;
        }
    });
    // A foreground cell in colour 0 shows the background through it; one in colour 1 covers it.
    board.write(fg_cell + 2 * 32 + 4, 0);
    board.write(fg_attr + 2 * 32 + 4, 0 << 3);
    board.write(fg_cell + 2 * 32 + 5, 0);
    board.write(fg_attr + 2 * 32 + 5, 1 << 3);
    board.draw();
    EXPECT_EQ(board.color_at(4 * 8, 2 * 8), 6u);
    EXPECT_EQ(board.extent_of(9), (Rectangle{5 * 8, 5 * 8 + 7, 2 * 8, 2 * 8 + 7}));

    board.out(0x05, 3);
    board.draw();
    EXPECT_EQ(board.extent_of(9), (Rectangle{5 * 8 - 3, 5 * 8 + 4, 2 * 8, 2 * 8 + 7}));

    // Turned over, the whole picture turns about the middle of what shows (columns 24-247, lines
    // 16-239): the scrolled cell's columns 37-44 go to 271 less them, 227-234, and its lines 16-23
    // to 255 less them, 232-239.
    board.out(0x07, 0x20);
    board.draw();
    EXPECT_EQ(board.extent_of(9), (Rectangle{227, 234, 232, 239}));
}

TEST(BankPanic, TheColourBytesPickCodeColourAndFlipOfEachLayer) {
    BoardRig board("bankp", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_PROMS) {
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i < 0x20 ? i : i & 15);
        }
        // Only the last character of each set has a pixel, in its top left corner.
        if (file.region->region == REGION_TYPE_GFX1) bytes[0x3ff * 16 + 8] = 0x11;
        if (file.region->region == REGION_TYPE_GFX2) {
            for (int plane = 0; plane < 3; ++plane) bytes[plane * 0x4000 + 0x7ff * 8] = 0x01;
        }
    });
    board.write(fg_cell + 3 * 32 + 4, 0xff);
    board.write(fg_attr + 3 * 32 + 4, 0x03 | 2 << 3);  // code 0x3ff, colour 2: pen 3 is entry 11
    board.write(bg_cell + 4 * 32 + 6, 0xff);
    board.write(bg_attr + 4 * 32 + 6, 0x07 | 1 << 4 | 0x08);  // code 0x7ff, colour 1, flipped
    board.draw();
    EXPECT_EQ(board.extent_of(11), (Rectangle{4 * 8, 4 * 8, 3 * 8, 3 * 8}));
    EXPECT_EQ(board.extent_of(15), (Rectangle{6 * 8 + 7, 6 * 8 + 7, 4 * 8, 4 * 8}));
}

TEST(BankPanic, PaletteAndSwitches) {
    BoardRig board("bankp", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_PROMS) bytes[7] = 0b10'011'101;
    });
    EXPECT_EQ(palette_get_color(7), (Rgb{33 + 151, 33 + 71, 151}));
    EXPECT_EQ(board.in(0x04), 0xc0);
    EXPECT_EQ(board.in(0x00), 0x00);
}

}  // namespace
}  // namespace vesk
