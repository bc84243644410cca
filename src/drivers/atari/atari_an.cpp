// The Atari Games alphanumerics manager.
#include "drivers/atari/atari_an.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "core/cpu_interface.h"
#include "drivers/atari/atari_gfx.h"
#include "drivers/driver.h"

namespace vesk {

// While a base is null, reads of its cells give 0 and writes to it are dropped.
MappedRam<u16> atarian_0_base;
MappedRam<u16> atarian_1_base;
MappedRam<u32> atarian_0_base32;

namespace {

// One map's layer: its geometry, the decoding table, and a cache of what was last drawn, so that a
// frame costs only the cells that changed.
struct Alphanumerics {
    bool initialized = false;
    int col_shift = 0;
    u32 ram_mask = 0;
    int visible_cols = 0, visible_rows = 0;
    int tile_width = 0, tile_height = 0;
    u32 lookup_mask = 0;
    std::vector<u32> lookup;
    int bank = 0;
    bool words_of_longs = false;  // the RAM is the 32-bit CPU's, upper half first
    ElementViews view;

    // The layer as last drawn, cell by cell, with its see-through pixels marked; and what each
    // cell shows there.
    Bitmap* drawn = nullptr;
    std::vector<u32> drawn_values;
};

// Forces a cell to be drawn: a 16-bit word ORed with the bank differs from it unless the bank
// fills the whole upper half.
constexpr u32 redraw = 0xffffffff;
constexpr u32 transparent_marker = 0xffff;  // a pen no colour has: where what is below shows

Alphanumerics layers[2];

// The gate for callers: null for a map out of range or not successfully started, which they treat
// as nothing to do.
Alphanumerics* initialized(int map) {
    if (map < 0 || map > 1 || !layers[map].initialized) return nullptr;
    return &layers[map];
}

MappedRam<u16>& ram_of(int map) { return map == 0 ? atarian_0_base : atarian_1_base; }

// The index wraps at the RAM's size. With 32-bit RAM, two cells share a long word: index 4 is the
// upper half of long word 2 and index 5 its lower half.
u16 cell(int map, const Alphanumerics& an, u32 index) {
    index &= an.ram_mask;
    if (an.words_of_longs) {
        if (!atarian_0_base32.base) return 0;
        const u32 word = atarian_0_base32[index / 2];
        return u16(index & 1 ? word : word >> 16);
    }
    MappedRam<u16>& ram = ram_of(map);
    return ram.base ? ram[index] : 0;
}

bool fail(const char* message) {
    error_log_printf("%s", message);
    return false;
}

void redraw_all() {
    for (Alphanumerics& an : layers) std::ranges::fill(an.drawn_values, redraw);
}

// Redraws the cells of a row that changed; false if none of its characters shows.
bool draw_row(int map, Alphanumerics& an, int row) {
    bool shown = false;
    for (int col = 0; col < an.visible_cols; ++col) {
        const u32 value = cell(map, an, u32(row) << an.col_shift | u32(col)) | u32(an.bank);
        // The bits from 9 up, bank included, pick the entry; the low nine go straight into the
        // code. Entry bits 0x0200 and value bits 0x041 make code 0x241.
        const u32 entry = an.lookup[(value >> 9) & an.lookup_mask];
        const u32 code = (entry & 0xfe00) | (value & 0x1ff);
        const bool opaque = bit(entry, 28);
        // Code 0 counts as blank unless the character is opaque.
        const bool visible = code != 0 || opaque;
        // Has to come before the test for an unchanged cell: a row where nothing changed must
        // still be reported as showing, or it would not be copied to the screen.
        shown |= visible;
        u32& drawn = an.drawn_values[size_t(row * an.visible_cols + col)];
        if (drawn == value) continue;
        drawn = value;
        const int x = col * an.tile_width;
        const int y = row * an.tile_height;
        const Rectangle area{x, x + an.tile_width - 1, y, y + an.tile_height - 1};
        // Clears the old character first, for blank cells too; pen drawing leaves its transparent
        // pixels alone, so they keep the marker.
        bitmap_fill(an.drawn, transparent_marker, &area);
        if (!visible) continue;
        drawgfx(an.drawn, an.view.get(entry >> 29), code, bits(entry, 16, 11), bit(entry, 27),
                false, x, y, &area, opaque ? DRAW_OPAQUE : DRAW_PEN, 0);
    }
    return shown;
}

// Copies the drawn layer over the target where it does not see through. Drawn at the screen's
// size, it lies over the screen pixel for pixel, whatever the monitor's orientation.
void copy_shown(Bitmap* target, const Bitmap& drawn, const Rectangle& band) {
    // The direct copy below uses the same coordinates in both bitmaps, so it needs equal size and
    // depth; anything else takes the general route.
    if (target->width != drawn.width || target->height != drawn.height ||
        target->depth != drawn.depth) {
        copybitmap(target, &drawn, false, false, 0, 0, &band, DRAW_PEN, transparent_marker);
        return;
    }
    const Rectangle area = bitmap_physical_area(*target, &band);
    if (area.empty()) return;
    mark_dirty_area(area);
    with_pixel_type(target->depth, [&](auto pixel) {
        using Pixel = decltype(pixel);
        const Pixel see_through = Pixel(transparent_marker);
        // In runs of a fixed length, which the compiler turns into vector code.
        constexpr int run = 8;
        for (int y = area.min_y; y <= area.max_y; ++y) {
            const Pixel* const from = drawn.row<Pixel>(y);
            Pixel* const to = target->row<Pixel>(y);
            int x = area.min_x;
            // Whole runs only; the loop after this one takes the rest. A width of 20 is two runs
            // of 8 and 4 single pixels.
            for (; x + run - 1 <= area.max_x; x += run) {
                std::array<Pixel, run> shown;
                std::array<Pixel, run> below;
                std::memcpy(shown.data(), from + x, sizeof shown);
                std::memcpy(below.data(), to + x, sizeof below);
                for (int i = 0; i < run; ++i) {
                    below[size_t(i)] =
                        shown[size_t(i)] != see_through ? shown[size_t(i)] : below[size_t(i)];
                }
                std::memcpy(to + x, below.data(), sizeof below);
            }
            for (; x <= area.max_x; ++x) to[x] = from[x] != see_through ? from[x] : to[x];
        }
    });
}

}  // namespace

bool atarian_init(int map, const AtariAlphaDesc& desc) {
    if (map < 0 || map > 1) return fail("atarian_init: map out of range");
    if (!std::has_single_bit(u32(desc.cols))) return fail("atarian_init: cols must be power of 2");
    if (!std::has_single_bit(u32(desc.rows))) return fail("atarian_init: rows must be power of 2");
    const GraphicsElement* const gfx = Machine->gfx[desc.gfx_index % MAX_GFX_SETS];
    if (!gfx || gfx->width <= 0 || gfx->height <= 0) {
        return fail("atarian_init: no such element set");
    }
    // Every board starts map 0 first: a run begins with neither map as another game left it.
    if (map == 0) {
        for (Alphanumerics& each : layers) each = {};
    }
    Alphanumerics& an = layers[map];
    an = {};
    an.col_shift = std::countr_zero(u32(desc.cols));
    const u32 mask = u32(desc.cols - 1) | u32(desc.rows - 1) << an.col_shift;
    // With 64 columns and 32 rows the shift is 6 and the mask 63 | 31 << 6 = 2047, one bit for
    // each index bit.
    an.ram_mask = std::bit_ceil(mask + 1) - 1;
    an.tile_width = gfx->width;
    an.tile_height = gfx->height;
    // Only whole characters that fit the screen are drawn: 336 pixels at 8 each show 42 of 64
    // columns.
    an.visible_cols = std::min(Machine->mdesc->screen_width / gfx->width, int(desc.cols));
    an.visible_rows = std::min(Machine->mdesc->screen_height / gfx->height, int(desc.rows));

    const u32 all = desc.tile_mask | desc.color_mask | desc.hflip_mask | desc.opaque_mask;
    // One entry for each combination of bits from 9 up to the highest mask bit: a highest bit of
    // 14 gives 32768 >> 9 = 64 entries. Masks wholly below bit 9 still need one entry, and 64 bits
    // keep the shift valid for a mask that uses bit 31.
    const u32 size = std::max(1u, u32((u64{1} << std::bit_width(all)) >> 9));
    an.lookup.assign(size, 0);
    an.lookup_mask = size - 1;
    for (u32 i = 0; i < size; ++i) {
        const u32 v = i << 9;
        u32 color = gather_bits(v, desc.color_mask);
        // With spread 3, colour 5 keeps its low 1 and moves its 4 up to 8, giving 9. A spread of 0
        // skips this, as it would otherwise double every colour.
        if (const u32 spread = desc.color_spread_mask)
            color = (color & spread) | (color & ~spread) << 1;
        const u32 tile =
            gfx->element_count ? gather_bits(v, desc.tile_mask) % gfx->element_count : 0;
        // Packed from the top as element set (3 bits), opaque, flip, colour (11 bits) and the
        // code's bits 9 to 15; `draw_row` takes the fields apart at these same positions.
        an.lookup[i] =
            u32(desc.gfx_index & 7) << 29 | (gather_bits(v, desc.opaque_mask) & 1) << 28 |
            (gather_bits(v, desc.hflip_mask) & 1) << 27 | (color & 0x7ff) << 16 | (tile & 0xfe00);
    }
    if (!an.view.start(desc.palette_base, desc.max_colors)) {
        return fail("atarian_init: the palette base lies beyond the colours");
    }
    an.view.prepare(desc.gfx_index);
    // Only map 0 can lie in 32-bit RAM; map 1 is read as 16-bit words on any CPU.
    an.words_of_longs = map == 0 && cpunum_databus_width(0) == 32;
    an.drawn = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    if (!an.drawn) return fail("atarian_init: out of memory for bitmap");
    an.drawn_values.assign(size_t(an.visible_cols) * size_t(an.visible_rows), redraw);

    state_save_add_int("atarian" + std::to_string(map), 0, "bank", &an.bank);
    // Registered once, since the function covers both layers.
    if (map == 0) ss_register_postload_func(redraw_all);
    // Set last, so a failure in the palette or bitmap steps leaves the map off and rendering skips
    // it.
    an.initialized = true;
    error_log_printf("atarian_init:\n");
    error_log_printf("  width=%d (shift=%d),  height=%d (shift=%d)\n", an.tile_width,
                     std::countr_zero(u32(an.tile_width)), an.tile_height,
                     std::countr_zero(u32(an.tile_height)));
    error_log_printf("  cols=%d  (mask=%X),   rows=%d   (mask=%X)\n", desc.cols, desc.cols - 1,
                     desc.rows, desc.rows - 1);
    error_log_printf("  VRAM mask=%X\n", an.ram_mask);
    return true;
}

// Rows without a character that shows are not copied.
void atarian_render(int map, Bitmap* bitmap, const Rectangle* clip) {
    Alphanumerics* const an = initialized(map);
    if (!an) return;
    const Rectangle area = clip ? *clip : bitmap_logical_bounds(*bitmap);
    // Every row is brought up to date whatever the clip, so the cache stays whole when the screen
    // is drawn in bands; the clip limits just the copy.
    for (int row = 0; row < an->visible_rows; ++row) {
        if (!draw_row(map, *an, row)) continue;
        const int top = row * an->tile_height;
        const Rectangle band =
            area.intersect({area.min_x, area.max_x, top, top + an->tile_height - 1});
        if (!band.empty()) copy_shown(bitmap, *an->drawn, band);
    }
}

// The caller may write to the table, and cells whose value stays the same would not show that, so
// all are marked for redrawing. A caller that keeps the span and writes later has to call this
// again.
std::span<u32> atarian_get_lookup(int map) {
    Alphanumerics* const an = initialized(map);
    if (!an) return {};
    std::ranges::fill(an->drawn_values, redraw);
    return an->lookup;
}

// Always the 16-bit RAM, even where the layer reads the 32-bit one; it does not need a started
// map.
std::span<u16> atarian_get_vram(int map) { return ram_of(map & 1).span(); }

// The bank is ORed in unshifted, so it must already sit at its place: bank 0x8000 turns word
// 0x0241 into 0x8241. Changed values redraw themselves at the next render.
void atarian_set_bank(int map, int bank) {
    if (Alphanumerics* const an = initialized(map)) an->bank = bank;
}

int atarian_get_bank(int map) { return initialized(map) ? layers[map].bank : 0; }

// Nothing is marked here; `draw_row` finds the change by comparing values.
void atarian_0_vram_w(u32 offset, u16 data, u16 mem_mask) {
    if (atarian_0_base.base) combine_data(atarian_0_base[offset], data, mem_mask);
}

void atarian_1_vram_w(u32 offset, u16 data, u16 mem_mask) {
    if (atarian_1_base.base) combine_data(atarian_1_base[offset], data, mem_mask);
}

// The offset counts long words, so one write can change two neighbouring cells.
void atarian_0_vram32_w(u32 offset, u32 data, u32 mem_mask) {
    if (atarian_0_base32.base) combine_data(atarian_0_base32[offset], data, mem_mask);
}

}  // namespace vesk
