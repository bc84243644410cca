// From opcode to operation, for the 8080 and 8085A alike.
#pragma once

#include "cpu/i8085/instructions.h"
#include "cpu/opcode_pattern.h"

namespace vesk::i8085 {

// The opcodes that have no line do nothing, and RIM and SIM do nothing on the 8080.
template <u8 Op>
void instruction() {
    // The middle three bits serve as destination, condition, arithmetic operation or restart
    // number, depending on the group that the opcode belongs to. For RST, 0xdf holds 3 here and
    // calls 8 * 3 = 0x18.
    constexpr unsigned field = bits(Op, 3, 3);
    [[maybe_unused]] constexpr auto target = Operand(field);
    // The low three bits name the source: 0x78 is 01 111 000, so target 7 and source 0. HLT, 0x76,
    // also fits the pattern of MOV and has to be tested before it.
    [[maybe_unused]] constexpr auto source = Operand(bits(Op, 0, 3));
    // The cast relies on `Operation` listing its values in opcode order. 0x90 holds 2 and selects
    // SUB; the immediate form 0xfe holds 7 and selects CMP.
    [[maybe_unused]] constexpr auto operation = Operation(field);
    // Halving drops bit 3, which tells INX from DCX, and leaves the pair number: 0x29 has field 5
    // and so pair 2. The reference is bound for every opcode, even one without a pair, so all four
    // entries must point to something.
    [[maybe_unused]] u16& pair = *pairs[field / 2];
    // PUSH and POP have their own list of pairs. PUSH PSW is caught by its own line before the
    // general one, because it pushes `program_status()`; POP has no such exception, and 0xf1
    // writes through entry 3.
    [[maybe_unused]] u16& stacked_pair = *stacked_pairs[field / 2];

    // Charged before the operation, also for opcodes that do nothing. For conditional instructions
    // this is the price of a failed condition: Jcc costs 7 here, and `taken_jump_cycles` makes it
    // 10; Ccc costs 11, and `taken_call_cycles` makes it 17.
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
    else if constexpr (Op == 0x20) read_interrupt_masks_8085();                              // RIM
    else if constexpr (Op == 0x22) write16(fetch_operand16(), cpu.hl);                        // SHLD
    else if constexpr (Op == 0x27) decimal_adjust();                                          // DAA
    else if constexpr (Op == 0x2a) cpu.hl = read16(fetch_operand16());                        // LHLD
    else if constexpr (Op == 0x2f) complement();                                              // CMA
    else if constexpr (Op == 0x30) set_interrupt_masks_8085();                               // SIM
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
    else if constexpr (Op == 0xf5) push(cpu.program_status());                                // PUSH PSW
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

// Each entry is a separate instance of `instruction`, in which the chain of conditions has been
// settled at compile time. Running an opcode therefore costs one indirect call and no decoding.
// The first line that fits wins, so a special case must stay above the pattern that includes it.
inline constexpr auto handlers = handlers_by_opcode([]<u8 Op>() { return instruction<Op>; });

// Takes the opcode as an argument and does not fetch it, so the caller must have done that
// already. The table covers every value of a byte, so no range check is needed.
inline void i8085_run_opcode(u8 opcode) { handlers[opcode](); }

}  // namespace vesk::i8085
