// Sigma's bitmap boards drive each gun of the monitor from one bit: eight colours.
#pragma once

#include <span>

#include "base/bits.h"
#include "video/palette.h"

namespace vesk {

inline void nyny_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (u32 color = 0; color < 8; ++color) {
        const auto gun = [&](unsigned n) { return bit(color, n) ? u8(0xff) : u8(0); };
        palette_set_color(color, gun(0), gun(1), gun(2));
    }
}

}  // namespace vesk
