// The TC0140SYT: the mailbox between a Taito board's main CPU and its sound Z80. Commands pass as
// 4-bit nibbles through four registers each way, with four "full" flags; a command raises the
// sound CPU's NMI once that CPU has allowed it, and the main CPU can hold the sound CPU in reset.
//
//     void board_start() { tc0140syt_start(); }                   // once a run
//     {0x3e0000, 0x3e0001, HANDLER_NOP, tc0140syt_port16_lsb_w},  // the 68000's side
//     {0x3e0002, 0x3e0003, tc0140syt_comm16_lsb_r, tc0140syt_comm16_lsb_w},
//     {0xe200, 0xe200, {}, tc0140syt_slave_port_w},               // the Z80's side
//     {0xe201, 0xe201, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
#pragma once

#include "base/types.h"

namespace vesk {

// The sound CPU on every board that carries the chip.
inline constexpr int tc0140syt_sound_cpu = 1;

// Clears the chip and puts it into saved states; from the board's machine start.
void tc0140syt_start();

// The main CPU's side. Only the low nibble of the data counts.
void tc0140syt_port_w(u32 offset, u8 data);
void tc0140syt_comm_w(u32 offset, u8 data);
u8 tc0140syt_comm_r(u32 offset);
void tc0140syt_port16_lsb_w(u32 offset, u16 data, u16 mem_mask);
void tc0140syt_comm16_lsb_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0140syt_comm16_lsb_r(u32 offset, u16 mem_mask);
void tc0140syt_port16_msb_w(u32 offset, u16 data, u16 mem_mask);
void tc0140syt_comm16_msb_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0140syt_comm16_msb_r(u32 offset, u16 mem_mask);

// The sound CPU's side.
void tc0140syt_slave_port_w(u32 offset, u8 data);
void tc0140syt_slave_comm_w(u32 offset, u8 data);
u8 tc0140syt_slave_comm_r(u32 offset);

}  // namespace vesk
