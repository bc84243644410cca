// A 6502 program for the boards' interrupts: it waits with interrupts enabled, and counts its NMIs
// in RAM byte 0x10 and its IRQs in byte 0x11.
#pragma once

#include "support/board_rig.h"

namespace vesk {

inline constexpr u32 nmi_count = 0x10;
inline constexpr u32 irq_count = 0x11;

// For the main CPU's region, whose chips cover 0xe000-0xffff.
inline void counting_6502_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    constexpr u32 start = 0xe000;
    constexpr u8 program[] = {
        0x58, 0x4c,      0x01, 0xe0,  // CLI; JMP $e001
        0xe6, nmi_count, 0x40,        // INC $10; RTI
        0xe6, irq_count, 0x40,        // INC $11; RTI
    };
    constexpr u8 vectors[] = {0x04, 0xe0, 0x00, 0xe0, 0x07, 0xe0};  // NMI, reset, IRQ
    const auto put = [&](u32 address, std::span<const u8> code) {
        for (const u8 byte : code) {
            const u32 at = address++ - file.entry->offset;
            if (at < bytes.size()) bytes[at] = byte;
        }
    };
    put(start, program);
    put(0xfffa, vectors);
}

}  // namespace vesk
