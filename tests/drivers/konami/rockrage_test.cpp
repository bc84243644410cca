// The K007342 and K007420 boards: a K007420 sprite at its place and zoomed, and the K007342's
// tiles.
#include <gtest/gtest.h>

#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Clear graphics but for tile 4 of the sprites and tile 1 of the layers, all pen 1.
void one_tile_each(const RomFile& file, std::span<u8> bytes) {
    mark_roms(file, bytes, 13, {{REGION_TYPE_GFX1, 32, 64}, {REGION_TYPE_GFX2, 128, 160}});
}

constexpr u32 k007420 = 0x2000;
constexpr int sprite_pen_1 = 64 + 1;  // Battlantis's sprites take palette entries from 64

TEST(Battlantis, AK007420SpriteAtFullSizeAndZoomedTwice) {
    BoardRig board("battlnts", one_tile_each);
    // Code 1 becomes tile 4; y 192 is line 64; size 0x30 is one tile; zoom 0x80 full size.
    board.write_bytes(k007420, {192, 0x01, 0x00, 16, 0x30, 0x80});
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen_1), (Rectangle{16, 23, 64, 71}));
    board.write(k007420 + 5, 0x40);
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen_1), (Rectangle{16, 31, 64, 79}));
    board.write(k007420 + 5, 0x00);  // no sprite
    board.draw();
    EXPECT_TRUE(board.extent_of(sprite_pen_1).empty());
}

TEST(Battlantis, AK007342TileLandsInItsPage) {
    BoardRig board("battlnts", one_tile_each);
    // Layer 0's codes lie 0x800 on: column 2, row 3.
    board.write(0x0800 + 3 * 32 + 2, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{16, 23, 24, 31}));
}

}  // namespace
}  // namespace vesk
