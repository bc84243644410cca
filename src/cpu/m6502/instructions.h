// The instructions that the 6502 family and the HuC6280 have in common. Each is a `Handler`,
// entered with its opcode fetched and its cost from the cycle table charged.
#pragma once

#include "cpu/m6502/alu.h"

namespace vesk::m6502 {

template <typename Cpu>
using Handler = void (*)(Cpu& cpu);

template <typename Cpu>
using HandlerTable = std::array<Handler<Cpu>, 256>;

using CycleTable = std::array<u8, 256>;

template <typename Cpu>
struct InstructionSet {
    HandlerTable<Cpu> handlers;
    CycleTable cycles;
};

// --- Data ---------------------------------------------------------------------------------------

template <auto Operation, Mode M, typename Cpu>
void consume(Cpu& cpu) {
    Operation(cpu, operand<M>(cpu));
}

template <ByteRegister R, Mode M, typename Cpu>
void store(Cpu& cpu) {
    write(cpu, effective_address<M>(cpu), cpu.*R);
}

template <Mode M, typename Cpu>
void store_zero(Cpu& cpu) {
    write(cpu, effective_address<M>(cpu), 0);
}

template <auto Operation, Mode M, typename Cpu>
void modify(Cpu& cpu) {
    const u16 address = effective_address<M>(cpu);
    write(cpu, address, Operation(cpu, read(cpu, address)));
}

template <auto Operation, ByteRegister R, typename Cpu>
void modify_register(Cpu& cpu) {
    cpu.*R = Operation(cpu, cpu.*R);
}

template <ByteRegister From, ByteRegister To, typename Cpu>
void transfer(Cpu& cpu) {
    load<To>(cpu, cpu.*From);
}

template <ByteRegister R, typename Cpu>
void push_register(Cpu& cpu) {
    push(cpu, cpu.*R);
}

template <ByteRegister R, typename Cpu>
void pull_register(Cpu& cpu) {
    load<R>(cpu, pull(cpu));
}

template <u8 Flag, bool Set, typename Cpu>
void set_flag(Cpu& cpu) {
    cpu.set_flags(Flag, flag_if(Set, Flag));
}

// --- Flow ---------------------------------------------------------------------------------------

template <typename Cpu>
void branch_always(Cpu& cpu) {
    const i8 offset = fetch_operand(cpu);
    cpu.icount -= Cpu::taken_branch_cycles;
    cpu.pc = cpu.ea = timed_sum(cpu, cpu.pc, offset);
}

template <typename Cpu>
inline void branch_if(Cpu& cpu, bool condition) {
    if (condition) {
        branch_always(cpu);
    } else {
        ++cpu.pc;
    }
}

template <u8 Flag, bool Set, typename Cpu>
void branch_on_flag(Cpu& cpu) {
    branch_if(cpu, cpu.flag(Flag) == Set);
}

// The cycle table has the cost of the test; that of a branch follows.
template <unsigned Bit, bool Set, typename Cpu>
void branch_on_bit(Cpu& cpu) {
    const u8 value = operand<ZERO_PAGE>(cpu);
    cpu.icount -= 2;
    branch_if(cpu, bit(value, Bit) == Set);
}

// The address pushed is that of the instruction's last byte, which is fetched afterwards.
template <typename Cpu>
void jump_to_subroutine(Cpu& cpu) {
    const u8 low = fetch_operand(cpu);
    push16(cpu, cpu.pc);
    cpu.pc = cpu.ea = make_word(fetch_operand(cpu), low);
}

template <typename Cpu>
void return_from_subroutine(Cpu& cpu) {
    cpu.pc = pull16(cpu) + 1;
}

// The entry of BRK and of every interrupt. `status` is P as it is pushed.
template <typename Cpu>
void enter_handler(Cpu& cpu, u16 vector, u8 status, bool clears_decimal) {
    push16(cpu, cpu.pc);
    push(cpu, status);
    cpu.set_flags(flag_if(clears_decimal, FLAG_D), FLAG_I);
    cpu.pc = read16(cpu, vector);
}

}  // namespace vesk::m6502
