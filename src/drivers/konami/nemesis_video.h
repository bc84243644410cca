// The video of Konami's Nemesis family of 68000 boards: no graphics ROM, but 64 KB of character RAM
// into which the program writes 4-bit pixels. Two 64x32 layers of its 8x8 characters scroll line
// by line; 256 sprites, each a tile of one of eight sizes from 8x8 to 64x64, are zoomed and drawn
// in the order of a priority byte; tiles with bit 12 of their code set cover them.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Each board's maps publish its RAMs here. The layers are "A" (`_2`) and "B" (`_1`).
extern MappedRam<u16> nemesis_characterram;
extern MappedRam<u16> nemesis_videoram1;
extern MappedRam<u16> nemesis_videoram2;
extern MappedRam<u16> nemesis_colorram1;
extern MappedRam<u16> nemesis_colorram2;
extern MappedRam<u16> nemesis_xscroll1;  // a word a line: bits 0-7, then 256 words of bit 8
extern MappedRam<u16> nemesis_xscroll2;
extern MappedRam<u16> nemesis_yscroll;   // the Nemesis type's: word 0x180 scrolls layer A
extern MappedRam<u16> nemesis_yscroll1;  // the Salamander type's: a word a column of 8 pixels
extern MappedRam<u16> nemesis_yscroll2;
extern MappedRam<u16> nemesis_spriteram;
extern MappedRam<u16> nemesis_paletteram;

// Tile RAM: a change redraws its tile.
void nemesis_videoram1_word_w(u32 offset, u16 data, u16 mem_mask);
void nemesis_videoram2_word_w(u32 offset, u16 data, u16 mem_mask);
void nemesis_colorram1_word_w(u32 offset, u16 data, u16 mem_mask);
void nemesis_colorram2_word_w(u32 offset, u16 data, u16 mem_mask);

// A change decodes again, when next seen, every tile of every size that holds the word.
void nemesis_characterram_word_w(u32 offset, u16 data, u16 mem_mask);

// The Nemesis type: a word a colour, each gun of five resistors through a squaring amplifier.
void nemesis_palette_word_w(u32 offset, u16 data, u16 mem_mask);
// The Salamander type: two words a colour, the high byte of the colour in the first.
void salamand_palette_word_w(u32 offset, u16 data, u16 mem_mask);

bool video_start_nemesis();
void video_update_nemesis(Bitmap* bitmap, const Rectangle* clip);
void video_update_twinbee(Bitmap* bitmap, const Rectangle* clip);
void video_update_salamand(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
