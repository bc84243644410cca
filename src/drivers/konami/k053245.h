// Konami's K053245 sprite RAM and its K053244 companion: 128 sprites of 16 x 16 tiles, zoomed,
// mirrored and shadowed, placed by their centres and drawn from a copy of the RAM that the program
// takes by touching register 6. They are always drawn against `priority_map`, with the callback's
// priority as the mask of codes that hide them.
//
//     void sprite(KonamiSprite& sprite) {
//         sprite.priority = sprite.color & 0x20 ? 0xf0 : 0;
//         sprite.color = 32 + (sprite.color & 0x1f);
//     }
//     bool video_start() { return K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, sprite); }
//     {0x100000, 0x1007ff, K053245_word_r, K053245_word_w},
//     {0x180000, 0x18000f, K053244_word_r, K053244_word_w},
//     K053245_sprites_draw(bitmap, clip);
#pragma once

#include "base/rectangle.h"
#include "base/types.h"
#include "drivers/konami/konami_chip.h"

namespace vesk {

struct Bitmap;

// From the video start. The planes are byte offsets within each row of four bytes. The sprite ROMs
// are read back while the game runs, so the region is kept. False when no graphics slot is free
// or memory runs out.
bool K053245_vh_start(int gfx_region, int plane0, int plane1, int plane2, int plane3,
                      KonamiSpriteCallback callback);

// Sprite RAM, 2 KB: as words, or as bytes high byte first.
u16 K053245_word_r(u32 offset, u16 mem_mask);
void K053245_word_w(u32 offset, u16 data, u16 mem_mask);
u8 K053245_r(u32 offset);
void K053245_w(u32 offset, u8 data);

// Sixteen registers: the offsets, flips and read-back address; touching 6 copies the RAM.
u8 K053244_r(u32 offset);
void K053244_w(u32 offset, u8 data);
inline constexpr auto& K053244_word_r = byte_pair_r<K053244_r>;
inline constexpr auto& K053244_word_w = byte_pair_w<K053244_w>;

// The upper address bits of the ROM read-back, as the board wires them.
void K053244_bankselect(int bank);

void K053245_sprites_draw(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
