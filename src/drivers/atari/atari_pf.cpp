// The Atari Games playfield manager.
#include "drivers/atari/atari_pf.h"

#include <bit>
#include <vector>

#include "drivers/atari/atari_draw.h"
#include "drivers/atari/atari_gfx.h"
#include "drivers/driver.h"

namespace vesk {

// Each map keeps one 32-bit value per cell, the tile word below and the upper value above, and a
// bitmap that caches the drawn cells. Write handlers merge CPU data into the mapped RAM and pass
// it on to the cells, while scroll and bank changes append a band to a per-frame list that a timer
// folds back to one band at scanline 0. Rendering walks those bands, redraws the cached cells
// whose value has changed and copies the scrolled bitmap out. Overrendering walks the same bands
// but draws tiles straight from the cells, as a callback decides. Until ataripf_init has succeeded
// for a map, its cell writes, setters and draws are ignored.
MappedRam<u16> ataripf_0_base;
MappedRam<u16> ataripf_1_base;
MappedRam<u16> ataripf_0_upper;
MappedRam<u32> ataripf_0_base32;

namespace {

// Stored in the dirty array in place of a shown value, so that the comparison in render_band fails
// and the cell is drawn again.
constexpr u32 redraw = 0xffffffff;
// Lies below every real scanline, so the last band reaches down to whatever clip is in use.
constexpr int band_end = 100000;
constexpr u32 transparent_marker =
    0xffff;  // a pen no colour has: where the playfield shows through

// The scrolls and bank that hold from this scanline down to the line before the next entry's.
struct BandState {
    int scanline = 0;
    int xscroll = 0;
    int yscroll = 0;
    int bank = 0;
};

struct Playfield {
    bool initialized = false;
    bool lookup_modified = false;
    int gfx_index = 0;
    int col_shift = 0, row_shift = 0, col_mask = 0, row_mask = 0;
    // Init widens this to an unbroken run of low bits, so any cell number masked with it stays
    // inside vram, dirty and shown_in.
    u32 vram_mask = 0;
    int tile_width = 0, tile_height = 0, tile_width_shift = 0, tile_height_shift = 0;
    int bitmap_width = 0, bitmap_height = 0;
    u32 palette_base = 0;
    int colors = 0;
    // -1 means an opaque playfield, which is copied without leaving any pixel out.
    int transparent_pen = -1;
    u32 lookup_mask = 0;
    u16 latch_mask = 0;
    // -1 while no latch is set; otherwise the value within latch_mask, and latch_shifted is the
    // same value moved down to bit 0.
    int latch = -1;
    int latch_shifted = 0;

