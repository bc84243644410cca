// The Galaxian board's sound circuit: a 16-step tone with four volumes and an 8-bit pitch, three
// background tones that a 555 sweeps, noise for the explosions and a synthesised shot. The
// recordings "shot.wav" and "death.wav" of the set "galaxian" stand in for the shot and the noise.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

extern const CustomSoundInterface galaxian_custom_sound;

void galaxian_tone_pitch_w(u32 offset, u8 data);
void galaxian_tone_volume_w(u32 offset, u8 data);     // offsets 0-1
void galaxian_bg_tone_enable_w(u32 offset, u8 data);  // offsets 0-2
void galaxian_lfo_bits_w(u32 offset, u8 data);        // offsets 0-3
void galaxian_noise_w(u32 offset, u8 data);
void galaxian_shoot_w(u32 offset, u8 data);

}  // namespace vesk
