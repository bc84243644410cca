// The Analog Devices ADSP-2100 and ADSP-2105, as boards see them: register numbers, interrupt
// lines, the places of the two memories and the serial ports.
#pragma once

#include "base/types.h"

namespace vesk {

enum Adsp2100RegisterNumber : int {
    ADSP2100_REG_PC = 1,
    ADSP2100_REG_AX0,
    ADSP2100_REG_AX1,
    ADSP2100_REG_AY0,
    ADSP2100_REG_AY1,
    ADSP2100_REG_AR,
    ADSP2100_REG_AF,
    ADSP2100_REG_MX0,
    ADSP2100_REG_MX1,
    ADSP2100_REG_MY0,
    ADSP2100_REG_MY1,
    ADSP2100_REG_MR0,
    ADSP2100_REG_MR1,
    ADSP2100_REG_MR2,
    ADSP2100_REG_MF,
    ADSP2100_REG_SI,
    ADSP2100_REG_SE,
    ADSP2100_REG_SB,
    ADSP2100_REG_SR0,
    ADSP2100_REG_SR1,
    ADSP2100_REG_I0 = 21,  // and I1 to I7
    ADSP2100_REG_L0 = 29,  // and L1 to L7
    ADSP2100_REG_M0 = 37,  // and M1 to M7
    ADSP2100_REG_PX = 45,
    ADSP2100_REG_CNTR,
    ADSP2100_REG_ASTAT,
    ADSP2100_REG_SSTAT,
    ADSP2100_REG_MSTAT,
    ADSP2100_REG_PCSP,
    ADSP2100_REG_CTSP,
    ADSP2100_REG_STSP,
    ADSP2100_REG_LPSP,
    ADSP2100_REG_IMASK,
    ADSP2100_REG_ICNTL,
    ADSP2100_REG_IRQ0,
    ADSP2100_REG_IRQ1,
    ADSP2100_REG_IRQ2,
    ADSP2100_REG_IRQ3,
    ADSP2100_REG_FI,
    ADSP2100_REG_FO,
    ADSP2100_REG_FL0,
    ADSP2100_REG_FL1,
    ADSP2100_REG_FL2,
};

// The ADSP-2105 lacks IRQ3. No line is acknowledged: the board must clear it.
enum Adsp2100Line : int { ADSP2100_IRQ0, ADSP2100_IRQ1, ADSP2100_IRQ2, ADSP2100_IRQ3 };

// Data word n is at byte address 2n of the map. Program word n is the low 24 bits of the dword at
// ADSP2100_PROGRAM_BASE + 4n of the CPU's region, and passes through no handler.
inline constexpr u32 ADSP2100_PROGRAM_BASE = 0x10000;

extern int adsp2100_icount;

// For reads of RX0 and RX1 and writes of TX0 and TX1, by any ADSP of the machine. A data register
// is transmitted sign-extended. Each function gives its argument back.
using Adsp2100RxCallback = int (*)(int port);
using Adsp2100TxCallback = void (*)(int port, int data);
Adsp2100RxCallback adsp2100_set_rx_callback(Adsp2100RxCallback callback);
Adsp2100TxCallback adsp2100_set_tx_callback(Adsp2100TxCallback callback);

// Sound boards built on the ADSP-2105 know the transmit hook by that chip's name.
inline constexpr auto& adsp2105_set_tx_callback = adsp2100_set_tx_callback;

}  // namespace vesk
