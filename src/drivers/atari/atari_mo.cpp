// The Atari Games motion-object manager.
#include "drivers/atari/atari_mo.h"

#include <bit>
#include <vector>

#include "drivers/atari/atari_draw.h"
#include "drivers/atari/atari_gfx.h"
#include "drivers/driver.h"

namespace vesk {

// Records the motion objects of up to two maps while a frame runs and draws them afterwards.
// Writes to sprite RAM pass into a copy ordered by entry; a timer, and each change of bank or
// scroll, then takes a snapshot of that copy. A snapshot adds a band to the map's list: a header
// with the scrolls, then the objects visited, unless they match the band before. `atarimo_render`
// walks the list and draws each band clipped to its own lines. The state lives in `banks`, and
// `atarimo_init` must succeed before a map can be recorded or drawn.
MappedRam<u16> atarimo_0_spriteram;
MappedRam<u16> atarimo_0_slipram;
MappedRam<u16> atarimo_1_spriteram;
MappedRam<u16> atarimo_1_slipram;

namespace {

constexpr int max_entries = 1024;
constexpr size_t list_capacity = 0x2000;  // items of all bands of a frame, more than a game makes
// Marks that no position is pending. It lies above what a 16-bit field less a 16-bit scroll can
// reach, 65535 + 32768 = 98303, even with an ordinary tile's width added.
constexpr int no_override = 123456;
// Stands in for the next band's first line when there is no next band; the clip area then sets the
// bottom.
constexpr int band_end = 100000;

// One value inside an entry, with the mask already shifted down to bit 0: a mask of 0x7ff8 becomes
// shift 3 and mask 0x0fff. A field the board lacks keeps mask 0 and so reads as 0.
struct Field {
    int word = 0;
    int shift = 0;
    u16 mask = 0;

