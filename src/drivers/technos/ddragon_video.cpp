/*
 * RAM writes store a byte and mark the tile it belongs to as dirty, and the tile callbacks later
 * turn the two bytes of a cell into code, colour and flips. A video start has to run first, since
 * it makes the two tilemaps that the write handlers and the update use and records which board's
 * sprite format applies. Each update then sets the scroll from ddragon_video and draws background,
 * sprites and text in that order. Sprites are not cached but read from their RAM at each update.
 */
#include "drivers/technos/ddragon_video.h"

#include "drivers/common/sprites.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/tilemap.h"

namespace vesk {

DdragonVideoState ddragon_video;
MappedRam<u8> ddragon_bg_ram;
MappedRam<u8> ddragon_fg_ram;
MappedRam<u8> ddragon_sprite_ram;

// A byte holds two pixels, with its planes two bits apart. The eight rows of a two-pixel column
// are consecutive bytes, so the next pair of columns starts 64 bits on and a character takes 32
// bytes.
const GraphicsLayout technos_text_layout{.width = 8,
                                         .height = 8,
                                         .total = REGION_FRACTION(1, 1),
                                         .planes = 4,
                                         .plane_offset = {0, 2, 4, 6},
                                         .x_offset = {1, 0, 65, 64, 129, 128, 193, 192},
                                         .y_offset = steps(0, 8, 8),
                                         .element_increment = 256};

// A byte holds four pixels of two planes, and the other two planes come from the same place in the
// region's second half. Each four-pixel column is 16 bytes long, which makes 64 bytes a tile in
// either half.
const GraphicsLayout technos_tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = {3, 2, 1, 0, 131, 130, 129, 128, 259, 258, 257, 256, 387, 386, 385, 384},
    .y_offset = steps(0, 16, 8),
    .element_increment = 512};

// Bit 4 of the column adds 0x100 and bit 4 of the row 0x200. Column 17, row 2 gives 1 + 0x20 +
// 0x100 = 0x121.
u32 technos_quadrant_scan(u32 col, u32 row, u32, u32) {
    return (col & 0x0f) | ((row & 0x0f) << 4) | ((col & 0x10) << 4) | ((row & 0x10) << 5);
}

namespace {

Tilemap* background = nullptr;
Tilemap* foreground = nullptr;

// Byte 2n is the attribute, byte 2n + 1 the code's low 8 bits.
void background_tile(u32 index) {
    const u8 attribute = ddragon_bg_ram[2 * index];
    // Attribute 0x4a with code byte 0x10 gives code 0x210, colour 1 and the flip of bit 6.
    tile_info_set(2, u32(attribute & 7) << 8 | ddragon_bg_ram[2 * index + 1], (attribute >> 3) & 7,
                  tile_flips(bit(attribute, 6), bit(attribute, 7)));
}

void foreground_tile(u32 index) {
    const u8 attribute = ddragon_fg_ram[2 * index];
    tile_info_set(0, u32(attribute & 7) << 8 | ddragon_fg_ram[2 * index + 1], attribute >> 5);
}

void chinagat_foreground_tile(u32 index) {
    const u8 attribute = ddragon_fg_ram[2 * index];
    // Four bits each for code and colour: attribute 0xa3 gives codes from 0x300 and colour 10,
    // which needs the 16 text colours of chinagat_graphics.
    tile_info_set(0, u32(attribute & 0x0f) << 8 | ddragon_fg_ram[2 * index + 1], attribute >> 4);
}

bool start(TechnosVideo hw, tile_info_callback text_tile) {
    // The board type is not among the fields listed here; each start sets it again below.
    start_state("ddragon_video", ddragon_video, ddragon_video.scroll_x_hi,
                ddragon_video.scroll_y_hi, ddragon_video.scroll_x_lo, ddragon_video.scroll_y_lo);
    ddragon_video.hw = hw;
    background =
        tilemap_new(background_tile, technos_quadrant_scan, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    foreground = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !foreground) return false;
    // Pen 0 of the text is see-through, so the sprites and background show between the letters.
    tilemap_set_clear_pen(foreground, 0);
    return true;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[1];
    const TechnosVideo hw = ddragon_video.hw;
    const bool flipped = screen_flipped_x != 0;
    const std::span<u8> ram = ddragon_sprite_ram.span();
    walk_sprites<5>(ram.first(std::min<size_t>(ram.size(), 64 * 5)), [&](auto sprite) {
        const u8 attributes = sprite[1];
        if (!bit(attributes, 7)) return;
        // The extra 256 is the position's ninth bit: a byte of 0xf8 gives -8 without it and 248
        // with it.
        int x = 240 + (bit(attributes, 1) ? 256 : 0) - sprite[4];
        int y = 240 + (bit(attributes, 0) ? 256 : 0) - sprite[0];
        bool flip_x = bit(attributes, 3);
        bool flip_y = bit(attributes, 2);
        u32 code;
        u32 color;
        if (hw == TechnosVideo::ddragon2) {
            code = u32(sprite[2] & 0x1f) << 8 | sprite[3];
            color = sprite[2] >> 5;
        } else {
            code = u32(sprite[2] & 0x0f) << 8 | sprite[3];
            color = (sprite[2] >> 4) & 7;
        }
        if (hw == TechnosVideo::chinagat) {
            // A sprite at -8 moves to 248, so it enters from the opposite edge instead of being
            // cut off at this one.
            if (x >= -15 && x <= -8) x += 256;
            if (y >= -15 && y <= -8) y += 256;
        }
        // Larger sprites grow left and up from x, y. On a flipped screen the position is mirrored,
        // so they must grow right and down for the tiles to keep their places relative to each
        // other.
        int d = -16;
        if (flipped) {
            x = 240 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
            d = 16;
        }
        auto draw = [&](u32 tile, int sx, int sy) {
            drawgfx(bitmap, gfx, tile, color, flip_x, flip_y, sx, sy, clip, DRAW_PEN, 0);
        };
        // Tiles are numbered down the columns: code + 1 lies below code, and code + 2 to its
        // right, even when the sprite is only one tile high.
        switch ((attributes >> 4) & 3) {
        case 0: draw(code, x, y); break;
        case 1:
            draw(code, x, y + d);
            draw(code + 1, x, y);
            break;
        case 2:
            draw(code, x + d, y);
            draw(code + 2, x, y);
            break;
        default:
            draw(code, x + d, y + d);
            draw(code + 1, x + d, y);
            draw(code + 2, x, y + d);
            draw(code + 3, x, y);
            break;
        }
    });
}

}  // namespace

