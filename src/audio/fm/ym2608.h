// Yamaha YM2608: six FM channels in stereo, an SSG and a Delta-T sample player. Its rhythm section
// is silent: the drum samples are inside the chip, and Vesk does not have them.
#pragma once

#include "audio/chip_port.h"
#include "audio/fm/fm_timers.h"
#include "audio/psg/ay8910.h"

namespace vesk {

inline constexpr int MAX_YM2608 = 2;

struct YM2608Interface {
    static constexpr SoundType sound_type = SOUND_YM2608;

    int num = 1;
    int baseclock = 0;
    int mixing_level[MAX_AY8910]{};  // of the SSG
    ReadFunction<u8> portAread[MAX_AY8910]{};
    ReadFunction<u8> portBread[MAX_AY8910]{};
    WriteFunction<u8> portAwrite[MAX_AY8910]{};
    WriteFunction<u8> portBwrite[MAX_AY8910]{};
    IrqHandler irq_handler[MAX_AY8910]{};
    int adpcm_region[MAX_YM2608]{-1, -1};
    int fm_mixing_level[MAX_YM2608]{};  // a `level_pair`: left, then right
};

// Ports 0 and 1 select and write a register of the first bank, 2 and 3 one of the second. Reading
// ports 0 and 2 gives the two statuses, port 1 the SSG's register.
void YM2608_write(int chip, int port, u8 data);
u8 YM2608_read(int chip, int port);

inline constexpr auto& YM2608_status_a_0_r = chip_port_r<YM2608_read, 0, 0>;
inline constexpr auto& YM2608_data_0_r = chip_port_r<YM2608_read, 0, 1>;
inline constexpr auto& YM2608_status_b_0_r = chip_port_r<YM2608_read, 0, 2>;
inline constexpr auto& YM2608_select_a_0_w = chip_port_w<YM2608_write, 0, 0>;
inline constexpr auto& YM2608_data_a_0_w = chip_port_w<YM2608_write, 0, 1>;
inline constexpr auto& YM2608_select_b_0_w = chip_port_w<YM2608_write, 0, 2>;
inline constexpr auto& YM2608_data_b_0_w = chip_port_w<YM2608_write, 0, 3>;

inline constexpr auto& YM2608_status_a_1_r = chip_port_r<YM2608_read, 1, 0>;
inline constexpr auto& YM2608_data_1_r = chip_port_r<YM2608_read, 1, 1>;
inline constexpr auto& YM2608_status_b_1_r = chip_port_r<YM2608_read, 1, 2>;
inline constexpr auto& YM2608_select_a_1_w = chip_port_w<YM2608_write, 1, 0>;
inline constexpr auto& YM2608_data_a_1_w = chip_port_w<YM2608_write, 1, 1>;
inline constexpr auto& YM2608_select_b_1_w = chip_port_w<YM2608_write, 1, 2>;
inline constexpr auto& YM2608_data_b_1_w = chip_port_w<YM2608_write, 1, 3>;

}  // namespace vesk
