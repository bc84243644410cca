// From the Cinematronics CPU's opcode to its instruction, in the form for the accumulator in use.
// The high nibble is the operation and the low one its operand, except in rows E and F.
#pragma once

#include "cpu/ccpu/instructions.h"

namespace vesk::ccpu {

// Rows E and F, which are nearly alike.
template <bool OnB>
SelectState run_without_operand(u8 opcode) {
    using F = Form<OnB>;
    switch (opcode % 16) {
    case 0x0: return F::vector_instruction(opcode);
    case 0x1: return F::set(cpu.reg_j, indirect());
    case 0x2: return F::load_from_table();
    case 0x3: return F::multiply_step(indirect());
    case 0x4: OnB ? log_unfinished("opLLT 1\n") : normalize_vector(); return STATE_A;
    case 0x5: wait_flag = true; return cpu.reg_state;
    case 0x6: return F::store(cpu.reg_i);
    case 0x7: return F::add(indirect());
    case 0x8: return F::subtract(indirect());
    case 0x9: return F::logical_and(indirect());
    case 0xa: return F::load(indirect());
    default: return F::shift(opcode);
    }
}

template <bool OnB>
SelectState run(u8 opcode) {
    using F = Form<OnB>;
    const u32 n = opcode % 16;
    switch (opcode / 16) {
    case 0x0: return F::load(n << 8);
    case 0x1: return F::load_input(n);
    case 0x2: return F::add(immediate(n));
    case 0x3: return F::subtract(immediate(n));
    case 0x4: return F::load_j(n);
    case 0x5: return F::jump(opcode);
    case 0x6: return F::add(direct(n));
    case 0x7: return F::subtract(direct(n));
    case 0x8: return F::set(cpu.reg_p, n);
    case 0x9: return F::output(n);
    case 0xa: return F::load(direct(n));
    case 0xb: return F::compare(direct(n));
    case 0xc: return F::set(cpu.reg_i, read_ram(direct_address(n)));
    case 0xd: return F::store(direct_address(n));
    default: return run_without_operand<OnB>(opcode);
    }
}

}  // namespace vesk::ccpu
