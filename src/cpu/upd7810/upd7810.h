// The NEC uPD7810, as boards see it: its ports, pins, interrupt lines and register numbers.
#pragma once

#include "base/types.h"

namespace vesk {

// In the port map.
enum Upd7810Port : u32 {
    UPD7810_PORT_A,
    UPD7810_PORT_B,
    UPD7810_PORT_C,
    UPD7810_PORT_D,
    UPD7810_PORT_F,
    UPD7810_PORT_COUNT
};

enum Upd7810Line : int { UPD7810_LINE_INT1, UPD7810_LINE_INT2 };

// V, A and their alternates have only a text: they are read and written as VA.
enum Upd7810RegisterNumber : int {
    UPD7810_REG_PC = 1,
    UPD7810_REG_SP,
    UPD7810_REG_PSW,
    UPD7810_REG_EA,
    UPD7810_REG_V,
    UPD7810_REG_A,
    UPD7810_REG_VA,
    UPD7810_REG_BC = 8,
    UPD7810_REG_DE = 11,
    UPD7810_REG_HL = 14,
    UPD7810_REG_EA2 = 17,
    UPD7810_REG_V2,
    UPD7810_REG_A2,
    UPD7810_REG_VA2,
    UPD7810_REG_BC2 = 21,
    UPD7810_REG_DE2 = 24,
    UPD7810_REG_HL2 = 27,
    UPD7810_REG_CNT0 = 30,
    UPD7810_REG_CNT1,
    UPD7810_REG_TM0,
    UPD7810_REG_TM1,
    UPD7810_REG_ECNT,
    UPD7810_REG_ECPT,
    UPD7810_REG_ETM0,
    UPD7810_REG_ETM1,
    UPD7810_REG_MA,
    UPD7810_REG_MB,
    UPD7810_REG_MCC,
    UPD7810_REG_MC,
    UPD7810_REG_MM,
    UPD7810_REG_MF,
    UPD7810_REG_TMM,
    UPD7810_REG_ETMM,
    UPD7810_REG_EOM,
    UPD7810_REG_SML,
    UPD7810_REG_SMH,
    UPD7810_REG_ANM,
    UPD7810_REG_MKL,
    UPD7810_REG_MKH,
    UPD7810_REG_ZCM,
    UPD7810_REG_TXB,
    UPD7810_REG_RXB,
    UPD7810_REG_CR0,
    UPD7810_REG_CR1,
    UPD7810_REG_CR2,
    UPD7810_REG_CR3,
    UPD7810_REG_TXD,
    UPD7810_REG_RXD,
    UPD7810_REG_SCK,
    UPD7810_REG_TI,
    UPD7810_REG_TO,
    UPD7810_REG_CI,
    UPD7810_REG_CO0,
    UPD7810_REG_CO1,
};

// Told each bit sent on UPD7810_REG_TXD and each change of UPD7810_REG_TO. For UPD7810_REG_RXD it
// gives the level to be sampled.
using Upd7810OutputCallback = int (*)(int line, int level);

// The CPU's configuration, which a board may leave out.
struct Upd7810Configuration {
    Upd7810OutputCallback line_callback;
};

}  // namespace vesk
