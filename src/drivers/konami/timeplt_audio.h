// The Time Pilot sound board: a Z80 at 1.79 MHz with two AY-3-8910. The main CPU leaves its
// command in a latch that the first AY's port A reads, and interrupts the Z80 by writing a trigger
// register from 0 to anything else; the first AY's port B reads a counter that paces the music,
// and the address lines of writes to 8000-8fff choose RC filters on the six outputs. Time Pilot,
// Pooyan, Tutankham, Roc'n Rope and the Loco-Motion boards carry it.
#pragma once

#include "drivers/driver.h"

namespace vesk {

inline constexpr int TIMEPLT_SOUND_CLOCK = 1'789'772;

// The command the main CPU writes; the sound CPU reads it through the AY.
inline constexpr auto& timeplt_sound_latch_w = numbered_latch_w<1>;

// Interrupts the sound CPU, which is the board's second, when the byte goes from 0 to nonzero.
void konami_sound_irq_trigger_w(u32 offset, u8 data);

// Adds the board's CPU, as "audio", and its two AY-3-8910.
void timeplt_sound_add(MachineDescription& md);

// Registers the board's state: for the machine start of a game that has the board.
void timeplt_sound_start();

}  // namespace vesk
