/*
 * Reads the keyboard, mice and joysticks through the host layer into one shared state and answers
 * the core's questions from it. Initialisation opens the devices and builds two lists of named
 * controls, each with a number that queries pass back later. Polling refreshes the state; joystick
 * and mouse queries look only at the last poll, while a key query polls again if that is over a
 * quarter of a second old. Keys pass a filter for short taps and, with steadykey on, one for
 * steadiness before it.
 */
#include "platform/input_devices.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <utility>

#include "base/bits.h"
#include "base/text.h"
#include "core/osd.h"
#include "core/osd_input.h"
#include "core/run_options.h"
#include "host/input.h"
#include "host/process.h"
#include "host/window.h"
#include "platform/key_map.h"
#include "platform/window.h"

namespace vesk {
namespace {

constexpr size_t max_devices = 4;  // of each kind
constexpr size_t max_listed_controls = 255;
constexpr u8 escape_scan_code = 0x01;
constexpr int idle_milliseconds = 10;

// The order matters: osd_joystick_is_down tells axes and hats from the rest by comparing with
// AXIS_PLUS and HAT_RIGHT. The values are also part of the OS codes, so renumbering them changes
// what existing codes mean.
enum Kind : u32 {
    AXIS_MINUS,
    AXIS_PLUS,
    HAT_UP,
    HAT_DOWN,
    HAT_LEFT,
    HAT_RIGHT,
    JOYSTICK_BUTTON,
    MOUSE_BUTTON,
};

// The fields of a joystick's or mouse's OS code.
struct Control {
    size_t device;
    u32 kind;
    size_t item;

    static Control from_os_code(u32 code) {
        return {bits(code, 12, 4), bits(code, 8, 4), bits(code, 0, 8)};
    }
    // Item 2 among the buttons of the second joystick is device 1, kind 6, item 2, which gives
    // 0x1602. An item above 255 would run into the kind.
    constexpr u32 os_code() const { return u32(device << 12 | kind << 8 | item); }
};

struct Joystick {
    std::vector<HostAxis> axes;
    HostJoystickState state;
};

struct Devices {
    bool started = false;
    bool paused = false;
    bool mice_wanted = false;
    i64 last_poll = 0;

    HostKeys keys{};
    HostKeys steady_keys{};

    // What the queries answer. A frame polls once, and a frame that takes long is polled in
    // between too; a key that such a poll finds down is latched until a query has seen it, so
    // that the frame's own poll finding it up again loses no tap. A latch that nobody looks at
    // lapses at the second frame's poll.
    HostKeys answered_keys{};
    // Keys that a poll between frames found down and that no query has asked about since.
    HostKeys latched{};
    // Set once a frame's poll has kept a released key alive; the next frame's poll then drops it.
    HostKeys carried{};
    bool terminal_key_waiting = false;
    // Flipped before each answer while quitting, so the first answer is up and the second is down.
    bool quit_escape_down = true;
    std::vector<HostMouseState> mice;
    std::vector<Joystick> joysticks;

