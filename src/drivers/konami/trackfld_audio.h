// The Track & Field sound board: a Z80 at 3.58 MHz with an SN76496, an 8-bit DAC and a VLM5030.
// The main CPU leaves its command in a latch and interrupts the Z80 by writing a trigger register
// from 0 to anything else; the Z80 paces itself by a timer read from its own cycle count, and
// drives the speech chip's control pins through address lines. Its Hyper Sports form feeds the
// SN76496 through a latch; a bootleg of Hyper Olympic has an ADPCM voice in place of the speech.
#pragma once

#include "drivers/driver.h"

namespace vesk {

enum class TrackfldSound {
    track_field,
    hyper_olympic_bootleg,  // an ADPCM voice for the speech chip
    hyper_sports,
    road_fighter,      // Hyper Sports' board, with no speech ROM
    super_basketball,  // Hyper Sports' board, with less ROM and RAM
};

// Interrupts the sound CPU, which is the board's second, when the byte goes from 0 to nonzero.
void trackfld_sh_irqtrigger_w(u32 offset, u8 data);

// A byte for the SN76496, latched until a write elsewhere sends it.
void konami_SN76496_latch_w(u32 offset, u8 data);
void konami_SN76496_0_w(u32 offset, u8 data);

// Adds the board's CPU, as "audio", and its chips.
void trackfld_sound_add(MachineDescription& md, TrackfldSound form);

// Registers the board's state: for the machine start of a game that has the board.
void trackfld_sound_start();

}  // namespace vesk
