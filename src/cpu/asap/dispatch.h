// From the ASAP's opcode to its operation.
#pragma once

#include <bit>

#include "cpu/asap/instructions.h"

namespace vesk::asap {

// Whether the instruction took a transfer, whose delay slot is now pending.
[[gnu::always_inline]] inline bool asap_dispatch(Instruction op) {
    switch (op.opcode()) {
    case TRAP_0: asap_exception_entry(TRAP_0_VECTOR); break;
    case BRANCH_IF: return branch_if(op);
    case BRANCH_LINK: return branch_and_link(op);
    case ADD_WORDS: add_scaled(op, 2); break;
    case ADD_HALVES: add_scaled(op, 1); break;
    case SUBTRACT_FROM: add(op, op.src2(), ~op.src1(), true); break;
    case XOR: op.result(op.src1() ^ op.src2()); break;
    case XOR_NOT: op.result(op.src1() ^ ~op.src2()); break;
    case ADD: add(op, op.src1(), op.src2(), false); break;
    case SUBTRACT: add(op, op.src1(), ~op.src2(), true); break;
    case ADD_CARRY: add(op, op.src1(), op.src2(), cpu.flag_c); break;
    case SUBTRACT_CARRY: add(op, op.src1(), ~op.src2(), cpu.flag_c); break;
    case AND: op.result(op.src1() & op.src2()); break;
    case AND_NOT: op.result(op.src1() & ~op.src2()); break;
    case OR: op.result(op.src1() | op.src2()); break;
    case OR_NOT: op.result(op.src1() | ~op.src2()); break;
    case LOAD_WORD: op.result(load_word(op.scaled_sum(4))); break;
    case LOAD_HALF: op.result(i16(load_half(op.scaled_sum(2)))); break;
    case LOAD_UHALF: op.result(load_half(op.scaled_sum(2))); break;
    case STORE_HALF: store_half(op.scaled_sum(2), value_to_store<u16>(op)); break;
    case STORE_WORD: store_word(op.scaled_sum(4), value_to_store<u32>(op)); break;
    case LOAD_BYTE: op.result(i8(Memory::read_byte(op.scaled_sum(1)))); break;
    case LOAD_UBYTE: op.result(Memory::read_byte(op.scaled_sum(1))); break;
    case STORE_BYTE: Memory::write_byte(op.scaled_sum(1), value_to_store<u8>(op)); break;
    case SHIFT_SIGNED: shift_right(op, i32(op.src1())); break;
    case SHIFT_RIGHT: shift_right(op, op.src1()); break;
    case SHIFT_LEFT: shift_left(op); break;
    case ROTATE_LEFT: op.result(std::rotl(op.src1(), int(op.src2() % 32))); break;
    case GET_STATUS: op.write(pack_status()); break;
    case PUT_STATUS: put_status(op); break;
    case JUMP: return jump(op);
    case TRAP_31: asap_exception_entry(TRAP_31_VECTOR); break;
    }
    return false;
}

// A slot may hold another transfer, and so on for ever. Only such a chain, once `count` slots long,
// is left unfinished at the end of a slice: false then.
bool run_delay_slots(int count = 0);

// The first slot after a transfer always runs; the chain, if the slot holds another transfer, is
// left to the general loop.
[[gnu::always_inline]] inline bool run_taken_slot() {
    cpu.slot_pending = false;
    cpu.ppc = cpu.slot_address;
    asap_dispatch({cpu.slot_opcode});
    --asap_icount;
    if (cpu.slot_pending) [[unlikely]]
        return run_delay_slots(1);
    if (cpu.check_after_slot) check_interrupt();
    return true;
}

}  // namespace vesk::asap
