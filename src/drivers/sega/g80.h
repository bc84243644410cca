// What Sega's G80 CPU board gives every game built on it, vector or raster: the switch multiplexer
// that puts two DIP banks, four bits at a time, under the high nibbles of the control ports, and
// the interrupt that the service switch turns into an NMI.
#pragma once

#include "drivers/driver.h"

namespace vesk::sega {

// Ports 0xf8-0xfb: the high nibble of control port `offset` (0-3), and in the low nibble one bit
// from each half of DIP banks A (port 6) and B (port 7): bit n of the offset's column of each.
inline u8 g80_switches_r(u32 offset) {
    if (offset > 3) return 0;
    const u8 a = u8(input_port_read(6)), b = u8(input_port_read(7));
    const int low = 3 - int(offset), high = 7 - int(offset);
    const u8 dips = u8(bit(b, low) | bit(b, high) << 1 | bit(a, low) << 2 | bit(a, high) << 3);
    return u8((input_port_read(int(offset)) & 0xf0) | dips);
}

// With the service switch on, the board's interrupt reaches the Z80 as an NMI.
inline void g80_interrupt() {
    if (input_port_read(5) & 0x01) return cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    cpu_set_irq_line(0, 0, LINE_HOLD);
}

}  // namespace vesk::sega
