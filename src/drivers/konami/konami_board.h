// What Konami's 6809 and KONAMI CPU boards with the K052109 and K051960 share: the two chips'
// start from the first two graphics regions, the sound CPU's interrupt, and the K007232 wired
// with its two channels' volumes on its port and its sample banks on a latch.
//
//     bool video_start() { return k052109_k051960_start<tile_callback, sprite_callback>(); }
//     {0x1f88, 0x1f88, {}, sound_irq_trigger_w},
//     {0xf000, 0xf000, {}, k007232_bankswitch_w<0>},
#pragma once

#include "audio/pcm/k007232.h"
#include "base/bits.h"
#include "core/interrupts.h"
#include "core/regions.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k052109.h"

namespace vesk {

template <K052109TileCallback Tiles, KonamiSpriteCallback Sprites>
bool k052109_k051960_start() {
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, Tiles) &&
           K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, Sprites);
}

// Once a frame: the main CPU's IRQ, while the K052109 lets it through.
inline void k052109_interrupt() {
    if (K052109_is_IRQ_enabled()) cpu_set_irq_line(0, 0, LINE_HOLD);
}

// The sound CPU's IRQ, held with the vector 0xff.
inline void sound_irq_trigger_w(u32, u8) { cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff); }

// The port's high nibble is channel 0's volume on the first output, the low nibble channel 1's
// on the second.
template <int Chip>
void k007232_volume_callback(int data) {
    K007232_set_volume(Chip, 0, u8((data >> 4) * 0x11), 0);
    K007232_set_volume(Chip, 1, 0, u8((data & 0x0f) * 0x11));
}

// Banks of 128 KB for channel A from bits 0-1 and for channel B from bits 2-3.
template <int Chip>
void k007232_bankswitch_w(u32, u8 data) {
    K007232_set_bank(Chip, bits(data, 0, 2) * 0x20000, bits(data, 2, 2) * 0x20000);
}

}  // namespace vesk
