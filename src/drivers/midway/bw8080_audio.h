// The sound of the 8080 bitmap boards: bits of one or two output ports start and stop recorded
// samples, switch an SN76477, or (Sheriff) reach an 8035 that plays a one-bit DAC. The same ports
// carry the screen's red flash and flip, and on some boards the coin lockout.
#pragma once

#include "audio/analog/sn76477.h"
#include "audio/pcm/dac.h"
#include "audio/pcm/samples.h"
#include "core/memory_map.h"

namespace vesk {

extern const SamplesInterface invaders_samples;
extern const SamplesInterface invad2ct_samples;
extern const SamplesInterface boothill_samples;
extern const SN76477Interface invaders_sn76477;
extern const SN76477Interface invad2ct_sn76477;
extern const SN76477Interface sheriff_sn76477;
extern const SN76477Interface schaser_sn76477;
extern const DACInterface bw8080_dac;
extern const CustomSoundInterface schaser_dot_sound;

// From the machine's start: the ports' last values go into saved states.
void bw8080_audio_start();
void sheriff_audio_start();

void machine_init_invaders();
void machine_init_invad2ct();
void machine_init_sheriff();
void machine_init_schaser();

void invaders_sh_port3_w(u32 offset, u8 data);
void invaders_sh_port5_w(u32 offset, u8 data);
void invad2ct_sh_port1_w(u32 offset, u8 data);
void invad2ct_sh_port7_w(u32 offset, u8 data);
void boothill_sh_port3_w(u32 offset, u8 data);
void boothill_sh_port5_w(u32 offset, u8 data);
void ballbomb_sh_port3_w(u32 offset, u8 data);
void ballbomb_sh_port5_w(u32 offset, u8 data);
void polaris_sh_port6_w(u32 offset, u8 data);
void sheriff_sh_port4_w(u32 offset, u8 data);
void sheriff_sh_port5_w(u32 offset, u8 data);
void sheriff_sh_port6_w(u32 offset, u8 data);
void schaser_sh_port3_w(u32 offset, u8 data);
void schaser_sh_port5_w(u32 offset, u8 data);

// The 8035's ports.
extern const MapRow<u8> sheriff_sound_io[4];

}  // namespace vesk
