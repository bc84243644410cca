// The sound board of Forty-Love, which FairyLand Story shares: a Z80 with an AY-8910, an MSM5232
// and a DAC behind an electronic volume control. Commands come through the sound latch with the
// gated NMI of taito_sound_nmi.h; the sound CPU answers through a byte and a flag of its own.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Adds the sound CPU (CPU 1) and its chips; the machine start calls `fortyl_sound_start`.
void construct_fortyl_sound(MachineDescription& md);
void fortyl_sound_start();

// The main CPU's side: the sound CPU's answer, and bit 1 set while one waits (the others read 1).
u8 fortyl_snd_data_r(u32);
u8 fortyl_snd_flag_r(u32);

}  // namespace vesk
