// Code fetches for a little-endian processor whose 16-bit addresses may pass through an MMU. `Cpu`
// has a `pc`, a `Memory` and `physical(address)`.
#pragma once

#include "base/bits.h"

namespace vesk {

template <typename Cpu>
inline u8 opcode_at(Cpu& cpu, u16 address) {
    return Cpu::Memory::template fetch_opcode<u8>(cpu.physical(address));
}

template <typename Cpu>
inline u8 operand_at(Cpu& cpu, u16 address) {
    return Cpu::Memory::template fetch_argument<u8>(cpu.physical(address));
}

template <typename Cpu>
inline u8 fetch_operand(Cpu& cpu) {
    return operand_at(cpu, cpu.pc++);
}

template <typename Cpu>
inline u16 fetch_operand16(Cpu& cpu) {
    const u16 address = cpu.pc;
    cpu.pc += 2;
    const u8 low = operand_at(cpu, address);
    return make_word(operand_at(cpu, address + 1), low);
}

}  // namespace vesk
