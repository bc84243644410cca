// Keyboard, mouse and joysticks on SDL, which merges all keyboards into one, and all mice.
#include "host/input.h"

#include <algorithm>
#include <utility>

#include "host/sdl/desktop.h"

namespace vesk {
namespace {

// Both members stand for a place on the keyboard, not for a letter, so the user's layout does not
// change which key is which.
struct Key {
    u8 scan_code;
    SDL_Scancode position;
};

// Naming and reading both go by this table: a code without a row has an empty name and never reads
// as down. Bit 7 tells twins apart, as with Return at 0x1c and the keypad's Enter at 0x9c. Each
// position needs a single row, since reading a row uses up the tap noted for its position.
constexpr Key keys[] = {
    {0x01, SDL_SCANCODE_ESCAPE},
    {0x02, SDL_SCANCODE_1},
    {0x03, SDL_SCANCODE_2},
    {0x04, SDL_SCANCODE_3},
    {0x05, SDL_SCANCODE_4},
    {0x06, SDL_SCANCODE_5},
    {0x07, SDL_SCANCODE_6},
    {0x08, SDL_SCANCODE_7},
    {0x09, SDL_SCANCODE_8},
    {0x0a, SDL_SCANCODE_9},
    {0x0b, SDL_SCANCODE_0},
    {0x0c, SDL_SCANCODE_MINUS},
    {0x0d, SDL_SCANCODE_EQUALS},
    {0x0e, SDL_SCANCODE_BACKSPACE},
    {0x0f, SDL_SCANCODE_TAB},
    {0x10, SDL_SCANCODE_Q},
    {0x11, SDL_SCANCODE_W},
    {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R},
    {0x14, SDL_SCANCODE_T},
    {0x15, SDL_SCANCODE_Y},
    {0x16, SDL_SCANCODE_U},
    {0x17, SDL_SCANCODE_I},
    {0x18, SDL_SCANCODE_O},
    {0x19, SDL_SCANCODE_P},
    {0x1a, SDL_SCANCODE_LEFTBRACKET},
    {0x1b, SDL_SCANCODE_RIGHTBRACKET},
    {0x1c, SDL_SCANCODE_RETURN},
    {0x1d, SDL_SCANCODE_LCTRL},
    {0x1e, SDL_SCANCODE_A},
    {0x1f, SDL_SCANCODE_S},
    {0x20, SDL_SCANCODE_D},
    {0x21, SDL_SCANCODE_F},
    {0x22, SDL_SCANCODE_G},
    {0x23, SDL_SCANCODE_H},
    {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K},
    {0x26, SDL_SCANCODE_L},
    {0x27, SDL_SCANCODE_SEMICOLON},
    {0x28, SDL_SCANCODE_APOSTROPHE},
    {0x29, SDL_SCANCODE_GRAVE},
    {0x2a, SDL_SCANCODE_LSHIFT},
    {0x2b, SDL_SCANCODE_BACKSLASH},
    {0x2c, SDL_SCANCODE_Z},
    {0x2d, SDL_SCANCODE_X},
    {0x2e, SDL_SCANCODE_C},
    {0x2f, SDL_SCANCODE_V},
    {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N},
    {0x32, SDL_SCANCODE_M},
    {0x33, SDL_SCANCODE_COMMA},
    {0x34, SDL_SCANCODE_PERIOD},
    {0x35, SDL_SCANCODE_SLASH},
    {0x36, SDL_SCANCODE_RSHIFT},
    {0x37, SDL_SCANCODE_KP_MULTIPLY},
    {0x38, SDL_SCANCODE_LALT},
    {0x39, SDL_SCANCODE_SPACE},
    {0x3a, SDL_SCANCODE_CAPSLOCK},
    {0x3b, SDL_SCANCODE_F1},
    {0x3c, SDL_SCANCODE_F2},
    {0x3d, SDL_SCANCODE_F3},
    {0x3e, SDL_SCANCODE_F4},
    {0x3f, SDL_SCANCODE_F5},
    {0x40, SDL_SCANCODE_F6},
    {0x41, SDL_SCANCODE_F7},
    {0x42, SDL_SCANCODE_F8},
    {0x43, SDL_SCANCODE_F9},
    {0x44, SDL_SCANCODE_F10},
    {0x45, SDL_SCANCODE_NUMLOCKCLEAR},
    {0x46, SDL_SCANCODE_SCROLLLOCK},
    {0x47, SDL_SCANCODE_KP_7},
    {0x48, SDL_SCANCODE_KP_8},
    {0x49, SDL_SCANCODE_KP_9},
    {0x4a, SDL_SCANCODE_KP_MINUS},
    {0x4b, SDL_SCANCODE_KP_4},
    {0x4c, SDL_SCANCODE_KP_5},
    {0x4d, SDL_SCANCODE_KP_6},
    {0x4e, SDL_SCANCODE_KP_PLUS},
    {0x4f, SDL_SCANCODE_KP_1},
    {0x50, SDL_SCANCODE_KP_2},
    {0x51, SDL_SCANCODE_KP_3},
    {0x52, SDL_SCANCODE_KP_0},
    {0x53, SDL_SCANCODE_KP_PERIOD},
    {0x56, SDL_SCANCODE_NONUSBACKSLASH},
    {0x57, SDL_SCANCODE_F11},
    {0x58, SDL_SCANCODE_F12},
    {0x64, SDL_SCANCODE_F13},
    {0x65, SDL_SCANCODE_F14},
    {0x66, SDL_SCANCODE_F15},
    {0x9c, SDL_SCANCODE_KP_ENTER},
    {0x9d, SDL_SCANCODE_RCTRL},
    {0xb5, SDL_SCANCODE_KP_DIVIDE},
    {0xb7, SDL_SCANCODE_PRINTSCREEN},
    {0xb8, SDL_SCANCODE_RALT},
    {0xc5, SDL_SCANCODE_PAUSE},
    {0xc7, SDL_SCANCODE_HOME},
    {0xc8, SDL_SCANCODE_UP},
    {0xc9, SDL_SCANCODE_PAGEUP},
    {0xcb, SDL_SCANCODE_LEFT},
    {0xcd, SDL_SCANCODE_RIGHT},
    {0xcf, SDL_SCANCODE_END},
    {0xd0, SDL_SCANCODE_DOWN},
    {0xd1, SDL_SCANCODE_PAGEDOWN},
    {0xd2, SDL_SCANCODE_INSERT},
    {0xd3, SDL_SCANCODE_DELETE},
    {0xdb, SDL_SCANCODE_LGUI},
    {0xdc, SDL_SCANCODE_RGUI},
    {0xdd, SDL_SCANCODE_APPLICATION},
};

// SDL numbers the axes without naming them, so the names go by index alone.
constexpr const char* axis_names[HOST_JOYSTICK_AXES] = {
    "X Axis", "Y Axis", "Z Axis", "X Rotation", "Y Rotation", "Z Rotation", "Slider 0", "Slider 1",
};

// The order sets the button indexes in `HostMouseState`: left, right, middle, first extra. SDL
// itself counts the middle button before the right one, so an index is not simply SDL's number
// less one.
constexpr u32 mouse_button_masks[HOST_MOUSE_BUTTONS] = {
    SDL_BUTTON_LMASK,
    SDL_BUTTON_RMASK,
    SDL_BUTTON_MMASK,
    SDL_BUTTON_X1MASK,
};

// Clockwise from up.
constexpr u8 hat_positions[] = {
    SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
    SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP,
};

// Indexed by SDL position, not by PC scan code. A flag stays set until `host_read_keyboard` takes
// it.
std::array<bool, SDL_NUM_SCANCODES> pressed_since_reading{};
// Has the same bit layout as SDL's button state, so that the two can be combined with a plain OR.
u32 clicked_since_reading = 0;
// Open handles, owned here until `host_close_input_devices`. A handle's place must equal its
// device's place in the answer of `host_open_joysticks`, so the list has to be empty when opening
// starts.
std::vector<SDL_Joystick*> joysticks;

// Numbers start at 0: "Hat " with a count of 2 gives "Hat 0" and "Hat 1". SDL reports a failed
// count as a negative number, which gives no names; without the `max`, `reserve` would take it for
// an enormous size.
std::vector<std::string> numbered_names(const std::string& stem, int count) {
    std::vector<std::string> names;
    names.reserve(std::max(count, 0));
    for (int number = 0; number < count; ++number) names.push_back(stem + std::to_string(number));
    return names;
}

// Controls beyond the room in `HostJoystickState` are left out, so an index into these lists also
// fits the state's arrays.
HostDevice describe(SDL_Joystick* joystick) {
    const int axes = std::min(SDL_JoystickNumAxes(joystick), HOST_JOYSTICK_AXES);
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), HOST_JOYSTICK_BUTTONS);
    const int hats = std::min(SDL_JoystickNumHats(joystick), HOST_JOYSTICK_HATS);

