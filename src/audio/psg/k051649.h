// Konami 051649: five channels that play waves of 32 signed bytes from the chip's own RAM. The last
// two share a wave. It has no reset.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct K051649Interface {
    static constexpr SoundType sound_type = SOUND_051649;

    int master_clock = 0;
    int volume = 0;
};

void K051649_waveform_w(u32 offset, u8 data);   // four waves
void K051649_frequency_w(u32 offset, u8 data);  // five dividers of 12 bits, the low byte first
void K051649_volume_w(u32 offset, u8 data);     // five volumes of 4 bits
void K051649_keyonoff_w(u32, u8 data);          // a bit for each channel

}  // namespace vesk
