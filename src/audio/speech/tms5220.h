// Texas Instruments TMS5220: linear-predictive speech, which a CPU feeds through a FIFO of 16
// bytes.
//
// After the command x110xxxx, Speak External, every byte is speech data, until a stop frame or
// until the data runs out. Talking begins once nine bytes are there. The chip interrupts when the
// FIFO falls below nine bytes and when the speech ends.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct TMS5220Interface {
    static constexpr SoundType sound_type = SOUND_TMS5220;

    int baseclock = 0;  // 640 kHz gives 8000 samples a second
    int mixing_level = 0;
    void (*irq)(int state) = nullptr;  // when the INT line changes
};

inline constexpr u8 TMS5220_TALK_STATUS = 0x80;
inline constexpr u8 TMS5220_BUFFER_LOW = 0x40;
inline constexpr u8 TMS5220_BUFFER_EMPTY = 0x20;

void tms5220_data_w(u32 offset, u8 data);

// Reading the status clears the interrupt.
u8 tms5220_status_r(u32 offset = 0);

// The READY and INT lines, as 1 or 0.
u8 tms5220_ready_r(u32 offset = 0);
u8 tms5220_int_r(u32 offset = 0);

// For boards that can reset the chip: it falls silent and forgets its data.
void tms5220_reset();

void tms5220_set_frequency(int clock);

}  // namespace vesk
