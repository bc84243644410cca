// The video of Data East's 6809 boards: a layer of 8 x 8 text, one or two playfields of 16 x 16
// tiles, and sprites from a buffered copy of sprite RAM in one of three formats. The boards differ
// in their tile words, the shape of their playfield pages, their scroll registers and the order
// in which the layers and the sprites' priority groups are drawn.
#pragma once

#include <array>
#include <span>

#include "core/graphics_layout.h"
#include "drivers/common/guest.h"
#include "video/bitmap.h"

namespace vesk {

struct Dec8Video {
    std::array<u8, 32> pf0_control{};  // 0x10-0x13 the x and y scrolls, high byte first
    std::array<u8, 32> pf1_control{};
    std::array<u8, 4> scroll2{};  // x high, x low, y high, y low, where the board has them
};

extern Dec8Video dec8_video;

// Published by the boards' maps.
extern MappedRam<u8> dec8_pf0_data;  // big-endian words
extern MappedRam<u8> dec8_pf1_data;
extern MappedRam<u8> dec8_row;  // ghostb's row scrolls, big-endian words

extern const GraphicsDecodeEntry cobracom_gfxdecodeinfo[4];
extern const GraphicsDecodeEntry ghostb_gfxdecodeinfo[3];
extern const GraphicsDecodeEntry srdarwin_gfxdecodeinfo[6];
extern const GraphicsDecodeEntry gondo_gfxdecodeinfo[3];
extern const GraphicsDecodeEntry oscar_gfxdecodeinfo[3];
extern const GraphicsDecodeEntry shackled_gfxdecodeinfo[3];

void palette_init_ghostb(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom);

bool video_start_cobracom();
bool video_start_ghostb();
bool video_start_oscar();
bool video_start_lastmisn();
bool video_start_shackled();
bool video_start_srdarwin();
bool video_start_gondo();
bool video_start_garyoret();

void video_update_cobracom(Bitmap* bitmap, const Rectangle* clip);
void video_update_ghostb(Bitmap* bitmap, const Rectangle* clip);
void video_update_oscar(Bitmap* bitmap, const Rectangle* clip);
void video_update_srdarwin(Bitmap* bitmap, const Rectangle* clip);
void video_update_gondo(Bitmap* bitmap, const Rectangle* clip);
void video_update_garyoret(Bitmap* bitmap, const Rectangle* clip);
void video_update_lastmisn(Bitmap* bitmap, const Rectangle* clip);
void video_update_shackled(Bitmap* bitmap, const Rectangle* clip);

void dec8_pf0_data_w(u32 offset, u8 data);
void dec8_pf1_data_w(u32 offset, u8 data);
u8 dec8_pf0_data_r(u32 offset);
u8 dec8_pf1_data_r(u32 offset);
void dec8_videoram_w(u32 offset, u8 data);
void srdarwin_videoram_w(u32 offset, u8 data);
void dec8_pf0_control_w(u32 offset, u8 data);
void dec8_pf1_control_w(u32 offset, u8 data);

}  // namespace vesk
