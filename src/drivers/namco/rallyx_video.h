// The video of Namco's Rally X board, which Konami's Loco-Motion boards copied: a 32 x 32 tile
// playfield that scrolls, a fixed radar strip of eight columns beside it, sprites and radar dots.
// The playfield shows through columns 0-223 and the strip fills 224-287 (0-63 when flipped).
#pragma once

#include "drivers/driver.h"
#include "drivers/namco/namco_controls.h"

namespace vesk {

// Two bits a pixel, the planes four bits apart in a byte: Rally X's first plane is the low one,
// the Loco-Motion boards' the high one.
template <u32 FirstPlane, u32 Count>
inline constexpr GraphicsLayout rallyx_character_layout{
    .width = 8,
    .height = 8,
    .total = Count,
    .planes = 2,
    .plane_offset = {FirstPlane, 4 - FirstPlane},
    .x_offset = steps(64, 4) + steps(0, 4),
    .y_offset = steps(0, 8, 8),
    .element_increment = 128,
};

// The Loco-Motion boards also take the sprites' columns in another order.
template <u32 FirstPlane, u32 Count>
inline constexpr GraphicsLayout rallyx_sprite_layout{
    .width = 16,
    .height = 16,
    .total = Count,
    .planes = 2,
    .plane_offset = {FirstPlane, 4 - FirstPlane},
    .x_offset = FirstPlane == 0 ? steps(64, 4) + steps(128, 4) + steps(192, 4) + steps(0, 4)
                                : steps(64, 4) + steps(0, 4) + steps(192, 4) + steps(128, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512,
};

// The video RAM: radar tiles, playfield codes, radar attributes, playfield attributes.
extern MappedRam<u8> rallyx_video_ram;
extern MappedRam<u8> rallyx_radar_attr;
extern MappedRam<u8> rallyx_scroll_x;
extern MappedRam<u8> rallyx_scroll_y;

// Where each board keeps its sprites and radar dots in the video RAM, and how many it has.
struct RallyxLayout {
    u32 sprites_at = 0x14;  // in the radar tiles; their second bytes 0x800 further on
    u32 sprite_count = 6;
    u32 radar_at = 0x34;
    u32 radar_count = 12;
};

void rallyx_flip_w(u32 offset, u8 data);

void palette_init_rallyx(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom);
void palette_init_locomotn(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);

bool video_start_rallyx();
void video_update_rallyx(Bitmap* bitmap, const Rectangle* clip);
void video_update_jungler(Bitmap* bitmap, const Rectangle* clip);
void video_update_locomotn(Bitmap* bitmap, const Rectangle* clip);
void video_update_commsega(Bitmap* bitmap, const Rectangle* clip);

// Rally X's own place for the sprites; the Loco-Motion boards keep theirs at the start.
inline constexpr RallyxLayout rallyx_layout{};
inline constexpr RallyxLayout locomotn_layout{
    .sprites_at = 0x00, .sprite_count = 16, .radar_at = 0x20, .radar_count = 32};

// The layout that the video update reads; the game's machine start sets it.
void rallyx_set_layout(const RallyxLayout& layout);

}  // namespace vesk
