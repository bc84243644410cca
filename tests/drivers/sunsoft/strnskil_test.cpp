#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every band of the scroll map scrolls by the first register.
void first_band_everywhere(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_USER1) std::ranges::fill(bytes, 4);
}

// Colour 1 of the characters shows pens 8 to 15 with these PROMs, colour 0 pens 0 to 7.
Rectangle extent_of_colour_1(const BoardRig& board) {
    Rectangle all{255, 0, 255, 0};
    for (u32 pen = 8; pen < 16; ++pen) {
        const Rectangle extent = board.extent_of(pen);
        if (extent.min_x > extent.max_x) continue;
        all = {std::min(all.min_x, extent.min_x), std::max(all.max_x, extent.max_x),
               std::min(all.min_y, extent.min_y), std::max(all.max_y, extent.max_y)};
    }
    return all;
}

TEST(StrengthAndSkill, ARowScrollsByItsBandUnlessTheControlIs7) {
    BoardRig board("strnskil", first_band_everywhere);
    board.write(0xd000 + 2 * 69, 0x01);  // column 2, row 5: colour 1
    board.write(0xd80a, 3);
    board.write(0xd808, 0xe0);
    board.draw();
    EXPECT_EQ(extent_of_colour_1(board), (Rectangle{16, 23, 40, 47}));
    board.write(0xd808, 0x00);
    board.draw();
    EXPECT_EQ(extent_of_colour_1(board), (Rectangle{12, 19, 40, 47}));
}

// Ikki's sprite lookup counts down from 255; a pen 7 of 0xff marks where no sprite lies.
TEST(Ikki, ASpritesLookupOf0xffIsColour0UnlessItIsPen7) {
    BoardRig board("ikki", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_PROMS && file.entry->offset == 0x300) {
            std::ranges::fill(bytes, 0xff);
            bytes[1] = 0x0f;
        }
    });
    EXPECT_EQ(Machine->lookup_colortable[0], 0);
    EXPECT_EQ(Machine->lookup_colortable[1], 255 - 0x0f);
    EXPECT_EQ(Machine->lookup_colortable[7], 256);
    EXPECT_EQ(Machine->lookup_colortable[15], 256);
}

// With every column scrolling, a scroll past the columns' 176 pixels moves some of them off the
// screen, and what no column covers shows pen 0, not what the frame before drew there.
TEST(Ikki, WhatNoColumnCoversShowsPen0) {
    BoardRig board("ikki", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_USER1) std::ranges::fill(bytes, 2);
    });
    for (u32 i = 0; i < 0x800; ++i) board.write(0xd000 + i, u8(i));
    board.draw();
    bool drawn = false;
    for (int y = 16; y < 240; ++y) drawn |= board.color_at(200, y) != 0;
    ASSERT_TRUE(drawn);

    board.write(0xe00b, 200);
    board.draw();
    for (int y = 16; y < 240; ++y) {
        for (int x = 176; x < 248; ++x) ASSERT_EQ(board.color_at(x, y), 0u) << x << ", " << y;
    }
}

}  // namespace
}  // namespace vesk
