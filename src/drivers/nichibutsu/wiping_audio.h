// The sound of the Wiping and Clash Road boards: eight voices, each of which loops a wave of 32
// nibbles or plays a sample once, out of the first sound region.
#pragma once

#include "audio/sound_type.h"
#include "drivers/common/guest.h"

namespace vesk {

extern const CustomSoundInterface wiping_sound;

// 16 KB, for the sound CPU's map to fill in.
extern MappedRam<u8> wiping_soundregs;

void wiping_sound_w(u32 offset, u8 data);

}  // namespace vesk
