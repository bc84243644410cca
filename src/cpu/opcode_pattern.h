// Decoding at compile time, for cores whose opcodes are one byte with fields in it. The core writes
// one template over the opcode, a line for each bit pattern, and gets a table of 256 handlers.
#pragma once

#include <array>
#include <utility>

#include "base/bits.h"

namespace vesk {

// The pattern is as a data sheet has it, "01dddsss": any letter stands for either value of its bit.
constexpr bool fits_pattern(u8 opcode, const char (&pattern)[9]) {
    for (unsigned n = 0; n < 8; ++n) {
        if (pattern[7 - n] == (bit(opcode, n) ? '0' : '1')) return false;
    }
    return true;
}

// `handler_of` is a lambda such as `[]<u8 Op>() { return instruction<Op>; }`.
template <typename HandlerOf>
constexpr std::array<void (*)(), 256> handlers_by_opcode(HandlerOf handler_of) {
    return [&]<size_t... Op>(std::index_sequence<Op...>) {
        return std::array<void (*)(), 256>{handler_of.template operator()<u8(Op)>()...};
    }
    (std::make_index_sequence<256>());
}

}  // namespace vesk
