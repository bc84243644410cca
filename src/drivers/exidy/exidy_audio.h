// Exidy's sound board: a 6502 with a 6532 RIOT, a 6821 PIA that talks to the main board's PIA,
// an 8253 with three square-wave tones, a 6840 whose three counters the E clock or a noise source
// steps, and a latch of effects controls and volumes. One stream renders all of it.
#pragma once

#include "audio/sound_type.h"
#include "drivers/driver.h"

namespace vesk {

u8 exidy_riot_r(u32 offset);
void exidy_riot_w(u32 offset, u8 data);
u8 exidy_8253_r(u32 offset);
void exidy_8253_w(u32 offset, u8 data);
u8 exidy_6840_r(u32 offset);
void exidy_6840_w(u32 offset, u8 data);
void exidy_sfxctrl_w(u32 offset, u8 data);

// The sound CPU's map on the boards of the 6502 games.
extern const AddressMap exidy_sound_map;

// Starts the board with the main board's PIA 0 wired to the sound board's PIA 1.
extern const CustomSoundInterface exidy_sound;

// For a board that wires its own PIA: the rest of the start, and the sound PIA's interrupt.
bool exidy_sh_start_common();
void exidy_pia_irq(int state);

// Mouse Trap's voice board: a Z80 that clocks an HC55516 and talks to the RIOT's ports.
u8 mtrap_voiceio_r(u32 port);
void mtrap_voiceio_w(u32 port, u8 data);

}  // namespace vesk
