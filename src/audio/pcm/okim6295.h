// OKI M6295: four ADPCM voices that play phrases from a ROM of 256 KB, which begins with a table
// of their addresses.
//
// A command is 1ppppppp for a phrase, followed by vvvvaaaa for the voices to play it and their
// attenuation; or 0vvvv--- for the voices to stop. The status has a bit for each busy voice.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"
#include "core/byte_lanes.h"

namespace vesk {

inline constexpr int MAX_OKIM6295 = 2;

// Each array has an entry for each chip.
struct OKIM6295Interface {
    static constexpr SoundType sound_type = SOUND_OKI6295;

    int num = 0;
    int frequency[MAX_OKIM6295]{};  // samples a second: the clock, divided as the board wires it
    int region[MAX_OKIM6295]{};
    int mixing_level[MAX_OKIM6295]{};  // of all four voices
};

void OKIM6295_data_w(int chip, u8 data);
u8 OKIM6295_status_r(int chip);

// Where in its region the chip's ROM begins, for the phrases started from now on.
void OKIM6295_set_rom_bank(int chip, u32 base);

void OKIM6295_set_frequency(int chip, int frequency);

inline constexpr auto& OKIM6295_data_0_w = chip_data_w<OKIM6295_data_w, 0>;
inline constexpr auto& OKIM6295_status_0_r = chip_data_r<OKIM6295_status_r, 0>;
inline constexpr auto& OKIM6295_data_0_lsb_w = lsb_w<chip_data_w<OKIM6295_data_w, 0>>;
inline constexpr auto& OKIM6295_data_0_msb_w = msb_w<chip_data_w<OKIM6295_data_w, 0>>;
inline constexpr auto& OKIM6295_status_0_lsb_r = lsb_r<chip_data_r<OKIM6295_status_r, 0>>;
inline constexpr auto& OKIM6295_status_0_msb_r = msb_r<chip_data_r<OKIM6295_status_r, 0>>;

inline constexpr auto& OKIM6295_data_1_w = chip_data_w<OKIM6295_data_w, 1>;
inline constexpr auto& OKIM6295_status_1_r = chip_data_r<OKIM6295_status_r, 1>;
inline constexpr auto& OKIM6295_data_1_lsb_w = lsb_w<chip_data_w<OKIM6295_data_w, 1>>;
inline constexpr auto& OKIM6295_data_1_msb_w = msb_w<chip_data_w<OKIM6295_data_w, 1>>;
inline constexpr auto& OKIM6295_status_1_lsb_r = lsb_r<chip_data_r<OKIM6295_status_r, 1>>;
inline constexpr auto& OKIM6295_status_1_msb_r = msb_r<chip_data_r<OKIM6295_status_r, 1>>;

}  // namespace vesk