    u16 of(const u16* entry) const { return u16((entry[word] >> shift) & mask); }
    int width_bits() const { return std::bit_width(u32(mask)); }
};

// The first of the four words with a nonzero mask holds the field; masks in later words are not
// looked at.
Field decode(const AtariMoField& field) {
    for (int word = 0; word < 4; ++word) {
        if (const u16 mask = field.mask[word]) {
            const int shift = std::countr_zero(mask);
            return {word, shift, u16(mask >> shift)};
        }
    }
    return {};
}

// An object as the list holds it, or the header of a band with that band's scrolls.
struct Item {
    int scanline = 0;
    bool header = false;
    std::array<u16, 4> words{};  // a header's scrolls in the first two
};

// Leaves the scanline out on purpose: the point is to find equal content in bands that start on
// different lines.
bool same_words(const Item& a, const Item& b) {
    return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2] &&
           a.words[3] == b.words[3];
}

struct MotionObjects {
    bool initialized = false;
    AtariMotionObjectDesc desc;
    Field link, gfx, code, code_high, color, x, y, width, height, hflip, vflip, priority, neighbor,
        absolute, special;
    int entry_count = 0, entry_bits = 0;
    int tile_width = 0, tile_height = 0;
    int x_range = 0, y_range = 0;
    int slip_shift = 0;
    int banks = 1;
    int bank = 0, xscroll = 0, yscroll = 0;
    std::vector<u16> code_lookup;
    std::vector<u8> color_lookup;
    std::vector<u8> gfx_lookup;
    bool gfx_lookup_modified = false;
    std::vector<u16> spriteram;  // banks x entries x 4 words
    std::vector<Item> list;
    // The number of items in use. Items from here on are scratch space until a snapshot commits
    // them.
    size_t list_end = 0;
    // The index of the last committed band's header, or -1 while the frame has none.
    int previous_band = -1;
    MappedRam<u16>* slipram = nullptr;
    // For each entry, the mark of the snapshot that last visited it, so the array need not be
    // cleared for every snapshot.
    std::array<u32, max_entries> visited{};
    u32 visit_mark = 0;
    // What the last snapshot of the frame was taken from: a snapshot from the same would take
    // the same list.
    u32 changes = 0;  // counts the writes to sprite RAM and the changes of bank and scrolls
    u32 taken_changes = 0;
    int taken_entry = -1;  // -1: none yet in this frame
    Timer* snapshot_timer = nullptr;
    ElementViews views;
};

MotionObjects banks[2];

// The gate for the public calls: null for a map out of range or one whose init did not complete.
MotionObjects* initialized(int map) {
    if (map < 0 || map > 1 || !banks[map].initialized) return nullptr;
    return &banks[map];
}

// The outer modulo bounds the index whatever bank number was set, a negative one included.
const u16* entry_words(const MotionObjects& mo, int entry) {
    const size_t index = size_t(mo.bank % mo.banks) * size_t(mo.entry_count) + size_t(entry);
    return &mo.spriteram[(index % (mo.spriteram.size() / 4)) * 4];
}

// Takes the objects as they stand at `scanline` into a new band. The band is written past the end
// of the list first and compared on the way; only at the end is it either committed or abandoned.
void snapshot(MotionObjects& mo, int scanline) {
    if (scanline > Machine->visible_area.max_y) return;
    int entry = 0;
    if (mo.desc.slip_height && mo.slipram->base) {
        const u16 slip =
            (*mo.slipram)[u32((scanline + mo.yscroll) & (mo.y_range - 1)) >> mo.slip_shift];
        entry = ((slip >> mo.link.shift) & mo.link.mask) % mo.entry_count;
    }
    // The same start entry and an unmoved change count mean the walk would yield the same objects,
    // so it is skipped.
    if (mo.previous_band >= 0 && entry == mo.taken_entry && mo.changes == mo.taken_changes) return;
    mo.taken_entry = entry;
    mo.taken_changes = mo.changes;

    size_t pos = mo.list_end;
    bool compare = mo.previous_band >= 0;
    // A second snapshot on the line where the last band began replaces that band. There is nothing
    // to compare with then, since the old items are being overwritten, and the new band is always
    // committed.
    if (mo.previous_band >= 0 && mo.list[size_t(mo.previous_band)].scanline == scanline) {
        pos = size_t(mo.previous_band);
        compare = false;
    }
    if (pos >= mo.list.size()) {
        error_log_printf("Motion object list exceeded maximum\n");
        return;
    }
    const size_t header = pos;
    // The scrolls are cut to 16 bits here; `atarimo_render` restores their sign.
    mo.list[pos++] = {scanline, true, {u16(mo.xscroll), u16(mo.yscroll), 0, 0}};
    bool match = compare && same_words(mo.list[size_t(mo.previous_band)], mo.list[header]);
    size_t compared = compare ? size_t(mo.previous_band) + 1 : 0;

    // Each snapshot marks the entries it visits with a number of its own.
    if (++mo.visit_mark == 0) {
        // Once the counter wraps to 0, old marks could pass for new ones, so they are cleared and
        // counting restarts at 1.
        mo.visited.fill(0);
        mo.visit_mark = 1;
    }
    // Ends at the first entry seen twice. That stops a linked list that loops back on itself, and
    // an unlinked walk after one full round of the entries.
    while (mo.visited[size_t(entry)] != mo.visit_mark) {
        const u16* const words = entry_words(mo, entry);
        if (pos >= mo.list.size()) {
            error_log_printf("Motion object list exceeded maximum\n");
            break;
        }
        Item& item = mo.list[pos++];
        item = {scanline, false, {words[0], words[1], words[2], words[3]}};
        if (match) {
            // The previous band is followed in step with the new one; running into its end or a
            // differing item settles that the new band is needed.
            match = compared < mo.list_end && !mo.list[compared].header &&
                    same_words(mo.list[compared], item);
            ++compared;
        }
        mo.visited[size_t(entry)] = mo.visit_mark;
        entry = mo.desc.linked ? mo.link.of(words) % mo.entry_count
                               : (entry + 1) & (mo.entry_count - 1);
    }
    // On a match the list stays as it was, and the previous band simply reaches further down the
    // screen.
    if (!match) {
        mo.previous_band = int(header);
        mo.list_end = pos;
    }
}

void snapshot_due(int param) {
    MotionObjects& mo = banks[(param >> 16) & 1];  // a loaded state may name either
    if (!mo.initialized) return;
    int scanline = param & 0xffff;
    if (scanline == 0) {
        mo.list_end = 0;
        mo.previous_band = -1;
        mo.taken_entry = -1;
    }
    snapshot(mo, scanline);
    scanline += std::max<int>(mo.desc.update_interval, 1);
    if (scanline > Machine->visible_area.max_y) scanline = 0;
    timer_arm(mo.snapshot_timer, cpu_time_until_scanline(scanline), (param & 0x10000) | scanline);
}

// A loaded state's list is taken afresh, as one band for the whole frame.
void after_load() {
    for (MotionObjects& mo : banks) {
        if (!mo.initialized) continue;
        mo.xscroll = i16(mo.xscroll);  // as a band's header keeps them
        mo.yscroll = i16(mo.yscroll);
        mo.list_end = 0;
        mo.previous_band = -1;
        mo.taken_entry = -1;
        // The loaded lookup may name other sets than before, so the next render refreshes their
        // views.
        mo.gfx_lookup_modified = true;
        snapshot(mo, 0);
    }
}

struct RenderState {
    Bitmap* bitmap = nullptr;
    Rectangle band;
    int band_xscroll = 0, band_yscroll = 0;
    // This and `x_override` pass from one object to the next in drawing order, also across bands.
    int last_x = 0;
    int x_override = no_override;
    AtariPfOverrenderCallback callbacks[2]{};
};

// The pens that an element shows, a bit for each. A set of more than 32 pens a colour keeps no
// masks, so its pixels are looked at, every pen from 31 up on bit 31: what the boards ask of an
// object is which of its low pens it shows, and whether it shows any above them.
u32 pens_shown(const GraphicsElement& gfx, u32 code) {
    if (gfx.element_count == 0) return 0;
    code %= gfx.element_count;
    if (!gfx.pens_used.empty()) return gfx.pens_used[code];
    const std::span<const u8> pixels = gfx.pixels_of(code);
    if (pixels.empty()) return 0;
    u32 mask = 0;
    for (int y = 0; y < gfx.stored_height(); ++y) {
        const u8* const row = pixels.data() + size_t(y) * size_t(gfx.row_stride);
        for (int x = 0; x < gfx.stored_width(); ++x) {
            const u32 pen = gfx.packed() ? packed_pixel(row, x) : row[x];
            mask |= 1u << std::min(pen, 31u);
        }
    }
    return mask;
}

// Draws one object within the current band and then hands its extent and pens to the playfield
// callbacks. Table indices are taken modulo the table's size, so any entry contents are
// acceptable.
void draw_object(MotionObjects& mo, RenderState& r, const u16* words) {
    const GraphicsElement* const gfx =
        mo.views.get(mo.gfx_lookup[mo.gfx.of(words) % mo.gfx_lookup.size()]);
    // The high part goes above the bits of the low field and bypasses the lookup: with a 12-bit
    // code field, a high part of 1 adds 0x1000.
    u32 code = u32(mo.code_lookup[mo.code.of(words) % mo.code_lookup.size()]) |
               u32(mo.code_high.of(words)) << mo.code.width_bits();
    const int color = mo.color_lookup[mo.color.of(words) % mo.color_lookup.size()];
    int x = mo.x.of(words);
    // The field counts upwards from the bottom of the object, hence the sign here and the height
    // taken off below.
    int y = -int(mo.y.of(words));
    const bool hflip = mo.hflip.of(words) != 0;
    const bool vflip = mo.vflip.of(words) != 0;
    const int width = mo.width.of(words) + 1;
    const int height = mo.height.of(words) + 1;

    // The mask is tested first because an absent field reads 0, which could equal the special
    // value. A special object leaves before scrolling and neighbour handling, so it does not
    // disturb the chain of positions.
    if (mo.special.mask && mo.special.of(words) == mo.desc.special_value) {
        if (mo.desc.special_callback) {
            mo.desc.special_callback(r.bitmap, &r.band, int(code), color, x, y);
        }
        return;
    }
    if (mo.absolute.of(words) == 0) {
        x -= r.band_xscroll;
        y -= r.band_yscroll;
    }
    if (r.x_override != no_override) x = r.x_override;
    r.x_override = no_override;
    // The flag works in one of two ways. Without `next_neighbor`, this object sits one tile to the
    // right of the last one; with it, the object after this one is placed so. The pending position
    // has to be used up before a new one is set.
    if (mo.neighbor.of(words)) {
        if (mo.desc.next_neighbor == 0) {
            x = r.last_x + mo.tile_width;
        } else {
            r.x_override = x + mo.tile_width;
        }
    }
    r.last_x = x;
    const Rectangle& visible = Machine->visible_area;
    x &= mo.x_range - 1;
    // With a range of 512, a field of 400, no scroll and two tiles of 8 lines, -400 - 16 = -416
    // wraps to 96, the object's top line.
    y = (y - height * mo.tile_height) & (mo.y_range - 1);
    // Moves an object that wrapped past the far edge to a negative position, so its visible part
    // shows at the near edge: with a range of 512 and a right edge of 335, 508 becomes -4.
    if (x > visible.max_x) x -= mo.x_range;
    if (y > visible.max_y) y -= mo.y_range;
    // Tested only now, so that an object with no element set still updates the positions its
    // neighbours depend on.
    if (!gfx) return;

    const int x_step = hflip ? -mo.tile_width : mo.tile_width;
    const int y_step = vflip ? -mo.tile_height : mo.tile_height;
    // A flipped object begins at its far edge and steps backwards, so the codes run mirrored along
    // with the pixels.
    const int x_start = hflip ? x + (width - 1) * mo.tile_width : x;
    const int y_start = vflip ? y + (height - 1) * mo.tile_height : y;
    const bool overrender = r.callbacks[0] || r.callbacks[1];
    u32 pens_used = 0;
    bool drawn = false;
    const auto tile = [&](int tx, int ty) {
        if (tx > r.band.min_x - mo.tile_width && tx <= r.band.max_x) {
            drawn = true;
            atari_draw_tile(r.bitmap, gfx, code, u32(color), hflip, vflip, tx, ty, &r.band,
                            DRAW_PEN, mo.desc.transparent_pen);
            // Puts the raw pens, without a colour, into the priority map for the overrender step
            // that follows.
            if (overrender && priority_map) {
                atari_draw_tile(priority_map, gfx, code, 0, hflip, vflip, tx, ty, &r.band,
                                DRAW_OPAQUE_RAW, 0);
            }
            // Only tiles that reach into the band horizontally count towards the pens reported to
            // the callbacks.
            pens_used |= pens_shown(*gfx, code);
        }
    };
    // Every place advances the code, drawn or not.
    const int outer = mo.desc.swapxy ? width : height;
    const int inner = mo.desc.swapxy ? height : width;
    for (int o = 0; o < outer; ++o) {
        const int oy = mo.desc.swapxy ? 0 : y_start + o * y_step;
        const int ox = mo.desc.swapxy ? x_start + o * x_step : 0;
        if (!mo.desc.swapxy) {
            if (oy <= r.band.min_y - mo.tile_height) {
                code += u32(inner);
                continue;
            }
            if (oy > r.band.max_y) break;
        }
        for (int i = 0; i < inner; ++i, ++code) {
            if (mo.desc.swapxy) {
                const int ty = y_start + i * y_step;
                if (ty <= r.band.min_y - mo.tile_height || ty > r.band.max_y) continue;
                tile(ox, ty);
            } else {
                tile(x_start + i * x_step, oy);
            }
        }
    }

    // An object with nothing in this band leaves in the priority map only what others drew.
    if (!overrender || !drawn) return;
    AtariPfOverrenderData data{
        .bitmap = r.bitmap,
        .clip_min_x = std::clamp(x, r.band.min_x, r.band.max_x),
        .clip_max_x = std::clamp(x + width * mo.tile_width - 1, r.band.min_x, r.band.max_x),
        .clip_min_y = std::clamp(y, r.band.min_y, r.band.max_y),
        .clip_max_y = std::clamp(y + height * mo.tile_height - 1, r.band.min_y, r.band.max_y),
        .mo_pens_used = pens_used,
        .mo_color = color,
        .mo_priority = mo.priority.of(words),
    };
    for (int map = 0; map < 2; ++map) {
        if (r.callbacks[map]) ataripf_overrender(map, r.callbacks[map], data);
    }
}

// Sorts a board's layout into four consecutive words per entry. In the split layout all first
// words come first, then all second words: with 1024 entries, offset 0x805 is word 2 of entry 5,
// while unsplit it is word 1 of entry 0x201.
void set_spriteram_word(int map, u32 offset, u16 word) {
    MotionObjects* const mo = initialized(map);
    if (!mo) return;
    const u32 link_mask = u32(mo->entry_count - 1);
    const u32 index = mo->desc.split ? offset & link_mask : (offset >> 2) & link_mask;
    const u32 which = mo->desc.split ? (offset >> mo->entry_bits) & 3 : offset & 3;
    const u32 bank = (offset >> (mo->entry_bits + 2)) % u32(mo->banks);
    mo->spriteram[(bank * u32(mo->entry_count) + index) * 4 + which] = word;
    // Without this count `snapshot` would take the sprite RAM for unchanged and skip the walk.
    ++mo->changes;
}

void spriteram_write(int map, MappedRam<u16>& ram, u32 offset, u16 data, u16 mem_mask) {
    if (!ram.base) return;
    u16& word = ram[offset];
    // The write is merged into RAM first because the mask may cover only part of the word, while
    // the copy takes whole words.
    combine_data(word, data, mem_mask);
    set_spriteram_word(map, offset, word);
}

template <typename T>
void fill_identity(std::vector<T>& lookup, int bits_wide) {
    // A field of no bits still gets one entry, so the modulo in `draw_object` never divides by
    // zero.
    lookup.resize(size_t{1} << bits_wide);
    for (size_t i = 0; i < lookup.size(); ++i) lookup[i] = T(i);
}

}  // namespace

