#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Tile 1 all of pen 5, every other tile all of pen 15, which is clear.
void one_solid_tile(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
    std::ranges::fill(bytes, 0xff);
    for (const size_t half : {size_t{0}, bytes.size() / 2})
        std::fill_n(bytes.begin() + ptrdiff_t(half + 16), 16, 0x0f);
}

// Strip 2 of the first layer shows column 5, whose row 3 holds tile 1; the layer stands at x 16
// and is scrolled up by 8.
TEST(Lsasquad, AStripShowsTheColumnItsDescriptorNames) {
    BoardRig board("lsasquad", one_solid_tile);
    board.write(0xc000 + 64 * 5 + 2 * 3, 0x01);
    board.write(0xe000 + 4 * 2 + 1, 5);
    board.write(0xe003, 0x10);
    board.write(0xe000, 0x08);
    board.draw();
    EXPECT_EQ(board.extent_of(5), (Rectangle{32, 39, 16, 23}));

    board.write(0xe000 + 4 * 2 + 1, 6);  // the strip shows another column
    board.write(0xe000 + 4 * 7 + 1, 5);  // and strip 7 this one
    board.draw();
    EXPECT_EQ(board.extent_of(5), (Rectangle{72, 79, 16, 23}));

    board.write(0xea00, 0x10);  // flipped
    board.draw();
    EXPECT_EQ(board.extent_of(5), (Rectangle{176, 183, 232, 239}));
}

}  // namespace
}  // namespace vesk
