// What other boards take from Seibu's Wiz board.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

// Three PROMs, red, green and blue, of a byte for each of the machine's colours: a nibble a gun,
// through the board's network. It builds no colour table.
void wiz_palette_init(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom);

}  // namespace vesk
