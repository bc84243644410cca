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

// A board's two latches, and the four doors to them that the boards before the triple-Z80 ones
// put into their maps: a CPU arrives at its own latch by a write and at the other's by a read.
struct Handshake {
    u8 a = 0;  // CPU A's
    u8 b = 0;  // CPU B's
};

template <Handshake& H>
void cpu_a_nmi_w(u32, u8) {
    handshake_arrive(H.a, HandshakeSide::first, 0);
}

template <Handshake& H>
u8 cpu_a_nmi_r(u32) {
    handshake_arrive(H.a, HandshakeSide::second, 0);
    return 0xff;
}

template <Handshake& H>
void cpu_b_nmi_w(u32, u8) {
    handshake_arrive(H.b, HandshakeSide::first, 1);
}

template <Handshake& H>
u8 cpu_b_nmi_r(u32) {
    handshake_arrive(H.b, HandshakeSide::second, 1);
    return 0xff;
}

}  // namespace vesk
