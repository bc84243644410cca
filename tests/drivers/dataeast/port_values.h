// Sets whole input ports to values of a test's own, so that a probe can read each port back where
// the board's handler returns it and tell a port from its neighbours.
#pragma once

#include "core/input_port.h"
#include "core/input_port_list.h"

namespace vesk {

// Every bit of port `number` (counted from 0 in the game's list) that a row names reads as in
// `value`, an analog control at rest there. The vertical blank bits keep theirs; the frame's values
// are then taken as at the start of a vertical blank, so those bits read as within one.
inline void set_port(int number, u16 value) {
    int current = -1;
    for (InputPort& entry : input_port_entries()) {
        const u32 type = input_type(entry.type);
        if (entry.type == PORT_START) ++current;
        if (current != number || entry.type == PORT_START || type == IPT_VBLANK ||
            type == IPT_DIP_SETTING || type == IPT_EXTENSION) {
            continue;
        }
        entry.default_value = value & entry.mask;
    }
    input_analog_restart();
    input_port_vblank_start();
}

// A value of each port's own, so that no two ports of a list read alike in either byte.
inline u16 own_port_value(int port) { return u16(0xa53c ^ (port * 0x1111)); }

// Every digital entry of every port reads as in `value(port)`; analog controls keep their rest
// positions. The frame's values are then taken as at the start of a vertical blank.
inline void set_every_port(u16 (*value)(int port) = own_port_value) {
    int number = -1;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) {
            ++number;
            continue;
        }
        if (input_is_analog(entry.type)) continue;
        entry.default_value = value(number) & entry.mask;
    }
    input_port_vblank_start();
}

}  // namespace vesk
