#include "drivers/suna/suna_tiles.h"

#include <algorithm>

#include "core/game_record.h"
#include "core/machine.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u16 nothing_yet = 0xffff;  // where no tile has shown a pixel
constexpr u8 clear_pen = 15;

}  // namespace

void ShownTiles::clear(const Rectangle& clip) {
    clip_ = clip;
    tiles_.clear();
}

void ShownTiles::add(u32 code, u32 color, bool flip_x, bool flip_y, int sx, int sy) {
    if (screen_flipped_x) {
        sx = Machine->mdesc->screen_width - 8 - sx;
        sy = Machine->mdesc->screen_height - 8 - sy;
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    // Most of a list's tiles lie off the screen.
    if (clip_.intersect({sx, sx + 7, sy, sy + 7}).empty()) return;
    tiles_.push_back({code, color, flip_x, flip_y, sx, sy});
}

bool ShownTiles::shows_columns(int x, int width) const {
    if (screen_flipped_x) x = Machine->mdesc->screen_width - x - width;
    return x + width > clip_.min_x && x <= clip_.max_x;
}

// From the last tile to the first, each pixel taking the first colour that reaches it: on a
// crowded screen most tiles then lie wholly under others, and their pixels are never read.
void ShownTiles::draw(Bitmap* bitmap, u32 fill_pen) {
    bitmap_fill(bitmap, fill_pen, &clip_);
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!gfx || gfx->element_count == 0 || gfx->total_colors <= 0 || clip_.empty()) return;
    const int width = clip_.width();
    canvas_.assign(size_t(width) * clip_.height(), nothing_yet);
    const u32 first_pen = gfx_first_color_code(*gfx);
    // For a monitor on its side the elements may be kept with their rows as the game's columns.
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx->swapped();

    for (auto tile = tiles_.rbegin(); tile != tiles_.rend(); ++tile) {
        const Rectangle shown = clip_.intersect({tile->sx, tile->sx + 7, tile->sy, tile->sy + 7});
        // Looked up at the first row still open, which most tiles never have.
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
                pixels = gfx->pixels_of(tile->code % gfx->element_count);
                if (pixels.size() < size_t(7 * gfx->row_stride + 8)) break;
                pens = first_pen + tile->color % u32(gfx->total_colors) * gfx->pens_per_color;
            }
            const int ty = tile->flip_y ? 7 - (y - tile->sy) : y - tile->sy;
            for (int x = shown.min_x; x <= shown.max_x; ++x) {
                u16& pen = row[x - clip_.min_x];
                if (pen != nothing_yet) continue;
                const int tx = tile->flip_x ? 7 - (x - tile->sx) : x - tile->sx;
                const u8 value = transposed ? pixels[tx * gfx->row_stride + ty]
                                            : pixels[ty * gfx->row_stride + tx];
                if (value != clear_pen) pen = u16(pens + value);
            }
        }
    }
    for (int y = clip_.min_y; y <= clip_.max_y; ++y) {
        const std::span<const u16> row(&canvas_[size_t(y - clip_.min_y) * width], size_t(width));
        bitmap_draw_row16(bitmap, clip_.min_x, y, row, Machine->colortable_pens, nothing_yet);
    }
}

}  // namespace vesk
