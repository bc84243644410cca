// The Zilog Z80, as boards see it: its register numbers and its replaceable cycle tables.
#pragma once

#include <array>

#include "base/types.h"
#include "cpu/z80/daisy_chain.h"

namespace vesk {

enum Z80RegisterNumber : int {
    Z80_REG_PC = 1,
    Z80_REG_SP,
    Z80_REG_AF,
    Z80_REG_BC,
    Z80_REG_DE,
    Z80_REG_HL,
    Z80_REG_IX,
    Z80_REG_IY,
    Z80_REG_AF2,
    Z80_REG_BC2,
    Z80_REG_DE2,
    Z80_REG_HL2,
    Z80_REG_R,
    Z80_REG_I,
    Z80_REG_IM,
    Z80_REG_IFF1,
    Z80_REG_IFF2,
    Z80_REG_HALT,
    Z80_REG_NMI_STATE,
    Z80_REG_IRQ_STATE,
    Z80_REG_DC0,
    Z80_REG_DC1,
    Z80_REG_DC2,
    Z80_REG_DC3,
};

// For `cpunum_set_cycle_tbl`, which changes them for all of a machine's CPUs of that type. A prefix
// costs nothing by itself: the next table has the whole instruction's cost.
enum Z80CycleSlot : int {
    Z80_TABLE_MAIN,
    Z80_TABLE_CB,
    Z80_TABLE_ED,
    Z80_TABLE_INDEX,     // after DD or FD
    Z80_TABLE_INDEX_CB,  // after DD CB or FD CB and the displacement
    Z80_TABLE_EXTRA,     // a branch taken, a block instruction repeated, an interrupt's latency
    Z80_TABLE_COUNT
};

using Z80CycleTable = std::array<u8, 256>;

}  // namespace vesk
