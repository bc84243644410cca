#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/palette.h"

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

void show_a_tall_sprite(BoardRig& board, u8 color) {
    board.write(0xc401, color);
    board.write(0xc800, 0x08);  // tall
    board.write_bytes(0xcc00, {0x00, 100});
}

// A tall sprite at y 0 stands from line 224 down (and again, out of sight, from 480).
TEST(Vastar, ATallSpriteAtYZeroStandsAtTheBottom) {
    BoardRig board("vastar", solid_sprites);
    board.write(0xc000, 3);  // sprites over everything
    show_a_tall_sprite(board, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(4 + 3), (Rectangle{100, 115, 224, 239}));
}

// Each of the three orders shows the sprites. How the board takes any other value is not known:
// the frame shows no layer, and is black whatever an earlier frame showed.
TEST(Vastar, OnlyTheThreeKnownOrdersDraw) {
    BoardRig board("vastar", solid_sprites);
    show_a_tall_sprite(board, 1);
    for (const u8 order : {0, 2, 3}) {
        board.write(0xc000, order);
        board.draw();
        EXPECT_FALSE(board.extent_of(4 + 3).empty()) << int(order);
    }
    for (const u8 order : {1, 4, 0xff}) {
        board.write(0xc000, 3);
        board.draw();
        board.write(0xc000, order);
        board.draw();
        EXPECT_EQ(board.extent_of(palette_black_pen()), Machine->visible_area) << int(order);
    }
}

}  // namespace
}  // namespace vesk
