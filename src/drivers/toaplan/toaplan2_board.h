// What Toaplan's second 68000 boards and Raizing's boards built like them share beyond the video:
// the controller's ports in a map, the coin write, the raster status, and the board's value that
// the game's start sets.
#pragma once

#include "drivers/toaplan/toaplan2.h"

namespace vesk::toaplan2 {

// 0xa5, 0xff, 0 or 0x5a; 0x5a brings the sound command through shared RAM, the sound reset
// through control register 0x0e, and the OKI bank bit of the coin write.
extern int board_value;

void coin_w(u32 offset, u16 data, u16 mem_mask);
void coin_bits_w(u8 data);  // the low byte's part alone, for a Z80
u16 raster_status_r(u32 offset, u16 mem_mask);

// The ports of controller `C` from `Base` on, in the usual order.
template <int C, u32 Base>
constexpr MapRow<u16> controller_ports[] = {
    {Base + 0x0, Base + 0x1, {}, pointer_w<C>},
    {Base + 0x4, Base + 0x7, data_r<C>, data_w<C>},
    {Base + 0x8, Base + 0x9, {}, select_w<C>},
    {Base + 0xc, Base + 0xd, in_port_0_word_r, control_w<C>},
};

// Batrider's order.
template <u32 Base>
constexpr MapRow<u16> batrider_controller_ports[] = {
    {Base + 0x0, Base + 0x1, in_port_0_word_r, control_w<0>},
    {Base + 0x4, Base + 0x5, {}, select_w<0>},
    {Base + 0x8, Base + 0xb, data_r<0>, data_w<0>},
    {Base + 0xc, Base + 0xd, {}, pointer_w<0>},
};

// The text layer's RAMs, from `Base` on: tiles, line selects and line scrolls, with plain RAM
// between them.
template <u32 Base>
constexpr MapRow<u16> text_rows[] = {
    {Base + 0x0000, Base + 0x1fff, text_r, text_w},
    {Base + 0x2000, Base + 0x21ff, line_select_r, line_select_w},
    {Base + 0x2200, Base + 0x2fff, HANDLER_RAM, HANDLER_RAM},
    {Base + 0x3000, Base + 0x31ff, line_scroll_r, line_scroll_w},
    {Base + 0x3200, Base + 0x3fff, HANDLER_RAM, HANDLER_RAM},
};

template <u32 First, u32 Last>
constexpr MapRow<u16> palette = {
    First, Last, HANDLER_RAM, {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}};

// Graphics: 16x16 tiles and 8x8 sprites from one region, each byte pair holding two planes.
inline constexpr u32 half = REGION_FRACTION(1, 2);
inline constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {half + 8, half, 8, 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = 512,
};
inline constexpr GraphicsLayout sprite_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {half + 8, half, 8, 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};

void add_screen(MachineDescription& md, std::span<const GraphicsDecodeEntry> graphics);

}  // namespace vesk::toaplan2
