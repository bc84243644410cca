// What the MCS-48 and its relative the UPI-41 have in common: most registers and instructions.
//
// The instructions are templates over a `Cpu`: a struct derived from `Registers` that adds what
// differs between the two.
//
//     r(n)                               a register of the selected bank
//     read_ram(a), write_ram(a, v)       internal RAM, which ignores the address bits it lacks
//     push_pc(), pop_pc()                the latter gives the byte that holds the PSW's upper half
//     load_psw(v)
//     page_bits, memory_bank()           the program counter's page, and the bank that jumps enter
//     t0(), t1()                         the test inputs
//     end_interrupt(), illegal(opcode)
#pragma once

#include "core/bus.h"
#include "cpu/arithmetic.h"
#include "cpu/cpu_model.h"
#include "cpu/opcode_pattern.h"

namespace vesk::mcs48 {

using Memory = Bus8A16;

inline constexpr u8 PSW_CY = 0x80;
inline constexpr u8 PSW_AC = 0x40;
inline constexpr u8 PSW_F0 = 0x20;
inline constexpr u8 PSW_BS = 0x10;       // the register bank
inline constexpr u8 PSW_STACKED = 0xf0;  // pushed beside the program counter
inline constexpr u8 PSW_DEPTH = 0x07;    // of the stack

// Places in internal RAM.
inline constexpr u8 STACK_START = 8;
inline constexpr u8 BANK_1_START = 24;

inline constexpr u16 EXTERNAL_VECTOR = 3;
inline constexpr u16 TIMER_VECTOR = 7;

struct Registers {
    u16 prev_pc = 0, pc = 0;
    u8 a = 0;
    u8 psw = 0;
    bool f1 = false;
    bool timer_flag = false;  // set by an overflow, cleared by JTF
    IrqAckCallback irq_ack = nullptr;

    bool flag(u8 mask) const { return psw & mask; }
    void set_flag(u8 mask, bool set) { psw = (psw & ~mask) | flag_if(set, mask); }
    u8 bank_start() const { return flag(PSW_BS) ? BANK_1_START : 0; }
    u8 stacked_high_byte() const { return (psw & PSW_STACKED) | bits(pc, 8, 4); }

    u8 fetch_operand() { return Memory::fetch_argument<u8>(pc++); }

    u8 fetch_opcode() {
        prev_pc = pc;
        return Memory::fetch_opcode<u8>(pc++);
    }
};

template <auto& cpu, int N>
constexpr Register bank_register(int first, const char* format) {
    return reg(
        first + N, format, []() -> u32 { return cpu.r(N); },
        [](u32 value) { cpu.r(N) = u8(value); });
}

// R0-R7 for a register table, from number `first` on.
template <auto& cpu>
constexpr std::array<Register, 8> bank_registers(int first) {
    return {bank_register<cpu, 0>(first, "R0:%02X"), bank_register<cpu, 1>(first, "R1:%02X"),
            bank_register<cpu, 2>(first, "R2:%02X"), bank_register<cpu, 3>(first, "R3:%02X"),
            bank_register<cpu, 4>(first, "R4:%02X"), bank_register<cpu, 5>(first, "R5:%02X"),
            bank_register<cpu, 6>(first, "R6:%02X"), bank_register<cpu, 7>(first, "R7:%02X")};
}

inline constexpr WindowLayout window_layout = {
    {{0, 0, 80, 2}, {0, 3, 24, 19}, {25, 3, 55, 9}, {25, 13, 55, 9}, {0, 23, 80, 1}}};

inline u8 in(u32 port) { return port_read<u8>(port); }
inline void out(u32 port, u8 value) { port_write(port, value); }

// --- Arithmetic ---

inline void add(Registers& cpu, u8 value, bool carry) {
    const auto sum = alu_add(cpu.a, value, carry);
    cpu.a = sum.value;
    cpu.set_flag(PSW_CY, sum.carry);
    cpu.set_flag(PSW_AC, sum.half_carry());
}

inline void decimal_adjust(Registers& cpu) {
    const bool carry = cpu.flag(PSW_CY) || cpu.a > 0x99;
    if (cpu.flag(PSW_AC) || bits(cpu.a, 0, 4) > 9) cpu.a += 0x06;
    if (carry) cpu.a += 0x60;
    cpu.set_flag(PSW_CY, carry);
}

inline void rotate_left_through_carry(Registers& cpu) {
    const bool leaving = bit(cpu.a, 7);
    cpu.a = cpu.a << 1 | cpu.flag(PSW_CY);
    cpu.set_flag(PSW_CY, leaving);
}

inline void rotate_right_through_carry(Registers& cpu) {
    const bool leaving = bit(cpu.a, 0);
    cpu.a = cpu.a >> 1 | cpu.flag(PSW_CY) << 7;
    cpu.set_flag(PSW_CY, leaving);
}

// --- Flow ---

// An address within the page of the next instruction.
template <typename Cpu>
inline u16 in_page(const Cpu& cpu, u8 offset) {
    return (cpu.pc & Cpu::page_bits) | offset;
}

template <typename Cpu>
inline void jump_if(Cpu& cpu, bool taken) {
    const u8 offset = cpu.fetch_operand();
    if (taken) cpu.pc = in_page(cpu, offset);
}

template <typename Cpu>
inline void call(Cpu& cpu, u8 page) {
    const u8 offset = cpu.fetch_operand();
    cpu.push_pc();
    cpu.pc = cpu.memory_bank() | make_word(page, offset);
}

template <typename Cpu>
inline void return_and_restore(Cpu& cpu) {
    const u8 stacked = cpu.pop_pc() & PSW_STACKED;
    cpu.load_psw(stacked | (cpu.psw & ~PSW_STACKED));
    cpu.end_interrupt();
}

// --- Opcodes ---

// Most rows of the opcode map are one operation: on @R0 and @R1 in columns 0 and 1, on an immediate
// byte in column 3, and on R0-R7 in columns 8 to F.
template <u8 Op, typename Cpu>
struct Operand {
    Cpu& cpu;

