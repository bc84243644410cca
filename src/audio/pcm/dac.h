// A plain digital-to-analogue converter: the last value written is the output until the next, so
// the sound's timing is all the CPU's. It has no reset.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_DAC = 4;

struct DACInterface {
    static constexpr SoundType sound_type = SOUND_DAC;

    int num = 0;
    int mixing_level[MAX_DAC]{};
};

// Unsigned data covers the upper half of the output's range.
void DAC_level_w(int dac, u8 data);
void DAC_data_16bit_w(int dac, u16 data);

// Signed data is offset binary, with silence in the middle, and covers all of it.
void DAC_signed_level_w(int dac, u8 data);
void DAC_signed_data_16bit_w(int dac, u16 data);

inline constexpr auto& DAC_data_0_w = chip_data_w<DAC_level_w, 0>;
inline constexpr auto& DAC_signed_data_0_w = chip_data_w<DAC_signed_level_w, 0>;

inline constexpr auto& DAC_data_1_w = chip_data_w<DAC_level_w, 1>;
inline constexpr auto& DAC_signed_data_1_w = chip_data_w<DAC_signed_level_w, 1>;

}  // namespace vesk
