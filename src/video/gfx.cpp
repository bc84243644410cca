/*
 * Builds sets of tiles and sprites from the bytes of a memory region, described by a layout of bit
 * offsets. Offsets and counts given as fractions are first worked out against the region's size,
 * then a set either gets its own pixels, decoded plane by plane, or for a raw layout points
 * straight into the region. With few enough pens, a mask of the pens shown is kept for each
 * element. The machine's sets are owned here, while `Machine->gfx` holds plain pointers to them,
 * so the two must change together.
 */
#include "video/gfx.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "base/bits.h"
#include "core/machine.h"

namespace vesk {
namespace {

// A mask is a u32 with one bit a pen.
constexpr int max_masked_pens = 32;
// Two pixels share a byte, so a pixel has at most four bits.
constexpr int max_packed_planes = 4;

std::array<GfxPtr, MAX_GFX_SETS> machine_sets;

bool is_raw(const GraphicsLayout& layout) { return layout.plane_offset[0] == GFX_RAW_LAYOUT; }

// The size limit is that of the row buffer and offset tables that decoding uses; a raw layout goes
// through neither, so it may be larger.
bool is_possible(const GraphicsLayout& layout) {
    if (layout.planes > MAX_GFX_PLANES || layout.width == 0 || layout.height == 0) return false;
    return is_raw(layout) || std::max(layout.width, layout.height) <= MAX_GFX_SIZE;
}

// A start beyond the end gives an empty span.
template <typename T>
std::span<T> from(std::span<T> items, size_t start) {
    return items.subspan(std::min(start, items.size()));
}

bool is_fraction(u32 value) { return bit(value, 31); }

// Bits 27 to 30 hold the numerator and 23 to 26 the denominator: 1/2 of 65536 bits is 32768. The
// product is taken in 64 bits so that a large region cannot overflow it.
u32 share_of(u64 whole, u32 fraction) {
    const u32 numerator = bits(fraction, 27, 4);
    const u32 denominator = bits(fraction, 23, 4);
    return denominator == 0 ? 0 : u32(whole * numerator / denominator);
}

// The low 23 bits are added to the share, so 1/2 plus 8 in a region of 65536 bits becomes 32776.
// Plain offsets stay as they are.
void resolve_offsets(std::span<u32> offsets, u64 region_bits) {
    for (u32& offset : offsets) {
        if (is_fraction(offset)) offset = share_of(region_bits, offset) + bits(offset, 0, 23);
    }
}

// ORs one plane of one row into `pens`, a byte a pixel.
void decode_plane(u8* pens, std::span<const u32> columns, std::span<const u8> source, u64 row_start,
                  int pen_bit) {
    const u8* const bytes = source.data();
    const u64 source_bits = u64{source.size()} * 8;
    for (const u32 column : columns) {
        const u64 offset = row_start + column;
        // Bit 0 is the top bit of the first byte: offset 10 is byte 1, shifted right by 5.
        if (offset < source_bits) *pens |= (bytes[offset / 8] >> (7 - offset % 8) & 1) << pen_bit;
        ++pens;
    }
}

void store_row(const GraphicsElement& gfx, u8* row, std::span<const u8> pens) {
    if (!gfx.packed()) {
        std::ranges::copy(pens, row);
        return;
    }
    for (size_t x = 0; x < pens.size(); ++x) {
        // Pixel 0 goes to the low four bits and pixel 1 to the high four, each leaving its
        // neighbour alone.
        row[x / 2] = with_bits(row[x / 2], x % 2 * 4, 4, pens[x]);
    }
}

void decode_pixels(const GraphicsElement& gfx, u32 index, std::span<const u8> source,
                   const GraphicsLayout& layout) {
    const std::span<u8> pixels = gfx.pixels_of(index);
    // A borrowed set may be larger than the row buffer below, and an element that overruns its
    // source has no pixels.
    if (pixels.empty() || std::max(gfx.width, gfx.height) > MAX_GFX_SIZE) return;

    // On a swapped monitor a stored row is a source column, unless the set is itself stored
    // swapped: then the two cancel and rows are read as rows.
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    const auto& rows = transposed ? layout.x_offset : layout.y_offset;
    const auto columns =
        std::span(transposed ? layout.y_offset : layout.x_offset).first(gfx.stored_width());
    const u64 start = u64{index} * layout.element_increment;

    for (int y = 0; y < gfx.stored_height(); ++y) {
        // Cleared for each row, because the planes are ORed in.
        std::array<u8, MAX_GFX_SIZE> pens{};
        for (int plane = 0; plane < layout.planes; ++plane) {
            const u64 row_start = start + layout.plane_offset[plane] + rows[y];
            // Plane 0 is the highest bit of the pen: with four planes it lands in bit 3, and plane
            // 3 in bit 0.
            decode_plane(pens.data(), columns, source, row_start, layout.planes - 1 - plane);
        }
        store_row(gfx, &pixels[y * gfx.row_stride], std::span(pens).first(columns.size()));
    }
}

// A raw layout keeps its row pitch in the first y offset and its starting point in the first x
// offset, both in bits: a y offset of 64 means rows 8 bytes apart. The pen limit follows from the
// pixel's size, not the planes, since the source may hold any value.
void borrow_pixels(GraphicsElement& gfx, std::span<const u8> source, const GraphicsLayout& layout) {
    gfx.flags = GFX_FLAG_BORROWED;
    if (layout.planes <= max_packed_planes) gfx.flags |= GFX_FLAG_PACKED4;
    if (Machine->orientation & ORIENT_SWAP_XY) gfx.flags |= GFX_FLAG_SWAPPED;
    gfx.pen_limit = gfx.packed() ? 16 : 256;
    gfx.row_stride = int(layout.y_offset[0] / 8);
    gfx.element_stride = layout.element_increment / 8;

    // Neither drawing nor decoding by a raw layout writes to the pixels.
    const std::span<const u8> pixels = from(source, layout.x_offset[0] / 8);
    gfx.element_pixels = {const_cast<u8*>(pixels.data()), pixels.size()};
}

[[nodiscard]] bool allocate_pixels(GraphicsElement& gfx) {
    gfx.pen_limit = gfx.pens_per_color;
    gfx.row_stride = gfx.width;
    gfx.element_stride = gfx.width * gfx.height;
    gfx.pixel_storage = GuardedBlock(size_t{gfx.element_count} * gfx.element_stride);
    gfx.element_pixels = gfx.pixel_storage.bytes();
    // A set without elements needs no memory, so it counts as a success.
    return gfx.pixel_storage || gfx.element_count == 0;
}

// The masks only make drawing quicker, so a set can do without them.
void allocate_pens_used(GraphicsElement& gfx) {
    gfx.pens_used_storage = GuardedBlock(gfx.element_count * sizeof(u32));
    gfx.pens_used = {reinterpret_cast<u32*>(gfx.pens_used_storage.data()),
                     gfx.pens_used_storage.size() / sizeof(u32)};
}

// A region that a set reads in place has to last as long as the run.
void keep_region(const u8* base) {
    for (MemoryRegion& region : Machine->regions) {
        if (region.base == base) region.flags &= ~REGIONFLAG_DISPOSE;
    }
}

GfxPtr decode_entry(const GraphicsDecodeEntry& entry) {
    const std::span<const u8> region = region_bytes(entry.region);
    // Fractions refer to the whole region, so they are resolved before `entry.start` cuts its
    // beginning off.
    const GraphicsLayout layout = gfx_resolve_layout(*entry.layout, u32(region.size()));
    GfxPtr gfx = gfx_element_create(from(region, entry.start), layout);
    if (!gfx) return nullptr;
    gfx_set_colors(*gfx, entry.first_color_code, entry.color_code_count);
    if (gfx->flags & GFX_FLAG_BORROWED) keep_region(region.data());
    return gfx;
}

}  // namespace

GraphicsLayout gfx_resolve_layout(const GraphicsLayout& layout, u32 region_length) {
    const u64 region_bits = u64{region_length} * 8;
    GraphicsLayout resolved = layout;
    if (is_fraction(layout.total)) {
        // How many elements the region holds, of which the fraction is then taken: 65536 bits at
        // 128 an element make 512, and 1/2 of them 256.
        const u64 capacity = layout.element_increment ? region_bits / layout.element_increment : 0;
        resolved.total = share_of(capacity, layout.total);
    }
    resolve_offsets(resolved.plane_offset, region_bits);
    resolve_offsets(resolved.x_offset, region_bits);
    resolve_offsets(resolved.y_offset, region_bits);
    return resolved;
}

GfxPtr gfx_element_create(std::span<const u8> source, const GraphicsLayout& layout) {
    if (!is_possible(layout) || is_fraction(layout.total)) return nullptr;
    GfxPtr gfx(new GraphicsElement);
    gfx->width = layout.width;
    gfx->height = layout.height;
    if (Machine->orientation & ORIENT_SWAP_XY) std::swap(gfx->width, gfx->height);
    gfx->element_count = layout.total;
    gfx->pens_per_color = 1 << layout.planes;

    if (is_raw(layout)) {
        borrow_pixels(*gfx, source, layout);
    } else if (!allocate_pixels(*gfx)) {
        return nullptr;
    }
    if (gfx->pens_per_color <= max_masked_pens) allocate_pens_used(*gfx);
    // For a raw set this only works out the masks.
    for (u32 index = 0; index < gfx->element_count; ++index) {
        gfx_decode_element(gfx.get(), index, source, layout);
    }
    return gfx;
}

void gfx_element_free(GraphicsElement* gfx) { delete gfx; }

void gfx_set_colors(GraphicsElement& gfx, int first_color_code, int count) {
    gfx.colortable = from(Machine->colortable_pens, first_color_code);
    gfx.total_colors = count;
}

u32 gfx_first_color_code(const GraphicsElement& gfx) {
    const std::span<const u32> table = Machine->colortable_pens;
    const u32* const first = gfx.colortable.data();
    // `std::less` orders pointers into unrelated arrays, which a plain < need not do; a set with
    // its own pens needs that.
    const std::less<const u32*> before;
    if (before(first, table.data()) || !before(first, table.data() + table.size())) return 0;
    return u32(first - table.data());
}

void gfx_decode_element(GraphicsElement* gfx, u32 index, std::span<const u8> source,
                        const GraphicsLayout& layout) {
    if (!gfx || index >= gfx->element_count || !is_possible(layout)) return;
    if (!is_raw(layout)) {
        // Only ever raised, since the other elements may still hold pens up to the old limit.
        gfx->pen_limit = std::max(gfx->pen_limit, 1 << layout.planes);
        decode_pixels(*gfx, index, source, layout);
    }
    gfx_compute_pens_used(gfx, index);
}

void gfx_compute_pens_used(GraphicsElement* gfx, u32 index) {
    if (index >= gfx->pens_used.size()) return;
    const std::span<const u8> pixels = gfx->pixels_of(index);
    const int width = gfx->stored_width();
    const int height = pixels.empty() ? 0 : gfx->stored_height();
    const bool packed = gfx->packed();
    u32 mask = 0;
    for (int y = 0; y < height; ++y) {
        const u8* const row = pixels.data() + size_t(y) * gfx->row_stride;
        for (int x = 0; x < width; ++x) {
            const u32 pen = packed ? packed_pixel(row, x) : row[x];
            // Pens 0 and 3 give a mask of 9. A raw set of five planes can hold bytes above 31, and
            // the remainder keeps the shift within the word: pen 35 sets bit 3.
            mask |= 1u << pen % max_masked_pens;
        }
    }
    gfx->pens_used[index] = mask;
}

bool gfx_decode_all() {
    gfx_free_all();
    const std::span<const GraphicsDecodeEntry> list = Machine->mdesc->gfx_decode_list;
    for (int slot = 0; slot < std::min(int(list.size()), MAX_GFX_SETS); ++slot) {
        // A failed decode installs null, which ends the loop and frees the sets already made.
        if (gfx_install(slot, decode_entry(list[slot]))) continue;
        std::printf("Out of memory decoding gfx\n");
        gfx_free_all();
        return false;
    }
    return true;
}

void gfx_free_all() {
    // The plain pointers go before the sets they point to.
    Machine->gfx = {};
    machine_sets = {};
}

int gfx_first_free_slot() {
    const auto slot = std::ranges::find(Machine->gfx, nullptr);
    return slot == Machine->gfx.end() ? -1 : int(slot - Machine->gfx.begin());
}

GraphicsElement* gfx_install(int slot, GfxPtr gfx) {
    if (slot < 0 || slot >= MAX_GFX_SETS) return nullptr;
    // This frees the slot's previous set, so pointers to it end here. When the slot is out of
    // range, the set passed in is freed instead.
    machine_sets[slot] = std::move(gfx);
    return Machine->gfx[slot] = machine_sets[slot].get();
}

}  // namespace vesk
