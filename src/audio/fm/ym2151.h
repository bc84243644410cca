// Yamaha YM2151: eight channels of four FM operators, an LFO, noise, two timers, two outputs.
#pragma once

#include "audio/chip_port.h"
#include "audio/fm/fm_timers.h"
#include "audio/sound_type.h"
#include "core/byte_lanes.h"

namespace vesk {

inline constexpr int MAX_YM2151 = 2;

struct YM2151Interface {
    static constexpr SoundType sound_type = SOUND_YM2151;

    int num = 1;
    int baseclock = 0;
    int mixing_level[MAX_YM2151]{};  // a `level_pair` of the two outputs
    IrqHandler irq_handler[MAX_YM2151]{};
    WriteFunction<u8> port_write[MAX_YM2151]{};  // the two control output pins
};

// Port 0 selects a register, port 1 writes it. Reading gives the timers' flags.
void YM2151_write(int chip, int port, u8 data);
u8 YM2151_read(int chip);
void YM2151_reset_chips();

// Renders the chip's outputs up to now, for a board that changes what they feed.
void YM2151_update_request(int chip);

inline constexpr auto& YM2151_status_0_r = chip_data_r<YM2151_read, 0>;
inline constexpr auto& YM2151_status_0_lsb_r = lsb_r<YM2151_status_0_r>;
inline constexpr auto& YM2151_select_0_w = chip_port_w<YM2151_write, 0, 0>;
inline constexpr auto& YM2151_select_0_lsb_w = lsb_w<YM2151_select_0_w>;
inline constexpr auto& YM2151_data_0_w = chip_port_w<YM2151_write, 0, 1>;
inline constexpr auto& YM2151_data_0_lsb_w = lsb_w<YM2151_data_0_w>;

inline constexpr auto& YM2151_status_1_r = chip_data_r<YM2151_read, 1>;
inline constexpr auto& YM2151_status_1_lsb_r = lsb_r<YM2151_status_1_r>;
inline constexpr auto& YM2151_select_1_w = chip_port_w<YM2151_write, 1, 0>;
inline constexpr auto& YM2151_select_1_lsb_w = lsb_w<YM2151_select_1_w>;
inline constexpr auto& YM2151_data_1_w = chip_port_w<YM2151_write, 1, 1>;
inline constexpr auto& YM2151_data_1_lsb_w = lsb_w<YM2151_data_1_w>;

}  // namespace vesk