    static constexpr bool is_register = fits_pattern(Op, "oooo1rrr");
    static constexpr bool is_indirect = fits_pattern(Op, "oooo000r");
    static constexpr bool is_immediate = fits_pattern(Op, "oooo0011");

    static constexpr bool variable_in(int row) {
        return Op >> 4 == row && (is_register || is_indirect);
    }
    static constexpr bool any_in(int row) {
        return variable_in(row) || (Op >> 4 == row && is_immediate);
    }

    u8 get() const {
        if (is_register) return cpu.r(Op & 7);
        return is_indirect ? cpu.read_ram(cpu.r(Op & 1)) : cpu.fetch_operand();
    }

    void set(u8 value) const {
        if (is_register) {
            cpu.r(Op & 7) = value;
        } else {
            cpu.write_ram(cpu.r(Op & 1), value);
        }
    }

    void exchange_with_a(u8 mask) const {
        const u8 value = get();
        set((value & ~mask) | (cpu.a & mask));
        cpu.a = (cpu.a & ~mask) | (value & mask);
    }
};

// For the opcodes that a model has not taken as its own.
template <u8 Op, typename Cpu>
inline void common_instruction(Cpu& cpu) {
    using X = Operand<Op, Cpu>;
    [[maybe_unused]] const X x{cpu};
    [[maybe_unused]] constexpr u8 field = bits(Op, 5, 3);
    [[maybe_unused]] constexpr u16 page_3 = 0x300;

    // clang-format off
    if constexpr (Op == 0x00) return;                                              // NOP
    else if constexpr (X::variable_in(0x1)) x.set(x.get() + 1);                    // INC x
    else if constexpr (X::variable_in(0x2)) x.exchange_with_a(0xff);               // XCH A,x
    else if constexpr (fits_pattern(Op, "0011000r")) x.exchange_with_a(0x0f);      // XCHD A,@Rr
    else if constexpr (X::any_in(0x4)) cpu.a |= x.get();                           // ORL A,x
    else if constexpr (X::any_in(0x5)) cpu.a &= x.get();                           // ANL A,x
    else if constexpr (X::any_in(0xd)) cpu.a ^= x.get();                           // XRL A,x
    else if constexpr (X::variable_in(0x6) || Op == 0x03) add(cpu, x.get(), false);             // ADD A,x
    else if constexpr (X::variable_in(0x7) || Op == 0x13) add(cpu, x.get(), cpu.flag(PSW_CY));  // ADDC A,x
    else if constexpr (X::variable_in(0xf) || Op == 0x23) cpu.a = x.get();         // MOV A,x
    else if constexpr (X::variable_in(0xa)) x.set(cpu.a);                          // MOV x,A
    else if constexpr (X::variable_in(0xb)) x.set(cpu.fetch_operand());            // MOV x,#n
    else if constexpr (fits_pattern(Op, "11001rrr")) --cpu.r(Op & 7);              // DEC Rr

    else if constexpr (Op == 0x07) --cpu.a;                                        // DEC A
    else if constexpr (Op == 0x17) ++cpu.a;                                        // INC A
    else if constexpr (Op == 0x27) cpu.a = 0;                                      // CLR A
    else if constexpr (Op == 0x37) cpu.a = ~cpu.a;                                 // CPL A
    else if constexpr (Op == 0x47) cpu.a = std::rotl(cpu.a, 4);                    // SWAP A
    else if constexpr (Op == 0x57) decimal_adjust(cpu);                            // DA A
    else if constexpr (Op == 0x67) rotate_right_through_carry(cpu);                // RRC A
    else if constexpr (Op == 0x77) cpu.a = std::rotr(cpu.a, 1);                    // RR A
    else if constexpr (Op == 0xe7) cpu.a = std::rotl(cpu.a, 1);                    // RL A
    else if constexpr (Op == 0xf7) rotate_left_through_carry(cpu);                 // RLC A
    else if constexpr (Op == 0xa3) cpu.a = Memory::read_byte(in_page(cpu, cpu.a)); // MOVP A,@A
    else if constexpr (Op == 0xe3) cpu.a = Memory::read_byte(page_3 | cpu.a);      // MOVP3 A,@A

    else if constexpr (Op == 0x97) cpu.psw &= ~PSW_CY;                             // CLR C
    else if constexpr (Op == 0xa7) cpu.psw ^= PSW_CY;                              // CPL C
    else if constexpr (Op == 0x85) cpu.psw &= ~PSW_F0;                             // CLR F0
    else if constexpr (Op == 0x95) cpu.psw ^= PSW_F0;                              // CPL F0
    else if constexpr (Op == 0xa5) cpu.f1 = false;                                 // CLR F1
    else if constexpr (Op == 0xb5) cpu.f1 = !cpu.f1;                               // CPL F1
    else if constexpr (Op == 0xc5) cpu.load_psw(cpu.psw & ~PSW_BS);                // SEL RB0
    else if constexpr (Op == 0xd5) cpu.load_psw(cpu.psw | PSW_BS);                 // SEL RB1
    else if constexpr (Op == 0xc7) cpu.a = cpu.psw;                                // MOV A,PSW
    else if constexpr (Op == 0xd7) cpu.load_psw(cpu.a);                            // MOV PSW,A

    else if constexpr (fits_pattern(Op, "ppp10100")) call(cpu, field);             // CALL
    else if constexpr (Op == 0x83) cpu.pop_pc();                                   // RET
    else if constexpr (Op == 0x93) return_and_restore(cpu);                        // RETR
    else if constexpr (Op == 0xb3) cpu.pc = in_page(cpu, Memory::read_byte(in_page(cpu, cpu.a)));  // JMPP @A
    else if constexpr (fits_pattern(Op, "11101rrr")) jump_if(cpu, --cpu.r(Op & 7) != 0);           // DJNZ Rr
    else if constexpr (fits_pattern(Op, "bbb10010")) jump_if(cpu, bit(cpu.a, field));              // JBb
    else if constexpr (Op == 0x16) jump_if(cpu, std::exchange(cpu.timer_flag, false));             // JTF
    else if constexpr (Op == 0x26) jump_if(cpu, !cpu.t0());                        // JNT0
    else if constexpr (Op == 0x36) jump_if(cpu, cpu.t0());                         // JT0
    else if constexpr (Op == 0x46) jump_if(cpu, !cpu.t1());                        // JNT1
    else if constexpr (Op == 0x56) jump_if(cpu, cpu.t1());                         // JT1
    else if constexpr (Op == 0x76) jump_if(cpu, cpu.f1);                           // JF1
    else if constexpr (Op == 0x96) jump_if(cpu, cpu.a != 0);                       // JNZ
    else if constexpr (Op == 0xb6) jump_if(cpu, cpu.flag(PSW_F0));                 // JF0
    else if constexpr (Op == 0xc6) jump_if(cpu, cpu.a == 0);                       // JZ
    else if constexpr (Op == 0xe6) jump_if(cpu, !cpu.flag(PSW_CY));                // JNC
    else if constexpr (Op == 0xf6) jump_if(cpu, cpu.flag(PSW_CY));                 // JC
    else cpu.illegal(Op);
    // clang-format on
}

}  // namespace vesk::mcs48
