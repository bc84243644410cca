// The sound boards of the G80 raster games: Astro Blaster's speech and effects, Space Odyssey's
// effects (both recordings), Monster Bash's N7751 speech, organ chip and effects, and Sindbad
// Mystery's Z80 with two SN76496.
#pragma once

#include "audio/pcm/dac.h"
#include "audio/pcm/samples.h"
#include "audio/psg/sn76496.h"
#include "audio/psg/tms36xx.h"
#include "drivers/driver.h"

namespace vesk::sega {

void segar_sound_start();

// Astro Blaster: the speech board on port 0x38, effects on ports 0x3e-0x3f.
extern const CustomSoundInterface astrob_speech;
extern const SamplesInterface astrob_samples;
void astrob_speech_w(u32 offset, u8 data);
void astrob_audio_w(u32 offset, u8 data);

// Space Odyssey: effects on ports 0x0e-0x0f.
extern const SamplesInterface spaceod_samples;
void spaceod_audio_w(u32 offset, u8 data);

// Monster Bash: ports 0x0c-0x0f, and the N7751's busy line on every board's port 0x0e.
extern const SamplesInterface monsterb_samples;
extern const TMS36XXInterface monsterb_tms3617;
extern const DACInterface monsterb_dac;
extern const std::span<const MapRow<u8>> monsterb_sound_map;
extern const std::span<const MapRow<u8>> monsterb_sound_ports;
void monsterb_audio_w(u32 offset, u8 data);
u8 monsterb_n7751_busy_r(u32 offset);

// Sindbad Mystery: a command on port 0x80.
extern const SN76496Interface sindbadm_sn76496;
extern const std::span<const MapRow<u8>> sindbadm_sound_map;
void sindbadm_soundport_w(u32 offset, u8 data);

}  // namespace vesk::sega
