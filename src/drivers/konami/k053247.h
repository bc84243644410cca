// Konami's K053247 sprite RAM and its K053246 companion: 256 sprites of 16 x 16 tiles, zoomed,
// mirrored and shadowed, placed by their centres and drawn straight from the RAM, always against
// `priority_map` with the callback's priority as the mask of codes that hide them. A sprite may
// start anywhere in its 8 x 8 grid of tiles. The OBJCHA line turns the K053246's registers into a
// window on the sprite ROMs.
//
//     void sprite(KonamiSprite& sprite) {
//         sprite.priority = sprite.color & 0x0300 ? 0xff00 : 0xf0f0;
//         sprite.color = sprite_base + (sprite.color & 0x1f);
//     }
//     bool video_start() { return K053247_vh_start(REGION_TYPE_GFX2, 53, -2, 0, 1, 2, 3, sprite); }
//     {0x180000, 0x180fff, K053247_word_r, K053247_word_w},
//     {0x1c0000, 0x1c0007, {}, K053246_word_w},
//     K053247_sprites_draw(bitmap, clip);
#pragma once

#include "base/rectangle.h"
#include "base/types.h"
#include "drivers/konami/konami_chip.h"

namespace vesk {

struct Bitmap;

// From the video start: where the board's sprites sit, and the planes as bit offsets within each
// element's rows. The sprite ROMs are read back while the game runs, so the region is kept. False
// when no graphics slot is free or memory runs out.
bool K053247_vh_start(int gfx_region, int dx, int dy, int plane0, int plane1, int plane2,
                      int plane3, KonamiSpriteCallback callback);

// Sprite RAM, 4 KB: as words, or as bytes high byte first.
u16 K053247_word_r(u32 offset, u16 mem_mask);
void K053247_word_w(u32 offset, u16 data, u16 mem_mask);
u8 K053247_r(u32 offset);
void K053247_w(u32 offset, u8 data);

// Eight registers: the offsets, flips, interrupt enable and read-back address. While OBJCHA is
// asserted, reads give the sprite ROM.
u8 K053246_r(u32 offset);
void K053246_w(u32 offset, u8 data);
inline constexpr auto& K053246_word_r = byte_pair_r<K053246_r>;
inline constexpr auto& K053246_word_w = byte_pair_w<K053246_w>;
void K053246_set_OBJCHA_line(int state);
bool K053246_is_IRQ_enabled();

void K053247_sprites_draw(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
