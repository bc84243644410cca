// Yamaha YM2203: three channels of four FM operators, two timers, and an AY-3-8910 as its SSG.
#pragma once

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

template <int Chip>
u8 YM2203_status_n_r(u32) {
    return YM2203_read(Chip, 0);
}

template <int Chip>
u8 YM2203_data_n_r(u32) {
    return YM2203_read(Chip, 1);
}

template <int Chip>
void YM2203_select_n_w(u32, u8 data) {
    YM2203_write(Chip, 0, data);
}

template <int Chip>
void YM2203_data_n_w(u32, u8 data) {
    YM2203_write(Chip, 1, data);
}

inline constexpr auto& YM2203_status_0_r = YM2203_status_n_r<0>;
inline constexpr auto& YM2203_data_0_r = YM2203_data_n_r<0>;
inline constexpr auto& YM2203_select_0_w = YM2203_select_n_w<0>;
inline constexpr auto& YM2203_data_0_w = YM2203_data_n_w<0>;

inline constexpr auto& YM2203_status_1_r = YM2203_status_n_r<1>;
inline constexpr auto& YM2203_data_1_r = YM2203_data_n_r<1>;
inline constexpr auto& YM2203_select_1_w = YM2203_select_n_w<1>;
inline constexpr auto& YM2203_data_1_w = YM2203_data_n_w<1>;

inline constexpr auto& YM2203_status_2_r = YM2203_status_n_r<2>;
inline constexpr auto& YM2203_data_2_r = YM2203_data_n_r<2>;
inline constexpr auto& YM2203_select_2_w = YM2203_select_n_w<2>;
inline constexpr auto& YM2203_data_2_w = YM2203_data_n_w<2>;

inline constexpr auto& YM2203_status_3_r = YM2203_status_n_r<3>;
inline constexpr auto& YM2203_data_3_r = YM2203_data_n_r<3>;
inline constexpr auto& YM2203_select_3_w = YM2203_select_n_w<3>;
inline constexpr auto& YM2203_data_3_w = YM2203_data_n_w<3>;

inline constexpr auto& YM2203_status_4_r = YM2203_status_n_r<4>;
inline constexpr auto& YM2203_data_4_r = YM2203_data_n_r<4>;
inline constexpr auto& YM2203_select_4_w = YM2203_select_n_w<4>;
inline constexpr auto& YM2203_data_4_w = YM2203_data_n_w<4>;

}  // namespace vesk
