// Seta X1-010: sixteen channels of signed 8-bit samples played once, straight from the sound ROM.
// Its wave-table and envelope memory is plain RAM on the boards; wave-table voices are not played.
//
// Each channel has eight registers, channel c's at c * 8:
//   0  control: bit 0 keys the channel on, bit 1 asks for a wave-table voice
//   1  volume: two 4-bit levels, of which the louder is heard
//   2  frequency step (0 plays as 4)
//   4  sample start, in units of 4 KB
//   5  sample end, counted down from the top in units of 4 KB
// The chip sits on the low byte of each word of a 16-bit bus: a board maps lsb_r<x1010_reg_r> and
// lsb_w<x1010_reg_w> at the first 0x100 bytes of its range, and plain RAM behind.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct X1010Interface {
    static constexpr SoundType sound_type = SOUND_X1010;

    int clock = 16'000'000;
};

// Offsets of 128 and above read 0 and ignore writes. Register 0 reads bit 0 as whether the
// channel still plays.
u8 x1010_reg_r(u32 offset);
void x1010_reg_w(u32 offset, u8 data);

// Silences or restores the whole chip, from a board's control register.
void x1010_enable(bool on);

}  // namespace vesk
