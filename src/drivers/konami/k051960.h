// Konami's K051960 sprite chip and its K051937 companion: 128 sprites of 16 x 16 tiles in blocks
// of up to 8 x 8 tiles, each zoomed apart in x and y, drawn in the order of a code each sprite
// carries. The K051937 holds the interrupt enables, the sprites' screen flip and the ROM banks
// through which the program reads the sprite ROMs back. Most boards map both chips with the
// K052109 into one window.
//
//     void sprite(KonamiSprite& sprite) {
//         sprite.priority = sprite.color & 0x10 ? 0xfff0 : 0xff00;
//         sprite.color = 16 + (sprite.color & 0x0f);
//     }
//     bool video_start() { return K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, sprite); }
//     {0x0000, 0x3fff, K052109_051960_r, K052109_051960_w},
//     K051960_sprites_draw(bitmap, clip, -1, -1);  // all, against priority_map
#pragma once

#include "base/rectangle.h"
#include "base/types.h"
#include "drivers/konami/konami_chip.h"

namespace vesk {

struct Bitmap;

// From the video start. The planes are byte offsets within each row of four bytes. The sprite ROMs
// are read back while the game runs, so the region is kept. False when no graphics slot is free
// or memory runs out.
bool K051960_vh_start(int gfx_region, int plane0, int plane1, int plane2, int plane3,
                      KonamiSpriteCallback callback);

// Sprite RAM, 1 KB; or, while read-back is on, the sprite ROM.
u8 K051960_r(u32 offset);
void K051960_w(u32 offset, u8 data);
inline constexpr auto& K051960_word_r = byte_pair_r<K051960_r>;
inline constexpr auto& K051960_word_w = byte_pair_w<K051960_w>;

// Control at 0, ROM banks at 2-4, read-back at 4-7.
u8 K051937_r(u32 offset);
void K051937_w(u32 offset, u8 data);
inline constexpr auto& K051937_word_r = byte_pair_r<K051937_r>;
inline constexpr auto& K051937_word_w = byte_pair_w<K051937_w>;

bool K051960_is_IRQ_enabled();
bool K051960_is_NMI_enabled();

// The K052109 with the K051937 at 0x3800-0x3807 and the K051960 from 0x3c00, as one 16 KB window.
u8 K052109_051960_r(u32 offset);
void K052109_051960_w(u32 offset, u8 data);

// The sprites whose callback priority lies in min..max, order code 0 to 127 (the last on top);
// with both -1, all of them against `priority_map` with the callback's priority as their mask.
void K051960_sprites_draw(Bitmap* bitmap, const Rectangle* clip, int min_priority,
                          int max_priority);

}  // namespace vesk
