// The Z8002's registers, its view of memory, and the changes of status that instructions and
// interrupts have in common.
#pragma once

#include <array>
#include <utility>

#include "core/bus.h"
#include "cpu/arithmetic.h"
#include "cpu/z8000/z8000.h"

namespace vesk::z8000 {

using Memory = Bus16beA16;

// The flag and control word.
inline constexpr u16 FLAG_H = 0x0004;
inline constexpr u16 FLAG_D = 0x0008;  // the last byte sum was a subtraction
inline constexpr u16 FLAG_V = 0x0010;  // also parity
inline constexpr u16 FLAG_S = 0x0020;
inline constexpr u16 FLAG_Z = 0x0040;
inline constexpr u16 FLAG_C = 0x0080;
inline constexpr u16 VI_ENABLE = 0x0800;
inline constexpr u16 NVI_ENABLE = 0x1000;
inline constexpr u16 SYSTEM_MODE = 0x4000;

// The parts of `irq_req`.
inline constexpr u16 IDENTIFIER = 0x00ff;
inline constexpr u16 HALTED = 0x0100;
inline constexpr u16 REQUESTS = 0x7e00;

inline constexpr unsigned STACK_POINTER = 15;

struct Z8000Context {
    std::array<u16, 3> op;  // the words of the running instruction
    u16 ppc;
    u16 pc;
    u16 psap;
    u16 fcw;
    u16 refresh;
    u16 nsp;  // the stack pointer of the other mode
    u16 irq_req;
    u16 irq_srv;  // `irq_req` as it was when the running handler was entered
    u16 irq_vec;
    std::array<u16, 16> regs;
    int nmi_state;
    std::array<int, 2> irq_state;
    IrqAckCallback irq_callback;
};

inline Z8000Context cpu;
inline int z8000_icount;

// The nibbles of an instruction are numbered from the top of its first word.
inline unsigned nibble(unsigned n) { return bits(cpu.op[n / 4], 12 - n % 4 * 4, 4); }

// Bytes 0 to 7 are the upper halves of R0 to R7, and 8 to 15 the lower ones. A long or a quad is a
// run of words, the most significant first.
template <typename T>
T get_register(unsigned n) {
    if constexpr (sizeof(T) == 1) {
        return n < 8 ? high_half(cpu.regs[n]) : low_half(cpu.regs[n - 8]);
    } else {
        constexpr unsigned words = sizeof(T) / 2;
        u64 value = 0;
        for (unsigned i = 0; i < words; ++i) value = value << 16 | cpu.regs[n / words * words + i];
        return T(value);
    }
}

template <typename T>
void set_register(unsigned n, T value) {
    if constexpr (sizeof(T) == 1) {
        (n < 8 ? high_half(cpu.regs[n]) : low_half(cpu.regs[n - 8])) = value;
    } else {
        constexpr unsigned words = sizeof(T) / 2;
        for (unsigned i = 0; i < words; ++i) {
            cpu.regs[n / words * words + i] = u16(value >> 16 * (words - 1 - i));
        }
    }
}

template <typename T>
T read(u16 address) {
    if constexpr (sizeof(T) == 4) {
        const u16 high = Memory::read_word(address);
        return make_dword(high, Memory::read_word(u16(address + 2)));
    } else {
        return Memory::read<T>(address);
    }
}

template <typename T>
void write(u16 address, T value) {
    if constexpr (sizeof(T) == 4) {
        Memory::write_word(address, u16(value >> 16));
        Memory::write_word(u16(address + 2), u16(value));
    } else {
        Memory::write<T>(address, value);
    }
}

// Any word register can be a stack pointer.
template <typename T>
void push(T value, unsigned stack = STACK_POINTER) {
    cpu.regs[stack] -= sizeof(T);
    write<T>(cpu.regs[stack], value);
}

template <typename T>
T pop(unsigned stack = STACK_POINTER) {
    const T value = read<T>(cpu.regs[stack]);
    cpu.regs[stack] += sizeof(T);
    return value;
}

inline bool flag(u16 which) { return cpu.fcw & which; }
inline void set_flags(u16 affected, u16 values) { cpu.fcw = (cpu.fcw & ~affected) | values; }
inline void set_flag(u16 which, bool value) { set_flags(which, flag_if(value, which)); }

struct MaskableLine {
    u16 enable;
    u16 request;
};

inline constexpr MaskableLine maskable_lines[] = {{NVI_ENABLE, Z8000_NVI}, {VI_ENABLE, Z8000_VI}};

inline void change_fcw(u16 fcw) {
    if ((fcw ^ cpu.fcw) & SYSTEM_MODE) std::swap(cpu.regs[STACK_POINTER], cpu.nsp);
    const u16 newly_set = fcw & ~cpu.fcw;
    for (const int line : {Z8000_NVI_LINE, Z8000_VI_LINE}) {
        if ((newly_set & maskable_lines[line].enable) && cpu.irq_state[line] != LINE_CLEAR) {
            cpu.irq_req |= maskable_lines[line].request;
        }
    }
    cpu.fcw = fcw;
}

// Wakes the CPU. Other requests stay pending.
inline void raise_request(u16 request, u8 identifier) {
    cpu.irq_req = (cpu.irq_req & REQUESTS) | request | identifier;
}

}  // namespace vesk::z8000
