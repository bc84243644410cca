// What Taito's video chips share: which of them a board has, and the pixels of the layers that
// they draw line by line.
#pragma once

#include <initializer_list>
#include <span>

#include "core/memory_map.h"

namespace vesk {

struct Bitmap;

// Boards that share one video start look for the chips' handlers in the main CPU's map, so a
// chip counts as present exactly when it is mapped.

// Whether CPU `cpu`'s word-wide map writes through any of `handlers`. A missing map has none.
bool taito_map_writes_through(int cpu, std::initializer_list<WriteFunction<u16>> handlers);

// Spreads two more planes, packed four 2-bit pixels a byte in the last quarter of a graphics
// region, into its second half: two bytes for each, the planes in bits 2-3 and 6-7, where the
// layouts of 6-bit tiles read them.
void taito_expand_high_planes(std::span<u8> region);

// A pixel of a layer's picture as the screen takes it: on a 16-bit screen the pen itself, else its
// colour.
u32 taito_layer_pen(const Bitmap& screen, u32 value);

// A line of a zoomed layer's picture, 1,024 columns round, into a row of an upright 16-bit screen
// and of the priority map: from column `x` on in steps of `step` (both 16.16), each pen raised by
// `colour`; every pixel, or only those the picture's flags mark solid, which mark `priority`.
void taito_zoomed_line(u16* target, u8* priorities, const u16* source, const u8* flags, int width,
                       u32 x, u32 step, u16 colour, u8 priority, bool opaque);

}  // namespace vesk
