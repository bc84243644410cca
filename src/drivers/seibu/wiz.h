// What other boards take from Seibu's Wiz board.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

// Three PROMs of 256 bytes, red, green and blue, a nibble a gun each through the board's network.
void wiz_prom_palette_init(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);

}  // namespace vesk
