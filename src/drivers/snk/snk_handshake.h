// The NMI handshake of SNK's boards with two game CPUs. Each CPU's NMI has a latch with two sides:
// one CPU arrives at its side by writing an address, the other by reading or writing another.
// Whichever comes second raises the NMI and empties the latch, so the two meet in either order,
// and a side that arrives twice before the other still gives one NMI.
#pragma once

#include "drivers/driver.h"

namespace vesk {

enum class HandshakeSide : u8 { first = 0, second = 1 };

inline void handshake_arrive(u8& latch, HandshakeSide side, int cpu) {
    const int mine = int(side);
    if (bit(latch, mine ^ 1)) {
        cpu_set_irq_line(cpu, NMI_LINE, LINE_PULSE);
        latch = 0;
    } else {
        latch |= u8(1 << mine);
    }
}

}  // namespace vesk
