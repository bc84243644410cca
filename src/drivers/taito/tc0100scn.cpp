// The TC0100SCN. The chip's RAM holds two arrangements of the same areas: the normal one of
// 64x64-tile layers, and a double-width one of 128x64 layers (the text 128x32) that moves the
// text, the font and the line scrolls above the backgrounds. Control word 6 switches between
// them at any time; the RAM stays as it is and is read through the other arrangement's areas.
#include "drivers/taito/tc0100scn.h"

#include <algorithm>
#include <span>
#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/graphics_layout.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/common/guest.h"
#include "drivers/common/layouts.h"
#include "drivers/taito/taito_chips.h"
#include "video/gfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// The highest area of either arrangement sets this size: the wide text's 0x1000 words from 0x9000
// end exactly at 0xa000.
constexpr u32 ram_words = 0xa000;
constexpr int bg0 = 0;
constexpr int bg1 = 1;
constexpr int text = 2;

// Word offsets of each area in the two arrangements.
struct Areas {
    u32 bg0;
    u32 bg1;
    u32 text;
    u32 font;
    u32 bg0_rowscroll;
    u32 bg1_rowscroll;
};
// A normal background takes 64 * 64 tiles of two words, 0x2000 words; the text takes one word a
// tile, 0x1000. The wide backgrounds take 0x4000 each and so fill everything below 0x8000.
// write_ram repeats these bounds as literals, so the two must change together.
constexpr Areas normal_areas{0x0000, 0x4000, 0x2000, 0x3000, 0x6000, 0x6200};
constexpr Areas wide_areas{0x0000, 0x4000, 0x9000, 0x8800, 0x8000, 0x8200};

// Two planes in the two bytes of each word, one word a row: the pen's high bit in the word's high
// byte, its low bit in the low byte, the leftmost pixel in each byte's top bit. The words are kept
// low byte first, so the high byte is the second of each pair.
constexpr GraphicsLayout font_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 2,
                                     .plane_offset = {8, 0},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};
constexpr u32 font_bytes = 256 * 16;

// What the chips share.
struct {
    // These bases, like tile_mask, are reset by tc0100scn_start, so a value set before it is lost.
    int bg_base[2] = {};
    int text_base = 0;
    u32 tile_mask = 0xffff;
    // The multipliers are worked out at start from the pens per colour of the backgrounds'
    // graphics.
    int bg_multiplier = 1;
    int text_multiplier = 1;
    int chips = 0;
} shared;

struct {
    int tile_bank = 0;
} banking;

// One chip. Both arrangements' tilemaps exist from the start, and state_.wide picks the set that
// is dirtied, scrolled and drawn; the set out of use goes stale until a switch dirties it.
class Tc0100scn {
public:
    bool start(int number, const Tc0100scnTraits& traits, const tile_info_callback (&tiles)[2][3],
               void (*post_load)());

    u16 ram(u32 offset) const { return state_.ram[offset % ram_words]; }
    void write_ram(u32 offset, u16 data, u16 mem_mask);
    u16 control(u32 offset) const { return state_.control[offset & 7]; }
    void write_control(u32 offset, u16 data, u16 mem_mask);
    void update();
    void draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags, u32 priority);
    // Only reports the bit: draw does not reorder anything, so the caller must choose which
    // background goes first.
    bool layers_swapped() const { return bit(state_.control[6], 3); }
    void after_load();
    void set_colour_base(int base) { colour_base_ = base; }

    template <int Layer, bool Wide>
    void tile_info(u32 index) const;

private:
    const Areas& areas() const { return state_.wide ? wide_areas : normal_areas; }
    Tilemap* layer(int n) const { return tilemaps_[state_.wide][n]; }
    void apply_text_scroll();
    void apply_flip();
    void dirty_layers();
    // Area offsets count words, hence the doubling for a byte pointer. The span follows the
    // current arrangement, so it must be fetched anew after a switch.
    std::span<const u8> font_source() const {
        const auto* const bytes = reinterpret_cast<const u8*>(state_.ram);
        return std::span(bytes + areas().font * 2, font_bytes);
    }

    int number_ = 0;
    int bg_gfx_ = 0;
    int colour_base_ = 0;
    // The part of the screen this chip may draw in; draw cuts each clip down to it.
    Rectangle rectangle_{};
    Tilemap* tilemaps_[2][3] = {};
    GraphicsElement* font_ = nullptr;
    // By character code. The flag below spares update the scan of the whole text when no character
    // has changed.
    bool font_dirty_[256] = {};
    bool any_font_dirty_ = false;

    struct {
        u16 ram[ram_words] = {};
        u16 control[8] = {};
        // Follows bit 4 of control word 6. It is saved in its own right, and after_load relies on
        // the restored value rather than working it out again.
        bool wide = false;
    } state_;
};

