// The 2650's operands: immediate, relative to the program counter or to page 0, absolute with an
// index, and any of these but the immediate through a pointer.
#pragma once

#include <utility>

#include "cpu/s2650/state.h"

namespace vesk::s2650 {

inline constexpr int INDIRECT_CYCLES = 2;

constexpr u16 within_page(u16 address, int distance) {
    return (address & PAGE_MASK) | ((address + distance) & OFFSET_MASK);
}

inline u16 advance(int bytes) { return std::exchange(cpu.pc, within_page(cpu.pc, bytes)); }
inline u8 immediate() { return Memory::fetch_argument<u8>(advance(1)); }

// Bit 7 of an operand's first byte makes its address that of a pointer.
inline u16 resolved(u8 first_byte, u16 address) {
    if (!bit(first_byte, 7)) return address;
    s2650_icount -= INDIRECT_CYCLES;
    const u8 high = Memory::read_byte(address);
    return make_word(high, Memory::read_byte(within_page(address, 1))) & ADDRESS_MASK;
}

inline u16 relative_to(u16 origin, u8 operand) {
    return resolved(operand, within_page(origin, sign_extend(operand, 7)));
}

inline u16 relative() {
    const u8 operand = immediate();
    return relative_to(cpu.pc, operand);
}

inline u16 zero_relative() { return relative_to(0, immediate()); }

inline u16 branch_address() {
    const u8 high = immediate();
    return resolved(high, make_word(high, immediate()) & ADDRESS_MASK);
}

inline u16 indexed_branch_address() { return (branch_address() + cpu.regs[3]) & ADDRESS_MASK; }

struct AbsoluteOperand {
    u8& reg;
    u16 address;
};

// Where the opcode's register serves as an index, the operation is on R0.
inline AbsoluteOperand absolute(u8& reg) {
    enum IndexMode { NONE, INCREMENT, DECREMENT, PLAIN };
    const u8 high = immediate();
    const u16 address =
        resolved(high, within_page(cpu.pc & PAGE_MASK, make_word(high, immediate())));
    const u32 mode = bits(high, 5, 2);
    if (mode == NONE) return {reg, address};
    if (mode == INCREMENT) ++reg;
    if (mode == DECREMENT) --reg;
    return {cpu.regs[0], within_page(address, reg)};
}

}  // namespace vesk::s2650
