// The Lasso, Chameleon and Wai Wai Jockey boards' flipped screens against their upright ones:
// with the tiles, the sprites and (on Lasso) the second CPU's overlay bitmap full of noise, and
// Wai Wai Jockey's scrolled track turned on, bit 0 of the video control shows the upright picture
// turned half round.
#include <gtest/gtest.h>

#include <span>

#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    u32 tiles, sprites, sprite_bytes;
    u8 control;  // the video control's other bits
};

const Case cases[] = {
    {"lasso", 0x0400, 0x0c00, 0x80, 0},
    {"chameleo", 0x0400, 0x1000, 0x80, 0},
    {"wwjgtin", 0x0800, 0x1000, 0x100, 0x08},  // the track on
};

TEST(LassoHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.game);
        BoardRig board(test.game);
        write_noise<u8>(board, test.tiles, 0x800, 1);
        write_noise<u8>(board, test.sprites, test.sprite_bytes, 2);
        if (test.game == std::string_view("lasso")) write_noise<u8>(board, 0x2000, 0x2000, 3, 1);
        if (test.game == std::string_view("wwjgtin")) {
            board.write_bytes(0x1c04, {0x35, 0x01, 0x4a, 0x00});
        }
        board.write(0x1802, test.control);
        const Picture upright = picture_of(board);
        board.write(0x1802, u8(test.control | 1));
        expect_half_turn(upright, picture_of(board), test.game);
    }
}

// Lasso's and Chameleon's sprites partly off the right, top and bottom of the shown area (lines
// 16-238), in each of their own flips (attribute bits 6 and 7), upright and flipped (0x1802 bit 0):
// x = X and y = 240 - Y, flipped 240 - X and Y. X is a byte and the x counter runs on past column
// 255, so a sprite at X 252 shows its first four columns at the right and the rest from column 0.
TEST(LassoHalfTurn, AChameleonSpritePartlyOffAnEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"right", 252, 10, 3, 6, 3, 5, 255, 16},
        {"left, run on from the right", 252, 10, 4, 6, 4, 5, 0, 16},
        {"top", 100, 10, 0, 6, 0, 5, 100, 16},
        {"bottom", 100, 232, 0, 6, 0, 7, 100, 238},
    };
    for (const Case& test : std::span(cases).first(2)) {
        expect_sprite_edges(
            test.game, edges, {.set = 1, .code = 0x23, .color = 5}, own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                b.write_bytes(test.sprites,
                              {u8(240 - e.y), u8(0x23 | flip_x << 6 | flip_y << 7), 5, u8(e.x)});
            },
            graphics_with({}), [&](BoardRig& b) { b.write(0x1802, u8(test.control | 1)); });
    }
}

// Wai Wai Jockey's sprites shown in x 8-247 and lines 16-239, with the first sprite bank and the
// track off (0x1802 bits 2 and 3): a sprite at X 252 runs on past column 255 and shows its last
// four columns from column 8.
TEST(LassoHalfTurn, AWaiWaiJockeySpritePartlyOffAnEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"right", 240, 10, 7, 6, 7, 5, 247, 16},
        {"left, run on from the right", 252, 10, 12, 6, 12, 5, 8, 16},
        {"top", 100, 10, 0, 6, 0, 5, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "wwjgtin", edges, {.set = 1, .code = 0x23, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write(0x1802, 0x04);
            b.write_bytes(0x1000,
                          {u8(240 - e.y), u8(0x23 | flip_x << 6 | flip_y << 7), 5, u8(e.x)});
        },
        graphics_with({}), [](BoardRig& b) { b.write(0x1802, 0x05); });
}

}  // namespace
}  // namespace vesk