Tc0100scn chips[3];

template <int Layer, bool Wide>
void Tc0100scn::tile_info(u32 index) const {
    const Areas& at = Wide ? wide_areas : normal_areas;
    if constexpr (Layer == text) {
        const u16 entry = ram(at.text + index);
        // The six colour bits 8 to 13 arrive already multiplied by 4, since a text colour is 4
        // pens and the field steps by 16. Entry 0x0541 is character 0x41 with field 5: bits 6 to
        // 13 give 0x15, the mask leaves 20, and that is the colour with multiplier 1 and base 0.
        const u32 colour = (u32(bits(entry, 6, 8) & 0xfc) * u32(shared.text_multiplier) +
                            4 * u32(shared.text_base)) &
                           0x3ff;
        vesk::tile_info_set(font_, bits(entry, 0, 8), colour + 4 * u32(colour_base_),
                            tile_flips(bit(entry, 14), bit(entry, 15)));
    } else {
        const u32 base = Layer == bg0 ? at.bg0 : at.bg1;
        const u16 attribute = ram(base + 2 * index);
        u32 code = ram(base + 2 * index + 1) & shared.tile_mask;
        // The bank adds a sixteenth code bit's worth, 0x8000, after the mask has been applied, and
        // only in the normal arrangement.
        if (!Wide) code += 0x8000 * u32(banking.tile_bank & 1);
        // The mask also drops the flip bits, which are still in the attribute here: 0x4003 with
        // multiplier 8 and base 0 gives 0x18. The chip's own base is added after it and may carry
        // the colour past 0xff.
        const u32 colour =
            (u32(attribute) * u32(shared.bg_multiplier) + u32(shared.bg_base[Layer])) & 0xff;
        vesk::tile_info_set(bg_gfx_, code, colour + u32(colour_base_),
                            tile_flips(bit(attribute, 14), bit(attribute, 15)));
    }
}

// A tile callback gets nothing but the index, so the chip, the layer and the arrangement are fixed
// as template arguments.
template <int Chip, int Layer, bool Wide>
void tile(u32 index) {
    chips[Chip].tile_info<Layer, Wide>(index);
}

// Indexed by arrangement, then layer, the same order as tilemaps_.
template <int Chip>
constexpr tile_info_callback tiles_of[2][3] = {
    {tile<Chip, bg0, false>, tile<Chip, bg1, false>, tile<Chip, text, false>},
    {tile<Chip, bg0, true>, tile<Chip, bg1, true>, tile<Chip, text, true>}};

template <int Chip>
void after_load() {
    chips[Chip].after_load();
}

