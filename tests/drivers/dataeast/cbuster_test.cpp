// Crude Buster's board: the palette's scaled guns, which stop at full brightness, and the register
// that swaps the two upper playfields.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A gun of 0x92 or more is full after the board's scaling by 1.75.
TEST(CrudeBuster, ScaledGunsStopAtFullBrightness) {
    BoardRig board("cbuster");
    for (const auto& [value, gun] :
         {std::pair{0x00, 0}, {0x40, 0x70}, {0x91, 253}, {0x92, 255}, {0x93, 255}, {0xff, 255}}) {
        board.write<u16>(0x0b8000 + 2 * 5, u16(value << 8 | value));  // green and red
        board.write<u16>(0x0b9000 + 2 * 5, u16(value));               // blue
        EXPECT_EQ(palette_get_color(5), (Rgb{u8(gun), u8(gun), u8(gun)})) << value;
    }
}

// Tile 1 of the second and third tile sets all pen 1 (the lowest plane is the first byte of each
// four-byte row), all else pen 0.
void one_solid_tile(const RomFile& file, std::span<u8> bytes) {
    std::ranges::fill(bytes, 0);
    const int region = file.region->region;
    if (region != REGION_TYPE_GFX2 && region != REGION_TYPE_GFX3) return;
    for (size_t row = 0; row < 32; ++row) bytes[128 + 4 * row] = 0xff;
}

constexpr u32 pf2_pen = 768 + 1;
constexpr u32 pf3_pen = 512 + 1;

// pf2 lies below pf3 until the register says otherwise; a value it does not know changes nothing.
TEST(CrudeBuster, TheLayerOrderFollowsTheValuesItKnows) {
    BoardRig board("cbuster", one_solid_tile);
    board.write<u16>(0x0b5000, 0x80);  // not flipped
    board.write<u16>(0x0a8000, 1);     // pf2's first tile
    board.write<u16>(0x0a2000, 1);     // pf3's
    for (const auto& [order, top] : {std::pair{-1, pf3_pen},
                                     {0x00f1, pf2_pen},
                                     {0x1234, pf2_pen},
                                     {0x00c0, pf3_pen},
                                     {0x0080, pf2_pen}}) {
        if (order >= 0) board.write<u16>(0x0bc004, u16(order));
        board.draw();
        EXPECT_EQ(board.color_at(4, 12), top) << order;
    }
}

}  // namespace
}  // namespace vesk
