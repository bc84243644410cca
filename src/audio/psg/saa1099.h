// Philips SAA1099: six square waves in stereo, in two groups of three that each have a noise and an
// envelope generator. A board writes a register's number, then its data. It has no reset.
#pragma once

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

template <int Chip>
void SAA1099_select_n_w(u32, u8 data) {
    SAA1099_select(Chip, data);
}

template <int Chip>
void SAA1099_data_n_w(u32, u8 data) {
    SAA1099_write(Chip, data);
}

inline constexpr auto& SAA1099_select_0_w = SAA1099_select_n_w<0>;
inline constexpr auto& SAA1099_data_0_w = SAA1099_data_n_w<0>;
inline constexpr auto& SAA1099_select_1_w = SAA1099_select_n_w<1>;
inline constexpr auto& SAA1099_data_1_w = SAA1099_data_n_w<1>;

}  // namespace vesk
