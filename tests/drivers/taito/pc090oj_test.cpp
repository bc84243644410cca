// The PC090OJ's sprites against the PC080SN's layers: with priority type 0 (Rastan) in front of
// both, with type 1 (Operation Wolf) behind the foreground where it is solid; of two sprites the
// later in the list is on top, whatever their colours.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprite_ram = 0xd00000;  // both boards' maps

void write_sprite(BoardRig& board, u32 n, u16 colour, u16 x, u16 y, u16 code) {
    const u32 at = sprite_ram + 8 * n;
    board.write<u16>(at, colour);
    board.write<u16>(at + 2, y);
    board.write<u16>(at + 4, code);
    board.write<u16>(at + 6, x);
}

TEST(Pc090oj, ASpriteHidesByItsPriorityTypeAndLaterSpritesLieOnTop) {
    struct Case {
        const char* game;
        bool solid_foreground;
        bool shown;
    };
    for (const auto& [game, solid, shown] :
         {Case{"rastan", true, true}, Case{"opwolf", true, false}, Case{"opwolf", false, true}}) {
        SCOPED_TRACE(testing::Message() << game << (solid ? ", solid foreground" : ""));
        BoardRig board(game, graphics_of(0x00));
        fill_element(1, 0, 1);  // every tile of both layers is tile 0: the background solid
        if (!solid) {
            for (u32 i = 0; i < 64 * 64; ++i) board.write<u16>(0xc08000 + 4 * i + 2, 1);
        } else {
            fill_element(1, 1, 1);
        }
        fill_element(0, 5, 1);
        board.write<u16>(sprite_ram + 2 * 0xdff, 1);  // upright
        write_sprite(board, 0, 3, 100, 100, 5);
        board.draw();
        EXPECT_EQ(board.color_at(108, 108), shown ? 3 * 16 + 1u : 1u);
    }

    struct Order {
        u16 first_colour;
        u16 second_colour;
    };
    for (const auto& [first, second] : {Order{3, 4}, Order{4, 3}}) {
        BoardRig board("rastan", graphics_of(0x00));
        fill_element(0, 5, 1);
        fill_element(0, 6, 1);
        board.write<u16>(sprite_ram + 2 * 0xdff, 1);
        write_sprite(board, 0, first, 100, 100, 5);
        write_sprite(board, 1, second, 104, 104, 6);
        board.draw();
        EXPECT_EQ(board.color_at(110, 110), second * 16 + 1u) << "first colour " << first;
    }
}

}  // namespace
}  // namespace vesk
