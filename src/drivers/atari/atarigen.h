// The services that the Atari Games boards share for what connects their CPUs: the main CPU's
// three interrupt sources (a programmable scanline, the sound board's answer, the vertical blank),
// which the driver turns into interrupt levels by its own priorities; a chain of calls every Nth
// scanline for changes in mid-frame; the command and response latches between the main CPU and
// the 6502 of the sound board, with that CPU's NMI and merged IRQ; a speed-up of the sound
// program's idle loop; and volume setters for each kind of sound chip.
//
// A board's machine start calls `atarisvc_start` once in the run (it makes the timers); its
// machine reset calls `atarisvc_interrupt_reset`, then `atarisvc_sound_io_reset` for a board with
// a 6502, then `atarisvc_scanline_timer_reset` if it changes its video in mid-frame.
#pragma once

#include "base/types.h"

namespace vesk {

using AtariInterruptUpdate = void (*)();
using AtariScanlineCallback = void (*)(int scanline);

void atarisvc_start();

// --- The main CPU's interrupts ------------------------------------------------------------------

// Each raise or acknowledge changes one state and calls the board's update, which sets the lines.
int atarisvc_scanline_int_state();
int atarisvc_sound_int_state();
int atarisvc_video_int_state();

void atarisvc_interrupt_reset(AtariInterruptUpdate update);
void atarisvc_update_interrupts();

// Fires when the beam next reaches that scanline, and then at the same place every frame.
void atarisvc_set_scanline_int(int scanline);
void atarisvc_scanline_int_raise();
void atarisvc_scanline_int_ack_w(u32 offset, u16 data, u16 mem_mask);
void atarisvc_sound_int_raise();
void atarisvc_sound_int_ack_w(u32 offset, u16 data, u16 mem_mask);
void atarisvc_video_int_raise();  // the main CPU's vertical-blank interrupt
void atarisvc_video_int_ack_w(u32 offset, u16 data, u16 mem_mask);

// The callback sees scanline 0 at the end of vertical blank, then every Nth scanline of the
// frame; with N = 0 scanline 0 only. A reset replaces the callback and N and re-arms the chain.
void atarisvc_scanline_timer_reset(AtariScanlineCallback callback, int scanlines_per_callback);

// --- The latches between the main CPU and the 6502 ----------------------------------------------

u8 atarisvc_cpu_to_sound();
u8 atarisvc_sound_to_cpu();
int atarisvc_cpu_to_sound_ready();
int atarisvc_sound_to_cpu_ready();

// Main CPU side. A command lands at the next scheduling point and raises the 6502's NMI.
void atarisvc_sound_w(u32 offset, u16 data, u16 mem_mask);
void atarisvc_sound_upper_w(u32 offset, u16 data, u16 mem_mask);
void atarisvc_sound_upper32_w(u32 offset, u32 data, u32 mem_mask);
u16 atarisvc_sound_r(u32 offset, u16 mem_mask);
u16 atarisvc_sound_upper_r(u32 offset, u16 mem_mask);
u32 atarisvc_sound_upper32_r(u32 offset, u32 mem_mask);
// Resets the 6502 and empties the response path; a command not yet read stays.
void atarisvc_sound_reset_w(u32 offset, u16 data, u16 mem_mask);
void atarisvc_sound_reset();  // the response path only

// 6502 side.
void atarisvc_sound_io_reset(int sound_cpu);
u8 atarisvc_6502_sound_r(u32 offset);
void atarisvc_6502_sound_w(u32 offset, u8 data);
void atarisvc_6502_irq_raise();  // the 6502's timed interrupt
u8 atarisvc_6502_irq_ack_r(u32 offset);
void atarisvc_6502_irq_ack_w(u32 offset, u8 data);
void atarisvc_ym2151_irq(int state);

// The sound program waits in a loop that compares two bytes of RAM twice: each address names one
// of its two instructions with an absolute operand. The 6502 then sleeps until its interrupt.
void atarisvc_init_6502_speedup(int cpu, u16 loop_address_1, u16 loop_address_2);

// --- Volumes, 0 to 100, of every channel of one kind of chip ------------------------------------

void atarisvc_set_ym2151_vol(int volume);
void atarisvc_set_ym2413_vol(int volume);
void atarisvc_set_pokey_vol(int volume);
void atarisvc_set_tms5220_vol(int volume);
void atarisvc_set_oki6295_vol(int volume);

}  // namespace vesk
