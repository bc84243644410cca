// The PC080SN. In the normal arrangement a tile is two words, attribute then code, and each layer
// has 256 line scrolls after its tiles; in the double-width one the attributes and the codes lie
// in two areas of their own, where the line scrolls were.
#include "drivers/taito/pc080sn.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/bits.h"
#include "core/game_record.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/taito/taito_chips.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Two layers of 0x4000 words each. Offsets are taken modulo this, so 0x8003 reaches word 3 and no
// access leaves the array.
constexpr u32 ram_words = 0x8000;
constexpr u32 layer_words = 0x4000;  // the foreground's area begins here
constexpr u32 rowscroll = 0x2000;    // within a layer's area, in the normal arrangement

// Both chips share these traits. They must be filled before a chip is started, because the column
// count, the tile layout, the direction of the y scroll and the range of valid chip numbers are
// all read from here.
Pc080snTraits wiring;

class Pc080sn {
public:
    bool start(int number, tile_info_callback bg, tile_info_callback fg, void (*post_load)());
    u16 ram(u32 offset) const { return state_.ram[offset % ram_words]; }
    void write_ram(u32 offset, u16 data, u16 mem_mask);
    void write_register(u32 index, u16 data, u16 mem_mask);
    void after_load();
    void update();
    Tilemap* layer(int n) const { return tilemaps_[n & 1]; }
    int x_scroll(int n) const { return x_[n & 1]; }
    int y_scroll(int n) const { return y_[n & 1]; }

    // Runs as a tilemap's callback for one tile. In the normal arrangement tile 5 of the
    // foreground takes its attribute from word 0x400a and its code from 0x400b; in the
    // double-width one they come from 0x4005 and 0x6005.
    template <int Layer>
    void tile_info(u32 index) const {
        const u32 base = Layer * layer_words;
        const u16 attribute = wiring.dblwidth ? ram(base + index) : ram(base + 2 * index);
        const u16 code = wiring.dblwidth ? ram(base + 0x2000 + index) : ram(base + 2 * index + 1);
        tile_info_set(wiring.gfxnum, code & 0x3fff, attribute & 0x1ff,
                      tile_flips(bit(attribute, 14), bit(attribute, 15)));
    }

private:
    void derive();

    // Null until start() has made them, which is why the writers below first check that the chip
    // is in use.
    Tilemap* tilemaps_[2] = {};
    // Worked out from the registers by derive() and kept in 0 to 0xffff; not part of the saved
    // state.
    int x_[2] = {};
    int y_[2] = {};
    // The raw words as the CPU wrote them. The scrolls and the flip flags follow from these, so a
    // load needs no more than derive() and a redraw of the tiles.
    struct {
        u16 ram[ram_words] = {};
        u16 registers[8] = {};  // x scrolls, y scrolls, controls
    } state_;
};

Pc080sn chips[2];

// The tilemap and post-load callbacks are plain function pointers with no object to carry, so the
// chip and the layer are fixed as template arguments.
template <int Chip, int Layer>
void tile(u32 index) {
    chips[Chip].tile_info<Layer>(index);
}

template <int Chip>
void after_load() {
    chips[Chip].after_load();
}

bool Pc080sn::start(int number, tile_info_callback bg, tile_info_callback fg, void (*post_load)()) {
    start_state("PC080SN-" + std::to_string(number), state_, state_.ram, state_.registers);
    x_[0] = x_[1] = y_[0] = y_[1] = 0;
    const int cols = wiring.dblwidth ? 128 : 64;
    const tile_info_callback callbacks[2] = {bg, fg};
    for (int n = 0; n < 2; ++n) {
        tilemaps_[n] =
            tilemap_new(callbacks[n], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, cols, 64);
        if (!tilemaps_[n]) return false;
        tilemap_set_clear_pen(tilemaps_[n], 0);
        tilemap_set_xscroll_offset(tilemaps_[n], -wiring.x_offset - 16, wiring.x_offset - 16);
        tilemap_set_yscroll_offset(tilemaps_[n], wiring.y_offset, -wiring.y_offset);
        // A scroll for each of the 512 pixel rows. The double-width arrangement keeps a single
        // scroll for the whole layer, and update() then sets row 0 alone.
        if (!wiring.dblwidth) tilemap_set_scroll_row_count(tilemaps_[n], 512);
    }
    ss_register_postload_func(post_load);
    return true;
}

