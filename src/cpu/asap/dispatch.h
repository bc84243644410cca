// From the ASAP's opcode to its operation.
#pragma once

#include <bit>

#include "cpu/asap/instructions.h"

namespace vesk::asap {

[[gnu::always_inline]] inline void asap_dispatch(Instruction op) {
    switch (op.opcode()) {
    case TRAP_0: return asap_exception_entry(TRAP_0_VECTOR);
    case BRANCH_IF: return branch_if(op);
    case BRANCH_LINK: return branch_and_link(op);
    case ADD_WORDS: return add_scaled(op, 2);
    case ADD_HALVES: return add_scaled(op, 1);
    case SUBTRACT_FROM: return add(op, op.src2(), ~op.src1(), true);
    case XOR: return op.result(op.src1() ^ op.src2());
    case XOR_NOT: return op.result(op.src1() ^ ~op.src2());
    case ADD: return add(op, op.src1(), op.src2(), false);
    case SUBTRACT: return add(op, op.src1(), ~op.src2(), true);
    case ADD_CARRY: return add(op, op.src1(), op.src2(), cpu.flag_c);
    case SUBTRACT_CARRY: return add(op, op.src1(), ~op.src2(), cpu.flag_c);
    case AND: return op.result(op.src1() & op.src2());
    case AND_NOT: return op.result(op.src1() & ~op.src2());
    case OR: return op.result(op.src1() | op.src2());
    case OR_NOT: return op.result(op.src1() | ~op.src2());
    case LOAD_WORD: return op.result(load_word(op.scaled_sum(4)));
    case LOAD_HALF: return op.result(i16(load_half(op.scaled_sum(2))));
    case LOAD_UHALF: return op.result(load_half(op.scaled_sum(2)));
    case STORE_HALF: return store_half(op.scaled_sum(2), value_to_store<u16>(op));
    case STORE_WORD: return store_word(op.scaled_sum(4), value_to_store<u32>(op));
    case LOAD_BYTE: return op.result(i8(Memory::read_byte(op.scaled_sum(1))));
    case LOAD_UBYTE: return op.result(Memory::read_byte(op.scaled_sum(1)));
    case STORE_BYTE: return Memory::write_byte(op.scaled_sum(1), value_to_store<u8>(op));
    case SHIFT_SIGNED: return shift_right(op, i32(op.src1()));
    case SHIFT_RIGHT: return shift_right(op, op.src1());
    case SHIFT_LEFT: return shift_left(op);
    case ROTATE_LEFT: return op.result(std::rotl(op.src1(), int(op.src2() % 32)));
    case GET_STATUS: return op.write(pack_status());
    case PUT_STATUS: return put_status(op);
    case JUMP: return jump(op);
    case TRAP_31: return asap_exception_entry(TRAP_31_VECTOR);
    }
}

}  // namespace vesk::asap
