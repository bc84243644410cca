// Texas Instruments TMS5110: linear-predictive speech, which the chip pulls from the board one bit
// at a time.
//
// A command is put on the four CTL pins and carried out when PDC falls: 000x resets, 101x speaks.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct TMS5110Interface {
    static constexpr SoundType sound_type = SOUND_TMS5110;

    int baseclock = 0;  // 640 kHz gives 8000 samples a second
    int mixing_level = 0;
    int (*M0_callback)() = nullptr;  // the next bit of speech, in bit 0; required
};

void tms5110_CTL_w(u32 offset, u8 data);
void tms5110_PDC_w(u32 offset, u8 data);

// Whether the chip is talking.
bool tms5110_status_r();

// Always true: the chip fetches no bit before it needs it, so its buffer never fills.
bool tms5110_ready_r();

void tms5110_set_frequency(int clock);

}  // namespace vesk
