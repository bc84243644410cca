// How a driver describes the bits of its input ports. A list has no end row, and holds:
//
//   PORT_START      before each port's rows
//   a bit           {mask, the bits when not pressed, type | flags, name}
//   a DIP switch    {mask, default, IPT_DIP_NAME, name}, then {mask, value, IPT_DIP_SETTING, name}
//   a control       {mask, rest position, analog type | flags, name}, then the settings row
//                   {minimum, maximum, analog_settings_type(sensitivity, key delta)}
//   its own keys    {key code, joystick code, IPT_EXTENSION} after a bit; up to two after a control
#pragma once

#include "base/types.h"

namespace vesk {

// The low byte of a type word. Settings files hold these numbers.
// clang-format off
enum InputType : u32 {
    IPT_UNUSED, IPT_END, PORT_START,

    IPT_STICK_UP, IPT_STICK_DOWN, IPT_STICK_LEFT, IPT_STICK_RIGHT,
    IPT_RSTICK_UP, IPT_RSTICK_DOWN, IPT_RSTICK_LEFT, IPT_RSTICK_RIGHT,
    IPT_LSTICK_UP, IPT_LSTICK_DOWN, IPT_LSTICK_LEFT, IPT_LSTICK_RIGHT,
    IPT_BUTTON1, IPT_BUTTON2, IPT_BUTTON3, IPT_BUTTON4, IPT_BUTTON5,
    IPT_BUTTON6, IPT_BUTTON7, IPT_BUTTON8, IPT_BUTTON9, IPT_BUTTON10,

    IPT_PADDLE = 26, IPT_PADDLE_V, IPT_DIAL, IPT_DIAL_V, IPT_TRACK_X, IPT_TRACK_Y,
    IPT_AD_STICK_X, IPT_AD_STICK_Y, IPT_PEDAL,

    IPT_START1 = 36, IPT_START2, IPT_START3, IPT_START4,
    IPT_COIN1, IPT_COIN2, IPT_COIN3, IPT_COIN4,
    IPT_SERVICE1, IPT_SERVICE2, IPT_SERVICE3, IPT_SERVICE4,
    IPT_SERVICE_SWITCH, IPT_TILT, IPT_DIP_NAME, IPT_DIP_SETTING, IPT_VBLANK, IPT_UNKNOWN,
    IPT_OS_SPARE, IPT_OS_TOGGLE_FULLSCREEN,

    IPT_EXTENSION = 59,

    IPT_UI_CONFIG_MENU, IPT_UI_ON_SCREEN_DISPLAY, IPT_UI_PAUSE, IPT_UI_RESET_GAME, IPT_UI_SHOW_GFX,
    IPT_UI_FRAMESKIP_DEC, IPT_UI_FRAMESKIP_INC, IPT_UI_THROTTLE, IPT_UI_SHOW_FPS,
    IPT_UI_SAVE_SNAPSHOT, IPT_UI_TOGGLE_CHEAT,
    IPT_UI_UP, IPT_UI_DOWN, IPT_UI_LEFT, IPT_UI_RIGHT, IPT_UI_SELECT, IPT_UI_CANCEL,
    IPT_UI_PAN_UP, IPT_UI_PAN_DOWN, IPT_UI_PAN_LEFT, IPT_UI_PAN_RIGHT, IPT_UI_SHOW_PROFILER,
    IPT_UI_TOGGLE_DEBUGGER = 83, IPT_UI_SAVE_STATE, IPT_UI_LOAD_STATE,
    IPT_UI_ADD_CHEAT, IPT_UI_DELETE_CHEAT, IPT_UI_SAVE_CHEAT, IPT_UI_WATCH_VALUE,
};
// clang-format on

inline constexpr u32 IPF_PLAYER_MASK = 0x30000;
inline constexpr u32 IPF_FOUR_WAY = 0x80000;
inline constexpr u32 IPF_IMPULSE = 0x100000;        // see `ipf_impulse`
inline constexpr u32 IPF_TOGGLE = 0x200000;         // each press flips the bits
inline constexpr u32 IPF_REVERSE = 0x400000;        // an analog control runs the other way
inline constexpr u32 IPF_SELF_CENTER = 0x800000;    // an analog control returns to its rest
inline constexpr u32 IPF_RESET_CPU = 0x2000000;     // a press pulses the first CPU's reset line
inline constexpr u32 IPF_CHEAT_ONLY = 0x40000000;   // has keys only while cheats are on
inline constexpr u32 IPF_UNUSED_BITS = 0x80000000;  // never has keys

// Players are 1 to 4.
constexpr u32 ipf_player(int player) { return u32(player - 1) << 16; }

// A press holds the bits active for so many frames, however long it lasts.
constexpr u32 ipf_impulse(u8 frames) { return IPF_IMPULSE | u32{frames} << 8; }

// The type word of an analog control's settings row: percent, and steps a frame for keys.
constexpr u32 analog_settings_type(u8 sensitivity, u8 key_delta) {
    return IPT_EXTENSION | u32{sensitivity} << 8 | u32{key_delta} << 16;
}

// The fields of a type word.
constexpr u32 input_type(u32 word) { return word & 0xff; }
constexpr int input_player_index(u32 word) { return (word & IPF_PLAYER_MASK) >> 16; }
constexpr int input_impulse_frames(u32 word) { return u8(word >> 8); }
constexpr int analog_sensitivity(u32 settings_word) { return u8(settings_word >> 8); }
constexpr int analog_key_delta(u32 settings_word) { return u8(settings_word >> 16); }

constexpr bool input_is_stick(u32 word) {
    return input_type(word) >= IPT_STICK_UP && input_type(word) <= IPT_LSTICK_RIGHT;
}
constexpr bool input_is_analog(u32 word) {
    return input_type(word) >= IPT_PADDLE && input_type(word) <= IPT_PEDAL;
}
constexpr bool input_is_coin(u32 word) {
    return input_type(word) >= IPT_COIN1 && input_type(word) <= IPT_COIN4;
}

struct InputPortDef {
    u16 mask = 0;
    u16 default_value = 0;
    u32 type = 0;
    const char* name = nullptr;  // null: the type's own name
};

}  // namespace vesk
