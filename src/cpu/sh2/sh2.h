// The Hitachi SH-2 as boards see it. Interrupt line n, 0 to 15, requests level n.
#pragma once

namespace vesk {

enum Sh2RegisterNumber : int {
    SH2_REG_PC = 1,
    SH2_REG_SR,
    SH2_REG_PR,
    SH2_REG_GBR,
    SH2_REG_VBR,
    SH2_REG_MACH,
    SH2_REG_MACL,
    SH2_REG_R0,  // and R1 to R15
    SH2_REG_EA = SH2_REG_R0 + 16,
};

}  // namespace vesk