void Pc080sn::write_ram(u32 offset, u16 data, u16 mem_mask) {
    offset %= ram_words;
    u16& word = state_.ram[offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    // A write that changes nothing leaves the tile clean, which spares redrawing it when a program
    // rewrites the same values.
    if (word == old) return;
    const int n = offset < layer_words ? 0 : 1;
    const u32 within = offset & (layer_words - 1);
    if (wiring.dblwidth) {
        // The mask brings a tile's two words to one index: words 0x0005 and 0x2005 of a layer both
        // dirty tile 5.
        tilemap_dirty_tile(tilemaps_[n], within & 0x1fff);
    } else if (within < rowscroll) {
        // Words 10 and 11 both belong to tile 5. Words from 0x2000 up dirty nothing, since
        // update() reads the line scrolls afresh.
        tilemap_dirty_tile(tilemaps_[n], within / 2);
    }
}

// The registers as the tilemaps count them.
void Pc080sn::derive() {
    for (int n = 0; n < 2; ++n) {
        // Negated within 16 bits: a register of 0x0010 gives 0xfff0, which is column 0x1f0 once
        // cut to the 512 of a layer.
        x_[n] = u16(-state_.registers[n]);
        const u16 y = state_.registers[2 + n];
        y_[n] = wiring.y_invert ? y : u16(-y);
    }
    const u32 flip = bit(state_.registers[4], 0) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    for (Tilemap* map : tilemaps_) tilemap_set_flip_flags(map, flip);
}

void Pc080sn::write_register(u32 index, u16 data, u16 mem_mask) {
    // The index runs 0-1 for the x scrolls, 2-3 for the y scrolls and 4-7 for the controls. A byte
    // write changes its own half of the word, so derive() works from the merged register and not
    // from the data.
    combine_data(state_.registers[index & 7], data, mem_mask);
    derive();
}

// A load replaces the RAM without passing through write_ram, so no tile was marked and all of them
// must be drawn again.
void Pc080sn::after_load() {
    derive();
    for (Tilemap* map : tilemaps_) tilemap_dirty_all(map);
}

void Pc080sn::update() {
    for (int n = 0; n < 2; ++n) {
        tilemap_set_col_yscroll(tilemaps_[n], 0, y_[n]);
        if (wiring.dblwidth) {
            tilemap_set_row_xscroll(tilemaps_[n], 0, x_[n]);
            continue;
        }
        for (u32 j = 0; j < 256; ++j) {
            tilemap_set_row_xscroll(tilemaps_[n], int((j + u32(y_[n])) & 0x1ff),
                                    x_[n] - i16(ram(u32(n) * layer_words + rowscroll + j)));
        }
    }
}

template <int Chip>
bool start_chip() {
    return chips[Chip].start(Chip, tile<Chip, 0>, tile<Chip, 1>, after_load<Chip>);
}

// Keeps callers to the chips the board has: with one chip, chip 1 has no tilemaps to write to or
// draw.
bool valid_chip(int chip) { return chip >= 0 && chip < wiring.chips; }

// Top Speed's recolouring of a road pixel by its line's control word. What a pixel becomes hangs
// on its pen alone: the pen's own colour code, less bit 15, with a new pen, or the pixel as it is
// with an offset. The line's sixteen choices are worked out once.
class Recolouring {
public:
    explicit Recolouring(u16 control) {
        const bool all_high = (control & 0xffe0) == 0xffe0;
        const Pen a{0x7ff0, all_high ? 14u : bit(control, 4) ? 9u : 4u};
        const Pen b{0x7ff0, all_high ? 15u : bit(control, 1) ? 10u : 5u};
        const Pen plain{~0u, all_high ? 10u : 0u};
        // The fill comes first, as pens 0 and 6-15 keep this entry while 1-5 are replaced below.
        // With a control word of 0x0008, pens 1, 2 and 4 become 4, pen 5 becomes 5 and the others
        // stay.
        pens_.fill(plain);
        pens_[1] = pens_[2] = bit(control, 3) ? a : plain;
        pens_[3] = bit(control, 2) ? a : plain;
        pens_[4] = a;
        pens_[5] = b;
    }

    u32 operator()(u32 v) const {
        const Pen& pen = pens_[v & 0x0f];
        // With that control word, pixel 0x8121 has pen 1 and becomes 0x0120 + 4 = 0x0124.
        return (v & pen.kept) + pen.added;
    }

private:
    struct Pen {
        u32 kept;
        u32 added;
    };
    std::array<Pen, 16> pens_;
};

}  // namespace