// Makes the six tilemaps, then the font, then the scroll offsets, which need the tilemaps. It
// stops with false at the first thing that can't be made.
bool Tc0100scn::start(int number, const Tc0100scnTraits& traits,
                      const tile_info_callback (&tiles)[2][3], void (*post_load)()) {
    number_ = number;
    colour_base_ = 0;
    any_font_dirty_ = true;
    // With every character marked, the first update decodes the whole font from RAM.
    std::fill(std::begin(font_dirty_), std::end(font_dirty_), true);
    start_state("TC0100SCN-" + std::to_string(number), state_, state_.ram, state_.control,
                state_.wide);
    for (int wide = 0; wide < 2; ++wide) {
        for (int n = 0; n < 3; ++n) {
            const bool is_text = n == text;
            const int cols = wide ? 128 : 64;
            // The wide text is twice as wide but half as high, so it has 4096 tiles like the
            // normal one; update counts on this.
            const int rows = wide && is_text ? 32 : 64;
            tilemaps_[wide][n] =
                tilemap_new(tiles[wide][n], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, cols, rows);
            if (!tilemaps_[wide][n]) return false;
            tilemap_set_clear_pen(tilemaps_[wide][n], 0);
        }
    }

    rectangle_ = Machine->visible_area;
    // An offset of 1024 means that the chips share the whole visible area. With any other, each of
    // two chips has its own 320 columns, or each of three its own 288: chip 2 of three draws in
    // columns 576 to 863.
    const bool side_by_side = traits.multiscrn_xoffs != 1024;
    if (traits.chips == 2 && side_by_side) rectangle_ = {320 * number, 320 * number + 319, 16, 256};
    if (traits.chips == 3 && side_by_side) rectangle_ = {288 * number, 288 * number + 287, 16, 256};

    const int slot = gfx_first_free_slot();
    GfxPtr font = gfx_element_create(font_source(), font_layout);
    if (slot < 0 || !font) {
        error_log_printf("TC0100SCN: no room for the font of chip %d\n", number);
        return false;
    }
    gfx_set_colors(*font, 0, std::max(1, int(Machine->colortable_pens.size() / 4)));
    font_ = gfx_install(slot, std::move(font));
    if (!font_) return false;
    // Chips 1 and 2 both take their tiles from the set after the first chip's.
    bg_gfx_ = traits.gfxnum + (number == 0 ? 0 : 1);

    // Each pair is the offset upright and the one with that axis flipped.
    const int xd = number == 0 ? -traits.x_offset : -traits.x_offset - 2;
    const int yd = number == 0 ? 8 - traits.y_offset : 1 - traits.y_offset;
    // Only the wide offsets depend on how far apart the screens are. The third chip's shift is
    // twice the second's, 572 being 2 * 286, so an offset of 286 shifts neither.
    int xw = -traits.x_offset;
    if (traits.chips == 2 && number == 1) xw += 320 - traits.multiscrn_xoffs;
    if (traits.chips == 3 && number == 1) xw += 286 - traits.multiscrn_xoffs;
    if (traits.chips == 3 && number == 2) xw += 572 - 2 * traits.multiscrn_xoffs;
    const int yw = 8 - traits.y_offset;
    // Flipped, the lines turn about the middle of the visible ones, as the sprite chips beside
    // this one turn theirs: a layer's flipped y offset is its upright one moved by the distance
    // between that middle and the bitmap's, and the game's own flip offset trims it.
    const Rectangle& shown = Machine->visible_area;
    const int turn = Machine->mdesc->screen_height - 1 - (shown.min_y + shown.max_y);
    for (int wide = 0; wide < 2; ++wide) {
        const int x = wide ? xw : xd;
        const int y = wide ? yw : yd;
        for (int n = 0; n < 3; ++n) {
            Tilemap* const map = tilemaps_[wide][n];
            if (n == text) {
                tilemap_set_xscroll_offset(map, x - 16, -traits.flip_text_xoffs - x - 23);
                tilemap_set_yscroll_offset(map, y, turn + y - traits.flip_text_yoffs);
            } else {
                tilemap_set_xscroll_offset(map, x - 16, -traits.flip_xoffs - x - 16);
                tilemap_set_yscroll_offset(map, y, turn + y - traits.flip_yoffs);
                // One scroll for each of the 64 * 8 pixel lines, as update sets them by line. The
                // text keeps a single scroll.
                tilemap_set_scroll_row_count(map, 512);
            }
        }
    }
    // Registered last because after_load uses all the tilemaps made above.
    ss_register_postload_func(post_load);
    return true;
}

