// A 68000 program, in place of a Rock'n board's own, that counts its level 4 interrupts (the
// board's timer) in the word at 0x104000 and returns from the other levels at once.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {

// The program goes into each of the regions given; the others are patterned.
inline RomFiller level_four_counter(std::vector<int> regions = {REGION_TYPE_CPU1}) {
    return [regions](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (std::ranges::find(regions, file.region->region) == regions.end()) return;
        std::ranges::fill(bytes, 0);
        const auto put = [&](u32 at, std::initializer_list<u16> words) {
            for (const u16 word : words) {
                bytes[at++] = u8(word >> 8);
                bytes[at++] = u8(word);
            }
        };
        put(0x000, {0x0011, 0x0000, 0x0000, 0x0400});  // stack, start
        for (u32 vector = 0x60; vector < 0x80; vector += 4) put(vector, {0x0000, 0x0500});
        put(0x070, {0x0000, 0x0510});                  // level 4
        put(0x400, {0x46fc, 0x2000, 0x60fe});          // all levels on; wait
        put(0x500, {0x4e73});                          // rte
        put(0x510, {0x5279, 0x0010, 0x4000, 0x4e73});  // addq.w #1,($104000); rte
    };
}

}  // namespace vesk
