// The speech of Wizard of Wor and Gorf. Their program sends a phoneme chip one phoneme at each
// read of port 0x17, on the upper lines of the port's address; the chip itself is not emulated.
// The phonemes are gathered into words, and a word that the game's table knows plays as one
// recorded sample.
#pragma once

#include "audio/pcm/samples.h"
#include "audio/sound_type.h"

namespace vesk {

extern const SamplesInterface wow_samples;
extern const SamplesInterface gorf_samples;

// The speech chip's place among the machine's sound: it makes no sound of its own, as the
// recorded words speak for it.
extern const CustomSoundInterface astrocade_speech;

// From the machine's start.
void astrocade_speech_start();

u8 wow_speech_r(u32 offset);
u8 gorf_speech_r(u32 offset);
u8 wow_status_r(u32 offset);
u8 gorf_status_r(u32 offset);

// Coin counters and sparkle enables, through the upper lines of the port's address.
u8 wow_io_r(u32 offset);
u8 gorf_io_r(u32 offset);

}  // namespace vesk