// Stores the word and marks what it changes in the current arrangement only. A write that leaves
// the word as it was marks nothing. The line scrolls need no mark, since update reads them afresh
// every time.
void Tc0100scn::write_ram(u32 offset, u16 data, u16 mem_mask) {
    offset %= ram_words;
    u16& word = state_.ram[offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word == old) return;
    const u32 o = offset;
    if (!state_.wide) {
        if (o < 0x2000) {
            // Two words a tile: either of words 0x104 and 0x105 dirties tile 0x82.
            tilemap_dirty_tile(tilemaps_[0][bg0], o / 2);
        } else if (o < 0x3000) {
            tilemap_dirty_tile(tilemaps_[0][text], o & 0xfff);
        } else if (o < 0x3800) {
            // Eight words a character: word 0x3041 belongs to character 8. The tiles that show it
            // are found later, in update.
            font_dirty_[(o - 0x3000) / 8] = true;
            any_font_dirty_ = true;
        } else if (o >= 0x4000 && o < 0x6000) {
            // Halving leaves the area's own base in the index, and the mask removes it: 0x4106
            // gives 0x2083, then tile 0x83.
            tilemap_dirty_tile(tilemaps_[0][bg1], (o / 2) & 0xfff);
        }
    } else {
        if (o < 0x4000) {
            tilemap_dirty_tile(tilemaps_[1][bg0], o / 2);
        } else if (o < 0x8000) {
            // The mask is one bit wider than the normal arrangement's, for 128 * 64 = 0x2000
            // tiles.
            tilemap_dirty_tile(tilemaps_[1][bg1], (o / 2) & 0x1fff);
        } else if (o >= 0x8800 && o < 0x9000) {
            font_dirty_[(o - 0x8800) / 8] = true;
            any_font_dirty_ = true;
        } else if (o >= 0x9000) {
            tilemap_dirty_tile(tilemaps_[1][text], o & 0xfff);
        }
    }
}

// Sets the text of both arrangements, so that a switch needs no scroll applied again.
void Tc0100scn::apply_text_scroll() {
    for (int wide = 0; wide < 2; ++wide) {
        tilemap_set_row_xscroll(tilemaps_[wide][text], 0, -i16(state_.control[2]));
        tilemap_set_col_yscroll(tilemaps_[wide][text], 0, -i16(state_.control[5]));
    }
}

void Tc0100scn::apply_flip() {
    const u32 flip = bit(state_.control[7], 0) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    for (auto& maps : tilemaps_) {
        for (Tilemap* map : maps) tilemap_set_flip_flags(map, flip);
    }
}

// layer() goes by state_.wide, so this must run after the flag has its new value. The font is
// marked too because its area moves with the arrangement.
void Tc0100scn::dirty_layers() {
    std::fill(std::begin(font_dirty_), std::end(font_dirty_), true);
    any_font_dirty_ = true;
    for (int n = 0; n < 3; ++n) tilemap_dirty_all(layer(n));
}

void Tc0100scn::write_control(u32 offset, u16 data, u16 mem_mask) {
    offset &= 7;
    const bool was_wide = state_.wide;
    // The masked write may change one byte only, so the cases below read the merged register, not
    // data.
    combine_data(state_.control[offset], data, mem_mask);
    switch (offset) {
    case 2:
    case 5: apply_text_scroll(); break;
    case 6:
        // The other bits of this word, which hide or swap layers, need nothing here: they are read
        // when drawing.
        state_.wide = bit(state_.control[6], 4);
        if (state_.wide != was_wide) dirty_layers();
        break;
    case 7: apply_flip(); break;
    default: break;  // the background scrolls are applied at the next update
    }
}

void Tc0100scn::after_load() {
    dirty_layers();
    apply_text_scroll();
    apply_flip();
}

// Must run before the layers are drawn, and after the frame's writes to scrolls and font.
void Tc0100scn::update() {
    const Areas& at = areas();
    // The stored scroll registers, negated, as the chip counts them.
    const int x[2] = {-i16(state_.control[0]), -i16(state_.control[1])};
    const int y[2] = {-i16(state_.control[3]), -i16(state_.control[4])};
    const u32 rowscroll[2] = {at.bg0_rowscroll, at.bg1_rowscroll};
    for (int n = 0; n < 2; ++n) {
        Tilemap* const map = layer(n);
        tilemap_set_col_yscroll(map, 0, y[n]);
        for (u32 j = 0; j < 256; ++j) {
            tilemap_set_row_xscroll(map, int((j + u32(y[n])) & 0x1ff),
                                    x[n] - i16(ram(rowscroll[n] + j)));
        }
    }
    if (!any_font_dirty_) return;
    Tilemap* const text_map = layer(text);
    const u32 entries = 4096;
    for (u32 i = 0; i < entries; ++i) {
        // This has to come before the loop below, which clears the flags it tests.
        if (font_dirty_[ram(at.text + i) & 0xff]) tilemap_dirty_tile(text_map, i);
    }
    const std::span<const u8> source = font_source();
    for (u32 code = 0; code < 256; ++code) {
        if (!font_dirty_[code]) continue;
        gfx_decode_element(font_, code, source, font_layout);
        font_dirty_[code] = false;
    }
    any_font_dirty_ = false;
}

