// The TMS9980A and TMS9995, as boards see them: register numbers, interrupt inputs and wait states.
//
// CRU output is one port for each bit, written with 0 or 1. CRU input is eight bits to a port.
#pragma once

namespace vesk {

enum Tms9900RegisterNumber : int {
    TMS9900_REG_PC = 1,
    TMS9900_REG_WP,
    TMS9900_REG_ST,
    TMS9900_REG_IR,
};

// The TMS9980A has one line, whose vector is the code on the chip's three interrupt pins.
enum Tms9980InterruptCode : int {
    TMS9980_RESET = 1,  // as is 0
    TMS9980_LOAD,
    TMS9980_LEVEL_1,
    TMS9980_LEVEL_2,
    TMS9980_LEVEL_3,
    TMS9980_LEVEL_4,
    TMS9980_NO_REQUEST,
};

// NMI_LINE is the TMS9995's LOAD input.
enum Tms9995Line : int { TMS9995_INT1_LINE, TMS9995_INT4_LINE };

// A TMS9995 without a configuration has wait states.
struct Tms9995Config {
    bool wait_states_on;
};

}  // namespace vesk
