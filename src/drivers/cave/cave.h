// What the Cave 68000 boards' logic and their video share: the layers' RAM and control words,
// the video registers, and the form of the sprite list.
#pragma once

#include "drivers/driver.h"

namespace vesk::cave {

inline constexpr int max_layers = 4;

// Each layer: 0x4000 words of tiles and line tables, and three control words.
extern MappedRam<u16> vram[max_layers];
extern MappedRam<u16> vctrl[max_layers];
extern MappedRam<u16> video_registers;
extern MappedRam<u16> sprite_ram;  // two banks, the visible one picked by a video register

// 0 and 2: zoomed sprites placed in 1/64 pixels or in pixels; 1: sprites without zoom.
void set_sprite_type(int type);
void set_layer_2_bank(bool on);  // Sailor Moon's second bank of layer 2's small tiles

template <int Layer>
void vram_w(u32 offset, u16 data, u16 mem_mask);
template <int Layer>
void vram_8x8_w(u32 offset, u16 data, u16 mem_mask);

bool video_start_1_layer();
bool video_start_2_layers();
bool video_start_3_layers();
bool video_start_4_layers();
bool sailormn_video_start();
bool video_start_layers(int count);
void cave_video_update(Bitmap* bitmap, const Rectangle* clip);

void palette_init_4bit(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>);
void ddonpach_palette_init(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>);
void mazinger_palette_init(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>);
void sailormn_palette_init(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>);

}  // namespace vesk::cave
