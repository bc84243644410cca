// The instructions that the 80186 added, and that the V-series has too.
#pragma once

#include "cpu/i86/arithmetic.h"
#include "cpu/i86/shifts.h"
#include "cpu/i86/strings.h"

namespace vesk::i86 {

// The registers are copied first because each push lowers SP, and the value stored for SP has to
// be the one from before. With SP at 0x100, the fifth word pushed is 0x100 and SP ends at 0xf0.
void push_all(auto& cpu) {
    const std::array<u16, 8> before = cpu.general;
    for (const u16 value : before) push(cpu, value);
    charge(cpu, cost::pusha);
}

void pop_all(auto& cpu) {
    for (int n = DI; n >= AX; --n) {
        const u16 value = pop(cpu);
        // The stored SP is popped but dropped; writing it back would move the stack under the
        // remaining pops.
        if (n != SP) cpu.general[n] = value;
    }
    charge(cpu, cost::popa);
}

template <typename Immediate>
void push_immediate(auto& cpu) {
    // A byte is widened with its sign, so 0x80 is pushed as 0xff80.
    push(cpu, signed_immediate<Immediate>(cpu));
    charge(cpu, is_word<Immediate> ? cost::push_word : cost::push_byte);
}

template <typename Immediate>
void multiply_immediate(auto& cpu) {
    const ModRm m = decode<Stream::by_family>(cpu);
    const i32 operand = as_signed(read_operand<u16>(cpu, m));
    const i32 product = operand * as_signed(immediate<Immediate>(cpu));
    cpu.general[m.reg()] = u16(product);
    // The flags tell that the low word lost part of the product: 300 * 200 = 60000 is stored as
    // 0xea60, which reads as -5536, so both are set.
    cpu.carry = cpu.overflow = product != i16(product);
    charge<u16>(cpu, is_word<Immediate> ? cost::imul_by_word : cost::imul_by_byte, m);
}

// A nested procedure's frame starts with pointers to the frames around it, and one to itself.
void enter_frame(auto& cpu) {
    const u16 local_bytes = immediate<u16>(cpu);
    const u8 level = immediate<u8>(cpu);
    charge(cpu, level == 0   ? cost::enter_flat
                : level == 1 ? cost::enter_outermost
                             : cost::enter_nested);

    push(cpu, cpu.general[BP]);
    const u16 frame = cpu.general[SP];
    for (int outer = 1; outer < level; ++outer) {
        // BP still points at the caller's frame here. Level 3 copies the words at BP - 2 and BP -
        // 4, then pushes its own frame pointer.
        push(cpu, read<u16>(cpu.data_address(cpu.general[BP] - 2 * outer, SS)));
        charge(cpu, cost::enter_per_copy);
    }
    if (level > 0) push(cpu, frame);
    // Set only after the copies, which read through the old BP.
    cpu.general[BP] = frame;
    cpu.general[SP] -= local_bytes;
}

void leave_frame(auto& cpu) {
    // Drops the locals and any copied pointers at once, leaving the saved BP on top.
    cpu.general[SP] = cpu.general[BP];
    cpu.general[BP] = pop(cpu);
    charge(cpu, cost::leave);
}

// The operands of BOUND. What comes of them is up to the family.
struct BoundsCheck {
    u16 index;
    u16 lower;
    u16 upper;

    // Bounds are signed and inclusive: index 0 passes with a lower bound of 0xffff, which is -1.
    bool fails() const { return i16(index) < i16(lower) || i16(index) > i16(upper); }
};

BoundsCheck read_bounds(auto& cpu) {
    const ModRm m = decode<Stream::by_family>(cpu);
    // Braces evaluate from left to right, so the lower bound is read before the second word.
    const BoundsCheck check = {cpu.general[m.reg()], read_operand<u16>(cpu, m),
                               read_second_word(cpu)};
    charge(cpu, cost::bound);
    return check;
}

// False if the opcode is none of them.
[[nodiscard]] bool execute_extension(auto& cpu, u8 opcode) {
    switch (opcode) {
    case 0x60: push_all(cpu); break;
    case 0x61: pop_all(cpu); break;
    case 0x62: cpu.check_bounds(); break;
    case 0x68: push_immediate<u16>(cpu); break;
    case 0x69: multiply_immediate<u16>(cpu); break;
    case 0x6a: push_immediate<u8>(cpu); break;
    case 0x6b: multiply_immediate<u8>(cpu); break;
    case 0x6c: string_instruction<u8, INS>(cpu); break;
    case 0x6d: string_instruction<u16, INS>(cpu); break;
    case 0x6e: string_instruction<u8, OUTS>(cpu); break;
    case 0x6f: string_instruction<u16, OUTS>(cpu); break;
    case 0xc0: shift_group<u8, ShiftCount::immediate>(cpu); break;
    case 0xc1: shift_group<u16, ShiftCount::immediate>(cpu); break;
    case 0xc8: enter_frame(cpu); break;
    case 0xc9: leave_frame(cpu); break;
    default: return false;
    }
    // A bool can't carry a Next, so an instruction that needs a successor does not belong in this
    // switch.
    return true;
}

}  // namespace vesk::i86
