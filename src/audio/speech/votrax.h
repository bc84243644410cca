// The Votrax phoneme chip, played from a recording of each of its 64 phonemes: the sample set
// "votrax". It is no sound type; a board starts and stops it from its own sound code.
#pragma once

#include "base/types.h"

namespace vesk {

// The phonemes play on a mixer channel that the board has allocated.
void votrax_start(int channel);
void votrax_stop();

// iipppppp: the intonation and the phoneme, which replaces the one that is playing.
void votrax_w(u8 data);

// Whether a phoneme is still playing.
bool votrax_status_r();

}  // namespace vesk
