// The video of the Pac-Man and Pengo boards, and what Jr. Pac-Man's has in common with it.
#pragma once

#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {

// A byte holds both planes of four pixels, and eight bytes make a strip that is eight rows high.
inline constexpr GraphicsLayout pacman_character_layout{
    .width = 8,
    .height = 8,
    .total = 256,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(64, 4) + steps(0, 4),
    .y_offset = steps(0, 8, 8),
    .element_increment = 128,
};

inline constexpr GraphicsLayout pacman_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(64, 4) + steps(128, 4) + steps(192, 4) + steps(0, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512,
};

struct PacmanCell {
    int column;
    int row;
};

// The playfield runs row by row. The 64 bytes before it and the 64 after it are the end columns,
// each with two bytes to spare at the top and at the bottom.
PacmanCell pacman_cell(u32 offset);

// Two bytes of `spriteram` say what a sprite shows, and two of `spriteram_2` where.
struct PacmanSprite {
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
};

inline constexpr int PACMAN_SPRITES = 8;

// Calls `draw` with each sprite from the last to the first, which so comes out on top. The first
// three come out `early_yoffset` lines lower than the rest.
template <typename Draw>
void pacman_walk_sprites(SpriteWalk walk, int early_yoffset, Draw draw) {
    walk.backwards = true;
    walk_sprites<2>(
        std::span<const u8>(spriteram, 2 * PACMAN_SPRITES),
        [&](std::span<const u8, 2> look, u32 number) {
            const u8* const position = &spriteram_2[2 * number];
            draw(PacmanSprite{.code = bits(look[0], 2, 6),
                              .color = bits(look[1], 0, 5),
                              .flip_x = bit(look[0], 0),
                              .flip_y = bit(look[0], 1),
                              .x = 272 - position[1],
                              .y = position[0] - 31 + (number < 3 ? early_yoffset : 0)});
        },
        walk);
}

void pacman_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom);
void pengo_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom);

bool pacman_video_start();
bool pengo_video_start();
void pengo_video_update(Bitmap* bitmap, const Rectangle* clip);
void vanvan_video_update(Bitmap* bitmap, const Rectangle* clip);

void pengo_flipscreen_w(u32 offset, u8 data);
void pengo_gfxbank_w(u32 offset, u8 data);
void vanvan_bgcolor_w(u32 offset, u8 data);

}  // namespace vesk
