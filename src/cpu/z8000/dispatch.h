// The first word of a Z8002 instruction selects its operation, its length and its cost.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk::z8000 {

struct Z8000ExecEntry {
    void (*opcode)();
    u16 cycles;
    u16 size;  // in words
};

using ExecTable = std::array<Z8000ExecEntry, 0x10000>;

// Built at the first call.
const ExecTable& execution_table();

void z8000_invalid_opcode();

}  // namespace vesk::z8000
