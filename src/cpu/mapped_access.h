// Code fetches and data access for a little-endian processor whose 16-bit addresses may pass
// through an MMU. `Cpu` has a `pc`, a `Memory` and `physical(address)`. Words go a byte at a time,
// low byte first.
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

template <typename Cpu>
inline u8 read(Cpu& cpu, u16 address) {
    return Cpu::Memory::read_byte(cpu.physical(address));
}

// Whether the core's writes to ROM, and to where nothing takes them, are served without a call, as
// a `Cpu` that sets `serves_strays` asks (see `Bus::write`).
template <typename Cpu>
constexpr bool serves_strays() {
    if constexpr (requires { Cpu::serves_strays; }) {
        return Cpu::serves_strays;
    } else {
        return false;
    }
}

template <typename Cpu>
inline void write(Cpu& cpu, u16 address, u8 value) {
    Cpu::Memory::template write<u8, serves_strays<Cpu>()>(cpu.physical(address), value);
}

template <typename Cpu>
inline u16 read16(Cpu& cpu, u16 address) {
    const u8 low = read(cpu, address);
    return make_word(read(cpu, address + 1), low);
}

template <typename Cpu>
inline void write16(Cpu& cpu, u16 address, u16 value) {
    write(cpu, address, low_byte(value));
    write(cpu, address + 1, high_byte(value));
}

}  // namespace vesk
