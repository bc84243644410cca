// Sega PCM: 16 channels of unsigned 8-bit samples, run from 2 KB of RAM that the sound CPU shares.
// Channel c has these bytes, from 8c on:
//
//     2, 3  left and right volume    7     pitch; 0x80 plays at the base rate
//     4, 5  start and loop address   0x86  bit 0: off, set by the chip at the end of the sample;
//     6     last page                      bit 1: no loop; above them the bank
//
// Writes are heard from the start of the frame they are made in.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

// The base rates: 15,800 and 31,600 samples a second.
enum SegaPCMMode { SEGAPCM_MODE_15K, SEGAPCM_MODE_32K };

struct SegaPCMInterface {
    static constexpr SoundType sound_type = SOUND_SEGA_PCM;

    SegaPCMMode mode = SEGAPCM_MODE_15K;

    // Bits 16 to 23 say which bits of the control byte are the bank, 0 meaning 0x70; bits 0 to 4
    // how far they are shifted to the left to give an address.
    u32 bank = 0;

    int region = 0;
    int volume = 0;  // a plain level, for both sides
};

u8 SEGAPCM_r(u32 offset);
void SEGAPCM_w(u32 offset, u8 data);

}  // namespace vesk
