// The sound boards of Gottlieb's games, which take a 6-bit command from the main board.
//
// - The first board: a 6502 with a 6532 RIOT (its RAM and registers), a DAC, and a speech chip
//   whose phonemes are only logged. Recorded samples stand in for the speech and some effects.
// - The second board: two 6502s; the first drives a DAC, the second two AY-3-8910s and a
//   programmable NMI timer.
// - A variant of the second board with a YM2151 in place of the AY-3-8910s, and a DAC whose
//   volume comes through a register of its own; another board family uses it.
#pragma once

#include "core/machine_description.h"

namespace vesk {

// Which recorded sounds a machine's commands trigger.
enum class GottliebSamples : u8 { none, qbert, reactor };

void gottlieb_sound_board1_add(MachineDescription& md);
void gottlieb_sound_board2_add(MachineDescription& md);
void gottlieb_samples_add(MachineDescription& md, GottliebSamples set);

// Registers the boards' state and makes their timers: the machine's start calls it once.
void gottlieb_sound_start(GottliebSamples set);

// The main board's side.
void gottlieb_sh_w(u32 offset, u8 data);
void gottlieb_sh_16bit_w(u32 offset, u16 data, u16 mem_mask);
void gottlieb_knocker();

// The second board's sound-control register with a YM2151 behind it, and the DAC's two registers.
void gottlieb_sound_control_w(u32 offset, u8 data);
void gottlieb_ym2151_w(u32 offset, u8 data);
void gottlieb_dac_volume_w(u32 offset, u8 data);
void gottlieb_dac_data_w(u32 offset, u8 data);
void gottlieb_nmi_rate_w(u32 offset, u8 data);
void gottlieb_cause_dac_nmi_w(u32 offset, u8 data);
u8 gottlieb_cause_dac_nmi_r(u32 offset);

}  // namespace vesk
