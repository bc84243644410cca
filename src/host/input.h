// The host's keyboard, mice and joysticks. Their states are as of the last `host_next_event`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/types.h"

namespace vesk {

// Keys go by their scan codes on the PC keyboard, with bit 7 set for the extended ones.
inline constexpr int HOST_KEY_COUNT = 256;
using HostKeys = std::array<bool, HOST_KEY_COUNT>;

// Empty for a key that the keyboard does not have.
std::string host_key_name(int scan_code);

// A key that was tapped since the last reading counts as down.
HostKeys host_read_keyboard();
bool host_control_key_held();

inline constexpr int HOST_MOUSE_BUTTONS = 4;
inline constexpr int HOST_JOYSTICK_AXES = 8;
inline constexpr int HOST_JOYSTICK_BUTTONS = 32;
inline constexpr int HOST_JOYSTICK_HATS = 4;
inline constexpr int HOST_HAT_CENTERED = -1;

struct HostAxis {
    std::string name;
    i32 minimum = 0;
    i32 maximum = 0;
};

// The names of a device's controls, which are never more than its state has room for.
struct HostDevice {
    std::vector<std::string> buttons;
    std::vector<HostAxis> axes;
    std::vector<std::string> hats;
};

struct HostMouseState {
    int x = 0;  // motion since the last reading
    int y = 0;
    std::array<bool, HOST_MOUSE_BUTTONS> buttons{};
};

struct HostJoystickState {
    std::array<i32, HOST_JOYSTICK_AXES> axes{};
    std::array<bool, HOST_JOYSTICK_BUTTONS> buttons{};

    // In hundredths of a degree, clockwise from up.
    std::array<int, HOST_JOYSTICK_HATS> hats{HOST_HAT_CENTERED, HOST_HAT_CENTERED,
                                             HOST_HAT_CENTERED, HOST_HAT_CENTERED};
};

// Each opens up to `limit` of the devices that work. Their places in the answer are their indexes.
std::vector<HostDevice> host_open_mice(size_t limit);
std::vector<HostDevice> host_open_joysticks(size_t limit);
void host_close_input_devices();

// A captured mouse moves no cursor, and so never runs into an edge.
void host_capture_mice(bool captured);

HostMouseState host_read_mouse(size_t index);
HostJoystickState host_read_joystick(size_t index);

}  // namespace vesk
