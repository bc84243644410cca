#include <gtest/gtest.h>

#include "base/bits.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Sprite tile k is solid pen k mod 4: a plane in each half of the ROM, the first the high bit.
void pen_by_sprite(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x00);
    if (file.region->region != REGION_TYPE_GFX2) return;
    const size_t half = bytes.size() / 2;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 pen = u32(i % half / 32) & 3;
        bytes[i] = bit(pen, i < half ? 1 : 0) ? 0xff : 0x00;
    }
}

// An odd code byte is a sprite of two tiles: 5 shows tile 2 above tile 3.
TEST(Espial, AnOddCodeIsATallSprite) {
    BoardRig board("espial", pen_by_sprite);
    board.write(0x8000, 5);
    board.write(0x8010, 100);        // x
    board.write(0x9000, 240 - 120);  // y
    board.write(0x9010, 1);          // colour
    board.draw();
    EXPECT_EQ(board.extent_of(4 + 2), (Rectangle{100, 115, 104, 119}));
    EXPECT_EQ(board.extent_of(4 + 3), (Rectangle{100, 115, 120, 135}));

    // The flip mirrors each tile, but leaves them in their order.
    board.write(0x8800, 0x08);
    board.draw();
    EXPECT_EQ(board.extent_of(4 + 2), (Rectangle{100, 115, 104, 119}));
}

}  // namespace
}  // namespace vesk
