// Bomb Jack: the still picture behind the characters.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Picture 0 is tile 5 in colour 3 everywhere; the graphics are all clear.
void picture_of_tile_5(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0)(file, bytes);
    if (file.region->region != REGION_TYPE_GFX4) return;
    std::fill(bytes.begin(), bytes.begin() + 0x100, 5);
    std::fill(bytes.begin() + 0x100, bytes.begin() + 0x200, 3);
}

TEST(BombJack, ThePictureShowsThroughTheCharactersUntilItIsTurnedOff) {
    BoardRig board("bombjack", picture_of_tile_5);
    fill_element(1, 5, 1);
    board.write(0x9400 + 2 * 32 + 4, 0x02);  // the character's colour 2
    board.write(0x9e00, 0x10);
    board.draw();
    EXPECT_EQ(board.color_at(4 * 8, 2 * 8), 3u * 8 + 1);

    board.write(0x9e00, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(4 * 8, 2 * 8), 2u * 8);
}

}  // namespace
}  // namespace vesk
