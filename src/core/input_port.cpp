// Once a frame the keys become the values of the ports. A recording holds those values, high byte
// first: all twenty at each VBLANK, and one more whenever the board reads an analog port.
#include "core/input_port.h"

#include <array>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "base/noise.h"
#include "core/analog_control.h"
#include "core/cabinet.h"
#include "core/files.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "core/scheduler.h"

namespace vesk {
namespace {

constexpr int players = 4;
constexpr int sticks_per_player = 3;

// A stick's directions are bits in the order of their types: up, down, left, right.
constexpr u8 vertical = 0b0011;
constexpr u8 horizontal = 0b1100;

struct Stick {
    u8 held = 0;
    u8 eight_way = 0;
    u8 four_way = 0;
};

// What a switch remembers from frame to frame.
struct Switch {
    bool was_pressed = false;
    bool was_active_in_playback = false;
    int impulse_frames = 0;
};

struct Port {
    std::span<InputPort> entries;  // without the PORT_START
    u16 value = 0;
    u16 vblank_mask = 0;
    const InputPort* analog_entry = nullptr;
    bool analog_restarts = true;
    AnalogControl analog;
};

struct Inputs {
    std::vector<InputPort> entries;
    std::vector<InputPort> default_entries;
    std::vector<Switch> switches;  // one for each entry
    std::array<Port, MAX_INPUT_PORTS> ports;
    std::array<Stick, players * sticks_per_player> sticks;
    std::array<AnalogDevices, players> analog_devices;

