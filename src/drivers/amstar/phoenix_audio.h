// The sound circuits of the Phoenix and Pleiads boards. Latch B of each also drives the board's
// organ chip.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

extern const CustomSoundInterface phoenix_sound;

void phoenix_sound_control_a_w(u32 offset, u8 data);
void phoenix_sound_control_b_w(u32 offset, u8 data);

// One circuit, with three sets of components.
extern const CustomSoundInterface pleiads_sound;
extern const CustomSoundInterface naughtyb_sound;
extern const CustomSoundInterface popflame_sound;

void pleiads_sound_control_a_w(u32 offset, u8 data);
void pleiads_sound_control_b_w(u32 offset, u8 data);
void pleiads_sound_control_c_w(u32 offset, u8 data);

}  // namespace vesk
