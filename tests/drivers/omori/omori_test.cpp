#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Carjmbre, TheBackgroundRegisterHoldsTheComplementAndLightsPenZero) {
    BoardRig board("carjmbre");
    board.write(0x8805, 0x00);  // low byte 0xff
    EXPECT_EQ(palette_get_color(4), (Rgb{0xb0, 0xb0, 0x50}));
    board.write(0x8805, 0xff);  // low byte 0: black
    EXPECT_EQ(palette_get_color(60), (Rgb{0, 0, 0}));
}

// Sprite 1 is solid pen 3; the tiles are pen 0.
void marked_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
    if (file.region->region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        std::fill_n(bytes.begin() + 32, 32, 0xff);  // each file is one plane
    }
}

// Each 128 bytes of sprite RAM is a band of 16 lines: entry 448 shows only at y 0x10 to 0x1f.
TEST(Popper, ASpriteShowsOnlyInItsBand) {
    BoardRig board("popper", marked_roms);
    board.write_bytes(0xd000 + 447 * 4, {0x18, 1, 0, 100});  // band 13: not here
    board.draw();
    EXPECT_TRUE(board.extent_of(3).empty());
    board.write_bytes(0xd000 + 448 * 4, {0x18, 1, 0, 100});
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{100, 115, 216, 231}));
}

}  // namespace
}  // namespace vesk
