// The sound circuits of the Gee Bee and Warp & Warp boards: a square wave or noise whose volume
// decays after each write, and on Warp & Warp a music voice beside it.
#pragma once

#include "drivers/driver.h"

namespace vesk {

void geebee_sound_w(u8 data);
void warpwarp_sound_w(u32 offset, u8 data);
void warpwarp_music1_w(u32 offset, u8 data);
void warpwarp_music2_w(u32 offset, u8 data);

extern const CustomSoundInterface geebee_custom_interface;
extern const CustomSoundInterface warpwarp_custom_interface;

}  // namespace vesk
