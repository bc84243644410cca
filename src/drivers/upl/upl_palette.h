// UPL's 4-bit palette PROM, shared by its early boards: a byte a colour, and sixteen fixed pens
// for every colour code but pen 1, which takes the code's own colour.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

// Colours from the PROM; a colour table of two halves, the second 16 colours on from the first.
void upl_palette_4bit(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom);

}  // namespace vesk
