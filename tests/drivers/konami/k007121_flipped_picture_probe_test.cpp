// The K007121 boards' whole picture turned half round: a tile of every layer and a sprite of every
// chip, overlapping where the layers allow it, drawn upright and then with register 7's flip on
// every chip. Flipped, each lands at the mirror of its upright place across the visible area,
// faces the other way and keeps its colour, as a cocktail cabinet's second player sees the
// picture. The boards whose text strip lies at the left edge of the upright screen show it at
// the right edge of the flipped one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/element_probe.h"

namespace vesk {
namespace {

using Writes = std::vector<std::pair<u32, u8>>;

struct Shown {
    const char* what;
    ElementUse element;
    Rectangle upright;
};

struct FlippedBoard {
    const char* game;
    Writes writes;
    Writes flip;
    Rectangle visible;
    std::vector<Shown> shown;
};

Writes operator+(Writes a, const Writes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A tile's attribute byte 0 at `attributes` + cell, its code 0x400 further on.
Writes tile(u32 attributes, u32 col, u32 row, u8 code) {
    const u32 cell = row * 32 + col;
    return {{attributes + cell, 0x00}, {attributes + 0x400 + cell, code}};
}

// A 1 x 1 sprite of sprite number code x 4 at (x, y) in colour 0 of its chip's base.
Writes sprite(u32 at, u8 code, u8 x, u8 y) {
    return {{at, code}, {at + 1, 0x00}, {at + 2, y}, {at + 3, x}, {at + 4, 0x06}};
}

constexpr Rectangle strip_screen{0, 279, 16, 239};
constexpr Rectangle full_screen{0, 255, 16, 239};

// Upright: a playfield tile at column 10, row 8, which the scroll of register 0 less 40 puts 40
// pixels right at (120, 64); the strip's tile at column 2, row 8 at (16, 64); a sprite at x 85,
// y 66, which the x offset of 40 puts at (125, 66) over the playfield tile.
FlippedBoard strip_board(const char* game, u32 playfield, u32 strip, u32 sprites,
                         u32 playfield_color, u32 strip_color) {
    return {game,
            tile(playfield, 10, 8, 0x21) + tile(strip, 2, 8, 0x23) + sprite(sprites, 0x10, 85, 66),
            {{0x0007, 0x08}},
            strip_screen,
            {{"playfield", {.set = 0, .code = 0x21, .color = playfield_color}, pixel(120, 64)},
             {"strip", {.set = 0, .code = 0x23, .color = strip_color}, pixel(16, 64)},
             {"sprite", {.set = 0, .code = 0x40, .color = 0}, pixel(125, 66)}}};
}

TEST(K007121FlippedPicture, EveryLayerAndSpriteTurnsRoundTheVisibleArea) {
    const FlippedBoard boards[] = {
        // Contra: chip 0's foreground, text strip and sprites (list at 0x3000, buffered by
        // register 3), chip 1's background and sprites (0x5000); colour codes 16 on for tiles.
        {"contra",
         tile(0x2000, 10, 8, 0x21) + tile(0x4000, 11, 8, 0x22) + tile(0x2800, 2, 8, 0x23) +
             sprite(0x3000, 0x10, 85, 66) + sprite(0x5000, 0x11, 90, 60) +
             Writes{{0x0003, 0x08}, {0x0063, 0x08}},
         {{0x0007, 0x08}, {0x0067, 0x08}},
         strip_screen,
         {{"foreground", {.set = 0, .code = 0x21, .color = 16}, pixel(120, 64)},
          {"background", {.set = 1, .code = 0x22, .color = 16}, pixel(128, 64)},
          {"text strip", {.set = 0, .code = 0x23, .color = 16}, pixel(16, 64)},
          {"chip 0's sprite", {.set = 0, .code = 0x40, .color = 0}, pixel(125, 66)},
          {"chip 1's sprite", {.set = 1, .code = 0x44, .color = 0}, pixel(130, 60)}}},
        strip_board("mx5000", 0x2000, 0x2800, 0x3000, 16, 16),
        strip_board("fastlane", 0x2000, 0x2800, 0x3000, 1, 0),
        strip_board("labyrunr", 0x3000, 0x3800, 0x2000, 16, 16),
        // Combat School: bit 6 of 0x0410 shows circuit 1's page and registers; circuit 1's tiles
        // take colours 64 on. The text layer (page 0 from 0x800, opaque) is drawn while circuit
        // 0's register 1 bit 3 is set, on the rows whose scroll RAM byte 0x20 + row is not 0: its
        // tile on row 20, away from the others. No offsets: column 10 at x 80.
        {"combasc",
         tile(0x2000, 10, 8, 0x21) + tile(0x2800, 12, 20, 0x23) + sprite(0x3000, 0x10, 85, 66) +
             Writes{{0x0003, 0x08}, {0x0001, 0x08}, {0x0020 + 0x20 + 20, 1}} +
             Writes{{0x0410, 0x40}} + tile(0x2000, 11, 8, 0x22) + sprite(0x3000, 0x11, 90, 60) +
             Writes{{0x0003, 0x08}, {0x0410, 0x00}},
         {{0x0007, 0x08}, {0x0410, 0x40}, {0x0007, 0x08}, {0x0410, 0x00}},
         full_screen,
         {{"circuit 0's layer", {.set = 0, .code = 0x21, .color = 16}, pixel(80, 64)},
          {"circuit 1's layer", {.set = 1, .code = 0x22, .color = 80}, pixel(88, 64)},
          {"text", {.set = 0, .code = 0x23, .color = 16}, pixel(96, 160)},
          {"circuit 0's sprite", {.set = 0, .code = 0x40, .color = 0}, pixel(85, 66)},
          {"circuit 1's sprite", {.set = 1, .code = 0x44, .color = 64}, pixel(90, 60)}}},
        // Haunted Castle: chip 0's playfield at 0x2000 and sprites at 0x3000, chip 1's at 0x4000
        // and 0x5000, its registers at 0x0200.
        {"hcastle",
         tile(0x2000, 10, 8, 0x21) + tile(0x4000, 11, 8, 0x22) + sprite(0x3000, 0x10, 85, 66) +
             sprite(0x5000, 0x11, 90, 60) + Writes{{0x0003, 0x08}, {0x0203, 0x08}},
         {{0x0007, 0x08}, {0x0207, 0x08}},
         full_screen,
         {{"playfield 1", {.set = 0, .code = 0x21, .color = 16}, pixel(80, 64)},
          {"playfield 2", {.set = 1, .code = 0x22, .color = 16}, pixel(88, 64)},
          {"chip 0's sprite", {.set = 0, .code = 0x40, .color = 0}, pixel(85, 66)},
          {"chip 1's sprite", {.set = 1, .code = 0x44, .color = 0}, pixel(90, 60)}}},
    };
    for (const FlippedBoard& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, graphics_of(0x00));
        for (const auto& [address, data] : b.writes) board.write(address, data);
        for (const Shown& s : b.shown) EXPECT_EQ(corner_of(s.element), s.upright) << s.what;
        for (const auto& [address, data] : b.flip) board.write(address, data);
        for (const Shown& s : b.shown) {
            const Rectangle mirror = pixel(b.visible.min_x + b.visible.max_x - s.upright.min_x,
                                           b.visible.min_y + b.visible.max_y - s.upright.min_y);
            EXPECT_EQ(corner_of(s.element), mirror) << s.what << " flipped";
        }
    }
}

// An 8 x 8 sprite of pen 1 half off the left edge of the sprites' area (x -4, byte 4 bit 0
// taking 256 from byte 3's 252) and one half off the right edge of the visible area: upright,
// four columns show at that edge; flipped, the same four at the other edge. Haunted Castle's
// sprites cover the whole 256 columns; Contra's lie 40 pixels right, x 40-279 of the 280 shown.
TEST(K007121FlippedPicture, ASpriteHalfOffAnEdgeShowsItsHalfAtTheMirroredEdge) {
    struct Case {
        const char* game;
        bool left;
        u8 x;
        Rectangle upright, flipped;
    };
    const Case cases[] = {
        {"hcastle", true, 252, {0, 3, 100, 107}, {252, 255, 148, 155}},
        {"hcastle", false, 252, {252, 255, 100, 107}, {0, 3, 148, 155}},
        // Contra's strip, opaque, covers x 0-39 upright and 240-279 flipped; the visible area
        // ends at the sprites' x 239.
        {"contra", true, 252, {40, 43, 100, 107}, {236, 239, 148, 155}},
        {"contra", false, 236, {276, 279, 100, 107}, {0, 3, 148, 155}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + (c.left ? ", left edge" : ", right edge"));
        BoardRig board(c.game, graphics_of(0x00));
        fill_element(0, 0x40, 1);
        const u8 x = c.x;
        const u8 attribute = c.left ? 0x07 : 0x06;  // 1 x 1, bit 0 the x's bit 8
        for (const auto& [address, data] : Writes{{0x3000, 0x10},
                                                  {0x3001, 0x00},
                                                  {0x3002, 100},
                                                  {0x3003, x},
                                                  {0x3004, attribute},
                                                  {0x0003, 0x08}}) {
            board.write(address, data);
        }
        board.draw();
        const u32 pen = board.color_at(c.upright.min_x, c.upright.min_y);
        EXPECT_EQ(board.extent_of(pen), c.upright);
        board.write(0x0007, 0x08);
        board.draw();
        EXPECT_EQ(board.extent_of(pen), c.flipped) << "flipped";
    }
}

}  // namespace
}  // namespace vesk
