// The 6800 family's instructions. Each is a `Handler`, entered with its opcode fetched.
#pragma once

#include "base/log.h"
#include "cpu/m6800/state.h"

namespace vesk::m6800 {

// --- Registers as parameters --------------------------------------------------------------------

template <typename T, T M6800Context::*Field>
struct PlainRegister {
    using Value = T;
    static T get() { return cpu.*Field; }
    static void set(T value) { cpu.*Field = value; }
};

using A = PlainRegister<u8, &M6800Context::a>;
using B = PlainRegister<u8, &M6800Context::b>;
using X = PlainRegister<u16, &M6800Context::x>;
using S = PlainRegister<u16, &M6800Context::s>;

// A and B as one 16-bit register. There is no single field to point at, so it uses accessors, but
// it offers the same Value, get and set as PlainRegister.
struct D {
    using Value = u16;
    static u16 get() { return cpu.d(); }
    static void set(u16 value) { cpu.set_d(value); }
};

// --- Addressing ---------------------------------------------------------------------------------

enum Mode { IMMEDIATE, DIRECT, INDEXED, EXTENDED };

inline u8 fetch() { return Memory::fetch_argument<u8>(cpu.pc++); }

inline u16 fetch16() {
    // The high byte is fetched in its own statement because C++ does not specify the order in
    // which arguments are evaluated. Two fetches inside the call could swap the bytes.
    const u8 high = fetch();
    return make_word(high, fetch());
}

// An immediate operand has an address too, which the undocumented stores write to.
template <Mode M, typename T = u8>
inline u16 effective_address() {
    // Each case moves pc past the operand, so an instruction must evaluate its address just once.
    // Direct addresses stay within 0x00 to 0xff. The indexed offset is unsigned and the sum wraps
    // at 16 bits: X = 0xfff0 with offset 0x20 gives 0x0010.
    switch (M) {
    case IMMEDIATE: cpu.pc += sizeof(T); return cpu.pc - sizeof(T);
    case DIRECT: return fetch();
    case INDEXED: return fetch() + cpu.x;
    case EXTENDED: return fetch16();
    }
}

template <Mode M, typename T>
inline T operand() {
    if (M == IMMEDIATE) return sizeof(T) == 1 ? fetch() : fetch16();
    const u16 address = effective_address<M>();
    return sizeof(T) == 1 ? read(address) : read16(address);
}

// --- Data ---------------------------------------------------------------------------------------

template <auto Operation, typename Register, Mode M>
void apply() {
    const auto value = operand<M, typename Register::Value>();
    Register::set(Operation(cpu.cc, Register::get(), value));
}

template <auto Operation, typename Target, typename Source>
void apply_register() {
    Target::set(Operation(cpu.cc, Target::get(), Source::get()));
}

template <typename Register, Mode M>
void store() {
    const auto value = Alu::logical(cpu.cc, Register::get());
    const u16 address = effective_address<M, typename Register::Value>();
    sizeof value == 1 ? write(address, value) : write16(address, value);
}

template <auto Operation, typename Register>
void modify_register() {
    Register::set(Operation(cpu.cc, Register::get()));
}

template <auto Operation, Mode M>
void modify_memory() {
    const u16 address = effective_address<M>();
    write(address, Operation(cpu.cc, read(address)));
}

template <Mode M>
void test_memory() {
    Alu::test(cpu.cc, operand<M, u8>());
}

template <Mode M>
void clear_memory() {
    write(effective_address<M>(), Alu::clear<u8>(cpu.cc, 0));
}

// The HD63701's AIM, OIM and EIM, then TIM.
template <auto Operation, Mode M>
void modify_with_mask() {
    // The mask precedes the address byte in the instruction, so it must be fetched first.
    const u8 mask = fetch();
    const u16 address = effective_address<M>();
    write(address, Operation(cpu.cc, read(address), mask));
}

template <Mode M>
void test_with_mask() {
    const u8 mask = fetch();
    Alu::bit_test(cpu.cc, operand<M, u8>(), mask);
}

// The 6800's CPX.
constexpr u16 compare_keeping_carry(u8& cc, u16 x, u16 value) {
    // C is not among the affected flags, so an earlier carry survives. x is returned unchanged
    // because `apply` writes the result back to the register.
    Alu::arithmetic(cc, Alu::N | Alu::Z | Alu::V, alu_subtract(x, value));
    return x;
}

template <int Step>
void step_x() {
    cpu.x += Step;
    // Only Z is affected: INX from 0xffff to 0 sets it, while N, V and C keep their values.
    Alu::set_flags(cpu.cc, Alu::Z, Alu::sign_and_zero(cpu.x));
}

template <u8 Flag, bool Set>
void set_flag() {
    Alu::set_flags(cpu.cc, Flag, flag_if(Set, Flag));
}

// The carry lets a following ADCA #0 round the high byte.
inline void multiply() {
    // set_d must come first, since the carry is bit 7 of the product's low byte, by then in B.
    // With A = 0x10 and B = 0x18 the product is 0x0180, so C is set.
    cpu.set_d(cpu.a * cpu.b);
    Alu::set_flags(cpu.cc, Alu::C, flag_if(is_negative(cpu.b), Alu::C));
}

inline void exchange_d_and_x() {
    const u16 x = cpu.x;
    cpu.x = cpu.d();
    cpu.set_d(x);
}

// Undocumented, on the HD63701.
inline void add_stack_top_to_x() { cpu.x += read(cpu.s + 1); }

// --- Flow ---------------------------------------------------------------------------------------

template <u8 Opcode>
void branch() {
    constexpr u8 bra = 0x20;
    constexpr i8 to_itself = -2;
    const i8 offset = fetch();
    if (!Alu::condition(cpu.cc, Opcode)) return;
    cpu.pc += offset;
    // Only an interrupt can end a BRA to itself, so the cycles up to the next timer event are
    // spent in one go.
    if (Opcode == bra && offset == to_itself) eat_cycles();
}

inline void call(u16 target) {
    push16(cpu.pc);
    cpu.pc = target;
}

inline void branch_to_subroutine() {
    const i8 offset = fetch();
    // `fetch` has already moved pc past the offset, so the target and the return address both
    // count from the next instruction.
    call(cpu.pc + offset);
}

template <Mode M>
void jump_to_subroutine() {
    call(effective_address<M>());
}

template <Mode M>
void jump() {
    cpu.pc = effective_address<M>();
}

// --- Interrupts ---------------------------------------------------------------------------------

// After CLI, SEI and TAP one more instruction runs before an interrupt can be taken. That may be
// another of the three, so a run of them is cut off before it can use up the host's stack.
inline void load_cc_and_continue(u8 value) {
    constexpr int longest_chain = 256;
    cpu.cc = value;
    if (cpu.chain_length < longest_chain) {
        ++cpu.chain_length;
        execute_instruction(*cpu.instructions);
        --cpu.chain_length;
    }
    check_irq_lines();
}

inline void software_interrupt() {
    push_registers();
    cpu.cc |= FLAG_I;
    cpu.pc = read16(VECTOR_SWI);
}

inline void return_from_interrupt() {
    // The pulls mirror push_registers in reverse. The restored cc may clear I, so an interrupt
    // still pending is entered before the program resumes.
    cpu.cc = pull();
    cpu.b = pull();
    cpu.a = pull();
    cpu.x = pull16();
    cpu.pc = pull16();
    check_irq_lines();
}

inline void wait_for_interrupt() {
    // The bit must be set before the check: it tells enter_interrupt that the registers are
    // already pushed. If an interrupt is entered there, the bit is cleared again and no cycles are
    // idled away.
    cpu.wait_state |= M6800_WAI;
    push_registers();
    check_irq_lines();
    if (cpu.wait_state & M6800_WAI) eat_cycles();
}

inline void sleep_until_interrupt() {
    cpu.wait_state |= M6800_SLP;
    eat_cycles();
}

inline void illegal() {
    error_log_printf("M6808: illegal opcode: address %04X, op %02X\n", cpu.prev_pc,
                     Memory::fetch_opcode<u8>(cpu.prev_pc));
}

inline void trap() {
    illegal();
    enter_interrupt(VECTOR_TRAP);
}

}  // namespace vesk::m6800
