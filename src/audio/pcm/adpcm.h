// Voices of OKI ADPCM for a board that finds the samples in its ROM by its own means. With sound
// off they never play.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_ADPCM = 8;

struct ADPCMInterface {
    static constexpr SoundType sound_type = SOUND_ADPCM;

    int num = 0;
    int frequency = 0;  // nibbles a second
    int region = 0;
    int mixing_level[MAX_ADPCM]{};
};

// Plays `count` nibbles from the byte at `offset` on, the high one of each byte first.
void ADPCM_trigger(int channel, u32 offset, int count);
void ADPCM_stop(int channel);
bool ADPCM_playing(int channel);

// 256 is full scale.
void ADPCM_setvol(int channel, int volume);

}  // namespace vesk
