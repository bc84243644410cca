// From an instruction word of the ADSP-2100 family to its operation. The top four bits are the
// class; classes 0 to 2 choose further by the bits below.
#pragma once

#include "cpu/adsp2100/instructions.h"

namespace vesk::adsp2100 {

inline void run_class_0(u32 op) {
    switch (bits(op, 16, 4)) {
    case 0x2: return bit(op, 15) ? end_slice() : control_flags_out(op);  // IDLE
    case 0x3: return jump_on_flag_in(op);
    case 0x4: return control_stacks(op);
    case 0x5: return saturate_mr();
    case 0x6: return divide_sign(op);
    case 0x7: return divide_quotient(op);
    case 0x9: return adsp2100_post_modify(bit(op, 4) ? DAG2 : DAG1, op);
    case 0xa: return return_from(op);
    case 0xb: return jump_indirect(op);
    case 0xc: return control_modes(op);
    case 0xd: return move_register(op);
    case 0xe:
        if (condition_holds(op)) adsp2100_shift(op);
        return;
    case 0xf: return adsp2100_shift_immediate(op);
    default: return;  // NOP, and two reserved classes
    }
}

inline void run_class_1(u32 op) {
    switch (bits(op, 18, 2)) {
    case 1: return do_until(op);
    case 2: return jump(op);
    case 3: return call(op);
    }
    switch (bits(op, 16, 2)) {
    case 0: return with_register_move<adsp2100_shift>(op);
    case 1: return shift_with_transfer<ProgramMemory>(op);
    case 2: return shift_with_transfer<DataMemory<DAG1>>(op);
    case 3: return shift_with_transfer<DataMemory<DAG2>>(op);
    }
}

inline void run_class_2(u32 op) {
    if (bit(op, 19)) return with_register_move<adsp2100_compute>(op);
    if (condition_holds(op)) adsp2100_compute(op);
}

inline void run(u32 op) {
    const u32 group = group_field(op);
    const u32 index = index_field(op);
    switch (op >> 20) {
    case 0x0: return run_class_0(op);
    case 0x1: return run_class_1(op);
    case 0x2: return run_class_2(op);
    case 0x3: return write_register(group, index, sign_extend(address_field(op), 14));
    case 0x4: return write_data_register(index, data_field(op));
    case 0x5: return compute_with_transfer<ProgramMemory>(op);
    case 0x6: return compute_with_transfer<DataMemory<DAG1>>(op);
    case 0x7: return compute_with_transfer<DataMemory<DAG2>>(op);
    case 0x8: return write_register(group, index, read_data(address_field(op)));
    case 0x9: return write_data(address_field(op), u16(read_register(group, index)));
    case 0xa: return DataMemory<DAG1>::store(op, data_field(op));
    case 0xb: return DataMemory<DAG2>::store(op, data_field(op));
    case 0xc:
    case 0xd:
    case 0xe:
    case 0xf: return compute_with_two_reads(op);
    default: return;  // more than 24 bits
    }
}

}  // namespace vesk::adsp2100
