// The live entries behind the input ports: a driver's definitions, each with the keys that work it.
// The settings and the menus change them.
#pragma once

#include <span>
#include <vector>

#include "core/input_port_def.h"
#include "core/input_seq.h"

namespace vesk {

// An analog entry is always followed by its settings row, of type IPT_EXTENSION, whose keys
// increase the value that the entry's own keys decrease.
struct InputPort {
    u16 mask = 0;
    u16 default_value = 0;  // of a DIP switch or a toggle: its position now
    u32 type = 0;
    const char* name = nullptr;
    InputSeq seq;
};

// The entries for a list of definitions, and an IPT_END entry after them.
std::vector<InputPort> input_port_allocate(std::span<const InputPortDef> definitions);

// Gives `Machine` both lists of its game's entries, with every port at 0; and takes them away.
void input_ports_init();
void input_port_free();

// `Machine->input_ports` and `Machine->input_ports_default` without their IPT_END entries.
std::span<InputPort> input_port_entries();
std::span<const InputPort> input_port_default_entries();

// The keys and the name in force. Both may look at earlier entries, so pass no copy.
const InputSeq& input_port_seq(const InputPort& entry);
const char* input_port_name(const InputPort& entry);

// Has every analog control start from its rest position at the next VBLANK.
void input_analog_restart();

}  // namespace vesk
