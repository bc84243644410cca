// The opcodes of the Z80 and Z180 that follow the prefixes CB, ED, DD and FD.
#pragma once

#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/z80/instructions.h"
#include "cpu/z80/interrupts.h"

namespace vesk::z80 {

// --- CB: shifts and single bits. The low three bits of the opcode number the operand. -----------

template <typename Cpu>
[[gnu::noinline]] void execute_cb(Cpu& cpu) {
    const u8 opcode = fetch_opcode(cpu, Z80_TABLE_CB);
    if (const unsigned number = bits(opcode, 0, 3); number != MEMORY_OPERAND) {
        u8& operand = numbered_register(cpu, number);
        operand = bit_operation(cpu, opcode, operand);
        return;
    }
    const u8 result = bit_operation(cpu, opcode, read(cpu, cpu.hl));
    if (bits(opcode, 6, 2) != GROUP_BIT) write(cpu, cpu.hl, result);
}

// After DD CB or FD CB the operand is always in memory, and the numbered register gets a copy of
// the result. The opcode comes after the displacement, and is read like one.
template <typename Cpu>
[[gnu::noinline]] void execute_index_cb(Cpu& cpu, u16 address) {
    const u8 opcode = fetch_operand(cpu);
    charge(cpu, Z80_TABLE_INDEX_CB, opcode);
    const u8 result = bit_operation(cpu, opcode, read(cpu, address));
    if (bits(opcode, 6, 2) == GROUP_BIT) {
        set_flags(cpu, u8(~FLAGS_53), high_byte(address) & FLAGS_53);
        return;
    }
    const unsigned number = bits(opcode, 0, 3);
    if (number != MEMORY_OPERAND) numbered_register(cpu, number) = result;
    write(cpu, address, result);
}

// --- ED -----------------------------------------------------------------------------------------

template <typename Cpu>
[[gnu::noinline]] void execute_ed(Cpu& cpu) {
    const u8 opcode = fetch_opcode(cpu, Z80_TABLE_ED);
    if (cpu.execute_added(opcode)) return;

    const unsigned number = bits(opcode, 3, 3);
    // clang-format off
    switch (opcode) {
    case 0x40: case 0x48: case 0x50: case 0x58: case 0x60: case 0x68: case 0x70: case 0x78:
        input_to_register(cpu, number, cpu.bc); break;                  // IN r,(C)
    case 0x41: case 0x49: case 0x51: case 0x59: case 0x61: case 0x69: case 0x71: case 0x79:
        cpu.out(cpu.bc, register_or_zero(cpu, number)); break;          // OUT (C),r

    case 0x42: subtract_carry16(cpu, cpu.bc); break;                    // SBC HL,BC
    case 0x52: subtract_carry16(cpu, cpu.de); break;                    // SBC HL,DE
    case 0x62: subtract_carry16(cpu, cpu.hl); break;                    // SBC HL,HL
    case 0x72: subtract_carry16(cpu, cpu.sp); break;                    // SBC HL,SP
    case 0x4a: add_carry16(cpu, cpu.bc); break;                         // ADC HL,BC
    case 0x5a: add_carry16(cpu, cpu.de); break;                         // ADC HL,DE
    case 0x6a: add_carry16(cpu, cpu.hl); break;                         // ADC HL,HL
    case 0x7a: add_carry16(cpu, cpu.sp); break;                         // ADC HL,SP
    case 0x43: write16(cpu, fetch_operand16(cpu), cpu.bc); break;       // LD (nn),BC
    case 0x53: write16(cpu, fetch_operand16(cpu), cpu.de); break;       // LD (nn),DE
    case 0x63: write16(cpu, fetch_operand16(cpu), cpu.hl); break;       // LD (nn),HL
    case 0x73: write16(cpu, fetch_operand16(cpu), cpu.sp); break;       // LD (nn),SP
    case 0x4b: cpu.bc = read16(cpu, fetch_operand16(cpu)); break;       // LD BC,(nn)
    case 0x5b: cpu.de = read16(cpu, fetch_operand16(cpu)); break;       // LD DE,(nn)
    case 0x6b: cpu.hl = read16(cpu, fetch_operand16(cpu)); break;       // LD HL,(nn)
    case 0x7b: cpu.sp = read16(cpu, fetch_operand16(cpu)); break;       // LD SP,(nn)

    case 0x44: case 0x4c: case 0x54: case 0x5c: case 0x64: case 0x6c: case 0x74: case 0x7c:
        negate(cpu); break;                                             // NEG
    case 0x45: case 0x55: case 0x65: case 0x75:
        return_from_nmi(cpu); break;                                    // RETN
    case 0x4d: case 0x5d: case 0x6d: case 0x7d:
        return_from_interrupt(cpu); break;                              // RETI
    case 0x46: case 0x4e: case 0x66: case 0x6e:
        cpu.im = 0; break;                                              // IM 0
    case 0x56: case 0x76: cpu.im = 1; break;                            // IM 1
    case 0x5e: case 0x7e: cpu.im = 2; break;                            // IM 2

    case 0x47: cpu.i = cpu.a(); break;                                  // LD I,A
    case 0x4f: cpu.set_refresh(cpu.a()); break;                         // LD R,A
    case 0x57: load_special(cpu, cpu.i); break;                         // LD A,I
    case 0x5f: load_special(cpu, cpu.refresh()); break;                 // LD A,R
    case 0x67: rotate_digits(cpu, false); break;                        // RRD
    case 0x6f: rotate_digits(cpu, true); break;                         // RLD

    case 0xa0: case 0xa8: case 0xb0: case 0xb8:
        block_transfer(cpu, opcode); break;                             // LDI LDD LDIR LDDR
    case 0xa1: case 0xa9: case 0xb1: case 0xb9:
        block_compare(cpu, opcode); break;                              // CPI CPD CPIR CPDR
    case 0xa2: case 0xaa: case 0xb2: case 0xba:
        block_input(cpu, opcode); break;                                // INI IND INIR INDR
    case 0xa3: case 0xab: case 0xb3: case 0xbb:
        block_output(cpu, opcode); break;                               // OUTI OUTD OTIR OTDR

    default: error_log_printf("%s #%d ill. opcode $ed $%02x\n", Cpu::name, active_cpu, opcode);
    }
    // clang-format on
}

// --- DD and FD: IX or IY takes the place of HL --------------------------------------------------

// An opcode that does not use HL runs as if it had no prefix. A further prefix is left to the
// execution loop as a new instruction, since a run of them can be endless.
template <typename Cpu>
[[gnu::cold]] void ignore_prefix(Cpu& cpu, u8 opcode) {
    if (error_log_enabled()) {
        error_log_printf("%s #%d ill. opcode $%02x $%02x\n", Cpu::name, active_cpu, opcode,
                         opcode_at(cpu, cpu.pc));
    }
    if (opcode == OP_PREFIX_IX || opcode == OP_PREFIX_IY) {
        --cpu.pc;
        --cpu.r;
    } else {
        execute_nested(cpu, opcode);
    }
}

template <u16 Z80Registers::*Index, typename Cpu>
[[gnu::noinline]] void execute_index(Cpu& cpu) {
    u16& xy = cpu.*Index;
    u8& xh = high_half(xy);
    u8& xl = low_half(xy);

    // clang-format off
    switch (const u8 opcode = fetch_opcode(cpu, Z80_TABLE_INDEX)) {
    case 0x09: add16(cpu, xy, cpu.bc); break;                           // ADD IX,BC
    case 0x19: add16(cpu, xy, cpu.de); break;                           // ADD IX,DE
    case 0x21: xy = fetch_operand16(cpu); break;                        // LD IX,nn
    case 0x22: write16(cpu, fetch_operand16(cpu), xy); break;           // LD (nn),IX
    case 0x23: ++xy; break;                                             // INC IX
    case 0x24: increment(cpu, xh); break;                               // INC IXh
    case 0x25: decrement(cpu, xh); break;                               // DEC IXh
    case 0x26: xh = fetch_operand(cpu); break;                          // LD IXh,n
    case 0x29: add16(cpu, xy, xy); break;                               // ADD IX,IX
    case 0x2a: xy = read16(cpu, fetch_operand16(cpu)); break;           // LD IX,(nn)
    case 0x2b: --xy; break;                                             // DEC IX
    case 0x2c: increment(cpu, xl); break;                               // INC IXl
    case 0x2d: decrement(cpu, xl); break;                               // DEC IXl
    case 0x2e: xl = fetch_operand(cpu); break;                          // LD IXl,n
    case 0x34: modify<increment>(cpu, displaced(cpu, xy)); break;       // INC (IX+d)
    case 0x35: modify<decrement>(cpu, displaced(cpu, xy)); break;       // DEC (IX+d)
    case 0x36: store_immediate(cpu, displaced(cpu, xy)); break;         // LD (IX+d),n
    case 0x39: add16(cpu, xy, cpu.sp); break;                           // ADD IX,SP

    case 0x44: cpu.b() = xh; break;                                     // LD B,IXh
    case 0x45: cpu.b() = xl; break;                                     // LD B,IXl
    case 0x46: cpu.b() = read(cpu, displaced(cpu, xy)); break;          // LD B,(IX+d)
    case 0x4c: cpu.c() = xh; break;                                     // LD C,IXh
    case 0x4d: cpu.c() = xl; break;                                     // LD C,IXl
    case 0x4e: cpu.c() = read(cpu, displaced(cpu, xy)); break;          // LD C,(IX+d)
    case 0x54: cpu.d() = xh; break;                                     // LD D,IXh
    case 0x55: cpu.d() = xl; break;                                     // LD D,IXl
    case 0x56: cpu.d() = read(cpu, displaced(cpu, xy)); break;          // LD D,(IX+d)
    case 0x5c: cpu.e() = xh; break;                                     // LD E,IXh
    case 0x5d: cpu.e() = xl; break;                                     // LD E,IXl
    case 0x5e: cpu.e() = read(cpu, displaced(cpu, xy)); break;          // LD E,(IX+d)
    case 0x60: xh = cpu.b(); break;                                     // LD IXh,B
    case 0x61: xh = cpu.c(); break;                                     // LD IXh,C
    case 0x62: xh = cpu.d(); break;                                     // LD IXh,D
    case 0x63: xh = cpu.e(); break;                                     // LD IXh,E
    case 0x64: break;                                                   // LD IXh,IXh
    case 0x65: xh = xl; break;                                          // LD IXh,IXl
    case 0x66: cpu.h() = read(cpu, displaced(cpu, xy)); break;          // LD H,(IX+d)
    case 0x67: xh = cpu.a(); break;                                     // LD IXh,A
    case 0x68: xl = cpu.b(); break;                                     // LD IXl,B
    case 0x69: xl = cpu.c(); break;                                     // LD IXl,C
    case 0x6a: xl = cpu.d(); break;                                     // LD IXl,D
    case 0x6b: xl = cpu.e(); break;                                     // LD IXl,E
    case 0x6c: xl = xh; break;                                          // LD IXl,IXh
    case 0x6d: break;                                                   // LD IXl,IXl
    case 0x6e: cpu.l() = read(cpu, displaced(cpu, xy)); break;          // LD L,(IX+d)
    case 0x6f: xl = cpu.a(); break;                                     // LD IXl,A
    case 0x70: write(cpu, displaced(cpu, xy), cpu.b()); break;          // LD (IX+d),B
    case 0x71: write(cpu, displaced(cpu, xy), cpu.c()); break;          // LD (IX+d),C
    case 0x72: write(cpu, displaced(cpu, xy), cpu.d()); break;          // LD (IX+d),D
    case 0x73: write(cpu, displaced(cpu, xy), cpu.e()); break;          // LD (IX+d),E
    case 0x74: write(cpu, displaced(cpu, xy), cpu.h()); break;          // LD (IX+d),H
    case 0x75: write(cpu, displaced(cpu, xy), cpu.l()); break;          // LD (IX+d),L
    case 0x77: write(cpu, displaced(cpu, xy), cpu.a()); break;          // LD (IX+d),A
    case 0x7c: cpu.a() = xh; break;                                     // LD A,IXh
    case 0x7d: cpu.a() = xl; break;                                     // LD A,IXl
    case 0x7e: cpu.a() = read(cpu, displaced(cpu, xy)); break;          // LD A,(IX+d)

    case 0x84: add(cpu, xh); break;                                     // ADD A,IXh
    case 0x85: add(cpu, xl); break;                                     // ADD A,IXl
    case 0x86: add(cpu, read(cpu, displaced(cpu, xy))); break;          // ADD A,(IX+d)
    case 0x8c: add_carry(cpu, xh); break;                               // ADC A,IXh
    case 0x8d: add_carry(cpu, xl); break;                               // ADC A,IXl
    case 0x8e: add_carry(cpu, read(cpu, displaced(cpu, xy))); break;    // ADC A,(IX+d)
    case 0x94: subtract(cpu, xh); break;                                // SUB IXh
    case 0x95: subtract(cpu, xl); break;                                // SUB IXl
    case 0x96: subtract(cpu, read(cpu, displaced(cpu, xy))); break;     // SUB (IX+d)
    case 0x9c: subtract_carry(cpu, xh); break;                          // SBC A,IXh
    case 0x9d: subtract_carry(cpu, xl); break;                          // SBC A,IXl
    case 0x9e: subtract_carry(cpu, read(cpu, displaced(cpu, xy))); break;// SBC A,(IX+d)
    case 0xa4: logical_and(cpu, xh); break;                             // AND IXh
    case 0xa5: logical_and(cpu, xl); break;                             // AND IXl
    case 0xa6: logical_and(cpu, read(cpu, displaced(cpu, xy))); break;  // AND (IX+d)
    case 0xac: logical_xor(cpu, xh); break;                             // XOR IXh
    case 0xad: logical_xor(cpu, xl); break;                             // XOR IXl
    case 0xae: logical_xor(cpu, read(cpu, displaced(cpu, xy))); break;  // XOR (IX+d)
    case 0xb4: logical_or(cpu, xh); break;                              // OR IXh
    case 0xb5: logical_or(cpu, xl); break;                              // OR IXl
    case 0xb6: logical_or(cpu, read(cpu, displaced(cpu, xy))); break;   // OR (IX+d)
    case 0xbc: compare(cpu, xh); break;                                 // CP IXh
    case 0xbd: compare(cpu, xl); break;                                 // CP IXl
    case 0xbe: compare(cpu, read(cpu, displaced(cpu, xy))); break;      // CP (IX+d)

    case 0xcb: execute_index_cb(cpu, displaced(cpu, xy)); break;        // bits of (IX+d)
    case 0xe1: xy = pop(cpu); break;                                    // POP IX
    case 0xe3: exchange_with_stack(cpu, xy); break;                     // EX (SP),IX
    case 0xe5: push(cpu, xy); break;                                    // PUSH IX
    case 0xe9: cpu.pc = xy; break;                                      // JP (IX)
    case 0xf9: cpu.sp = xy; break;                                      // LD SP,IX

    default: ignore_prefix(cpu, opcode);
    }
    // clang-format on
}

}  // namespace vesk::z80
