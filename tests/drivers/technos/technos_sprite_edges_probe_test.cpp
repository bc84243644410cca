// The early Technos 6502 boards' sprites at the top edge: their lines count round 256 ((240 - y
// byte) AND 0xff), so a sprite whose place is 255, one line above the top, shows all but that
// line at the top of the screen, which starts at line 8: lines 8-14, 7 of its 16, in the 16
// columns from x 100. A place of 250 shows lines 8 and 9.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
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

// The Double Dragon boards' one-tile sprites partly off each edge of the screen (x 8-247, lines
// 16-239 shown), in each of their own flips (byte 1 bits 3 and 2), upright and with the screen
// flipped (bit 2 of 0x3808, of 0x3f00 on China Gate, clear). x = 240 + 256 x (byte 1 bit 1) -
// byte 4 and y the same from bit 0 and byte 0, so that a place from -15 up is written whole; the
// code's high bits and the colour in byte 2 as each variant has them. China Gate's places from -15
// to -8 come in at the other edge, which none of these is.
TEST(TechnosSpriteEdges, ADoubleDragonSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", 4, 100, 4, 0, 3, 0, 8, 100},
        {"right", 244, 100, 3, 0, 4, 0, 247, 100},
        {"top", 100, 10, 0, 6, 0, 5, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    struct Board {
        const char* game;
        u32 sprites, control;
        u8 code_and_color;  // code 0x123, colour 5
    } const boards[] = {{"ddragon", 0x2800, 0x3808, 0x51},
                        {"ddragon2", 0x2800, 0x3808, 0xa1},
                        {"chinagat", 0x3800, 0x3f00, 0x51}};
    for (const Board& board : boards) {
        expect_sprite_edges(
            board.game, edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                // Below 0, the byte with bit 8 set.
                const int x_byte = 240 - e.x, y_byte = 240 - e.y;
                b.write_bytes(board.sprites, {u8(y_byte),
                                              u8(0x80 | flip_x << 3 | flip_y << 2 |
                                                 (x_byte < 0) << 1 | (y_byte < 0)),
                                              board.code_and_color, 0x23, u8(x_byte)});
            },
            graphics_with({}), [&](BoardRig& b) { b.write(board.control, u8(0x10)); });
    }
}

// The early Technos 6502 boards' one-tile sprites partly off each edge of the 256 x 256 screen
// (lines 8-247 shown), in each of their own flips. Syusse Oozumou and Mat Mania put a sprite at x =
// 239 - byte 3 and Mysterious Stones at 240 - byte 3, -16 to 240, and the columns count round 256,
// so that a place partly off the left is also one partly off the right (x -4 is x 252); Bogey
// Manor's x is byte 3 itself, 0-255, and its one own flip (x) is the inverse of attribute bit 2. y
// = (240 - byte 2) AND 0xff on every board, the places past 240 standing above the top. Mysterious
// Stones' screen flips (0x2000 bit 7): x = 240 - x, y = 240 - y, both flips turned, the mirror
// across the whole raster. The side rows lie at y 4, rows 0-3 above the shown lines, so that row 3
// shows nowhere whatever the other side holds.
TEST(TechnosSpriteEdges, AnEarlyBoardsSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge left{"left", -4, 4, 4, 4, 4, 3, 0, 8};
    const SpriteEdge right{"right", 252, 4, 3, 4, 3, 3, 255, 8};
    const SpriteEdge top{"top", 100, -4, 0, 12, 0, 11, 100, 8};
    const SpriteEdge bottom{"bottom", 100, 240, 0, 7, 0, 8, 100, 247};
    struct Board {
        const char* game;
        u32 sprites, bytes;
        int x_from;  // byte 3 = x_from - x
        std::vector<SpriteEdge> edges;
        u32 own_flips;
        bool flips;
    };
    const Board boards[] = {
        {"ssozumo", 0x0780, 0x80, 239, {left, right, top, bottom}, own_flip_x | own_flip_y, false},
        {"matmania", 0x0780, 0x60, 239, {left, right, top, bottom}, own_flip_x | own_flip_y, false},
        {"maniach", 0x0780, 0x60, 239, {left, right, top, bottom}, own_flip_x | own_flip_y, false},
        {"mystston", 0x0780, 0x60, 240, {left, right, top, bottom}, own_flip_x | own_flip_y, true},
        {"bogeyman", 0x2800, 0x400, 0, {left, right, top, bottom}, own_flip_x, false},
    };
    for (const Board& board : boards) {
        const bool bogeyman = board.x_from == 0;
        expect_sprite_edges(
            board.game, board.edges, {.set = 2, .code = 0x123, .color = 1}, board.own_flips,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (u32 i = 0; i < board.bytes; ++i) b.write(board.sprites + i, 0);
                // Code 0x123: byte 1 0x23 and 0x100 from attribute bit 4 (bit 6 on Bogey Manor);
                // colour 1 from bit 3; enabled by bit 0.
                const u8 attributes = bogeyman ? u8(0x40 | 0x08 | (!flip_x) << 2 | 0x01)
                                               : u8(0x10 | 0x08 | flip_x << 2 | flip_y << 1 | 0x01);
                const int x_byte = bogeyman ? e.x : board.x_from - e.x;
                b.write_bytes(board.sprites, {attributes, 0x23, u8(240 - e.y), u8(x_byte)});
            },
            graphics_with({}),
            board.flips ? [](BoardRig& b) { b.write(0x2000, 0x80); }
                        : std::function<void(BoardRig&)>{});
    }
}