void Tc0100scn::draw(Bitmap* bitmap, const Rectangle* clip, int n, u32 flags, u32 priority) {
    // Bits 0 to 2 of control word 6 each switch off the layer of that number.
    if (n < 0 || n > 2 || bit(state_.control[6], n)) return;
    // Without a clip, the visible area stands in for it.
    const Rectangle narrowed = (clip ? *clip : Machine->visible_area).intersect(rectangle_);
    if (narrowed.empty()) return;
    tilemap_render(bitmap, &narrowed, layer(n), flags, priority);
}

// Guards the writes and the drawing, which work on tilemaps that only a started chip has been
// given.
bool valid_chip(int chip) { return chip >= 0 && chip < shared.chips; }

}  // namespace

bool tc0100scn_start(const Tc0100scnTraits& traits) {
    if (traits.chips < 0 || traits.chips > 3) return false;
    shared = {};
    start_state("TC100SCN_bank", banking, banking.tile_bank);
    shared.chips = traits.chips;
    using Starts = bool (*)(const Tc0100scnTraits&);
    // Turns the chip number of the loop into the template argument that the callbacks need.
    constexpr Starts starts[] = {
        [](const Tc0100scnTraits& t) { return chips[0].start(0, t, tiles_of<0>, after_load<0>); },
        [](const Tc0100scnTraits& t) { return chips[1].start(1, t, tiles_of<1>, after_load<1>); },
        [](const Tc0100scnTraits& t) { return chips[2].start(2, t, tiles_of<2>, after_load<2>); },
    };
    for (int chip = 0; chip < traits.chips; ++chip) {
        if (!starts[chip](traits)) return false;
    }
    // Falls back to 16 pens a colour where the number is out of range or the set is absent.
    const int granularity =
        traits.gfxnum >= 0 && traits.gfxnum < MAX_GFX_SETS && Machine->gfx[size_t(traits.gfxnum)]
            ? Machine->gfx[size_t(traits.gfxnum)]->pens_per_color
            : 16;
    // Keeps a step of the colour field at 16 pens where a colour has only 2: 8 * 2 = 16.
    shared.bg_multiplier = granularity == 2 ? 8 : 1;
    // With 64-pen colours a step of the text's field becomes 4 * 4 = 16 text colours of 4 pens,
    // again 64 pens.
    shared.text_multiplier = granularity == 64 ? 4 : 1;
    return true;
}

template <int Chip>
u16 tc0100scn_ram_r(u32 offset, u16) {
    return chips[Chip].ram(offset);
}
template <int Chip>
void tc0100scn_ram_w(u32 offset, u16 data, u16 mem_mask) {
    if (valid_chip(Chip)) chips[Chip].write_ram(offset, data, mem_mask);
}
template <int Chip>
u16 tc0100scn_ctrl_r(u32 offset, u16) {
    return chips[Chip].control(offset);
}
template <int Chip>
void tc0100scn_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    if (valid_chip(Chip)) chips[Chip].write_control(offset, data, mem_mask);
}
// The templates' bodies are in this file, so the instances that other files link to have to be
// made here.
template u16 tc0100scn_ram_r<0>(u32, u16);
template u16 tc0100scn_ram_r<1>(u32, u16);
template u16 tc0100scn_ram_r<2>(u32, u16);
template void tc0100scn_ram_w<0>(u32, u16, u16);
template void tc0100scn_ram_w<1>(u32, u16, u16);
template void tc0100scn_ram_w<2>(u32, u16, u16);
template u16 tc0100scn_ctrl_r<0>(u32, u16);
template u16 tc0100scn_ctrl_r<1>(u32, u16);
template u16 tc0100scn_ctrl_r<2>(u32, u16);
template void tc0100scn_ctrl_w<0>(u32, u16, u16);
template void tc0100scn_ctrl_w<1>(u32, u16, u16);
template void tc0100scn_ctrl_w<2>(u32, u16, u16);

