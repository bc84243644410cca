// From the TMS32010's opcode to its operation, one line an opcode. Most choose by the high byte;
// those without an operand share one high byte and choose by the low five bits.
#pragma once

#include "cpu/tms32010/instructions.h"

namespace vesk::tms32010 {

inline void execute_without_operand(u16 opcode) {
    switch (bits(opcode, 0, 5)) {
    case 0x00: break;                           // NOP
    case 0x01: set_status(INTM, true); break;   // DINT
    case 0x02: set_status(INTM, false); break;  // EINT
    case 0x08: absolute(); break;               // ABS
    case 0x09: cpu.acc = 0; break;              // ZAC
    case 0x0a: set_status(OVM, false); break;   // ROVM
    case 0x0b: set_status(OVM, true); break;    // SOVM
    case 0x0c: call_accumulator(); break;       // CALA
    case 0x0d: return_from_call(); break;       // RET
    case 0x0e: cpu.acc = cpu.p; break;          // PAC
    case 0x0f: add(cpu.p); break;               // APAC
    case 0x10: subtract(cpu.p); break;          // SPAC
    case 0x1c: push_accumulator(); break;       // PUSH
    case 0x1d: pop_accumulator(); break;        // POP
    default: illegal(opcode); break;
    }
}

[[gnu::always_inline]] inline void execute_instruction(u16 op) {
    switch (high_byte(op)) {
    case 0x00 ... 0x0f: add(shifted_operand(op)); break;                            // ADD
    case 0x10 ... 0x1f: subtract(shifted_operand(op)); break;                       // SUB
    case 0x20 ... 0x2f: cpu.acc = shifted_operand(op); break;                       // LAC
    case 0x30 ... 0x31: store_ar(op); break;                                        // SAR
    case 0x38 ... 0x39: cpu.ar[bit(op, 8)] = operand(op); break;                    // LAR
    case 0x40 ... 0x47: store(op, port_read<u16>(port_address(op))); break;         // IN
    case 0x48 ... 0x4f: port_write<u16>(port_address(op), operand(op)); break;      // OUT
    case 0x50: store(op, cpu.acc); break;                                           // SACL
    case 0x58 ... 0x5f: store(op, cpu.acc << bits(op, 8, 3) >> 16); break;          // SACH
    case 0x60: set_acc_high(settle(alu_add(acc_high(), operand(op)))); break;       // ADDH
    case 0x61: add(operand(op)); break;                                             // ADDS
    case 0x62: set_acc_high(settle(alu_subtract(acc_high(), operand(op)))); break;  // SUBH
    case 0x63: subtract(operand(op)); break;                                        // SUBS
    case 0x64: subtract_conditionally(operand(op)); break;                          // SUBC
    case 0x65: cpu.acc = make_dword(operand(op), 0); break;                         // ZALH
    case 0x66: cpu.acc = operand(op); break;                                        // ZALS
    case 0x67: store(op, Memory::read_word(table_address())); break;                // TBLR
    case 0x68: operand_address(op); break;                                          // MAR, LARP
    case 0x69: move_up(op); break;                                                  // DMOV
    case 0x6a: cpu.t = operand(op); break;                                          // LT
    case 0x6b: load_t_and_accumulate(move_up(op)); break;                           // LTD
    case 0x6c: load_t_and_accumulate(operand(op)); break;                           // LTA
    case 0x6d: multiply(i16(operand(op))); break;                                   // MPY
    case 0x6e: set_status(DP, bit(op, 0)); break;                                   // LDPK
    case 0x6f: set_status(DP, bit(operand(op), 0)); break;                          // LDP
    case 0x70 ... 0x71: cpu.ar[bit(op, 8)] = low_byte(op); break;                   // LARK
    case 0x78: cpu.acc ^= operand(op); break;                                       // XOR
    case 0x79: cpu.acc &= operand(op); break;                                       // AND
    case 0x7a: cpu.acc |= operand(op); break;                                       // OR
    case 0x7b: load_status(op); break;                                              // LST
    case 0x7c: store_status(op); break;                                             // SST
    case 0x7d: Memory::write_word(table_address(), operand(op)); break;             // TBLW
    case 0x7e: cpu.acc = low_byte(op); break;                                       // LACK
    case 0x7f: execute_without_operand(op); break;
    case 0x80 ... 0x9f: multiply(i16(sign_extend(op, 13))); break;  // MPYK
    case 0xf4: branch_unless_ar_zero(); break;                      // BANZ
    case 0xf5: branch_on_overflow(); break;                         // BV
    case 0xf6: branch_if(cpu.bio_line); break;                      // BIOZ
    case 0xf8: call(branch_target()); break;                        // CALL
    case 0xf9: branch_if(true); break;                              // B
    case 0xfa: branch_if(i32(cpu.acc) < 0); break;                  // BLZ
    case 0xfb: branch_if(i32(cpu.acc) <= 0); break;                 // BLEZ
    case 0xfc: branch_if(i32(cpu.acc) > 0); break;                  // BGZ
    case 0xfd: branch_if(i32(cpu.acc) >= 0); break;                 // BGEZ
    case 0xfe: branch_if(cpu.acc != 0); break;                      // BNZ
    case 0xff: branch_if(cpu.acc == 0); break;                      // BZ
    default: illegal(op); break;
    }
}

}  // namespace vesk::tms32010
