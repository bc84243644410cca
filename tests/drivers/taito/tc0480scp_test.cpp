// The TC0480SCP's four backgrounds drawn in one pass give what four passes give, pixels and
// priorities alike, whether the layers are zoomed or some of them plain.
#include "drivers/taito/tc0480scp.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "support/board_rig.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr u32 scp_control = 0x430000;  // Football Champ's map

struct Screen {
    std::vector<u32> pens;
    std::vector<u32> priorities;
    bool operator==(const Screen&) const = default;
};

Screen screen_now() {
    Screen screen;
    const Rectangle& area = Machine->visible_area;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            screen.pens.push_back(Machine->screen_bitmap->get_pixel(x, y));
            screen.priorities.push_back(priority_map->get_pixel(x, y));
        }
    }
    return screen;
}

Screen one_by_one() {
    const u16 order = tc0480scp_layer_order();
    for (int i = 0; i < 4; ++i) {
        tc0480scp_draw_layer(Machine->screen_bitmap, &Machine->visible_area,
                             bits(order, 12 - 4 * i, 2), i == 0 ? TILEMAP_IGNORE_TRANSPARENCY : 0,
                             1u << i);
    }
    return screen_now();
}

Screen merged() {
    tc0480scp_draw_backgrounds(Machine->screen_bitmap, &Machine->visible_area);
    return screen_now();
}

TEST(Tc0480scp, TheBackgroundsInOnePassAreTheBackgroundsOneByOne) {
    BoardRig board("footchmp");
    Noise noise(7);
    for (const bool plain_first : {false, true}) {
        stir_buses(noise);
        if (plain_first) board.write<u16>(scp_control + 2 * 8, 0x007f);  // background 0 unzoomed
        tc0480scp_update();
        bitmap_fill(Machine->screen_bitmap, 0);
        bitmap_fill(priority_map, 0);
        const Screen expected = one_by_one();
        bitmap_fill(Machine->screen_bitmap, 1);  // so that a pixel left out shows
        bitmap_fill(priority_map, 0);
        EXPECT_EQ(merged(), expected) << (plain_first ? "with a plain layer" : "all zoomed");
    }
}

}  // namespace
}  // namespace vesk
