// The opcode tables of the uPD7810: the main one, and one after each of seven prefixes.
#pragma once

#include <array>

#include "cpu/upd7810/state.h"

namespace vesk::upd7810 {

inline constexpr u8 OP_SOFTI = 0x72;

struct Upd7810Opcode {
    void (*handler)();  // fetches its own operands
    u8 length;          // of the whole instruction, for passing over it
    u8 cycles;          // 0 for a prefix, which leaves them to the next table
    u8 skip_cycles;
    u8 clear_mask = L0 | L1;  // of the PSW, before the instruction
};

using OpcodeTable = std::array<Upd7810Opcode, 256>;

extern const OpcodeTable upd7810_op_main;

// Null if the opcode is no prefix.
const OpcodeTable* table_after(u8 prefix);

}  // namespace vesk::upd7810
