// The decoders of Data East's 6502 boards (Burger Time's kin, the cassette system) let a write that
// no device claims land in the CPU's own memory, and the board notes each such write.
#pragma once

#include "base/log.h"
#include "core/cpu_interface.h"

namespace vesk {

inline void log_unclaimed_write(u32 address, u8 data) {
    error_log_printf("CPU #0 PC %04x: warning - write %02x to unmapped memory address %04x\n",
                     activecpu_get_reg(REG_PREVIOUSPC), data, address);
}

// Where an input or a latch is read, there is no memory for a write to land in: it is only noted,
// at its own address.
template <u32 Start>
void unclaimed_port_w(u32 offset, u8 data) {
    log_unclaimed_write(Start + offset, data);
}

}  // namespace vesk
