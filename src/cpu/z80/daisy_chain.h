// The chain in which Zilog's peripherals share a Z80's or Z180's interrupt line.
#pragma once

#include <array>

namespace vesk {

// A device's state: it requests an interrupt; it is under service and blocks those before it.
inline constexpr int Z80_INT_REQ = 0x01;
inline constexpr int Z80_INT_IEO = 0x02;

// One device. Each function receives `daisy_param`, which is -1 in a place that is empty.
struct Z80DaisyChain {
    void (*daisy_reset)(int param) = nullptr;
    int (*daisy_interrupt_entry)(int param) = nullptr;  // gives the vector
    void (*daisy_interrupt_reti)(int param) = nullptr;
    int daisy_param = -1;
};

// The configuration record of a CPU slot. Later devices take precedence.
using Z80DaisyList = std::array<Z80DaisyChain, 4>;

// A device reports a change of its state by holding line 0 with this vector.
constexpr int z80_daisy_vector(int device, int state) { return device << 8 | state; }

}  // namespace vesk
