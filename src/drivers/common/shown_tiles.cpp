#include "drivers/common/shown_tiles.h"

#include <algorithm>

#include "core/game_record.h"
#include "core/machine.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u16 nothing_yet = 0xffff;  // where no tile has shown a pixel
constexpr u8 clear_pen = 15;

}  // namespace

void ShownTiles::clear(const Rectangle& clip) {
    clip_ = clip;
    tiles_.clear();
}

void ShownTiles::add(const GraphicsElement* gfx, u32 code, u32 color, bool flip_x, bool flip_y,
                     int sx, int sy, bool is_opaque) {
    if (!gfx || gfx->element_count == 0 || gfx->total_colors <= 0) return;
    if (clip_.intersect({sx, sx + gfx->width - 1, sy, sy + gfx->height - 1}).empty()) return;
    tiles_.push_back({gfx, code, color, flip_x, flip_y, is_opaque, sx, sy});
}

// The open pixels of one tile. Its pixels and pens are looked up at its first row still open,
// which most tiles never have.
void ShownTiles::lay(const Tile& tile) {
    const GraphicsElement& gfx = *tile.gfx;
    const int width = clip_.width();
    const int last_x = gfx.width - 1, last_y = gfx.height - 1;
    const Rectangle shown = clip_.intersect({tile.sx, tile.sx + last_x, tile.sy, tile.sy + last_y});
    // For a monitor on its side the elements may be kept with their rows as the game's columns.
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    std::span<const u8> pixels;
    u32 pens = 0;
    for (int y = shown.min_y; y <= shown.max_y; ++y) {
        u16* const row = &canvas_[size_t(y - clip_.min_y) * width];
        u16* const start = row + (shown.min_x - clip_.min_x);
        if (std::none_of(start, start + shown.width(),
                         [](u16 pen) { return pen == nothing_yet; })) {
            continue;
        }
        if (pixels.empty()) {
            pixels = gfx.pixels_of(tile.code % gfx.element_count);
            if (pixels.empty()) return;
            pens =
                gfx_first_color_code(gfx) + tile.color % u32(gfx.total_colors) * gfx.pens_per_color;
        }
        const int ty = tile.flip_y ? last_y - (y - tile.sy) : y - tile.sy;
        for (int x = shown.min_x; x <= shown.max_x; ++x) {
            u16& pen = row[x - clip_.min_x];
            if (pen != nothing_yet) continue;
            const int tx = tile.flip_x ? last_x - (x - tile.sx) : x - tile.sx;
            const int stored_x = transposed ? ty : tx, stored_y = transposed ? tx : ty;
            const u8* const stored_row = &pixels[size_t(stored_y) * gfx.row_stride];
            const u8 value =
                gfx.packed() ? packed_pixel(stored_row, stored_x) : stored_row[stored_x];
            if (tile.opaque || value != clear_pen) pen = u16(pens + value);
        }
    }
}

void ShownTiles::draw(Bitmap* bitmap, u32 fill_pen) {
    bitmap_fill(bitmap, fill_pen, &clip_);
    if (clip_.empty()) return;
    const int width = clip_.width();
    canvas_.assign(size_t(width) * clip_.height(), nothing_yet);
    for (auto tile = tiles_.rbegin(); tile != tiles_.rend(); ++tile) lay(*tile);
    for (int y = clip_.min_y; y <= clip_.max_y; ++y) {
        const std::span<const u16> row(&canvas_[size_t(y - clip_.min_y) * width], size_t(width));
        bitmap_draw_row16(bitmap, clip_.min_x, y, row, Machine->colortable_pens, nothing_yet);
    }
}

}  // namespace vesk
