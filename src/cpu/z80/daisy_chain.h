// The interrupt daisy chain of a Z80 or Z180: up to four devices, the most urgent first.
//
// The CPU slot's configuration points at an array of these that ends in `daisy_chain_end`. A device
// reports each change of its state by raising line 0 with `daisy_word` as the vector.
#pragma once

namespace vesk {

// A device's state.
inline constexpr int Z80_INT_REQ = 0x01;  // it asks for an interrupt
inline constexpr int Z80_INT_IEO = 0x02;  // its interrupt is being served

struct Z80DaisyChain {
    void (*daisy_reset)(int param);           // may be null
    int (*daisy_interrupt_entry)(int param);  // gives the vector
    void (*daisy_interrupt_reti)(int param);
    int daisy_param;
};

inline constexpr Z80DaisyChain daisy_chain_end{nullptr, nullptr, nullptr, -1};

constexpr int daisy_word(int device, int state) { return device << 8 | state; }

}  // namespace vesk
