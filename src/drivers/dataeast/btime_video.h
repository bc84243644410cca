// The video of Data East's early 6502 boards (Burger Time and its kin): a 32 x 32 layer of 8 x 8
// characters in three bit planes, eight 16 x 16 sprites whose bytes lie interleaved in video RAM,
// and on some boards a background of 16 x 16 tiles that scrolls in whole pages. Scrambled Egg's
// board draws with the same parts.
#pragma once

#include <span>

#include "drivers/common/guest.h"
#include "video/bitmap.h"

namespace vesk {

struct BtimeVideo {
    u8 scroll1 = 0;  // the background's switch, page set and high scroll bits
    u8 scroll2 = 0;  // the background's scroll, low byte
    u8 palette = 0;  // the colour bank of Zoar and Disco No.1
};

extern BtimeVideo btime_video;

// Published by the maps that have them.
extern MappedRam<u8> bnj_backgroundram;
extern MappedRam<u8> zoar_scrollram;
extern MappedRam<u8> deco_charram;

void palette_init_btime(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom);
void palette_init_lnc(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom);

bool video_start_btime();
bool video_start_bnj();

void video_update_btime(Bitmap* bitmap, const Rectangle* clip);
void video_update_eggs(Bitmap* bitmap, const Rectangle* clip);
void video_update_lnc(Bitmap* bitmap, const Rectangle* clip);
void video_update_zoar(Bitmap* bitmap, const Rectangle* clip);
void video_update_cookrace(Bitmap* bitmap, const Rectangle* clip);
void video_update_bnj(Bitmap* bitmap, const Rectangle* clip);
void video_update_disco(Bitmap* bitmap, const Rectangle* clip);

// The colour RAM's bytes, inverted, in the usual BBGGGRRR order.
void btime_paletteram_w(u32 offset, u8 data);

// Video and colour RAM seen with rows and columns swapped.
u8 btime_transposed_videoram_r(u32 offset);
void btime_transposed_videoram_w(u32 offset, u8 data);
u8 btime_transposed_colorram_r(u32 offset);
void btime_transposed_colorram_w(u32 offset, u8 data);

// Lock'n'Chase writes each character with the colour of its character bank.
void lnc_videoram_w(u32 offset, u8 data);
void lnc_mirrorvideoram_w(u32 offset, u8 data);
extern u8* lnc_charbank;

void deco_charram_w(u32 offset, u8 data);
void bnj_background_w(u32 offset, u8 data);
void bnj_scroll1_w(u32 offset, u8 data);
void bnj_scroll2_w(u32 offset, u8 data);

// Bit 0 flips the screen; the video control does so only in a cocktail cabinet.
void btime_flip_screen_w(u32 offset, u8 data);
void btime_video_control_w(u32 offset, u8 data);
void zoar_video_control_w(u32 offset, u8 data);
void disco_video_control_w(u32 offset, u8 data);

}  // namespace vesk
