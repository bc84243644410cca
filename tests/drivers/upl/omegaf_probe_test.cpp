// Omega Fighter's board against the values its description gives: where a background tile lands
// through a page of its layer's RAM and the scroll, where a small and a large sprite land and
// which of two is in front, and the colour behind every layer when all are off.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Every pixel clear (pen 15) but the sprites', which are this byte.
void sprites_of_byte(u8 byte, const RomFile& file, std::span<u8> bytes) {
    graphics_of(0xff)(file, bytes);
    if (file.region->region == REGION_TYPE_GFX4) std::ranges::fill(bytes, byte);
}

RomFiller sprites_of(u8 byte) {
    return [byte](const RomFile& file, std::span<u8> bytes) { sprites_of_byte(byte, file, bytes); };
}

// Page 1 of bg0 holds columns 16-31: tile (18, 5) is entry 2 | 5 << 4 of the page, at byte 164.
// The layer's X scroll of 256 puts it at (32, 80).
TEST(OmegafProbe, ABackgroundTileLandsThroughItsPage) {
    BoardRig board("omegaf", graphics_of(0xff));
    board.write(0xc105, 1);
    board.write(0xc100, 0x00);
    board.write(0xc101, 0x01);
    board.write(0xc400 + 164, 0x09);
    board.write(0xc400 + 165, 0x23);  // code bit 10, colour 3
    EXPECT_EQ(corner_of({.set = 0, .code = 0x409, .color = 3}), pixel(32, 80));
}

// Bytes 11-15 of an entry: Y, X, attributes, code, colour. Attribute 0x02 enables a 16 x 16
// sprite, 0x06 a 32 x 32 one of code >> 2, and bits 6-7 are code bits 8-9; entry 1 lies over
// entry 0.
TEST(OmegafProbe, SpritesLandWhereTheirBytesSayAndLaterOnesLieOnTop) {
    struct Case {
        u8 attribute, code;
        int set;
        u32 element_code;
    };
    for (const Case& c : {Case{0x02, 9, 3, 9}, {0x06, 0x24, 4, 9}, {0x42, 9, 3, 0x109}}) {
        BoardRig board("omegaf", graphics_of(0xff));
        board.write_bytes(0xfa00 + 11, {60, 100, c.attribute, c.code, 2});
        EXPECT_EQ(corner_of({.set = c.set, .code = c.element_code, .color = 2}), pixel(100, 60))
            << int(c.attribute);
    }
    for (const auto& [first, second] : {std::pair{u8(1), u8(2)}, {u8(2), u8(1)}}) {
        BoardRig board("omegaf", sprites_of(0x11));
        board.write_bytes(0xfa00 + 11, {60, 100, 0x02, 9, first});
        board.write_bytes(0xfa00 + 16 + 11, {60, 100, 0x02, 9, second});
        board.draw();
        EXPECT_EQ(board.color_at(105, 65), Machine->gfx[3]->colortable[16 * second + 1]);
    }
}

// With the three enables written 0, colour 15 shows behind the sprites and the foreground.
TEST(OmegafProbe, WithEveryLayerOffColourFifteenShows) {
    BoardRig board("omegaf", graphics_of(0xff));
    for (const u32 enable : {0xc104u, 0xc204u, 0xc304u}) board.write(enable, 0);
    board.draw();
    EXPECT_EQ(board.color_at(120, 120), 15u);
}

}  // namespace
}  // namespace vesk
