// General Instrument AY-3-8910: three square waves, a noise generator and an envelope behind
// sixteen registers, and two 8-bit ports. A board writes a register's number, then its data.
//
// Chips are numbered in the order of the sound slots, and the SSG parts of Yamaha's FM chips count
// among them.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"
#include "core/byte_lanes.h"

namespace vesk {

inline constexpr int MAX_AY8910 = 5;

// Each array has an entry for each chip. The ports' handlers are called with offset 0.
struct AY8910Interface {
    static constexpr SoundType sound_type = SOUND_AY8910;

    int num = 0;
    int baseclock = 0;
    int mixing_level[MAX_AY8910]{};  // of all three channels
    ReadFunction<u8> portAread[MAX_AY8910]{};
    ReadFunction<u8> portBread[MAX_AY8910]{};
    WriteFunction<u8> portAwrite[MAX_AY8910]{};
    WriteFunction<u8> portBwrite[MAX_AY8910]{};
};

// An even offset selects a register; an odd one writes it.
void AY8910_write(int chip, u32 offset, u8 data);
u8 AY8910_read(int chip);

void AY8910_reset_chip(int chip);

// A period keeps its old length until its register is written again.
void AY8910_set_clock(int chip, int clock);

// Channels A to C are 0 to 2. The volume runs from 0 to 100.
inline constexpr int AY8910_ALL_CHANNELS = -1;
void AY8910_set_volume(int chip, int channel, int volume);

inline constexpr auto& AY8910_select_0_w = chip_port_w<AY8910_write, 0, 0>;
inline constexpr auto& AY8910_data_0_w = chip_port_w<AY8910_write, 0, 1>;
inline constexpr auto& AY8910_data_0_r = chip_data_r<AY8910_read, 0>;
inline constexpr auto& AY8910_select_0_lsb_w = lsb_w<AY8910_select_0_w>;
inline constexpr auto& AY8910_select_0_msb_w = msb_w<AY8910_select_0_w>;
inline constexpr auto& AY8910_data_0_lsb_w = lsb_w<AY8910_data_0_w>;
inline constexpr auto& AY8910_data_0_msb_w = msb_w<AY8910_data_0_w>;
inline constexpr auto& AY8910_data_0_lsb_r = lsb_r<AY8910_data_0_r>;
inline constexpr auto& AY8910_data_0_msb_r = msb_r<AY8910_data_0_r>;

inline constexpr auto& AY8910_select_1_w = chip_port_w<AY8910_write, 1, 0>;
inline constexpr auto& AY8910_data_1_w = chip_port_w<AY8910_write, 1, 1>;
inline constexpr auto& AY8910_data_1_r = chip_data_r<AY8910_read, 1>;
inline constexpr auto& AY8910_select_1_lsb_w = lsb_w<AY8910_select_1_w>;
inline constexpr auto& AY8910_select_1_msb_w = msb_w<AY8910_select_1_w>;
inline constexpr auto& AY8910_data_1_lsb_w = lsb_w<AY8910_data_1_w>;
inline constexpr auto& AY8910_data_1_msb_w = msb_w<AY8910_data_1_w>;
inline constexpr auto& AY8910_data_1_lsb_r = lsb_r<AY8910_data_1_r>;
inline constexpr auto& AY8910_data_1_msb_r = msb_r<AY8910_data_1_r>;

inline constexpr auto& AY8910_select_2_w = chip_port_w<AY8910_write, 2, 0>;
inline constexpr auto& AY8910_data_2_w = chip_port_w<AY8910_write, 2, 1>;
inline constexpr auto& AY8910_data_2_r = chip_data_r<AY8910_read, 2>;
inline constexpr auto& AY8910_select_2_lsb_w = lsb_w<AY8910_select_2_w>;
inline constexpr auto& AY8910_select_2_msb_w = msb_w<AY8910_select_2_w>;
inline constexpr auto& AY8910_data_2_lsb_w = lsb_w<AY8910_data_2_w>;
inline constexpr auto& AY8910_data_2_msb_w = msb_w<AY8910_data_2_w>;
inline constexpr auto& AY8910_data_2_lsb_r = lsb_r<AY8910_data_2_r>;
inline constexpr auto& AY8910_data_2_msb_r = msb_r<AY8910_data_2_r>;

inline constexpr auto& AY8910_select_3_w = chip_port_w<AY8910_write, 3, 0>;
inline constexpr auto& AY8910_data_3_w = chip_port_w<AY8910_write, 3, 1>;
inline constexpr auto& AY8910_data_3_r = chip_data_r<AY8910_read, 3>;
inline constexpr auto& AY8910_select_3_lsb_w = lsb_w<AY8910_select_3_w>;
inline constexpr auto& AY8910_select_3_msb_w = msb_w<AY8910_select_3_w>;
inline constexpr auto& AY8910_data_3_lsb_w = lsb_w<AY8910_data_3_w>;
inline constexpr auto& AY8910_data_3_msb_w = msb_w<AY8910_data_3_w>;
inline constexpr auto& AY8910_data_3_lsb_r = lsb_r<AY8910_data_3_r>;
inline constexpr auto& AY8910_data_3_msb_r = msb_r<AY8910_data_3_r>;

inline constexpr auto& AY8910_select_4_w = chip_port_w<AY8910_write, 4, 0>;
inline constexpr auto& AY8910_data_4_w = chip_port_w<AY8910_write, 4, 1>;
inline constexpr auto& AY8910_data_4_r = chip_data_r<AY8910_read, 4>;
inline constexpr auto& AY8910_select_4_lsb_w = lsb_w<AY8910_select_4_w>;
inline constexpr auto& AY8910_select_4_msb_w = msb_w<AY8910_select_4_w>;
inline constexpr auto& AY8910_data_4_lsb_w = lsb_w<AY8910_data_4_w>;
inline constexpr auto& AY8910_data_4_msb_w = msb_w<AY8910_data_4_w>;
inline constexpr auto& AY8910_data_4_lsb_r = lsb_r<AY8910_data_4_r>;
inline constexpr auto& AY8910_data_4_msb_r = msb_r<AY8910_data_4_r>;

}  // namespace vesk
