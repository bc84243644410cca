// Namco System 86: where a tile lands after the layer's scroll, the layers' priorities, and a
// sprite drawn between them.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every tile pixel is pen 4 (the third plane, stored inverted), every sprite pixel pen 1; the
// look-up PROMs count up, so that colour c's pen p is (8c + p) % 16 for tiles.
void solid_rom(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
    } else if (region == REGION_TYPE_GFX3) {
        std::ranges::fill(bytes, 0x11);
    } else {
        patterned_rom(file, bytes);
    }
}

constexpr u32 pen_of_color_0 = 4;
constexpr u32 pen_of_color_5 = (8 * 5 + 4) % 16;
constexpr u32 sprite_pen = 256 + 1;

constexpr u32 layer_tile(u32 layer, u32 column, u32 row) {
    return (layer >= 2 ? 0x2000 : 0) + (layer & 1) * 0x1000 + 2 * (64 * row + column);
}

TEST(NamcoSystem86Video, ATileLandsWhereItsLayerScrollsIt) {
    BoardRig board("rthunder", solid_rom);
    board.write(layer_tile(0, 3, 4) + 1, 5);
    board.draw();
    // Layer 0 starts 20 pixels to the right and 25 down.
    EXPECT_EQ(board.extent_of(pen_of_color_5), (Rectangle{4, 11, 7, 14}));
    EXPECT_EQ(board.color_at(14, 10), pen_of_color_0);

    board.write_bytes(0x9000, {0x00, 0x08});  // eight more
    board.draw();
    EXPECT_EQ(board.extent_of(pen_of_color_5), (Rectangle{0, 3, 7, 14}));
}

TEST(NamcoSystem86Video, AHigherPriorityLayerCoversTheOthers) {
    BoardRig board("rthunder", solid_rom);
    board.write(layer_tile(0, 3, 4) + 1, 5);
    board.write(0x9004, 0x0e);  // layer 1 in the last pass
    board.draw();
    EXPECT_EQ(board.color_at(6, 10), pen_of_color_0);

    board.write(0x9000, 0x0e);  // and layer 0 too: it goes after layer 1
    board.draw();
    EXPECT_EQ(board.color_at(6, 10), pen_of_color_5);
}

TEST(NamcoSystem86Video, SpritesOfAPriorityGoAfterItsLayers) {
    BoardRig board("rthunder", solid_rom);
    // Entry 0, single size, at x 100 and y 125, with priority 7.
    board.write_bytes(0x5804, {0x00, 0x00, 0x00, 100, 0xe0, 125});
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen), (Rectangle{33, 48, 100, 115}));

    board.write(0x9000, 0x0e);  // a layer of priority 7 goes under the sprite
    board.write(0x5808, 0xc0);  // a sprite of priority 6 goes under the layer
    board.draw();
    EXPECT_TRUE(board.extent_of(sprite_pen).empty());
}

}  // namespace
}  // namespace vesk
