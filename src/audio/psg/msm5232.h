// OKI MSM5232: an organ of eight voices in two groups, each group with an output of its own. A
// voice sounds four octaves of a square wave, or noise, under an envelope that a capacitor times.
// A reset does nothing to it.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_MSM5232 = 2;
inline constexpr int MSM5232_VOICES = 8;

// Each array has an entry for each chip.
struct MSM5232Interface {
    static constexpr SoundType sound_type = SOUND_MSM5232;

    int num = 0;
    int baseclock = 0;
    double capacitor[MAX_MSM5232][MSM5232_VOICES]{};  // in farads
    int mixing_level[MAX_MSM5232]{};                  // of both groups
};

// Registers 0 to 13.
void MSM5232_write(int chip, u32 reg, u8 data);

inline constexpr auto& MSM5232_0_w = chip_offset_w<MSM5232_write, 0>;
inline constexpr auto& MSM5232_1_w = chip_offset_w<MSM5232_write, 1>;

}  // namespace vesk
