#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Solid sprites of pen 3, which the lookup PROM gives colour 140 in colour code 0: no tile of the
// background has that colour.
RomFiller solid_sprites() {
    return patterned_rom_with({{"gfx2.bin", std::vector<u8>(0x2000, 0xff)}});
}

struct Placement {
    u8 y;
    u8 x;
    Rectangle shown;
};

TEST(Gsword, SmallSpritesArePlacedFromTheirBytesAndHiddenByY0xf1) {
    for (const Placement& placement : {
             Placement{100, 56, {0, 15, 141, 156}},
             Placement{100, 55, {255, 255, 141, 156}},  // the rest is past the right edge
             Placement{0xf1, 56, {256, -1, 240, -1}},
         }) {
        BoardRig board("gsword", solid_sprites());
        for (u32 o = 0; o < 0x80; o += 2) board.write(0xa780 + o, 0xf1);
        board.write(0xa780, placement.y);
        board.write(0xa781, placement.x);
        board.draw();
        EXPECT_EQ(board.extent_of(140), placement.shown);
    }
}

}  // namespace
}  // namespace vesk
