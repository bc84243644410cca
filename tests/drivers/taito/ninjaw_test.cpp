// The Ninja Warriors' sprites at the edges of its three screens.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// A sprite's place wraps round 1024 x 512 pixels, most of them off the screens: one that reaches
// onto them by a single column or line shows it, and one a pixel further off shows nothing.
TEST(Ninjaw, ASpriteShowsWhateverPartReachesOntoTheScreens) {
    BoardRig board("ninjaw", graphics_of(0x00));
    constexpr u32 code = 5, sprites = 0x260000;
    fill_element(0, code, 3);
    const u32 pen = Machine->gfx[0]->colortable[3];  // colour 0
    const auto shown_at = [&](u16 x, u16 y) {
        board.write<u16>(sprites + 0, x);  // 32 on from the left edge, counted from 1024 above 992
        board.write<u16>(sprites + 2, y);  // 8 above the top line, counted from 512 above 376
        board.write<u16>(sprites + 4, code);
        board.write<u16>(sprites + 6, 0);
        board.draw();
        return board.extent_of(pen);
    };
    EXPECT_EQ(shown_at(32 - 15, 92), (Rectangle{0, 0, 100, 115}));
    EXPECT_TRUE(shown_at(32 - 16, 92).empty());
    EXPECT_EQ(shown_at(32 + 863, 92), (Rectangle{863, 863, 100, 115}));
    EXPECT_TRUE(shown_at(32 + 864, 92).empty());
    EXPECT_EQ(shown_at(132, 1), (Rectangle{100, 115, 24, 24}));
    EXPECT_TRUE(shown_at(132, 0).empty());
    EXPECT_EQ(shown_at(132, 239), (Rectangle{100, 115, 247, 247}));
    EXPECT_TRUE(shown_at(132, 240).empty());
}

}  // namespace
}  // namespace vesk
