// What two sound chips need of the CPU they are wired to. The cores define these.
#pragma once

#include "base/types.h"

namespace vesk {

// The N2A03 takes an interrupt from its own sound unit: at once, unless I is set.
void n2a03_enter_irq();

// What the active Z80 puts on the upper address lines in a port access through C.
u8 z80_upper_port_address();

}  // namespace vesk
