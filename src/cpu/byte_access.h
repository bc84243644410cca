// Memory, operands and the stack of a little-endian processor with an 8-bit bus and 16-bit
// addresses, whose live state `cpu` has a `pc` and an `sp`. Words are read low byte first and
// pushed high byte first, and every address wraps.
#pragma once

#include "base/bits.h"
#include "core/bus.h"

namespace vesk::byte_access {

using Memory = Bus8A16;

inline u8 read(u16 address) { return Memory::read_byte(address); }
inline void write(u16 address, u8 value) { Memory::write_byte(address, value); }

inline u16 read16(u16 address) {
    const u8 low = read(address);
    return make_word(read(address + 1), low);
}

inline void write16(u16 address, u16 value) {
    write(address, low_byte(value));
    write(address + 1, high_byte(value));
}

template <auto& cpu>
struct Through {
    static u8 fetch_operand() { return Memory::fetch_argument<u8>(cpu.pc++); }

    static u16 fetch_operand16() {
        const u8 low = fetch_operand();
        return make_word(fetch_operand(), low);
    }

    static void push(u16 value) {
        write(--cpu.sp, high_byte(value));
        write(--cpu.sp, low_byte(value));
    }

    static u16 pop() {
        const u8 low = read(cpu.sp++);
        return make_word(read(cpu.sp++), low);
    }

    static void call(u16 target) {
        push(cpu.pc);
        cpu.pc = target;
    }
};

}  // namespace vesk::byte_access
