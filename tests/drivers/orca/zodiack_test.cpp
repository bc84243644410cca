#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The one-bit characters are solid, the sprites clear, and of the two-bit characters only code 1
// has pixels, all pen 3.
void one_solid_character(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::ranges::fill(bytes, 0x00);
    std::fill_n(bytes.begin(), 0x800, 0xff);
    for (const u32 plane : {0x1000u, 0x2000u}) std::fill_n(bytes.begin() + plane + 8, 8, 0xff);
}

// Where the two-bit plane has colour 0, the one-bit plane below shows.
TEST(Zodiack, TheTwoBitPlaneLetsTheOneBitPlaneShowThrough) {
    BoardRig board("zodiack", one_solid_character);
    board.write(0xa000 + 32 * 12 + 12, 1);
    board.draw();
    EXPECT_EQ(board.color_at(100, 50), 40u);  // the one-bit plane's pen 1 of colour 0
    EXPECT_EQ(board.extent_of(3), (Rectangle{96, 103, 96, 103}));

    // A column's scroll moves the two-bit plane alone.
    board.write(0x9000 + 2 * 12, 8);
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{96, 103, 88, 95}));
    EXPECT_EQ(board.color_at(100, 100), 40u);
}

}  // namespace
}  // namespace vesk
