// Capcom's QSound, as a plain player of 16 channels of signed 8-bit samples.
//
// The CPU latches a word, and a command stores it in a register: eight for each channel from 0x00
// on, and the pans from 0x80. Writes are heard from the start of the frame they are made in.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct QSoundInterface {
    static constexpr SoundType sound_type = SOUND_QSOUND;

    int clock = 0;
    int region = 0;
    int mixing_level[2]{};  // plain levels, left and right
};

void QSOUND_set_command(u8 command, u16 data);

void QSOUND_data_h_w(u32 offset, u8 data);
void QSOUND_data_l_w(u32 offset, u8 data);
void QSOUND_cmd_w(u32 offset, u8 data);

// Always ready.
inline u8 QSOUND_status_r(u32) { return 0x80; }

}  // namespace vesk
