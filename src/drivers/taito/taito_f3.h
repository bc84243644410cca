// The Taito F3 system's video, as its driver sets it up: four playfields and a pivot layer steered
// line by line from the line RAM, a text layer of RAM characters, zoomed sprites from a list with
// jumps and blocks, and a palette of 8192 colours.
#pragma once

#include "base/rectangle.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;

// The game number that the driver's init sets, which picks the video's settings.
extern int f3_game_id;

// The main CPU's RAM, as its map rows publish it: 32-bit words in the host's order.
extern MappedRam<u32> f3_paletteram;
extern MappedRam<u32> f3_spriteram;
extern MappedRam<u32> f3_playfield_ram;
extern MappedRam<u32> f3_textram;
extern MappedRam<u32> f3_charram;
extern MappedRam<u32> f3_line_ram;
extern MappedRam<u32> f3_pivot_ram;

void f3_palette_w(u32 offset, u32 data, u32 mem_mask);
void f3_playfield_w(u32 offset, u32 data, u32 mem_mask);
void f3_textram_w(u32 offset, u32 data, u32 mem_mask);
void f3_charram_w(u32 offset, u32 data, u32 mem_mask);
void f3_lineram_w(u32 offset, u32 data, u32 mem_mask);
void f3_pivotram_w(u32 offset, u32 data, u32 mem_mask);
void f3_vcontrol0_w(u32 offset, u32 data, u32 mem_mask);
void f3_vcontrol1_w(u32 offset, u32 data, u32 mem_mask);

bool f3_video_start();
void f3_video_eof();
void f3_video_update(Bitmap* bitmap, const Rectangle* clip);

// The sprites of the buffered list, drawn over the layers (taito_f3_sprites.cpp), each of the four
// priority groups hidden by its mask, on a screen that starts the walk as `flipped`.
struct F3SpriteMasks {
    u32 group[4]{};
};
void f3_draw_sprites(Bitmap* bitmap, const Rectangle* clip, const F3SpriteMasks& masks,
                     bool flipped);

// The flip that the walk of the buffered list leaves, which every layer of the frames that show
// the list takes.
bool f3_sprites_flip(bool flipped);

// The copy of sprite RAM that the end of each frame takes.
std::span<const u32> f3_buffered_spriteram();

}  // namespace vesk
