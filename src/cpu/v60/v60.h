// The NEC V60, as boards see it: its register numbers.
#pragma once

namespace vesk {

enum V60RegisterNumber : int {
    V60_REG_R0 = 1,  // R1 to R28 follow
    V60_REG_AP = V60_REG_R0 + 29,
    V60_REG_FP,
    V60_REG_SP,
    V60_REG_PC,
    V60_REG_PSW,
    V60_REG_TR,
    V60_REG_PIR,
    V60_REG_ISP,
    V60_REG_L0SP,
    V60_REG_L1SP,
    V60_REG_L2SP,
    V60_REG_L3SP,
    V60_REG_SBR,
    V60_REG_SYCW,
    V60_REG_TKCW,
    V60_REG_PSW2,
    V60_REG_ATBR0,
    V60_REG_ATLR0,
    V60_REG_ATBR1,
    V60_REG_ATLR1,
    V60_REG_ATBR2,
    V60_REG_ATLR2,
    V60_REG_ATBR3,
    V60_REG_ATLR3,
    V60_REG_TRMODE,
    V60_REG_ADTR0,
    V60_REG_ADTR1,
    V60_REG_ADTMR0,
    V60_REG_ADTMR1,
};

}  // namespace vesk