bool pc080sn_start(const Pc080snTraits& traits) {
    if (traits.chips < 0 || traits.chips > 2) return false;
    // Set before the chips start, since start() and the tile callbacks read it. Zero chips is
    // accepted and makes every later call on a chip do nothing but read RAM.
    wiring = traits;
    if (traits.chips >= 1 && !start_chip<0>()) return false;
    if (traits.chips == 2 && !start_chip<1>()) return false;
    return true;
}

template <int Chip>
u16 pc080sn_ram_r(u32 offset, u16) {
    // Needs no check of the chip, since it touches the word array and no tilemap.
    return chips[Chip].ram(offset);
}
template <int Chip>
void pc080sn_ram_w(u32 offset, u16 data, u16 mem_mask) {
    if (valid_chip(Chip)) chips[Chip].write_ram(offset, data, mem_mask);
}
template <int Chip>
void pc080sn_xscroll_w(u32 offset, u16 data, u16 mem_mask) {
    if (valid_chip(Chip)) chips[Chip].write_register(offset & 1, data, mem_mask);
}
template <int Chip>
void pc080sn_yscroll_w(u32 offset, u16 data, u16 mem_mask) {
    if (valid_chip(Chip)) chips[Chip].write_register(2 + (offset & 1), data, mem_mask);
}
template <int Chip>
void pc080sn_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    if (valid_chip(Chip)) chips[Chip].write_register(4 + (offset & 3), data, mem_mask);
}
// The bodies are in this file alone, so both chips' handlers are instantiated here to match the
// header's extern declarations.
template u16 pc080sn_ram_r<0>(u32, u16);
template u16 pc080sn_ram_r<1>(u32, u16);
template void pc080sn_ram_w<0>(u32, u16, u16);
template void pc080sn_ram_w<1>(u32, u16, u16);
template void pc080sn_xscroll_w<0>(u32, u16, u16);
template void pc080sn_xscroll_w<1>(u32, u16, u16);
template void pc080sn_yscroll_w<0>(u32, u16, u16);
template void pc080sn_yscroll_w<1>(u32, u16, u16);
template void pc080sn_ctrl_w<0>(u32, u16, u16);
template void pc080sn_ctrl_w<1>(u32, u16, u16);

// Every line of the layer takes the one x scroll: a line left with the scroll of an earlier frame
// would show what no saved state holds.
void pc080sn_set_scroll(int chip, int layer, int x, int y) {
    if (!valid_chip(chip)) return;
    Tilemap* const map = chips[chip].layer(layer);
    // This writes the same scrolls as pc080sn_update, so it has to come after it in a frame or be
    // overwritten.
    for (int row = 0; row < (wiring.dblwidth ? 1 : 512); ++row)
        tilemap_set_row_xscroll(map, row, x);
    tilemap_set_col_yscroll(map, 0, y);
}

void pc080sn_set_transparent_pen(int chip, int layer, u32 pen) {
    if (valid_chip(chip)) tilemap_set_clear_pen(chips[chip].layer(layer), pen);
}

void pc080sn_update() {
    for (int chip = 0; chip < wiring.chips; ++chip) chips[chip].update();
}

