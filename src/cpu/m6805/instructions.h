// The 6805 family's instructions, each a handler entered with its opcode fetched.
#pragma once

#include "base/log.h"
#include "cpu/m6805/addressing.h"

namespace vesk::m6805 {

// --- Data ---------------------------------------------------------------------------------------

template <auto Operation, ByteRegister R, Mode M>
void apply() {
    const u8 value = operand<M>();
    cpu.*R = Operation(cpu.cc, cpu.*R, value);
}

template <ByteRegister R, Mode M>
void store() {
    write(effective_address<M>(), Alu::logical(cpu.cc, cpu.*R));
}

// The two kinds of target for an operation on one operand.
template <ByteRegister R>
struct InRegister {
    template <auto Operation>
    static void modify() {
        cpu.*R = Operation(cpu.cc, cpu.*R);
    }

    static void test() { modify<Alu::test<u8>>(); }
    static void clear() { modify<Alu::clear<u8>>(); }
};

template <Mode M>
struct InMemory {
    template <auto Operation>
    static void modify() {
        const u16 address = effective_address<M>();
        write(address, Operation(cpu.cc, read(address)));
    }

    // TST does not write, and CLR does not read.
    static void test() { Alu::test(cpu.cc, operand<M>()); }
    static void clear() { write(effective_address<M>(), Alu::clear<u8>(cpu.cc, 0)); }
};

template <unsigned Bit, bool Set>
u8 change_bit(u8&, u8 value) {
    return with_bit(value, Bit, Set);
}

// --- Flow ---------------------------------------------------------------------------------------

// A branch back over its own `length` bytes gives up the rest of the slice.
inline void branch_if(bool condition, int length) {
    const i8 offset = fetch();
    if (!condition) return;
    cpu.pc += offset;
    if (offset == -length && cpu.icount > 0) cpu.icount = 0;
}

// The pin is active low.
inline bool interrupt_pin_low() {
    return (cpu.is_hd63705() ? cpu.nmi_state : cpu.irq_state[M6805_LINE_IRQ]) != LINE_CLEAR;
}

// An odd opcode is the opposite of the one before it.
template <u8 Opcode>
void branch() {
    constexpr bool opposite = bit(Opcode, 0);
    switch (Opcode - opposite) {
    case 0x28: return branch_if(!(cpu.cc & Alu::H) != opposite, 2);   // BHCC
    case 0x2c: return branch_if(!(cpu.cc & FLAG_I) != opposite, 2);   // BMC
    case 0x2e: return branch_if(interrupt_pin_low() != opposite, 2);  // BIL
    default: return branch_if(Alu::condition(cpu.cc, Opcode), 2);
    }
}

template <unsigned Bit, bool Set>
void branch_on_bit() {
    const bool value = bit(operand<DIRECT>(), Bit);
    Alu::set_flags(cpu.cc, Alu::C, flag_if(value, Alu::C));
    branch_if(value == Set, 3);
}

inline void call(u16 target) {
    push_pc();
    cpu.pc = target;
}

inline void branch_to_subroutine() {
    const i8 offset = fetch();
    call(cpu.pc + offset);
}

inline void return_from_subroutine() {
    const u8 high = pull();
    cpu.pc = make_word(high, pull()) & cpu.address_mask;
}

inline void return_from_interrupt() {
    cpu.cc = pull();
    cpu.a = pull();
    cpu.x = pull();
    return_from_subroutine();
}

inline void illegal() { error_log_printf("M6805: illegal opcode\n"); }

}  // namespace vesk::m6805
