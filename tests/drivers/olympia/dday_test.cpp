#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The background is pen 4, of its back half; the foreground's tiles and searchlight tile 1 are
// solid; the searchlight maps all have bit 7 set.
void solid_foreground(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0x00);
        std::fill_n(bytes.begin(), bytes.size() / 3, 0xff);
    }
    if (region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x00);
    if (region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0xff);
    if (region == REGION_TYPE_GFX4) {
        std::ranges::fill(bytes, 0x00);
        std::fill_n(bytes.begin() + 8, 8, 0xff);
    }
    if (region == REGION_TYPE_USER1) std::ranges::fill(bytes, 0x80);
}

// Pen 3 of foreground colour 1, through the plain part of the colour table.
constexpr u32 marked_pen = 64 + 4 * 1 + 3;

TEST(DDay, AMirroredRowIsReadFromItsOtherEnd) {
    BoardRig board("dday", solid_foreground);
    board.write(0x5400 + 3 * 32 + 31, 0x20);  // row 3, column 31: colour 1
    board.draw();
    EXPECT_EQ(board.extent_of(marked_pen), (Rectangle{248, 255, 24, 31}));
    board.write(0x5c00 + 3 * 32 + 7, 0x01);  // any byte of the row sets the row's attribute
    EXPECT_EQ(board.read(0x5c00 + 3 * 32 + 31), 0x01);
    board.draw();
    EXPECT_EQ(board.extent_of(marked_pen), (Rectangle{0, 7, 24, 31}));
}

// With image 8, the left half's cells whose map byte has bit 7 set show searchlight tile 1; there
// the picture shows through the shadowed copies of its pens.
TEST(DDay, TheSearchlightShadesThePicture) {
    BoardRig board("dday", solid_foreground);
    board.write(0x4000, 0x08);
    board.write(0x7800, 0x40);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 256 + 67);
    EXPECT_EQ(board.color_at(127, 223), 256 + 67);
    EXPECT_EQ(board.color_at(128, 0), 67u);
    board.write(0x7800, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 67u);
}

// 0 becomes 99 after the first second, then counts down, read in BCD.
TEST(DDay, TheCountdownStepsOnceASecond) {
    BoardRig board("dday");
    EXPECT_EQ(board.read(0x7800), 0x00);
    board.run_frames(5 * 60 + 10);
    EXPECT_EQ(board.read(0x7800), 0x95);
}

}  // namespace
}  // namespace vesk
