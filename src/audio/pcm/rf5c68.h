// Ricoh RF5C68: eight channels that play from the chip's own 64 KB of RAM. A sample byte is a sign
// (1 for plus) and a magnitude; 0xff sends the channel to its loop address.
//
//     0     envelope                6  start page
//     1     pan: right and left     7  ew--nnnn: enable, kind of window, channel and window
//     2, 3  pitch                   8  a 0 for each channel that is on
//     4, 5  loop address
//
// Registers 0 to 6 are those of the channel that 7 has chosen. Writes are heard from the start of
// the frame they are made in.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct RF5C68Interface {
    static constexpr SoundType sound_type = SOUND_RF5C68;

    int clock = 0;
    int volume = 0;  // a plain level, for both sides
};

void RF5C68_reg_w(u32 offset, u8 data);

// The window of 4 KB into the RAM.
u8 RF5C68_r(u32 offset);
void RF5C68_w(u32 offset, u8 data);

}  // namespace vesk
