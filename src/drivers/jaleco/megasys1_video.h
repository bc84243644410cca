// The video of Jaleco's Mega System 1: up to three scrolling layers of 8x8 or 16x16 tiles whose
// page arrangement the program sets through a mode register, sprites listed by an object table
// that points into a sprite table, and a draw order for layers and sprites taken from a priority
// PROM. The Cisco Heat family boards use its layers too.
#pragma once

#include <array>

#include "drivers/driver.h"

namespace vesk {

// The tiles of the layers, 8x8 with four bits a pixel, and 16x16 sprites made of four such tiles:
// top left, bottom left, top right, bottom right.
inline constexpr GraphicsLayout megasys1_tile_layout = nibble_layout(8, 8, LeftNibble::high);
inline constexpr GraphicsLayout megasys1_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = steps(0, 8, 4) + steps(512, 8, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 1024};

// RAM that the maps publish.
extern MappedRam<u16> megasys1_videoctl_ram;
extern std::array<MappedRam<u16>, 3> megasys1_layer_ram;  // 0x2000 words a layer
extern MappedRam<u16> megasys1_object_ram;                // four blocks of 256 entries
extern MappedRam<u16> megasys1_work_ram;                  // the sprite table lies within it

// The registers, as the program last wrote them.
struct Megasys1Video {
    std::array<u16, 3> megasys1_scroll_x{};
    std::array<u16, 3> megasys1_scroll_y{};
    std::array<u16, 3> megasys1_layer_mode{};
    std::array<bool, 3> layer_built{};  // whether the layer's mode was ever written
    u16 megasys1_active_layers = 0;     // bits 0-2 layers, 3 sprites, 8-11 the priority code
    u16 megasys1_sprite_flag = 0;       // bit 8: sprites split in two priority levels
    u16 megasys1_sprite_bank = 0;       // bit 0: bit 12 of the sprite code
    u16 megasys1_screen_flag = 0;       // bit 0: flip; bit 4: the sound CPU held in reset
};
extern Megasys1Video megasys1_video;

// What the boards and games change of the video.
struct Megasys1VideoTraits {
    bool megasys1_z_board = false;  // the older board: two layers and a fixed order
    // The step between tile numbers of each layer, in 8x8 and in 16x16 mode.
    std::array<u32, 3> megasys1_code_factor_8x8{1, 1, 1};
    std::array<u32, 3> megasys1_code_factor_16x16{4, 4, 4};
    u32 megasys1_color_bits = 4;  // the colour field at the top of a tile word
    u32 sprite_table = 0x8000;    // where the sprite table lies in work RAM, in bytes
};

// The video start of the boards, and of a variant.
bool megasys1_start_video_for(const Megasys1VideoTraits& traits);
inline bool megasys1_start_video() { return megasys1_start_video_for({}); }

template <Megasys1VideoTraits Traits>
bool megasys1_start_video_with() {
    return megasys1_start_video_for(Traits);
}

// The layer of that number as its mode has it, or null before its mode is written.
Tilemap* megasys1_layer(int layer);

// A write to a layer's scroll x (0), scroll y (1) or mode (2) register at that byte offset.
void megasys1_layer_register_w(int layer, int which, u16 data, u32 byte_offset);
void megasys1_layer_setup(int layer, u16 mode);

// Each layer takes its scrolls from the registers.
void megasys1_set_layer_scrolls();

// "CPU #0 PC ... : Warning, vreg ..." in the developer's log.
void megasys1_log_register(u32 byte_offset, u16 data, const char* more = "");

void megasys1_build_priorities(std::span<u8> palette, std::span<u16> colortable,
                               std::span<const u8> prom);
void megasys1_draw_screen(Bitmap* bitmap, const Rectangle* clip);

// The control registers of each board type.
void megasys1_videoctl_a_w(u32 offset, u16 data, u16 mem_mask);
void megasys1_videoctl_c_w(u32 offset, u16 data, u16 mem_mask);
void megasys1_videoctl_d_w(u32 offset, u16 data, u16 mem_mask);

void megasys1_layer_ram0_w(u32 offset, u16 data, u16 mem_mask);
void megasys1_layer_ram1_w(u32 offset, u16 data, u16 mem_mask);
void megasys1_layer_ram2_w(u32 offset, u16 data, u16 mem_mask);

// The sprite table within work RAM, as the draw reads it.
u16 megasys1_sprite_word(u32 index);

}  // namespace vesk
