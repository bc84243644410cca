// The video of Jaleco's Tetris Plus 2 board: a 16x16 background, an 8x8 foreground and a 16x16
// "rotation" layer drawn as a plain scrolling one, 8-bit graphics in 32768 colours, and sprites
// cut out of 256x256 pages of 8x8 tiles. A priority RAM that the game fills says, pixel by pixel,
// whether a sprite shows over the layers. The two-screen Rock'n MegaSession board has a second
// such set for its upper screen.
#pragma once

#include <array>

#include "drivers/driver.h"

namespace vesk {

// The RAM of each screen, as the maps publish it. Layer RAM holds two words a tile, its code and
// its colour; the scroll blocks are six words, the rotation layer's registers 24, of which 0 and 2
// are its scrolls; sprite entries are 8 words.
extern MappedRam<u16> tetrisp2_fg_ram, tetrisp2_bg_ram, tetrisp2_rot_ram;
extern MappedRam<u16> tetrisp2_fg_scroll, tetrisp2_bg_scroll, tetrisp2_rot_regs;
extern MappedRam<u16> tetrisp2_priority_ram, tetrisp2_sprite_ram, tetrisp2_palette_ram;

extern MappedRam<u16> rocknms_sub_fg_ram, rocknms_sub_bg_ram, rocknms_sub_rot_ram;
extern MappedRam<u16> rocknms_sub_fg_scroll, rocknms_sub_bg_scroll, rocknms_sub_rot_regs;
extern MappedRam<u16> rocknms_sub_priority_ram, rocknms_sub_sprite_ram, rocknms_sub_palette_ram;

// The system registers of each CPU: word 0 bit 1 flips the screen, word 12 sets a timer's period.
struct Tetrisp2Registers {
    std::array<u16, 16> tetrisp2_sysregs{};
    std::array<u16, 16> rocknms_sub_sysregs{};
};
extern Tetrisp2Registers tetrisp2_registers;

bool tetrisp2_start_video();
bool rockn_start_video();
bool rocknms_start_video();
void tetrisp2_draw_screen(Bitmap* bitmap, const Rectangle* clip);
void rocknms_draw_screen(Bitmap* bitmap, const Rectangle* clip);

void tetrisp2_fg_ram_w(u32 offset, u16 data, u16 mem_mask);
void tetrisp2_bg_ram_w(u32 offset, u16 data, u16 mem_mask);
void tetrisp2_rot_ram_w(u32 offset, u16 data, u16 mem_mask);
void rocknms_sub_fg_ram_w(u32 offset, u16 data, u16 mem_mask);
void rocknms_sub_bg_ram_w(u32 offset, u16 data, u16 mem_mask);
void rocknms_sub_rot_ram_w(u32 offset, u16 data, u16 mem_mask);

void tetrisp2_palette_w(u32 offset, u16 data, u16 mem_mask);
void rocknms_sub_palette_w(u32 offset, u16 data, u16 mem_mask);

u16 tetrisp2_priority_r(u32 offset, u16 mem_mask);
void tetrisp2_priority_w(u32 offset, u16 data, u16 mem_mask);
void rockn_priority_w(u32 offset, u16 data, u16 mem_mask);
u16 rocknms_sub_priority_r(u32 offset, u16 mem_mask);
void rocknms_sub_priority_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
