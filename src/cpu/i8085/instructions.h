// The instruction set that the 8080 and 8085A share. RIM and SIM are not emulated.
#pragma once

#include "cpu/i8085/alu.h"
#include "cpu/i8085/interrupts.h"
#include "cpu/opcode_pattern.h"

namespace vesk::i8085 {

// A conditional instruction costs this when its condition fails.
// clang-format off
inline constexpr u8 cycles_of[256] = {
     4, 10,  7,  5,  5,  5,  7,  4,  4, 10,  7,  5,  5,  5,  7,  4,  // 0x
     8, 10,  7,  5,  5,  5,  7,  4,  7, 10,  7,  5,  5,  5,  7,  4,  // 1x
     7, 10, 16,  5,  5,  5,  7,  4,  7, 10, 16,  5,  5,  5,  7,  4,  // 2x
     4, 10, 13,  5, 10, 10, 10,  4,  7, 10, 13,  5,  5,  5,  7,  4,  // 3x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 4x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 5x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 6x
     7,  7,  7,  7,  7,  7,  4,  7,  5,  5,  5,  5,  5,  5,  7,  5,  // 7x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 8x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 9x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Ax
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Bx
     5, 10,  7, 10, 11, 11,  7, 11,  5, 10,  7,  4, 11, 17,  7, 11,  // Cx
     5, 10,  7, 10, 11, 11,  7, 11,  5,  4,  7, 10, 11,  4,  7, 11,  // Dx
     5, 10,  7, 18, 11, 11,  7, 11,  5,  5,  7,  4, 11,  4,  7, 11,  // Ex
     5, 10,  7,  4, 11, 11,  7, 11,  5,  5,  7,  4, 11,  4,  7, 11,  // Fx
};
// clang-format on

inline constexpr int taken_jump_cycles = 3;
inline constexpr int taken_call_cycles = 6;
inline constexpr int taken_return_cycles = 6;

// --- The fields of an opcode ---

enum Operand { B, C, D, E, H, L, M, A };  // M is the byte at HL

inline constexpr u16* pairs[] = {&cpu.bc, &cpu.de, &cpu.hl, &cpu.sp};
inline constexpr u16* stacked_pairs[] = {&cpu.bc, &cpu.de, &cpu.hl, &cpu.af};

template <Operand R>
inline u8& byte_register() {
    if (R == A) return cpu.a();
    return R % 2 == 0 ? high_half(*pairs[R / 2]) : low_half(*pairs[R / 2]);
}

template <Operand R>
inline u8 load() {
    return R == M ? read(cpu.hl) : byte_register<R>();
}

template <Operand R>
inline void store(u8 value) {
    if (R == M) {
        write(cpu.hl, value);
    } else {
        byte_register<R>() = value;
    }
}

// NZ, Z, NC, C, PO, PE, P, M.
inline bool holds(unsigned condition) {
    constexpr u8 flags[] = {FLAG_Z, FLAG_C, FLAG_P, FLAG_S};
    return cpu.flag(flags[condition / 2]) == bit(condition, 0);
}

// --- Instructions of more than one step ---

inline void jump_if(bool taken) {
    if (taken) {
        i8085_icount -= taken_jump_cycles;
        cpu.pc = fetch_operand16();
    } else {
        cpu.pc += 2;
    }
}

inline void call_if(bool taken) {
    if (taken) {
        i8085_icount -= taken_call_cycles;
        call(fetch_operand16());
    } else {
        cpu.pc += 2;
    }
}

inline void return_if(bool taken) {
    if (!taken) return;
    i8085_icount -= taken_return_cycles;
    cpu.pc = pop();
}

inline void exchange_hl_with_stack() {
    const u16 top = pop();
    push(cpu.hl);
    cpu.hl = top;
}

inline void halt() {
    --cpu.pc;
    cpu.halt = 1;
    if (i8085_icount > 0) i8085_icount = 0;
}

// The twelve opcodes that have no line do nothing.
template <u8 Op>
void instruction() {
    constexpr unsigned field = bits(Op, 3, 3);
    [[maybe_unused]] constexpr auto target = Operand(field);
    [[maybe_unused]] constexpr auto source = Operand(bits(Op, 0, 3));
    [[maybe_unused]] constexpr auto operation = Operation(field);
    [[maybe_unused]] u16& pair = *pairs[field / 2];
    [[maybe_unused]] u16& stacked_pair = *stacked_pairs[field / 2];

    i8085_icount -= cycles_of[Op];

    // clang-format off
    if constexpr (fits_pattern(Op, "00pp0001")) pair = fetch_operand16();                     // LXI
    else if constexpr (fits_pattern(Op, "000p0010")) write(pair, cpu.a());                    // STAX
    else if constexpr (fits_pattern(Op, "000p1010")) cpu.a() = read(pair);                    // LDAX
    else if constexpr (fits_pattern(Op, "00pp0011")) increment_pair(pair);                    // INX
    else if constexpr (fits_pattern(Op, "00pp1011")) decrement_pair(pair);                    // DCX
    else if constexpr (fits_pattern(Op, "00pp1001")) add_to_hl(pair);                         // DAD
    else if constexpr (fits_pattern(Op, "00ddd100")) store<target>(incremented(load<target>()));  // INR
    else if constexpr (fits_pattern(Op, "00ddd101")) store<target>(decremented(load<target>()));  // DCR
    else if constexpr (fits_pattern(Op, "00ddd110")) store<target>(fetch_operand());          // MVI
    else if constexpr (Op == 0x07) rotate_left(bit(cpu.a(), 7));                              // RLC
    else if constexpr (Op == 0x0f) rotate_right(bit(cpu.a(), 0));                             // RRC
    else if constexpr (Op == 0x17) rotate_left(cpu.flag(FLAG_C));                             // RAL
    else if constexpr (Op == 0x1f) rotate_right(cpu.flag(FLAG_C));                            // RAR
    else if constexpr (Op == 0x22) write16(fetch_operand16(), cpu.hl);                        // SHLD
    else if constexpr (Op == 0x27) decimal_adjust();                                          // DAA
    else if constexpr (Op == 0x2a) cpu.hl = read16(fetch_operand16());                        // LHLD
    else if constexpr (Op == 0x2f) complement();                                              // CMA
    else if constexpr (Op == 0x32) write(fetch_operand16(), cpu.a());                         // STA
    else if constexpr (Op == 0x37) set_carry(true);                                           // STC
    else if constexpr (Op == 0x3a) cpu.a() = read(fetch_operand16());                         // LDA
    else if constexpr (Op == 0x3f) set_carry(!cpu.flag(FLAG_C));                              // CMC

    else if constexpr (Op == 0x76) halt();                                                    // HLT
    else if constexpr (fits_pattern(Op, "01dddsss")) store<target>(load<source>());           // MOV
    else if constexpr (fits_pattern(Op, "10ooosss")) accumulate<operation>(load<source>());   // ADD...
    else if constexpr (fits_pattern(Op, "11ooo110")) accumulate<operation>(fetch_operand());  // ADI...

    else if constexpr (fits_pattern(Op, "11ccc000")) return_if(holds(field));                 // Rcc
    else if constexpr (fits_pattern(Op, "11ccc010")) jump_if(holds(field));                   // Jcc
    else if constexpr (fits_pattern(Op, "11ccc100")) call_if(holds(field));                   // Ccc
    else if constexpr (fits_pattern(Op, "11nnn111")) call(8 * field);                         // RST
    else if constexpr (fits_pattern(Op, "11pp0001")) stacked_pair = pop();                    // POP
    else if constexpr (fits_pattern(Op, "11pp0101")) push(stacked_pair);                      // PUSH
    else if constexpr (Op == 0xc3) cpu.pc = fetch_operand16();                                // JMP
    else if constexpr (Op == 0xc9) cpu.pc = pop();                                            // RET
    else if constexpr (Op == 0xcd) call(fetch_operand16());                                   // CALL
    else if constexpr (Op == 0xd3) port_write<u8>(fetch_operand(), cpu.a());                  // OUT
    else if constexpr (Op == 0xdb) cpu.a() = port_read<u8>(fetch_operand());                  // IN
    else if constexpr (Op == 0xe3) exchange_hl_with_stack();                                  // XTHL
    else if constexpr (Op == 0xe9) cpu.pc = cpu.hl;                                           // PCHL
    else if constexpr (Op == 0xeb) std::swap(cpu.de, cpu.hl);                                 // XCHG
    else if constexpr (Op == 0xf3) disable_interrupts();                                      // DI
    else if constexpr (Op == 0xf9) cpu.sp = cpu.hl;                                           // SPHL
    else if constexpr (Op == 0xfb) enable_interrupts();                                       // EI
    // clang-format on
}

inline constexpr auto handlers = handlers_by_opcode([]<u8 Op>() { return instruction<Op>; });

inline void i8085_run_opcode(u8 opcode) { handlers[opcode](); }

}  // namespace vesk::i8085
