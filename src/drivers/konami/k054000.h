// Konami's K054000 collision chip: the program writes two boxes, each a centre and half-sizes, and
// reads at register 0x18 whether they lie apart.
//
//     void machine_start() { K054000_start(); }
//     {0x0c0000, 0x0c003f, lsb_r<K054000_r>, lsb_w<K054000_w>},
#pragma once

#include "base/types.h"

namespace vesk {

// From the machine start: the registers start clear and go into saved states.
void K054000_start();

void K054000_w(u32 offset, u8 data);

// Register 0x18: 1 when the boxes do not overlap, 0 when they do; every other register reads 0.
u8 K054000_r(u32 offset);

}  // namespace vesk
