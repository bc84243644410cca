// Philips SAA1099: six square waves in stereo, in two groups of three that each have a noise and an
// envelope generator. A board writes a register's number, then its data. It has no reset.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_SAA1099 = 2;

struct SAA1099Interface {
    static constexpr SoundType sound_type = SOUND_SAA1099;

    int numchips = 0;
    int volume[MAX_SAA1099][2]{};  // left and right
};

void SAA1099_select(int chip, u8 reg);
void SAA1099_write(int chip, u8 data);

inline constexpr auto& SAA1099_select_0_w = chip_data_w<SAA1099_select, 0>;
inline constexpr auto& SAA1099_data_0_w = chip_data_w<SAA1099_write, 0>;
inline constexpr auto& SAA1099_select_1_w = chip_data_w<SAA1099_select, 1>;
inline constexpr auto& SAA1099_data_1_w = chip_data_w<SAA1099_write, 1>;

}  // namespace vesk
