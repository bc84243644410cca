// Input ports with one of each kind of entry.
#pragma once

#include "core/input_code.h"
#include "core/input_port_def.h"

namespace vesk {

inline constexpr InputPortDef sample_ports[] = {
    {0, 0, PORT_START},
    {0x01, 0x01, IPT_BUTTON1},
    {0x02, 0x02, IPT_COIN1 | ipf_impulse(2)},
    {0x04, 0x00, IPT_SERVICE_SWITCH | IPF_TOGGLE | IPF_RESET_CPU, "Test"},
    {KEY_F2, INPUT_CODE_NONE, IPT_EXTENSION},
    {0x30, 0x10, IPT_DIP_NAME, "Lives"},
    {0x30, 0x10, IPT_DIP_SETTING, "3"},
    {0x30, 0x20, IPT_DIP_SETTING, "5"},

    {0, 0, PORT_START},
    {0xff, 0x80, IPT_PADDLE},
    {0x20, 0xe0, analog_settings_type(50, 10)},
};

// Where some of them are among the live entries.
inline constexpr int sample_button = 1;
inline constexpr int sample_dip = 4;
inline constexpr int sample_paddle = 8;
inline constexpr int sample_paddle_settings = 9;

}  // namespace vesk
