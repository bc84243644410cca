// The registers of the Cinematronics CPU.
#pragma once

#include "base/bits.h"
#include "core/bus.h"
#include "cpu/ccpu/ccpu.h"

namespace vesk::ccpu {

using Memory = Bus16beA16;

inline constexpr unsigned WORD_BITS = 12;
inline constexpr unsigned SIGN_BIT = WORD_BITS - 1;
inline constexpr u16 WORD_MASK = low_mask(WORD_BITS);

// Which accumulator is in use. Only the instruction in state BB works on B; the others remember
// what came before it, for the sake of JMI and OUT.
enum SelectState : u8 { STATE_AA, STATE_A, STATE_BB, STATE_B };

struct CcpuContext {
    u16 reg_pc;  // bits 12-15 are the page
    u16 reg_a, reg_b;
    u16 reg_j;  // where jumps go within the page
    u8 reg_i;   // the address of a RAM word
    u8 reg_p;   // the page of direct RAM operands and of JPP
    SelectState reg_state;

    // There are no flags: conditional jumps look at what the last calculation left here.
    u16 reg_acc;      // its accumulator beforehand
    u16 reg_cmp;      // its operand
    u8 reg_pa0;       // the low byte of A beforehand
    u16 result_word;  // with the carry above bit 11

    u16 vector_x, vector_y;  // where the next line starts
    u8 vector_shift;
    u16 vector_colour;
};

struct Configuration {
    int jmi_mode;
    int memory_size;
    int monitor_type;
};

inline CcpuContext cpu;
inline Configuration configuration;
inline int ccpu_icount;

constexpr int signed_word(u32 value) { return sign_extend(value, WORD_BITS); }

}  // namespace vesk::ccpu