    HostDevice device{.buttons = numbered_names("Button ", buttons),
                      .hats = numbered_names("Hat ", hats)};
    for (int axis = 0; axis < axes; ++axis) {
        device.axes.push_back({axis_names[axis], SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX});
    }
    return device;
}

int hat_angle(u8 position) {
    const u8* const found = std::find(std::begin(hat_positions), std::end(hat_positions), position);
    if (found == std::end(hat_positions)) return HOST_HAT_CENTERED;
    // The eight positions lie 45 degrees apart: right is at index 2 and gives 9000, left at index
    // 6 and gives 27000.
    return int(found - hat_positions) * 4500;
}

}  // namespace

void note_key_press(SDL_Scancode key) { pressed_since_reading[key] = true; }

void note_mouse_press(u8 button) {
    // Higher buttons have no place in the state, and the limit also keeps the shift within the 32
    // bits of the mask.
    if (button <= SDL_BUTTON_X1) clicked_since_reading |= SDL_BUTTON(button);
}

std::string host_key_name(int scan_code) {
    for (const Key& key : keys) {
        if (key.scan_code != scan_code) continue;

        // What the user's layout prints on the key, if the on-screen font can show it.
        std::string label = SDL_GetKeyName(SDL_GetKeyFromScancode(key.position));
        // Only the first byte is tested. A label such as "é" starts with 0xc3 in UTF-8, so that
        // key goes by SDL's name for its position instead.
        if (!label.empty() && u8(label[0]) < 0x80) return label;
        const std::string name = SDL_GetScancodeName(key.position);
        // A key in the table always gets some name, since an empty one means that the key does not
        // exist.
        return name.empty() ? "Key " + std::to_string(scan_code) : name;
    }
    return "";
}

