// Metro's video controller: three layers that are 64 x 32 tile windows onto 256 x 256 tile maps,
// a table that turns tile codes into graphics, zooming sprites drawn straight from the graphics
// ROM, 8192 colours and a back colour. Later chips add 8-bit tiles and sprites, then 16x16 tiles;
// Blazing Tornado's board adds a rotate/zoom layer of its own.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// The controller's areas, as the board's map publishes them.
struct MetroVideoRam {
    MappedRam<u16> layers[3];  // 256 x 256 codes each
    MappedRam<u16> tiles;      // 512 entries of two words, the high half first
    MappedRam<u16> sprites;    // 512 of four words
    MappedRam<u16> registers;  // 10 words
    MappedRam<u16> window;     // per layer: origin y, origin x
    MappedRam<u16> scroll;     // per layer: scroll y, scroll x
    MappedRam<u16> screen_control;
    MappedRam<u16> rotzoom;          // Blazing Tornado: 256 x 512 tile codes
    MappedRam<u16> rotzoom_control;  // and six signed steps
};

extern MetroVideoRam metro_vram;

bool metro_video_start_4bit();
bool metro_video_start_8bit();
bool metro_video_start_big();
bool metro_video_start_rotzoom();
void metro_video_update(Bitmap* bitmap, const Rectangle* clip);

void metro_layer0_ram_w(u32 offset, u16 data, u16 mem_mask);
void metro_layer1_ram_w(u32 offset, u16 data, u16 mem_mask);
void metro_layer2_ram_w(u32 offset, u16 data, u16 mem_mask);
void metro_layer_ram_write(int layer, u32 offset, u16 data, u16 mem_mask);
void metro_layer_origin_w(u32 offset, u16 data, u16 mem_mask);
void metro_palette_word_w(u32 offset, u16 data, u16 mem_mask);
void metro_rotzoom_ram_w(u32 offset, u16 data, u16 mem_mask);

// The Karate Tournament board sees each layer through a 64 x 32 view.
template <int Layer>
u16 metro_layer_view_r(u32 offset, u16) {
    return metro_vram.layers[Layer][(offset >> 6) << 8 | (offset & 0x3f)];
}
template <int Layer>
void metro_layer_view_w(u32 offset, u16 data, u16 mem_mask) {
    metro_layer_ram_write(Layer, (offset >> 6) << 8 | (offset & 0x3f), data, mem_mask);
}

}  // namespace vesk
