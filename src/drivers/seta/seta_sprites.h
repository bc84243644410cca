// The Seta sprite chip's drawing, for the boards that wire its RAM their own way. The chip reads
// bytes of a Y and control RAM (each sprite's Y at 0-0x1ff, column Y and X at 0x200 + 16c and
// 0x204 + 16c, controls at 0x300-0x303) and words of a code RAM (sprite codes at 0-0x1ff, their
// attributes at 0x200-0x3ff, column codes at 0x400-0x5ff, column attributes at 0x600-0x7ff).
// A board hands it a `Ram` with `u8 byte(u32)` and `u16 word(u32)` over the half it shows.
#pragma once

#include "drivers/driver.h"

namespace vesk {

struct SetaSpriteTile {
    u32 code;
    u32 color;
    bool flip_x, flip_y;
};

// The usual code word: 14 bits of code, flips in bits 15 and 14; the attribute's bits 9-10 are
// code bits 14-15 and its top five the colour.
constexpr SetaSpriteTile seta_sprite_tile(u16 code, u16 attribute) {
    return {.code = bits(attribute, 9, 2) << 14 | bits(code, 0, 14),
            .color = u32(attribute >> 11),
            .flip_x = bit(code, 15),
            .flip_y = bit(code, 14)};
}

// How a board places the sprites.
struct SetaSpriteTraits {
    int y_offset = 6;
    int y_offset_flipped = 6;
    bool flip_counts_hidden_rows = true;  // flipped Y counts the rows below the visible area
    u32 last = 511;                       // drawn from this one down to 0
    u32 transparent = 0;
};

// How a board places the columns of tile sprites.
struct SetaColumnTraits {
    bool start_offset = true;  // control 1's low bits start the columns at 4 or 8
    int y_base = 7;
    int y_base_flipped = 9;
    int flipped_from = 0x110;
};

namespace seta_sprites {

constexpr u32 column_data = 0x200;
constexpr u32 control_1 = 0x300;
constexpr u32 control_2 = 0x301;
constexpr u32 column_x_high_low = 0x302;
constexpr u32 column_x_high_high = 0x303;
constexpr int flip_bit = 6;
constexpr u32 sprite_attributes = 0x200;
constexpr u32 column_codes = 0x400;
constexpr u32 column_attributes = 0x600;

inline int screen_height() { return Machine->mdesc->screen_height; }
inline int rows_below_visible() { return screen_height() - 1 - Machine->visible_area.max_y; }

inline void draw(Bitmap* bitmap, const SetaSpriteTile& tile, int x, int y, bool flip,
                 u32 transparent) {
    drawgfx(bitmap, Machine->gfx[0], tile.code, tile.color, tile.flip_x != flip,
            tile.flip_y != flip, x, y, &Machine->visible_area, DRAW_PEN, transparent);
}

}  // namespace seta_sprites

template <typename Ram>
bool seta_sprites_flipped(const Ram& ram) {
    return bit(ram.byte(seta_sprites::control_1), seta_sprites::flip_bit);
}

// Each column tile is drawn four times, so that columns wrap round the 512 x 256 sprite plane.
template <typename Ram, typename TileOf>
void seta_draw_tile_sprites(Bitmap* bitmap, const Ram& ram, const SetaColumnTraits& traits,
                            TileOf tile_of) {
    using namespace seta_sprites;
    const u32 columns = bits(ram.byte(control_2), 0, 4);
    if (columns == 0) return;
    const u32 count = columns == 1 ? 16 : columns;
    const u32 start_code = bits(ram.byte(control_1), 0, 4);
    const u32 start = !traits.start_offset ? 0 : start_code == 1 ? 4 : start_code == 6 ? 8 : 0;
    const bool flip = seta_sprites_flipped(ram);
    const int ybase = flip ? traits.y_base_flipped : traits.y_base;
    const u32 upper = u32(ram.byte(column_x_high_high)) << 8 | ram.byte(column_x_high_low);
    constexpr std::pair<int, int> wrap_copies[] = {{0, 0}, {-512, 0}, {0, 256}, {-512, 256}};

    for (u32 c = count; c-- > 0;) {
        const int column_x = ram.byte(column_data + 4 + 16 * c);
        const int column_y = ram.byte(column_data + 16 * c);
        for (u32 j = 0; j < 32; ++j) {
            const u32 k = ((start + c) & 0x0f) * 32 + j;
            const SetaSpriteTile tile =
                tile_of(ram.word(column_codes + k), ram.word(column_attributes + k));
            const int sx = column_x + 16 + 16 * int(j & 1) + (bit(upper, c) ? 256 : 0);
            int sy = 16 * int(j / 2) - (column_y + ybase) - rows_below_visible();
            if (flip) sy = 0xf0 - sy - traits.flipped_from;
            for (const auto& [dx, dy] : wrap_copies) draw(bitmap, tile, sx + dx, sy + dy, flip, 0);
        }
    }
}

template <typename Ram, typename TileOf>
void seta_draw_sprites(Bitmap* bitmap, const Ram& ram, const SetaSpriteTraits& traits,
                       TileOf tile_of) {
    using namespace seta_sprites;
    const bool flip = seta_sprites_flipped(ram);
    const int height = screen_height();
    for (u32 i = std::min(traits.last, 511u) + 1; i-- > 0;) {
        const u16 attribute = ram.word(sprite_attributes + i);
        const SetaSpriteTile tile = tile_of(ram.word(i), attribute);
        const int x = (attribute + 16) & 0x1ff;
        int y = ram.byte(i);
        if (flip) y = (traits.flip_counts_hidden_rows ? rows_below_visible() : 0) + (height - y);
        const int offset = flip ? traits.y_offset_flipped : traits.y_offset;
        draw(bitmap, tile, x, height - ((y + offset) & 0xff), flip, traits.transparent);
    }
}

}  // namespace vesk
