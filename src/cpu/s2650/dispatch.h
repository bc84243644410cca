// From the 2650's opcode to its operation. The top six bits of an opcode are the operation, and
// the low two a register or a condition.
#pragma once

#include "cpu/s2650/instructions.h"

namespace vesk::s2650 {

inline void run(u8 opcode) {
    const u32 field = opcode & 3;
    u8& r = cpu.regs[field];
    u8& r0 = cpu.regs[0];

    // clang-format off
    switch (opcode & 0xfc) {
    case 0x00: return load(r0, r);                              // LODZ
    case 0x04: return load(r, immediate());                     // LODI
    case 0x08: return load(r, read_relative());                 // LODR
    case 0x0c: return on_absolute<load>(r);                     // LODA
    case 0x10: return store_status(field);                      // SPSU, SPSL
    case 0x14: return return_if(holds(field));                  // RETC
    case 0x18: return relative_if<jump>(holds(field));          // BCTR
    case 0x1c: return absolute_if<jump>(holds(field));          // BCTA
    case 0x20: return exclusive_or(r0, r);                      // EORZ
    case 0x24: return exclusive_or(r, immediate());             // EORI
    case 0x28: return exclusive_or(r, read_relative());         // EORR
    case 0x2c: return on_absolute<exclusive_or>(r);             // EORA
    case 0x30: return load(r, port_read<u8>(S2650_IO_CONTROL)); // REDC
    case 0x34: return return_and_enable_if(holds(field));       // RETE
    case 0x38: return relative_if<call>(holds(field));          // BSTR
    case 0x3c: return absolute_if<call>(holds(field));          // BSTA
    case 0x40: return field == 0 ? halt() : logical_and(r0, r); // HALT, ANDZ
    case 0x44: return logical_and(r, immediate());              // ANDI
    case 0x48: return logical_and(r, read_relative());          // ANDR
    case 0x4c: return on_absolute<logical_and>(r);              // ANDA
    case 0x50: return rotate_right(r);                          // RRR
    case 0x54: return load(r, port_read<u8>(immediate()));      // REDE
    case 0x58: return relative_if<jump>(r != 0);                // BRNR
    case 0x5c: return absolute_if<jump>(r != 0);                // BRNA
    case 0x60: return inclusive_or(r0, r);                      // IORZ
    case 0x64: return inclusive_or(r, immediate());             // IORI
    case 0x68: return inclusive_or(r, read_relative());         // IORR
    case 0x6c: return on_absolute<inclusive_or>(r);             // IORA
    case 0x70: return load(r, port_read<u8>(S2650_IO_DATA));    // REDD
    case 0x74: return change_status(field);                     // CPSU, CPSL, PPSU, PPSL
    case 0x78: return relative_if<call>(r != 0);                // BSNR
    case 0x7c: return absolute_if<call>(r != 0);                // BSNA
    case 0x80: return add(r0, r);                               // ADDZ
    case 0x84: return add(r, immediate());                      // ADDI
    case 0x88: return add(r, read_relative());                  // ADDR
    case 0x8c: return on_absolute<add>(r);                      // ADDA
    case 0x90: return load_status(field);                       // LPSU, LPSL
    case 0x94: return decimal_adjust(r);                        // DAR
    case 0x98: return relative_unless<jump>(field);             // BCFR, ZBRR
    case 0x9c: return absolute_unless<jump>(field);             // BCFA, BXA
    case 0xa0: return subtract(r0, r);                          // SUBZ
    case 0xa4: return subtract(r, immediate());                 // SUBI
    case 0xa8: return subtract(r, read_relative());             // SUBR
    case 0xac: return on_absolute<subtract>(r);                 // SUBA
    case 0xb0: return port_write<u8>(S2650_IO_CONTROL, r);      // WRTC
    case 0xb4: return test_status(field);                       // TPSU, TPSL
    case 0xb8: return relative_unless<call>(field);             // BSFR, ZBSR
    case 0xbc: return absolute_unless<call>(field);             // BSFA, BSXA
    case 0xc0: return field == 0 ? void() : load(r, r0);        // NOP, STRZ
    case 0xc4: return;
    case 0xc8: return Memory::write_byte(relative(), r);        // STRR
    case 0xcc: return store_absolute(r);                        // STRA
    case 0xd0: return rotate_left(r);                           // RRL
    case 0xd4: return port_write<u8>(immediate(), r);           // WRTE
    case 0xd8: return relative_if<jump>(++r != 0);              // BIRR
    case 0xdc: return absolute_if<jump>(++r != 0);              // BIRA
    case 0xe0: return compare(r0, r);                           // COMZ
    case 0xe4: return compare(r, immediate());                  // COMI
    case 0xe8: return compare(r, read_relative());              // COMR
    case 0xec: return on_absolute<compare>(r);                  // COMA
    case 0xf0: return port_write<u8>(S2650_IO_DATA, r);         // WRTD
    case 0xf4: return test_under_mask(r, immediate());          // TMI
    case 0xf8: return relative_if<jump>(--r != 0);              // BDRR
    case 0xfc: return absolute_if<jump>(--r != 0);              // BDRA
    }
    // clang-format on
}

}  // namespace vesk::s2650
