#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Sprites are solid pen 3; the layers' tiles are clear.
void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0xff);
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX3 || region == REGION_TYPE_GFX4) {
        std::ranges::fill(bytes, 0x00);
    }
}

// A tall sprite at y 0 stands from line 224 down (and again, out of sight, from 480).
TEST(Vastar, ATallSpriteAtYZeroStandsAtTheBottom) {
    BoardRig board("vastar", solid_sprites);
    board.write(0xc000, 3);     // sprites over everything
    board.write(0xc401, 1);     // colour 1
    board.write(0xc800, 0x08);  // tall
    board.write_bytes(0xcc00, {0x00, 100});
    board.draw();
    EXPECT_EQ(board.extent_of(4 + 3), (Rectangle{100, 115, 224, 239}));

    // Any order but 0, 2 and 3 draws nothing.
    board.write(0xc401, 2);
    board.write(0xc000, 1);
    board.draw();
    EXPECT_TRUE(board.extent_of(2 * 4 + 3).empty());
}

}  // namespace
}  // namespace vesk
