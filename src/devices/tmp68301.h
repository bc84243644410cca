// Toshiba TMP68301: a 68000 with on-chip peripherals, of which the boards use the interrupt
// controller and the three 16-bit timers. Its 1 KB register block is word-wide; the byte offsets
// that matter:
//   0x80-0x84   ICR0-ICR2: interrupt level (bits 0-2) of external inputs 0-2
//   0x8e-0x92   interrupt level (bits 0-2) of timers 0-2
//   0x94        IMR: bit i masks external input i, bit 8 + i masks timer i
//   0x9a        IVNR: bits 5-7 are the base of the vectors it supplies
//   0x200 + 0x20t, +4, +6   timer t's TCR, MAX1 and MAX2
// The chip supplies the vector of each interrupt it raises, at the CPU's acknowledge. The CPU is
// the machine's first.
#pragma once

#include "base/types.h"

namespace vesk {

// Once a run, at machine start: registers the state and makes the timers.
void tmp68301_start();
// At every machine reset: stops the timers and takes over the CPU's interrupt acknowledge.
void tmp68301_machine_reset();

// The register block, read as the words last written.
u16 tmp68301_register_r(u32 offset, u16 mem_mask);
void tmp68301_register_w(u32 offset, u16 data, u16 mem_mask);

// External input 0, raised once a frame at VBLANK (an interrupt generator).
void tmp68301_external_irq();

}  // namespace vesk
