// The ASAP, as boards see it: its interrupt line and register numbers.
#pragma once

namespace vesk {

enum AsapRegisterNumber : int {
    ASAP_REG_PC = 1,
    ASAP_REG_PS,
    ASAP_REG_R0,  // R1 to R31 follow
};

// Drives the one interrupt line of the live ASAP at once, even in the middle of an instruction.
void asap_set_irq_line(int line, int state);

}  // namespace vesk