HostKeys host_read_keyboard() {
    // The array belongs to SDL, which updates it as events are processed; it is indexed by
    // position and must not be freed.
    const u8* const held = SDL_GetKeyboardState(nullptr);
    HostKeys down{};
    for (const Key& key : keys) {
        // The flag is cleared whether or not the key is still held. A key pressed and released
        // between two readings is thus down in the first of them and up in the next.
        const bool tapped = std::exchange(pressed_since_reading[key.position], false);
        down[key.scan_code] = tapped || held[key.position];
    }
    return down;
}

// The mask covers the left and the right control key.
bool host_control_key_held() { return SDL_GetModState() & KMOD_CTRL; }

std::vector<HostDevice> host_open_mice(size_t limit) {
    if (limit == 0) return {};
    // One device stands for all the mice, whatever the limit. It lists no axes; motion comes
    // through `x` and `y` of the state.
    return {HostDevice{.buttons = numbered_names("Button ", HOST_MOUSE_BUTTONS)}};
}

std::vector<HostDevice> host_open_joysticks(size_t limit) {
    std::vector<HostDevice> devices;
    // Without the joystick subsystem the answer is an empty list, the same as with no joystick
    // attached.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return devices;
    for (int index = 0; index < SDL_NumJoysticks() && devices.size() < limit; ++index) {
        // A joystick that fails to open takes up no place: if SDL's device 0 fails, device 1
        // becomes index 0 here.
        if (SDL_Joystick* const joystick = SDL_JoystickOpen(index)) {
            joysticks.push_back(joystick);
            devices.push_back(describe(joystick));
        }
    }
    return devices;
}

void host_close_input_devices() {
    // The handles are closed while the subsystem still runs, and the list is emptied so that no
    // stale pointer is left for a later reading.
    for (SDL_Joystick* const joystick : joysticks) SDL_JoystickClose(joystick);
    joysticks.clear();
    // The subsystem may never have started, if no joysticks were asked for or its start failed.
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void host_capture_mice(bool captured) {
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);

    // What the cursor did until now is not the game's.
    SDL_GetRelativeMouseState(nullptr, nullptr);
    // Otherwise a click made before the change would show up in the next `host_read_mouse`.
    clicked_since_reading = 0;
}

// The index is ignored, as there is just the one merged mouse.
HostMouseState host_read_mouse(size_t) {
    HostMouseState state;
    // Asking for the motion also resets it, so a second reading straight afterwards finds only
    // what has moved since. Noted clicks are used up in the same way, while a button still held
    // keeps reading as down.
    const u32 held =
        SDL_GetRelativeMouseState(&state.x, &state.y) | std::exchange(clicked_since_reading, 0);
    for (int button = 0; button < HOST_MOUSE_BUTTONS; ++button) {
        state.buttons[button] = held & mouse_button_masks[button];
    }
    return state;
}

// SDL reads a control that the device lacks as being at rest.
HostJoystickState host_read_joystick(size_t index) {
    // The index is not checked: it must be a place in the answer of `host_open_joysticks`, and the
    // devices must not have been closed since.
    SDL_Joystick* const joystick = joysticks[index];
    HostJoystickState state;
    for (int axis = 0; axis < HOST_JOYSTICK_AXES; ++axis) {
        // The raw value, within the minimum and maximum that `describe` gives for the axis.
        state.axes[axis] = SDL_JoystickGetAxis(joystick, axis);
    }
    for (int button = 0; button < HOST_JOYSTICK_BUTTONS; ++button) {
        state.buttons[button] = SDL_JoystickGetButton(joystick, button);
    }
    for (int hat = 0; hat < HOST_JOYSTICK_HATS; ++hat) {
        state.hats[hat] = hat_angle(SDL_JoystickGetHat(joystick, hat));
    }
    return state;
}

}  // namespace vesk