    std::vector<OsCodeInfo> keyboard_codes;
    std::vector<OsCodeInfo> joystick_codes;
    std::deque<std::string> names;  // of both lists; a deque never moves them
} devices;

// --- The code lists ------------------------------------------------------------------------------

void append(std::vector<OsCodeInfo>& list, std::string name, u32 os_code, InputCode standard_code) {
    // A full list silently drops further controls. An entry points into devices.names, so the
    // names have to live as long as the lists.
    if (list.size() == max_listed_controls) return;
    list.push_back({devices.names.emplace_back(std::move(name)).c_str(), os_code, standard_code});
}

void build_keyboard_code_list() {
    for (int scan_code = 0; scan_code < HOST_KEY_COUNT; ++scan_code) {
        const std::string name = host_key_name(scan_code);
        if (name.empty()) continue;
        const KeyMapping key = key_mapping(u8(scan_code));
        append(devices.keyboard_codes, name, key.os_code(), key.standard_code);
    }
}

struct JoystickMapping {
    u32 os_code;
    InputCode standard_code;
};

// The standard codes cover each joystick's X and Y axes and its first six buttons.
constexpr auto joystick_map = [] {
    constexpr int codes_per_joystick = JOY2_LEFT - JOY1_LEFT;
    constexpr size_t buttons_with_codes = JOY1_BUTTON6 - JOY1_BUTTON1 + 1;
    std::array<JoystickMapping, max_devices * codes_per_joystick> map{};
    auto row = map.begin();
    for (size_t joystick = 0; joystick < max_devices; ++joystick) {
        // Each joystick's standard codes repeat the first one's at a fixed distance. Joystick 1,
        // button 1 pairs 0x1601 with JOY1_BUTTON1 + 1 + that distance.
        const InputCode offset = InputCode(joystick) * codes_per_joystick;
        *row++ = {Control{joystick, AXIS_MINUS, 0}.os_code(), JOY1_LEFT + offset};
        *row++ = {Control{joystick, AXIS_PLUS, 0}.os_code(), JOY1_RIGHT + offset};
        *row++ = {Control{joystick, AXIS_MINUS, 1}.os_code(), JOY1_UP + offset};
        *row++ = {Control{joystick, AXIS_PLUS, 1}.os_code(), JOY1_DOWN + offset};
        for (size_t button = 0; button < buttons_with_codes; ++button) {
            const Control control{joystick, JOYSTICK_BUTTON, button};
            *row++ = {control.os_code(), JOY1_BUTTON1 + InputCode(button) + offset};
        }
    }
    return map;
}();

// Controls outside the map, such as hats, mouse buttons and a third axis, come out as unassigned
// and are known by their OS code alone.
InputCode standard_code_of(const Control& control) {
    for (const JoystickMapping& mapping : joystick_map) {
        if (mapping.os_code == control.os_code()) return mapping.standard_code;
    }
    return INPUT_CODE_UNASSIGNED;
}

void list_control(const std::string& name, const Control& control) {
    append(devices.joystick_codes, name, control.os_code(), standard_code_of(control));
}

void list_mouse(size_t index, const HostDevice& mouse, bool numbered) {
    const std::string prefix = numbered ? string_printf("Mouse %zu ", index + 1) : "Mouse ";
    for (size_t button = 0; button < mouse.buttons.size(); ++button) {
        list_control(prefix + mouse.buttons[button], {index, MOUSE_BUTTON, button});
    }
}

void list_joystick(size_t index, const HostDevice& joystick) {
    const std::string prefix = string_printf("J%zu ", index + 1);
    for (size_t axis = 0; axis < joystick.axes.size(); ++axis) {
        // Each axis makes two controls, as a query asks about one direction: axis 0 of J1 is
        // 0x0000 for minus and 0x0100 for plus.
        list_control(prefix + joystick.axes[axis].name + " -", {index, AXIS_MINUS, axis});
        list_control(prefix + joystick.axes[axis].name + " +", {index, AXIS_PLUS, axis});
    }
    for (size_t button = 0; button < joystick.buttons.size(); ++button) {
        list_control(prefix + joystick.buttons[button], {index, JOYSTICK_BUTTON, button});
    }
    for (size_t hat = 0; hat < joystick.hats.size(); ++hat) {
        list_control(prefix + joystick.hats[hat] + " U", {index, HAT_UP, hat});
        list_control(prefix + joystick.hats[hat] + " D", {index, HAT_DOWN, hat});
        list_control(prefix + joystick.hats[hat] + " L", {index, HAT_LEFT, hat});
        list_control(prefix + joystick.hats[hat] + " R", {index, HAT_RIGHT, hat});
    }
}

// The mice's buttons come first.
void build_joystick_code_list(std::span<const HostDevice> mice,
                              std::span<const HostDevice> joysticks) {
    for (size_t index = 0; index < mice.size(); ++index) {
        list_mouse(index, mice[index], mice.size() > 1);
    }
    for (size_t index = 0; index < joysticks.size(); ++index) {
        list_joystick(index, joysticks[index]);
    }
}

// --- Reading -------------------------------------------------------------------------------------

// The steady keys follow the keyboard only once it has held still for a poll, so that keys meant
// to be pressed together arrive together. A tap in between is not lost.
void steadykey_update(const HostKeys& keys) {
    // With A pressed at poll 1 and B at poll 2, neither shows until poll 3 finds both still down.
    if (keys == devices.keys) {
        devices.steady_keys = keys;
        return;
    }
    for (size_t key = 0; key < keys.size(); ++key) {
        // A key released between two polls may never have held still, so it shows as down until a
        // poll finds the keyboard unchanged.
        if (devices.keys[key] && !keys[key]) devices.steady_keys[key] = true;
    }
    devices.keys = keys;
}

enum class PollKind { frame, between_frames };

void latch_keys(PollKind kind) {
    const HostKeys& keys = run_options.steadykey ? devices.steady_keys : devices.keys;
    // A key that is up but latched keeps its old answer through polls between frames and through
    // one frame's poll, which marks it carried. A tap caught between frames 1 and 2 thus still
    // answers down in frame 2 and lapses at the poll of frame 3. If a query has cleared the latch,
    // the next poll that finds the key up clears the answer.
    for (size_t key = 0; key < keys.size(); ++key) {
        if (keys[key]) {
            devices.answered_keys[key] = true;
            if (kind == PollKind::between_frames) devices.latched[key] = true;
            devices.carried[key] = false;
        } else if (devices.latched[key] && !(kind == PollKind::frame && devices.carried[key])) {
            devices.carried[key] = devices.carried[key] || kind == PollKind::frame;
        } else {
            devices.answered_keys[key] = devices.latched[key] = devices.carried[key] = false;
        }
    }
}

void poll(PollKind kind) {
    devices.last_poll = ticker();
    pump_window_messages_if_stale();

    // Motion happens once: a mouse that is not read must not go on moving.
    std::fill(devices.mice.begin(), devices.mice.end(), HostMouseState{});
    if (!window_visible() || !host_window_focused()) {
        // Without focus the keyboard counts as all up, since the release of a held key may go to
        // another window. The empty reading still passes the filters, so with steadykey on a held
        // key goes up at the second such poll at the earliest.
        steadykey_update({});
        return latch_keys(kind);
    }

    steadykey_update(host_read_keyboard());
    latch_keys(kind);
    for (size_t index = 0; index < devices.joysticks.size(); ++index) {
        devices.joysticks[index].state = host_read_joystick(index);
    }
    for (size_t index = 0; input_mouse_captured() && index < devices.mice.size(); ++index) {
        devices.mice[index] = host_read_mouse(index);
    }
}

i64 center_of(const HostAxis& axis) { return (i64{axis.minimum} + axis.maximum) / 2; }

// The dead zone is a quarter of each half of the range.
bool axis_pushed(const Joystick& joystick, const Control& control) {
    if (control.item >= joystick.axes.size()) return false;
    const HostAxis& axis = joystick.axes[control.item];
    const i64 center = center_of(axis);
    const i64 position = joystick.state.axes[control.item];
    // With a range of 0 to 255 the center is 127: plus needs more than 159, minus less than 96.
    return control.kind == AXIS_PLUS ? position > center + (axis.maximum - center) / 4
                                     : position < center - (center - axis.minimum) / 4;
}

// A diagonal counts for both of its neighbours.
bool hat_pushed(const Joystick& joystick, const Control& control) {
    if (control.item >= joystick.state.hats.size()) return false;
    const int angle = joystick.state.hats[control.item];
    if (angle == HOST_HAT_CENTERED) return false;
    // Angles run clockwise from up in hundredths of a degree. The limits are inclusive, so 4500 is
    // both up and right, and up itself lies across the wrap to 0.
    switch (control.kind) {
    case HAT_RIGHT: return angle >= 4500 && angle <= 13500;
    case HAT_DOWN: return angle >= 13500 && angle <= 22500;
    case HAT_LEFT: return angle >= 22500 && angle <= 31500;
    default: return angle >= 31500 || angle <= 4500;
    }
}

int analog_position(const Joystick& joystick, size_t index) {
    if (index >= joystick.axes.size()) return 0;
    const HostAxis& axis = joystick.axes[index];
    const i64 range = i64{axis.maximum} - axis.minimum;
    if (range == 0) return 0;
    // For a range of -32768 to 32767 the ends come to -128 and 128; with a factor of 256 the upper
    // end would reach only 127. A range of 0 to 255 gives 129 at the top, which the clamp brings
    // back.
    const i64 position = (joystick.state.axes[index] - center_of(axis)) * 257 / range;
    return int(std::clamp<i64>(position, -128, 128));
}

void want_mice() {
    // Only the first call gets past the exchange, so later queries don't capture again. Going
    // through input_devices_pause also updates the cursor and ends a pause.
    if (devices.started && !std::exchange(devices.mice_wanted, true)) input_devices_pause(false);
}

}  // namespace

void input_devices_init() {
    devices = {.started = true};
    const std::vector<HostDevice> mice =
        run_options.mouse ? host_open_mice(max_devices) : std::vector<HostDevice>{};
    const std::vector<HostDevice> joysticks =
        run_options.joystick ? host_open_joysticks(max_devices) : std::vector<HostDevice>{};
    devices.mice.resize(mice.size());
    for (const HostDevice& joystick : joysticks) devices.joysticks.push_back({joystick.axes});

    build_keyboard_code_list();
    build_joystick_code_list(mice, joysticks);
    if (run_options.verbose) {
        std::fprintf(stderr, "Keyboards=%d  Mice=%d  Joysticks=%d\n", 1, int(devices.mice.size()),
                     int(devices.joysticks.size()));
    }
}

void input_devices_exit() {
    if (devices.started) host_close_input_devices();
    devices = {};
}

void input_devices_poll() { poll(PollKind::frame); }

void input_devices_pause(bool paused) {
    // Set before the capture, because input_mouse_captured reads it.
    devices.paused = paused;
    if (!devices.mice.empty()) host_capture_mice(input_mouse_captured());
    window_update_cursor();
}

bool input_mouse_captured() {
    return !devices.paused && devices.mice_wanted && !devices.mice.empty();
}

std::span<const OsCodeInfo> osd_get_keyboard_codes() { return devices.keyboard_codes; }
std::span<const OsCodeInfo> osd_get_joystick_codes() { return devices.joystick_codes; }

bool osd_key_is_down(u32 os_code) {
    // Keeps the keys alive in loops that show no frames, and in a frame that takes long.
    if (ticker() - devices.last_poll > ticks_per_second / 4) poll(PollKind::between_frames);

    // Tapping Esc backs out of whatever the user interface is showing.
    const u8 scan_code = u8(os_code);
    if (scan_code == escape_scan_code && osd_quit_requested()) {
        // Alternating answers look like repeated presses, where a constant one would look like a
        // key held.
        devices.quit_escape_down = !devices.quit_escape_down;
        return devices.quit_escape_down;
    }

    // Before there is a window, any key on the terminal answers for whichever is asked about.
    if (!window_visible()) return std::exchange(devices.terminal_key_waiting, false);

    // The key has been seen, so the latch has done its work. The answer itself stays until the
    // next poll, so a second query before then agrees with the first.
    devices.latched[scan_code] = false;
    return devices.answered_keys[scan_code];
}

bool osd_joystick_is_down(u32 os_code) {
    const Control control = Control::from_os_code(os_code);
    // Checked first, because the device number counts mice here and joysticks below.
    if (control.kind == MOUSE_BUTTON) {
        return control.device < devices.mice.size() && control.item < HOST_MOUSE_BUTTONS &&
               devices.mice[control.device].buttons[control.item];
    }
    if (control.device >= devices.joysticks.size()) return false;

    const Joystick& joystick = devices.joysticks[control.device];
    if (control.kind <= AXIS_PLUS) return axis_pushed(joystick, control);
    if (control.kind <= HAT_RIGHT) return hat_pushed(joystick, control);
    return control.kind == JOYSTICK_BUTTON && control.item < HOST_JOYSTICK_BUTTONS &&
           joystick.state.buttons[control.item];
}

AnalogPair osd_read_analog_joystick(int player) {
    want_mice();
    // A negative player becomes a huge number in the cast and fails the test as well.
    if (size_t(player) >= devices.joysticks.size()) return {};
    const Joystick& joystick = devices.joysticks[player];
    return {analog_position(joystick, 0), analog_position(joystick, 1)};
}

AnalogPair osd_read_trackball(int player) {
    want_mice();
    if (size_t(player) >= devices.mice.size()) return {};
    return {devices.mice[player].x, devices.mice[player].y};
}

bool osd_await_key() {
    // Without a window or a terminal no key can come, so the wait ends at once with false. A
    // terminal key is only noted here; while there is still no window, the next osd_key_is_down
    // takes it.
    if (window_visible()) {
        host_sleep(idle_milliseconds);
    } else if (!host_has_terminal()) {
        return false;
    } else if (host_take_terminal_key(idle_milliseconds)) {
        devices.terminal_key_waiting = true;
    }
    pump_window_messages();
    input_devices_poll();
    return !osd_quit_requested();
}

}  // namespace vesk
