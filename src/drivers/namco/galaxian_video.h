// The video of Namco's Galaxian board and the many boards built on it or copied from it: 32 x 32
// characters with a scroll and a colour for each column, up to 16 sprites of 16 x 16, bullets of
// a few pixels, and on most boards a field of stars and a background colour or picture.
//
// A board's maps point their RAM rows at the four areas below. It chooses one palette and one
// video start from the variants here, and always draws with `video_update_galaxian`.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// --- Video memory, published by the maps --------------------------------------------------------

// An index past the end of its row wraps round.
extern MappedRam<u8> galaxian_char_ram;    // 32 * row + column: the character code
extern MappedRam<u8> galaxian_attr_ram;    // for column c: 2c the scroll, 2c + 1 the colour
extern MappedRam<u8> galaxian_sprite_ram;  // four bytes a sprite: y, flips and code, colour, x
extern MappedRam<u8> galaxian_bullet_ram;  // four bytes a bullet: byte 1 y, byte 3 x

// The map rows of the attribute, sprite and bullet RAM from `base` on, and the RAM that follows
// them to the end of their 256 bytes.
constexpr std::array<MapRow<u8>, 4> galaxian_object_ram(u32 base) {
    return {{
        {base, base + 0x3f, HANDLER_RAM, {HANDLER_RAM, &galaxian_attr_ram}},
        {base + 0x40, base + 0x5f, HANDLER_RAM, {HANDLER_RAM, &galaxian_sprite_ram}},
        {base + 0x60, base + 0x7f, HANDLER_RAM, {HANDLER_RAM, &galaxian_bullet_ram}},
        {base + 0x80, base + 0xff, HANDLER_RAM, HANDLER_RAM},
    }};
}

// The same on boards without bullets.
constexpr std::array<MapRow<u8>, 3> galaxian_object_ram_without_bullets(u32 base) {
    return {{
        {base, base + 0x3f, HANDLER_RAM, {HANDLER_RAM, &galaxian_attr_ram}},
        {base + 0x40, base + 0x5f, HANDLER_RAM, {HANDLER_RAM, &galaxian_sprite_ram}},
        {base + 0x60, base + 0xff, HANDLER_RAM, HANDLER_RAM},
    }};
}

// --- Graphics -----------------------------------------------------------------------------------

// Two planes, one in each half of the region; a sprite is four characters' cells.
inline constexpr GraphicsLayout galaxian_character_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 2,
    .plane_offset = {0, REGION_FRACTION(1, 2)},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

inline constexpr GraphicsLayout galaxian_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 2,
    .plane_offset = {0, REGION_FRACTION(1, 2)},
    .x_offset = steps(0, 8) + steps(64, 8),
    .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
    .element_increment = 256,
};

inline constexpr GraphicsDecodeEntry galaxian_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &galaxian_character_layout, 0, 8},
    {REGION_TYPE_GFX1, 0, &galaxian_sprite_layout, 0, 8},
};

// Two planes 2 KB apart, and the sprites from the second 4 KB on.
constexpr GraphicsLayout galaxian_split_layout(GraphicsLayout layout, u32 total) {
    layout.total = total;
    layout.plane_offset = {0, 16384};
    return layout;
}

inline constexpr GraphicsLayout galaxian_split_character_layout =
    galaxian_split_layout(galaxian_character_layout, 256);
inline constexpr GraphicsLayout galaxian_split_sprite_layout =
    galaxian_split_layout(galaxian_sprite_layout, 64);

inline constexpr GraphicsDecodeEntry galaxian_split_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &galaxian_split_character_layout, 0, 8},
    {REGION_TYPE_GFX1, 0x1000, &galaxian_split_sprite_layout, 0, 8},
};

// --- Palettes -----------------------------------------------------------------------------------

// Colours 0-31 from the PROM, 32-95 the stars, 96 yellow, 97 white, 98 on the background.
inline constexpr u32 GALAXIAN_STAR_COLORS = 32;
inline constexpr u32 GALAXIAN_YELLOW = 96;
inline constexpr u32 GALAXIAN_WHITE = 97;
inline constexpr u32 GALAXIAN_BACKGROUND = 98;

using GalaxianPaletteInit = void(std::span<u8> palette, std::span<u16> colortable,
                                 std::span<const u8> prom);

GalaxianPaletteInit palette_init_galaxian;
GalaxianPaletteInit palette_init_galaxian_blue_bg;
GalaxianPaletteInit palette_init_moonwar;
GalaxianPaletteInit palette_init_galaxian_deep_blue_bg;
GalaxianPaletteInit palette_init_amidar;
GalaxianPaletteInit palette_init_stratgyx;
GalaxianPaletteInit palette_init_galaxian_gradient_bg;
GalaxianPaletteInit palette_init_minefld;
GalaxianPaletteInit palette_init_mariner;
GalaxianPaletteInit palette_init_darkplnt;

// --- Video starts: each chooses the board's stars, bullets, background and hooks ---------------

bool video_start_galaxian_plain();
bool video_start_galaxian_base();
bool video_start_galaxian_gfx_extend();
bool video_start_galaxian_gfx_bank();
bool video_start_galaxian_attr_bank();
bool video_start_galaxian_bank_bit();
bool video_start_galaxian_bank_bit_mirror();
bool video_start_galaxian_high_bank();
bool video_start_galaxian_stars();
bool video_start_galaxian_plain_bg();
bool video_start_galaxian_scroll_stars();
bool video_start_galaxian_bullets_c();
bool video_start_galaxian_gradient();
bool video_start_galaxian_double_gradient();
bool video_start_galaxian_bg_e();
bool video_start_galaxian_stars_sprite_hook();
bool video_start_galaxian_stars_b_sprite_hook();
bool video_start_galaxian_prom_stars();
bool video_start_galaxian_river();
bool video_start_galaxian_bg_d_char_color_hooks();
bool video_start_galaxian_bg_d_char_hook();
bool video_start_galaxian_bank_select();

void video_update_galaxian(Bitmap* bitmap, const Rectangle* clip);

// --- Handlers -----------------------------------------------------------------------------------

void galaxian_videoram_w(u32 offset, u8 data);
u8 galaxian_videoram_r(u32 offset);

void galaxian_flip_screen_x_w(u32 offset, u8 data);  // any bit
void galaxian_flip_screen_y_w(u32 offset, u8 data);
void galaxian_flip_screen_x_bit0_w(u32 offset, u8 data);
void galaxian_flip_screen_y_bit0_w(u32 offset, u8 data);
void galaxian_flip_screen_x_inv_w(u32 offset, u8 data);
void galaxian_flip_screen_y_inv_w(u32 offset, u8 data);

void galaxian_gfx_extend_w(u32 offset, u8 data);  // offsets 0-2
void galaxian_gfx_extend_swapped_w(u32 offset, u8 data);
void galaxian_gfx_bank_byte_w(u32 offset, u8 data);
void galaxian_gfx_bank_bit_w(u32 offset, u8 data);
void galaxian_gfx_banks_w(u32 offset, u8 data);  // offsets 0-4
void galaxian_shell_color_w(u32 offset, u8 data);

// Stars and background.
void galaxian_stars_enable_w(u32 offset, u8 data);
void galaxian_background_enable_w(u32 offset, u8 data);
void galaxian_background_color_bit0_w(u32 offset, u8 data);
void galaxian_background_color_bit1_w(u32 offset, u8 data);
void galaxian_background_color_bit2_w(u32 offset, u8 data);

// The vblank interrupt of an S2650 on this video: vector 3.
void hunchbks_vblank_irq();

}  // namespace vesk
