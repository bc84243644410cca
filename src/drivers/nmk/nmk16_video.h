// The video of NMK's 68000 boards: a 16 x 16 background layer in pages of 16 rows, an 8 x 8 text
// layer over it, and sprites grouped into rectangles of tiles, drawn from sprite RAM as it stood
// two frames earlier. Variants add a second 16 x 16 layer (Strahl), a bitmap background laid
// from a tile map in ROM (Bio-ship Paladin), a scroll for each line (GunNail), a 384-pixel
// screen, a taller background (Macross II) or one 8 x 8 layer of two character sets (Bombjack
// Twin).
#pragma once

#include "drivers/driver.h"

namespace vesk {

extern MappedRam<u16> nmk16_bg_ram;
extern MappedRam<u16> nmk16_fg_ram;
extern MappedRam<u16> nmk16_tx_ram;
extern MappedRam<u16> gunnail_row_scroll;
extern MappedRam<u16> gunnail_scroll_y;

// The decode lists: element 0 the text, 1 the background, 2 the sprites, 3 Bio-ship's bitmap
// tiles or Strahl's foreground.
extern const std::span<const GraphicsDecodeEntry> nmk16_standard_graphics;
extern const std::span<const GraphicsDecodeEntry> tharrier_graphics;
extern const std::span<const GraphicsDecodeEntry> macross2_graphics;
extern const std::span<const GraphicsDecodeEntry> bjtwin_graphics;
extern const std::span<const GraphicsDecodeEntry> bioship_graphics;
extern const std::span<const GraphicsDecodeEntry> strahl_graphics;

bool nmk16_video_start();
bool urashima_video_start();
bool bioship_video_start();
bool strahl_video_start();
bool gunnail_video_start();
bool macross2_video_start();
bool bjtwin_video_start();
bool vandyke_video_start();

void nmk16_video_update(Bitmap* bitmap, const Rectangle* clip);
void urashima_video_update(Bitmap* bitmap, const Rectangle* clip);
void strahl_video_update(Bitmap* bitmap, const Rectangle* clip);
void gunnail_video_update(Bitmap* bitmap, const Rectangle* clip);
void bjtwin_video_update(Bitmap* bitmap, const Rectangle* clip);
void bioship_video_update(Bitmap* bitmap, const Rectangle* clip);
void nmk16_video_eof();

void nmk16_bg_ram_w(u32 offset, u16 data, u16 mem_mask);
void nmk16_fg_ram_w(u32 offset, u16 data, u16 mem_mask);
void nmk16_tx_ram_w(u32 offset, u16 data, u16 mem_mask);
u16 nmk16_bg_ram_r(u32 offset, u16);
u16 nmk16_tx_ram_r(u32 offset, u16);
void nmk16_bg_bank_w(u32 offset, u16 data, u16 mem_mask);
void nmk16_flip_w(u32 offset, u16 data, u16 mem_mask);
void nmk16_scroll_w(u32 offset, u16 data, u16 mem_mask);
void nmk16_fg_scroll_w(u32 offset, u16 data, u16 mem_mask);
void nmk16_scroll_msb_w(u32 offset, u16 data, u16 mem_mask);
void vandyke_scroll_w(u32 offset, u16 data, u16 mem_mask);
void bioship_bitmap_scroll_w(u32 offset, u16 data, u16 mem_mask);
void bioship_bitmap_bank_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
