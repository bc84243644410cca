// What the uPD7810 has on its chip: five ports, two timers, an event counter and a serial port.
#pragma once

#include "cpu/upd7810/upd7810.h"

namespace vesk::upd7810 {

u8 upd7810_read_port(Upd7810Port port);
void upd7810_write_port(Upd7810Port port, u8 value);

// Carries out the commands in a newly written EOM.
void upd7810_write_eom();

// Advances everything that is clocked. HLT gives back a few cycles with a negative count.
void upd7810_timers(int cycles);

// For a loaded state.
void bound_cycle_accumulators();

}  // namespace vesk::upd7810
