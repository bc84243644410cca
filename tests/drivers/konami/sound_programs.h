// Programs that stand in for a Konami board's own in the boards' tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>

#include "base/types.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/z80_counters.h"

namespace vesk {

// A Z80 that waits with its interrupts on and counts them at `counter`: in mode 0, the boards'
// vector 0xff is RST 38h. An NMI counts three bytes on, past the other restarts' counts.
inline Z80Counters konami_z80_counters(u16 counter) {
    return {.nmi = u16(counter + 3), .irq = counter, .mode = 0};
}

// ROMs as `patterned_rom`, the program in the first file of `region` replaced: a Z80 that sits
// still with its interrupts off, or one that counts them at `counter`.
inline RomFiller z80_idle_program(int region = REGION_TYPE_CPU2) {
    return [region](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        constexpr u8 idle[] = {0xf3, 0x18, 0xfe};  // di; jr $
        if (file.region->region == region && file.entry->offset == 0)
            std::ranges::copy(idle, bytes.begin());
    };
}

inline RomFiller z80_counting_program(u16 counter, int region = REGION_TYPE_CPU2) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == region && file.entry->offset == 0)
            konami_z80_counters(counter).put_into(bytes);
    };
}

// Bytes of code for the CPU address `address`, into a ROM file whose first byte the CPU sees at
// `offset`: what falls outside the file is left out.
inline void put_code(std::span<u8> file, u32 offset, u32 address, std::initializer_list<u8> code) {
    for (const u8 byte : code) {
        if (address >= offset && address - offset < file.size()) file[address - offset] = byte;
        ++address;
    }
}

// A 6809 that loads its stack, opens both interrupt masks and waits, counting its IRQs at
// `counter`, its FIRQs at + 1 and its NMIs at + 2. The code lies at 0xf000, with the vectors.
inline void m6809_interrupt_counter(std::span<u8> file, u32 offset, u16 counter, u16 stack) {
    const u8 hi = u8(counter >> 8), lo = u8(counter);
    // lds #stack; andcc #0; bra *; each handler an inc of its count and an rti
    put_code(file, offset, 0xf000, {0x10, 0xce, u8(stack >> 8), u8(stack), 0x1c, 0x00, 0x20, 0xfe});
    put_code(file, offset, 0xf010, {0x7c, hi, lo, 0x3b});
    put_code(file, offset, 0xf014, {0x7c, hi, u8(lo + 1), 0x3b});
    put_code(file, offset, 0xf018, {0x7c, hi, u8(lo + 2), 0x3b});
    put_code(file, offset, 0xfff6, {0xf0, 0x14, 0xf0, 0x10});  // FIRQ, IRQ
    put_code(file, offset, 0xfffc, {0xf0, 0x18, 0xf0, 0x00});  // NMI, reset
}

// 68000 code: words high byte first, from `address` on.
inline void put_68000_words(std::span<u8> program, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) {
        program[address++] = u8(word >> 8);
        program[address++] = u8(word);
    }
}

}  // namespace vesk
