// The D-Con board: how its sprites of several tiles are laid out.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x8f800;

TEST(DconVideo, ASpriteOfSeveralTilesRunsDownEachColumnInTurn) {
    BoardRig board("dcon", graphics_of(0xff));
    // Visible, three columns and two rows, colour 5; rank 0 from tile 0x100; at (0x40, 0x30).
    const u16 entry[] = {0x8000 | 2 << 10 | 1 << 7 | 5, 0x0100, 0x0040, 0x0030};
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprites + 2 * i, entry[i]);
    for (const auto& [code, x, y] :
         {std::tuple{0x100u, 0x40, 0x30}, std::tuple{0x101u, 0x40, 0x40},
          std::tuple{0x102u, 0x50, 0x30}, std::tuple{0x105u, 0x60, 0x40}}) {
        EXPECT_EQ(corner_of({.set = 4, .code = code, .color = 5}), pixel(x, y)) << code;
    }
    board.write<u16>(sprites, 0x4000 | 5);  // hidden
    EXPECT_EQ(corner_of({.set = 4, .code = 0x100, .color = 5}), nowhere);
}

}  // namespace
}  // namespace vesk
