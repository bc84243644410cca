// The sound command of several of Taito's Z80 boards: the main CPU writes the sound latch, and the
// sound CPU gets an NMI for it, unless its program has shut the NMI off through one address; it
// then waits until the program opens it again at another.
//
//     taito_sound_nmi_start(1);                         // the machine start: the sound CPU
//     {0xd610, 0xd610, {}, taito_sound_command_w},      // the main CPU's map
//     {0x5001, 0x5001, {}, taito_sound_nmi_enable_w},   // the sound CPU's
//     {0x5002, 0x5002, {}, taito_sound_nmi_disable_w},
#pragma once

#include "base/types.h"

namespace vesk {

// Once a run, at machine start: the NMI starts shut, with none waiting.
void taito_sound_nmi_start(int sound_cpu);

// The command reaches the latch, and the NMI follows once the other CPUs have caught up.
void taito_sound_command_w(u32, u8 data);
void taito_sound_nmi_enable_w(u32, u8);
void taito_sound_nmi_disable_w(u32, u8);

}  // namespace vesk
