// The V-series' page of opcodes behind 0F.
#pragma once

#include "cpu/nec/instructions.h"

namespace vesk::i86 {

// Moves IP past `operand_bytes` more bytes of the instruction, so that they are not fetched as
// opcodes, before it logs and charges the least cost.
inline void skip_unimplemented(auto& cpu, int operand_bytes, const char* text) {
    cpu.ip += operand_bytes;
    log_at_pc(cpu, text);
    charge(cpu, cost::least);
}

// Runs once execute_own has matched 0F, so the first fetch here takes the second opcode byte. Each
// case charges its own cycles.
void execute_second_opcode(auto& cpu) {
    const u8 opcode = immediate<u8>(cpu);
    switch (opcode) {
    case 0x10 ... 0x1f: {
        // Bits 1 and 2 give the operation, bit 0 the width, and bit 3 chooses an immediate bit
        // number over CL. 1D, for example, is SET1 on a word with an immediate.
        const auto operation = BitOperation(bits(opcode, 1, 2));
        return bit(opcode, 0) ? single_bit<u16>(cpu, operation, bit(opcode, 3))
                              : single_bit<u8>(cpu, operation, bit(opcode, 3));
    }
    case 0x20: return decimal_string(cpu, ADD4S);
    case 0x22: return decimal_string(cpu, SUB4S);
    case 0x26: return decimal_string(cpu, CMP4S);
    case 0x28: return rotate_digits(cpu, true);
    case 0x2a: return rotate_digits(cpu, false);
    case 0x31: return skip_unimplemented(cpu, 1, "Unimplemented bitfield INS");
    case 0x33: return skip_unimplemented(cpu, 1, "Unimplemented bitfield EXT");
    case 0x92: return charge(cpu, cost::silent_opcode);
    case 0xe0:
        return skip_unimplemented(cpu, 1, "V33 unimplemented BRKXA (break to expansion address)");
    case 0xf0:
        return skip_unimplemented(cpu, 1,
                                  "V33 unimplemented RETXA (return from expansion address)");
    case 0xff:
        return skip_unimplemented(cpu, 1, "unimplemented BRKEM (break to 8080 emulation mode)");
    default: return skip_unimplemented(cpu, 0, "Unknown V20 instruction");
    }
}

}  // namespace vesk::i86
