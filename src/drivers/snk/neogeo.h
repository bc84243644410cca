// What the parts of the Neo-Geo system board pass to each other: the board (maps, banks, inputs,
// SRAM and the sound link), its video chip, and the timing chip with the calendar beside it.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// --- The board ----------------------------------------------------------------------------------

// Cartridges with an encrypted fix layer say in the video RAM which quarter of their fix ROM a
// row or a cell shows.
enum class FixBankMode { none, by_row, by_cell };

FixBankMode neogeo_fix_bank_mode();

// Bits 6 and 7 of the coin port, the clock's own outputs.
u16 neogeo_calendar_bits();

// --- The video ----------------------------------------------------------------------------------

inline constexpr int NEOGEO_SPRITES = 384;
inline constexpr int NEOGEO_BACKDROP = 4095;

bool neogeo_video_start();
void neogeo_video_update(Bitmap* bitmap, const Rectangle* clip);

u16 neogeo_vram_data_16_r(u32 offset, u16 mem_mask);
void neogeo_vram_address_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_vram_data_16_w(u32 offset, u16 data, u16 mem_mask);
u16 neogeo_vram_modulo_16_r(u32 offset, u16 mem_mask);
void neogeo_vram_modulo_16_w(u32 offset, u16 data, u16 mem_mask);
u16 neogeo_paletteram_16_r(u32 offset, u16 mem_mask);
void neogeo_paletteram_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_palette_bank0_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_palette_bank1_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_board_fix_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_game_fix_16_w(u32 offset, u16 data, u16 mem_mask);

// Tile and strip line as the sprite list asks for them; `neogeo_video_update` calls it.
void neogeo_draw_sprite_line(Bitmap* bitmap, u32 tile, u32 color, bool flipx, int x, int y,
                             int shrink, int line, const Rectangle& clip);

// --- Interrupts, raster timing and the calendar --------------------------------------------------

// Reads the host's date once in a run; the calendar then counts in emulated time.
void neogeo_timing_start();

// The sprites' auto-animation counter.
u32 neogeo_anim_counter();

// Once for each of the 262 lines of a frame. The raster forms draw the screen in bands.
void neogeo_vblank_interrupt();
void neogeo_raster_interrupt_normal();
void neogeo_raster_interrupt_busy();
void neogeo_raster_interrupt_zedblade();  // whose screen starts 18 lines earlier

u16 neo_control_16_r(u32 offset, u16 mem_mask);
void neo_control_16_w(u32 offset, u16 data, u16 mem_mask);
void neo_irq2pos_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_irq_ack_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_calendar_16_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