    Bitmap* bitmap = nullptr;
    std::vector<u32> vram;   // bits 0-15 the tile word, 16-31 the upper value
    std::vector<u32> dirty;  // what each cell's pixels show
    // The render in which each cell was last shown. A cell that an earlier band of the same
    // render showed with another value keeps that one, and an opaque playfield draws this band's
    // over the copy, so that two bands of other banks do not draw it twice a frame.
    std::vector<u32> shown_in;
    // Raised before each render, so the zeros that shown_in starts with do not match the first
    // one.
    u32 render_count = 0;
    struct LateCell {
        int col, row;
        u32 value;
    };
    std::vector<LateCell> late;
    // Indexed by a cell value from bit 8 up. Bits 8-15 hold the tile code's high byte, 16-23 the
    // colour, 24 and 25 the flips, 26-28 the priority and 29-31 the element set.
    std::vector<u32> lookup;
    BandState current;
    std::vector<BandState> states;  // one a band, and room for the end after the last
    int state_count = 1;
    Timer* frame_timer = nullptr;
    ElementViews views;
};

Playfield playfields[2];

// The gate for the map numbers that callers pass in: one out of range, or a map whose init failed
// or never ran, gives null.
Playfield* initialized(int map) {
    if (map < 0 || map > 1 || !playfields[map].initialized) return nullptr;
    return &playfields[map];
}

// Exact for a power of 2. For any other mask it gives the lowest set bit, and 0 gives 0.
int log2_of(u32 value) { return value ? std::countr_zero(value) : 0; }

// Works out the field extraction once for every value of the bits above the low byte, so that
// drawing needs one table read per tile. The low byte is left out because it always belongs to the
// tile code.
void build_lookup(Playfield& pf, const AtariPlayfieldDesc& desc, u32 element_count) {
    const u32 all =
        desc.tile_mask | desc.color_mask | desc.hflip_mask | desc.vflip_mask | desc.priority_mask;
    // The table reaches the highest bit that any mask uses: masks that together cover 0x7fff are
    // 15 bits wide, giving 0x8000 >> 8 = 128 entries. The 64-bit shift is needed when bit 31 is in
    // use.
    const u32 size = std::max(1u, u32((u64{1} << std::bit_width(all)) >> 8));
    pf.lookup.assign(size, 0);
    pf.lookup_mask = size - 1;
    for (u32 i = 0; i < size; ++i) {
        const u32 v = i << 8;
        // The code wraps within the set: with 0x1000 elements, 0x1200 becomes 0x200. An empty set
        // gives 0 and avoids dividing by zero.
        const u32 tile = element_count ? gather_bits(v, desc.tile_mask) % element_count : 0;
        pf.lookup[i] = u32(desc.gfx_index) << 29 | (gather_bits(v, desc.priority_mask) & 7) << 26 |
                       (gather_bits(v, desc.vflip_mask) & 1) << 25 |
                       (gather_bits(v, desc.hflip_mask) & 1) << 24 |
                       (gather_bits(v, desc.color_mask) & 0xff) << 16 | (tile & 0xff00);
    }
}

// A loaded state may name either map.
void frame_started(int map) {
    Playfield& pf = playfields[map & 1];
    if (!pf.initialized) return;
    // The values in force at the end of the last frame become the single band of the new one, and
    // the timer is armed again for the next scanline 0.
    pf.current.scanline = 0;
    pf.states[0] = pf.current;
    pf.state_count = 1;
    timer_arm(pf.frame_timer, cpu_time_until_scanline(0), map);
}

// A loaded state redraws every cell and holds its scrolls for the whole frame.
void after_load() {
    for (Playfield& pf : playfields) {
        if (!pf.initialized) continue;
        // The state holds the cells but not the cached bitmap, so nothing in that bitmap can be
        // trusted to match them.
        std::ranges::fill(pf.dirty, redraw);
        pf.lookup_modified = true;
        pf.current.scanline = 0;
        pf.states[0] = pf.current;
        pf.state_count = 1;
        if (pf.latch != -1) pf.latch &= pf.latch_mask;
    }
}

// The field is passed as a member pointer, so one body serves bank and both scrolls. An unchanged
// value adds no band.
void update_state(int map, int BandState::*field, int value, int scanline) {
    Playfield* const pf = initialized(map);
    if (!pf || pf->current.*field == value) return;
    pf->current.*field = value;
    // The current values are already changed here, so a write below the visible area still takes
    // effect when the next frame starts.
    if (scanline > Machine->visible_area.max_y) return;

    BandState& last = pf->states[size_t(pf->state_count - 1)];
    // Bands must stay in rising scanline order, since each one ends where the next begins. A late
    // change is kept out of the list but stays in the current values, so the next band or frame
    // picks it up.
    if (scanline < last.scanline) {
        error_log_printf("pf_update_state: Attempted state update on prior scanline (%d vs. %d)\n",
                         scanline, last.scanline);
        return;
    }
    // Two changes on one scanline, such as an x and then a y scroll, share one entry. The current
    // values hold both, so overwriting loses neither.
    BandState* entry = &last;
    if (scanline == last.scanline) {
        error_log_printf("pf_update_state: scanlines equal, overwriting\n");
    } else {
        // The list holds a band for each visible scanline, and the end marker after them.
        if (size_t(pf->state_count) + 1 >= pf->states.size()) return;
        error_log_printf("pf_update_state: new entry\n");
        entry = &pf->states[size_t(pf->state_count++)];
    }
    *entry = pf->current;
    entry->scanline = scanline;
}

struct Band {
    Rectangle clip;
    const BandState* state;
    int xscroll, yscroll;  // the state's, within the bitmap
    int first_col, stop_col, first_row, stop_row;
};

// Calls `draw` for each band of the list that the clip reaches.
template <typename Draw>
void walk_bands(Playfield& pf, const Rectangle& clip, Draw draw) {
    // Entries may now name element sets that were not in use before, so their views are prepared
    // before any tile is looked up.
    if (pf.lookup_modified) {
        pf.lookup_modified = false;
        for (const u32 entry : pf.lookup) pf.views.prepare(entry >> 29);
    }
    pf.states[size_t(pf.state_count)].scanline = band_end;
    for (int i = 0; i < pf.state_count; ++i) {
        const BandState& state = pf.states[size_t(i)];
        int top = state.scanline;
        int bottom = pf.states[size_t(i) + 1].scanline - 1;
        if (bottom < clip.min_y || top > clip.max_y) continue;
        top = std::max(top, clip.min_y);
        bottom = std::min(bottom, clip.max_y);
        // The picture repeats across the bitmap, so a scroll counts only within it.
        const int xscroll = state.xscroll & (pf.bitmap_width - 1);
        const int yscroll = state.yscroll & (pf.bitmap_height - 1);
        // The stop column and row are exclusive. With 8-pixel tiles, a clip of 0-335 and a scroll
        // of 4, the first column is 0 and the stop (335 + 4 + 8) >> 3 = 43, so column 42 fills the
        // partly shown right edge.
        const Band band{
            .clip = {clip.min_x, clip.max_x, top, bottom},
            .state = &state,
            .xscroll = xscroll,
            .yscroll = yscroll,
            .first_col = ((clip.min_x + xscroll) >> pf.tile_width_shift) & pf.col_mask,
            .stop_col =
                ((clip.max_x + xscroll + pf.tile_width) >> pf.tile_width_shift) & pf.col_mask,
            .first_row = ((top + yscroll) >> pf.tile_height_shift) & pf.row_mask,
            .stop_row = ((bottom + yscroll + pf.tile_height) >> pf.tile_height_shift) & pf.row_mask,
        };
        draw(band);
    }
}

template <typename Visit>
void for_each_cell(const Playfield& pf, const Band& band, Visit visit) {
    // The loops compare for inequality and wrap by mask, because a scrolled band may start at
    // column 60 and stop at column 38. Equal ends mean no cells, so a band must span less than the
    // whole map.
    for (int row = band.first_row; row != band.stop_row; row = (row + 1) & pf.row_mask) {
        for (int col = band.first_col; col != band.stop_col; col = (col + 1) & pf.col_mask) {
            // The shifts come from the board's multipliers, so the map may run by rows or by
            // columns. With xmult 1 and ymult 64, column 5 of row 2 is cell 133.
            visit(col, row, (u32(row) << pf.row_shift | u32(col) << pf.col_shift) & pf.vram_mask);
        }
    }
}

struct TileLook {
    const GraphicsElement* gfx;
    u32 code;
    u32 color;
    bool hflip, vflip;
    u32 entry;
};

// For the value 0x1234 the table entry is 0x12, which supplies the code's high byte; 0x34 goes in
// unchanged as the low byte.
TileLook look_up(Playfield& pf, u32 value) {
    const u32 entry = pf.lookup[(value >> 8) & pf.lookup_mask];
    return {pf.views.get(entry >> 29),
            (entry & 0xff00) | (value & 0xff),
            bits(entry, 16, 8),
            bit(entry, 24),
            bit(entry, 25),
            entry};
}

// Each place where the cell's tile shows within the band, the bitmap repeating across the screen.
template <typename Draw>
void for_each_place(const Playfield& pf, const Band& band, int col, int row, Draw draw) {
    const Rectangle& clip = band.clip;
    // The loops start one bitmap size before this place, to catch tiles cut by the left or top
    // edge. In a 512-wide bitmap, column 0 at scroll 4 gives 508, and the place at -4 shows its
    // last four pixels.
    const int x0 = ((col << pf.tile_width_shift) - band.xscroll) & (pf.bitmap_width - 1);
    const int y0 = ((row << pf.tile_height_shift) - band.yscroll) & (pf.bitmap_height - 1);
    for (int y = y0 - pf.bitmap_height; y <= clip.max_y; y += pf.bitmap_height) {
        if (y + pf.tile_height <= clip.min_y) continue;
        for (int x = x0 - pf.bitmap_width; x <= clip.max_x; x += pf.bitmap_width) {
            if (x + pf.tile_width > clip.min_x) draw(x, y);
        }
    }
}

void render_band(Playfield& pf, Bitmap* target, const Band& band) {
    const bool opaque = pf.transparent_pen < 0;
    pf.late.clear();
    for_each_cell(pf, band, [&](int col, int row, u32 cell) {
        // The bank is ORed over the cell, so it must use bits that the cell leaves clear. A new
        // bank changes the value and so redraws the visible cells without any marking.
        const u32 value = pf.vram[cell] | u32(band.state->bank);
        const bool shown_before = pf.shown_in[cell] == pf.render_count;
        pf.shown_in[cell] = pf.render_count;
        // The cached bitmap already shows this value.
        if (value == pf.dirty[cell]) return;
        if (opaque && shown_before) {
            pf.late.push_back({col, row, value});
            return;
        }
        pf.dirty[cell] = value;
        const TileLook tile = look_up(pf, value);
        if (!tile.gfx) return;
        // The transparent pen is drawn as a pen no colour has, which the copy then leaves out.
        u32* const shown =
            pf.transparent_pen >= 0 ? pen_of(*tile.gfx, tile.color, pf.transparent_pen) : nullptr;
        // The pen table entry is swapped only for this one draw and must be put back, since other
        // drawing with the same colour reads it too.
        const u32 saved = shown ? std::exchange(*shown, transparent_marker) : 0;
        atari_draw_tile(pf.bitmap, tile.gfx, tile.code, tile.color, tile.hflip, tile.vflip,
                        col * pf.tile_width, row * pf.tile_height, nullptr, DRAW_OPAQUE);
        if (shown) *shown = saved;
    });
    // Scrolling right through the map moves the picture left, hence the negative values. One value
    // for each axis moves the whole band together.
    const int xscroll = -band.xscroll;
    const int yscroll = -band.yscroll;
    copybitmap_scroll(target, pf.bitmap, {&xscroll, 1}, {&yscroll, 1}, &band.clip,
                      opaque ? DRAW_OPAQUE : DRAW_PEN, transparent_marker);
    // These go straight to the target and must follow the copy, which would otherwise cover them.
    // The cached bitmap keeps the earlier band's tiles.
    for (const Playfield::LateCell& late : pf.late) {
        const TileLook tile = look_up(pf, late.value);
        if (!tile.gfx) continue;
        for_each_place(pf, band, late.col, late.row, [&](int x, int y) {
            atari_draw_tile(target, tile.gfx, tile.code, tile.color, tile.hflip, tile.vflip, x, y,
                            &band.clip, DRAW_OPAQUE);
        });
    }
}

// A place on the screen of a place in the playfield's bitmap, the one above the bottom.
int screen_place(int place, int scroll, int size, int visible_max) {
    // With a size of 512 and a last visible column of 335, a wrapped place of 500 becomes -12,
    // where a wide enough tile still reaches into view.
    const int wrapped_place = (place - scroll) & (size - 1);
    return wrapped_place > visible_max ? wrapped_place - size : wrapped_place;
}

bool raw_mode(DrawMode mode) {
    return mode == DRAW_OPAQUE_RAW || mode == DRAW_PEN_RAW || mode == DRAW_PENS_RAW;
}

// A raw mode adds the colour to the pixel as it stands. The playfield's colours count eight pens
// each, and a colour of a set of more pens as many eights as it has: a callback that multiplies
// its colour by 8 draws each pixel's place among the playfield's pens.
u32 raw_color(const GraphicsElement& gfx, u32 color) {
    // Colour 3 of a 16-pen set becomes 6, while sets of 8 pens or fewer keep their colour number.
    return color * u32(std::max(gfx.pens_per_color, 8)) / 8;
}

void overrender_band(Playfield& pf, AtariPfOverrenderCallback callback, AtariPfOverrenderData& data,
                     const Band& band) {
    // The callback is called with 0 before the band, 1 for each tile and 2 after it. An answer of
    // 0 here skips the band, including the closing call; 2 draws every tile without asking; any
    // other answer asks tile by tile.
    const int answer = callback(data, 0);
    if (answer == 0) return;
    for_each_cell(pf, band, [&](int col, int row, u32 cell) {
        const TileLook tile = look_up(pf, pf.vram[cell] | u32(band.state->bank));
        // Set for each tile even when the callback is not asked, because the draw below takes its
        // colour from this field.
        data.pf_color = int(bits(tile.entry, 16, 8));
        data.pf_priority = int(bits(tile.entry, 26, 3));
        if (answer != 2 && callback(data, 1) == 0) return;
        if (!tile.gfx) return;
        const Rectangle& visible = Machine->visible_area;
        const int y = screen_place(row << pf.tile_height_shift, band.yscroll, pf.bitmap_height,
                                   visible.max_y);
        const int x =
            screen_place(col << pf.tile_width_shift, band.xscroll, pf.bitmap_width, visible.max_x);
        // The record carries the mode as a plain int that a callback may change, so it is held to
        // the range of real modes.
        const auto mode = DrawMode(std::clamp(data.draw_mode, 0, int(DRAW_ALPHA)));
        // In the colour that the callback left, which may be the tile's shadow.
        const u32 color =
            raw_mode(mode) ? raw_color(*tile.gfx, u32(data.pf_color)) : u32(data.pf_color);
        if (data.priority_mask) {
            atari_draw_tile_masked(data.bitmap, tile.gfx, tile.code, color, tile.hflip, tile.vflip,
                                   x, y, &band.clip, mode, u32(data.transparent),
                                   u32(data.priority_mask));
        } else {
            atari_draw_tile(data.bitmap, tile.gfx, tile.code, color, tile.hflip, tile.vflip, x, y,
                            &band.clip, mode, u32(data.transparent));
        }
    });
    callback(data, 2);
}

bool fail(const char* message) {
    error_log_printf("%s", message);
    return false;
}

bool is_power_of_2(u32 value) { return std::has_single_bit(value); }

// --- Writes -------------------------------------------------------------------------------------

void set_cell(int map, u32 cell, u32 value) {
    Playfield* const pf = initialized(map);
    if (!pf) return;
    u32& stored = pf->vram[cell & pf->vram_mask];
    // Rewriting the same value costs no redraw, which matters for games that refresh their whole
    // tile memory.
    if (stored == value) return;
    stored = value;
    pf->dirty[cell & pf->vram_mask] = redraw;
}

u32 cell_value(int map, u32 cell) {
    const Playfield* const pf = initialized(map);
    return pf ? pf->vram[cell & pf->vram_mask] : 0;
}

// Replaces only the low half, so tile words and upper values can arrive in either order.
void set_tile_word(int map, u32 cell, u16 word) {
    set_cell(map, cell, (cell_value(map, cell) & 0xffff0000) | word);
}

void set_upper(int map, u32 cell, u32 upper) {
    set_cell(map, cell, (cell_value(map, cell) & 0xffff) | upper << 16);
}

// Returns the whole word after the masked write, because a byte write must still give the cell its
// complete tile word. Without mapped RAM nothing is stored and the result is 0.
u16 merged(MappedRam<u16>& ram, u32 offset, u16 data, u16 mem_mask) {
    if (!ram.base) return 0;
    u16& word = ram[offset];
    combine_data(word, data, mem_mask);
    return word;
}

// Writing a tile word also gives the cell the latched upper value, so the board sets the latch
// first and then writes tiles.
void latched_write(int map, MappedRam<u16>& base, u32 offset, u16 data, u16 mem_mask) {
    set_tile_word(map, offset, merged(base, offset, data, mem_mask));
    Playfield* const pf = initialized(map);
    if (!pf || pf->latch == -1) return;
    set_upper(map, offset, u32(pf->latch_shifted));
    // Both maps store their latch in this one RAM, each within its own mask. With mask 0xff00 and
    // latch 0x1200, a word of 0x5678 becomes 0x1278 and the other byte survives.
    if (ataripf_0_upper.base) {
        u16& upper = ataripf_0_upper[offset];
        upper = u16((upper & ~pf->latch_mask) | pf->latch);
    }
    pf->dirty[offset & pf->vram_mask] = redraw;
}

}  // namespace

// --- Start --------------------------------------------------------------------------------------

bool ataripf_init(int map, const AtariPlayfieldDesc& desc) {
    if (map < 0 || map > 1) return fail("ataripf_init: map out of range");
    if (!is_power_of_2(desc.cols)) return fail("ataripf_init: cols must be power of 2");
    if (!is_power_of_2(desc.rows)) return fail("ataripf_init: rows must be power of 2");
    if (!is_power_of_2(desc.xmult)) return fail("ataripf_init: xmult must be power of 2");
    if (!is_power_of_2(desc.ymult)) return fail("ataripf_init: ymult must be power of 2");
    // The drawing code takes the low byte of the tile code directly from the cell, without the
    // lookup, so a board cannot place other fields there.
    if ((desc.tile_mask & 0xff) != 0xff) {
        return fail("ataripf_init: low bits of tilemask must be 0xff");
    }
    const GraphicsElement* const gfx = Machine->gfx[desc.gfx_index & 7];
    if (!gfx || !is_power_of_2(u32(gfx->width)) || !is_power_of_2(u32(gfx->height))) {
        return fail("ataripf_init: the element set must have tiles of a power of 2");
    }

    // Every board starts map 0 first: a run begins with neither map as another game left it,
    // whose timer and tables belonged to a run that is over.
    if (map == 0) {
        for (Playfield& each : playfields) each = {};
    }
    Playfield& pf = playfields[map];
    pf = {};
    pf.gfx_index = desc.gfx_index & 7;
    pf.col_shift = log2_of(desc.xmult);
    pf.row_shift = log2_of(desc.ymult);
    pf.col_mask = desc.cols - 1;
    pf.row_mask = desc.rows - 1;
    // For 64 by 64 cells with xmult 1 and ymult 64 this is 0xfff, giving 4096 cells. Multipliers
    // that leave gaps are rounded up to the next power of 2, so the mask can serve any offset.
    pf.vram_mask = u32(pf.col_mask) << pf.col_shift | u32(pf.row_mask) << pf.row_shift;
    const u32 vram_size = std::bit_ceil(pf.vram_mask + 1);
    pf.vram_mask = vram_size - 1;
    pf.tile_width = gfx->width;
    pf.tile_height = gfx->height;
    pf.tile_width_shift = log2_of(u32(gfx->width));
    pf.tile_height_shift = log2_of(u32(gfx->height));
    pf.bitmap_width = desc.cols * gfx->width;
    pf.bitmap_height = desc.rows * gfx->height;
    pf.palette_base = desc.palette_base;
    pf.colors = std::max(desc.max_colors / 8, 1);
    // A mask of 0x0001 selects pen 0, and no mask makes the playfield opaque.
    pf.transparent_pen = desc.transparent_pen_mask ? log2_of(desc.transparent_pen_mask) : -1;
    pf.latch_mask = desc.latch_mask;

    pf.bitmap = tracked_bitmap_create(pf.bitmap_width, pf.bitmap_height);
    if (!pf.bitmap) return fail("ataripf_init: out of memory for bitmap");
    pf.vram.assign(vram_size, 0);
    pf.dirty.assign(vram_size, redraw);
    pf.shown_in.assign(vram_size, 0);
    build_lookup(pf, desc, gfx->element_count);
    if (!pf.views.start(desc.palette_base, desc.max_colors)) {
        return fail("ataripf_init: the palette base lies beyond the colours");
    }
    pf.views.prepare(pf.gfx_index);
    // Room for one band per bitmap line plus the end marker. The size stays fixed, so references
    // into the list hold while bands are added.
    pf.states.assign(size_t(pf.bitmap_height) + 1, {});
    pf.state_count = 1;

    const std::string module = "ataripf" + std::to_string(map);
    pf.frame_timer = board_timer(module, "frame", frame_started);
    timer_arm(pf.frame_timer, cpu_time_until_scanline(0), map);
    // The save system is given the vectors' addresses, so they must not be resized after this. The
    // dirty array is not saved, which is why after_load marks every cell.
    state_save_add_u32(module, 0, "vram", pf.vram.data(), vram_size);
    state_save_add_u32(module, 0, "lookup", pf.lookup.data(), u32(pf.lookup.size()));
    state_save_add_int(module, 0, "xscroll", &pf.current.xscroll);
    state_save_add_int(module, 0, "yscroll", &pf.current.yscroll);
    state_save_add_int(module, 0, "bank", &pf.current.bank);
    state_save_add_int(module, 0, "latch", &pf.latch);
    state_save_add_int(module, 0, "latch_shifted", &pf.latch_shifted);
    // Registered once, since after_load goes through both maps.
    if (map == 0) ss_register_postload_func(after_load);
    // Set last, so a map whose init failed on the way stays ignored by everything that goes
    // through initialized().
    pf.initialized = true;

    error_log_printf("ataripf_init:\n");
    error_log_printf("  width=%d (shift=%d),  height=%d (shift=%d)\n", pf.tile_width,
                     pf.tile_width_shift, pf.tile_height, pf.tile_height_shift);
    error_log_printf("  cols=%d  (mask=%X),   rows=%d   (mask=%X)\n", desc.cols, pf.col_mask,
                     desc.rows, pf.row_mask);
    error_log_printf("  xmult=%d (shift=%d),  ymult=%d  (shift=%d)\n", desc.xmult, pf.col_shift,
                     desc.ymult, pf.row_shift);
    error_log_printf("  VRAM mask=%X,  dirtymap size=%d\n", pf.vram_mask, int(vram_size));
    error_log_printf("  bitmap size=%dx%d\n", pf.bitmap_width, pf.bitmap_height);
    return true;
}

// --- Drawing ------------------------------------------------------------------------------------

void ataripf_render(int map, Bitmap* bitmap, const Rectangle* clip) {
    Playfield* const pf = initialized(map);
    if (!pf) return;
    // A new number makes every cell count as not yet shown in this render.
    ++pf->render_count;
    walk_bands(*pf, clip ? *clip : Machine->visible_area,
               [&](const Band& band) { render_band(*pf, bitmap, band); });
}

void ataripf_overrender(int map, AtariPfOverrenderCallback callback,
                        const AtariPfOverrenderData& data) {
    Playfield* const pf = initialized(map);
    if (!pf || !callback) return;
    // The callback works on a copy that lives through all bands, so what it changes in one band is
    // seen in the next, while the caller's record is untouched.
    AtariPfOverrenderData record = data;
    const Rectangle clip{data.clip_min_x, data.clip_max_x, data.clip_min_y, data.clip_max_y};
    walk_bands(*pf, clip, [&](const Band& band) { overrender_band(*pf, callback, record, band); });
}

// --- What the board sets ------------------------------------------------------------------------

void ataripf_set_bank(int map, int bank, int scanline) {
    update_state(map, &BandState::bank, bank, scanline);
}
void ataripf_set_xscroll(int map, int xscroll, int scanline) {
    update_state(map, &BandState::xscroll, xscroll, scanline);
}
void ataripf_set_yscroll(int map, int yscroll, int scanline) {
    update_state(map, &BandState::yscroll, yscroll, scanline);
}

int ataripf_get_bank(int map) { return initialized(map) ? playfields[map].current.bank : 0; }
int ataripf_get_xscroll(int map) { return initialized(map) ? playfields[map].current.xscroll : 0; }
int ataripf_get_yscroll(int map) { return initialized(map) ? playfields[map].current.yscroll : 0; }

// Direct edits need no dirty mark, as rendering compares each cell with the value last shown. The
// span is empty when the map is not running.
std::span<u32> ataripf_get_vram(int map) {
    Playfield* const pf = initialized(map);
    return pf ? std::span(pf->vram) : std::span<u32>{};
}

std::span<u32> ataripf_get_lookup(int map) {
    Playfield* const pf = initialized(map);
    if (!pf) return {};
    // Edits made through the span cannot be noticed, so handing it out counts as a change and the
    // next walk prepares the sets its entries name.
    pf->lookup_modified = true;
    return pf->lookup;
}

void ataripf_set_latch(int map, int value) {
    Playfield* const pf = initialized(map);
    if (!pf) return;
    // Turns the latch off, after which latched writes change the tile word only.
    if (value == -1) {
        pf->latch = -1;
        pf->latch_shifted = 0;
        return;
    }
    pf->latch = value & pf->latch_mask;
    // With mask 0xff00 a value of 0x1234 is kept as 0x1200 and shifted to 0x12. The test avoids
    // shifting by the width of an empty mask.
    pf->latch_shifted = pf->latch_mask ? pf->latch >> std::countr_zero(pf->latch_mask) : 0;
}

void ataripf_set_latch_lo(int value) {
    for (int map = 0; map < 2; ++map) {
        // A map takes the value only if its latch mask has bits in the low byte, so one board
        // register can feed whichever map uses that half.
        if (initialized(map) && (playfields[map].latch_mask & 0x00ff))
            ataripf_set_latch(map, value);
    }
}

void ataripf_set_latch_hi(int value) {
    for (int map = 0; map < 2; ++map) {
        if (initialized(map) && (playfields[map].latch_mask & 0xff00))
            ataripf_set_latch(map, value);
    }
}

// Set b's planes are merged into set a in place and b's slot is then emptied, so a second call
// with the same sets returns early. Packed sets are refused, since the merge needs one pixel per
// byte.
void ataripf_blend_gfx(int gfx_a, int gfx_b, u8 mask_a, u8 mask_b) {
    GraphicsElement* const a = Machine->gfx[size_t(gfx_a) % MAX_GFX_SETS];
    GraphicsElement* const b = Machine->gfx[size_t(gfx_b) % MAX_GFX_SETS];
    if (!a || !b || a == b || a->packed() || b->packed()) return;
    for (u32 element = 0; element < a->element_count && b->element_count; ++element) {
        const std::span<u8> pixels_a = a->pixels_of(element);
        // A smaller set b repeats over a's elements; the loop condition keeps an empty one from
        // reaching this division.
        const std::span<u8> pixels_b = b->pixels_of(element % b->element_count);
        for (size_t i = 0; i < pixels_a.size() && i < pixels_b.size(); ++i) {
            pixels_a[i] = u8((pixels_a[i] & mask_a) | (pixels_b[i] & mask_b));
        }
        // The record of pens in use describes the old pixels, so it is computed again from the
        // merged ones.
        if (!a->pens_used.empty()) gfx_compute_pens_used(a, element);
    }
    // The merged pixels reach values the set's own planes did not, and drawing must know every
    // value it will meet.
    a->pen_limit = std::clamp(int(mask_a | mask_b) + 1, a->pen_limit, 256);
    // From here on the merged set is reached through a's slot only.
    Machine->gfx[size_t(gfx_b) % MAX_GFX_SETS] = nullptr;  // its storage goes with the video
}

// --- Write handlers -----------------------------------------------------------------------------

void ataripf_0_simple_w(u32 offset, u16 data, u16 mem_mask) {
    set_tile_word(0, offset, merged(ataripf_0_base, offset, data, mem_mask));
}

void ataripf_1_simple_w(u32 offset, u16 data, u16 mem_mask) {
    set_tile_word(1, offset, merged(ataripf_1_base, offset, data, mem_mask));
}

void ataripf_0_latched_w(u32 offset, u16 data, u16 mem_mask) {
    latched_write(0, ataripf_0_base, offset, data, mem_mask);
}

void ataripf_1_latched_w(u32 offset, u16 data, u16 mem_mask) {
    latched_write(1, ataripf_1_base, offset, data, mem_mask);
}

void ataripf_0_upper_msb_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = merged(ataripf_0_upper, offset, data, mem_mask);
    // The whole word is stored above, but the cell changes only when the write touches the byte
    // that this map uses.
    if (accessing_high_byte(mem_mask)) set_upper(0, offset, high_byte(word));
}

