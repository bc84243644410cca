// A scrolling tile layer kept as a picture the way the game sees it, for boards that put a frame
// together a line at a time in the game's own orientation and turn it into the bitmap only at the
// end: a monitor on its side then costs no walk down the columns of a layer's pixmap.
//
//     LayerPicture<16> picture;                   // 512 x 512 pixels of 16 x 16 tiles
//     picture.start();
//     picture.mark(tile);                         // after a write to the tile's RAM
//     picture.refresh(row, first, last, [](u32 tile) { ...sets tile_info, as for a tilemap... });
//     const auto& side = picture.side(flip_x);    // a row of it, read from left to right
//
// Each pixel holds its pen as a tilemap's pixmap would, and a key: 1 + its tile's category where
// it is not clear, 0 where it is (pen 0 is clear).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "base/bits.h"
#include "base/rectangle.h"
#include "base/types.h"
#include "core/machine.h"
#include "video/bitmap.h"
#include "video/orientation.h"
#include "video/tilemap.h"

namespace vesk {

template <int TileSize, int Side = 512>
class LayerPicture {
public:
    static constexpr int side_pixels = Side;
    static constexpr int tiles_per_side = Side / TileSize;
    static_assert(tiles_per_side <= 64, "a row of tiles is marked in one word");

    // The pixels of the picture, a row of `Side` after another.
    struct Pixels {
        std::vector<u16> values;
        std::vector<u8> keys;
    };

    // Made once for a run: every tile is drawn when it is first looked at.
    void start() {
        for (Pixels& pixels : sides_) {
            pixels.values.assign(size_t{Side} * Side, 0);
            pixels.keys.assign(size_t{Side} * Side, 0);
        }
        mark_all();
    }

    // Asks for the tile to be drawn again when it is next looked at; one that no row has is
    // ignored.
    void mark(u32 tile) {
        if (tile < u32{tiles_per_side} * tiles_per_side) {
            dirty_[tile / tiles_per_side] |= u64{1} << (tile % tiles_per_side);
        }
    }
    void mark_all() { dirty_.fill(all_tiles); }

    // The picture unflipped, or mirrored left to right, so that a line is always read from left
    // to right.
    const Pixels& side(bool mirrored) const { return sides_[mirrored]; }

    // Brings the tiles of the row of pixels `row` that lie from pixel `first` to `last` (of the
    // unflipped picture) up to date. `describe(tile)` fills in `tile_info` for a tile, numbered
    // along the rows, as a tilemap's callback would.
    template <typename Describe>
    void refresh(int row, int first, int last, Describe describe) {
        u64& dirty = dirty_[size_t(row / TileSize)];
        const int low = first / TileSize, high = last / TileSize;
        const u64 reached = (all_tiles >> (tiles_per_side - 1 - high)) & (all_tiles << low);
        for (u64 tiles = dirty & reached; tiles; tiles &= tiles - 1) {
            const u32 tile = u32(row / TileSize) * tiles_per_side + u32(std::countr_zero(tiles));
            tile_info = {};
            describe(tile);
            draw(tile);
        }
        dirty &= ~reached;
    }

private:
    static constexpr u64 all_tiles = ~u64{0} >> (64 - tiles_per_side);

    // Draws the tile that `tile_info` describes as a tilemap would: in the game's orientation,
    // with the tile's own flips.
    void draw(u32 tile) {
        const TileInfo& info = tile_info;
        const std::span<const u32> pens = Machine->colortable_pens;
        const size_t pen_count = std::max<size_t>(pens.size(), 1);
        const bool has_color_table = !Machine->lookup_colortable.empty();
        // Stored rows are the game's rows, unless the elements were turned for the monitor.
        const bool rows_stored =
            !(Machine->orientation & ORIENT_SWAP_XY) || (info.flags & TILEINFO_SWAP_XY);
        const bool packed = info.flags & TILEINFO_PACKED;
        const bool flip_x = info.flags & TILEINFO_FLIP_X;
        const bool flip_y = info.flags & TILEINFO_FLIP_Y;
        const size_t line = size_t{TileSize} + info.skip;
        const u8 key = u8((info.priority & TILE_PIXEL_CATEGORY) + 1);
        const size_t top = tile / tiles_per_side * TileSize;
        const size_t left = tile % tiles_per_side * TileSize;
        for (size_t y = 0; y < TileSize; ++y) {
            const size_t row_start = (top + y) * Side;
            u16* const values = &sides_[0].values[row_start + left];
            u8* const keys = &sides_[0].keys[row_start + left];
            u16* const mirrored_values = &sides_[1].values[row_start + Side - 1 - left];
            u8* const mirrored_keys = &sides_[1].keys[row_start + Side - 1 - left];
            const size_t ty = flip_y ? TileSize - 1 - y : y;
            for (size_t x = 0; x < TileSize; ++x) {
                const size_t tx = flip_x ? TileSize - 1 - x : x;
                const size_t at = rows_stored ? ty * line + tx : tx * line + ty;
                const size_t byte = packed ? at / 2 : at;
                const u8 stored = byte < info.pixels.size() ? info.pixels[byte] : 0;
                const u8 pen = packed ? u8(bits(stored, at % 2 * 4, 4)) : stored;
                size_t entry = info.pen_base + pen;
                if (entry >= pen_count) entry %= pen_count;
                values[x] = *(mirrored_values - x) = u16(has_color_table ? pens[entry] : entry);
                keys[x] = *(mirrored_keys - x) = pen != 0 ? key : 0;
            }
        }
    }

    std::array<Pixels, 2> sides_;              // unflipped, mirrored
    std::array<u64, tiles_per_side> dirty_{};  // a bit for each tile of each row of tiles
};

// Runs `body<16>(first, 16)` for each block of 16 of [0, count), whose fixed length lets the
// compiler turn it into vector instructions, and `body<0>(first, length)` for what is left.
template <typename Body>
void in_blocks(int count, Body body) {
    constexpr int block = 16;
    int i = 0;
    for (; i + block <= count; i += block) body.template operator()<block>(i, block);
    body.template operator()<0>(i, count - i);
}

// Where a pixel of the game's screen lies in a bitmap, which may be turned: pixels from the
// bitmap's first on.
struct Raster {
    std::ptrdiff_t origin;
    std::ptrdiff_t x_step;
    std::ptrdiff_t y_step;

    std::ptrdiff_t at(int x, int y) const { return origin + x * x_step + y * y_step; }

    static Raster of(const Bitmap& bitmap) {
        const u32 orientation = Machine->orientation;
        const auto address = [&](Point point) {
            return std::ptrdiff_t(point.y) * bitmap.row_pixels + point.x;
        };
        const std::ptrdiff_t origin = address(physical_point(bitmap, orientation, {0, 0}));
        return {origin, address(physical_point(bitmap, orientation, {1, 0})) - origin,
                address(physical_point(bitmap, orientation, {0, 1})) - origin};
    }
};

}  // namespace vesk
