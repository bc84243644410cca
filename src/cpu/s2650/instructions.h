// The instructions of the 2650 that take more than a line of its dispatch: operations on an
// absolute operand, the program status, control transfers and HALT.
#pragma once

#include <algorithm>

#include "cpu/s2650/addressing.h"
#include "cpu/s2650/alu.h"

namespace vesk::s2650 {

inline constexpr u8 WRITABLE_PSU = FLAG | INTERRUPT_INHIBIT | STACK_POINTER;

template <void (*Operation)(u8&, u8)>
void on_absolute(u8& reg) {
    const AbsoluteOperand operand = absolute(reg);
    Operation(operand.reg, Memory::read_byte(operand.address));
}

inline void store_absolute(u8& reg) {
    const AbsoluteOperand operand = absolute(reg);
    Memory::write_byte(operand.address, operand.reg);
}

inline u8 read_relative() { return Memory::read_byte(relative()); }

// --- Program status -----------------------------------------------------------------------------

inline void s2650_swap_banks() { std::swap_ranges(&cpu.regs[1], &cpu.regs[4], &cpu.regs[4]); }

inline void set_psl(u8 value) {
    if ((cpu.psl ^ value) & RS) s2650_swap_banks();
    cpu.psl = value;
}

inline void store_status(u32 field) {
    if (field == 2) load(cpu.regs[0], psu_with_sense() & (SENSE | WRITABLE_PSU));  // SPSU
    if (field == 3) load(cpu.regs[0], cpu.psl);                                    // SPSL
}

inline void load_status(u32 field) {
    if (field == 2) cpu.psu = cpu.regs[0] & (SENSE | WRITABLE_PSU);  // LPSU
    if (field == 3) set_psl(cpu.regs[0]);                            // LPSL
}

inline void test_status(u32 field) {
    if (field > 1) return;
    const u8 mask = immediate();
    test_under_mask(field == 0 ? psu_with_sense() : cpu.psl, mask);  // TPSU, TPSL
}

inline void change_status(u32 field) {
    enum Change { CPSU, CPSL, PPSU, PPSL };
    const u8 mask = immediate();
    switch (field) {
    case CPSU: cpu.psu &= ~mask; break;
    case CPSL: set_psl(cpu.psl & ~mask); break;
    case PPSU: cpu.psu |= mask & WRITABLE_PSU; return;
    case PPSL: return set_psl(cpu.psl | mask);
    }
    s2650_take_interrupt();
}

// --- Control transfers --------------------------------------------------------------------------

inline bool holds(u32 condition) { return condition == ALWAYS || condition == bits(cpu.psl, 6, 2); }

inline void jump(u16 target) { cpu.pc = target; }

// A ninth call overwrites the oldest return address.
inline void call(u16 target) {
    assign(cpu.psu, STACK_POINTER, cpu.psu + 1);
    cpu.ras[cpu.psu & STACK_POINTER] = std::exchange(cpu.pc, target);
}

inline void return_from_call() {
    cpu.pc = cpu.ras[cpu.psu & STACK_POINTER] & ADDRESS_MASK;
    assign(cpu.psu, STACK_POINTER, cpu.psu - 1);
}

inline void return_if(bool taken) {
    if (taken) return_from_call();
}

inline void return_and_enable_if(bool taken) {
    if (!taken) return;
    return_from_call();
    cpu.psu &= ~INTERRUPT_INHIBIT;
    s2650_take_interrupt();
}

template <void (*Transfer)(u16)>
void relative_if(bool taken) {
    taken ? Transfer(relative()) : void(advance(1));
}

template <void (*Transfer)(u16)>
void absolute_if(bool taken) {
    taken ? Transfer(branch_address()) : void(advance(2));
}

// A branch on "not always" would be no use, so its opcodes are ZBRR, ZBSR, BXA and BSXA.
template <void (*Transfer)(u16)>
void relative_unless(u32 condition) {
    condition == ALWAYS ? Transfer(zero_relative()) : relative_if<Transfer>(!holds(condition));
}

template <void (*Transfer)(u16)>
void absolute_unless(u32 condition) {
    condition == ALWAYS ? Transfer(indexed_branch_address())
                        : absolute_if<Transfer>(!holds(condition));
}

// The program counter stays on the HALT, which so gives up each slice until an interrupt comes.
inline void halt() {
    advance(-1);
    cpu.halted = true;
    s2650_icount = std::min(s2650_icount, 0);
}

}  // namespace vesk::s2650
