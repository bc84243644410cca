// Irem GA20: four channels of unsigned 8-bit samples. Their pitch and volume registers are not
// modelled: all play at full volume, a sample for every 256 clocks.
//
// Each channel has 16 registers. 0 and 2 are the start address and 4 and 6 the end, in units of 16
// bytes; 12 is the key.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct GA20Interface {
    static constexpr SoundType sound_type = SOUND_GA20;

    int clock = 0;
    int region = 0;
    int mixing_level[2]{};  // of two outputs that carry the same
};

void GA20_w(u32 offset, u8 data);

// No register can be read.
inline u8 GA20_r(u32) { return 0xff; }

}  // namespace vesk
