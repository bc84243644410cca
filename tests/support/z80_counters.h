// A Z80 program that stands in for a board's own to count the interrupts it is given: it sets its
// stack, opens the maskable interrupt in the mode asked for and waits; the NMI adds one to the byte
// at `nmi`, the maskable interrupt to the byte at `irq`, and in mode 0 the restarts 08h and 10h
// count at `irq` + 1 and `irq` + 2.
//
//     const Z80Counters counters{.stack = 0x8800, .nmi = 0x8000, .irq = 0x8001};
//     BoardRig board("mugsmash", counters.program(REGION_TYPE_CPU2));
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "support/board_rig.h"

namespace vesk {

struct Z80Counters {
    u16 stack;
    u16 nmi;
    u16 irq;
    int mode = 1;
    bool enabled = true;  // the maskable interrupt opened at start

    std::map<u32, std::vector<u8>> pieces() const {
        const auto count_at = [](u16 at, u8 last, u8 ret) {
            // push af; ld a,(at); inc a; ld (at),a; pop af; [ei;] ret
            std::vector<u8> code = {0xf5, 0x3a,   u8(at),      u8(at >> 8), 0x3c,
                                    0x32, u8(at), u8(at >> 8), 0xf1};
            if (last) code.push_back(last);
            code.push_back(0xed);
            code.push_back(ret);
            return code;
        };
        const u8 im = mode == 0 ? 0x46 : mode == 1 ? 0x56 : 0x5e;
        // The restarts jump to their counters at 0x100, 0x120 and 0x140.
        return {{0x00,
                 {0xf3, 0x31, u8(stack), u8(stack >> 8), 0xed, im, u8(enabled ? 0xfb : 0x00), 0x18,
                  0xfe}},
                {0x08, {0xc3, 0x00, 0x01}},
                {0x10, {0xc3, 0x20, 0x01}},
                {0x38, {0xc3, 0x40, 0x01}},
                {0x66, count_at(nmi, 0, 0x45)},
                {0x100, count_at(u16(irq + 1), 0xfb, 0x4d)},
                {0x120, count_at(u16(irq + 2), 0xfb, 0x4d)},
                {0x140, count_at(irq, 0xfb, 0x4d)}};
    }

    RomFiller program(int region) const { return region_with(region, pieces()); }
};

// The same for several CPUs at once, each region with its own.
inline RomFiller counting_programs(std::vector<std::pair<int, Z80Counters>> programs) {
    return [programs = std::move(programs)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (const auto& [region, counters] : programs) {
            if (file.region->region == region) counters.program(region)(file, bytes);
        }
    };
}

}  // namespace vesk
