// Harris HC55516: speech by continuously variable slope delta modulation. Each rising clock edge
// takes one digit and steps the output up or down, by more the longer the digits stay alike.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_HC55516 = 4;

struct HC55516Interface {
    static constexpr SoundType sound_type = SOUND_HC55516;

    int num = 0;
    int volume[MAX_HC55516]{};  // plain levels
};

// Only bit 0 of the data counts.
void HC55516_digit_w(int chip, int data);
void HC55516_clock_w(int chip, int state);
void HC55516_clock_clear_w(int chip);
void HC55516_clock_set_w(int chip);
void HC55516_digit_clock_clear_w(int chip, int data);

template <int Chip>
void HC55516_clock_clear_n_w(u32, u8) {
    HC55516_clock_clear_w(Chip);
}
template <int Chip>
void HC55516_clock_set_n_w(u32, u8) {
    HC55516_clock_set_w(Chip);
}

inline constexpr auto& HC55516_digit_0_w = chip_data_w<HC55516_digit_w, 0>;
inline constexpr auto& HC55516_clock_0_w = chip_data_w<HC55516_clock_w, 0>;
inline constexpr auto& HC55516_clock_clear_0_w = HC55516_clock_clear_n_w<0>;
inline constexpr auto& HC55516_clock_set_0_w = HC55516_clock_set_n_w<0>;
inline constexpr auto& HC55516_digit_clock_clear_0_w = chip_data_w<HC55516_digit_clock_clear_w, 0>;

}  // namespace vesk
