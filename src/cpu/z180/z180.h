// The Zilog Z180, as boards see it. Its daisy chain and cycle tables are set up like the Z80's.
#pragma once

#include "cpu/z80/z80.h"

namespace vesk {

// clang-format off
enum Z180RegisterNumber : int {
    Z180_REG_PC = 1, Z180_REG_SP, Z180_REG_AF, Z180_REG_BC, Z180_REG_DE, Z180_REG_HL,
    Z180_REG_IX, Z180_REG_IY, Z180_REG_AF2, Z180_REG_BC2, Z180_REG_DE2, Z180_REG_HL2,
    Z180_REG_R, Z180_REG_I, Z180_REG_IM, Z180_REG_IFF1, Z180_REG_IFF2, Z180_REG_HALT,
    Z180_REG_NMI_STATE, Z180_REG_INT0_STATE, Z180_REG_INT1_STATE, Z180_REG_INT2_STATE,
    Z180_REG_DC0, Z180_REG_DC1, Z180_REG_DC2, Z180_REG_DC3,

    // The internal I/O registers, in the order of their addresses.
    Z180_REG_CNTLA0, Z180_REG_CNTLA1, Z180_REG_CNTLB0, Z180_REG_CNTLB1,
    Z180_REG_STAT0, Z180_REG_STAT1, Z180_REG_TDR0, Z180_REG_TDR1,
    Z180_REG_RDR0, Z180_REG_RDR1, Z180_REG_CNTR, Z180_REG_TRDR,
    Z180_REG_TMDR0L, Z180_REG_TMDR0H, Z180_REG_RLDR0L, Z180_REG_RLDR0H,
    Z180_REG_TCR, Z180_REG_IO11, Z180_REG_IO12, Z180_REG_IO13,
    Z180_REG_TMDR1L, Z180_REG_TMDR1H, Z180_REG_RLDR1L, Z180_REG_RLDR1H,
    Z180_REG_FRC, Z180_REG_IO19, Z180_REG_IO1A, Z180_REG_IO1B,
    Z180_REG_IO1C, Z180_REG_IO1D, Z180_REG_CMR, Z180_REG_CCR,
    Z180_REG_SAR0L, Z180_REG_SAR0H, Z180_REG_SAR0B, Z180_REG_DAR0L,
    Z180_REG_DAR0H, Z180_REG_DAR0B, Z180_REG_BCR0L, Z180_REG_BCR0H,
    Z180_REG_MAR1L, Z180_REG_MAR1H, Z180_REG_MAR1B, Z180_REG_IAR1L,
    Z180_REG_IAR1H, Z180_REG_IO2D, Z180_REG_BCR1L, Z180_REG_BCR1H,
    Z180_REG_DSTAT, Z180_REG_DMODE, Z180_REG_DCNTL, Z180_REG_IL,
    Z180_REG_ITC, Z180_REG_IO35, Z180_REG_RCR, Z180_REG_IO37,
    Z180_REG_CBR, Z180_REG_BBR, Z180_REG_CBAR, Z180_REG_IO3B,
    Z180_REG_IO3C, Z180_REG_IO3D, Z180_REG_OMCR, Z180_REG_IOCR,

    Z180_REG_PIN_STATES,
};
// clang-format on

// Bits of Z180_REG_PIN_STATES: the DMA channels' request inputs and end-of-transfer outputs.
inline constexpr u32 Z180_DREQ0 = 1 << 11;
inline constexpr u32 Z180_DREQ1 = 1 << 12;
inline constexpr u32 Z180_TEND0 = 1 << 17;
inline constexpr u32 Z180_TEND1 = 1 << 18;

// The active Z180's internal registers as they are stored, and its memory through the MMU.
u8 z180_internal_r(u32 offset);
void z180_internal_w(u32 offset, u8 data);
u8 z180_read_logical(u32 address);
void z180_write_logical(u32 address, u8 data);

}  // namespace vesk
