// Konami 007232: two channels of 7-bit samples, which end at a byte with its top bit set.
//
//     0, 1   pitch, 9 bits            6 to 11  the same for channel B
//     2-4    start address, 17 bits   12       an output port, often the volumes
//     5      key on, also when read   13       bits 0 and 1: loop A and B
#pragma once

#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_K007232 = 3;

// Each array has an entry for each chip.
struct K007232Interface {
    static constexpr SoundType sound_type = SOUND_007232;

    int num_chips = 0;
    int bank[MAX_K007232]{};    // the region of the samples
    int volume[MAX_K007232]{};  // a `level_pair`
    void (*portwritehandler[MAX_K007232])(int data){};
};

void K007232_write_reg(u32 reg, u8 data, int chip);
u8 K007232_read_reg(u32 reg, int chip);

// Where in the chip's region each channel's samples begin.
void K007232_set_bank(int chip, u32 base_a, u32 base_b);

// How loud channel 0 or 1 is on the two outputs. At first each has one output to itself.
void K007232_set_volume(int chip, int channel, u8 first, u8 second);

template <int Chip>
void K007232_write_n_w(u32 offset, u8 data) {
    K007232_write_reg(offset, data, Chip);
}
template <int Chip>
u8 K007232_read_n_r(u32 offset) {
    return K007232_read_reg(offset, Chip);
}

inline constexpr auto& K007232_write_0_w = K007232_write_n_w<0>;
inline constexpr auto& K007232_read_0_r = K007232_read_n_r<0>;

inline constexpr auto& K007232_write_1_w = K007232_write_n_w<1>;
inline constexpr auto& K007232_read_1_r = K007232_read_n_r<1>;

inline constexpr auto& K007232_write_2_w = K007232_write_n_w<2>;
inline constexpr auto& K007232_read_2_r = K007232_read_n_r<2>;

}  // namespace vesk