// The order matters, as the drawing code picks sets by index: 0 text, 1 sprites, 2 background.
// Eight codes of 16 colours put sprites at 128-255 and background at 256-383.
const GraphicsDecodeEntry ddragon_graphics[3] = {
    {REGION_TYPE_GFX1, 0, &technos_text_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &technos_tile_layout, 128, 8},
    {REGION_TYPE_GFX3, 0, &technos_tile_layout, 256, 8},
};

// China Gate's text has twice the colour codes.
const GraphicsDecodeEntry chinagat_graphics[3] = {
    {REGION_TYPE_GFX1, 0, &technos_text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &technos_tile_layout, 128, 8},
    {REGION_TYPE_GFX3, 0, &technos_tile_layout, 256, 8},
};

void ddragon_bg_ram_w(u32 offset, u8 data) {
    if (ddragon_bg_ram[offset] == data) return;
    ddragon_bg_ram[offset] = data;
    // Two bytes share a cell: offsets 0x122 and 0x123 both mark tile 0x91.
    tilemap_dirty_tile(background, (offset & 0x7ff) >> 1);
}

void ddragon_fg_ram_w(u32 offset, u8 data) {
    if (ddragon_fg_ram[offset] == data) return;
    ddragon_fg_ram[offset] = data;
    tilemap_dirty_tile(foreground, (offset & 0x7ff) >> 1);
}

void ddragon_scroll_x_lo_w(u32, u8 data) { ddragon_video.scroll_x_lo = data; }
void ddragon_scroll_y_lo_w(u32, u8 data) { ddragon_video.scroll_y_lo = data; }

bool ddragon_video_start() { return start(TechnosVideo::ddragon, foreground_tile); }
bool ddragon2_video_start() { return start(TechnosVideo::ddragon2, foreground_tile); }
bool chinagat_video_start() { return start(TechnosVideo::chinagat, chinagat_foreground_tile); }

void ddragon_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Low byte 0x20 with high part 0x100 scrolls by 288; the sum covers the 512-pixel background.
    tilemap_set_row_xscroll(background, 0, ddragon_video.scroll_x_lo + ddragon_video.scroll_x_hi);
    tilemap_set_col_yscroll(background, 0, ddragon_video.scroll_y_lo + ddragon_video.scroll_y_hi);
    tilemap_render(bitmap, clip, background, 0, 0);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, foreground, 0, 0);
}

}  // namespace vesk
