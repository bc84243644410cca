/*
 * Fills graphics ROMs with known bytes, and finds where a decoded element shows by drawing the
 * board twice with one pixel of the element changed. The fillers run `patterned_rom` first, so
 * regions other than graphics keep its pattern. The probes write into the decoded pixels of the
 * running machine, draw through `draw_with_corner`, and hand both pictures to `extent_of_change`,
 * which bounds the pixels that changed to the expected colour.
 */
#include "support/element_probe.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "video/bitmap.h"
#include "video/generic.h"
#include "video/gfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// To be called after each edit of decoded pixels: the record of pens used is computed anew and all
// tilemaps are marked dirty, or the next picture could come from what was derived from the old
// pixels.
void element_changed(GraphicsElement* gfx, u32 code) {
    gfx_compute_pens_used(gfx, code);
    vh_set_attribute();
    tilemap_dirty_all(ALL_TILEMAPS);
}

// The visible pens, row by row as the game sees them.
std::vector<u32> draw_with_corner(GraphicsElement* gfx, u32 code, u8 pen) {
    // This is a whole stored byte, so in a packed set it sets the first two pixels.
    gfx->pixels_of(code)[0] = pen;
    element_changed(gfx, code);
    draw_picture();

    std::vector<u32> pens;
    const Rectangle& area = Machine->visible_area;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            pens.push_back(Machine->screen_bitmap->get_pixel(x, y));
        }
    }
    return pens;
}

}  // namespace

RomFiller graphics_of(u8 byte) {
    return [byte](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region >= REGION_TYPE_GFX1 && region <= REGION_TYPE_GFX8)
            std::ranges::fill(bytes, byte);
    };
}

RomFiller graphics_with(std::vector<GraphicsBytes> fills) {
    return [fills = std::move(fills)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
        std::ranges::fill(bytes, 0);
        for (const GraphicsBytes& fill : fills) {
            if (fill.region != region) continue;
            for (size_t i = 0; i < fill.bytes.size(); ++i) {
                // A byte that belongs before this ROM wraps to a huge number and fails the one
                // test below. With the ROM at 0x1000 and a fill at 0x0fff, the first byte is
                // dropped and the second lands at 0.
                const u64 at = u64{fill.offset} + i - file.entry->offset;
                if (at < bytes.size()) bytes[at] = fill.bytes[i];
            }
        }
    };
}

RomFiller inverted_graphics_with(std::vector<int> inverted, std::vector<GraphicsBytes> fills) {
    return [inverted = std::move(inverted), fill = graphics_with(std::move(fills))](
               const RomFile& file, std::span<u8> bytes) {
        fill(file, bytes);
        if (std::ranges::find(inverted, file.region->region) == inverted.end()) return;
        for (u8& byte : bytes) byte = u8(~byte);
    };
}

RomFiller interleaved_graphics_with(u32 lanes, std::vector<GraphicsBytes> fills) {
    return [lanes, fills = std::move(fills)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
        std::ranges::fill(bytes, 0);
        // With 2 lanes, a ROM at 0x4001 has lane 1 and base 0x4000, and takes the region's byte
        // 0x4005 as its byte 2. The test below rules out `at < base` before subtracting, as the
        // unsigned difference would wrap.
        const u32 lane = file.entry->offset % lanes;
        const u32 base = file.entry->offset - lane;
        for (const GraphicsBytes& fill : fills) {
            if (fill.region != region) continue;
            for (u32 i = 0; i < fill.bytes.size(); ++i) {
                const u32 at = fill.offset + i;
                if (at % lanes != lane || at < base || (at - base) / lanes >= bytes.size())
                    continue;
                bytes[(at - base) / lanes] = fill.bytes[i];
            }
        }
    };
}

