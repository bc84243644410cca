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

// To be called whenever TMM, ETMM, SMH or CI changes.
void upd7810_clocks_changed();

// For a loaded state: brings the cycle counts into range and the clocks up to date.
void upd7810_after_load();

}  // namespace vesk::upd7810
