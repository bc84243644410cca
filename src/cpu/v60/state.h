// The V60's registers and flags, and its view of memory and ports.
#pragma once

#include <array>

#include "core/bus.h"
#include "cpu/arithmetic.h"
#include "cpu/v60/v60.h"

namespace vesk::v60 {

using Memory = Bus16leA24;

inline constexpr unsigned GENERAL_REGISTERS = 32;
inline constexpr unsigned ALL_REGISTERS = V60_REG_ADTMR1;

inline constexpr u32 PSW_INTERRUPT_ENABLE = 1 << 18;
inline constexpr u32 PSW_INTERRUPT_STACK = 1 << 28;

struct V60Context {
    std::array<u32, ALL_REGISTERS> reg;

    // The flags live here. Those in the PSW are only as new as the last `v60_pack_psw`.
    bool flag_cy;
    bool flag_ov;
    bool flag_s;
    bool flag_z;

    u32 irq_state;
    bool nmi_state;
    bool halted;
    IrqAckCallback irq_callback;
    u32 ppc;
    u8 opcode;  // of the running instruction
};

inline V60Context cpu;
inline int v60_icount;

constexpr u32& named(V60RegisterNumber number) { return cpu.reg[number - V60_REG_R0]; }

inline constexpr u32& AP = named(V60_REG_AP);
inline constexpr u32& FP = named(V60_REG_FP);
inline constexpr u32& SP = named(V60_REG_SP);
inline constexpr u32& PC = named(V60_REG_PC);  // stays on the opcode while an instruction runs
inline constexpr u32& PSW = named(V60_REG_PSW);

// The register that the low five bits of an instruction's byte select.
inline u32& general(u32 field) { return cpu.reg[field % GENERAL_REGISTERS]; }

// --- Memory and ports ---

struct Ports {
    template <typename T>
    static T read(u32 port) {
        return port_read<T>(port);
    }

    template <typename T>
    static void write(u32 port, T value) {
        port_write(port, value);
    }
};

template <typename T>
using Half = std::conditional_t<sizeof(T) == 8, u32, std::conditional_t<sizeof(T) == 4, u16, u8>>;

// The bus carries a byte or an aligned halfword. Anything else goes in halves, the low one first.
template <typename T, typename Space = Memory>
T read(u32 address) {
    if constexpr (sizeof(T) == 1) {
        return Space::template read<u8>(address);
    } else {
        if (sizeof(T) == 2 && address % 2 == 0) return T(Space::template read<u16>(address));
        const T low = read<Half<T>, Space>(address);
        const T high = read<Half<T>, Space>(address + sizeof(T) / 2);
        return T(high << bit_count<Half<T>> | low);
    }
}

template <typename T, typename Space = Memory>
void write(u32 address, T value) {
    if constexpr (sizeof(T) == 1) {
        Space::write(address, value);
    } else if (sizeof(T) == 2 && address % 2 == 0) {
        Space::write(address, u16(value));
    } else {
        write<Half<T>, Space>(address, Half<T>(value));
        write<Half<T>, Space>(address + sizeof(T) / 2, Half<T>(value >> bit_count<Half<T>>));
    }
}

inline void push(u32 value) {
    SP -= 4;
    write(SP, value);
}

inline u32 pop() {
    const u32 value = read<u32>(SP);
    SP += 4;
    return value;
}

// --- Status ---

template <typename T>
constexpr auto as_signed(T value) {
    return std::make_signed_t<T>(value);
}

template <typename T>
T with_sign_and_zero(T value) {
    cpu.flag_s = is_negative(value);
    cpu.flag_z = value == 0;
    return value;
}

inline u32 v60_pack_psw() {
    PSW = with_bits(PSW, 0, 4, cpu.flag_cy << 3 | cpu.flag_ov << 2 | cpu.flag_s << 1 | cpu.flag_z);
    return PSW;
}

inline void unpack_flags() {
    cpu.flag_z = bit(PSW, 0);
    cpu.flag_s = bit(PSW, 1);
    cpu.flag_ov = bit(PSW, 2);
    cpu.flag_cy = bit(PSW, 3);
}

inline u32& stack_slot() { return named(PSW & PSW_INTERRUPT_STACK ? V60_REG_ISP : V60_REG_L0SP); }

inline void v60_write_psw(u32 value) {
    stack_slot() = SP;
    PSW = value;
    unpack_flags();
    SP = stack_slot();
}

// An odd code is the opposite of the even one before it.
inline bool condition(unsigned code) {
    const bool less = cpu.flag_s != cpu.flag_ov;
    const bool negated = bit(code, 0);
    switch (bits(code, 1, 3)) {
    case 0: return cpu.flag_ov != negated;
    case 1: return cpu.flag_cy != negated;
    case 2: return cpu.flag_z != negated;
    case 3: return (cpu.flag_cy || cpu.flag_z) != negated;
    case 4: return cpu.flag_s != negated;
    case 5: return !negated;
    case 6: return less != negated;
    default: return (less || cpu.flag_z) != negated;
    }
}

// Interrupts and traps alike stay on the stack that is in use.
inline void enter_vector(u32 vector, u32 return_address) {
    push(v60_pack_psw());
    push(return_address);
    PC = read<u32>(named(V60_REG_SBR) + 4 * vector);
}

// An instruction gives its length in bytes, or this if it has set the program counter.
inline constexpr u32 JUMPED = 0;

}  // namespace vesk::v60
