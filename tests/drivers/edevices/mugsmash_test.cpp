#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Tile 1 of the layers is solid pen 15, everything else pen 0.
void marked_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
    if (file.region->region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        std::fill_n(bytes.begin() + 32, 32, 0xff);  // one plane of tile 1 in each file
    }
}

TEST(Mugsmash, AScrollRegisterTakesEffectWhenItsPartnerIsWritten) {
    BoardRig board("mugsmash", marked_roms);
    board.write<u16>(0x082000 + 2, 1);  // back layer, cell 0: tile 1, colour 0 (pens 512 on)
    board.draw();
    EXPECT_EQ(board.color_at(0, 8), 512u + 15);

    board.write<u16>(0x0c0004, 12);  // the back layer's x scroll, less 4
    board.draw();
    EXPECT_EQ(board.color_at(0, 8), 512u + 15);

    board.write<u16>(0x0c0000, 0);  // its partner: now the layer moves 16 pixels left
    board.draw();
    EXPECT_EQ(board.color_at(0, 8), 512u);
}

}  // namespace
}  // namespace vesk
