// A 6502 program that stands in for a board's own to count the interrupts it is given: it opens
// interrupts and waits, counting its IRQs at 0x10 and its NMIs at 0x11. Where a board's NMI stays
// asserted until the program clears it, the NMI handler writes to `nmi_clear` too. The program goes
// at the start of the ROM file that ends the CPU's address space (the main CPU's, or that of the
// CPU whose region is given).
#pragma once

#include <algorithm>
#include <span>

#include "support/board_rig.h"

namespace vesk {

inline RomFiller counting_program(u16 nmi_clear = 0, int region = REGION_TYPE_CPU1) {
    return [nmi_clear, region](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != region || file.entry->offset + bytes.size() != 0x10000) return;
        const u32 base = file.entry->offset;
        const u8 program[] = {
            0x58,
            0x4c,
            u8(base + 1),
            u8((base + 1) >> 8),  // cli; jmp *
            0xe6,
            0x10,
            0x40,  // irq: inc $10; rti
            0xe6,
            0x11,  // nmi: inc $11
            0x8d,
            u8(nmi_clear),
            u8(nmi_clear >> 8),
            0x40,  //      sta nmi_clear; rti
        };
        std::ranges::copy(program, bytes.begin());
        if (!nmi_clear) bytes[9] = 0x40;  // rti at once
        const u32 irq = base + 4, nmi = base + 7;
        const u8 vectors[] = {u8(nmi),       u8(nmi >> 8), u8(base),
                              u8(base >> 8), u8(irq),      u8(irq >> 8)};
        std::ranges::copy(vectors, bytes.end() - 6);
    };
}

}  // namespace vesk
