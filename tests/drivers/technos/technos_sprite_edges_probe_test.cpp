// The early Technos 6502 boards' sprites at the top edge: their lines count round 256 ((240 - y
// byte) AND 0xff), so a sprite whose place is 255, one line above the top, shows all but that
// line at the top of the screen, which starts at line 8: lines 8-14, 7 of its 16, in the 16
// columns from x 100. A place of 250 shows lines 8 and 9.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    u32 sprites, bytes;  // the sprite RAM: attributes, code, y, x
    u8 x_byte;           // for x 100
};

const Case cases[] = {
    {"bogeyman", 0x2800, 0x400, 100},  // x = byte 3
    {"ssozumo", 0x0780, 0x80, 139},    // x = 239 - byte 3
    {"matmania", 0x0780, 0x60, 139},
    {"mystston", 0x0780, 0x60, 140},  // x = 240 - byte 3
};

TEST(TechnosSpriteEdges, ASpriteAboveTheTopShowsItsPartThere) {
    for (const Case& c : cases) {
        for (const auto& [place, lines] : {std::pair{255, 7}, {250, 2}}) {
            SCOPED_TRACE(testing::Message() << c.game << " at " << place);
            BoardRig board(c.game, graphics_of(0));
            fill_element(2, 5, 1);
            for (u32 i = 0; i < c.bytes; ++i) board.write(c.sprites + i, 0);
            board.write_bytes(c.sprites, {0x01, 0x05, u8(240 - place), c.x_byte});
            board.draw();
            const GraphicsElement& gfx = *Machine->gfx[2];
            const Rectangle shown = board.extent_of(gfx.colortable[gfx.pens_per_color * 0 + 1]);
            EXPECT_EQ(shown.empty() ? 0 : shown.width() * shown.height(), 16 * lines);
        }
    }
}

}  // namespace
}  // namespace vesk