// Battle Lane and Tag Team: x = 240 - byte and y = 240 - byte, -15..240, so that on Battle Lane's
// screen (x 8-247, lines 8-247) a sprite stands partly off each edge, and on Tag Team's (x 0-255)
// the columns count round 256, so that x -4 is also x 252 (its side rows lie at y 4, rows 0-3
// above the shown lines 8-247, so that row 3 shows nowhere whatever the other side holds). Battle
// Lane: y, attributes, x, code from 0x1800, its own flips the inverse of attribute bits 2 and 1,
// code 0x123 from bit 5, colour 1 from bit 3. Tag Team: attributes, code, y, x from the video RAM
// at 0x4800, code 0x123 from bank bits 4-5, flips bits 2 and 1, colour 1 (twice the palette bank,
// 0, plus 1). Neither screen flips.
TEST(TechnosSpriteEdges, ABattleLaneOrTagTeamSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge battlane_edges[] = {
        {"left", 4, 100, 4, 0, 3, 0, 8, 100},
        {"right", 240, 100, 7, 0, 8, 0, 247, 100},
        {"top", 100, 4, 0, 4, 0, 3, 100, 8},
        {"bottom", 100, 240, 0, 7, 0, 8, 100, 247},
    };
    expect_sprite_edges(
        "battlane", battlane_edges, {.set = 0, .code = 0x123, .color = 1}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x1800, {u8(240 - e.y), u8(0x20 | 0x08 | !flip_x << 2 | !flip_y << 1 | 1),
                                   u8(240 - e.x), 0x23});
        },
        graphics_with({}));
    const SpriteEdge tagteam_edges[] = {
        {"left", -4, 4, 4, 4, 4, 3, 0, 8},
        {"right", 252, 4, 3, 4, 3, 3, 255, 8},
        {"top", 100, 4, 0, 4, 0, 3, 100, 8},
        {"bottom", 100, 240, 0, 7, 0, 8, 100, 247},
    };
    expect_sprite_edges(
        "tagteam", tagteam_edges, {.set = 1, .code = 0x123, .color = 1}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x4800, {u8(0x10 | flip_x << 2 | flip_y << 1 | 1), 0x23, u8(240 - e.y),
                                   u8(240 - e.x)});
        },
        graphics_with({}));
}

// Renegade's sprite partly off the left, the right and the bottom of its shown area (x 8-247,
// lines 0-239), upright and on the flipped screen.
constexpr SpriteEdge renegade_edges[] = {
    {"left", 4, 100, 4, 0, 3, 0, 8, 100},
    {"right", 244, 100, 3, 0, 4, 0, 247, 100},
    {"bottom", 100, 236, 0, 3, 0, 4, 100, 239},
};

