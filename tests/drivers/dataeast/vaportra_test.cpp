// Vapor Trail's sprites go below the top playfield when their colour reaches the priority
// register's threshold, and above it when it is below.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Every element from the second on all pen 1 in pf2's and the sprites' sets (the lowest plane is
// the first byte of each two-byte row, from the region's half and its quarter on), all else pen 0.
void solid_elements(const RomFile& file, std::span<u8> bytes) {
    std::ranges::fill(bytes, 0);
    const int region = file.region->region;
    size_t lowest_plane = 0;
    if (region == REGION_TYPE_GFX1)
        lowest_plane = 0x40000;
    else if (region == REGION_TYPE_GFX3)
        lowest_plane = 0x80000;
    else
        return;
    for (size_t i = lowest_plane + 64; i < bytes.size(); i += 2) bytes[i] = 0xff;
}

TEST(VaporTrail, SpritesAtOrAboveTheThresholdGoBelowTheTopLayer) {
    for (const auto& [threshold, shown] : {std::pair{0, 512 + 1}, {1, 256 + 1}}) {
        BoardRig board("vaportra", solid_elements);
        board.write<u16>(0x2c0000, 0x80);         // not flipped
        board.write<u16>(0x282000 + 2 * 264, 1);  // pf2, the top layer, at (128, 128)
        board.write<u16>(0x100002, u16(threshold));
        board.write<u16>(0xff8000, 0x8000 | 112);  // a sprite of colour 0 at (128, 128)
        board.write<u16>(0xff8002, 1);
        board.write<u16>(0xff8004, 112);
        board.write<u16>(0x30c000, 0);  // the sprite DMA
        board.draw();
        EXPECT_EQ(board.color_at(132, 132), u32(shown)) << threshold;
    }
}

}  // namespace
}  // namespace vesk
