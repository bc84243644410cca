// The two cores of the family. Every instruction is written once, as a template over one of these,
// which say how it fetches, reaches memory, jumps and takes exceptions.
#pragma once

#include "core/bus.h"
#include "cpu/m68000/state.h"

namespace vesk::m68k {

enum Vector : u32 {
    bus_error_vector = 2,
    address_error_vector = 3,
    illegal_instruction_vector = 4,
    zero_divide_vector = 5,
    chk_vector = 6,
    trapv_vector = 7,
    privilege_violation_vector = 8,
    trace_vector = 9,
    line_a_vector = 10,
    line_f_vector = 11,
    format_error_vector = 14,
    uninitialized_interrupt_vector = 15,
    spurious_interrupt_vector = 24,  // the autovectors follow it, by level
    first_trap_vector = 32,
    first_user_vector = 48,
};

// The cycles left to whichever CPU of the family is running.
extern int m68k_cycle_counter;

// A cost on each of the two cores.
struct Cycles {
    int m68000 = 0;
    int m68020 = 0;

    constexpr Cycles operator+(Cycles other) const {
        return {m68000 + other.m68000, m68020 + other.m68020};
    }
};

// For the part of an instruction's cost that its opcode does not tell.
template <typename Cpu>
void charge(Cycles cycles) {
    m68k_cycle_counter -= cycles.*Cpu::cycle_column;
}

struct M68000Context : M68kCpuState {
    u32 last_jump_target = 0;  // its top byte lives on in return addresses
    bool running = false;
    M68kFetchOverride fetch_override;
};

// The 68000 and 68010: a 16-bit bus that ignores the low address bit of a word.
struct M68000 {
    static constexpr bool is_68020 = false;
    static constexpr int Cycles::*cycle_column = &Cycles::m68000;
    static constexpr u32 addr_mask = 0x00ffffff;

    static M68000Context state;

    static u16 fetch() {
        const u32 address = state.pc;
        state.pc += 2;
        return Bus16beA24::fetch_opcode<u16>(address);
    }

    template <typename T>
    static T read(u32 address) {
        if constexpr (is_long<T>) {
            const u16 high = Bus16beA24::read_word(address);
            return make_dword(high, Bus16beA24::read_word(address + 2));
        } else {
            return Bus16beA24::read<T>(address);
        }
    }

    template <typename T>
    static void write(u32 address, T data) {
        if constexpr (is_long<T>) {
            Bus16beA24::write_word(address, u16(data >> 16));
            Bus16beA24::write_word(address + 2, u16(data));
        } else {
            Bus16beA24::write<T>(address, data);
        }
    }

    // An operand that is addressed from the program counter.
    template <typename T>
    static T read_program(u32 address);

    static void jump(u32 target) {
        if (target & 1) [[unlikely]] {
            return address_error(target);
        }
        state.last_jump_target = target;
        state.pc = target & addr_mask;
    }

    static u32 return_address() { return (state.last_jump_target & ~addr_mask) | state.pc; }

    // An exception in place of the running instruction, and one that follows it.
    static void reject(Vector vector);
    static void trap(Vector vector);

    // Follows an instruction's write to the whole status register.
    static void after_sr_write();

    static void stop(u16 sr);
    static void return_from_exception();
    static void address_error(u32 target);
};

struct M68020Context : M68kCpuState {
    u32 addr_mask = 0;
    u32 irq_cycles = 0;  // spent on taking interrupts, and not charged yet
};

// The 68EC020 and 68020: a 32-bit bus that splits an unaligned operand, and no address errors.
struct M68020 {
    static constexpr bool is_68020 = true;
    static constexpr int Cycles::*cycle_column = &Cycles::m68020;

    static M68020Context state;

    static u16 fetch() {
        const u32 address = state.pc;
        const u32 aligned = address & ~3u;
        if (aligned != state.fetch_addr) {
            state.fetch_addr = aligned;
            state.fetch_data = Bus32beA32::fetch_opcode<u32>(aligned & state.addr_mask);
        }
        state.pc = address + 2;
        return u16(state.fetch_data >> (address & 2 ? 0 : 16));
    }

    template <typename T>
    static T read(u32 address);
    template <typename T>
    static void write(u32 address, T data);
    template <typename T>
    static T read_program(u32 address);

    static void jump(u32 target) { state.pc = target; }
    static u32 return_address() { return state.pc; }

    static void reject(Vector vector);
    static void trap(Vector vector);
    static void after_sr_write();
    static void stop(u16 sr);
    static void return_from_exception();
};

// A privileged instruction asks this before it fetches or touches anything.
template <typename Cpu>
[[nodiscard]] bool require_supervisor() {
    if (Cpu::state.s_bit) return true;
    Cpu::reject(privilege_violation_vector);
    return false;
}

// For the instructions that the 68000 lacks and all its successors have.
template <typename Cpu>
[[nodiscard]] bool require_68010() {
    if (Cpu::state.cpu_kind != CPU_M68000) return true;
    Cpu::reject(illegal_instruction_vector);
    return false;
}

}  // namespace vesk::m68k
