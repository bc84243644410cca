// Jumps, calls, returns and interrupts.
#pragma once

#include "cpu/i86/instructions.h"

namespace vesk::i86 {

// --- Near transfers -----------------------------------------------------------------------------

// In the order of the conditional jumps, where each is followed by its opposite.
enum class Condition { overflow, below, equal, below_or_equal, sign, parity, less, less_or_equal };

// Signed orders compare sign with overflow, because an overflowing subtraction inverts the sign:
// 0x80 - 0x01 gives the byte 0x7F with sign clear and overflow set, so -128 counts as less than 1.
// The default case is less_or_equal.
[[gnu::always_inline]] inline bool holds(const I86Registers& cpu, Condition condition) {
    switch (condition) {
    case Condition::overflow: return cpu.overflow;
    case Condition::below: return cpu.carry;
    case Condition::equal: return cpu.zero;
    case Condition::below_or_equal: return cpu.carry || cpu.zero;
    case Condition::sign: return cpu.sign;
    case Condition::parity: return cpu.parity();
    case Condition::less: return cpu.sign != cpu.overflow;
    default: return cpu.zero || cpu.sign != cpu.overflow;
    }
}

inline void branch(auto& cpu, bool taken, const cost::Branch& cost = cost::conditional) {
    // Fetched even when the branch is not taken, since the fetch moves IP past the displacement.
    // As 16 bits, -2 is 0xFFFE, and the sum wraps within the segment.
    const u16 distance = signed_immediate<u8>(cpu);
    if (taken) cpu.ip += distance;
    charge(cpu, taken ? cost.taken : cost.not_taken);
}

void loop(auto& cpu, bool condition, const cost::Branch& cost) {
    // The decrement stands first, so CX counts down even when the condition fails. A CX of zero
    // wraps to 0xFFFF and does not end the loop.
    branch(cpu, --cpu.general[CX] != 0 && condition, cost);
}

// Gives the distance.
template <typename T>
i16 jump_relative(auto& cpu) {
    const u16 distance = signed_immediate<T>(cpu);
    cpu.ip += distance;
    charge(cpu, is_word<T> ? cost::jump_near : cost::jump_short);
    return i16(distance);
}

void call(auto& cpu, u16 target) {
    push(cpu, cpu.ip);
    cpu.ip = target;
}

void call_relative(auto& cpu) {
    const u16 distance = immediate<u16>(cpu);
    // The target is cut to 16 bits: 0xFFF0 + 0x0020 goes to 0x0010 in the same segment.
    call(cpu, cpu.ip + distance);
    charge(cpu, cost::call_near);
}

void return_near(auto& cpu, u16 released_bytes, const Cost& cost) {
    cpu.ip = pop(cpu);
    // The released bytes lie above the return address, so SP skips them after the pop.
    cpu.general[SP] += released_bytes;
    charge(cpu, cost);
}

// --- Far transfers ------------------------------------------------------------------------------

inline void go_to(I86Registers& cpu, FarAddress target) {
    cpu.segment[CS] = target.segment;
    cpu.ip = target.offset;
}

void call(auto& cpu, FarAddress target) {
    push(cpu, cpu.segment[CS]);
    push(cpu, cpu.ip);
    go_to(cpu, target);
}

FarAddress far_immediate(auto& cpu) {
    // The offset comes first in the instruction but second in FarAddress, so it needs its own
    // statement.
    const u16 offset = immediate<u16>(cpu);
    return {immediate<u16>(cpu), offset};
}

void jump_far(auto& cpu) {
    go_to(cpu, far_immediate(cpu));
    charge(cpu, cost::jump_far);
}

void call_far(auto& cpu) {
    call(cpu, far_immediate(cpu));
    charge(cpu, cost::call_far);
}

void return_far(auto& cpu, u16 released_bytes, const Cost& cost) {
    // Pops in the reverse order of the far call, which pushes CS and then IP.
    const u16 offset = pop(cpu);
    go_to(cpu, {pop(cpu), offset});
    cpu.general[SP] += released_bytes;
    charge(cpu, cost);
}

// --- Interrupts ---------------------------------------------------------------------------------

void push_flags(auto& cpu) {
    push(cpu, cpu.flags() | cpu.quirks.pushed_flag_bits);
    charge(cpu, cost::push_flags);
}

// The trap flag acts only here, so a program is stepped by one instruction for each IRET.
Next pop_flags(auto& cpu) {
    set_flags(cpu, pop(cpu));
    charge(cpu, cost::pop_flags);
    // The restored flags may have set trap or interrupt enable, so both are looked at here.
    if (cpu.trap_enable) return Next::successor_then_trap;
    cpu.poll_interrupt();
    return Next::boundary;
}

void enter_interrupt(auto& cpu, u32 number) {
    // Each vector takes four bytes, offset before segment: number 0x21 gives entry 0x84, read at
    // 0008:0004.
    const u32 entry = 4 * number & address_mask;
    const FarAddress vector = {u16(entry / 16), u16(entry % 16)};
    const u16 offset = read<u16>(vector);
    const FarAddress handler = {read<u16>(vector + 2), offset};

    // Flags are saved before the enables are cleared, so that the return restores them. Clearing
    // halted wakes a halted CPU.
    push_flags(cpu);
    cpu.interrupt_enable = cpu.trap_enable = cpu.halted = false;
    call(cpu, handler);
    cpu.charge_interrupt_entry();
}

constexpr int floating_bus_vector = 0xff;

inline u32 acknowledge_interrupt(const I86Registers& cpu) {
    return cpu.acknowledge ? cpu.acknowledge(0) : floating_bus_vector;
}

void software_interrupt(auto& cpu, u32 number, const Cost& cost) {
    enter_interrupt(cpu, number);
    charge(cpu, cost);
}

void interrupt_on_overflow(auto& cpu) {
    if (cpu.overflow) return software_interrupt(cpu, OVERFLOW_TRAP, cost::into.taken);
    charge(cpu, cost::into.not_taken);
}

Next return_from_interrupt(auto& cpu) {
    // IP and CS lie above the flags on the stack, so they come off first.
    return_far(cpu, 0, cost::iret);
    return pop_flags(cpu);
}

// Idles away the rest of the time slice.
inline void halt(I86Registers& cpu) {
    cpu.halted = true;
    // A counter already below zero is left alone, which keeps the overrun on the books.
    if (cpu.icount > 0) cpu.icount = 0;
}

}  // namespace vesk::i86
