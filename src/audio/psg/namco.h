// Namco's wave-table sound: up to eight voices that step through waveforms of 32 four-bit samples,
// or make noise. Boards differ in how the registers are laid out; each maps its layout's handler:
//
//     {0x5040, 0x505f, {}, {namco_nibble_sound_w, &namco_sound_registers}},
//
// There is one to a machine, and it has no reset.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

// In place of a PROM's region: the waveforms are in `namco_wave_memory`, two samples to a byte.
inline constexpr int NAMCO_WAVE_RAM = -1;

struct NamcoInterface {
    static constexpr SoundType sound_type = SOUND_NAMCO;

    int samplerate = 0;  // how often the voices step
    int voices = 0;
    int volume = 0;  // the mixing level
    int region = 0;
    bool stereo = false;
};

// CPU memory, which the board names before the sound starts: its layout's registers, and 256 bytes
// of waveforms.
extern u8* namco_sound_registers;
extern u8* namco_wave_memory;

// The layouts
void namco_nibble_sound_w(u32 offset, u8 data);   // 32 nibbles for three voices
void namco_8byte_sound_w(u32 offset, u8 data);    // eight bytes for each voice
void namco_polepos_sound_w(u32 offset, u8 data);  // 64 bytes for six voices in stereo
void namcos1_sound_w(u32 offset, u8 data);        // eight bytes for each, with stereo and noise
void namco_divider_tone_w(u32 offset, u8 data);   // a divisor and a dividend for one voice
u8 namco_sound_r(u32 offset);

void namco_wavedata_w(u32 offset, u8 data);
u8 namco_wavedata_r(u32 offset);

// While the sound is disabled the voices stand still. The handlers go by the data, or by the
// address: the even one disables.
void namco_sound_enable(bool enable);
void namco_sound_enable_w(u32 offset, u8 data);
void namco_sound_enable_by_address_w(u32 offset, u8 data);

}  // namespace vesk
