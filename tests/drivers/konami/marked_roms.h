// ROM contents for the Konami boards' tests: program bytes that name their bank, and graphics that
// are clear but for a few tiles.
#pragma once

#include <initializer_list>
#include <span>

#include "support/board_rig.h"

namespace vesk {

// A graphics region, clear but for the file bytes from `from` to `to`, which are pen 1 in both
// nibbles.
struct LitBytes {
    int region;
    size_t from = 0;
    size_t to = 0;
};

// As `patterned_rom`, with each byte of the first CPU's region the number of its bank of
// `1 << bank_shift` bytes, and the graphics regions of `lit` as they say.
inline void mark_roms(const RomFile& file, std::span<u8> bytes, int bank_shift,
                      std::initializer_list<LitBytes> lit) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_CPU1) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = u8((file.entry->offset + i) >> bank_shift);
        }
    }
    for (const LitBytes& graphics : lit) {
        if (graphics.region != region) continue;
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = i >= graphics.from && i < graphics.to ? 0x11 : 0;
        }
    }
}

}  // namespace vesk
