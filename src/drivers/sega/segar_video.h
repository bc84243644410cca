// The G80 raster board's video: 32 x 28 characters whose shapes the CPU writes into two planes of
// RAM and whose four colours each come from a 64-entry colour RAM, with the backgrounds that some
// games add behind them.
#pragma once

#include "drivers/driver.h"

namespace vesk::sega {

// The rows that publish the video's RAM.
extern MappedRam<u8> segar_character_plane1, segar_character_plane2;
extern MappedRam<u8> segar_colorram, segar_bcolorram;

void segar_characterram_w(u32 offset, u8 data);
void segar_characterram2_w(u32 offset, u8 data);
void segar_colortable_w(u32 offset, u8 data);
void segar_bcolortable_w(u32 offset, u8 data);
void segar_video_port_w(u32 offset, u8 data);

void monsterb_back_port_w(u32 offset, u8 data);
void pignewt_back_ports_w(u32 offset, u8 data);
void pignewt_back_color_w(u32 offset, u8 data);
void sindbadm_back_port_w(u32 offset, u8 data);

void spaceod_back_port_w(u32 offset, u8 data);
void spaceod_backshift_clear_w(u32 offset, u8 data);
void spaceod_backshift_w(u32 offset, u8 data);
void spaceod_nobackfill_w(u32 offset, u8 data);
void spaceod_backfill_w(u32 offset, u8 data);

void palette_init_segar(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom);

extern const std::span<const GraphicsDecodeEntry> segar_gfxdecodeinfo;
extern const std::span<const GraphicsDecodeEntry> monsterb_gfxdecodeinfo;
extern const std::span<const GraphicsDecodeEntry> spaceod_gfxdecodeinfo;

bool video_start_segar();
bool video_start_monsterb();
bool video_start_spaceod();
void video_update_segar(Bitmap* bitmap, const Rectangle* clip);
void video_update_monsterb(Bitmap* bitmap, const Rectangle* clip);
void video_update_pignewt(Bitmap* bitmap, const Rectangle* clip);
void video_update_spaceod(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk::sega