    // Not the machine's generator, which must run alike with the keys and with their recording.
    Noise tie_breaker{0};
};

Inputs inputs;

Switch& switch_of(const InputPort& entry) {
    return inputs.switches[&entry - inputs.entries.data()];
}

// Whether the entry stands for bits of its port, and does not just describe another entry.
bool has_bits(const InputPort& entry) {
    return input_type(entry.type) != IPT_DIP_SETTING && input_type(entry.type) != IPT_EXTENSION;
}

void replace_bits(u16& value, u16 mask, u16 bits) { value = (value & ~mask) | (bits & mask); }

// --- Joysticks ----------------------------------------------------------------------------------

Stick& stick_of(u32 type) {
    const int group = (input_type(type) - IPT_STICK_UP) / 4;
    return inputs.sticks[input_player_index(type) * sticks_per_player + group];
}

u8 direction_of(u32 type) { return 1 << (input_type(type) - IPT_STICK_UP) % 4; }

bool is_diagonal(u8 directions) { return directions & vertical && directions & horizontal; }

// A real stick cannot close opposite switches, nor can a four-way stick close two at all.
void settle(Stick& stick) {
    u8 directions = std::exchange(stick.held, 0);
    for (const u8 axis : {vertical, horizontal}) {
        if ((directions & axis) == axis) directions &= ~axis;
    }
    const u8 before = std::exchange(stick.eight_way, directions);
    if (directions == before) return;

    if (is_diagonal(directions)) directions &= ~before;  // the newer direction wins
    if (is_diagonal(directions)) directions &= inputs.tie_breaker.below(2) ? vertical : horizontal;
    stick.four_way = directions;
}

void update_joystick_state() {
    for (const Port& port : inputs.ports) {
        for (const InputPort& entry : port.entries) {
            if (input_is_stick(entry.type) && input_seq_pressed(input_port_seq(entry))) {
                stick_of(entry.type).held |= direction_of(entry.type);
            }
        }
    }
    for (Stick& stick : inputs.sticks) settle(stick);
}

// --- Switches -----------------------------------------------------------------------------------

// Whether holding the entry's keys inverts its bits in this frame.
bool press(InputPort& entry, Switch& state) {
    const bool is_new = !state.was_pressed;
    if (entry.type & IPF_RESET_CPU && is_new && !run_options.playback_file) {
        cpu_drive_reset_line(0, LINE_PULSE);
    }

    if (entry.type & IPF_IMPULSE) {
        if (input_impulse_frames(entry.type) == 0) {
            error_log_printf("error in input port definition: IPF_IMPULSE with length = 0\n");
        }
        if (is_new) state.impulse_frames = input_impulse_frames(entry.type);
        return false;
    }
    if (entry.type & IPF_TOGGLE) {
        if (is_new) entry.default_value ^= entry.mask;
        return is_new;
    }
    if (input_is_stick(entry.type)) {
        const Stick& stick = stick_of(entry.type);
        return direction_of(entry.type) &
               (entry.type & IPF_FOUR_WAY ? stick.four_way : stick.eight_way);
    }
    return true;
}

// The bits that the entry's switch closes in this frame.
u16 update_switch(InputPort& entry) {
    const bool pressed = input_seq_pressed(input_port_seq(entry));
    if (pressed && input_is_coin(entry.type) && coin_lockouts[input_type(entry.type) - IPT_COIN1]) {
        return 0;
    }

    Switch& state = switch_of(entry);
    u16 closed = pressed && press(entry, state) ? entry.mask : 0;
    state.was_pressed = pressed;

    if (state.impulse_frames > 0) {
        --state.impulse_frames;
        state.was_pressed = true;
        closed = entry.mask;
    }
    return closed;
}

void start_vblank_bits(Port& port, u16 mask) {
    port.vblank_mask ^= mask;
    port.value ^= mask;
    if (Machine->mdesc->vblank_duration == 0) {
        error_log_printf(
            "Warning: you are using IPT_VBLANK with vblank_duration = 0. You need to increase "
            "vblank_duration for IPT_VBLANK to work.\n");
    }
}

// Switches that share a bit are wired together, as a button on the same line as a start is: the
// bit reads closed while any of them is, and two held at once do not undo each other.
void update_port(Port& port) {
    port.value = port.vblank_mask = 0;
    for (const InputPort& entry : port.entries) {
        if (has_bits(entry)) replace_bits(port.value, entry.mask, entry.default_value);
    }

    u16 closed = 0;
    for (InputPort& entry : port.entries) {
        if (input_type(entry.type) == IPT_VBLANK) {
            start_vblank_bits(port, entry.mask);
        } else if (input_is_analog(entry.type)) {
            port.analog_entry = &entry;
            if (std::exchange(port.analog_restarts, false)) port.analog.move_to_rest(entry);
        } else if (has_bits(entry)) {
            closed |= update_switch(entry);
        }
    }
    port.value ^= closed;
}

// --- Recordings ---------------------------------------------------------------------------------

// At the end of the recording the keys take over again.
void play_back_and_record(u16& value) {
    std::array<u8, 2> bytes;
    if (run_options.playback_file && osd_fread(*run_options.playback_file, bytes) == bytes.size()) {
        value = load_be<u16>(bytes.data());
    }
    if (run_options.record_file) {
        store_be(bytes.data(), value);
        osd_fwrite(*run_options.record_file, bytes);
    }
}

void replay_resets(const Port& port) {
    for (const InputPort& entry : port.entries) {
        if (!(entry.type & IPF_RESET_CPU)) continue;
        const bool active = (port.value ^ entry.default_value) & entry.mask;
        const bool was_active = std::exchange(switch_of(entry).was_active_in_playback, active);
        if (active && !was_active) cpu_drive_reset_line(0, LINE_PULSE);
    }
}

void divide_into_ports(std::span<InputPort> entries) {
    if (!entries.empty() && entries[0].type != PORT_START) {
        error_log_printf("Error in InputPort definition: expecting PORT_START\n");
        return;
    }
    for (Port& port : inputs.ports) {
        if (entries.empty()) break;
        size_t end = 1;
        while (end < entries.size() && entries[end].type != PORT_START) ++end;
        port.entries = entries.subspan(1, end - 1);
        entries = entries.subspan(end);
    }
}

std::span<InputPort> without_end(std::span<InputPort> entries) {
    return entries.empty() ? entries : entries.first(entries.size() - 1);
}

}  // namespace

void input_ports_init() {
    inputs = {};
    inputs.entries = input_port_allocate(Machine->game->input_port_list);
    inputs.default_entries = inputs.entries;
    inputs.switches.resize(inputs.entries.size());
    divide_into_ports(input_port_entries());
    Machine->input_ports = inputs.entries.data();
    Machine->input_ports_default = inputs.default_entries.data();
}

void input_port_free() {
    inputs = {};
    Machine->input_ports = Machine->input_ports_default = nullptr;
}

std::span<InputPort> input_port_entries() { return without_end(inputs.entries); }

std::span<const InputPort> input_port_default_entries() {
    return without_end(inputs.default_entries);
}

void input_analog_restart() {
    for (Port& port : inputs.ports) port.analog_restarts = true;
}

void input_port_vblank_start() {
    if (input_port_entries().empty() || inputs.entries[0].type != PORT_START) return;

    update_joystick_state();
    for (Port& port : inputs.ports) {
        update_port(port);
        play_back_and_record(port.value);
        if (run_options.playback_file) replay_resets(port);
    }
}

void input_port_vblank_end() {
    if (inputs.entries.empty()) return;

    for (int player = 0; player < players; ++player) {
        AnalogDevices& devices = inputs.analog_devices[player];
        devices.last_stick = std::exchange(devices.stick, osd_read_analog_joystick(player));
        devices.trackball = osd_read_trackball(player);
    }
    for (Port& port : inputs.ports) {
        port.value ^= std::exchange(port.vblank_mask, 0);
        if (const InputPort* entry = port.analog_entry) {
            port.analog.update(*entry, inputs.analog_devices[input_player_index(entry->type)]);
        }
    }
}

u16 input_port_read(int number) {
    if (number < 0 || number >= MAX_INPUT_PORTS) return 0;

    Port& port = inputs.ports[number];
    if (const InputPort* entry = port.analog_entry) {
        replace_bits(port.value, entry->mask, port.analog.read(*entry));
        play_back_and_record(port.value);
    }
    return port.value;
}

}  // namespace vesk
