// What the MCR boards' video shares: the tile and sprite layouts, the 9-bit colour, and the MCR 3
// sprites with their two priority passes.
#pragma once

#include <array>

#include "drivers/driver.h"

namespace vesk {

// 16 x 16 tiles shown from 8 x 8 pixels, each doubled; two planes in each half of the region.
extern const GraphicsLayout mcr_tile_layout;
// 32 x 32 sprites of four bits a pixel, pairs of pixels spread over the region's four quarters.
extern const GraphicsLayout mcr_sprite_layout;

// Tiles and sprites in four colours each, as MCR 2, MCR 3 and the 68000 boards decode them.
extern const GraphicsDecodeEntry mcr_graphics[2];

// Three bits a gun: red from the address's bit 0 and the data's bits 6 and 7, green bits 0-2,
// blue bits 3-5.
void mcr_set_color(u32 color, u8 data, bool address_bit);

struct McrSprites {
    u32 color_mask = 3;
    u32 code_xor = 0;
    int dx = 0;
    int dy = 0;
};

// One sprite of set 1, drawn from front to back: pens 0 and 8 are clear, and pen 8 shows only where
// the priority map holds neither 1 nor a sprite drawn before it, which it still hides.
void mcr_draw_sprite(Bitmap* bitmap, u32 code, u32 color, bool flip_x, bool flip_y, int x, int y,
                     const Rectangle* clip);

// The MCR 3 sprites, last to first: pens 0 and 8 are clear, and pen 8 shows only where no sprite
// has been drawn before it.
void mcr3_draw_sprites(Bitmap* bitmap, const MappedRam<u8>& sprites, const McrSprites& at,
                       const Rectangle* clip = nullptr);

}  // namespace vesk

namespace vesk {

// A layer of 32 x 30 tiles kept drawn in `generic_bitmap`: a tile is drawn again when what it
// shows (its key) has changed, and all of them after a flip or a load.
template <size_t Tiles = 32 * 30>
class McrTileCache {
public:
    template <typename KeyOf, typename Draw>
    void redraw(KeyOf key_of, Draw draw, bool flipped) {
        const bool all = vh_attribute_changed() || flipped != flipped_;
        flipped_ = flipped;
        for (u32 index = u32(keys_.size()); index-- > 0;) {
            const u32 key = key_of(index);
            if (!all && keys_[index] == key) continue;
            keys_[index] = key;
            draw(index);
        }
    }
    void forget() { keys_.fill(~0u); }

private:
    std::array<u32, Tiles> keys_{};
    bool flipped_ = false;
};

}  // namespace vesk
