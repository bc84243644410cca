// The boards with the K007342 and the K007420: each layer's tile and a sprite where the chips put
// them, upright and turned by register 0's bit 4, with the codes and colours each board's
// callbacks make of their bytes; and the order in which each board lays its layers, by their
// tiles' priority bit, and the sprites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 flip_register = 0x2600;

struct Element {
    const char* game;
    const char* what;
    std::vector<std::pair<u32, u8>> writes;
    int set;
    u32 code, color;
    Rectangle upright, flipped;
};

// Layer 1's cell at column 10, row 6 (80, 48), its attribute at 0x1000 and code at 0x1800; layer
// 0's at 0x0000 and 0x0800. A turned layer's first pixel lies at (255 - 80, 255 - 48).
std::vector<std::pair<u32, u8>> tile(u32 layer, u8 attribute, u8 code = 0x33) {
    const u32 at = layer * 0x1000 + 10 + (6 << 5);
    return {{at, attribute}, {at + 0x800, code}};
}

// A 1 x 1 sprite at (120, 100) with its code and colour bytes: turned, the chip puts it at
// (256 - 120 - 8, 256 - 100 - 8) facing both ways.
std::vector<std::pair<u32, u8>> sprite(u8 code, u8 color) {
    const u8 bytes[] = {156, code, color, 120, 0x30, 0x80};
    std::vector<std::pair<u32, u8>> writes;
    for (u32 i = 0; i < std::size(bytes); ++i) writes.push_back({0x2000 + i, bytes[i]});
    return writes;
}

