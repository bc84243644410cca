// What Konami's video chips share.
#include "drivers/konami/konami_chip.h"

#include <algorithm>

#include "core/hooks.h"
#include "core/machine.h"
#include "core/regions.h"
#include "video/drawgfx.h"
#include "video/gfx.h"

namespace vesk {

GraphicsElement* konami_chip_graphics(int region, GraphicsLayout layout, u32 element_bytes,
                                      int bpp) {
    const std::span<const u8> source = region_bytes(region);
    // Replaces the layout's own total. Bytes short of a whole element are dropped, and a region
    // smaller than one element gives 0, which skips the creation below.
    layout.total = u32(source.size() / element_bytes);
    const int slot = gfx_first_free_slot();
    GfxPtr gfx = layout.total ? gfx_element_create(source, layout) : nullptr;
    if (slot < 0 || !gfx) return nullptr;
    const size_t colors = Machine->colortable_pens.size();
    // At 4 bits a pixel, 2048 pens give 128 colour codes; a table too small for one code still
    // counts as one.
    gfx_set_colors(*gfx, 0, std::max(1, int(colors >> bpp)));
    return gfx_install(slot, std::move(gfx));
}

u8 konami_rom_byte(int region, u32 address) {
    const std::span<const u8> rom = region_bytes(region);
    // The remainder below would divide by zero on an empty region.
    if (rom.empty()) return 0;
    // A ROM whose size is a power of two repeats: with 0x1000 bytes, address 0x1234 reads byte
    // 0x234.
    return rom[(address & (u32(rom.size()) - 1)) % rom.size()];
}

void konami_sprite_pens() {
    if (!(Machine->mdesc->video_flags & VIDEO_HAS_SHADOWS)) {
        ui_popup_message("driver should use VIDEO_HAS_SHADOWS");
    }
    // The fill must come first, as it would overwrite the two special pens.
    pen_drawmode_table.fill(PENMODE_NORMAL);
    pen_drawmode_table[0] = PENMODE_SKIP;
    pen_drawmode_table[15] = PENMODE_SHADOW;
}

int konami_sprite_scale(u32 zoom) {
    if (zoom > 0x2000) return -1;
    // Kept apart to avoid dividing by zero; it is twice the scale that a zoom of 1 gives.
    if (zoom == 0) return 0x800000;
    // Half the divisor is added to round to nearest: 0x40 gives 0x10000, 0x80 gives 0x8000.
    return int((0x400000 + zoom / 2) / zoom);
}

void draw_centred_tile(Bitmap* bitmap, const Rectangle* clip, const GraphicsElement* gfx, u32 code,
                       u32 color, const BlockTile& tile, int x, int y, int width, int height,
                       const CentredSprite& sprite, bool shadow, u32 priority_mask) {
    const DrawMode mode = shadow ? DRAW_PEN_TABLE : DRAW_PEN;
    if (sprite.scale_x == SCALE_ONE && sprite.scale_y == SCALE_ONE) {
        pdrawgfx(bitmap, gfx, code, color, tile.flip_x, tile.flip_y, x, y, clip, mode, 0,
                 priority_mask);
    } else {
        // The scale comes from this tile's own pixel size, which `visit_centred_sprite` takes
        // between rounded edges, so neighbours meet without gaps. A width of 24 gives 0x18000.
        pdrawgfxzoom(bitmap, gfx, code, color, tile.flip_x, tile.flip_y, x, y, clip, mode, 0,
                     (width << 16) / 16, (height << 16) / 16, priority_mask);
    }
}

}  // namespace vesk
