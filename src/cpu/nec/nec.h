// The NEC V20, V30 and V33, as boards see them. Line 0 is INT; its vector is the interrupt number.
#pragma once

namespace vesk {

// The 8086's registers and numbers, under NEC's names.
enum NecRegisterNumber : int {
    NEC_REG_IP = 1,
    NEC_REG_AW,
    NEC_REG_CW,
    NEC_REG_DW,
    NEC_REG_BW,
    NEC_REG_SP,
    NEC_REG_BP,
    NEC_REG_IX,
    NEC_REG_IY,
    NEC_REG_FLAGS,
    NEC_REG_ES,
    NEC_REG_CS,
    NEC_REG_SS,
    NEC_REG_DS,
    NEC_REG_VECTOR,
    NEC_REG_PENDING,
    NEC_REG_NMI_STATE,
    NEC_REG_IRQ_STATE,
};

}  // namespace vesk
