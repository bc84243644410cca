/*
 * Keeps three ports for each configured chip, each a latch with a mask of input lines and a mask
 * of output lines, and serves CPU reads and writes from them. A control write either sets the
 * mode, which rebuilds the masks and clears the latches, or changes a single line of port C.
 * Configuration must come first, since until then the chip count is 0 and CPU accesses are logged
 * and refused.
 */
#include "devices/ppi8255.h"

#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/save_state.h"

namespace vesk {
namespace {

enum Register : u32 { PORT_A, PORT_B, PORT_C, CONTROL };

// Bits 4, 3, 1 and 0: port A, the upper half of C, port B and the lower half of C.
constexpr u8 all_inputs = 0x1b;

struct Port {
    InputPins read_pins = nullptr;
    OutputPins write_pins = nullptr;
    // The masks may overlap: in the bidirectional mode a line is set in both.
    u8 inputs = 0;
    u8 outputs = 0;
    u8 latch = 0;

    void set_direction(u8 lines, bool is_input) {
        inputs = is_input ? inputs | lines : inputs & ~lines;
        outputs = is_input ? outputs & ~lines : outputs | lines;
    }

    // Input lines win where the masks overlap, and read 0 without a handler. With inputs 0xf0,
    // outputs 0x0f, pins 0xa7 and latch 0x35 the result is 0xa0 | 0x05 = 0xa5.
    u8 read() const {
        const u8 pins = inputs != 0 && read_pins ? read_pins(0) & inputs : 0;
        return pins | (latch & outputs & ~inputs);
    }

    u8 levels() const { return latch | ~outputs; }
    void send() const { drive(write_pins, levels()); }
};

using Ppi8255 = std::array<Port, 3>;

std::array<Ppi8255, MAX_PPIS> chips;
int chip_count = 0;

u32 pc() { return activecpu_get_reg(REG_PC); }

bool can_access(int which, u32 offset) {
    if (which < 0 || which >= chip_count) {
        error_log_printf("Attempting to access an unmapped 8255 chip.  PC: %04X\n", pc());
        return false;
    }
    if (offset > CONTROL) {
        error_log_printf("Attempting to access an invalid 8255 register.  PC: %04X\n", pc());
    }
    return offset <= CONTROL;
}

}  // namespace

void ppi8255_config(const Ppi8255Interface& interface) {
    chip_count = interface.count;
    for (int n = 0; n < chip_count; ++n) {
        chips.at(n) = {{{interface.port_a_read[n], interface.port_a_write[n]},
                        {interface.port_b_read[n], interface.port_b_write[n]},
                        {interface.port_c_read[n], interface.port_c_write[n]}}};
        // Sets the directions without calling handlers, so configuring drives nothing on the
        // board.
        ppi8255_set_mode(n, all_inputs, false);
        for (int p = 0; p < 3; ++p) {
            Port& port = chips[size_t(n)][size_t(p)];
            const std::string name(1, char('a' + p));
            state_save_add("ppi8255", n, name + " inputs", port.inputs);
            state_save_add("ppi8255", n, name + " outputs", port.outputs);
            state_save_add("ppi8255", n, name + " latch", port.latch);
        }
    }
}

u8 ppi8255_read(int which, u32 offset) {
    return can_access(which, offset) && offset != CONTROL ? chips[which][offset].read() : 0xff;
}

void ppi8255_write(int which, u32 offset, u8 data) {
    if (!can_access(which, offset)) return;
    if (offset != CONTROL) {
        Port& port = chips[which][offset];
        port.latch = data;
        port.send();
        if (port.write_pins) return;
        error_log_printf(
            "8255 chip %d: Port %c is being written to but has no handler.  PC: %08X - %02X\n",
            which, 'A' + offset, pc(), port.levels());
    } else if (bit(data, 7)) {
        ppi8255_set_mode(which, data & 0x7f, true);
    } else {
        Port& port = chips[which][PORT_C];
        port.latch = with_bit(port.latch, bits(data, 1, 3), bit(data, 0));
        port.send();
    }
}

void ppi8255_set_mode(int which, u8 mode, bool call_handlers) {
    // Values 2 and 3 both select the bidirectional mode. A refused mode returns before any mask or
    // latch has changed.
    const u32 group_a_mode = bits(mode, 5, 2);
    if (group_a_mode == 1 || bit(mode, 2)) {
        error_log_printf("8255 chip %d: Setting an unsupported mode %02X.  PC: %04X\n", which,
                         mode & 0x64, pc());
        return;
    }

    auto& [a, b, c] = chips.at(which);
    if (group_a_mode == 0) {
        a.set_direction(0xff, bit(mode, 4));
        c.set_direction(0xf0, bit(mode, 3));
    } else {
        a.inputs = a.outputs = c.inputs = c.outputs = 0xff;
    }
    b.set_direction(0xff, bit(mode, 1));
    // Must follow the bidirectional case, which marks all of C both ways; this makes its lower
    // half one-way again.
    c.set_direction(0x0f, bit(mode, 0));

    // All latches are cleared before the first handler runs. Output lines then go out as 0 and the
    // others as 1.
    for (Port& port : chips[which]) port.latch = 0;
    if (!call_handlers) return;
    for (const Port& port : chips[which]) port.send();
}

void ppi8255_set_port_a_read(int which, InputPins handler) {
    chips.at(which)[PORT_A].read_pins = handler;
}

void ppi8255_set_port_b_read(int which, InputPins handler) {
    chips.at(which)[PORT_B].read_pins = handler;
}

void ppi8255_set_port_c_read(int which, InputPins handler) {
    chips.at(which)[PORT_C].read_pins = handler;
}

// A new write handler hears nothing until the next write to its port or mode set that calls
// handlers.
void ppi8255_set_port_a_write(int which, OutputPins handler) {
    chips.at(which)[PORT_A].write_pins = handler;
}

void ppi8255_set_port_b_write(int which, OutputPins handler) {
    chips.at(which)[PORT_B].write_pins = handler;
}

void ppi8255_set_port_c_write(int which, OutputPins handler) {
    chips.at(which)[PORT_C].write_pins = handler;
}

}  // namespace vesk
