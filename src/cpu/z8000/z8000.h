// The Zilog Z8002, as boards see it: its register numbers and its interrupt lines.
#pragma once

namespace vesk {

enum Z8000RegisterNumber : int {
    Z8000_REG_PC = 1,
    Z8000_REG_NSP,
    Z8000_REG_FCW,
    Z8000_REG_PSAP,
    Z8000_REG_REFRESH,
    Z8000_REG_IRQ_REQ,
    Z8000_REG_IRQ_SRV,
    Z8000_REG_IRQ_VEC,
    Z8000_REG_R0,  // R1 to R15 follow
    Z8000_REG_NMI_STATE = Z8000_REG_R0 + 16,
    Z8000_REG_NVI_STATE,
    Z8000_REG_VI_STATE,
};

enum Z8000Line : int { Z8000_NVI_LINE, Z8000_VI_LINE };

// Requests, from the lowest rank to the highest. An acknowledge gives one of them together with an
// identifier in the low byte.
enum Z8000Request : unsigned {
    Z8000_SYSTEM_CALL = 0x0200,
    Z8000_VI = 0x0400,
    Z8000_NVI = 0x0800,
    Z8000_SEGMENT_TRAP = 0x1000,
    Z8000_NMI = 0x2000,
    Z8000_TRAP = 0x4000,
};

}  // namespace vesk
