// What the two halves of the Psikyo 68EC020 boards' video share. The layers are drawn first and
// leave the front layer's pixels as bits, which the sprites behind it read to show the layer in
// their place; both read the chips' RAM as words, and both take pen 15 as the clear one.
#pragma once

#include <vector>

#include "drivers/driver.h"
#include "drivers/psikyo/psikyo_video.h"
#include "video/orientation.h"

namespace vesk {

constexpr u8 clear_pen = 15;

// A tile code within the set, as drawing takes it: most sets hold every code, and need no division.
inline u32 code_within(const GraphicsElement& gfx, u32 code) {
    return code < gfx.element_count ? code : code % gfx.element_count;
}

// Word n of a RAM of longs: the more significant half of each long comes first.
inline u16 word_of(const MappedRam<u32>& ram, u32 n) {
    const u32 both = ram[n >> 1];
    return n & 1 ? u16(both) : u16(both >> 16);
}

// The front layer's pixels, a bit each, in the bitmap's own rows as the open pixels are: where a
// sprite behind the layer is hidden, found a word at a time. Written as the layers are, 0 where
// they draw nothing.
struct FrontLayer {
    int words = 0;  // a row
    std::vector<u64> bits;

    // The word that holds pixel (x, y).
    u64* word_at(Point p) { return &bits[size_t(p.y) * size_t(words) + size_t(p.x / 64)]; }
};
extern FrontLayer front_layer;

// The sprites' tables, made at video start; and the sprites drawn over the layers.
bool psikyo_sprites_start();
void psikyo_draw_sprites(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
