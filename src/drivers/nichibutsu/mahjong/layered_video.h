// The video of Nichibutsu's later mahjong boards: up to three frames of 1,024 x 512 pixels, each
// with a blitter, a colour look-up table and a scroll of its own.
#pragma once

#include "drivers/nichibutsu/mahjong/frame.h"

namespace vesk {

enum class Layers {
    one,  // these two may scroll each line apart
    two,
    two_two_pass,  // with 8-bit pictures, drawn a nibble at a time
    three,
};

// With a palette of 256 colours the layers share it; otherwise each has 256 of its own.
void mdesc_set_layered_video(MachineDescription& md, Layers layers, int colors);

u8 layer_read(int layer, u32 offset);

// Only the sizes take more than a byte, and only on a 16-bit bus.
void layer_write(int layer, u32 offset, u16 data);

void layer_clut_write(int layer, u32 entry, u8 data);
void layer_select_clut(int layer, u8 bank);

// Bits 6 and 7 tell the second pass from the first.
void layers_set_pass(u8 data);

}  // namespace vesk
