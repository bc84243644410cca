// What Capcom's 8-bit boards share that is more than a table.
#include "drivers/capcom/capcom8.h"

namespace vesk::capcom8 {

// Draws a background straight from a map ROM, nine columns by layout.rows tiles of 32x32, going
// from right to left and redrawing the whole window at each call. An empty map region draws
// nothing.
void draw_rom_background(Bitmap* bitmap, const Rectangle* clip, int map_region,
                         const RomBackground& layout, u16 scroll_x, u8 scroll_y, DrawMode mode) {
    const std::span<const u8> map = region_bytes(map_region);
    if (map.empty()) return;
    const u8 sy = layout.scrolls_y ? scroll_y : 0;
    const bool mirror = layout.mirrored && screen_flipped_x;
    for (int k = 0; k < 9; ++k) {
        for (int r = 0; r < layout.rows; ++r) {
            // With scroll_x = 69, k = 0 takes column 2 + 8 = 10 at x = 251, and k = 8 takes column
            // 2 at x = -5.
            u32 offset =
                ((16u * ((scroll_x >> 5) + 8u - u32(k))) & 0x7fff) + 2u * ((sy >> 5) + u32(r));
            // From sy = 128 the window starts one column back: r = 0 reads at 8 - 16 = -8.
            if (bit(sy, 7)) offset -= 16;
            const u8 code = wrapped(map, layout.map_start + offset);
            const u8 attributes = wrapped(map, layout.map_start + offset + 1);
            int x = 256 - 32 * k - (scroll_x & 0x1f);
            int y = 32 * r - (sy & 0x1f);
            bool flip_x = bit(attributes, 6);
            bool flip_y = bit(attributes, 7);
            if (mirror) {
                x = 224 - x;
                y = 224 - y;
                flip_x = !flip_x;
                flip_y = !flip_y;
            }
            const u32 tile = code + (layout.code_bit_8 && bit(attributes, 0) ? 0x100u : 0u);
            drawgfx(bitmap, Machine->gfx[layout.gfx_set], tile, bits(attributes, 2, 4), flip_x,
                    flip_y, x, y, clip, mode, 0);
        }
    }
}

}  // namespace vesk::capcom8
