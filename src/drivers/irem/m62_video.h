// The video of Irem's M62 boards: a scrolling background of tiles, kept in a layer, 32 sprites of
// one to four 16 x 16 tiles whose height a PROM gives, and on some boards a layer of text. The
// boards differ in how a tile's attribute bits extend its code and colour, in their scroll
// registers and in what stands in front of the sprites.
#pragma once

#include "drivers/common/guest.h"
#include "video/bitmap.h"

namespace vesk {

struct M62Video {
    u16 hscroll = 0;
    u16 vscroll = 0;
    u16 text_position = 0;  // Kid Niki's text layer's vertical place
    bool flipped = false;
    u8 background_bank = 0;
    u8 palette_bank = 0;
};

extern M62Video m62_video;
extern MappedRam<u8> m62_tileram;
extern MappedRam<u8> m62_textram;

// Two bytes a tile, the code and its attributes; Kung-Fu Master keeps them in two blocks.
void m62_tileram_w(u32 offset, u8 data);
void kungfum_tileram_w(u32 offset, u8 data);
void m62_textram_w(u32 offset, u8 data);

// Marks every tile for redrawing, after a bank or palette bank change.
void m62_dirty_all();

// Bit 0 flips the screen (unless the flip switch says it is already flipped), bits 1 and 2 count
// coins.
void m62_flipscreen_w(u32 offset, u8 data);

void palette_init_m62(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom);
void palette_init_battroad(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);
void palette_init_spelunk2(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);

bool video_start_kungfum();
bool video_start_battroad();
bool video_start_ldrun();
bool video_start_ldrun4();
bool video_start_lotlot();
bool video_start_kidniki();
bool video_start_spelunkr();
bool video_start_spelunk2();
bool video_start_youjyudn();

void video_update_kungfum(Bitmap* bitmap, const Rectangle* clip);
void video_update_battroad(Bitmap* bitmap, const Rectangle* clip);
void video_update_ldrun(Bitmap* bitmap, const Rectangle* clip);
void video_update_ldrun4(Bitmap* bitmap, const Rectangle* clip);
void video_update_lotlot(Bitmap* bitmap, const Rectangle* clip);
void video_update_kidniki(Bitmap* bitmap, const Rectangle* clip);
void video_update_spelunkr(Bitmap* bitmap, const Rectangle* clip);
void video_update_youjyudn(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