// Sets a map up from its board description and starts its timer. On a failure `initialized` stays
// false for a map that got as far as being cleared, and calls for it do nothing.
bool atarimo_init(int map, const AtariMotionObjectDesc& desc) {
    if (map < 0 || map > 1) {
        error_log_printf("atarimo_init: map out of range");
        return false;
    }
    const GraphicsElement* const gfx = Machine->gfx[desc.gfx_index % MAX_GFX_SETS];
    if (!gfx) {
        error_log_printf("atarimo_init: no such element set");
        return false;
    }
    // Every board starts map 0 first: a run begins with neither map as another game left it,
    // whose timer and tables belonged to a run that is over.
    if (map == 0) {
        for (MotionObjects& each : banks) each = {};
    }
    MotionObjects& mo = banks[map];
    mo = {};
    mo.desc = desc;
    for (auto [field, from] : {std::pair{&mo.link, &desc.link},
                               {&mo.gfx, &desc.gfx},
                               {&mo.code, &desc.code},
                               {&mo.code_high, &desc.code_high},
                               {&mo.color, &desc.color},
                               {&mo.x, &desc.x},
                               {&mo.y, &desc.y},
                               {&mo.width, &desc.width},
                               {&mo.height, &desc.height},
                               {&mo.hflip, &desc.hflip},
                               {&mo.vflip, &desc.vflip},
                               {&mo.priority, &desc.priority},
                               {&mo.neighbor, &desc.neighbor},
                               {&mo.absolute, &desc.absolute},
                               {&mo.special, &desc.special}}) {
        *field = decode(*from);
    }
    // Ten bits is the most that `visited` has room for, with its 1024 entries.
    mo.entry_bits = std::min(mo.link.width_bits(), 10);
    mo.entry_count = 1 << mo.entry_bits;
    mo.banks = std::max<int>(desc.banks, 1);
    mo.tile_width = gfx->width;
    mo.tile_height = gfx->height;
    // Both ranges are powers of two, which the masking with range - 1 relies on.
    mo.x_range = 1 << mo.x.width_bits();
    mo.y_range = 1 << mo.y.width_bits();
    mo.slip_shift = desc.slip_height ? std::countr_zero(u32(desc.slip_height)) : 0;
    mo.slipram = map == 0 ? &atarimo_0_slipram : &atarimo_1_slipram;

    mo.spriteram.assign(size_t(mo.banks) * size_t(mo.entry_count) * 4, 0);
    fill_identity(mo.code_lookup, mo.code.width_bits());
    fill_identity(mo.color_lookup, mo.color.width_bits());
    // Every entry starts out naming the board's own set, until the board changes the lookup.
    mo.gfx_lookup.assign(size_t{1} << mo.gfx.width_bits(), desc.gfx_index);
    mo.list.resize(list_capacity);
    if (!mo.views.start(desc.palette_base, desc.max_colors ? desc.max_colors : 1)) {
        error_log_printf("atarimo_init: the palette base lies beyond the colours");
        return false;
    }
    mo.views.prepare(desc.gfx_index);

    const std::string module = "atarimo" + std::to_string(map);
    mo.snapshot_timer = board_timer(module, "snapshot", snapshot_due);
    timer_arm(mo.snapshot_timer, cpu_time_until_scanline(0), map << 16);
    // The saved state refers to the vectors' storage, so they must not be resized after this
    // point.
    state_save_add_u16(module, 0, "spriteram", mo.spriteram.data(), u32(mo.spriteram.size()));
    state_save_add_u16(module, 0, "code_lookup", mo.code_lookup.data(), u32(mo.code_lookup.size()));
    state_save_add_u8(module, 0, "color_lookup", mo.color_lookup.data(),
                      u32(mo.color_lookup.size()));
    state_save_add_u8(module, 0, "gfx_lookup", mo.gfx_lookup.data(), u32(mo.gfx_lookup.size()));
    state_save_add_int(module, 0, "bank", &mo.bank);
    state_save_add_int(module, 0, "xscroll", &mo.xscroll);
    state_save_add_int(module, 0, "yscroll", &mo.yscroll);
    // Registered once, since `after_load` goes through both maps itself.
    if (map == 0) ss_register_postload_func(after_load);
    mo.initialized = true;

    error_log_printf("atarimo_init:\n");
    error_log_printf("  width=%d (shift=%d),  height=%d (shift=%d)\n", mo.tile_width,
                     std::countr_zero(u32(mo.tile_width)), mo.tile_height,
                     std::countr_zero(u32(mo.tile_height)));
    error_log_printf("  spriteram mask=%X, size=%d\n", mo.entry_count - 1,
                     mo.entry_count * mo.banks);
    error_log_printf("  slipram mask=%X, size=%d\n", (mo.y_range >> mo.slip_shift) - 1,
                     mo.y_range >> mo.slip_shift);
    error_log_printf("  bitmap size=%dx%d\n", mo.x_range, mo.y_range);
    return true;
}

