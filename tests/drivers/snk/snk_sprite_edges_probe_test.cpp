// SNK's TNK III and Gladiator 1984 sprites whose 9-bit places lie in the last 16 of their round:
// partly off the top they show their part there, as the places (y taken & 0x1ff) reach round to
// -16..-1. A sprite of pen 1 throughout at y -4 shows lines 8-11 of the screen, which starts at
// line 8: 4 of its 16. (At the left edge the opaque side columns hide whatever lies there.)
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Case {
    const char* what;
    const char* game;
    int set;
    u32 sprite;  // the entry's address: y, code, x, attributes
    std::vector<u8> entry;
    std::vector<u8> away;                       // the other entries, below the screen
    std::vector<std::pair<u32, u8>> registers;  // scrolls at 0
    int pixels;                                 // of the sprite's colour on the screen
};

// TNK III: y = (Y + 256 x attr bit 4 - (0xc900's byte + 8)) & 0x1ff, x = (256 - (X + 256 x
// attr bit 7 - (0xca00's byte + 30))) & 0x1ff; Gladiator 1984 the same from 0xd400 and 0xd500.
// Y 4 puts the sprite at 0x1fc, lines -4 to 11; X 120 at x 166, all 16 columns shown. The other
// entries lie at y 248, below the screen.
const Case cases[] = {
    {"TNK III",
     "tnk3",
     2,
     0xd000,
     {4, 0x05, 120, 0x00},
     {0, 0, 0, 0x10},
     {{0xc800, 0}, {0xc900, 0}, {0xca00, 0}},
     16 * 4},
    {"Gladiator 1984",
     "sgladiat",
     2,
     0xd800,
     {4, 0x05, 120, 0x00},
     {0, 0, 0, 0x10},
     {{0xd300, 0}, {0xd400, 0}, {0xd500, 0}},
     16 * 4},
};

TEST(SnkSpriteEdges, ASpritePartlyOffTheLeftOrTheTopShowsItsPart) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0xff));  // every layer clear
        fill_element(c.set, 0x05, 1);
        for (const auto& [address, value] : c.registers) board.write(address, value);
        for (u32 i = 0; i < 0x100; ++i) board.write(c.sprite + i, c.away[i % 4]);
        for (u32 i = 0; i < c.entry.size(); ++i) board.write(c.sprite + i, c.entry[i]);
        board.draw();
        const GraphicsElement& gfx = *Machine->gfx[c.set];
        const u32 color = gfx.colortable[(c.entry[3] & 0x0f) * gfx.pens_per_color + 1];
        const Rectangle shown = board.extent_of(color);
        EXPECT_EQ(shown.empty() ? 0 : shown.width() * shown.height(), c.pixels);
    }
}

// TNK III's sprites partly off the top and the bottom of the shown lines (8-223), the scrolls at
// 0: y = (Y + 256 x attr bit 4 - 8) & 0x1ff, the places above 0x1f0 standing above the top, and
// x = (256 - (X + 256 x attr bit 7 - 30)) & 0x1ff, X 186 for x 100. The sprites have no flips of
// their own, and the board no screen flip.
TEST(SnkSpriteEdges, ATnk3SpritePartlyOffTheTopOrTheBottomShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"top, the place below 0", 100, -4, 0, 12, 0, 11, 100, 8},
        {"top", 100, 2, 0, 6, 0, 5, 100, 8},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    expect_sprite_edges(
        "tnk3", edges, {.set = 2, .code = 5, .color = 0}, no_own_flips,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            for (const u32 address : {0xc800u, 0xc900u, 0xca00u}) b.write(address, u8(0));
            for (u32 i = 0; i < 0x100; i += 4) b.write_bytes(0xd000 + i, {0, 0, 0, 0x10});
            const u32 y = u32(e.y + 8) & 0x1ff;
            b.write_bytes(0xd000, {u8(y), 0x05, 186, u8((y >> 8) << 4)});
        },
        graphics_of(0xff));
}

}  // namespace
}  // namespace vesk
