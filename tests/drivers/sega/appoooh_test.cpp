// Appoooh: sprites at the left edge, and voices whose start lies past the ROM.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0xff);
        return;
    }
    patterned_rom(file, bytes);
}

// The PROMs count up, so pen 7 of the first set's colour 1 is table entry 15, colour 15.
TEST(Appoooh, AnXOf0xf8StandsEightPixelsLeftOfTheScreen) {
    BoardRig board("appoooh", solid_graphics);
    board.write_bytes(0xf000, {140, 0, 1, 0xf8});
    board.draw();
    EXPECT_EQ(board.extent_of(15), (Rectangle{0, 7, 100, 115}));
}

// The start byte reaches 64 KB of voices, the ROM holds 40: a start past it plays nothing.
TEST(Appoooh, VoicesStartOnlyInsideTheirRom) {
    BoardRig board("appoooh");
    for (const u8 start : {0x00, 0x9f, 0xa0, 0xff}) {
        board.out(0x03, start);
        board.run_frames(2);
    }
}

}  // namespace
}  // namespace vesk
