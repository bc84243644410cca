// Boards that bank their OKI M6295's samples by copying a block of the sample ROM into a fixed
// window of the chip's space, where another board would move the chip's base.
//
//     copy_sample_bank(REGION_TYPE_SOUND1, 0x40000 + bank * 0x10000, 0x10000, 0x30000);
#pragma once

#include <algorithm>

#include "core/regions.h"

namespace vesk {

// A block that would run past the region's end is not copied: its addresses reach no ROM.
inline void copy_sample_bank(int region, u64 from, u32 size, u32 window) {
    const std::span<u8> samples = region_bytes(region);
    if (from + size > samples.size() || u64{window} + size > samples.size()) return;
    std::copy_n(samples.begin() + std::ptrdiff_t(from), size, samples.begin() + window);
}

}  // namespace vesk
