// What Konami's video chips share: each builds its graphics set from its own ROM region at start
// and lets the program read that ROM back, and the sprite chips hand each sprite to the board's
// callback and draw pen 15 as a shadow.
#pragma once

#include <array>
#include <span>

#include "base/rectangle.h"
#include "base/types.h"
#include "core/graphics_layout.h"
#include "core/memory_map.h"
#include "drivers/common/layouts.h"

namespace vesk {

struct Bitmap;
struct GraphicsElement;

// Byte registers on a 16-bit bus, two to a word, the even one in the high byte.
template <ReadFunction<u8> Read>
u16 byte_pair_r(u32 offset, u16) {
    return u16(Read(2 * offset) << 8 | Read(2 * offset + 1));
}

template <WriteFunction<u8> Write>
void byte_pair_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) Write(2 * offset, u8(data >> 8));
    if (accessing_low_byte(mem_mask)) Write(2 * offset + 1, u8(data));
}

// Word RAM as an 8-bit CPU sees it, the high byte at the even address.
template <size_t N>
u8 high_first_byte(const std::array<u16, N>& ram, u32 offset) {
    const u16 word = ram[(offset / 2) % N];
    return u8(offset & 1 ? word : word >> 8);
}

template <size_t N>
void set_high_first_byte(std::array<u16, N>& ram, u32 offset, u8 data) {
    u16& word = ram[(offset / 2) % N];
    word = offset & 1 ? u16((word & 0xff00) | data) : u16((word & 0x00ff) | data << 8);
}

// The chip's set from the whole region, one element each `element_bytes`, in the first free slot,
// with colour codes over the whole colour table (or palette) at `bpp` bits a pixel. Null when the
// region is empty, no slot is free or memory runs out.
GraphicsElement* konami_chip_graphics(int region, GraphicsLayout layout, u32 element_bytes,
                                      int bpp = 4);

// A byte of the region as the chip's address lines reach it; 0 without a region.
u8 konami_rom_byte(int region, u32 address);

// Pen 0 clear, 1 to 14 drawn, 15 a shadow; the board should have asked for shadows.
void konami_sprite_pens();

// A sprite as a chip hands it to the board's callback, which may change each part. `priority` is
// the mask of `priority_map` codes that hide the sprite, or the category a board draws by.
struct KonamiSprite {
    u32 code = 0;
    u32 color = 0;
    u32 priority = 0;
    bool shadow = false;  // K051960 only: the others take it from the sprite's own bit
};

using KonamiSpriteCallback = void (*)(KonamiSprite& sprite);

// The sprites of the K051960 and K053245: four 8 x 8 cells, each row four bytes of one plane
// each, top left, top right, then the bottom two. The planes are the chip's to set.
inline constexpr GraphicsLayout konami_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 0,  // set from the region
    .planes = 4,
    .plane_offset = {},
    .x_offset = steps(0, 8) + steps(256, 8),
    .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
    .element_increment = 1024};

// Where the tiles of a block of 16 x 16 tiles lie from its first code: column x and row y.
inline constexpr std::array<u32, 8> sprite_tile_x = {0, 1, 4, 5, 16, 17, 20, 21};
inline constexpr std::array<u32, 8> sprite_tile_y = {0, 2, 8, 10, 32, 34, 40, 42};

// --- The zooming, mirroring sprites of the K053245 and K053247 ------------------------------

// Their 16.16 scale from a zoom word: 0x40 is one, larger is smaller; -1 hides the sprite.
int konami_sprite_scale(u32 zoom);

// One such sprite, its centre already placed on the screen.
struct CentredSprite {
    int x = 0;  // the centre
    int y = 0;
    int scale_x = 0x10000;
    int scale_y = 0x10000;
    int width = 1;  // in tiles
    int height = 1;
    bool flip_x = false;
    bool flip_y = false;
    bool mirror_x = false;
    bool mirror_y = false;
};

// Which tile of the block a place shows, and whether it is drawn flipped.
struct BlockTile {
    int column = 0;
    int row = 0;
    bool flip_x = false;
    bool flip_y = false;
};

// The centre of such a sprite on a screen of 1024 pixels each way that wraps round.
constexpr int wrapped_centre_x(int x) {
    x &= 0x3ff;
    return x >= 768 ? x - 1024 : x;
}
constexpr int wrapped_centre_y(int y) {
    y &= 0x3ff;
    return y >= 640 ? y - 1024 : y;
}

// Visits each tile of the sprite with its place, in screen pixels, and its size at that place.
template <typename Visit>
void visit_centred_sprite(const CentredSprite& sprite, Visit visit) {
    const int left = sprite.x - ((sprite.scale_x * sprite.width) >> 13);
    const int top = sprite.y - ((sprite.scale_y * sprite.height) >> 13);
    for (int ty = 0; ty < sprite.height; ++ty) {
        const int y = top + ((sprite.scale_y * ty + 2048) >> 12);
        const int next_y = top + ((sprite.scale_y * (ty + 1) + 2048) >> 12);
        BlockTile tile;
        if (sprite.mirror_y) {
            const bool mirrored = !sprite.flip_y != (2 * ty >= sprite.height);
            tile.row = mirrored ? sprite.height - 1 - ty : ty;
            tile.flip_y = mirrored;
        } else {
            tile.row = sprite.flip_y ? sprite.height - 1 - ty : ty;
            tile.flip_y = sprite.flip_y;
        }
        for (int tx = 0; tx < sprite.width; ++tx) {
            const int x = left + ((sprite.scale_x * tx + 2048) >> 12);
            const int next_x = left + ((sprite.scale_x * (tx + 1) + 2048) >> 12);
            if (sprite.mirror_x) {
                const bool mirrored = !sprite.flip_x != (2 * tx < sprite.width);
                tile.column = mirrored ? sprite.width - 1 - tx : tx;
                tile.flip_x = mirrored;
            } else {
                tile.column = sprite.flip_x ? sprite.width - 1 - tx : tx;
                tile.flip_x = sprite.flip_x;
            }
            visit(tile, x, y, next_x - x, next_y - y);
        }
    }
}

// Draws one tile of such a sprite against `priority_map`, unscaled when both scales are one.
void draw_centred_tile(Bitmap* bitmap, const Rectangle* clip, const GraphicsElement* gfx, u32 code,
                       u32 color, const BlockTile& tile, int x, int y, int width, int height,
                       const CentredSprite& sprite, bool shadow, u32 priority_mask);

}  // namespace vesk
