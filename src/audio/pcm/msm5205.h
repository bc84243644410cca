// OKI MSM5205: an ADPCM decoder without a memory. On each tick of VCLK it decodes whatever code is
// on its data pins. As master it divides VCLK from its clock; as slave it takes it from the board.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_MSM5205 = 4;

// The clock's divisor and the width of the codes
enum MSM5205Mode : int {
    MSM5205_SELECT_96_3BIT,
    MSM5205_SELECT_48_3BIT,
    MSM5205_SELECT_64_3BIT,
    MSM5205_SELECT_SLAVE_3BIT,
    MSM5205_SELECT_96_4BIT,
    MSM5205_SELECT_48_4BIT,
    MSM5205_SELECT_64_4BIT,
    MSM5205_SELECT_SLAVE_4BIT,
};

// Each array has an entry for each chip.
struct MSM5205Interface {
    static constexpr SoundType sound_type = SOUND_MSM5205;

    int num = 0;
    int baseclock = 0;
    void (*vclk_callback[MAX_MSM5205])(int chip){};  // before each tick, also with sound off
    MSM5205Mode select[MAX_MSM5205]{};               // after a reset
    int mixing_level[MAX_MSM5205]{};
};

void MSM5205_nibble_w(int chip, int data);
void MSM5205_mode_w(int chip, int mode);

// While reset is held, every tick gives silence.
void MSM5205_reset_w(int chip, bool reset);

// A slave ticks on the falling edge.
void MSM5205_vclk_w(int chip, bool vclk);

// 0 to 100
void MSM5205_set_volume(int chip, int volume);

}  // namespace vesk
