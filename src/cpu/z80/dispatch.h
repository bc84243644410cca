// The unprefixed opcodes of the Z80 and Z180, one to a line.
#pragma once

#include "cpu/z80/dispatch_prefixed.h"

namespace vesk::z80 {

// The opcode has been fetched and its cost charged.
template <typename Cpu>
[[gnu::always_inline]] inline void execute_main(Cpu& cpu, u8 opcode) {
    // clang-format off
    switch (opcode) {
    case 0x00: break;                                                   // NOP
    case 0x01: cpu.bc = fetch_operand16(cpu); break;                    // LD BC,nn
    case 0x02: write(cpu, cpu.bc, cpu.a()); break;                      // LD (BC),A
    case 0x03: ++cpu.bc; break;                                         // INC BC
    case 0x04: increment(cpu, cpu.b()); break;                          // INC B
    case 0x05: decrement(cpu, cpu.b()); break;                          // DEC B
    case 0x06: cpu.b() = fetch_operand(cpu); break;                     // LD B,n
    case 0x07: rotate_accumulator<RLC>(cpu); break;                     // RLCA
    case 0x08: std::swap(cpu.af, cpu.af2); break;                       // EX AF,AF'
    case 0x09: add16(cpu, cpu.hl, cpu.bc); break;                       // ADD HL,BC
    case 0x0a: cpu.a() = read(cpu, cpu.bc); break;                      // LD A,(BC)
    case 0x0b: count_down(cpu, opcode, cpu.bc); break;                  // DEC BC
    case 0x0c: increment(cpu, cpu.c()); break;                          // INC C
    case 0x0d: decrement(cpu, cpu.c()); break;                          // DEC C
    case 0x0e: cpu.c() = fetch_operand(cpu); break;                     // LD C,n
    case 0x0f: rotate_accumulator<RRC>(cpu); break;                     // RRCA

    case 0x10: branch_if(cpu, opcode, --cpu.b() != 0); break;           // DJNZ e
    case 0x11: cpu.de = fetch_operand16(cpu); break;                    // LD DE,nn
    case 0x12: write(cpu, cpu.de, cpu.a()); break;                      // LD (DE),A
    case 0x13: ++cpu.de; break;                                         // INC DE
    case 0x14: increment(cpu, cpu.d()); break;                          // INC D
    case 0x15: decrement(cpu, cpu.d()); break;                          // DEC D
    case 0x16: cpu.d() = fetch_operand(cpu); break;                     // LD D,n
    case 0x17: rotate_accumulator<RL>(cpu); break;                      // RLA
    case 0x18: jump_unconditionally(cpu, OP_JR); break;                 // JR e
    case 0x19: add16(cpu, cpu.hl, cpu.de); break;                       // ADD HL,DE
    case 0x1a: cpu.a() = read(cpu, cpu.de); break;                      // LD A,(DE)
    case 0x1b: count_down(cpu, opcode, cpu.de); break;                  // DEC DE
    case 0x1c: increment(cpu, cpu.e()); break;                          // INC E
    case 0x1d: decrement(cpu, cpu.e()); break;                          // DEC E
    case 0x1e: cpu.e() = fetch_operand(cpu); break;                     // LD E,n
    case 0x1f: rotate_accumulator<RR>(cpu); break;                      // RRA

    case 0x20: branch_if(cpu, opcode, !cpu.flag(FLAG_Z)); break;        // JR NZ,e
    case 0x21: cpu.hl = fetch_operand16(cpu); break;                    // LD HL,nn
    case 0x22: write16(cpu, fetch_operand16(cpu), cpu.hl); break;       // LD (nn),HL
    case 0x23: ++cpu.hl; break;                                         // INC HL
    case 0x24: increment(cpu, cpu.h()); break;                          // INC H
    case 0x25: decrement(cpu, cpu.h()); break;                          // DEC H
    case 0x26: cpu.h() = fetch_operand(cpu); break;                     // LD H,n
    case 0x27: decimal_adjust(cpu); break;                              // DAA
    case 0x28: branch_if(cpu, opcode, cpu.flag(FLAG_Z)); break;         // JR Z,e
    case 0x29: add16(cpu, cpu.hl, cpu.hl); break;                       // ADD HL,HL
    case 0x2a: cpu.hl = read16(cpu, fetch_operand16(cpu)); break;       // LD HL,(nn)
    case 0x2b: count_down(cpu, opcode, cpu.hl); break;                  // DEC HL
    case 0x2c: increment(cpu, cpu.l()); break;                          // INC L
    case 0x2d: decrement(cpu, cpu.l()); break;                          // DEC L
    case 0x2e: cpu.l() = fetch_operand(cpu); break;                     // LD L,n
    case 0x2f: complement(cpu); break;                                  // CPL

    case 0x30: branch_if(cpu, opcode, !cpu.flag(FLAG_C)); break;        // JR NC,e
    case 0x31: cpu.sp = fetch_operand16(cpu); break;                    // LD SP,nn
    case 0x32: write(cpu, fetch_operand16(cpu), cpu.a()); break;        // LD (nn),A
    case 0x33: ++cpu.sp; break;                                         // INC SP
    case 0x34: modify<increment>(cpu, cpu.hl); break;                   // INC (HL)
    case 0x35: modify<decrement>(cpu, cpu.hl); break;                   // DEC (HL)
    case 0x36: store_immediate(cpu, cpu.hl); break;                     // LD (HL),n
    case 0x37: set_carry(cpu); break;                                   // SCF
    case 0x38: branch_if(cpu, opcode, cpu.flag(FLAG_C)); break;         // JR C,e
    case 0x39: add16(cpu, cpu.hl, cpu.sp); break;                       // ADD HL,SP
    case 0x3a: cpu.a() = read(cpu, fetch_operand16(cpu)); break;        // LD A,(nn)
    case 0x3b: --cpu.sp; break;                                         // DEC SP
    case 0x3c: increment(cpu, cpu.a()); break;                          // INC A
    case 0x3d: decrement(cpu, cpu.a()); break;                          // DEC A
    case 0x3e: cpu.a() = fetch_operand(cpu); break;                     // LD A,n
    case 0x3f: complement_carry(cpu); break;                            // CCF

    case 0x40: break;                                                   // LD B,B
    case 0x41: cpu.b() = cpu.c(); break;                                // LD B,C
    case 0x42: cpu.b() = cpu.d(); break;                                // LD B,D
    case 0x43: cpu.b() = cpu.e(); break;                                // LD B,E
    case 0x44: cpu.b() = cpu.h(); break;                                // LD B,H
    case 0x45: cpu.b() = cpu.l(); break;                                // LD B,L
    case 0x46: cpu.b() = read(cpu, cpu.hl); break;                      // LD B,(HL)
    case 0x47: cpu.b() = cpu.a(); break;                                // LD B,A
    case 0x48: cpu.c() = cpu.b(); break;                                // LD C,B
    case 0x49: break;                                                   // LD C,C
    case 0x4a: cpu.c() = cpu.d(); break;                                // LD C,D
    case 0x4b: cpu.c() = cpu.e(); break;                                // LD C,E
    case 0x4c: cpu.c() = cpu.h(); break;                                // LD C,H
    case 0x4d: cpu.c() = cpu.l(); break;                                // LD C,L
    case 0x4e: cpu.c() = read(cpu, cpu.hl); break;                      // LD C,(HL)
    case 0x4f: cpu.c() = cpu.a(); break;                                // LD C,A

    case 0x50: cpu.d() = cpu.b(); break;                                // LD D,B
    case 0x51: cpu.d() = cpu.c(); break;                                // LD D,C
    case 0x52: break;                                                   // LD D,D
    case 0x53: cpu.d() = cpu.e(); break;                                // LD D,E
    case 0x54: cpu.d() = cpu.h(); break;                                // LD D,H
    case 0x55: cpu.d() = cpu.l(); break;                                // LD D,L
    case 0x56: cpu.d() = read(cpu, cpu.hl); break;                      // LD D,(HL)
    case 0x57: cpu.d() = cpu.a(); break;                                // LD D,A
    case 0x58: cpu.e() = cpu.b(); break;                                // LD E,B
    case 0x59: cpu.e() = cpu.c(); break;                                // LD E,C
    case 0x5a: cpu.e() = cpu.d(); break;                                // LD E,D
    case 0x5b: break;                                                   // LD E,E
    case 0x5c: cpu.e() = cpu.h(); break;                                // LD E,H
    case 0x5d: cpu.e() = cpu.l(); break;                                // LD E,L
    case 0x5e: cpu.e() = read(cpu, cpu.hl); break;                      // LD E,(HL)
    case 0x5f: cpu.e() = cpu.a(); break;                                // LD E,A

    case 0x60: cpu.h() = cpu.b(); break;                                // LD H,B
    case 0x61: cpu.h() = cpu.c(); break;                                // LD H,C
    case 0x62: cpu.h() = cpu.d(); break;                                // LD H,D
    case 0x63: cpu.h() = cpu.e(); break;                                // LD H,E
    case 0x64: break;                                                   // LD H,H
    case 0x65: cpu.h() = cpu.l(); break;                                // LD H,L
    case 0x66: cpu.h() = read(cpu, cpu.hl); break;                      // LD H,(HL)
    case 0x67: cpu.h() = cpu.a(); break;                                // LD H,A
    case 0x68: cpu.l() = cpu.b(); break;                                // LD L,B
    case 0x69: cpu.l() = cpu.c(); break;                                // LD L,C
    case 0x6a: cpu.l() = cpu.d(); break;                                // LD L,D
    case 0x6b: cpu.l() = cpu.e(); break;                                // LD L,E
    case 0x6c: cpu.l() = cpu.h(); break;                                // LD L,H
    case 0x6d: break;                                                   // LD L,L
    case 0x6e: cpu.l() = read(cpu, cpu.hl); break;                      // LD L,(HL)
    case 0x6f: cpu.l() = cpu.a(); break;                                // LD L,A

    case 0x70: write(cpu, cpu.hl, cpu.b()); break;                      // LD (HL),B
    case 0x71: write(cpu, cpu.hl, cpu.c()); break;                      // LD (HL),C
    case 0x72: write(cpu, cpu.hl, cpu.d()); break;                      // LD (HL),D
    case 0x73: write(cpu, cpu.hl, cpu.e()); break;                      // LD (HL),E
    case 0x74: write(cpu, cpu.hl, cpu.h()); break;                      // LD (HL),H
    case 0x75: write(cpu, cpu.hl, cpu.l()); break;                      // LD (HL),L
    case 0x76: halt(cpu); break;                                        // HALT
    case 0x77: write(cpu, cpu.hl, cpu.a()); break;                      // LD (HL),A
    case 0x78: cpu.a() = cpu.b(); break;                                // LD A,B
    case 0x79: cpu.a() = cpu.c(); break;                                // LD A,C
    case 0x7a: cpu.a() = cpu.d(); break;                                // LD A,D
    case 0x7b: cpu.a() = cpu.e(); break;                                // LD A,E
    case 0x7c: cpu.a() = cpu.h(); break;                                // LD A,H
    case 0x7d: cpu.a() = cpu.l(); break;                                // LD A,L
    case 0x7e: cpu.a() = read(cpu, cpu.hl); break;                      // LD A,(HL)
    case 0x7f: break;                                                   // LD A,A

    case 0x80: add(cpu, cpu.b()); break;                                // ADD A,B
    case 0x81: add(cpu, cpu.c()); break;                                // ADD A,C
    case 0x82: add(cpu, cpu.d()); break;                                // ADD A,D
    case 0x83: add(cpu, cpu.e()); break;                                // ADD A,E
    case 0x84: add(cpu, cpu.h()); break;                                // ADD A,H
    case 0x85: add(cpu, cpu.l()); break;                                // ADD A,L
    case 0x86: add(cpu, read(cpu, cpu.hl)); break;                      // ADD A,(HL)
    case 0x87: add(cpu, cpu.a()); break;                                // ADD A,A
    case 0x88: add_carry(cpu, cpu.b()); break;                          // ADC A,B
    case 0x89: add_carry(cpu, cpu.c()); break;                          // ADC A,C
    case 0x8a: add_carry(cpu, cpu.d()); break;                          // ADC A,D
    case 0x8b: add_carry(cpu, cpu.e()); break;                          // ADC A,E
    case 0x8c: add_carry(cpu, cpu.h()); break;                          // ADC A,H
    case 0x8d: add_carry(cpu, cpu.l()); break;                          // ADC A,L
    case 0x8e: add_carry(cpu, read(cpu, cpu.hl)); break;                // ADC A,(HL)
    case 0x8f: add_carry(cpu, cpu.a()); break;                          // ADC A,A

    case 0x90: subtract(cpu, cpu.b()); break;                           // SUB B
    case 0x91: subtract(cpu, cpu.c()); break;                           // SUB C
    case 0x92: subtract(cpu, cpu.d()); break;                           // SUB D
    case 0x93: subtract(cpu, cpu.e()); break;                           // SUB E
    case 0x94: subtract(cpu, cpu.h()); break;                           // SUB H
    case 0x95: subtract(cpu, cpu.l()); break;                           // SUB L
    case 0x96: subtract(cpu, read(cpu, cpu.hl)); break;                 // SUB (HL)
    case 0x97: subtract(cpu, cpu.a()); break;                           // SUB A
    case 0x98: subtract_carry(cpu, cpu.b()); break;                     // SBC A,B
    case 0x99: subtract_carry(cpu, cpu.c()); break;                     // SBC A,C
    case 0x9a: subtract_carry(cpu, cpu.d()); break;                     // SBC A,D
    case 0x9b: subtract_carry(cpu, cpu.e()); break;                     // SBC A,E
    case 0x9c: subtract_carry(cpu, cpu.h()); break;                     // SBC A,H
    case 0x9d: subtract_carry(cpu, cpu.l()); break;                     // SBC A,L
    case 0x9e: subtract_carry(cpu, read(cpu, cpu.hl)); break;           // SBC A,(HL)
    case 0x9f: subtract_carry(cpu, cpu.a()); break;                     // SBC A,A

    case 0xa0: logical_and(cpu, cpu.b()); break;                        // AND B
    case 0xa1: logical_and(cpu, cpu.c()); break;                        // AND C
    case 0xa2: logical_and(cpu, cpu.d()); break;                        // AND D
    case 0xa3: logical_and(cpu, cpu.e()); break;                        // AND E
    case 0xa4: logical_and(cpu, cpu.h()); break;                        // AND H
    case 0xa5: logical_and(cpu, cpu.l()); break;                        // AND L
    case 0xa6: logical_and(cpu, read(cpu, cpu.hl)); break;              // AND (HL)
    case 0xa7: logical_and(cpu, cpu.a()); break;                        // AND A
    case 0xa8: logical_xor(cpu, cpu.b()); break;                        // XOR B
    case 0xa9: logical_xor(cpu, cpu.c()); break;                        // XOR C
    case 0xaa: logical_xor(cpu, cpu.d()); break;                        // XOR D
    case 0xab: logical_xor(cpu, cpu.e()); break;                        // XOR E
    case 0xac: logical_xor(cpu, cpu.h()); break;                        // XOR H
    case 0xad: logical_xor(cpu, cpu.l()); break;                        // XOR L
    case 0xae: logical_xor(cpu, read(cpu, cpu.hl)); break;              // XOR (HL)
    case 0xaf: logical_xor(cpu, cpu.a()); break;                        // XOR A

    case 0xb0: logical_or(cpu, cpu.b()); break;                         // OR B
    case 0xb1: logical_or(cpu, cpu.c()); break;                         // OR C
    case 0xb2: logical_or(cpu, cpu.d()); break;                         // OR D
    case 0xb3: logical_or(cpu, cpu.e()); break;                         // OR E
    case 0xb4: logical_or(cpu, cpu.h()); break;                         // OR H
    case 0xb5: logical_or(cpu, cpu.l()); break;                         // OR L
    case 0xb6: logical_or(cpu, read(cpu, cpu.hl)); break;               // OR (HL)
    case 0xb7: logical_or(cpu, cpu.a()); break;                         // OR A
    case 0xb8: compare(cpu, cpu.b()); break;                            // CP B
    case 0xb9: compare(cpu, cpu.c()); break;                            // CP C
    case 0xba: compare(cpu, cpu.d()); break;                            // CP D
    case 0xbb: compare(cpu, cpu.e()); break;                            // CP E
    case 0xbc: compare(cpu, cpu.h()); break;                            // CP H
    case 0xbd: compare(cpu, cpu.l()); break;                            // CP L
    case 0xbe: compare(cpu, read(cpu, cpu.hl)); break;                  // CP (HL)
    case 0xbf: compare(cpu, cpu.a()); break;                            // CP A

    case 0xc0: return_if(cpu, opcode, !cpu.flag(FLAG_Z)); break;        // RET NZ
    case 0xc1: cpu.bc = pop(cpu); break;                                // POP BC
    case 0xc2: jump_if(cpu, !cpu.flag(FLAG_Z)); break;                  // JP NZ,nn
    case 0xc3: jump_unconditionally(cpu, OP_JP); break;                 // JP nn
    case 0xc4: call_if(cpu, opcode, !cpu.flag(FLAG_Z)); break;          // CALL NZ,nn
    case 0xc5: push(cpu, cpu.bc); break;                                // PUSH BC
    case 0xc6: add(cpu, fetch_operand(cpu)); break;                     // ADD A,n
    case 0xc7: call(cpu, 0x00); break;                                  // RST 00h
    case 0xc8: return_if(cpu, opcode, cpu.flag(FLAG_Z)); break;         // RET Z
    case 0xc9: cpu.pc = pop(cpu); break;                                // RET
    case 0xca: jump_if(cpu, cpu.flag(FLAG_Z)); break;                   // JP Z,nn
    case 0xcb: execute_cb(cpu); break;                                  // prefix
    case 0xcc: call_if(cpu, opcode, cpu.flag(FLAG_Z)); break;           // CALL Z,nn
    case 0xcd: call(cpu, fetch_operand16(cpu)); break;                  // CALL nn
    case 0xce: add_carry(cpu, fetch_operand(cpu)); break;               // ADC A,n
    case 0xcf: call(cpu, 0x08); break;                                  // RST 08h

    case 0xd0: return_if(cpu, opcode, !cpu.flag(FLAG_C)); break;        // RET NC
    case 0xd1: cpu.de = pop(cpu); break;                                // POP DE
    case 0xd2: jump_if(cpu, !cpu.flag(FLAG_C)); break;                  // JP NC,nn
    case 0xd3: cpu.out(accumulator_port(cpu), cpu.a()); break;          // OUT (n),A
    case 0xd4: call_if(cpu, opcode, !cpu.flag(FLAG_C)); break;          // CALL NC,nn
    case 0xd5: push(cpu, cpu.de); break;                                // PUSH DE
    case 0xd6: subtract(cpu, fetch_operand(cpu)); break;                // SUB n
    case 0xd7: call(cpu, 0x10); break;                                  // RST 10h
    case 0xd8: return_if(cpu, opcode, cpu.flag(FLAG_C)); break;         // RET C
    case 0xd9: exchange_register_sets(cpu); break;                      // EXX
    case 0xda: jump_if(cpu, cpu.flag(FLAG_C)); break;                   // JP C,nn
    case 0xdb: cpu.a() = cpu.in(accumulator_port(cpu)); break;          // IN A,(n)
    case 0xdc: call_if(cpu, opcode, cpu.flag(FLAG_C)); break;           // CALL C,nn
    case 0xdd: execute_index<&Cpu::ix>(cpu); break;                     // prefix
    case 0xde: subtract_carry(cpu, fetch_operand(cpu)); break;          // SBC A,n
    case 0xdf: call(cpu, 0x18); break;                                  // RST 18h

    case 0xe0: return_if(cpu, opcode, !cpu.flag(FLAG_PV)); break;       // RET PO
    case 0xe1: cpu.hl = pop(cpu); break;                                // POP HL
    case 0xe2: jump_if(cpu, !cpu.flag(FLAG_PV)); break;                 // JP PO,nn
    case 0xe3: exchange_with_stack(cpu, cpu.hl); break;                 // EX (SP),HL
    case 0xe4: call_if(cpu, opcode, !cpu.flag(FLAG_PV)); break;         // CALL PO,nn
    case 0xe5: push(cpu, cpu.hl); break;                                // PUSH HL
    case 0xe6: logical_and(cpu, fetch_operand(cpu)); break;             // AND n
    case 0xe7: call(cpu, 0x20); break;                                  // RST 20h
    case 0xe8: return_if(cpu, opcode, cpu.flag(FLAG_PV)); break;        // RET PE
    case 0xe9: cpu.pc = cpu.hl; break;                                  // JP (HL)
    case 0xea: jump_if(cpu, cpu.flag(FLAG_PV)); break;                  // JP PE,nn
    case 0xeb: std::swap(cpu.de, cpu.hl); break;                        // EX DE,HL
    case 0xec: call_if(cpu, opcode, cpu.flag(FLAG_PV)); break;          // CALL PE,nn
    case 0xed: execute_ed(cpu); break;                                  // prefix
    case 0xee: logical_xor(cpu, fetch_operand(cpu)); break;             // XOR n
    case 0xef: call(cpu, 0x28); break;                                  // RST 28h

    case 0xf0: return_if(cpu, opcode, !cpu.flag(FLAG_S)); break;        // RET P
    case 0xf1: cpu.af = pop(cpu); break;                                // POP AF
    case 0xf2: jump_if(cpu, !cpu.flag(FLAG_S)); break;                  // JP P,nn
    case 0xf3: cpu.iff1 = cpu.iff2 = 0; break;                          // DI
    case 0xf4: call_if(cpu, opcode, !cpu.flag(FLAG_S)); break;          // CALL P,nn
    case 0xf5: push(cpu, cpu.af); break;                                // PUSH AF
    case 0xf6: logical_or(cpu, fetch_operand(cpu)); break;              // OR n
    case 0xf7: call(cpu, 0x30); break;                                  // RST 30h
    case 0xf8: return_if(cpu, opcode, cpu.flag(FLAG_S)); break;         // RET M
    case 0xf9: cpu.sp = cpu.hl; break;                                  // LD SP,HL
    case 0xfa: jump_if(cpu, cpu.flag(FLAG_S)); break;                   // JP M,nn
    case 0xfb: enable_interrupts(cpu); break;                           // EI
    case 0xfc: call_if(cpu, opcode, cpu.flag(FLAG_S)); break;           // CALL M,nn
    case 0xfd: execute_index<&Cpu::iy>(cpu); break;                     // prefix
    case 0xfe: compare(cpu, fetch_operand(cpu)); break;                 // CP n
    case 0xff: call(cpu, 0x38); break;                                  // RST 38h
    }
    // clang-format on
}

// The one copy of the table, outside the execution loop, for what follows EI or an idle prefix.
template <typename Cpu>
[[gnu::noinline, gnu::cold]] void execute_nested(Cpu& cpu, u8 opcode) {
    execute_main(cpu, opcode);
}

template <typename Cpu>
[[gnu::always_inline]] inline void execute_instruction(Cpu& cpu) {
    cpu.prev_pc = cpu.pc;
    execute_main(cpu, fetch_opcode(cpu, Z80_TABLE_MAIN));
}

}  // namespace vesk::z80