// Draws the bands recorded so far, each with the scrolls of its own header. A band that lies
// wholly outside the clip area is passed over.
void atarimo_render(int map, Bitmap* bitmap, const Rectangle* clip,
                    AtariPfOverrenderCallback playfield_0, AtariPfOverrenderCallback playfield_1) {
    MotionObjects* const mo = initialized(map);
    if (!mo) return;
    const Rectangle& area = clip ? *clip : Machine->visible_area;
    if (mo->gfx_lookup_modified) {
        mo->gfx_lookup_modified = false;
        for (const u8 set : mo->gfx_lookup) mo->views.refresh(set);
    }
    RenderState r{.bitmap = bitmap, .callbacks = {playfield_0, playfield_1}};
    for (size_t start = 0; start < mo->list_end;) {
        const Item& header = mo->list[start];
        size_t end = start + 1;
        while (end < mo->list_end && !mo->list[end].header) ++end;
        const int top = std::max(header.scanline, area.min_y);
        const int bottom =
            std::min(end < mo->list_end ? mo->list[end].scanline : band_end, area.max_y);
        if (top <= bottom) {
            r.band = {area.min_x, area.max_x, top, bottom};
            // Brings back the sign that the header's 16 bits lost: 0xffff is a scroll of -1.
            r.band_xscroll = i16(header.words[0]);
            r.band_yscroll = i16(header.words[1]);
            for (size_t n = 0; n < end - start - 1; ++n) {
                // Reverse order runs from the last item to the one after the header, so that
                // earlier entries are drawn over later ones.
                const size_t item = mo->desc.reverse ? end - 1 - n : start + 1 + n;
                draw_object(*mo, r, mo->list[item].words.data());
            }
        }
        start = end;
    }
}

