// The Konami sprite chips' one-tile sprites partly off each edge of the screen, facing each
// way: the columns or rows on the screen show there, the one beyond the edge nowhere. The K053247
// on Over Drive (visible x 104-407, y 0-255; dx 77, dy 22: centre x = word 3 + 77, y = -(word 2 +
// 22)), the K053245 on Rollergames (x 112-399, y 16-239: centre x = word 3 + 0x5d, y = -(word 2 +
// 7)); the tile's corner half its 16 pixels above and left of the centre. And the K051960 on
// TMNT, whose place is the tile's corner.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "support/sprite_edges.h"

namespace vesk {
namespace {

struct Chip {
    const char* game;
    SpriteEdge edges[4];
    ElementUse use;
    u16 order, color;  // word 0's order code, word 6
    std::function<void(BoardRig&, const std::array<u16, 8>&)> write;
    // The K051960's own entry in place of the eight words.
    std::function<void(BoardRig&, const SpriteEdge&, bool, bool)> place = {};
};

const Chip chips[] = {
    // Over Drive: the corner at x 100 (left), 400 (right), y -4 (top), 252 (bottom). Order 1:
    // every cleared entry after it takes slot 0.
    {"overdriv",
     {{"the left edge", 108 - 77, -108 - 22, 4, 0, 3, 0, 104, 100},
      {"the right edge", 408 - 77, -108 - 22, 7, 0, 8, 0, 407, 100},
      {"the top edge", 208 - 77, -4 - 22, 0, 4, 0, 3, 200, 0},
      {"the bottom edge", 208 - 77, -260 - 22, 0, 3, 0, 4, 200, 255}},
     {.set = 4, .code = 0x40, .color = 1},
     1,
     0x0001,
     [](BoardRig& b, const std::array<u16, 8>& words) {
         for (u32 w = 0; w < 8; ++w) b.write<u16>(0x118000 + 2 * w, words[w], 1);
     }},
    // Rollergames: the corner at x 108, 392, y 12, 236; colour word 0x11: colour 16 + 1, bit 4 in
    // front of the layer.
    {"rollerg",
     {{"the left edge", 116 - 0x5d, -108 - 7, 4, 0, 3, 0, 112, 100},
      {"the right edge", 400 - 0x5d, -108 - 7, 7, 0, 8, 0, 399, 100},
      {"the top edge", 208 - 0x5d, -20 - 7, 0, 4, 0, 3, 200, 16},
      {"the bottom edge", 208 - 0x5d, -244 - 7, 0, 3, 0, 4, 200, 239}},
     {.set = 0, .code = 0x40, .color = 17},
     0,
     0x0011,
     [](BoardRig& b, const std::array<u16, 8>& words) {
         for (u32 w = 0; w < 8; ++w) {
             b.write(0x1000 + 2 * w, u8(words[w] >> 8));
             b.write(0x1001 + 2 * w, u8(words[w]));
         }
         b.write(0x0306, 0);  // into the buffer the chip draws from
     }},
    // The K051960 on TMNT (104-407 x 16-239): x the 9-bit bytes 6-7, y 256 less the 9-bit bytes
    // 4-5, the tile's corner there; flips in bit 1 of bytes 6 and 4. Code 0x10, colour byte 1:
    // colour 16 + 1. Its bytes two to a word at 0x140400, the even one above; the layers' graphics
    // cleared, so that none covers the sprite.
    {"tmnt",
     {{"the left edge", 100, 100, 4, 0, 3, 0, 104, 100},
      {"the right edge", 400, 100, 7, 0, 8, 0, 407, 100},
      {"the top edge", 200, 12, 0, 4, 0, 3, 200, 16},
      {"the bottom edge", 200, 236, 0, 3, 0, 4, 200, 239}},
     {.set = 1, .code = 0x10, .color = 17},
     0,
     0,
     {},
     [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
         const u32 y = u32(256 - e.y) & 0x1ff, x = u32(e.x) & 0x1ff;
         const u8 bytes[8] = {0x80,
                              0x00,
                              0x10,
                              0x01,
                              u8(y >> 8 | (flip_y ? 2 : 0)),
                              u8(y),
                              u8(x >> 8 | (flip_x ? 2 : 0)),
                              u8(x)};
         for (u32 i = 0; i < 8; i += 2) {
             b.write<u16>(0x140400 + i, u16(bytes[i] << 8 | bytes[i + 1]));
         }
     }},
};

TEST(KonamiSpriteEdges, AOneTileSpritePartlyOffAnEdgeShowsItsPartThere) {
    for (const Chip& c : chips) {
        if (c.place) {
            expect_sprite_edges(c.game, c.edges, c.use, own_flip_x | own_flip_y, c.place,
                                graphics_of(0x00));
            continue;
        }
        expect_sprite_edges(
            c.game, c.edges, c.use, own_flip_x | own_flip_y,
            [&c](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const u16 flags =
                    u16(0x8000 | c.order | (flip_x ? 0x1000 : 0) | (flip_y ? 0x2000 : 0));
                c.write(b, {flags, 0x0040, u16(e.y), u16(e.x), 0x40, 0x40, c.color, 0});
            });
    }
}

}  // namespace
}  // namespace vesk
