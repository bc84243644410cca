// The video of Seta's 68000 boards: a sprite chip of 512 sprites of 16x16 pixels and up to sixteen
// columns of tile sprites (a background the chip builds from 16x16 tiles), and up to two scrolling
// layers of 16x16 tiles with two RAM banks each, of which one is shown. The same part owns the
// board's three video/control registers, which also carry the coin outputs, the X1-010's enable
// and its sample bank.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Published by the boards' maps.
extern MappedRam<u16> seta_sprite_ram;   // 0x608 bytes: Y bytes, column data, control words
extern MappedRam<u16> seta_sprite_code;  // 16 KB: two halves of codes and attributes
extern MappedRam<u16> seta_vram_a;       // 16 KB a layer: two banks of codes then colours
extern MappedRam<u16> seta_vram_b;
extern MappedRam<u16> seta_layer_ctrl_a;  // x scroll, y scroll, control (bit 3 shows bank 1)
extern MappedRam<u16> seta_layer_ctrl_b;
extern MappedRam<u16> seta_video_regs;

// The sprite chip's RAM on the 68000 boards: bytes in the low half of the sprite RAM's words, and
// the half of the code RAM that is drawn (for seta_sprites.h).
struct SetaSpriteRam {
    u32 half = 0;
    u8 byte(u32 n) const { return u8(seta_sprite_ram[n]); }
    u16 word(u32 i) const { return seta_sprite_code[half + i]; }
};

// The upper half while bits 5 and 6 of control 2 agree, else the lower.
SetaSpriteRam seta_drawn_sprite_ram();

// Layout traits for the layers' scroll, as each board's video start sets it.
struct SetaLayers {
    int count = 0;
    int x_offset = 0;  // when not flipped; 0 when flipped
    bool flip_inverted = false;
};

template <SetaLayers L>
bool seta_video_start();
inline constexpr auto& seta_video_start_no_layers = seta_video_start<SetaLayers{}>;
inline constexpr auto& seta_video_start_one_layer = seta_video_start<SetaLayers{.count = 1}>;
inline constexpr auto& seta_video_start_one_layer_shifted =
    seta_video_start<SetaLayers{.count = 1, .x_offset = -2}>;
inline constexpr auto& seta_video_start_two_layers =
    seta_video_start<SetaLayers{.count = 2, .x_offset = -1}>;
inline constexpr auto& seta_video_start_two_layers_shifted =
    seta_video_start<SetaLayers{.count = 2, .x_offset = -2}>;
inline constexpr auto& seta_video_start_oisipuzl =
    seta_video_start<SetaLayers{.count = 2, .x_offset = -2, .flip_inverted = true}>;

// Whole 16 KB of a layer's tile RAM, both banks.
void seta_vram_a_w(u32 offset, u16 data, u16 mem_mask);
void seta_vram_b_w(u32 offset, u16 data, u16 mem_mask);

void seta_video_regs_w(u32 offset, u16 data, u16 mem_mask);
void seta_video_regs_swapped_w(u32 offset, u16 data, u16 mem_mask);  // registers 1 and 2 swapped

void seta_sample_bank_reset();
void seta_sprite_buffer_eof();

// The tile code offset of the U.S. Classic board; marks the layers dirty when it changes.
void seta_set_tiles_offset(u32 offset);

// The coin counters of bits 0 and 1, and the lockouts of bits 2 and 3 where the board has them
// wired (a machine start says so: Blandia, Gundhara and Zing Zing Zip have not).
void seta_coin_outputs(u8 data);
void seta_set_coin_lockout_wired(bool wired);

void seta_video_update_layers(Bitmap* bitmap, const Rectangle* clip);
void seta_video_update_sprites_only(Bitmap* bitmap, const Rectangle* clip);

// Colour tables of the boards with 6-bit layers.
void seta_palette_init_blandia(std::span<u8>, std::span<u16> colortable, std::span<const u8>);
void seta_palette_init_gundhara(std::span<u8>, std::span<u16> colortable, std::span<const u8>);
void seta_palette_init_jjsquawk(std::span<u8>, std::span<u16> colortable, std::span<const u8>);
void seta_palette_init_usclssic(std::span<u8>, std::span<u16> colortable, std::span<const u8>);
void seta_palette_init_zingzip(std::span<u8>, std::span<u16> colortable, std::span<const u8>);

// The graphics layouts: the sprites, and the layers' four shapes.
extern const GraphicsLayout seta_sprite_layout;
extern const GraphicsLayout seta_layer_4bit_split;
extern const GraphicsLayout seta_layer_4bit_packed;
extern const GraphicsLayout seta_layer_6bit_thirds;
extern const GraphicsLayout seta_layer_6bit_halves;

}  // namespace vesk
