// What the core and the user interface need of the host's input devices. The platform defines
// these.
#pragma once

#include <span>

#include "core/input_code.h"

namespace vesk {

struct InputPortDefault;

// One key, or one control of a joystick or mouse.
struct OsCodeInfo {
    const char* name = "";
    u32 os_code = 0;
    InputCode standard_code = INPUT_CODE_UNASSIGNED;
};

// Both stay as they are from the platform's start to its end.
std::span<const OsCodeInfo> osd_get_keyboard_codes();
std::span<const OsCodeInfo> osd_get_joystick_codes();

// A settings file can bring any number here, not only those of the lists.
bool osd_key_is_down(u32 os_code);
bool osd_joystick_is_down(u32 os_code);

struct AnalogPair {
    int x = 0;
    int y = 0;
};

// For players 0 to 3: the stick's position, -128 to 128, and the mouse's motion since the last
// poll.
AnalogPair osd_read_analog_joystick(int player);
AnalogPair osd_read_trackball(int player);

// Adapts the built-in keys to the host and to the control panel that the options name.
void osd_customize_input_defaults(std::span<InputPortDefault> defaults);

// Whether the window was closed, the process was interrupted or told to terminate, or the run's
// frames are used up. Every loop that waits must ask.
bool osd_quit_requested();

// Idles for a moment in a loop that waits for a key and shows no frames. False when no key can ever
// come: there is neither a terminal nor a visible window, or the host has asked to quit.
bool osd_await_key();

// The next character typed, or 0. The platform reads keys and not text, so there never is one.
inline char osd_read_typed_char(bool /*flush*/) { return 0; }

// The host calibrates its joysticks itself, so the setup menu never has to lead through the steps.
inline bool osd_calibration_wanted() { return false; }
inline void osd_calibration_begin() {}
inline const char* osd_calibration_step_text() { return nullptr; }
inline void osd_calibration_take_step() {}
inline void osd_calibration_end() {}

}  // namespace vesk
