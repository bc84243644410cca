// The T-11's registers, its instruction stream and its stack.
#pragma once

#include <span>

#include "base/bits.h"
#include "core/bus.h"

namespace vesk::t11 {

using Memory = Bus16leA16;

inline constexpr u8 FLAG_C = 0x01;
inline constexpr u8 FLAG_V = 0x02;
inline constexpr u8 FLAG_Z = 0x04;
inline constexpr u8 FLAG_N = 0x08;
inline constexpr u8 FLAGS = FLAG_N | FLAG_Z | FLAG_V | FLAG_C;
inline constexpr u8 PSW_TRACE = 0x10;  // kept, but without effect
inline constexpr u8 PSW_PRIORITY = 0xe0;

inline constexpr u32 SP_REGISTER = 6;
inline constexpr u32 PC_REGISTER = 7;
inline constexpr int PAGE_COUNT = 8;
inline constexpr u32 PAGE_BYTES = 0x2000;

struct T11Context {
    u16 regs[8];
    u16 prev_pc;
    u8 psw;
    bool waiting;
    u32 fetch_bank[PAGE_COUNT];  // offsets into `program`

    u8 irq_lines;
    bool irq_deferred;  // the last check gave up with a request still standing
    i32 irq_cycles;     // of interrupts, not yet charged to a slice
    IrqAckCallback ack_callback;
};

inline T11Context cpu;
inline int t11_icount;
inline std::span<const u8> program;  // the running CPU's region

inline constexpr u16& SP = cpu.regs[SP_REGISTER];
inline constexpr u16& PC = cpu.regs[PC_REGISTER];

void t11_check_interrupts();

inline u32 program_offset(u16 address) {
    return cpu.fetch_bank[address / PAGE_BYTES] + address % PAGE_BYTES;
}

// A word at an odd address may straddle two pages, and a page may lie outside the region.
[[gnu::noinline]] inline u16 fetch_bytewise(u16 address) {
    const auto byte_at = [](u16 at) -> u8 {
        return program_offset(at) < program.size() ? program[program_offset(at)] : 0;
    };
    return make_word(byte_at(address + 1), byte_at(address));
}

inline u16 t11_fetch() {
    const u16 address = PC;
    const size_t offset = program_offset(address);
    PC += 2;
    if (address % 2 != 0 || offset + 2 > program.size()) [[unlikely]]
        return fetch_bytewise(address);
    return load_le<u16>(&program[offset]);
}

inline void push(u16 value) {
    SP -= 2;
    Memory::write_word(SP, value);
}

inline u16 pop() {
    const u16 value = Memory::read_word(SP);
    SP += 2;
    return value;
}

}  // namespace vesk::t11
