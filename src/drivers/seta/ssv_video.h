// The video of the SSV boards: no tile layers of its own. A list at the start of sprite RAM places
// sprites of 16 x 8 tiles, and rows 64 pixels high cut from tile maps that lie in the same RAM,
// each row scrolled by one of eight register sets. Every tile is drawn on its own.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// What each game's init sets: where its sprites and rows lie, and how tile banks are numbered.
struct SsvVideoSetup {
    bool linear_banks = false;  // bank n at n x 0x10000; else its bits interleaved
    bool double_tile_mode = false;
    int sprite_dx = 0;
    int sprite_y_base = 240;
    int row_dx = 0;
    int row_dy = -240;
};

extern MappedRam<u16> ssv_sprite_ram;   // 256 KB
extern MappedRam<u16> ssv_scroll_regs;  // 64 words

void ssv_video_machine_start();  // before the game's init
void ssv_video_configure(const SsvVideoSetup& setup);
void ssv_video_enable(bool on);

void ssv_palette_w(u32 offset, u16 data, u16 mem_mask);
u16 ssv_vblank_status_r(u32 offset, u16 mem_mask);

extern const GraphicsLayout ssv_tile_layout;
void ssv_colortable_init(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> color_prom);
void ssv_video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
