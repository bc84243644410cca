// The video of Alpha Denshi's 68000 boards: the column sprites of the early boards, and the fix
// layer with the 16x16 sprite lists of the II and V boards.
#pragma once

#include "drivers/driver.h"

namespace vesk {

extern MappedRam<u16> alpha68k_sprite_ram;
extern MappedRam<u16> alpha68k_fix_ram;
extern MappedRam<u16> alpha68k_background_word;  // the backdrop of Kyros and Super Stingray

// How the V board's sprite tiles read their code and flips, which differs from game to game.
enum class VSprites { baseball, sky, gang };
void alpha68k_set_v_sprites(VSprites variant);

// The character bank of the fix layer, 0 to 15, and the flip of the II and V boards' screen.
void alpha68k_fix_bank_set(u32 bank);
void alpha68k_flipscreen_set(bool on);

void alpha68k_fix_ram_w(u32 offset, u16 data, u16 mem_mask);
void kouyakyu_fix_ram_w(u32 offset, u16 data, u16 mem_mask);

bool alpha68k_fix_video_start();
bool kouyakyu_video_start();

void kouyakyu_video_update(Bitmap* bitmap, const Rectangle* clip);
void sstingry_video_update(Bitmap* bitmap, const Rectangle* clip);
void kyros_video_update(Bitmap* bitmap, const Rectangle* clip);
void paddlema_video_update(Bitmap* bitmap, const Rectangle* clip);
void alpha68k_II_video_update(Bitmap* bitmap, const Rectangle* clip);
void alpha68k_V_video_update(Bitmap* bitmap, const Rectangle* clip);

void kyros_palette_init(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom);
void sstingry_palette_init(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);
void paddlema_palette_init(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);

}  // namespace vesk
