// The services that the Atari Games boards share for what connects their CPUs: the main CPU's
// three interrupt sources (a programmable scanline, the sound board's answer, the vertical blank),
// which the driver turns into interrupt levels by its own priorities; a chain of calls every Nth
// scanline for changes in mid-frame; the command and response latches between the main CPU and
// the 6502 of the sound board, with that CPU's NMI and merged IRQ; a speed-up of the sound
// program's idle loop; and volume setters for each kind of sound chip.
//
// The second half of the services: the EEPROM, the video-control registers of the later boards,
// the 6-6-6 palette writers and a wait for the horizontal blank.
//
// A board's machine start calls `atarisvc_start` once in the run (it makes the timers); its
// machine reset calls `atarisvc_interrupt_reset`, then `atarisvc_sound_io_reset` for a board with
// a 6502, then `atarisvc_scanline_timer_reset` if it changes its video in mid-frame.
#pragma once

#include <span>

#include "drivers/common/guest.h"

namespace vesk {

using AtariInterruptUpdate = void (*)();
using AtariScanlineCallback = void (*)(int scanline);

void atarisvc_start();

class OsdFile;

// --- The main CPU's interrupts ------------------------------------------------------------------

// Each raise or acknowledge changes one state and calls the board's update, which sets the lines.
int atarisvc_scanline_int_state();
int atarisvc_sound_int_state();
int atarisvc_video_int_state();

void atarisvc_interrupt_reset(AtariInterruptUpdate update);
void atarisvc_update_interrupts();

// Asserts the 68000's interrupt line of that level, or with 0 lowers them.
void atarisvc_main_irq_level(int level);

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

// --- The EEPROM
// -----------------------------------------------------------------------------------
//
// One byte lane of each word holds a byte of the chip; each accepted write needs its own unlock.
// The map row of the EEPROM publishes it into `atarisvc_eeprom`. The NVRAM file is the image, each
// word low byte first; a first run finds it erased, then given the factory table if the init
// function set one: a word that says byte form (0) or word form, then entries of a count (bits
// 8-15) and a value, up to a word of 0.
extern MappedRam<u16> atarisvc_eeprom;
extern std::span<const u16> atarisvc_eeprom_default;

void atarisvc_eeprom_reset();
void atarisvc_eeprom_enable_w(u32 offset, u16 data, u16 mem_mask);
void atarisvc_eeprom_w(u32 offset, u16 data, u16 mem_mask);
u16 atarisvc_eeprom_r(u32 offset, u16 mem_mask);        // on bits 0-7
u16 atarisvc_eeprom_upper_r(u32 offset, u16 mem_mask);  // on bits 8-15
void atarisvc_eeprom32_w(u32 offset, u32 data, u32 mem_mask);
u32 atarisvc_eeprom32_r(u32 offset, u32 mem_mask);
void atarisvc_nvram_handler(OsdFile* file, bool write);

// --- The video-control registers ----------------------------------------------------------------
//
// 32 registers of the later boards: the scanline interrupt (3), the colour latches and flags (10,
// 28, 29), the scrolls (16-27, each selecting by its low 4 bits what its upper 9 set), the
// interrupt's acknowledge (30), and the beam's position read back from register 0.
struct AtariVideoControlState {
    int latch1 = -1, latch2 = -1;
    int rowscroll_enable = 0;
    int palette_bank = 0;
    int pf0_xscroll = 0, pf0_xscroll_raw = 0, pf0_yscroll = 0;
    int pf1_xscroll = 0, pf1_xscroll_raw = 0, pf1_yscroll = 0;
    int mo_xscroll = 0, mo_yscroll = 0;
};

const AtariVideoControlState& atarisvc_video_control_state();

// Replay RAM, if given, is replayed into the managers at every scanline 0.
void atarisvc_video_control_reset(MappedRam<u16>* replay);
void atarisvc_video_control_update(std::span<const u16> registers);
void atarisvc_video_control_w(u32 offset, u16 data, u16 mem_mask);
void vc_w(int reg, u16 value);
u16 vc_r(u32 offset, u16 mem_mask);
// A scroll written as the registers 16-27 take it, from the text RAM in mid-frame: kept in the
// state, and handed to the managers from that scanline on.
void atarisvc_scroll_command(u16 command, int scanline);

// --- Palette RAM in 6-6-6: an intensity bit shared by the three 5-bit guns ----------------------

void atarisvc_666_paletteram_w(u32 offset, u16 data, u16 mem_mask);
// Two words a colour, of which only the high bytes count.
void atarisvc_expanded_666_paletteram_w(u32 offset, u16 data, u16 mem_mask);
void atarisvc_666_paletteram32_w(u32 offset, u32 data, u32 mem_mask);

// --- Timing -------------------------------------------------------------------------------------

int atarisvc_get_hblank();
void atarisvc_halt_until_hblank_0_w(u32 offset, u16 data, u16 mem_mask);

void atarisvc_swap_mem(std::span<u8> a, std::span<u8> b);

}  // namespace vesk