std::vector<std::pair<u32, u8>> operator+(std::vector<std::pair<u32, u8>> a,
                                          const std::vector<std::pair<u32, u8>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(K007342Boards, EveryLayerAndTheSpritesLandWithTheirBoardsCodesAndColours) {
    const Rectangle tile_up = pixel(80, 48), tile_turned = pixel(175, 207);
    const Rectangle sprite_up = pixel(120, 100), sprite_turned = pixel(135, 155);
    const Element elements[] = {
        // Rock 'n Rage, layer 0: attribute bit 6 is code bit 8, register 1's bits 0-1 bits 10-11,
        // the video register's bits 2 and 3 bits 9 and 12; layer 1 takes register 1's bit 0 as
        // bit 9 and colours 16 on. (Register 1's bit 1 is also bit 8 of layer 1's x scroll.)
        {"rockrage", "layer 0",
         std::vector<std::pair<u32, u8>>{{0x2601, 0x02}, {0x2f00, 0x0c}} + tile(0, 0x45), 0, 0x1b33,
         5, tile_up, tile_turned},
        {"rockrage", "layer 1", std::vector<std::pair<u32, u8>>{{0x2601, 0x01}} + tile(1, 0x45), 0,
         0x333, 16 + 5, tile_up, tile_turned},
        // Colour bits 7 and 6 add the video register times 512 and 256; bits 4-5 the tile's low
        // bits.
        {"rockrage", "a sprite",
         std::vector<std::pair<u32, u8>>{{0x2f00, 0x01}} + sprite(0x10, 0xd0), 1, 0xc41, 0,
         sprite_up, sprite_turned},
        // Battlantis: the attribute's low nibble is code bits 9-12; the sprite bank adds 0x400.
        {"battlnts", "layer 0", tile(0, 0x45), 0, 0xb33, 0, tile_up, tile_turned},
        {"battlnts", "layer 1, not shown", tile(1, 0x45), 0, 0xb33, 0, nowhere, nowhere},
        {"battlnts", "a sprite of bank 0x400",
         std::vector<std::pair<u32, u8>>{{0x2e0c, 0x01}} + sprite(0x10, 0x40), 1, 0x1440, 0,
         sprite_up, sprite_turned},
        // Blades of Steel: the low nibble is code bits 8-11 and bit 6 bit 12; layer 1 in colour 1.
        // Bank bit 7 gives the sprites bank 0x400; the colour's low nibble stays theirs.
        {"bladestl", "layer 0", tile(0, 0x45), 0, 0x1533, 0, tile_up, tile_turned},
        {"bladestl", "layer 1", tile(1, 0x45), 0, 0x1533, 1, tile_up, tile_turned},
        {"bladestl", "a sprite of bank 0x400",
         std::vector<std::pair<u32, u8>>{{0x2f40, 0x80}} + sprite(0x10, 0x5a), 1, 0x1441, 0x0a,
         sprite_up, sprite_turned},
    };
    for (const Element& e : elements) {
        SCOPED_TRACE(std::string(e.game) + " " + e.what);
        BoardRig board(e.game, graphics_of(0x00));
        for (const auto& [address, data] : e.writes) board.write(address, data);
        EXPECT_EQ(corner_of({.set = e.set, .code = e.code, .color = e.color}), e.upright);
        board.write(flip_register, 0x10);
        EXPECT_EQ(corner_of({.set = e.set, .code = e.code, .color = e.color}), e.flipped)
            << "turned";
    }
}

// At (120, 100): a tile of each layer at column 15, row 12 (attribute bit 7 its priority), and a
// 1 x 1 sprite of tile 0x44 in colour 0.
TEST(K007342Boards, EachBoardLaysItsLayersAroundTheSpritesByTheirPriority) {
    struct Case {
        const char* game;
        const char* what;
        int layer0, layer1;  // -1 clear, else the priority
        bool with_sprite;
        int top;  // 0 or 1 a layer, 2 the sprite
    };
    const Case cases[] = {
        {"rockrage", "layer 0 under the sprite", 0, -1, true, 2},
        {"rockrage", "layer 0's priority 1 over it", 1, -1, true, 0},
        {"rockrage", "layer 1 over the sprite", 0, 0, true, 1},
        {"rockrage", "layer 1 over layer 0's priority 1", 1, 0, false, 1},
        {"battlnts", "layer 0 under the sprite", 0, -1, true, 2},
        {"battlnts", "layer 0's priority 1 over it", 1, -1, true, 0},
        {"battlnts", "layer 1 not shown", 0, 1, true, 2},
        {"bladestl", "layer 1 under the sprite", -1, 0, true, 2},
        {"bladestl", "layer 1's priority 1 over it", -1, 1, true, 1},
        {"bladestl", "layer 0 over the sprite", 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, graphics_of(0x00));
        // Each board's callback makes of attribute 1 and code byte 0x10 the tile and colour below.
        const bool battlnts = std::string(c.game) == "battlnts";
        const bool bladestl = std::string(c.game) == "bladestl";
        const u32 tile_code = battlnts ? 0x210 : bladestl ? 0x110 : 0x10;
        const u32 layer_colors[2] = {bladestl || battlnts ? 0u : 1u, battlnts   ? 0u
                                                                     : bladestl ? 1u
                                                                                : 17u};
        fill_element(0, tile_code, 1);
        fill_element(1, 0x44, 1);
        const int priorities[2] = {c.layer0, c.layer1};
        for (u32 layer = 0; layer < 2; ++layer) {
            if (priorities[layer] < 0) continue;
            const u32 at = layer * 0x1000 + 15 + 12 * 32;
            board.write(at, u8(0x01 | priorities[layer] << 7));
            board.write(at + 0x800, 0x10);
        }
        if (c.with_sprite) {
            for (const auto& [address, data] : sprite(0x11, 0x00)) board.write(address, data);
        }
        board.draw();
        const GraphicsElement& layers = *Machine->gfx[0];
        const u32 expected = c.top == 2 ? Machine->gfx[1]->colortable[1]
                                        : layers.colortable[layer_colors[c.top] * 16 + 1];
        EXPECT_EQ(board.color_at(120, 100), expected);
    }
}

}  // namespace
}  // namespace vesk
