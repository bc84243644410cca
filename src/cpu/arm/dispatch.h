// From an instruction word to its class: a table of handlers instantiated for bits 27 to 20, and
// the condition in bits 31 to 28 that decides whether it runs at all.
#pragma once

#include "cpu/arm/instructions.h"
#include "cpu/opcode_pattern.h"

namespace vesk::arm {

template <u8 Code>
void multiply_or_data_processing(u32 word) {
    constexpr u32 multiply_mark = 0b1001;
    return bits(word, 4, 4) == multiply_mark ? arm_multiply(word) : arm_data_processing<Code>(word);
}

using Handler = void (*)(u32 word);

template <u8 Code>
constexpr Handler handler_of() {
    if constexpr (fits_pattern(Code, "000000as")) {
        return multiply_or_data_processing<Code>;
    } else if constexpr (fits_pattern(Code, "00ioooos")) {
        return arm_data_processing<Code>;
    } else if constexpr (fits_pattern(Code, "01ipubwl")) {
        return arm_single_transfer<Code>;
    } else if constexpr (fits_pattern(Code, "100puswl")) {
        return arm_block_transfer<Code>;
    } else if constexpr (fits_pattern(Code, "101lxxxx")) {
        return arm_branch<bit(Code, 4)>;
    } else {
        return fits_pattern(Code, "1111xxxx") ? software_interrupt : undefined_instruction;
    }
}

template <size_t... Code>
constexpr std::array<Handler, 256> handlers_of(std::index_sequence<Code...>) {
    return {handler_of<Code>()...};
}

inline constexpr auto handlers = handlers_of(std::make_index_sequence<256>());

// For each condition, a bit for each of the sixteen values of NZCV under which it holds.
inline constexpr auto conditions = [] {
    constexpr u32 n = 0xff00, z = 0xf0f0, c = 0xcccc, v = 0xaaaa, less = n ^ v;
    // clang-format off
    return std::array<u32, 16>{
        z,      ~z,     c,     ~c,    n,          ~n,       v,   ~v,  // EQ NE CS CC MI PL VS VC
        c & ~z, ~c | z, ~less, less,  ~z & ~less, z | less, ~0u, 0,   // HI LS GE LT GT LE AL NV
    };
    // clang-format on
}();

inline void run_instruction(u32 word) {
    const bool holds = bit(conditions[bits(word, 28, 4)], bits(R15, 28, 4));
    return holds ? handlers[bits(word, 20, 8)](word) : skip();
}

}  // namespace vesk::arm