void atarimo_force_update(int map, int scanline) {
    if (MotionObjects* const mo = initialized(map)) snapshot(*mo, scanline);
}

// Counts the change before taking the snapshot, which would otherwise return early. Lines above
// `scanline` keep the old bank through the bands already recorded.
void atarimo_set_bank(int map, int bank, int scanline) {
    MotionObjects* const mo = initialized(map);
    if (!mo || mo->bank == bank) return;
    mo->bank = bank;
    ++mo->changes;
    snapshot(*mo, scanline);
}

void atarimo_set_xscroll(int map, int xscroll, int scanline) {
    MotionObjects* const mo = initialized(map);
    if (!mo || mo->xscroll == xscroll) return;
    mo->xscroll = xscroll;
    ++mo->changes;
    snapshot(*mo, scanline);
}

// The vertical scroll also moves the line at which slip RAM is read, so the new band may start
// from a different entry.
void atarimo_set_yscroll(int map, int yscroll, int scanline) {
    MotionObjects* const mo = initialized(map);
    if (!mo || mo->yscroll == yscroll) return;
    mo->yscroll = yscroll;
    ++mo->changes;
    snapshot(*mo, scanline);
}

// Records no band, so the new base holds for everything the next render draws. A base beyond the
// colour table leaves the old one in force.
void atarimo_set_palettebase(int map, int base) {
    if (MotionObjects* const mo = initialized(map)) mo->views.set_palette_base(u32(base));
}

