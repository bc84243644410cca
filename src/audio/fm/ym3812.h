// The OPL family: nine channels of two FM operators, five drums and two timers. The YM3812 adds
// three waveforms to the YM3526; the Y8950 adds a sample player and two ports. A machine carries
// two chips of one kind, or one each of two kinds; all answer to the YM3812's handlers, numbered
// in the order the machine lists them.
#pragma once

#include "audio/chip_port.h"
#include "audio/fm/fm_timers.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_OPL = 2;

template <SoundType Type>
struct OplInterface {
    static constexpr SoundType sound_type = Type;

    int num = 1;
    int baseclock = 0;
    int mixing_level[MAX_OPL]{};
    IrqHandler irq_handler[MAX_OPL]{};

    // The Y8950 only. The handlers are given the chip's number as their offset.
    int delta_t_region[MAX_OPL]{-1, -1};
    ReadFunction<u8> keyboard_read[MAX_OPL]{};
    WriteFunction<u8> keyboard_write[MAX_OPL]{};
    ReadFunction<u8> port_read[MAX_OPL]{};
    WriteFunction<u8> port_write[MAX_OPL]{};  // no register reaches it
};

using YM3526Interface = OplInterface<SOUND_YM3526>;
using YM3812Interface = OplInterface<SOUND_YM3812>;
using Y8950Interface = OplInterface<SOUND_Y8950>;

// Port 0 selects a register and gives the status; port 1 is the register.
void YM3812_write(int chip, int port, u8 data);
u8 YM3812_read(int chip, int port);

// Clears the first chip's flags and its interrupt. A machine reset does not reach these chips.
void YM3812_irq_reset_0();

inline constexpr auto& YM3812_status_0_r = chip_port_r<YM3812_read, 0, 0>;
inline constexpr auto& YM3812_data_0_r = chip_port_r<YM3812_read, 0, 1>;
inline constexpr auto& YM3812_select_0_w = chip_port_w<YM3812_write, 0, 0>;
inline constexpr auto& YM3812_data_0_w = chip_port_w<YM3812_write, 0, 1>;

inline constexpr auto& YM3812_status_1_r = chip_port_r<YM3812_read, 1, 0>;
inline constexpr auto& YM3812_data_1_r = chip_port_r<YM3812_read, 1, 1>;
inline constexpr auto& YM3812_select_1_w = chip_port_w<YM3812_write, 1, 0>;
inline constexpr auto& YM3812_data_1_w = chip_port_w<YM3812_write, 1, 1>;

}  // namespace vesk
