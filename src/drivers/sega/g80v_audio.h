// The sound boards of Sega's G80 vector games, all played as recordings: a speech board that
// queues phrases, and each game's effects board, driven by the bits of two output ports or by
// command bytes.
#pragma once

#include "audio/pcm/samples.h"
#include "audio/sound_type.h"
#include "drivers/driver.h"

namespace vesk::sega {

extern const CustomSoundInterface g80_speech_board;
extern const CustomSoundInterface tacscan_sound_board;

extern const SamplesInterface spacfury_samples;
extern const SamplesInterface zektor_samples;
extern const SamplesInterface tacscan_samples;
extern const SamplesInterface elim2_samples;
extern const SamplesInterface startrek_samples;

// The speech board: a phrase command on port 0x38, and its status on port 0x3f.
void sega_speech_w(u32 offset, u8 data);
u8 sega_speech_r(u32 offset);

// Effects, on ports 0x3e (A) and 0x3f (B).
void spacfury_audio_a_w(u32 offset, u8 data);
void spacfury_audio_b_w(u32 offset, u8 data);
void zektor_audio_a_w(u32 offset, u8 data);
void zektor_audio_b_w(u32 offset, u8 data);
void elim_audio_a_w(u32 offset, u8 data);
void elim_audio_b_w(u32 offset, u8 data);
void startrek_audio_w(u32 offset, u8 data);
void tacscan_audio_w(u32 offset, u8 data);

// Starts the board's state for a run.
void g80v_sound_start();

}  // namespace vesk::sega
