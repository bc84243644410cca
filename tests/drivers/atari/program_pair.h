// 68000 programs for the Atari Games boards' pairs of program chips: the even chip holds each
// word's high byte, the odd chip its low byte.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "base/types.h"

namespace vesk {

struct ProgramWords {
    u32 address;
    std::initializer_list<u16> words;
};

inline std::vector<u8> program_chip(std::initializer_list<ProgramWords> program, bool odd) {
    std::vector<u8> chip(0x800, 0);
    for (const ProgramWords& part : program) {
        u32 index = part.address / 2;
        for (const u16 word : part.words) {
            if (index >= chip.size()) chip.resize(index + 1, 0);
            chip[index++] = odd ? u8(word) : u8(word >> 8);
        }
    }
    return chip;
}

// The stack at 0x00fff000 and the start at 0x400, where the program waits.
inline std::vector<u8> idle_chip(bool odd) {
    return program_chip({{0x000, {0x00ff, 0xf000, 0x0000, 0x0400}}, {0x400, {0x60fe}}}, odd);
}

}  // namespace vesk
