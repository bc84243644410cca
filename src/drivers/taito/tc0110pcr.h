// The TC0110PCR palette chip: 4096 colour words behind an address latch (word 0) and a data port
// (word 1). Boards with two or three monitors have one chip for each, each feeding its own 4096
// colours of the palette. And the TC0360PRI: 16 byte-wide priority registers that the video
// update reads to order the layers and sprites.
//
//     void video_start() { tc0110pcr_start(); tc0360pri_start(); ... }
//     {0x200000, 0x200003, tc0110pcr_data_r, tc0110pcr_indexed_w},
//     {0xb00000, 0xb0001f, {}, tc0360pri_reg16_w},
#pragma once

#include "base/types.h"

namespace vesk {

// Each clears its chip and puts its colour words into saved states; a loaded state gives the
// palette again. Always true: the chips' memory is the board's own.
bool tc0110pcr_start();
bool tc0110pcr_1_start();
bool tc0110pcr_2_start();

u16 tc0110pcr_data_r(u32 offset, u16 mem_mask);
u16 tc0110pcr_1_data_r(u32 offset, u16 mem_mask);
u16 tc0110pcr_2_data_r(u32 offset, u16 mem_mask);
// The latch takes a byte address (Rastan's form) or an index; colours are 5-5-5 with red in the
// low bits, 5-5-5 with blue there, or 4-4-4.
void tc0110pcr_byteaddr_w(u32 offset, u16 data, u16 mem_mask);
void tc0110pcr_indexed_w(u32 offset, u16 data, u16 mem_mask);
void tc0110pcr_1_indexed_w(u32 offset, u16 data, u16 mem_mask);
void tc0110pcr_2_indexed_w(u32 offset, u16 data, u16 mem_mask);
void tc0110pcr_indexed_bgr_w(u32 offset, u16 data, u16 mem_mask);
void tc0110pcr_indexed_444_w(u32 offset, u16 data, u16 mem_mask);

void tc0360pri_start();
void tc0360pri_reg_w(u32 offset, u8 data);
void tc0360pri_reg16_w(u32 offset, u16 data, u16 mem_mask);
void tc0360pri_reg16_msb_w(u32 offset, u16 data, u16 mem_mask);
// Register 0 to 15.
u8 tc0360pri_register(u32 index);

// Whether the board maps the chip (CPU 0's word handlers).
bool tc0110pcr_present();
bool tc0110pcr_1_present();
bool tc0110pcr_2_present();
bool tc0360pri_present();

}  // namespace vesk
