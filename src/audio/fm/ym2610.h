// Yamaha YM2610: four FM channels in stereo, an SSG, six ADPCM-A channels and a Delta-T sample
// player. The YM2610B has all six FM channels. A machine carries one of the two kinds.
#pragma once

#include "audio/chip_port.h"
#include "audio/fm/fm_timers.h"
#include "audio/psg/ay8910.h"

namespace vesk {

inline constexpr int MAX_YM2610 = 2;

template <SoundType Type>
struct YM2610FamilyInterface {
    static constexpr SoundType sound_type = Type;

    int num = 1;
    int baseclock = 0;
    int mixing_level[MAX_AY8910]{};  // of the SSG
    ReadFunction<u8> portAread[MAX_AY8910]{};
    ReadFunction<u8> portBread[MAX_AY8910]{};
    WriteFunction<u8> portAwrite[MAX_AY8910]{};
    WriteFunction<u8> portBwrite[MAX_AY8910]{};
    IrqHandler irq_handler[MAX_AY8910]{};
    int delta_t_region[MAX_YM2610]{-1, -1};
    int adpcm_a_region[MAX_YM2610]{-1, -1};
    int fm_mixing_level[MAX_YM2610]{};  // a `level_pair`: left, then right
};

using YM2610Interface = YM2610FamilyInterface<SOUND_YM2610>;
using YM2610BInterface = YM2610FamilyInterface<SOUND_YM2610B>;

// Ports 0 and 1 select and write a register of the first bank, 2 and 3 one of the second. Reading
// ports 0 and 2 gives the two statuses, port 1 the SSG's register.
void YM2610_write(int chip, int port, u8 data);
u8 YM2610_read(int chip, int port);

inline constexpr auto& YM2610_status_a_0_r = chip_port_r<YM2610_read, 0, 0>;
inline constexpr auto& YM2610_status_a_0_lsb_r = lsb_r<YM2610_status_a_0_r>;
inline constexpr auto& YM2610_data_0_r = chip_port_r<YM2610_read, 0, 1>;
inline constexpr auto& YM2610_data_0_lsb_r = lsb_r<YM2610_data_0_r>;
inline constexpr auto& YM2610_status_b_0_r = chip_port_r<YM2610_read, 0, 2>;
inline constexpr auto& YM2610_status_b_0_lsb_r = lsb_r<YM2610_status_b_0_r>;
inline constexpr auto& YM2610_select_a_0_w = chip_port_w<YM2610_write, 0, 0>;
inline constexpr auto& YM2610_select_a_0_lsb_w = lsb_w<YM2610_select_a_0_w>;
inline constexpr auto& YM2610_data_a_0_w = chip_port_w<YM2610_write, 0, 1>;
inline constexpr auto& YM2610_data_a_0_lsb_w = lsb_w<YM2610_data_a_0_w>;
inline constexpr auto& YM2610_select_b_0_w = chip_port_w<YM2610_write, 0, 2>;
inline constexpr auto& YM2610_select_b_0_lsb_w = lsb_w<YM2610_select_b_0_w>;
inline constexpr auto& YM2610_data_b_0_w = chip_port_w<YM2610_write, 0, 3>;
inline constexpr auto& YM2610_data_b_0_lsb_w = lsb_w<YM2610_data_b_0_w>;

inline constexpr auto& YM2610_status_a_1_r = chip_port_r<YM2610_read, 1, 0>;
inline constexpr auto& YM2610_status_a_1_lsb_r = lsb_r<YM2610_status_a_1_r>;
inline constexpr auto& YM2610_data_1_r = chip_port_r<YM2610_read, 1, 1>;
inline constexpr auto& YM2610_data_1_lsb_r = lsb_r<YM2610_data_1_r>;
inline constexpr auto& YM2610_status_b_1_r = chip_port_r<YM2610_read, 1, 2>;
inline constexpr auto& YM2610_status_b_1_lsb_r = lsb_r<YM2610_status_b_1_r>;
inline constexpr auto& YM2610_select_a_1_w = chip_port_w<YM2610_write, 1, 0>;
inline constexpr auto& YM2610_select_a_1_lsb_w = lsb_w<YM2610_select_a_1_w>;
inline constexpr auto& YM2610_data_a_1_w = chip_port_w<YM2610_write, 1, 1>;
inline constexpr auto& YM2610_data_a_1_lsb_w = lsb_w<YM2610_data_a_1_w>;
inline constexpr auto& YM2610_select_b_1_w = chip_port_w<YM2610_write, 1, 2>;
inline constexpr auto& YM2610_select_b_1_lsb_w = lsb_w<YM2610_select_b_1_w>;
inline constexpr auto& YM2610_data_b_1_w = chip_port_w<YM2610_write, 1, 3>;
inline constexpr auto& YM2610_data_b_1_lsb_w = lsb_w<YM2610_data_b_1_w>;

}  // namespace vesk
