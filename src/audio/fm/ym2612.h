// Yamaha YM2612 and YM3438: six FM channels in stereo, the last of which can be an 8-bit DAC.
#pragma once

#include "audio/chip_port.h"
#include "audio/fm/fm_timers.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_YM2612 = 2;

template <SoundType Type>
struct YM2612FamilyInterface {
    static constexpr SoundType sound_type = Type;

    int num = 1;
    int baseclock = 0;
    int mixing_level[MAX_YM2612]{};  // of both outputs
    IrqHandler irq_handler[MAX_YM2612]{};
};

using YM2612Interface = YM2612FamilyInterface<SOUND_YM2612>;
using YM3438Interface = YM2612FamilyInterface<SOUND_YM3438>;

// Ports 0 and 1 select and write a register of the first bank, 2 and 3 one of the second. Every
// port reads as the status.
void YM2612_write(int chip, int port, u8 data);
u8 YM2612_read(int chip, int port);

inline constexpr auto& YM2612_status_a_0_r = chip_port_r<YM2612_read, 0, 0>;
inline constexpr auto& YM2612_data_0_r = chip_port_r<YM2612_read, 0, 1>;
inline constexpr auto& YM2612_status_b_0_r = chip_port_r<YM2612_read, 0, 2>;
inline constexpr auto& YM2612_select_a_0_w = chip_port_w<YM2612_write, 0, 0>;
inline constexpr auto& YM2612_data_a_0_w = chip_port_w<YM2612_write, 0, 1>;
inline constexpr auto& YM2612_select_b_0_w = chip_port_w<YM2612_write, 0, 2>;
inline constexpr auto& YM2612_data_b_0_w = chip_port_w<YM2612_write, 0, 3>;

inline constexpr auto& YM2612_status_a_1_r = chip_port_r<YM2612_read, 1, 0>;
inline constexpr auto& YM2612_data_1_r = chip_port_r<YM2612_read, 1, 1>;
inline constexpr auto& YM2612_status_b_1_r = chip_port_r<YM2612_read, 1, 2>;
inline constexpr auto& YM2612_select_a_1_w = chip_port_w<YM2612_write, 1, 0>;
inline constexpr auto& YM2612_data_a_1_w = chip_port_w<YM2612_write, 1, 1>;
inline constexpr auto& YM2612_select_b_1_w = chip_port_w<YM2612_write, 1, 2>;
inline constexpr auto& YM2612_data_b_1_w = chip_port_w<YM2612_write, 1, 3>;

}  // namespace vesk
