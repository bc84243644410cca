// The video of Psikyo's SH-2 boards: drawn afresh each frame, straight into the frame, from two
// grids of 16x16 tiles (only where a game's init turns them on) and a list of sprites of up to
// 16 x 16 tiles. Tiles and sprites take their pixels from one ROM, read with four bits a pixel or
// with eight.
#pragma once

#include <array>

#include "drivers/driver.h"

namespace vesk {

// The RAM that the board's map publishes, as the CPU's 32-bit longs.
extern MappedRam<u32> psikyosh_sprite_ram;  // entries, with the sprite list in the last 0x800 bytes
extern MappedRam<u32> psikyosh_bg_ram;      // the tile grids and their scroll words
extern MappedRam<u32> psikyosh_vregs;       // eight longs, of which 6 and 7 are read

extern const std::array<GraphicsDecodeEntry, 2> psikyosh_graphics;

// Whether the tile grids are drawn; a game's init sets it.
void psikyosh_set_bg_enable(bool on);

bool psikyosh_vstart();
void psikyosh_vupdate(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
