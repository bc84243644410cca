// The picture side of Bally's Astrocade chips: 320 x 204 pixels of two bits, four to a byte,
// whose colours come from eight registers that the program may change on any line; the "magic"
// RAM through which the Z80 writes shifted, mirrored, expanded or combined pixels; the line
// interrupt and the collision ("intercept") register; stars and sparkle on Wizard of Wor and
// Gorf; and the block mover of the later pattern board.
#pragma once

#include <span>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

void palette_init_astrocade(std::span<u8>, std::span<u16>, std::span<const u8>);
bool video_start_astrocade();
bool video_start_astrocade_stars();
void video_update_astrocade(Bitmap* bitmap, const Rectangle* clip);
void video_update_seawolf2(Bitmap* bitmap, const Rectangle* clip);

// The vertical blank interrupt's slot, 256 times a frame: once a line.
void astrocade_interrupt();
void gorf_interrupt();

void astrocade_magicram_w(u32 offset, u8 data);
void astrocade_videoram_w(u32 offset, u8 data);

// Ports 0x00-0x0f and 0x19; reads 0x08 and 0x0e.
void astrocade_colour_register_w(u32 offset, u8 data);
void astrocade_mode_w(u32 offset, u8 data);
void astrocade_colour_split_w(u32 offset, u8 data);
void astrocade_vertical_blank_w(u32 offset, u8 data);
void astrocade_colour_block_w(u32 offset, u8 data);
void astrocade_magic_control_w(u32 offset, u8 data);
void astrocade_interrupt_vector_w(u32 offset, u8 data);
void astrocade_interrupt_enable_w(u32 offset, u8 data);
void astrocade_interrupt_w(u32 offset, u8 data);
void astrocade_magic_expand_color_w(u32 offset, u8 data);
u8 astrocade_intercept_r(u32 offset);
u8 astrocade_video_retrace_r(u32 offset);

// Ports 0x78-0x7e of Robby Roto and Professor PacMan.
void astrocade_pattern_board_w(u32 offset, u8 data);

// Colours 0-3 of the line being drawn now may sparkle (Wizard of Wor and Gorf).
void astrocade_sparkle_set(int color, bool on);

}  // namespace vesk