int atarimo_get_bank(int map) { return initialized(map) ? banks[map].bank : 0; }
int atarimo_get_palettebase(int map) {
    return initialized(map) ? int(banks[map].views.palette_base()) : 0;
}
int atarimo_get_xscroll(int map) { return initialized(map) ? banks[map].xscroll : 0; }
int atarimo_get_yscroll(int map) { return initialized(map) ? banks[map].yscroll : 0; }

// The table is read while drawing, so a change made through the span affects all bands of the next
// render, including those recorded earlier.
std::span<u16> atarimo_get_code_lookup(int map) {
    MotionObjects* const mo = initialized(map);
    return mo ? std::span(mo->code_lookup) : std::span<u16>{};
}

std::span<u8> atarimo_get_color_lookup(int map) {
    MotionObjects* const mo = initialized(map);
    return mo ? std::span(mo->color_lookup) : std::span<u8>{};
}

std::span<u8> atarimo_get_gfx_lookup(int map) {
    MotionObjects* const mo = initialized(map);
    if (!mo) return {};
    // Writes through the span cannot be noticed, so handing it out already counts as a change.
    mo->gfx_lookup_modified = true;
    return mo->gfx_lookup;
}

void atarimo_0_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    spriteram_write(0, atarimo_0_spriteram, offset, data, mem_mask);
}

void atarimo_1_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    spriteram_write(1, atarimo_1_spriteram, offset, data, mem_mask);
}

// Only the even words carry object data: offset 6 becomes word 3, while odd offsets change the RAM
// and nothing else.
void atarimo_0_spriteram_expanded_w(u32 offset, u16 data, u16 mem_mask) {
    if (!atarimo_0_spriteram.base) return;
    u16& word = atarimo_0_spriteram[offset];
    combine_data(word, data, mem_mask);
    if ((offset & 1) == 0) set_spriteram_word(0, offset / 2, word);
}

// Needs no change count, since each snapshot reads the slip word anew and compares the entry it
// names.
void atarimo_0_slipram_w(u32 offset, u16 data, u16 mem_mask) {
    if (atarimo_0_slipram.base) combine_data(atarimo_0_slipram[offset], data, mem_mask);
}

void atarimo_1_slipram_w(u32 offset, u16 data, u16 mem_mask) {
    if (atarimo_1_slipram.base) combine_data(atarimo_1_slipram[offset], data, mem_mask);
}

}  // namespace vesk
