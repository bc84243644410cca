// Tilemaps: scrollable layers of equal tiles. A layer keeps a picture of itself, and asks the
// driver about a tile only when that tile has been marked dirty and is about to be seen.
//
//     void background_tile(u32 index) { tile_info_set(0, videoram[index], colorram[index] & 15); }
//     layer = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
//     tilemap_render(bitmap, clip, layer);
#pragma once

#include <span>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;
struct GraphicsElement;
struct Tilemap;

// Which pixels of a layer are solid.
inline constexpr u32 TILEMAP_TYPE_OPAQUE = 0x00;
inline constexpr u32 TILEMAP_TYPE_PEN = 0x01;      // all but the clear pen
inline constexpr u32 TILEMAP_TYPE_SPLIT = 0x02;    // by the split masks, in a front and a back half
inline constexpr u32 TILEMAP_TYPE_BITMASK = 0x04;  // by the tile's `mask_data`
inline constexpr u32 TILEMAP_TYPE_COLOR = 0x08;    // all but the clear pen, after the colour table
inline constexpr u32 TILEMAP_TYPE_PEN_BIT_SPLIT = 0x10;  // in front with all the clear pen's bits

// --- What a driver says about a tile -------------------------------------------------------------

inline constexpr u32 TILEINFO_FLIP_X = 0x01;
inline constexpr u32 TILEINFO_FLIP_Y = 0x02;
inline constexpr u32 TILEINFO_SWAP_XY = 0x04;  // the stored rows are the screen's columns
inline constexpr u32 TILEINFO_OPAQUE = 0x08;
inline constexpr u32 TILEINFO_PACKED = 0x10;  // two pixels a byte, the low four bits first
constexpr u32 TILEINFO_SPLIT(u32 group) { return (group & 3) << 5; }

constexpr u32 tile_flips(bool flip_x, bool flip_y) {
    return (flip_x ? TILEINFO_FLIP_X : 0) | (flip_y ? TILEINFO_FLIP_Y : 0);
}

// Cleared at the start of each draw, not for each tile. Pixels and mask bits that the spans lack
// count as 0, and pens wrap round the colour table.
struct TileInfo {
    std::span<const u8> pixels;
    u32 pen_base = 0;  // where the pens of the tile's colour code begin in `colortable_pens`
    u32 flags = 0;
    u32 skip = 0;  // stored pixels between the end of one row and the start of the next
    u32 tile_number = 0;
    u32 pens_used = 0;
    u32 priority = 0;               // the category, 0 to 15, by which a draw picks its tiles
    std::span<const u8> mask_data;  // one bit a pixel, the most significant first
};

extern TileInfo tile_info;

// Fills in everything but `priority` and `mask_data`. The code wraps round the element set.
void tile_info_set(int gfx_set, u32 code, u32 color, u32 flags = 0);
void tile_info_set(const GraphicsElement* gfx, u32 code, u32 color, u32 flags = 0);

using tile_info_callback = void (*)(u32 memory_index);

// Where the tile of a column and row lies in the board's memory.
using tile_mapper_callback = u32 (*)(u32 col, u32 row, u32 num_cols, u32 num_rows);
u32 tilemap_map_rows(u32 col, u32 row, u32 num_cols, u32 num_rows);
u32 tilemap_map_cols(u32 col, u32 row, u32 num_cols, u32 num_rows);

// --- Layers --------------------------------------------------------------------------------------

// Round the driver's video start and stop. `priority_map` lives between the two.
[[nodiscard]] bool tilemap_init();
void tilemap_close();

// Sizes are as the game sees them. Null when memory runs out; the layer lasts for the run.
Tilemap* tilemap_new(tile_info_callback get_tile_info, tile_mapper_callback mapper, u32 type,
                     int tile_width, int tile_height, int num_cols, int num_rows);
void tilemap_free(Tilemap* tilemap);

// For `tilemap_dirty_all` and `tilemap_set_flip_flags`.
inline constexpr Tilemap* ALL_TILEMAPS = nullptr;

