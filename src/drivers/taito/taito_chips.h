// What Taito's video chips share: which of them a board has, and the pixels of the layers that
// they draw line by line.
#pragma once

#include <initializer_list>

#include "core/memory_map.h"

namespace vesk {

struct Bitmap;

// Boards that share one video start look for the chips' handlers in the main CPU's map, so a
// chip counts as present exactly when it is mapped.

// Whether CPU `cpu`'s word-wide map writes through any of `handlers`. A missing map has none.
bool taito_map_writes_through(int cpu, std::initializer_list<WriteFunction<u16>> handlers);

// A pixel of a layer's picture as the screen takes it: on a 16-bit screen the pen itself, else its
// colour.
u32 taito_layer_pen(const Bitmap& screen, u32 value);

}  // namespace vesk