void ataripf_0_upper_lsb_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = merged(ataripf_0_upper, offset, data, mem_mask);
    if (accessing_low_byte(mem_mask)) set_upper(0, offset, low_byte(word));
}

// One RAM word serves both maps, the low byte for map 0 and the high byte for map 1, so a byte
// write updates just one of them.
void ataripf_01_upper_lsb_msb_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = merged(ataripf_0_upper, offset, data, mem_mask);
    if (accessing_low_byte(mem_mask)) set_upper(0, offset, low_byte(word));
    if (accessing_high_byte(mem_mask)) set_upper(1, offset, high_byte(word));
}

void ataripf_0_interleaved_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = merged(ataripf_0_base, offset, data, mem_mask);
    // Two words make one cell, the upper value at the even offset and the tile word at the odd
    // one: offsets 6 and 7 both belong to cell 3.
    if (offset & 1) {
        set_tile_word(0, offset / 2, word);
    } else {
        set_upper(0, offset / 2, word);
    }
}

// The first 4K words hold columns 64-127 of a 128-column map, the second 4K words columns 0-63.
void ataripf_0_split_w(u32 offset, u16 data, u16 mem_mask) {
    // The row bits move up by one to make room for the seventh column bit. Offset 0x041 becomes
    // 0x01 | 0x80 | 0x40 = 0xc1, row 1 column 65, and offset 0x1041 becomes 0x81, row 1 column 1.
    const u32 cell = (offset & 0x3f) | ((offset & 0xfc0) << 1) | (bit(offset, 12) ? 0 : 0x40);
    set_tile_word(0, cell, merged(ataripf_0_base, offset, data, mem_mask));
}

void ataripf_0_split32_w(u32 offset, u32 data, u32 mem_mask) {
    if (!ataripf_0_base32.base) return;
    u32& word = ataripf_0_base32[offset];
    combine_data(word, data, mem_mask);
    // The same split counted in 32-bit words of two cells each, so every field is one bit
    // narrower. Offset 0x21 gives pair 0x61, which is cells 0xc2 and 0xc3, row 1 columns 66 and
    // 67.
    const u32 pair = (offset & 0x1f) | ((offset & 0x7e0) << 1) | (bit(offset, 11) ? 0 : 0x20);
    // A clear mask bit marks a written bit, and the high half is the left cell of the pair.
    if ((mem_mask & 0xffff0000) == 0) set_tile_word(0, 2 * pair, u16(word >> 16));
    if ((mem_mask & 0x0000ffff) == 0) set_tile_word(0, 2 * pair + 1, u16(word));
}

}  // namespace vesk
