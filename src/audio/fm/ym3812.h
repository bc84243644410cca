// The OPL family: nine channels of two FM operators, five drums and two timers. The YM3812 adds
// three waveforms to the YM3526; the Y8950 adds a sample player and two ports. A machine carries
// one of the three kinds, and all answer to the YM3812's handlers.
#pragma once

#include "audio/fm/fm_timers.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_OPL = 2;

template <SoundType Type>
struct OplInterface {
    static constexpr SoundType sound_type = Type;

    int num = 1;
    int baseclock = 0;
    std::array<int, MAX_OPL> mixing_level{};
    std::array<IrqHandler, MAX_OPL> irq_handler{};

    // The Y8950 only. The handlers are given the chip's number as their offset.
    std::array<int, MAX_OPL> delta_t_region{-1, -1};
    std::array<ReadFunction<u8>, MAX_OPL> keyboard_read{};
    std::array<WriteFunction<u8>, MAX_OPL> keyboard_write{};
    std::array<ReadFunction<u8>, MAX_OPL> port_read{};
    std::array<WriteFunction<u8>, MAX_OPL> port_write{};  // no register reaches it
};

using YM3526Interface = OplInterface<SOUND_YM3526>;
using YM3812Interface = OplInterface<SOUND_YM3812>;
using Y8950Interface = OplInterface<SOUND_Y8950>;

// Port 0 selects a register and gives the status; port 1 is the register.
void YM3812_write(int chip, int port, u8 data);
u8 YM3812_read(int chip, int port);

// Clears the first chip's flags and its interrupt. A machine reset does not reach these chips.
void YM3812_irq_reset_0();

template <int Chip>
u8 YM3812_status_r(u32) { return YM3812_read(Chip, 0); }

template <int Chip>
u8 YM3812_data_r(u32) { return YM3812_read(Chip, 1); }

template <int Chip>
void YM3812_select_w(u32, u8 data) { YM3812_write(Chip, 0, data); }

template <int Chip>
void YM3812_data_w(u32, u8 data) { YM3812_write(Chip, 1, data); }

inline constexpr auto& YM3812_status_0_r = YM3812_status_r<0>;
inline constexpr auto& YM3812_data_0_r = YM3812_data_r<0>;
inline constexpr auto& YM3812_select_0_w = YM3812_select_w<0>;
inline constexpr auto& YM3812_data_0_w = YM3812_data_w<0>;

inline constexpr auto& YM3812_status_1_r = YM3812_status_r<1>;
inline constexpr auto& YM3812_data_1_r = YM3812_data_r<1>;
inline constexpr auto& YM3812_select_1_w = YM3812_select_w<1>;
inline constexpr auto& YM3812_data_1_w = YM3812_data_w<1>;

}  // namespace vesk