namespace {

// Where the pixels that differ between the two pictures show in the colour expected.
Rectangle extent_of_change(const std::vector<u32>& with, const std::vector<u32>& without,
                           u32 expected) {
    const Rectangle& area = Machine->visible_area;
    Rectangle extent = nowhere;
    for (int i = 0; i < int(with.size()); ++i) {
        if (with[i] == without[i] || with[i] != expected) continue;
        const int x = area.min_x + i % area.width();
        const int y = area.min_y + i / area.width();
        // The first hit has to replace `nowhere`, whose `min_x` of 0 would otherwise win every
        // minimum. Rows are scanned downwards, so `min_y` then stays and `y` is the new bottom.
        if (extent.empty()) extent = pixel(x, y);
        extent = {std::min(extent.min_x, x), std::max(extent.max_x, x), extent.min_y, y};
    }
    return extent;
}

GraphicsElement* element_of(const ElementUse& use) {
    GraphicsElement* const gfx = Machine->gfx[use.set];
    if (!gfx || use.code >= gfx->element_count) {
        ADD_FAILURE() << "set " << use.set << " has no element " << use.code;
        return nullptr;
    }
    return gfx;
}

}  // namespace

Rectangle corner_of(const ElementUse& use) {
    GraphicsElement* const gfx = element_of(use);
    if (!gfx) return nowhere;
    const u8 plain = gfx->pixels_of(use.code)[0];
    // Flipping the lowest bit gives a different pen and, in a packed set, leaves the second pixel
    // alone: 0x34 becomes 0x35, pen 5. The plain byte is drawn last, which leaves the element as
    // it was found.
    const u8 marked = plain ^ 1;
    const std::vector<u32> with = draw_with_corner(gfx, use.code, marked);
    const std::vector<u32> without = draw_with_corner(gfx, use.code, plain);
    // A packed set holds two pixels a byte, the first in the low nibble.
    const u32 pen = gfx->packed() ? marked & 0x0fu : marked;
    return extent_of_change(with, without, gfx->colortable[use.color * gfx->pens_per_color + pen]);
}

Rectangle own_pixel_of(const ElementUse& use, int x, int y) {
    GraphicsElement* const gfx = element_of(use);
    if (!gfx) return nowhere;
    // If just one of the two is turned, the element's x counts stored rows: its pixel (2, 5) lies
    // in row 2, column 5.
    const bool turned = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx->swapped();
    const int row = turned ? x : y;
    const int column = turned ? y : x;
    // A packed set holds two pixels a byte, the first in the low nibble.
    const u8 clear = gfx->packed() ? u8((use.clear_pen & 0x0f) * 0x11) : use.clear_pen;
    const auto drawn_with = [&](bool marked) {
        std::ranges::fill(gfx->pixels_of(use.code), clear);
        u8* const at = gfx->pixels_of(use.code).data() + row * gfx->row_stride;
        if (marked && gfx->packed()) {
            const int shift = (column & 1) * 4;
            // Column 5 is the high nibble of byte 2.
            at[column >> 1] =
                u8((at[column >> 1] & ~(0x0f << shift)) | (use.marked_pen & 0x0f) << shift);
        }
        if (marked && !gfx->packed()) at[column] = use.marked_pen;
        // The corner gets back the value it already has; only the redraw and the picture are
        // wanted.
        return draw_with_corner(gfx, use.code, gfx->pixels_of(use.code)[0]);
    };
    const std::vector<u32> with = drawn_with(true);
    const std::vector<u32> without = drawn_with(false);
    const u32 pen = gfx->packed() ? use.marked_pen & 0x0fu : use.marked_pen;
    return extent_of_change(with, without, gfx->colortable[use.color * gfx->pens_per_color + pen]);
}

u32 decoded_pen(int set, u32 code, int x, int y) {
    const GraphicsElement& gfx = *Machine->gfx[set];
    // A set for a turned screen is stored turned.
    const bool turned = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    const u8* const row = gfx.pixels_of(code).data() + (turned ? x : y) * gfx.row_stride;
    const int column = turned ? y : x;
    return gfx.packed() ? packed_pixel(row, column) : row[column];
}

// The element stays filled. In a packed set `pen` covers two pixels, so pen 5 throughout is 0x55.
void fill_element(int set, u32 code, u8 pen) {
    std::ranges::fill(Machine->gfx[set]->pixels_of(code), pen);
    element_changed(Machine->gfx[set], code);
}

}  // namespace vesk
