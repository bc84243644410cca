// Making tilemaps, and keeping their pictures up to date.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "base/bits.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/tilemap_layer.h"

namespace vesk {

// The working slot for one tile: begin_update clears it, the layer's get_tile_info callback
// describes a tile in it, and render_pixels reads it. tile_info_set keeps `priority` and
// `mask_data` from the tile before.
TileInfo tile_info;

namespace {

// Owns the layers. The pointers given out by tilemap_new stay good while the list grows, until
// tilemap_free or tilemap_close.
std::vector<std::unique_ptr<Tilemap>> tilemaps;  // the oldest first
BitmapPtr priority_bitmap;

void tilemap_postload() { tilemap_dirty_all(ALL_TILEMAPS); }

// Flips of the game's x and y, as flips of the bitmap's.
u32 screen_flips(u32 flips, u32 orientation) {
    // With x and y swapped the two bits trade places: a flip of the game's x, 1, becomes a flip of
    // the bitmap's y, 2.
    return orientation & ORIENT_SWAP_XY ? bit(flips, 0) << 1 | bit(flips, 1) : bits(flips, 0, 2);
}

// Builds two tables that lead both ways between the mapper's memory index and a tile's place in
// the bitmap. With 4 by 3 tiles mapped by rows and only ORIENT_FLIP_X, memory 5 is x 1, y 1, which
// flips to x 2, so tile 6.
void tilemap_build_maps(Tilemap& layer) {
    const bool swapped = layer.orientation & ORIENT_SWAP_XY;
    const u32 cols = u32(layer.cols);
    const u32 rows = u32(layer.rows);
    layer.tile_of_memory.clear();
    layer.memory_of_tile.resize(cols * rows);

    const u32 game_cols = swapped ? rows : cols;
    const u32 game_rows = swapped ? cols : rows;
    for (u32 i = 0; i < cols * rows; ++i) {
        u32 x = i % game_cols;
        u32 y = i / game_cols;
        const u32 memory_index = layer.mapper(x, y, game_cols, game_rows);
        if (swapped) std::swap(x, y);
        if (layer.orientation & ORIENT_FLIP_X) x = cols - 1 - x;
        if (layer.orientation & ORIENT_FLIP_Y) y = rows - 1 - y;
        if (memory_index >= layer.tile_of_memory.size()) {
            // The highest index is not known beforehand, so the table grows as needed; indices
            // that the mapper leaves out hold NO_TILE.
            layer.tile_of_memory.resize(size_t{memory_index} + 1, Tilemap::NO_TILE);
        }
        layer.tile_of_memory[memory_index] = x + y * cols;
        layer.memory_of_tile[x + y * cols] = memory_index;
    }
    layer.all_dirty = true;
}

void set_flip_flags(Tilemap& layer, u32 flags) {
    if (layer.flip_flags == flags) return;
    // Only the flips that changed are toggled, so the machine's own orientation stays underneath.
    // The tiles then move, hence the new maps, which also mark everything dirty.
    layer.orientation ^= screen_flips(layer.flip_flags ^ flags, layer.orientation);
    layer.flip_flags = flags;
    tilemap_build_maps(layer);
}

void set_band_count(TilemapScroll& scroll, int count) {
    scroll.count = std::clamp(count, 1, int(scroll.values.size()));
}

void set_band_scroll(TilemapScroll& scroll, int band, int value) {
    // A negative band turns into a huge size_t and is ignored like one past the end.
    if (size_t(band) < scroll.values.size()) scroll.values[size_t(band)] = value;
}

// Reading past the end gives 0, so a tile with too few pixels, or none, is drawn with pen 0 there.
u8 byte_at(std::span<const u8> bytes, size_t index) {
    return index < bytes.size() ? bytes[index] : 0;
}

// The way from a tile's stored pixels to their places in one of the layer's bitmaps.
// A bitmap of columns has the layer's x down it and its y along it.
template <typename Pixel>
struct TilePlacement {
    TilePlacement(const Tilemap& layer, Bitmap& bitmap, int col, int row, u32 flags,
                  bool of_columns = false) {
        const bool flip_x = flags & TILEINFO_FLIP_X;
        const bool flip_y = flags & TILEINFO_FLIP_Y;
        // A flipped tile starts at its far edge and steps backwards: at column 2, 8 pixels wide, x
        // is 16 + 7 = 23 and the step is -1.
        int x = col * layer.tile_width + (flip_x ? layer.tile_width - 1 : 0);
        int y = row * layer.tile_height + (flip_y ? layer.tile_height - 1 : 0);
        int along_x = 1;
        int along_y = bitmap.row_pixels;
        if (of_columns) {
            std::swap(x, y);
            std::swap(along_x, along_y);
        }
        first = bitmap.row<Pixel>(y) + x;
        pixel_step = flip_x ? -along_x : along_x;
        line_step = flip_y ? -along_y : along_y;
        // Stored lines may run down the layer. Swapping comes after the signs are set, as the
        // flips belong to the layer's axes and not to the storage.
        if (flags & TILEINFO_SWAP_XY) std::swap(pixel_step, line_step);
    }

