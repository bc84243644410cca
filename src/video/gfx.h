// Graphics elements: the tiles and sprites of a board, decoded from their bit planes into one byte
// a pixel, and transposed for a monitor on its side, so that drawing only ever has to mirror them.
#pragma once

#include <memory>
#include <span>

#include "base/guarded_alloc.h"
#include "core/graphics_layout.h"

namespace vesk {

inline constexpr u8 GFX_FLAG_PACKED4 = 0x01;   // two pixels a byte, the first in the low bits
inline constexpr u8 GFX_FLAG_SWAPPED = 0x02;   // a stored row is a column of the bitmap
inline constexpr u8 GFX_FLAG_BORROWED = 0x04;  // the pixels are the source itself

constexpr u8 packed_pixel(const u8* row, int x) { return row[x >> 1] >> (x & 1) * 4 & 0x0f; }

// A set of elements of one size.
struct GraphicsElement {
    int width = 0;  // as drawn into a bitmap
    int height = 0;
    u32 element_count = 0;

    int pens_per_color = 0;
    std::span<u32> colortable;  // from the first pen of colour code 0 on
    int total_colors = 0;       // colour codes
    int pen_limit = 256;        // every pixel is below this

    // For each element, a bit for each pen that it shows. Empty above 32 pens a colour.
    std::span<u32> pens_used;

    std::span<u8> element_pixels;
    int row_stride = 0;  // in bytes
    int element_stride = 0;
    u8 flags = 0;

    GuardedBlock pixel_storage;
    GuardedBlock pens_used_storage;

    bool packed() const { return flags & GFX_FLAG_PACKED4; }
    bool swapped() const { return flags & GFX_FLAG_SWAPPED; }
    int stored_width() const { return swapped() ? height : width; }
    int stored_height() const { return swapped() ? width : height; }

    // The bytes of one element, first pixel to last; empty where a raw set overruns its source.
    std::span<u8> pixels_of(u32 index) const {
        const size_t start = size_t{index} * element_stride;
        const size_t last_row = packed() ? (stored_width() + 1) / 2 : stored_width();
        const size_t size = size_t(stored_height() - 1) * row_stride + last_row;
        if (start + size > element_pixels.size()) return {};
        return element_pixels.subspan(start, size);
    }
};

// Frees a set with its pixels, unless they are borrowed, and its pen masks. Null is allowed.
void gfx_element_free(GraphicsElement* gfx);

struct GfxDeleter {
    void operator()(GraphicsElement* gfx) const { gfx_element_free(gfx); }
};
using GfxPtr = std::unique_ptr<GraphicsElement, GfxDeleter>;

// A new set without colours, or null when memory is short or the layout impossible. Bits beyond
// the source read as 0. A raw layout uses the source in place, which must then outlive the set.
GfxPtr gfx_element_create(std::span<const u8> source, const GraphicsLayout& layout);

// Gives a set `count` colour codes, from that entry of the machine's colour table on.
void gfx_set_colors(GraphicsElement& gfx, int first_color_code, int count);

// Where the set's pens begin in the machine's colour table; 0 for a set with pens of its own.
u32 gfx_first_color_code(const GraphicsElement& gfx);

// Decodes one element again, after the game has written to its source.
void gfx_decode_element(GraphicsElement* gfx, u32 index, std::span<const u8> source,
                        const GraphicsLayout& layout);
void gfx_compute_pens_used(GraphicsElement* gfx, u32 index);

// The layout with each REGION_FRACTION worked out for a region of that many bytes.
GraphicsLayout gfx_resolve_layout(const GraphicsLayout& layout, u32 region_length);

// --- The machine's sets --------------------------------------------------------------------------

// Fills `Machine->gfx` from the decode list, after `palette_start`. It prints why it fails.
[[nodiscard]] bool gfx_decode_all();

// Frees what `gfx_decode_all` and `gfx_install` put into `Machine->gfx`, and empties it.
void gfx_free_all();

// The first empty slot of `Machine->gfx`, or -1.
int gfx_first_free_slot();

// Hands a set over to the machine until the video closes. Null without a set or such a slot.
GraphicsElement* gfx_install(int slot, GfxPtr gfx);

}  // namespace vesk
