#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The back layer's tiles are pen 1 throughout; the other layers and the sprites are clear.
void back_layer_only(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX4) std::ranges::fill(bytes, 0x11);
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2 || region == REGION_TYPE_GFX3) {
        std::ranges::fill(bytes, 0x00);
    }
}

// Pen 1 of the back layer's first colour.
constexpr u32 back_layer_color = 128 * 16 + 1;

// With its wrap off the back layer covers only its 512 x 512 map; beyond it the screen shows
// colour 0, whatever an earlier frame drew there.
TEST(Ultraman, BeyondTheBackLayersMapTheScreenShowsColourZero) {
    BoardRig board("ultraman", back_layer_only);
    const auto chip2_word = [&](u32 reg, u16 value) {
        board.write<u16>(0x207fc0 + 2 * reg, value >> 8);
        board.write<u16>(0x207fc0 + 2 * reg + 2, value & 0xff);
    };
    // Unscaled (a step of 0x800 is one pixel), with map column 0 at screen column -300.
    chip2_word(0, (97 + 300) * 8);
    chip2_word(2, 0x800);
    chip2_word(6, 16 * 8);
    chip2_word(10, 0x800);

    board.write<u16>(0x1c0018, 0x10);  // chip 2 wraps
    board.draw();
    EXPECT_EQ(board.color_at(300, 100), back_layer_color);

    board.write<u16>(0x1c0018, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(150, 100), back_layer_color);
    EXPECT_EQ(board.color_at(300, 100), 0u);
}

}  // namespace
}  // namespace vesk