    Pixel& at(int pixel, int line) const { return first[pixel * pixel_step + line * line_step]; }

    Pixel* first;
    int pixel_step;
    int line_step;
};

// One pixel of a tile, for deciding which halves of the layer it belongs to.
struct TilePixel {
    u32 number;  // in the order of storage
    u8 pen;
    u16 value;  // as the pixmap has it
};

// Renders the tile that `tile_info` describes, and gives its summary.
template <typename Classifier>
u8 render_pixels(Tilemap& layer, int col, int row, Classifier halves_of) {
    const TileInfo tile = tile_info;
    // The tile's flips are turned into the bitmap's and combined with the layer's, so a flipped
    // tile on a flipped layer comes out straight.
    const u32 flips = screen_flips(tile.flags, layer.orientation) ^ bits(layer.orientation, 0, 2);
    const u32 flags = with_bits(tile.flags, 0, 2, flips);
    const TilePlacement<u16> values(layer, *layer.pixmap, col, row, flags);
    const TilePlacement<u8> marks(layer, *layer.flagmap, col, row, flags);
    std::optional<TilePlacement<u16>> column_values;
    std::optional<TilePlacement<u8>> column_marks;
    if (layer.column_pixmap) {
        column_values.emplace(layer, *layer.column_pixmap, col, row, flags, true);
        column_marks.emplace(layer, *layer.column_flagmap, col, row, flags, true);
    }

    const bool packed = flags & TILEINFO_PACKED;
    const bool swapped = flags & TILEINFO_SWAP_XY;
    // A swapped tile is stored by columns: one 8 wide and 16 high has 8 lines of 16 pixels.
    const int line_length = swapped ? layer.tile_height : layer.tile_width;
    const int lines = swapped ? layer.tile_width : layer.tile_height;
    const std::span<const u32> pens = Machine->colortable_pens;
    const size_t pen_count = std::max<size_t>(pens.size(), 1);
    const bool has_color_table = !Machine->lookup_colortable.empty();

    // `in_any` gathers the halves that some pixel has, `in_all` those that every pixel has. Their
    // difference is the summary: 0 for a uniform tile, and a half's bit when only part of the
    // pixels belong to it.
    u8 in_any = 0;
    u8 in_all = 0xff;
    for (int line = 0; line < lines; ++line) {
        const size_t line_start = size_t(line) * (size_t(line_length) + tile.skip);
        for (int x = 0; x < line_length; ++x) {
            const size_t at = line_start + size_t(x);
            // Packed pixels lie two to a byte, the low four bits first: pixel 5 is in the high
            // half of byte 2.
            const u8 pen = packed ? u8(bits(byte_at(tile.pixels, at / 2), at % 2 * 4, 4))
                                  : byte_at(tile.pixels, at);
            size_t entry = tile.pen_base + pen;
            if (entry >= pen_count) entry %= pen_count;
            const u16 value = u16(has_color_table ? pens[entry] : entry);
            const u8 halves = halves_of(TilePixel{u32(line * line_length + x), pen, value});
            const u8 mark = u8((tile.priority & TILE_PIXEL_CATEGORY) | halves);
            values.at(x, line) = value;
            marks.at(x, line) = mark;
            if (column_values) {
                column_values->at(x, line) = value;
                column_marks->at(x, line) = mark;
            }
            in_any |= halves;
            in_all &= halves;
        }
    }
    return in_any ^ in_all;
}

u8 front_if(bool solid) { return solid ? TILE_PIXEL_FRONT : 0; }

// Counts over all layers, so each rendered tile gives its layer a number not seen before.
u64 tile_changes = 0;

}  // namespace

// Has to run before the summaries are searched, as all_dirty takes effect only here. Clearing
// `tile_info` keeps another layer's priority and mask out of this one.
void Tilemap::begin_update() {
    tile_info = {};
    if (std::exchange(all_dirty, false)) std::fill(summaries.begin(), summaries.end(), DIRTY);
}

u8 Tilemap::update_tile(int col, int row) {
    get_tile_info(memory_of_tile[size_t(col + row * cols)]);
    changed_at = ++tile_changes;
    const auto render = [&](auto halves_of) { return render_pixels(*this, col, row, halves_of); };
    const bool opaque = tile_info.flags & TILEINFO_OPAQUE;
    const u32 clear = clear_pen;

    if (type & TILEMAP_TYPE_BITMASK) {
        return render([opaque, mask = tile_info.mask_data](TilePixel pixel) {
            // The mask holds one bit a pixel, highest first, in the order of storage: pixel 10 is
            // bit 5 of byte 1.
            return front_if(opaque || bit(byte_at(mask, pixel.number / 8), 7 - pixel.number % 8));
        });
    }
    if (type & TILEMAP_TYPE_PEN_BIT_SPLIT) {
        return render([clear](TilePixel pixel) {
            // All bits of the clear pen must be set for the front: with 8, among pens 0 to 15, the
            // upper eight are in front and the lower eight behind.
            return (pixel.pen & clear) == clear ? TILE_PIXEL_FRONT : TILE_PIXEL_BACK;
        });
    }
    if (type & TILEMAP_TYPE_SPLIT) {
        // Two bits of the flags choose one of four pairs of masks. A set bit takes that pen out of
        // the half, so a pen may be in both halves, one or neither.
        return render([masks = split_masks[bits(tile_info.flags, 5, 2)]](TilePixel pixel) {
            const u8 back = bit(masks.back, pixel.pen % 32) ? 0 : TILE_PIXEL_BACK;
            return u8(front_if(!bit(masks.front, pixel.pen % 32)) | back);
        });
    }
    if (type == TILEMAP_TYPE_PEN) {
        return render([=](TilePixel pixel) { return front_if(opaque || pixel.pen != clear); });
    }
    if (type == TILEMAP_TYPE_COLOR) {
        // This compares the value after the colour lookup, where TILEMAP_TYPE_PEN compares the
        // stored pen.
        return render([clear](TilePixel pixel) { return front_if(pixel.value != clear); });
    }
    return render([](TilePixel) { return u8{0}; });
}

// The columns start as the pixmap and the flag map stand, dirty tiles and all: a dirty tile is
// rendered into both before it is drawn.
bool Tilemap::keep_columns() {
    if (column_pixmap) return true;
    BitmapPtr values = bitmap_create_physical(height, width, 16);
    BitmapPtr marks = bitmap_create_physical(height, width, 8);
    // The members are set only when both bitmaps exist, as render_pixels looks at column_pixmap
    // alone and then uses both.
    if (!values || !marks) return false;
    for (int y = 0; y < height; ++y) {
        const u16* const value_row = pixmap->row<u16>(y);
        const u8* const mark_row = flagmap->row<u8>(y);
        for (int x = 0; x < width; ++x) {
            values->row<u16>(x)[y] = value_row[x];
            marks->row<u8>(x)[y] = mark_row[x];
        }
    }
    column_pixmap = std::move(values);
    column_flagmap = std::move(marks);
    return true;
}

void tile_info_set(int gfx_set, u32 code, u32 color, u32 flags) {
    const bool known = gfx_set >= 0 && gfx_set < MAX_GFX_SETS;
    tile_info_set(known ? Machine->gfx[size_t(gfx_set)] : nullptr, code, color, flags);
}

void tile_info_set(const GraphicsElement* gfx, u32 code, u32 color, u32 flags) {
    // A code without an element is a blank tile: nothing of the tile rendered before it stays.
    tile_info = {.flags = flags, .priority = tile_info.priority, .mask_data = tile_info.mask_data};
    // The return on an empty element set also keeps the remainder below from dividing by zero.
    if (!gfx || gfx->element_count == 0) return;
    if (gfx->packed()) tile_info.flags |= TILEINFO_PACKED;
    if (gfx->swapped()) tile_info.flags |= TILEINFO_SWAP_XY;

    code %= gfx->element_count;
    tile_info.tile_number = code;
    // A tile may be larger than an element, and then runs on into the next ones.
    const size_t start = size_t{code} * size_t(gfx->element_stride);
    // A start past the end is pulled back to it, because subspan would not allow it; the tile then
    // has no pixels and reads as pen 0.
    tile_info.pixels = gfx->element_pixels.subspan(std::min(start, gfx->element_pixels.size()));
    // The gap in pixels from the end of one stored line to the next, hence two per byte when
    // packed: a stride of 8 bytes and a width of 8 leave 8.
    tile_info.skip = u32(gfx->row_stride * (gfx->packed() ? 2 : 1) - gfx->stored_width());
    tile_info.pens_used = gfx->pens_used.empty() ? 0 : gfx->pens_used[code];
    tile_info.pen_base = gfx_first_color_code(*gfx) + color * u32(gfx->pens_per_color);
}

// In a map of 64 by 32, column 3 of row 2 is 2 * 64 + 3 = 131 by rows and 3 * 32 + 2 = 98 by
// columns.
u32 tilemap_map_rows(u32 col, u32 row, u32 num_cols, u32) { return col + row * num_cols; }
u32 tilemap_map_cols(u32 col, u32 row, u32, u32 num_rows) { return row + col * num_rows; }

bool tilemap_init() {
    tilemap_close();
    const Bitmap& screen = *Machine->screen_bitmap;
    priority_bitmap = bitmap_create_physical(screen.width, screen.height, 8);
    priority_map = priority_bitmap.get();
    if (!priority_map) return false;
    ss_register_postload_func(tilemap_postload);
    return true;
}

void tilemap_machine_reset() { tilemap_dirty_all(ALL_TILEMAPS); }

void tilemap_close() {
    tilemaps.clear();
    priority_map = nullptr;
    priority_bitmap.reset();
}

Tilemap* tilemap_new(tile_info_callback get_tile_info, tile_mapper_callback mapper, u32 type,
                     int tile_width, int tile_height, int num_cols, int num_rows) {
    if (std::min({tile_width, tile_height, num_cols, num_rows}) <= 0) return nullptr;
    auto layer = std::make_unique<Tilemap>();
    layer->get_tile_info = get_tile_info;
    layer->mapper = mapper;
    layer->type = type;
    // One value for each line or column of pixels, taken from the game's own sizes before they are
    // swapped for the bitmap.
    layer->xscroll.values.resize(size_t(tile_height * num_rows));
    layer->yscroll.values.resize(size_t(tile_width * num_cols));

    layer->orientation = Machine->orientation;
    if (layer->orientation & ORIENT_SWAP_XY) {
        std::swap(tile_width, tile_height);
        std::swap(num_cols, num_rows);
    }
    layer->cols = num_cols;
    layer->rows = num_rows;
    layer->tile_width = tile_width;
    layer->tile_height = tile_height;
    layer->width = tile_width * num_cols;
    layer->height = tile_height * num_rows;
    layer->summaries.resize(size_t(num_cols * num_rows));
    layer->pixmap = bitmap_create_physical(layer->width, layer->height, 16);
    layer->flagmap = bitmap_create_physical(layer->width, layer->height, 8);
    if (!layer->pixmap || !layer->flagmap) return nullptr;

    tilemap_build_maps(*layer);
    // The layer joins the list last, so a failed bitmap leaves nothing behind.
    return tilemaps.emplace_back(std::move(layer)).get();
}

void tilemap_free(Tilemap* tilemap) {
    std::erase_if(tilemaps, [tilemap](const auto& layer) { return layer.get() == tilemap; });
}

// Video RAM may be written before its layer has been made.
void tilemap_dirty_tile(Tilemap* tilemap, u32 memory_index) {
    if (!tilemap || memory_index >= tilemap->tile_of_memory.size()) return;
    const u32 tile = tilemap->tile_of_memory[memory_index];
    if (tile != Tilemap::NO_TILE) tilemap->summaries[tile] = Tilemap::DIRTY;
}

void tilemap_dirty_all(Tilemap* tilemap) {
    if (tilemap != ALL_TILEMAPS) {
        tilemap->all_dirty = true;
        return;
    }
    for (const auto& layer : tilemaps) layer->all_dirty = true;
}

void tilemap_set_clear_pen(Tilemap* tilemap, u32 pen) { tilemap->clear_pen = pen; }

void tilemap_set_split_masks(Tilemap* tilemap, int group, u32 front_mask, u32 back_mask) {
    const Tilemap::SplitMasks masks{front_mask, back_mask};
    // Marks the layer dirty only when the masks differ, so a game may set them every frame without
    // rendering all again.
    if (std::exchange(tilemap->split_masks[group & 3], masks) != masks) tilemap->all_dirty = true;
}

void tilemap_set_scroll_row_count(Tilemap* tilemap, int count) {
    set_band_count(tilemap->xscroll, count);
}

void tilemap_set_scroll_col_count(Tilemap* tilemap, int count) {
    set_band_count(tilemap->yscroll, count);
}

void tilemap_set_row_xscroll(Tilemap* tilemap, int row, int value) {
    set_band_scroll(tilemap->xscroll, row, value);
}

void tilemap_set_col_yscroll(Tilemap* tilemap, int col, int value) {
    set_band_scroll(tilemap->yscroll, col, value);
}

void tilemap_set_xscroll_offset(Tilemap* tilemap, int dx, int dx_if_flipped) {
    tilemap->xscroll.offset = dx;
    tilemap->xscroll.offset_if_flipped = dx_if_flipped;
}

void tilemap_set_yscroll_offset(Tilemap* tilemap, int dy, int dy_if_flipped) {
    tilemap->yscroll.offset = dy;
    tilemap->yscroll.offset_if_flipped = dy_if_flipped;
}

void tilemap_set_flip_flags(Tilemap* tilemap, u32 flags) {
    if (tilemap != ALL_TILEMAPS) return set_flip_flags(*tilemap, flags);
    for (const auto& layer : tilemaps) set_flip_flags(*layer, flags);
}

void tilemap_enable(Tilemap* tilemap, bool on) { tilemap->enabled = on; }

// Most tiles stand as they were from one frame to the next: the dirty ones are found by their
// summary, many bytes at a time, and rendered in the order of the rows as before.
Bitmap* tilemap_refresh(Tilemap* tilemap) {
    tilemap->begin_update();
    u8* const summaries = tilemap->summaries.data();
    const size_t count = tilemap->summaries.size();
    const size_t cols = size_t(tilemap->cols);
    // Storing the summary clears DIRTY, and the search goes on behind it. With 64 columns, a dirty
    // byte at 130 is column 2 of row 2.
    for (size_t at = 0; at < count; ++at) {
        const void* const dirty = std::memchr(summaries + at, Tilemap::DIRTY, count - at);
        if (!dirty) break;
        at = size_t(static_cast<const u8*>(dirty) - summaries);
        summaries[at] = tilemap->update_tile(int(at % cols), int(at / cols));
    }
    return tilemap->pixmap.get();
}

Bitmap* tilemap_flagmap(Tilemap* tilemap) { return tilemap->flagmap.get(); }

int tilemap_list_length() { return int(tilemaps.size()); }

Tilemap* tilemap_at(int n) {
    // Counts from the newest layer: 0 is the last one made. A negative number becomes huge and
    // gives null.
    return size_t(n) < tilemaps.size() ? tilemaps.rbegin()[n].get() : nullptr;
}

TilemapSize tilemap_get_size(int n) {
    const Tilemap* layer = tilemap_at(n);
    return layer ? TilemapSize{layer->width, layer->height} : TilemapSize{};
}

}  // namespace vesk
