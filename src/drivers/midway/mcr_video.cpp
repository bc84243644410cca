// The video that the MCR boards share.
#include "drivers/midway/mcr_video.h"

#include "drivers/midway/mcr.h"

namespace vesk {

// Decodes the MCR graphics, sets colours and draws the MCR 3 sprite list. mcr3_draw_sprites fills
// the shared priority map with 1, then hands each entry in use to mcr_draw_sprite, whose two
// passes work against that map. The fill has to come first, and the drawing order decides which
// sprite stays in front.
constexpr GraphicsLayout mcr_tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 1, 0, 1},
    .x_offset = BitOffsets{0, 0}.repeated(8, 2),
    .y_offset = BitOffsets{0, 0}.repeated(8, 16),
    .element_increment = 128};

constexpr GraphicsLayout mcr_sprite_layout{
    .width = 32,
    .height = 32,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset =
        (BitOffsets{0, 4, REGION_FRACTION(1, 4), REGION_FRACTION(1, 4) + 4, REGION_FRACTION(2, 4),
                    REGION_FRACTION(2, 4) + 4, REGION_FRACTION(3, 4), REGION_FRACTION(3, 4) + 4})
            .repeated(4, 8),
    .y_offset = steps(0, 32, 32),
    .element_increment = 1024};

constexpr GraphicsDecodeEntry mcr_graphics[2] = {
    {REGION_TYPE_GFX1, 0, &mcr_tile_layout, 0, 4},
    {REGION_TYPE_GFX2, 0, &mcr_sprite_layout, 0, 4},
};

namespace {

// Repeats the three bits to fill eight, so that 0 stays 0, 7 gives 0xff and 5 (binary 101) gives
// 0xb6.
constexpr u8 expand3(u32 v) { return u8((v << 5) | (v << 2) | (v >> 1)); }

}  // namespace

void mcr_set_color(u32 color, u8 data, bool address_bit) {
    const u32 red = u32(address_bit) << 2 | data >> 6;
    palette_set_color(color & 0x3f, expand3(red), expand3(data & 7), expand3(bits(data, 3, 3)));
}

void mcr_draw_sprite(Bitmap* bitmap, u32 code, u32 color, bool flip_x, bool flip_y, int x, int y,
                     const Rectangle* clip) {
    pdrawgfx_split(bitmap, Machine->gfx[1], code, color, flip_x, flip_y, x, y, clip,
                   {.transparent = 0x0101, .priority_mask = 0x00},
                   {.transparent = 0xfeff, .priority_mask = 0x02});
}

void mcr3_draw_sprites(Bitmap* bitmap, const MappedRam<u8>& sprites, const McrSprites& at,
                       const Rectangle* clip) {
    const Rectangle& area = clip ? *clip : Machine->visible_area;
    bitmap_fill(priority_map, 1, &area);
    // Testing before the decrement lets the unsigned index reach entry 0 and stop; an empty list
    // draws nothing.
    for (u32 entry = sprites.count() / 4; entry-- > 0;) {
        const u8 y_byte = sprites[entry * 4];
        if (y_byte == 0) continue;
        const u8 flags = sprites[entry * 4 + 1];
        // Bit 3 of the flags is the code's bit 8: flags 0x08 and byte 0x12 give 0x112 before the
        // XOR.
        const u32 code = at.code_xor ^ ((u32(flags) << 5 & 0x100) | sprites[entry * 4 + 2]);
        const u32 color = ~flags & at.color_mask;
        bool flip_x = bit(flags, 4);
        bool flip_y = bit(flags, 5);
        int x = at.dx + sprites[entry * 4 + 3] * 2 - 6;
        int y = at.dy + 482 - y_byte * 2;
        // Flipping mirrors the corner of a 32-pixel sprite, not its centre: x 0 becomes 480, which
        // is 512 - 32.
        if (mcr.flip_state) {
            flip_x = !flip_x;
            flip_y = !flip_y;
            x = 480 - x;
            y = 452 - y;
        }
        mcr_draw_sprite(bitmap, code, color, flip_x, flip_y, x, y, &area);
    }
}

}  // namespace vesk
