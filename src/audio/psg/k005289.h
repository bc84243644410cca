// Konami 005289: two channels that play waves of 32 four-bit steps from a PROM. A pitch arrives on
// the address lines and waits in a latch; volume and wave come from another chip's output ports.
// It has no reset.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

struct K005289Interface {
    static constexpr SoundType sound_type = SOUND_005289;

    int master_clock = 0;
    int volume = 0;
    int region = 0;  // eight waves for channel A, then eight for B
};

// Latches a divider of 4096 less the offset.
void K005289_pitch_A_w(u32 offset, u8);
void K005289_pitch_B_w(u32 offset, u8);

// Hands the latched divider to the channel.
void K005289_keylatch_A_w(u32, u8);
void K005289_keylatch_B_w(u32, u8);

// The volume in bits 0 to 3, the wave in bits 5 to 7.
void K005289_control_A_w(u32, u8 data);
void K005289_control_B_w(u32, u8 data);

}  // namespace vesk
