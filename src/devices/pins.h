// How a device is wired to its board. Any connection may be left open.
#pragma once

#include "core/memory_map.h"

namespace vesk {

// Map handlers serve as connections too, always with offset 0.
using InputPins = ReadFunction<u8>;
using OutputPins = WriteFunction<u8>;
using OutputLine = void (*)(int state);

inline void drive(OutputPins pins, u8 data) {
    if (pins) pins(0, data);
}

inline void drive(OutputLine line, int state) {
    if (line) line(state);
}

// Follows a control input, and tells whether it has just made its active transition.
inline bool active_edge(bool& level, bool new_level, bool rising_is_active) {
    const bool changed = level != new_level;
    level = new_level;
    return changed && new_level == rising_is_active;
}

// An output that tells the board only when it changes.
inline void change_line(bool& level, bool new_level, OutputPins pins) {
    if (level == new_level) return;
    level = new_level;
    drive(pins, new_level);
}

// The inputs of a chip with two ports, A and B, each with the control lines C1 and C2.
enum PortInput { INPUT_PORT_A, INPUT_PORT_B, INPUT_CA1, INPUT_CB1, INPUT_CA2, INPUT_CB2 };

constexpr int side_of(PortInput input) { return input % 2; }

// A port whose pins are inputs or outputs one by one, as on the 6821 and the 6522.
struct ParallelPort {
    u8 input = 0;
    u8 output = 0;
    u8 direction = 0;  // a set bit is an output
    bool c1 = false;
    bool c2_in = false;
    bool c2_out = false;

    u8 get(PortInput which) const {
        return which <= INPUT_PORT_B ? input : which <= INPUT_CB1 ? c1 : c2_in;
    }
    void sample(InputPins pins) {
        if (pins) input = pins(0);
    }
    u8 value() const { return (output & direction) | (input & ~direction); }
    void send(OutputPins pins) const {
        if (direction != 0) drive(pins, output & direction);
    }
    void set_direction(u8 data, OutputPins pins) {
        if (direction == data) return;
        direction = data;
        send(pins);
    }
};

}  // namespace vesk
