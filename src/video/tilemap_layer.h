// The inside of a tilemap, shared by its upkeep and its drawing.
#pragma once

#include <array>
#include <vector>

#include "video/bitmap.h"
#include "video/tilemap.h"

namespace vesk {

// Scrolling along one of the game's axes, in `count` equal bands.
struct TilemapScroll {
    int count = 1;
    std::vector<int> values;  // room for a band to every line of pixels
    int offset = 0;
    int offset_if_flipped = 0;
};

struct Tilemap {
    // A tile's summary has the flag-map bits in which its pixels differ, or else it is this.
    static constexpr u8 DIRTY = 0x80;
    static constexpr u32 NO_TILE = ~0u;

    struct SplitMasks {
        u32 front = 0;
        u32 back = 0;

        bool operator==(const SplitMasks&) const = default;
    };

    // Clears `tile_info` and carries out a pending `tilemap_dirty_all`.
    void begin_update();

    // The tile's summary, after rendering it if it is dirty.
    u8 current_summary(int col, int row) {
        u8& summary = summaries[size_t(col + row * cols)];
        if (summary == DIRTY) summary = update_tile(col, row);
        return summary;
    }

    // Fetches the tile from the driver and renders it, giving its summary.
    u8 update_tile(int col, int row);

    // Makes `column_pixmap` and `column_flagmap` if they are not there yet; false if they can't be.
    bool keep_columns();

    tile_info_callback get_tile_info = nullptr;
    tile_mapper_callback mapper = nullptr;
    u32 type = TILEMAP_TYPE_OPAQUE;
    u32 clear_pen = ~0u;
    std::array<SplitMasks, 4> split_masks;
    bool enabled = true;
    bool all_dirty = false;
    // When a tile was last rendered: a count that runs over all layers, so that no two changes,
    // of one layer or of two, have the same.
    u64 changed_at = 0;
    // Whether the layer has been drawn twice along the same turned walk, unchanged in between.
    bool walks_repeat = false;

    // As the game sees them.
    u32 flip_flags = 0;
    TilemapScroll xscroll;
    TilemapScroll yscroll;

    // All that follows is turned like the screen.
    u32 orientation = 0;  // the machine's, and the layer's own flips
    int cols = 0;
    int rows = 0;
    int tile_width = 0;
    int tile_height = 0;
    int width = 0;
    int height = 0;

    std::vector<u32> tile_of_memory;
    std::vector<u32> memory_of_tile;
    std::vector<u8> summaries;
    BitmapPtr pixmap;
    BitmapPtr flagmap;

    // The pixmap and the flag map again with each column laid along a row, for a layer drawn down
    // the bitmap's columns, as a turned screen draws one that scrolls by the game's rows: down a
    // column of these the pixels lie apart, one to a line of the host's cache, and along a row
    // together. Made when first drawn so; from then on each tile is rendered into both.
    BitmapPtr column_pixmap;
    BitmapPtr column_flagmap;
};

// The n-th newest layer, or null.
Tilemap* tilemap_at(int n);

}  // namespace vesk
