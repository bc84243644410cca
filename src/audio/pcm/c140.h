// Namco C140: 24 voices of 8-bit samples, linear or compressed, with interpolation. Its 512
// registers all read back; each voice has 16 of them, numbers with their high byte first:
//
//     0, 1  right and left volume   5    k--lc---: key, loop, compressed
//     2, 3  pitch                   6-b  start, end and loop point
//     4     bank
//
// Writing the key latches everything but the volumes and the pitch.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct C140Interface {
    static constexpr SoundType sound_type = SOUND_C140;

    int frequency = 0;  // samples a second
    int region = 0;
    int mixing_level = 0;  // a plain level, for both sides
};

u8 C140_r(u32 offset);
void C140_w(u32 offset, u8 data);

}  // namespace vesk
