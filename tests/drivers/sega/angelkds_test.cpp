// Angel Kids: each sprite shows in the halves of the screen that it names.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Sprites of pen 0, which is not the clear one.
void plain_sprites(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        return;
    }
    patterned_rom(file, bytes);
}

TEST(AngelKids, ASpriteShowsOnlyInTheHalvesItNames) {
    BoardRig board("angelkds", plain_sprites);
    constexpr u32 color = 32 + 4 * 16;  // colour bits 1: the pens of code 4
    board.write(0xf005, 0x20);          // no text layer over it
    for (const auto& [halves, left, right] :
         {std::tuple{0xc0, 120, 135}, {0x80, 120, 127}, {0x40, 128, 135}}) {
        board.write_bytes(0xec00, {0, u8(halves | 1), 155, 120});
        board.draw();
        EXPECT_EQ(board.extent_of(color), (Rectangle{left, right, 100, 115})) << halves;
    }
    board.write_bytes(0xec00, {0, 0x01, 155, 120});
    board.draw();
    EXPECT_TRUE(board.extent_of(color).empty());
}

}  // namespace
}  // namespace vesk