void pc080sn_draw_layer(Bitmap* bitmap, const Rectangle* clip, int chip, int layer, u32 flags,
                        u32 priority) {
    if (valid_chip(chip)) tilemap_render(bitmap, clip, chips[chip].layer(layer), flags, priority);
}

void pc080sn_draw_layer_lines(Bitmap* bitmap, const Rectangle* clip, int chip, int layer, u32 flags,
                              u32 priority, const u16* line_ram) {
    if (!valid_chip(chip) || !line_ram) return;
    const Pc080sn& sn = chips[chip];
    Tilemap* const map = sn.layer(layer);
    const Bitmap* const pixels = tilemap_refresh(map);
    const Bitmap* const solid = tilemap_flagmap(map);
    if (!pixels || !solid) return;
    const Rectangle area = clip ? *clip : Machine->visible_area;
    const bool opaque = flags & TILEMAP_IGNORE_TRANSPARENCY;
    const bool mirrored = Machine->orientation & ORIENT_FLIP_X;
    const int x_scroll = sn.x_scroll(layer);
    const int y_scroll = sn.y_scroll(layer);
    const u32 rowscroll_base = u32(layer & 1) * layer_words + rowscroll;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        // The layer's row shown on this screen line, and the line's number before the y scroll.
        // With y = 16, a y offset of 8 and a y scroll of 0x10, row is 24, line is 8 and the
        // control word is number 14, that is y - 2.
        const u32 row = u32(y + y_scroll - wiring.y_offset) & 0x1ff;
        const u32 line = (row - u32(y_scroll)) & 0x1ff;
        const Recolouring recoloured(line_ram[(line + u32(wiring.y_offset) - 2) & 0xff]);
        const int scroll = i16(sn.ram(rowscroll_base + line));
        // The column of the first pixel, before the cut to 512. The line scroll changes sign when
        // the picture is mirrored.
        const int first = x_scroll - (wiring.x_offset - 16) + (mirrored ? scroll : -scroll);
        const int count = area.max_x - area.min_x + 1;
        // The quick path writes through raw row pointers, so every row and column it will touch is
        // proved in range first. A line that fails any test goes pixel by pixel below, with the
        // same result rule.
        if (Machine->orientation == 0 && bitmap->depth == 16 && pixels->depth == 16 &&
            pixels->width > 0x1ff && solid->width > 0x1ff && int(row) < pixels->height &&
            int(row) < solid->height && y >= 0 && y < bitmap->height && y < priority_map->height &&
            area.min_x >= 0 && area.max_x < std::min(bitmap->width, priority_map->width)) {
            mark_dirty_area({area.min_x, area.max_x, y, y});
            const u16* const source = pixels->row<u16>(int(row));
            const u8* const front = solid->row<u8>(int(row));
            u16* const target = bitmap->row<u16>(y) + area.min_x;
            u8* const priorities = priority_map->row<u8>(y) + area.min_x;
            // The line wraps round the layer's 512 columns at most once.
            for (int k = 0; k < count;) {
                const int column = (first + k) & 0x1ff;
                // Starting at column 0x1f0 with 320 pixels, the first run is 16 long and the
                // second takes 304 from column 0.
                const int run = std::min(count - k, 0x200 - column);
                for (int j = 0; j < run; ++j) {
                    // A skipped pixel leaves the priority map alone too, so what shows through it
                    // keeps its own priority.
                    if (!opaque && !(front[column + j] & TILE_PIXEL_FRONT)) continue;
                    target[k + j] = u16(recoloured(source[column + j]));
                    priorities[k + j] = u8(priority);
                }
                k += run;
            }
            continue;
        }
        for (int k = 0; k < count; ++k) {
            const int column = (first + k) & 0x1ff;
            if (!opaque && !(solid->get_pixel(column, int(row)) & TILE_PIXEL_FRONT)) continue;
            const u32 v = pixels->get_pixel(column, int(row));
            bitmap->put_pixel(area.min_x + k, y, taito_layer_pen(*bitmap, recoloured(v)));
            priority_map->put_pixel(area.min_x + k, y, priority);
        }
    }
}

}  // namespace vesk
