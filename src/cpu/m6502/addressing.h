// The addressing modes of the 6502 and its relatives.
#pragma once

#include "cpu/m6502/access.h"

namespace vesk::m6502 {

// Turns operand bytes into an address or a value, with the mode chosen at compile time. `operand`
// takes an immediate byte as it is fetched and otherwise reads memory at the result of
// `effective_address`, which also stays in `cpu.ea`.
enum Mode {
    IMMEDIATE,
    ZERO_PAGE,
    ZERO_PAGE_X,
    ZERO_PAGE_Y,
    ABSOLUTE,
    ABSOLUTE_X,
    ABSOLUTE_Y,
    INDIRECT,    // (zp)
    X_INDIRECT,  // (zp,X)
    INDIRECT_Y,  // (zp),Y
};

// Sums wrap within the zero page, pointers too.
template <typename Cpu>
inline u16 in_zero_page(Cpu& cpu, u8 offset) {
    cpu.zp = offset;
    return Cpu::zero_page + offset;
}

template <typename Cpu>
inline u16 zero_page_pointer(Cpu& cpu, u8 offset) {
    const u8 low = read(cpu, Cpu::zero_page + offset);
    // The `u8` parameter wraps the sum: a pointer at 0xff takes its high byte from offset 0x00.
    // `cpu.zp` is left at the high byte's offset.
    return make_word(read(cpu, in_zero_page(cpu, offset + 1)), low);
}

// `base + offset`, paying for it if that is in another page.
template <typename Cpu>
inline u16 timed_sum(Cpu& cpu, u16 base, int offset) {
    const u16 sum = base + offset;
    // 0x12f0 + 0x20 gives 0x1310 and pays; 0x1210 + 0x20 stays in page 0x12 and is free.
    if (high_byte(sum) != high_byte(base)) cpu.icount -= Cpu::page_crossing_cycles;
    return sum;
}

template <Mode M, typename Cpu>
inline u16 effective_address(Cpu& cpu) {
    static_assert(M != IMMEDIATE);
    if constexpr (M == ZERO_PAGE) cpu.ea = in_zero_page(cpu, fetch_operand(cpu));
    if constexpr (M == ZERO_PAGE_X) cpu.ea = in_zero_page(cpu, fetch_operand(cpu) + cpu.x);
    if constexpr (M == ZERO_PAGE_Y) cpu.ea = in_zero_page(cpu, fetch_operand(cpu) + cpu.y);
    if constexpr (M == ABSOLUTE) cpu.ea = fetch_operand16(cpu);
    // Unlike `INDIRECT_Y`, the absolute indexed modes charge nothing here for crossing a page.
    if constexpr (M == ABSOLUTE_X) cpu.ea = fetch_operand16(cpu) + cpu.x;
    if constexpr (M == ABSOLUTE_Y) cpu.ea = fetch_operand16(cpu) + cpu.y;
    if constexpr (M == INDIRECT) cpu.ea = zero_page_pointer(cpu, fetch_operand(cpu));
    if constexpr (M == X_INDIRECT) cpu.ea = zero_page_pointer(cpu, fetch_operand(cpu) + cpu.x);
    if constexpr (M == INDIRECT_Y) {
        cpu.ea = timed_sum(cpu, zero_page_pointer(cpu, fetch_operand(cpu)), cpu.y);
    }
    return cpu.ea;
}

template <Mode M, typename Cpu>
inline u8 operand(Cpu& cpu) {
    if constexpr (M == IMMEDIATE) {
        // Leaves `cpu.ea` as it was.
        return fetch_operand(cpu);
    } else {
        return read(cpu, effective_address<M>(cpu));
    }
}

}  // namespace vesk::m6502
