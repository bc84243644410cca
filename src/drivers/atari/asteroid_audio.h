// The discrete sound circuits of the Asteroids, Asteroids Deluxe and Lunar Lander boards, as node
// networks. The program's writes reach them through `discrete_sound_w` at these input addresses.
#pragma once

#include "audio/analog/discrete.h"

namespace vesk {

extern const DiscreteInterface asteroid_discrete;
extern const DiscreteInterface astdelux_discrete;
extern const DiscreteInterface llander_discrete;

void asteroid_explode_w(u32 offset, u8 data);
void asteroid_thump_w(u32 offset, u8 data);
void asteroid_sounds_w(u32 offset, u8 data);
void astdelux_sounds_w(u32 offset, u8 data);
void llander_sounds_w(u32 offset, u8 data);

}  // namespace vesk
