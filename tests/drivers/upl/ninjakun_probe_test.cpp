// The Ninjakun board against the values its description gives: where a foreground character and
// a sprite land with the screen flipped and not, where a CPU's write into the scrolled background
// window lands on the screen, and which sprite pens the first sixteen colours are shared with.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Patterned graphics with character 0 clear (its two files hold alternate bytes), so that the
// empty foreground shows what lies behind it.
void clear_first_character(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::fill_n(bytes.begin(), 16, 0);
}

// Character (3, 5) at (24, 40), turned round the 256 x 256 screen when flipped; a sprite at
// (100, 60) goes to (240 - 100, 240 - 60) and is turned round itself.
TEST(NinjakunProbe, TheForegroundAndTheSpritesLandWhereTheyShould) {
    struct Case {
        int set;
        bool flipped;
        Rectangle corner;
    };
    const Case cases[] = {
        {0, false, pixel(24, 40)},
        {0, true, pixel(231, 215)},
        {2, false, pixel(100, 60)},
        {2, true, pixel(140 + 15, 180 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " flipped " << c.flipped);
        BoardRig board("ninjakun", clear_first_character);
        board.write(0xa003, c.flipped);
        if (c.set == 0) {
            board.write(0xc000 + 5 * 32 + 3, 9);
            board.write(0xc400 + 5 * 32 + 3, 2);
        } else {
            board.write_bytes(0xd000, {9, 100, 60, 2});
        }
        EXPECT_EQ(corner_of({.set = c.set, .code = 9, .color = 2}), c.corner);
    }
}

// With both scrolls 8, the window's offset 5 x 32 + 2 is tile (3, 6) of the layer, at (24, 48);
// the layer's X scroll is 8 - 7, its Y scroll 8, so the tile shows at (23, 40).
TEST(NinjakunProbe, TheBackgroundWindowFollowsTheScroll) {
    BoardRig board("ninjakun", clear_first_character);
    for (const auto& [reg, value] : {std::pair{14, 8}, {15, 8}}) {
        board.write(0x8002, u8(reg));
        board.write(0x8003, u8(value));
    }
    board.write(0xc800 + 5 * 32 + 2, 9);
    board.write(0xcc00 + 5 * 32 + 2, 2);
    EXPECT_EQ(corner_of({.set = 1, .code = 9, .color = 2}), pixel(23, 40));
}

// Colour n below 16 is pen n of every sprite code but pen 1, and pen 1 of sprite code n.
TEST(NinjakunProbe, TheFirstSixteenColoursAreTheSpritesPens) {
    BoardRig board("ninjakun");
    board.write(0xd800 + 1, 0x3c);
    board.write(0xd800 + 2, 0xc3);
    const Rgb one = palette_get_color(1), two = palette_get_color(2);
    ASSERT_NE(one, two);
    EXPECT_EQ(palette_get_color(0x200 + 16 * 1 + 1), one);
    EXPECT_EQ(palette_get_color(0x200 + 16 * 2 + 1), two);
    for (const u32 code : {0u, 5u, 15u}) {
        EXPECT_EQ(palette_get_color(0x200 + 16 * code + 2), two) << code;
    }
    EXPECT_NE(palette_get_color(0x200 + 16 * 5 + 1), one);
}

}  // namespace
}  // namespace vesk
