// The controls of a port list. DIP switches are in switches.h.
//
//     constexpr auto example_ports = join(
//         port(joystick_4way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
//              active_low(0x10, IPT_BUTTON1), active_low(0x20, IPT_COIN1 | ipf_impulse(2))),
//         port(analog(0xff, IPT_DIAL, {.sensitivity = 50, .key_delta = 10})));
//
// A type may carry IPF_ flags, `ipf_player` and `ipf_impulse`. Bits that no row names read 0.
#pragma once

#include "core/input_code.h"
#include "core/input_port_def.h"
#include "drivers/common/table.h"

namespace vesk {

template <size_t Capacity>
using InputRows = Table<InputPortDef, Capacity>;

// Ports are numbered from 0 in the order in which they are joined. A port holds no port: one
// inside another would leave the outer one empty and number every port after it one place late,
// so such a list does not compile.
template <typename... Parts>
constexpr auto port(const Parts&... parts) {
    const auto rows = join(InputPortDef{.type = PORT_START}, parts...);
    for (size_t row = 1; row < rows.size(); ++row)
        if (input_type(rows[row].type) == PORT_START) table_is_wrong("a port holds another port");
    return rows;
}

// --- Bits ---------------------------------------------------------------------------------------

enum class Active { low, high };

constexpr InputPortDef input_bit(Active level, u16 mask, u32 type, const char* name = nullptr) {
    return {mask, level == Active::low ? mask : u16{0}, type, name};
}

constexpr InputPortDef active_low(u16 mask, u32 type, const char* name = nullptr) {
    return input_bit(Active::low, mask, type, name);
}

constexpr InputPortDef active_high(u16 mask, u32 type, const char* name = nullptr) {
    return input_bit(Active::high, mask, type, name);
}

// --- Default keys and flags ---------------------------------------------------------------------

constexpr InputPortDef keys_row(InputCode key, InputCode joystick) {
    return {u16(key), u16(joystick), IPT_EXTENSION};
}

// A bit or a DIP switch with keys of its own in place of those of its type.
template <typename Part>
constexpr auto with_key(const Part& part, InputCode key, InputCode joystick = INPUT_CODE_NONE) {
    const auto rows = join(part);
    InputRows<rows_in<Part> + 1> bound;
    bound.append(rows[0]);
    bound.append(keys_row(key, joystick));
    for (size_t row = 1; row < rows.size(); ++row) bound.append(rows[row]);
    return bound;
}

// A DIP switch with IPF_ flags.
template <size_t N>
constexpr InputRows<N> with_flags(InputRows<N> rows, u32 flags) {
    rows[0].type |= flags;
    return rows;
}

// A push button, not a DIP switch, that calls up the service mode.
constexpr auto service_switch(u16 mask, Active level = Active::low) {
    return with_key(input_bit(level, mask, IPT_SERVICE_SWITCH, "Service Mode"), KEY_F2);
}

// --- Joysticks. Players are 1 to 4; a direction without a bit is left out. ----------------------

struct StickBits {
    u16 up = 0;
    u16 down = 0;
    u16 left = 0;
    u16 right = 0;
};

// `up_type` is IPT_STICK_UP, IPT_LSTICK_UP or IPT_RSTICK_UP, with the flags of all directions.
constexpr InputRows<4> stick_rows(u32 up_type, StickBits bits, Active level) {
    InputRows<4> rows;
    u32 type = up_type;
    for (const u16 mask : {bits.up, bits.down, bits.left, bits.right}) {
        if (mask != 0) rows.append(input_bit(level, mask, type));
        ++type;
    }
    return rows;
}

constexpr auto joystick_8way(int player, StickBits bits, Active level = Active::low) {
    return stick_rows(IPT_STICK_UP | ipf_player(player), bits, level);
}

constexpr auto joystick_4way(int player, StickBits bits, Active level = Active::low) {
    return stick_rows(IPT_STICK_UP | ipf_player(player) | IPF_FOUR_WAY, bits, level);
}

constexpr auto left_joystick(int player, StickBits bits, Active level = Active::low) {
    return stick_rows(IPT_LSTICK_UP | ipf_player(player), bits, level);
}

constexpr auto right_joystick(int player, StickBits bits, Active level = Active::low) {
    return stick_rows(IPT_RSTICK_UP | ipf_player(player), bits, level);
}

// A player's buttons from the first on.
template <size_t N>
constexpr InputRows<N> buttons(int player, const u16 (&masks)[N], Active level = Active::low) {
    InputRows<N> rows;
    u32 type = IPT_BUTTON1 | ipf_player(player);
    for (const u16 mask : masks) rows.append(input_bit(level, mask, type++));
    return rows;
}

// --- Analog controls ----------------------------------------------------------------------------

// A control whose limits are both 0 turns without end.
struct AnalogRange {
    u16 rest = 0;
    u16 min = 0;
    u16 max = 0;
    u8 sensitivity = 100;  // percent
    u8 key_delta = 10;     // steps a frame
};

struct AnalogKeys {
    InputCode decrease = INPUT_CODE_NONE;
    InputCode increase = INPUT_CODE_NONE;
    InputCode joystick_decrease = INPUT_CODE_NONE;
    InputCode joystick_increase = INPUT_CODE_NONE;
};

constexpr auto analog(u16 mask, u32 type, AnalogRange range) {
    const u32 settings = analog_settings_type(range.sensitivity, range.key_delta);
    return join(InputPortDef{mask, range.rest, type}, InputPortDef{range.min, range.max, settings});
}

constexpr auto analog(u16 mask, u32 type, AnalogRange range, AnalogKeys keys) {
    return join(analog(mask, type, range), keys_row(keys.decrease, keys.joystick_decrease),
                keys_row(keys.increase, keys.joystick_increase));
}

// Which of `steps` positions a rotary joystick's 8-bit dial stands at, 0 to steps - 1. Bits of the
// port above the dial's eight are not its own.
constexpr u32 rotary_position(u32 dial, u32 steps) { return (dial & 0xffu) * steps >> 8; }

// --- Variants -----------------------------------------------------------------------------------

// Whether the row has bits of its own, and does not just say more about the row before it.
constexpr bool owns_bits(const InputPortDef& row) {
    return input_type(row.type) != IPT_EXTENSION && input_type(row.type) != IPT_DIP_SETTING;
}

// The list with `parts` in the port of that number, in place of all that had any of their bits.
template <size_t N, typename... Parts>
constexpr auto amend_port(const InputRows<N>& list, int number, const Parts&... parts) {
    const auto additions = join(parts...);
    u16 taken = 0;
    for (const InputPortDef& row : additions) taken |= owns_bits(row) ? row.mask : 0;

    InputRows<N + rows_in<Parts...>> amended;
    int current = -1;
    bool dropping = false;
    for (const InputPortDef& row : list) {
        if (row.type == PORT_START && current++ == number) amended.append(additions);
        if (owns_bits(row)) dropping = current == number && (row.mask & taken) != 0;
        if (!dropping) amended.append(row);
    }
    if (current < number) table_is_wrong("the list has no such port");
    if (current == number) amended.append(additions);
    return amended;
}

}  // namespace vesk
