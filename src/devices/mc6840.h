// Motorola MC6840 programmable timer module: three 16-bit counters, each clocked by the system's
// E clock or its own external input, as one 16-bit or two 8-bit counters, and an interrupt output.
// A machine has one. An external input that the board clocks itself (period 0) is counted with
// `mc6840_count_external`.
#pragma once

#include <array>

#include "devices/pins.h"

namespace vesk {

struct Mc6840Interface {
    double internal_period = 0;               // of the E clock, in seconds
    std::array<double, 3> external_period{};  // 0: the board clocks it
    OutputLine irq = nullptr;
};

// Once a run, at machine start: registers the state and makes the timers.
void mc6840_start(const Mc6840Interface& interface);
void mc6840_reset();

// Registers 0 to 7.
u8 mc6840_read(u32 offset);
void mc6840_write(u32 offset, u8 data);

// Whether the counter is timing its clock itself; else the board counts for it.
bool mc6840_timer_active(int counter);
void mc6840_count_external(int counter, int clocks);

}  // namespace vesk
