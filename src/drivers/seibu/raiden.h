// What the Raiden board shares with its relative, the Dynamite Duke board: the frame interrupt of
// both V30s, the text layer's entries, the sprite list and the scroll registers of the later
// boards.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Both V30s take interrupt 0x32 once a frame.
void raiden_vblank_irq();

// The sprites are buffered at the end of each frame.
void raiden_video_eof();

// Two bytes a tile, the low one the code's low bits; the high one holds its top two bits and the
// colour.
extern MappedRam<u8> raiden_text_ram;
void raiden_text_tile(u32 index);

// A scroll value of the later boards' registers: ten bits from the bytes at k and k + 2.
int raiden_scroll_value(const MappedRam<u8>& ram, u32 k);

// One pass over the 512 buffered sprites, last to first, drawing those whose byte 5 has
// `(byte & layer_mask) == layer`: byte 0 y, byte 1 colour and flips, bytes 2-3 the code, byte 4
// x with its sign in byte 5, and byte 7 0x0f for a sprite that is shown.
struct RaidenSpritePass {
    u8 layer_mask;
    u8 layer;
    bool flipped;
};
void raiden_draw_sprites(Bitmap* bitmap, const Rectangle* clip, RaidenSpritePass pass);

}  // namespace vesk