// The later Technos 6502 boards' one-tile sprites partly off each edge their places reach, in
// each of their own flips (x only: the inverse of attribute bit 6 on Super Dodge Ball and V'ball,
// bit 6 itself on Renegade). Super Dodge Ball (x 8-247, lines 8-247 shown): x = ((byte 3 + 8) AND
// 0xff) - 8 and y = 240 - byte 0, every edge, upright and flipped (0x3006 bit 0: x = 240 - x, y =
// 240 - y, both flips turned); code ((a AND 7) << 8) + byte 2, colour (a >> 3) AND 7 in the first
// sprite bank. V'ball (the whole 256 x 256): the same x and y, so partly off the left, the right
// and the top. Renegade (x 8-247, lines 0-239): x = byte 3, less 256 above 248, y = 256 - byte 0
// (a byte of 0xe1 or more hides the sprite: the program's way to take one off), set 9 + (a AND
// 0x0f), colour (a >> 4) AND 3; its flipped screen, which turns the sprites across the shown
// lines rather than the raster, has a test of its own below.
TEST(TechnosSpriteEdges, ALaterSixFiveOhTwoBoardsSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge dodge_edges[] = {
        {"left", 4, 100, 4, 0, 3, 0, 8, 100},
        {"right", 244, 100, 3, 0, 4, 0, 247, 100},
        {"top", 100, 4, 0, 4, 0, 3, 100, 8},
        {"bottom", 100, 240, 0, 7, 0, 8, 100, 247},
    };
    const auto dodge = [](u32 sprites) {
        return [sprites](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            b.write_bytes(sprites, {u8(240 - e.y), u8(0x28 | !flip_x << 6 | 0x01), 0x23,
                                    u8(e.x)});  // byte 3 = x AND 0xff
        };
    };
    expect_sprite_edges("spdodgeb", dodge_edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x,
                        dodge(0x1000), graphics_with({}),
                        [](BoardRig& b) { b.write(0x3006, 0x01); });
    const SpriteEdge vball_edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 244, 100, 11, 0, 12, 0, 255, 100},
        {"top", 100, -4, 0, 4, 0, 3, 100, 0},
    };
    expect_sprite_edges("vball", vball_edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x,
                        dodge(0x0800), graphics_with({}));
    expect_sprite_edges(
        "renegade", renegade_edges, {.set = 9, .code = 0x23, .color = 2}, own_flip_x,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            b.write_bytes(0x2000, {u8(256 - e.y), u8(0x20 | flip_x << 6), 0x23, u8(e.x)});
        },
        graphics_with({}));
}

// Tag Team's second code (the byte 0x20 on in the video RAM, bank bits as the first's, colour
// the palette bank, 0) is drawn 256 lines below the first: with the first 10 lines above the top
// (y byte 250), the second stands at line 246 and shows its first two rows at the bottom (lines
// 246-247), in each of the sprite's own flips.
TEST(TechnosSpriteEdges, ATagTeamSpritesSecondCodeShowsAtTheBottom) {
    const SpriteEdge edges[] = {{"bottom, the second code", 100, 246, 0, 1, 0, 2, 100, 247}};
    expect_sprite_edges(
        "tagteam", edges, {.set = 1, .code = 0x145, .color = 0}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x4800, {u8(0x10 | flip_x << 2 | flip_y << 1 | 1), 0x23,
                                   u8(240 - (e.y - 256)), u8(240 - e.x)});
            b.write(0x4800 + 0x20, 0x45);
        },
        graphics_with({}));
}

// Renegade's flipped screen (0x3803 written 0) turns the sprites across its shown area (x 8-247,
// lines 0-239), not the 256-line raster: each tile at (240 - x, 224 - y), turned both ways. A
// sprite partly off each edge upright shows the same pixel of its element at the mirror, (255 -
// x, 239 - y), at the opposite edge, in each of its own flips (attribute bit 6).
TEST(TechnosSpriteEdges, ARenegadeSpriteOnTheFlippedScreenShowsItsPartAtTheMirror) {
    const ElementUse use{.set = 9, .code = 0x23, .color = 2};
    for (const SpriteEdge& e : renegade_edges) {
        for (const bool flip_x : {false, true}) {
            SCOPED_TRACE(testing::Message() << e.what << (flip_x ? ", flip x" : ""));
            BoardRig board("renegade", graphics_with({}));
            board.write_bytes(0x2000, {u8(256 - e.y), u8(0x20 | flip_x << 6), 0x23, u8(e.x)});
            board.write(0x3803, 0x00);
            const auto own = [&](int column, int row) {
                return own_pixel_of(use, flip_x ? 15 - column : column, row);
            };
            EXPECT_EQ(own(e.column, e.row), pixel(255 - e.screen_x, 239 - e.screen_y));
            EXPECT_EQ(own(e.past_column, e.past_row), nowhere);
        }
    }
}

}  // namespace
}  // namespace vesk
