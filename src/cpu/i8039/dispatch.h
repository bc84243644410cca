// From opcode to operation, for the opcodes that the MCS-48 and the UPI-41 share. Each model's own
// `instruction<Op>` takes the opcodes it has differently, and leaves the rest to these.
#pragma once

#include "cpu/i8039/alu.h"
#include "cpu/i8039/instructions.h"
#include "cpu/opcode_pattern.h"

namespace vesk::i8039 {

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
    [[maybe_unused]] constexpr u32 expander = Cpu::expander_port + bits(Op, 0, 2);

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

    // The expander moves four bits at a time.
    else if constexpr (fits_pattern(Op, "000011pp")) cpu.a = in(expander) & 0x0f;  // MOVD A,Pp
    else if constexpr (fits_pattern(Op, "001111pp")) out(expander, cpu.a & 0x0f);  // MOVD Pp,A
    else if constexpr (fits_pattern(Op, "100011pp")) out(expander, in(expander) | (cpu.a & 0x0f));  // ORLD Pp,A
    else if constexpr (fits_pattern(Op, "100111pp")) out(expander, in(expander) & (cpu.a | 0xf0));  // ANLD Pp,A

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

}  // namespace vesk::i8039