// An index that no tile has is ignored.
void tilemap_dirty_tile(Tilemap* tilemap, u32 memory_index);
void tilemap_dirty_all(Tilemap* tilemap);

// Takes effect on each tile when it is next dirty.
void tilemap_set_clear_pen(Tilemap* tilemap, u32 pen);

// A set bit makes that pen clear in that half, for the tiles of one split group, 0 to 3.
void tilemap_set_split_masks(Tilemap* tilemap, int group, u32 front_mask, u32 back_mask);

// A layer scrolls in several rows or in several columns; with both it is not drawn.
void tilemap_set_scroll_row_count(Tilemap* tilemap, int count);
void tilemap_set_scroll_col_count(Tilemap* tilemap, int count);

// The screen's pixel x shows the layer's pixel x + value - offset; likewise for y.
void tilemap_set_row_xscroll(Tilemap* tilemap, int row, int value);
void tilemap_set_col_yscroll(Tilemap* tilemap, int col, int value);
void tilemap_set_xscroll_offset(Tilemap* tilemap, int dx, int dx_if_flipped);
void tilemap_set_yscroll_offset(Tilemap* tilemap, int dy, int dy_if_flipped);

// As a scroll value: leaves that row or column undrawn.
inline constexpr int TILE_LINE_DISABLED = int(0x80000000);

inline constexpr u32 TILEMAP_FLIPX = 1;
inline constexpr u32 TILEMAP_FLIPY = 2;
void tilemap_set_flip_flags(Tilemap* tilemap, u32 flags);

void tilemap_enable(Tilemap* tilemap, bool on);

// The whole layer, up to date, as a 16-bit bitmap turned like the screen. It holds pens, or on a
// machine without a colour table, colour numbers.
Bitmap* tilemap_refresh(Tilemap* tilemap);

// The 8-bit bitmap that goes with it, as of the last refresh or draw.
inline constexpr u8 TILE_PIXEL_CATEGORY = 0x0f;
inline constexpr u8 TILE_PIXEL_FRONT = 0x10;
inline constexpr u8 TILE_PIXEL_BACK = 0x20;
Bitmap* tilemap_flagmap(Tilemap* tilemap);

// --- Drawing -------------------------------------------------------------------------------------

// The lowest four bits of the flags are the category to draw.
inline constexpr u32 TILEMAP_IGNORE_TRANSPARENCY = 0x10;
inline constexpr u32 TILEMAP_BACK = 0x20;
inline constexpr u32 TILEMAP_FRONT = 0x40;  // only says so: the front half is the default
inline constexpr u32 TILEMAP_ALPHA = 0x80;  // on 15-bit and 32-bit bitmaps
// Every category at once, as four draws of one category each with the same priority would be.
inline constexpr u32 TILEMAP_ALL_CATEGORIES = 0x100;

// `priority` is ORed into `priority_map` under every drawn pixel; without a bitmap that is all.
// A null clip stands for the layer's own size.
void tilemap_render(Bitmap* bitmap, const Rectangle* clip, Tilemap* tilemap, u32 flags = 0,
                    u32 priority = 0);

// Rotated and zoomed, in 16.16 fixed point: a step along the screen's x moves by (incxx, incxy) in
// the layer, one along y by (incyx, incyy). Wrapping takes a layer whose sides are powers of two.
void tilemap_render_roz(Bitmap* bitmap, const Rectangle* clip, Tilemap* tilemap, u32 startx,
                        u32 starty, int incxx, int incxy, int incyx, int incyy, bool wraparound,
                        u32 flags = 0, u32 priority = 0);

// --- For the graphics viewer; layer 0 is the newest ----------------------------------------------

struct TilemapSize {
    int width = 0;
    int height = 0;
};

int tilemap_list_length();
TilemapSize tilemap_get_size(int n);
void tilemap_viewer_draw(Bitmap* bitmap, int n, int scrollx, int scrolly);

}  // namespace vesk