// One write goes to both chips; the part for a chip that was not started is dropped.
void tc0100scn_ram_01_w(u32 offset, u16 data, u16 mem_mask) {
    tc0100scn_ram_w<0>(offset, data, mem_mask);
    tc0100scn_ram_w<1>(offset, data, mem_mask);
}
void tc0100scn_ram_012_w(u32 offset, u16 data, u16 mem_mask) {
    tc0100scn_ram_01_w(offset, data, mem_mask);
    tc0100scn_ram_w<2>(offset, data, mem_mask);
}

u32 tc0100scn_ram32_r(u32 offset, u32) {
    // The even word is the upper half: offset 3 reads word 6 into the high bits and word 7 into
    // the low.
    return u32(chips[0].ram(2 * offset)) << 16 | chips[0].ram(2 * offset + 1);
}
void tc0100scn_ram32_w(u32 offset, u32 data, u32 mem_mask) {
    const u16 high_mask = u16(mem_mask >> 16);
    const u16 low_mask = u16(mem_mask);
    // Set mask bits are the ones left alone, so a half whose mask is 0xffff is not written at all.
    if (high_mask != 0xffff) tc0100scn_ram_w<0>(2 * offset, u16(data >> 16), high_mask);
    if (low_mask != 0xffff) tc0100scn_ram_w<0>(2 * offset + 1, u16(data), low_mask);
}
u32 tc0100scn_ctrl32_r(u32 offset, u32) {
    return u32(chips[0].control(2 * offset)) << 16 | chips[0].control(2 * offset + 1);
}
void tc0100scn_ctrl32_w(u32 offset, u32 data, u32 mem_mask) {
    // Unlike the RAM, a control word is written only when its whole half is selected; a write of a
    // single byte changes nothing.
    if ((mem_mask & 0xffff0000) == 0) tc0100scn_ctrl_w<0>(2 * offset, u16(data >> 16), 0);
    if ((mem_mask & 0x0000ffff) == 0) tc0100scn_ctrl_w<0>(2 * offset + 1, u16(data), 0);
}

void tc0100scn_tile_bank_w(u32, u16 data) { banking.tile_bank = data & 1; }
void tc0100scn_set_colour_bases(int bg0_base, int bg1_base, int text_base) {
    shared.bg_base[0] = bg0_base;
    shared.bg_base[1] = bg1_base;
    shared.text_base = text_base;
}
// Each chip's start sets its base back to 0, so this has to follow tc0100scn_start.
void tc0100scn_set_chip_colour_bases(int chip0, int chip1, int chip2) {
    chips[0].set_colour_base(chip0);
    chips[1].set_colour_base(chip1);
    chips[2].set_colour_base(chip2);
}
void tc0100scn_set_tile_mask(u32 mask) { shared.tile_mask = mask; }

void tc0100scn_update() {
    for (int chip = 0; chip < shared.chips; ++chip) chips[chip].update();
}

void tc0100scn_draw_layer(Bitmap* bitmap, const Rectangle* clip, int chip, int layer, u32 flags,
                          u32 priority) {
    if (valid_chip(chip)) chips[chip].draw(bitmap, clip, layer, flags, priority);
}

bool tc0100scn_layers_swapped(int chip) { return valid_chip(chip) && chips[chip].layers_swapped(); }

// Counts the chips by the write handlers found in the memory map. The shared handlers count
// towards the first chip only; the others are recognised by their own. A gap gives -1, for
// instance chips 0 and 2 without chip 1.
int tc0100scn_chip_count() {
    const bool first =
        taito_map_writes_through(0, {tc0100scn_ram_w<0>, tc0100scn_ram_01_w, tc0100scn_ram_012_w});
    const bool second = taito_map_writes_through(0, {tc0100scn_ram_w<1>});
    const bool third = taito_map_writes_through(0, {tc0100scn_ram_w<2>});
    if ((second || third) && !first) return -1;
    if (third && !second) return -1;
    return first + second + third;
}

}  // namespace vesk
