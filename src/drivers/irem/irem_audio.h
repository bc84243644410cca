// The sound board behind Irem's Z80 games of 1982-1986: an M6803 that drives two AY-3-8910s
// through its own ports and feeds two MSM5205s, taking its commands from the main CPU through a
// latch. The sound CPU is always the machine's CPU 1.
//
//     void construct_board(MachineDescription& md) {
//         ...                          // the main CPU, screen and video
//         irem_audio_add(md);          // last
//     }
//     void machine_start_board() { irem_audio_start(); }
//     {0xd000, 0xd000, {}, irem_sound_cmd_w},  // wherever the board maps it
#pragma once

#include "core/machine_description.h"

namespace vesk {

void irem_audio_add(MachineDescription& md);

// Once in a run, from the machine's start: the ports' latches go into saved states.
void irem_audio_start();

// Bit 7 set interrupts the sound CPU; otherwise the low seven bits are the command.
void irem_sound_cmd_w(u32 offset, u8 data);

}  // namespace vesk
