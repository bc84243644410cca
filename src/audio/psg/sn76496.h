// Texas Instruments SN76496: three square waves and a noise generator, each with 16 steps of
// attenuation, programmed through one write-only port. It has no reset.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_SN76496 = 4;

// Each array has an entry for each chip.
struct SN76496Interface {
    static constexpr SoundType sound_type = SOUND_SN76496;

    int num = 0;
    int baseclock[MAX_SN76496]{};
    int mixing_level[MAX_SN76496]{};  // bits 8 to 15 are not a pan, but gain in steps of 0.2 dB
};

void SN76496_write(int chip, u8 command);

inline constexpr auto& SN76496_command_0_w = chip_data_w<SN76496_write, 0>;
inline constexpr auto& SN76496_command_1_w = chip_data_w<SN76496_write, 1>;
inline constexpr auto& SN76496_command_2_w = chip_data_w<SN76496_write, 2>;
inline constexpr auto& SN76496_command_3_w = chip_data_w<SN76496_write, 3>;

}  // namespace vesk
