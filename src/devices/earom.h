// The 64-cell electrically alterable ROM on which Atari's 6502 boards of 1980 to 1983 keep their
// high scores and operator settings. The program reaches it through an address-and-data latch:
// a write to cell n's address sets both, a control write fetches the cell into the latch or
// stores the latch into the cell, and every address of the read window returns the latch.
#pragma once

#include "base/types.h"

namespace vesk {

class OsdFile;

// Once a run, at machine start: the cells are then blank until the NVRAM function loads them.
void atari_vg_earom_start();

u8 atari_vg_earom_r(u32 offset);
void atari_vg_earom_w(u32 offset, u8 data);

// Bit 0 fetches the addressed cell into the latch; bits 2 and 3 together store the latch in it.
void atari_vg_earom_ctrl_w(u32 offset, u8 data);

// The machine's NVRAM function: the 64 cells as they lie, zeros without a file.
void atari_vg_earom_handler(OsdFile* file, bool write);

}  // namespace vesk
