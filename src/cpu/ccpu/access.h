// The Cinematronics CPU's program bytes and its RAM of 256 words, and the operands that they give.
#pragma once

#include "cpu/ccpu/state.h"

namespace vesk::ccpu {

// The pages of the program are 4 KB.
inline constexpr u16 PAGE_MASK = 0xf000;

inline u8 program_byte(u32 offset) {
    return Memory::fetch_opcode<u8>(u16(CCPU_PROGRAM_BASE + offset));
}
inline u8 fetch() { return program_byte(cpu.reg_pc++); }
inline u16 page_of_opcode() { return (cpu.reg_pc - 1) & PAGE_MASK; }

inline u16 read_ram(u8 address) { return Memory::read_word(2 * address); }
inline u8 direct_address(u32 n) { return u8(cpu.reg_p << 4 | n); }
inline u16 indirect() { return read_ram(cpu.reg_i); }

inline u16 direct(u32 n) {
    cpu.reg_i = direct_address(n);
    return indirect();
}

// An immediate nibble of zero stands for the byte that follows.
inline u16 immediate(u32 n) { return n != 0 ? n : fetch(); }

}  // namespace vesk::ccpu
