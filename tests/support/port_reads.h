// Every input port of a game read back where the board's handler returns it: each port set to a
// value of its own, so that a list that numbers its ports otherwise than the board (a port more,
// or one inside another) shows as a value in the wrong place. Only the bits that the port's rows
// name are compared; the vertical blank's are left out.
//
//     expect_port_reads("sidepckt", {{0x3000, 0}, {0x3001, 1}, {0x3002, 2}, {0x3003, 3}});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {

struct PortRead {
    u32 address;
    int port;               // counted from 0 in the game's list
    bool inverted = false;  // the handler returns the port's complement
    bool io = false;        // from the CPU's ports rather than its memory
    int cpu = 0;
};

// A value for each port, no two alike in any bit pair.
inline constexpr u16 port_probe_values[] = {0x1235, 0x342a, 0x5674, 0x785c, 0x9aa3, 0xbc40,
                                            0xdec9, 0xf017, 0x0c6e, 0x2b91, 0x47d8};

// The bits that the port's rows name, but its vertical blank.
inline u16 named_bits(int number) {
    int current = -1;
    u16 bits = 0;
    for (const InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) {
            ++current;
            continue;
        }
        const u32 type = input_type(entry.type);
        if (current != number || type == IPT_VBLANK || type == IPT_DIP_SETTING ||
            type == IPT_EXTENSION) {
            continue;
        }
        bits |= entry.mask;
    }
    return bits;
}

// `before`, where given, writes what the board's handlers read the ports by (a flip latch that
// picks the second player's port, say).
inline void expect_port_reads(const char* game, std::initializer_list<PortRead> reads,
                              int width = 8, const std::function<void(BoardRig&)>& before = {}) {
    SCOPED_TRACE(game);
    BoardRig board(game);
    for (int port = 0; port < int(std::size(port_probe_values)); ++port)
        set_port(port, port_probe_values[port]);
    if (before) before(board);
    for (const PortRead& read : reads) {
        const u16 mask = u16(named_bits(read.port) & (width == 8 ? 0xff : 0xffff));
        const u16 value = read.io      ? board.in(read.address, read.cpu)
                          : width == 8 ? board.read(read.address, read.cpu)
                                       : board.read<u16>(read.address, read.cpu);
        const u16 expected =
            read.inverted ? u16(~port_probe_values[read.port]) : port_probe_values[read.port];
        EXPECT_EQ(value & mask, expected & mask)
            << "port " << read.port << " at " << std::hex << read.address;
    }
}

}  // namespace vesk
