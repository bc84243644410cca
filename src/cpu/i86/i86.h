// The Intel 8086 and 80186, as boards see them. Line 0 is INTR; its vector is the interrupt number.
#pragma once

#include "core/cpu_type.h"
#include "cpu/i86/i80186.h"  // the 80186's peripherals, for the boards that use them

namespace vesk {

enum I86RegisterNumber : int {
    I86_REG_IP = 1,
    I86_REG_AX,
    I86_REG_CX,
    I86_REG_DX,
    I86_REG_BX,
    I86_REG_SP,
    I86_REG_BP,
    I86_REG_SI,
    I86_REG_DI,
    I86_REG_FLAGS,
    I86_REG_ES,
    I86_REG_CS,
    I86_REG_SS,
    I86_REG_DS,
    I86_REG_VECTOR,
    I86_REG_PENDING,
    I86_REG_NMI_STATE,
    I86_REG_IRQ_STATE,
};

// For a board that models the 80186's own interrupt controller. Both act at once, on the active
// CPU. The callback runs before anything is pushed, and may lower the line.
void i86_set_irq_line(int line, int state);
void i86_set_irq_callback(IrqAckCallback callback);

}  // namespace vesk
