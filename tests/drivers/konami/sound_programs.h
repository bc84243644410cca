// Programs that stand in for a Konami board's own in the boards' tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>

#include "base/types.h"

namespace vesk {

// A Z80 that waits with its interrupts on and counts them at `counter`: its mode-0 interrupt,
// with the boards' vector 0xff, runs the code at 0x38.
inline void z80_interrupt_counter(std::span<u8> program, u16 counter) {
    const u8 low = u8(counter), high = u8(counter >> 8);
    const u8 wait[] = {0xfb, 0x18, 0xfe};  // ei; jr $
    const u8 count[] = {0x3a, low, high, 0x3c, 0x32, low, high, 0xfb, 0xc9};
    std::ranges::copy(wait, program.begin());
    std::ranges::copy(count, program.begin() + 0x38);  // ld a,(n); inc a; ld (n),a; ei; ret
}

// 68000 code: words high byte first, from `address` on.
inline void put_68000_words(std::span<u8> program, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) {
        program[address++] = u8(word >> 8);
        program[address++] = u8(word);
    }
}

}  // namespace vesk
