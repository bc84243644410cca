// Yamaha YM2203: three channels of four FM operators, two timers, and an AY-3-8910 as its SSG.
#pragma once

#include "audio/chip_port.h"
#include "audio/fm/fm_timers.h"
#include "audio/psg/ay8910.h"

namespace vesk {

inline constexpr int MAX_YM2203 = 5;

struct YM2203Interface {
    static constexpr SoundType sound_type = SOUND_YM2203;

    int num = 1;
    int baseclock = 0;
    int mixing_level[MAX_AY8910]{};  // a `level_pair`: the SSG's, then the FM part's
    ReadFunction<u8> portAread[MAX_AY8910]{};
    ReadFunction<u8> portBread[MAX_AY8910]{};
    WriteFunction<u8> portAwrite[MAX_AY8910]{};
    WriteFunction<u8> portBwrite[MAX_AY8910]{};
    IrqHandler irq_handler[MAX_AY8910]{};
};

// Port 0 selects a register and gives the status; port 1 writes it, and reads those of the SSG.
void YM2203_write(int chip, int port, u8 data);
u8 YM2203_read(int chip, int port);

inline constexpr auto& YM2203_status_0_r = chip_port_r<YM2203_read, 0, 0>;
inline constexpr auto& YM2203_data_0_r = chip_port_r<YM2203_read, 0, 1>;
inline constexpr auto& YM2203_select_0_w = chip_port_w<YM2203_write, 0, 0>;
inline constexpr auto& YM2203_data_0_w = chip_port_w<YM2203_write, 0, 1>;

inline constexpr auto& YM2203_status_1_r = chip_port_r<YM2203_read, 1, 0>;
inline constexpr auto& YM2203_data_1_r = chip_port_r<YM2203_read, 1, 1>;
inline constexpr auto& YM2203_select_1_w = chip_port_w<YM2203_write, 1, 0>;
inline constexpr auto& YM2203_data_1_w = chip_port_w<YM2203_write, 1, 1>;

inline constexpr auto& YM2203_status_2_r = chip_port_r<YM2203_read, 2, 0>;
inline constexpr auto& YM2203_data_2_r = chip_port_r<YM2203_read, 2, 1>;
inline constexpr auto& YM2203_select_2_w = chip_port_w<YM2203_write, 2, 0>;
inline constexpr auto& YM2203_data_2_w = chip_port_w<YM2203_write, 2, 1>;

inline constexpr auto& YM2203_status_3_r = chip_port_r<YM2203_read, 3, 0>;
inline constexpr auto& YM2203_data_3_r = chip_port_r<YM2203_read, 3, 1>;
inline constexpr auto& YM2203_select_3_w = chip_port_w<YM2203_write, 3, 0>;
inline constexpr auto& YM2203_data_3_w = chip_port_w<YM2203_write, 3, 1>;

inline constexpr auto& YM2203_status_4_r = chip_port_r<YM2203_read, 4, 0>;
inline constexpr auto& YM2203_data_4_r = chip_port_r<YM2203_read, 4, 1>;
inline constexpr auto& YM2203_select_4_w = chip_port_w<YM2203_write, 4, 0>;
inline constexpr auto& YM2203_data_4_w = chip_port_w<YM2203_write, 4, 1>;

}  // namespace vesk
