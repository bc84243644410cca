// The custom sound circuits of Battle Zone and Red Baron, worked out sample by sample: a noise
// register that clocks envelope and crash circuits, Battle Zone's engine and Red Baron's squeal.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

extern const CustomSoundInterface bzone_custom;
extern const CustomSoundInterface redbaron_custom;

void bzone_sounds_w(u32 offset, u8 data);
void redbaron_sounds_w(u32 offset, u8 data);

// The joystick axis that Red Baron's latch has chosen for the POKEY's pot inputs.
u8 redbaron_joy_r(u32 offset);

}  // namespace vesk
