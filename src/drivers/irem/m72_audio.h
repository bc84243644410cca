// The sound system of the M72 boards, which the Vigilante, Sichuan II and M90 boards reuse: a Z80
// with one YM2151 and, on most boards, an 8-bit DAC playing from a sample ROM. The Z80 is always
// CPU 1. Two requests share its one interrupt line, the YM2151's timer and a waiting command, and
// the vector byte says which are pending: 0xef the YM2151, 0xdf the command, 0xcf both (in mode 0
// the byte is a restart to 0x28, 0x18 or 0x08).
//
// Each board puts the handlers at its own ports, calls `m72_audio_start` at machine start and
// `m72_init_sound` at every reset, and paces the samples as it does (on the M72 boards 128 NMIs a
// frame, one byte each).
#pragma once

#include "base/types.h"

namespace vesk {

void m72_audio_start();
void m72_init_sound();

// The YM2151's interrupt callback.
void m72_ym2151_irq_handler(int irq);

// Main CPU: offset 0 hands over a command; offset 1 does nothing.
void m72_sound_command_w(u32 offset, u8 data);

// Sound CPU: the command has been taken.
void m72_sound_irq_ack_w(u32 offset, u8 data);

// Where the next sample byte lies, set by the main CPU's side of some boards.
void m72_set_sample_address(u32 address);

// The sound CPU's address register, a byte at a time (offset 1 the high byte), counting bytes,
// 4-byte or 32-byte units.
void m72_sample_addr_w(u32 offset, u8 data);
void m72_sample_addr_shift2_w(u32 offset, u8 data);
void m72_sample_addr_shift5_w(u32 offset, u8 data);

// The byte at the address; a write sends a byte to the DAC and steps the address.
u8 m72_sample_r(u32 offset);
void m72_sample_w(u32 offset, u8 data);

}  // namespace vesk
