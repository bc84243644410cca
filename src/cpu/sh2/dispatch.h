// Decoding of the SH-2's 16-bit instructions: the top digit chooses a group, and further bits the
// instruction. Unused fields are ignored, and a word that is no instruction does nothing.
#pragma once

#include <bit>
#include <functional>

#include "cpu/sh2/instructions.h"

namespace vesk::sh2 {

[[gnu::always_inline]] inline void group_0(u16 word, u32& rn, u32& rm) {
    switch (bits(word, 0, 4)) {
    case 0x4: return store<u8>(R0 + rn, rm);            // MOV.B Rm,@(R0,Rn)
    case 0x5: return store<u16>(R0 + rn, rm);           // MOV.W Rm,@(R0,Rn)
    case 0x6: return store<u32>(R0 + rn, rm);           // MOV.L Rm,@(R0,Rn)
    case 0x7: return multiply_low(rn, rm);              // MUL.L
    case 0xc: rn = load<u8>(R0 + rm); return;           // MOV.B @(R0,Rm),Rn
    case 0xd: rn = load<u16>(R0 + rm); return;          // MOV.W @(R0,Rm),Rn
    case 0xe: rn = load<u32>(R0 + rm); return;          // MOV.L @(R0,Rm),Rn
    case 0xf: return multiply_accumulate<u32>(rn, rm);  // MAC.L
    }
    switch (bits(word, 0, 6)) {
    case 0x02: rn = cpu.sr; break;                     // STC SR,Rn
    case 0x12: rn = cpu.gbr; break;                    // STC GBR,Rn
    case 0x22: rn = cpu.vbr; break;                    // STC VBR,Rn
    case 0x03: delayed_call(pc_base() + rn); break;    // BSRF
    case 0x23: delayed_branch(pc_base() + rn); break;  // BRAF
    case 0x08: set_t(false); break;                    // CLRT
    case 0x18: set_t(true); break;                     // SETT
    case 0x28: set_mac(0); break;                      // CLRMAC
    case 0x19: start_division(false, false); break;    // DIV0U
    case 0x29: rn = flag(SR_T); break;                 // MOVT
    case 0x0a: rn = cpu.mach; break;                   // STS MACH,Rn
    case 0x1a: rn = cpu.macl; break;                   // STS MACL,Rn
    case 0x2a: rn = cpu.pr; break;                     // STS PR,Rn
    case 0x0b: delayed_branch(target(cpu.pr)); break;  // RTS
    case 0x1b: sleep(); break;                         // SLEEP
    case 0x2b: return_from_exception(); break;         // RTE
    }
}

[[gnu::always_inline]] inline void group_2(u16 word, u32& rn, u32 rm) {
    switch (bits(word, 0, 4)) {
    case 0x0: store<u8>(rn, rm); break;                                 // MOV.B Rm,@Rn
    case 0x1: store<u16>(rn, rm); break;                                // MOV.W Rm,@Rn
    case 0x2: store<u32>(rn, rm); break;                                // MOV.L Rm,@Rn
    case 0x4: store_predecrement<u8>(rn, rm); break;                    // MOV.B Rm,@-Rn
    case 0x5: store_predecrement<u16>(rn, rm); break;                   // MOV.W Rm,@-Rn
    case 0x6: store_predecrement<u32>(rn, rm); break;                   // MOV.L Rm,@-Rn
    case 0x7: start_division(is_negative(rn), is_negative(rm)); break;  // DIV0S
    case 0x8: set_t((rn & rm) == 0); break;                             // TST
    case 0x9: rn &= rm; break;                                          // AND
    case 0xa: rn ^= rm; break;                                          // XOR
    case 0xb: rn |= rm; break;                                          // OR
    case 0xc: set_t(has_zero_byte(rn ^ rm)); break;                     // CMP/STR
    case 0xd: rn = rm << 16 | rn >> 16; break;                          // XTRCT
    case 0xe: cpu.macl = u32{u16(rn)} * u16(rm); break;                 // MULU.W
    case 0xf: cpu.macl = i16(rn) * i16(rm); break;                      // MULS.W
    }
}

[[gnu::always_inline]] inline void group_3(u16 word, u32& rn, const u32& rm) {
    switch (bits(word, 0, 4)) {
    case 0x0: set_t(rn == rm); break;                                    // CMP/EQ
    case 0x2: set_t(rn >= rm); break;                                    // CMP/HS
    case 0x3: set_t(i32(rn) >= i32(rm)); break;                          // CMP/GE
    case 0x4: division_step(rn, rm); break;                              // DIV1
    case 0x5: multiply_long(rn, rm); break;                              // DMULU.L
    case 0x6: set_t(rn > rm); break;                                     // CMP/HI
    case 0x7: set_t(i32(rn) > i32(rm)); break;                           // CMP/GT
    case 0x8: rn -= rm; break;                                           // SUB
    case 0xa: rn = with_carry(alu_subtract(rn, rm, flag(SR_T))); break;  // SUBC
    case 0xb: rn = with_overflow(alu_subtract(rn, rm)); break;           // SUBV
    case 0xc: rn += rm; break;                                           // ADD
    case 0xd: multiply_long(i32(rn), i32(rm)); break;                    // DMULS.L
    case 0xe: rn = with_carry(alu_add(rn, rm, flag(SR_T))); break;       // ADDC
    case 0xf: rn = with_overflow(alu_add(rn, rm)); break;                // ADDV
    }
}

[[gnu::always_inline]] inline void group_4(u16 word, u32& rn, u32& rm) {
    if (bits(word, 0, 4) == 0xf) return multiply_accumulate<u16>(rn, rm);  // MAC.W

    switch (bits(word, 0, 6)) {
    case 0x00:                                                // SHLL
    case 0x20: rn = shift_left(rn, false); break;             // SHAL
    case 0x01: rn = shift_right(rn, false); break;            // SHLR
    case 0x21: rn = shift_right(rn, is_negative(rn)); break;  // SHAR
    case 0x04: rn = shift_left(rn, is_negative(rn)); break;   // ROTL
    case 0x24: rn = shift_left(rn, flag(SR_T)); break;        // ROTCL
    case 0x05: rn = shift_right(rn, bit(rn, 0)); break;       // ROTR
    case 0x25: rn = shift_right(rn, flag(SR_T)); break;       // ROTCR
    case 0x08: rn <<= 2; break;                               // SHLL2
    case 0x18: rn <<= 8; break;                               // SHLL8
    case 0x28: rn <<= 16; break;                              // SHLL16
    case 0x09: rn >>= 2; break;                               // SHLR2
    case 0x19: rn >>= 8; break;                               // SHLR8
    case 0x29: rn >>= 16; break;                              // SHLR16

    case 0x10: decrement_and_test(rn); break;      // DT
    case 0x11: set_t(i32(rn) >= 0); break;         // CMP/PZ
    case 0x15: set_t(i32(rn) > 0); break;          // CMP/PL
    case 0x0b: delayed_call(target(rn)); break;    // JSR
    case 0x1b: test_and_set(rn); break;            // TAS.B
    case 0x2b: delayed_branch(target(rn)); break;  // JMP

    case 0x02: push(rn, cpu.mach); break;         // STS.L MACH,@-Rn
    case 0x12: push(rn, cpu.macl); break;         // STS.L MACL,@-Rn
    case 0x22: push(rn, cpu.pr); break;           // STS.L PR,@-Rn
    case 0x03: push_control(rn, cpu.sr); break;   // STC.L SR,@-Rn
    case 0x13: push_control(rn, cpu.gbr); break;  // STC.L GBR,@-Rn
    case 0x23: push_control(rn, cpu.vbr); break;  // STC.L VBR,@-Rn
    case 0x06: cpu.mach = pop(rn); break;         // LDS.L @Rn+,MACH
    case 0x16: cpu.macl = pop(rn); break;         // LDS.L @Rn+,MACL
    case 0x26: cpu.pr = pop(rn); break;           // LDS.L @Rn+,PR
    case 0x07: set_sr(pop_control(rn)); break;    // LDC.L @Rn+,SR
    case 0x17: cpu.gbr = pop_control(rn); break;  // LDC.L @Rn+,GBR
    case 0x27: cpu.vbr = pop_control(rn); break;  // LDC.L @Rn+,VBR
    case 0x0a: cpu.mach = rn; break;              // LDS Rn,MACH
    case 0x1a: cpu.macl = rn; break;              // LDS Rn,MACL
    case 0x2a: cpu.pr = rn; break;                // LDS Rn,PR
    case 0x0e: set_sr(rn); break;                 // LDC Rn,SR
    case 0x1e: cpu.gbr = rn; break;               // LDC Rn,GBR
    case 0x2e: cpu.vbr = rn; break;               // LDC Rn,VBR
    }
}

// Gives the new Rn.
[[gnu::always_inline]] inline u32 group_6(u16 word, u32& rm) {
    switch (bits(word, 0, 4)) {
    case 0x0: return load<u8>(rm);                                      // MOV.B @Rm,Rn
    case 0x1: return load<u16>(rm);                                     // MOV.W @Rm,Rn
    case 0x2: return load<u32>(rm);                                     // MOV.L @Rm,Rn
    case 0x3: return rm;                                                // MOV Rm,Rn
    case 0x4: return load_and_advance<u8>(rm);                          // MOV.B @Rm+,Rn
    case 0x5: return load_and_advance<u16>(rm);                         // MOV.W @Rm+,Rn
    case 0x6: return load_and_advance<u32>(rm);                         // MOV.L @Rm+,Rn
    case 0x7: return ~rm;                                               // NOT
    case 0x8: return with_bits(rm, 0, 16, std::rotl(u16(rm), 8));       // SWAP.B
    case 0x9: return std::rotl(rm, 16);                                 // SWAP.W
    case 0xa: return with_carry(alu_subtract<u32>(0, rm, flag(SR_T)));  // NEGC
    case 0xb: return 0 - rm;                                            // NEG
    case 0xc: return u8(rm);                                            // EXTU.B
    case 0xd: return u16(rm);                                           // EXTU.W
    case 0xe: return i8(rm);                                            // EXTS.B
    default: return i16(rm);                                            // EXTS.W
    }
}

[[gnu::always_inline]] inline void group_8(u16 word, u32 rm) {
    const u32 index = bits(word, 0, 4);
    switch (bits(word, 8, 4)) {
    case 0x0: store<u8>(rm + index, R0); break;                 // MOV.B R0,@(disp,Rm)
    case 0x1: store<u16>(rm + 2 * index, R0); break;            // MOV.W R0,@(disp,Rm)
    case 0x4: R0 = load<u8>(rm + index); break;                 // MOV.B @(disp,Rm),R0
    case 0x5: R0 = load<u16>(rm + 2 * index); break;            // MOV.W @(disp,Rm),R0
    case 0x8: set_t(i32(R0) == i8(word)); break;                // CMP/EQ #imm,R0
    case 0x9: branch_if(flag(SR_T), i8(word)); break;           // BT
    case 0xb: branch_if(!flag(SR_T), i8(word)); break;          // BF
    case 0xd: delayed_branch_if(flag(SR_T), i8(word)); break;   // BT/S
    case 0xf: delayed_branch_if(!flag(SR_T), i8(word)); break;  // BF/S
    }
}

[[gnu::always_inline]] inline void group_c(u16 word) {
    const u32 operand = low_byte(word);
    switch (bits(word, 8, 4)) {
    case 0x0: store<u8>(cpu.gbr + operand, R0); break;          // MOV.B R0,@(disp,GBR)
    case 0x1: store<u16>(cpu.gbr + 2 * operand, R0); break;     // MOV.W R0,@(disp,GBR)
    case 0x2: store<u32>(cpu.gbr + 4 * operand, R0); break;     // MOV.L R0,@(disp,GBR)
    case 0x3: trap(operand); break;                             // TRAPA
    case 0x4: R0 = load<u8>(cpu.gbr + operand); break;          // MOV.B @(disp,GBR),R0
    case 0x5: R0 = load<u16>(cpu.gbr + 2 * operand); break;     // MOV.W @(disp,GBR),R0
    case 0x6: R0 = load<u32>(cpu.gbr + 4 * operand); break;     // MOV.L @(disp,GBR),R0
    case 0x7: R0 = cpu.ea = literal_address(operand); break;    // MOVA
    case 0x8: set_t((R0 & operand) == 0); break;                // TST #imm,R0
    case 0x9: R0 &= operand; break;                             // AND #imm,R0
    case 0xa: R0 ^= operand; break;                             // XOR #imm,R0
    case 0xb: R0 |= operand; break;                             // OR #imm,R0
    case 0xc: test_gbr_byte(operand); break;                    // TST.B
    case 0xd: modify_gbr_byte(std::bit_and(), operand); break;  // AND.B
    case 0xe: modify_gbr_byte(std::bit_xor(), operand); break;  // XOR.B
    case 0xf: modify_gbr_byte(std::bit_or(), operand); break;   // OR.B
    }
}

[[gnu::always_inline]] inline void run_instruction(u16 word) {
    u32& rn = cpu.r[bits(word, 8, 4)];
    u32& rm = cpu.r[bits(word, 4, 4)];
    switch (bits(word, 12, 4)) {
    case 0x0: group_0(word, rn, rm); break;
    case 0x1: store<u32>(rn + 4 * bits(word, 0, 4), rm); break;  // MOV.L Rm,@(disp,Rn)
    case 0x2: group_2(word, rn, rm); break;
    case 0x3: group_3(word, rn, rm); break;
    case 0x4: group_4(word, rn, rm); break;
    case 0x5: rn = load<u32>(rm + 4 * bits(word, 0, 4)); break;  // MOV.L @(disp,Rm),Rn
    case 0x6: rn = group_6(word, rm); break;
    case 0x7: rn += i8(word); break;  // ADD #imm,Rn
    case 0x8: group_8(word, rm); break;
    case 0x9: rn = load<u16>(pc_base() + 2 * low_byte(word)); break;        // MOV.W @(disp,PC),Rn
    case 0xa: branch_always(sign_extend(word, 12)); break;                  // BRA
    case 0xb: delayed_call(relative_target(sign_extend(word, 12))); break;  // BSR
    case 0xc: group_c(word); break;
    case 0xd: rn = load<u32>(literal_address(low_byte(word))); break;  // MOV.L @(disp,PC),Rn
    case 0xe: rn = i8(word); break;                                    // MOV #imm,Rn
    }
}

}  // namespace vesk::sh2
