// Yamaha YM2413: nine channels of two FM operators playing fifteen built-in instruments or one of
// the user's own. The last three channels can be five drums instead.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"
#include "core/byte_lanes.h"

namespace vesk {

inline constexpr int MAX_YM2413 = 4;

struct YM2413Interface {
    static constexpr SoundType sound_type = SOUND_YM2413;

    int num = 1;
    int baseclock = 0;  // the chip runs on half of this
    int mixing_level[MAX_YM2413]{};
};

// Port 0 selects a register, port 1 writes it.
void YM2413_write(int chip, int port, u8 data);

inline constexpr auto& YM2413_select_0_w = chip_port_w<YM2413_write, 0, 0>;
inline constexpr auto& YM2413_select_0_lsb_w = lsb_w<YM2413_select_0_w>;
inline constexpr auto& YM2413_data_0_w = chip_port_w<YM2413_write, 0, 1>;
inline constexpr auto& YM2413_data_0_lsb_w = lsb_w<YM2413_data_0_w>;

inline constexpr auto& YM2413_select_1_w = chip_port_w<YM2413_write, 1, 0>;
inline constexpr auto& YM2413_select_1_lsb_w = lsb_w<YM2413_select_1_w>;
inline constexpr auto& YM2413_data_1_w = chip_port_w<YM2413_write, 1, 1>;
inline constexpr auto& YM2413_data_1_lsb_w = lsb_w<YM2413_data_1_w>;

inline constexpr auto& YM2413_select_2_w = chip_port_w<YM2413_write, 2, 0>;
inline constexpr auto& YM2413_select_2_lsb_w = lsb_w<YM2413_select_2_w>;
inline constexpr auto& YM2413_data_2_w = chip_port_w<YM2413_write, 2, 1>;
inline constexpr auto& YM2413_data_2_lsb_w = lsb_w<YM2413_data_2_w>;

inline constexpr auto& YM2413_select_3_w = chip_port_w<YM2413_write, 3, 0>;
inline constexpr auto& YM2413_select_3_lsb_w = lsb_w<YM2413_select_3_w>;
inline constexpr auto& YM2413_data_3_w = chip_port_w<YM2413_write, 3, 1>;
inline constexpr auto& YM2413_data_3_lsb_w = lsb_w<YM2413_data_3_w>;

}  // namespace vesk
