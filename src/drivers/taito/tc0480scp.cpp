// The TC0480SCP. Its RAM holds two arrangements of the same areas, 32x32-tile backgrounds or
// 64x32 ones, switched by control word 15 at any time. Backgrounds 0 and 1 unzoomed are plain
// scrolled layers; zoomed, and backgrounds 2 and 3 always, are drawn line by line from the
// layers' pictures, each line with its own scroll, fraction, zoom and (2 and 3) vertical offset.
#include "drivers/taito/tc0480scp.h"

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

#include "base/bits.h"
#include "base/log.h"
#include "core/game_record.h"
#include "core/graphics_layout.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/common/layouts.h"
#include "drivers/taito/taito_chips.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr u32 ram_words = 0x8000;
constexpr u32 text_area = 0x6000;
constexpr u32 font_area = 0x7000;
constexpr int text = 4;
constexpr u16 unzoomed = 0x007f;

// Word offsets of each background's areas in the two arrangements.
struct Areas {
    u32 tiles;      // of background 0; each further one this much on
    u32 rowscroll;  // integer parts of background 0; each further one 0x200 on, fractions 0x800 on
    u32 rowzoom;    // of background 2, 3 0x200 on
    u32 vertical;   // the lines' vertical offsets of background 2, 3 0x200 on
};
constexpr Areas normal_areas{0x0800, 0x2000, 0x3000, 0x3400};
constexpr Areas wide_areas{0x1000, 0x4000, 0x5000, 0x5400};

// Four bits a pixel, a row in two words, each pair of pixels a byte with the left one in its low
// nibble: the first word's low byte, then its high byte, then the second word's. The words are
// kept low byte first, so the bytes come in that order.
constexpr GraphicsLayout font_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = {4, 0, 12, 8, 20, 16, 28, 24},
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};
constexpr u32 font_bytes = 256 * 32;

constexpr u16 layer_orders[8] = {0x0123, 0x1230, 0x2301, 0x3012, 0x3210, 0x2103, 0x1032, 0x0321};

Tc0480scpTraits wiring;
Tilemap* tilemaps[2][5] = {};  // normal, double width; backgrounds 0-3 and the text
GraphicsElement* font = nullptr;
bool font_dirty[256] = {};
bool any_font_dirty = false;
int x_value[4] = {};
int y_value[4] = {};

struct {
    u16 ram[ram_words] = {};
    u16 control[24] = {};
    bool wide = false;
    // Bit w: the screen stood flipped when control word w was last written. A scroll word means
    // the same either way up; states keep the bits as they always have.
    u32 written_flipped = 0;
} chip;

u16 ram(u32 offset) { return chip.ram[offset % ram_words]; }
const Areas& areas() { return chip.wide ? wide_areas : normal_areas; }
bool flipped() { return bit(chip.control[15], 6); }
Tilemap* layer(int n) { return tilemaps[chip.wide][n]; }
int X() { return wiring.x_offset + wiring.pixels; }
int Y() { return wiring.y_offset; }

// Flipped, the screen shows the upright picture turned half round about the middle of the visible
// area, and the pixels hidden at the left edge turn to the right with it, as the sprite chips
// beside this one turn their hide offset: the flipped screen's column x shows the upright
// picture's column turn_x() - x, its line y the upright line turn_y() - y.
int turn_x() {
    const Rectangle& shown = Machine->visible_area;
    return shown.min_x + shown.max_x - 2 * wiring.pixels;
}
int turn_y() {
    const Rectangle& shown = Machine->visible_area;
    return shown.min_y + shown.max_y;
}

std::span<const u8> font_source() {
    return {reinterpret_cast<const u8*>(chip.ram) + font_area * 2, font_bytes};
}

template <int Layer, bool Wide>
void tile(u32 index) {
    if constexpr (Layer == text) {
        const u16 entry = ram(text_area + index);
        tile_info_set(font, bits(entry, 0, 8), bits(entry, 8, 6) + u32(wiring.col_base),
                      tile_flips(bit(entry, 14), bit(entry, 15)));
    } else {
        const u32 base = (Wide ? wide_areas : normal_areas).tiles * Layer + 2 * index;
        const u16 attribute = ram(base);
        tile_info_set(wiring.gfxnum, ram(base + 1) & 0x7fff,
                      bits(attribute, 0, 8) + u32(wiring.col_base),
                      tile_flips(bit(attribute, 14), bit(attribute, 15)));
    }
}

constexpr tile_info_callback tiles[2][5] = {
    {tile<0, false>, tile<1, false>, tile<2, false>, tile<3, false>, tile<text, false>},
    {tile<0, true>, tile<1, true>, tile<2, true>, tile<3, true>, tile<text, true>}};

void dirty_layout() {
    std::fill(std::begin(font_dirty), std::end(font_dirty), true);
    any_font_dirty = true;
    for (Tilemap* map : tilemaps[chip.wide]) tilemap_dirty_all(map);
}

// Control word `w` as written.
void apply_control(u32 w) {
    const int v = chip.control[w];
    switch (w) {
    case 0:
    case 1:
    case 2:
    case 3: x_value[w] = -v - 4 * int(w); break;
    case 4:
    case 5:
    case 6:
    case 7: y_value[w - 4] = v; break;
    case 12:
    case 13: {
        const int offset = w == 12 ? wiring.text_xoffs : wiring.text_yoffs;
        const int t = v - offset;
        for (auto& maps : tilemaps) {
            if (w == 12) tilemap_set_row_xscroll(maps[text], 0, -t);
            if (w == 13) tilemap_set_col_yscroll(maps[text], 0, -t);
        }
        break;
    }
    case 15: {
        // The text is a plain tilemap either way up; the backgrounds turn as they are drawn.
        const u32 flips = bit(chip.control[15], 6) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
        for (auto& maps : tilemaps) tilemap_set_flip_flags(maps[text], flips);
        const bool wide = bit(chip.control[15], 7);
        if (wide != chip.wide) {
            chip.wide = wide;
            dirty_layout();
        }
        break;
    }
    default: break;
    }
}

void apply_controls() {
    for (u32 w = 0; w < 24; ++w) apply_control(w);
}

void after_load() {
    chip.wide = bit(chip.control[15], 7);
    dirty_layout();
    apply_controls();
}

// One line of a layer's picture, from `x` on in 16.16 steps of `step`. An upright screen takes
// the pixels row by row; a turned one through its orientation, pixel by pixel.
//
// Noise makes which pixels are solid unpredictable, so the pixels are merged under masks rather
// than chosen by branches. Only the low 26 bits of the position choose a column, so it steps in
// 32 bits, which wrap alike.
template <typename Pixel, bool Opaque, bool Direct>
void copy_line(Pixel* target, u8* priorities, const u16* source, const u8* flags, int from, int to,
               u32 x, u32 step, u8 priority, u32 mask, std::span<const u32> pens) {
    for (int sx = from; sx <= to; ++sx, x += step) {
        const u32 column = (x >> 16) & mask;
        const u16 value = source[column];
        Pixel pen;
        if constexpr (Direct) {
            pen = Pixel(value);
        } else {
            pen = Pixel(pens[value < pens.size() ? value : value % pens.size()]);
        }
        if constexpr (Opaque) {
            target[sx] = pen;
            priorities[sx] = priority;
        } else {
            // All ones where the front flag (bit 4) is set.
            static_assert(TILE_PIXEL_FRONT == 0x10);
            const u32 shown = u32(i32(u32(flags[column]) << 27) >> 31);
            const Pixel old = target[sx];
            target[sx] = Pixel(((pen ^ old) & Pixel(shown)) ^ old);
            const u8 was = priorities[sx];
            priorities[sx] = u8(((priority ^ was) & shown) ^ was);
        }
    }
}

// Whether the pixels of the layers are the bitmap's pens as they stand.
bool direct_pens(const Bitmap& bitmap) {
    return bitmap.depth == 16 || Machine->colortable_pens.empty();
}

template <typename Pixel>
void copy_line(Bitmap* bitmap, const Bitmap& pixels, const Bitmap& solid, const Rectangle& clip,
               int y, u32 row, i64 x, i64 step, bool opaque, u32 priority, u32 mask) {
    const u16* const source = pixels.row<u16>(int(row));
    const u8* const flags = solid.row<u8>(int(row));
    Pixel* const target = bitmap->row<Pixel>(y);
    u8* const priorities = priority_map->row<u8>(y);
    const std::span<const u32> pens = Machine->colortable_pens;
    const bool direct = direct_pens(*bitmap);
    const auto line =
        opaque ? (direct ? copy_line<Pixel, true, true> : copy_line<Pixel, true, false>)
               : (direct ? copy_line<Pixel, false, true> : copy_line<Pixel, false, false>);
    line(target, priorities, source, flags, clip.min_x, clip.max_x, u32(x), u32(step), u8(priority),
         mask, pens);
}

// Whether a line can be copied row by row: an upright screen, and everything inside its bitmap.
bool upright_line(const Bitmap& bitmap, const Rectangle& clip, int y, const Bitmap& pixels,
                  u32 row) {
    const u32 mask = u32(pixels.width > 512 ? 0x3ff : 0x1ff);
    return Machine->orientation == 0 && pixels.width > int(mask) && pixels.height > int(row) &&
           y >= 0 && y < bitmap.height && clip.min_x >= 0 && clip.max_x < bitmap.width &&
           y < priority_map->height && clip.max_x < priority_map->width;
}

// A screen mirrored left to right, and the layer's picture with it: logical column c is physical
// column width - 1 - c of each.
bool mirrored_line(const Bitmap& bitmap, const Rectangle& clip, int y, const Bitmap& pixels,
                   u32 row) {
    const u32 mask = u32(pixels.width > 512 ? 0x3ff : 0x1ff);
    return Machine->orientation == ORIENT_FLIP_X && bitmap.width == priority_map->width &&
           pixels.width == int(mask) + 1 && pixels.height > int(row) && y >= 0 &&
           y < bitmap.height && y < priority_map->height && clip.min_x >= 0 &&
           clip.max_x < bitmap.width;
}

void draw_line(Bitmap* bitmap, const Bitmap& pixels, const Bitmap& solid, const Rectangle& clip,
               int y, u32 row, i64 x, i64 step, bool opaque, u32 priority) {
    const u32 mask = u32(pixels.width > 512 ? 0x3ff : 0x1ff);
    if (upright_line(*bitmap, clip, y, pixels, row)) {
        with_pixel_type(bitmap->depth, [&](auto pixel) {
            copy_line<decltype(pixel)>(bitmap, pixels, solid, clip, y, row, x, step, opaque,
                                       priority, mask);
        });
        return;
    }
    // Mirrored, the chip writes the physical row from its left end: the start and the scrolls
    // already count from the mirrored side (`Zoomed`), and the position picks the picture's
    // physical column, which is mirrored as well.
    if (mirrored_line(*bitmap, clip, y, pixels, row)) {
        const Rectangle physical{bitmap->width - 1 - clip.max_x, bitmap->width - 1 - clip.min_x,
                                 clip.min_y, clip.max_y};
        with_pixel_type(bitmap->depth, [&](auto pixel) {
            copy_line<decltype(pixel)>(bitmap, pixels, solid, physical, y, row, x, step, opaque,
                                       priority, mask);
        });
        return;
    }
    for (int sx = clip.min_x; sx <= clip.max_x; ++sx, x += step) {
        const int column = int(u32(x >> 16) & mask);
        if (opaque || (solid.get_pixel(column, int(row)) & TILE_PIXEL_FRONT)) {
            bitmap->put_pixel(sx, y, taito_layer_pen(*bitmap, pixels.get_pixel(column, int(row))));
            priority_map->put_pixel(sx, y, priority);
        }
    }
}

// A zoomed background's geometry for one frame, and where each line of the screen takes its
// pixels from.
class Zoomed {
public:
    Zoomed(int n, const Rectangle& clip) : n_(n), clip_(clip) {
        const u16 zoom = chip.control[8 + n];
        zoomx_ = 0x10000 - (zoom & 0xff00);
        zoomy_ = 0x10000 - (i64(zoom & 0xff) - 0x7f) * 0x200;
        turned_ = flipped();
        mirrored_ = Machine->orientation & ORIENT_FLIP_X;
        width_ = clip.max_x - clip.min_x + 1;
        sx_ = (i64(255 - (chip.control[16 + n] & 0xff)) << 8) + (X() - 15 - 4 * n) * zoomx_ +
              (i64(15 + 4 * n + x_value[n]) << 16);
        if (mirrored_) sx_ = -((width_ + wiring.flip_xoffs) * zoomx_) - sx_;
        sy_ = (i64(chip.control[20 + n] & 0xff) << 8) + (i64(y_value[n]) << 16) -
              (Y() - clip.min_y) * zoomy_;
    }

    // Backgrounds 0 and 1 unzoomed and upright are plain tilemaps.
    bool plain() const { return n_ < 2 && zoomx_ == 0x10000 && zoomy_ == 0x10000 && !turned_; }

    struct Line {
        u32 row;
        i64 x;
        i64 step;
    };

    // Turned, a line is the upright picture's line turn_y() - y taken from right to left, from the
    // pixel that lands at the clip's first column: on a mirrored screen its physical row is
    // written from the left end, the clip's last game column.
    Line line(int y) const {
        if (!turned_) return upright(y);
        const Line line = upright(turn_y() - y);
        const int first = mirrored_ ? 2 * clip_.max_x - turn_x() : turn_x() - 2 * clip_.min_x;
        return {line.row, line.x + first * line.step, -line.step};
    }

private:
    Line upright(int y) const {
        const Areas& at = areas();
        const u32 rowscroll = at.rowscroll + 0x200 * u32(n_);
        const i64 sy = sy_ + (y - clip_.min_y) * zoomy_;
        u32 row = u32(sy >> 16) & 0x1ff;
        i64 rz = 0;
        if (n_ >= 2) {
            const int k = y - Y();
            const u32 vertical = at.vertical + 0x200 * u32(n_ - 2);
            row = (u32(ram(vertical + (u32(k) & 0x1ff))) + u32(sy >> 16)) & 0x1ff;
        }
        const u32 i = row;
        if (n_ >= 2 && bit(chip.control[15], n_ - 2)) {
            rz = ram(at.rowzoom + 0x200 * u32(n_ - 2) + i) & 0xff;
        }
        const i64 scroll = (i64(i16(ram(rowscroll + i))) << 16) +
                           (i64(ram(rowscroll + 0x800 + i) & 0xff) << 8) +
                           (n_ >= 2 ? (X() - 31 + 4 * n_) * (rz << 8) : 0);
        i64 x = mirrored_ ? sx_ + scroll : sx_ - scroll;
        i64 step = zoomx_;
        if (rz != 0) {
            step = zoomx_ - (rz << 8);
            if (mirrored_) x += (width_ + wiring.flip_xoffs) * (rz << 8);
        }
        return {row, x, step};
    }

    int n_;
    Rectangle clip_;
    i64 zoomx_ = 0;
    i64 zoomy_ = 0;
    bool turned_ = false;
    bool mirrored_ = false;
    i64 width_ = 0;
    i64 sx_ = 0;
    i64 sy_ = 0;
};

void draw_zoomed(Bitmap* bitmap, const Rectangle& clip, int n, u32 flags, u32 priority) {
    const Zoomed zoomed(n, clip);
    Tilemap* const map = layer(n);
    if (zoomed.plain()) {
        tilemap_render(bitmap, &clip, map, flags, priority);
        return;
    }
    const Bitmap* const pixels = tilemap_refresh(map);
    const Bitmap* const solid = tilemap_flagmap(map);
    if (!pixels || !solid) return;
    const bool opaque = flags & TILEMAP_IGNORE_TRANSPARENCY;
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        const Zoomed::Line line = zoomed.line(y);
        draw_line(bitmap, *pixels, *solid, clip, y, line.row, line.x, line.step, opaque, priority);
    }
}

// --- The four backgrounds at once ---------------------------------------------------------------

// A background's line: the column of its `k`th pixel. Only the low 26 bits of the position choose
// a column, so it steps in 32 bits, which wrap alike.
template <u32 Mask>
struct Stepper {
    const u16* pixels;
    const u8* flags;
    u32 x;
    u32 step;

    u32 column(u32 k) const { return ((x + k * step) >> 16) & Mask; }
    bool solid(u32 column) const { return flags[column] & TILE_PIXEL_FRONT; }
};

// The four lines merged: each pixel takes the pen and the priority of the topmost background that
// is solid there, and is written once. The lowest is opaque, or else the pixel stays as it was
// where none is solid. Looking from the top down, a pixel is settled by the first solid one, and
// the backgrounds under it are not read at all. The top one settles most pixels: a first pass
// steps along it alone and notes where it is clear, and a second settles those from the three
// under it.
template <typename Pixel, bool Direct, bool OpaqueBottom, u32 Mask>
void merge_line(Pixel* target, u8* priorities, const std::array<Stepper<Mask>, 4>& lines, int from,
                int to, std::span<const u32> pens, const Tc0480scpPlaces& places) {
    const Stepper<Mask> bottom = lines[0];
    const Stepper<Mask> second = lines[1];
    const Stepper<Mask> third = lines[2];
    const Stepper<Mask> top = lines[3];
    const auto pen = [&](u16 value) {
        if constexpr (Direct) {
            return Pixel(value);
        } else {
            return Pixel(pens[value < pens.size() ? value : value % pens.size()]);
        }
    };
    constexpr int piece = 256;
    std::array<u16, piece> clear;  // the pixels of a piece of the line where the top one is
    const u8 top_place = u8(places.priority[3]);
    u32 x = top.x;
    for (int first = from; first <= to; first += piece) {
        const int last = std::min(to, first + piece - 1);
        int count = 0;
        for (int sx = first; sx <= last; ++sx, x += top.step) {
            const u32 column = (x >> 16) & Mask;
            if (top.solid(column)) {
                target[sx] = pen(top.pixels[column]);
                priorities[sx] = top_place;
            } else {
                clear[size_t(count++)] = u16(sx - from);
            }
        }
        for (int n = 0; n < count; ++n) {
            const u32 k = clear[size_t(n)];
            const int sx = from + int(k);
            const Stepper<Mask>* line = &third;
            u32 place = places.priority[2];
            u32 column = third.column(k);
            if (!third.solid(column)) {
                line = &second;
                place = places.priority[1];
                column = second.column(k);
                if (!second.solid(column)) {
                    line = &bottom;
                    place = places.priority[0];
                    column = bottom.column(k);
                    if (!OpaqueBottom && !bottom.solid(column)) continue;
                }
            }
            target[sx] = pen(line->pixels[column]);
            priorities[sx] = u8(place);
        }
    }
}

template <typename Pixel>
void merge_backgrounds(Bitmap* bitmap, const Rectangle& clip, const std::array<Zoomed, 4>& zoomed,
                       const std::array<const Bitmap*, 4>& pixels,
                       const std::array<const Bitmap*, 4>& solid, const Tc0480scpPlaces& places) {
    const std::span<const u32> pens = Machine->colortable_pens;
    const bool direct = direct_pens(*bitmap);
    const bool wide = pixels[0]->width > 512;
    // Mirrored, as `draw_line` draws a line: the physical row from its left end, each picture's
    // physical column from its position.
    const bool mirrored = Machine->orientation == ORIENT_FLIP_X;
    const Rectangle physical{bitmap->width - 1 - clip.max_x, bitmap->width - 1 - clip.min_x,
                             clip.min_y, clip.max_y};
    const Rectangle& range = mirrored ? physical : clip;
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        std::array<Zoomed::Line, 4> lines{};
        bool merged = true;
        for (size_t i = 0; i < 4; ++i) {
            lines[i] = zoomed[i].line(y);
            const bool whole = mirrored ? mirrored_line(*bitmap, clip, y, *pixels[i], lines[i].row)
                                        : upright_line(*bitmap, clip, y, *pixels[i], lines[i].row);
            merged = merged && whole && (pixels[i]->width > 512) == wide;
        }
        if (!merged) {
            for (size_t i = 0; i < 4; ++i) {
                draw_line(bitmap, *pixels[i], *solid[i], clip, y, lines[i].row, lines[i].x,
                          lines[i].step, i == 0 && places.opaque_bottom, places.priority[i]);
            }
            continue;
        }
        const auto merge = [&]<u32 Mask>(std::integral_constant<u32, Mask>) {
            std::array<Stepper<Mask>, 4> sources{};
            for (size_t i = 0; i < 4; ++i) {
                sources[i] = {pixels[i]->row<u16>(int(lines[i].row)),
                              solid[i]->row<u8>(int(lines[i].row)), u32(lines[i].x),
                              u32(lines[i].step)};
            }
            const auto line = places.opaque_bottom
                                  ? (direct ? merge_line<Pixel, true, true, Mask>
                                            : merge_line<Pixel, false, true, Mask>)
                                  : (direct ? merge_line<Pixel, true, false, Mask>
                                            : merge_line<Pixel, false, false, Mask>);
            line(bitmap->row<Pixel>(y), priority_map->row<u8>(y), sources, range.min_x, range.max_x,
                 pens, places);
        };
        if (wide) {
            merge(std::integral_constant<u32, 0x3ff>{});
        } else {
            merge(std::integral_constant<u32, 0x1ff>{});
        }
    }
}

}  // namespace

bool tc0480scp_start(const Tc0480scpTraits& traits) {
    wiring = traits;
    start_state("TC0480SCP", chip, chip.ram, chip.control, chip.wide, chip.written_flipped);
    for (int wide = 0; wide < 2; ++wide) {
        for (int n = 0; n < 5; ++n) {
            Tilemap* const map =
                n == text
                    ? tilemap_new(tiles[wide][n], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64)
                    : tilemap_new(tiles[wide][n], tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16,
                                  wide ? 64 : 32, 32);
            if (!map) return false;
            tilemaps[wide][n] = map;
            tilemap_set_clear_pen(map, 0);
            if (n == text) {
                // Flipped, the layer lies where the turn puts it: the screen's far column less
                // the upright offset's place.
                const MachineDescription& md = *Machine->mdesc;
                tilemap_set_xscroll_offset(map, -X() - 3,
                                           -X() - 3 + md.screen_width - 1 - turn_x());
                tilemap_set_yscroll_offset(map, Y(), Y() + md.screen_height - 1 - turn_y());
            } else {
                tilemap_set_xscroll_offset(map, -X(), -X());
                tilemap_set_yscroll_offset(map, Y(), Y());
                tilemap_set_scroll_row_count(map, 512);
            }
        }
    }
    const int slot = gfx_first_free_slot();
    GfxPtr element = gfx_element_create(font_source(), font_layout);
    if (slot < 0 || !element) {
        error_log_printf("TC0480SCP: no room for the font\n");
        return false;
    }
    gfx_set_colors(*element, 0, std::max(1, int(Machine->colortable_pens.size() / 16)));
    font = gfx_install(slot, std::move(element));
    if (!font) return false;
    // The scrolls from the registers as they stand at power-on, as a load takes them.
    apply_controls();
    dirty_layout();
    ss_register_postload_func(after_load);
    return true;
}

u16 tc0480scp_ram_r(u32 offset, u16) { return ram(offset); }

void tc0480scp_ram_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= ram_words;
    u16& word = chip.ram[offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word == old) return;
    if (!chip.wide && offset < 0x2000) {
        tilemap_dirty_tile(tilemaps[0][offset / 0x800], (offset / 2) & 0x3ff);
    } else if (chip.wide && offset < 0x4000) {
        tilemap_dirty_tile(tilemaps[1][offset / 0x1000], (offset / 2) & 0x7ff);
    } else if (offset >= text_area && offset < font_area) {
        tilemap_dirty_tile(layer(text), offset - text_area);
    } else if (offset >= font_area) {
        font_dirty[(offset - font_area) / 16] = true;
        any_font_dirty = true;
    }
}

u16 tc0480scp_ctrl_r(u32 offset, u16) { return chip.control[offset % 24]; }

void tc0480scp_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 w = offset % 24;
    const bool flip = flipped();
    combine_data(chip.control[w], data, mem_mask);
    chip.written_flipped = (chip.written_flipped & ~(1u << w)) | u32(flip) << w;
    apply_control(w);
}

u32 tc0480scp_ram32_r(u32 offset, u32) { return u32(ram(2 * offset)) << 16 | ram(2 * offset + 1); }
void tc0480scp_ram32_w(u32 offset, u32 data, u32 mem_mask) {
    if (u16(mem_mask >> 16) != 0xffff)
        tc0480scp_ram_w(2 * offset, u16(data >> 16), u16(mem_mask >> 16));
    if (u16(mem_mask) != 0xffff) tc0480scp_ram_w(2 * offset + 1, u16(data), u16(mem_mask));
}
u32 tc0480scp_ctrl32_r(u32 offset, u32) {
    return u32(tc0480scp_ctrl_r(2 * offset, 0)) << 16 | tc0480scp_ctrl_r(2 * offset + 1, 0);
}
void tc0480scp_ctrl32_w(u32 offset, u32 data, u32 mem_mask) {
    if ((mem_mask & 0xffff0000) == 0) tc0480scp_ctrl_w(2 * offset, u16(data >> 16), 0);
    if ((mem_mask & 0x0000ffff) == 0) tc0480scp_ctrl_w(2 * offset + 1, u16(data), 0);
}

void tc0480scp_update() {
    if (!tilemaps[0][0]) return;
    const Areas& at = areas();
    for (int n = 0; n < 4; ++n) {
        Tilemap* const map = layer(n);
        tilemap_set_col_yscroll(map, 0, y_value[n]);
        if (chip.control[8 + n] != unzoomed) {
            tilemap_set_row_xscroll(map, 0, x_value[n]);
            continue;
        }
        for (u32 j = 0; j < 512; ++j) {
            const int scroll = i16(ram(at.rowscroll + 0x200 * u32(n) + j));
            tilemap_set_row_xscroll(map, int(j), x_value[n] - scroll);
        }
    }
    if (!any_font_dirty) return;
    Tilemap* const text_map = layer(text);
    for (u32 i = 0; i < 0x1000; ++i) {
        if (font_dirty[ram(text_area + i) & 0xff]) tilemap_dirty_tile(text_map, i);
    }
    for (u32 code = 0; code < 256; ++code) {
        if (!font_dirty[code]) continue;
        gfx_decode_element(font, code, font_source(), font_layout);
        font_dirty[code] = false;
    }
    any_font_dirty = false;
}

void tc0480scp_draw_layer(Bitmap* bitmap, const Rectangle* clip, int n, u32 flags, u32 priority) {
    if (!tilemaps[0][0] || n < 0 || n > text) return;
    const Rectangle area = clip ? *clip : Machine->visible_area;
    if (n == text) {
        tilemap_render(bitmap, &area, layer(text), flags, priority);
    } else {
        draw_zoomed(bitmap, area, n, flags, priority);
    }
}

void tc0480scp_draw_backgrounds(Bitmap* bitmap, const Rectangle* clip,
                                const Tc0480scpPlaces& places) {
    if (!tilemaps[0][0]) return;
    const Rectangle area = clip ? *clip : Machine->visible_area;
    const u16 word = tc0480scp_layer_order();
    std::array<int, 4> order{};
    for (int i = 0; i < 4; ++i) order[size_t(i)] = bits(word, 12 - 4 * i, 2);
    const std::array<Zoomed, 4> zoomed{Zoomed(order[0], area), Zoomed(order[1], area),
                                       Zoomed(order[2], area), Zoomed(order[3], area)};
    std::array<const Bitmap*, 4> pixels{};
    std::array<const Bitmap*, 4> solid{};
    bool merged = true;
    for (size_t i = 0; i < 4 && merged; ++i) {
        merged = !zoomed[i].plain();
        if (!merged) break;
        pixels[i] = tilemap_refresh(layer(order[i]));
        solid[i] = tilemap_flagmap(layer(order[i]));
        merged = pixels[i] && solid[i];
    }
    if (!merged) {
        for (size_t i = 0; i < 4; ++i) {
            const bool opaque = i == 0 && places.opaque_bottom;
            tc0480scp_draw_layer(bitmap, &area, order[i], opaque ? TILEMAP_IGNORE_TRANSPARENCY : 0,
                                 places.priority[i]);
        }
        return;
    }
    with_pixel_type(bitmap->depth, [&](auto pixel) {
        merge_backgrounds<decltype(pixel)>(bitmap, area, zoomed, pixels, solid, places);
    });
}

u16 tc0480scp_layer_order() { return layer_orders[bits(chip.control[15], 2, 3)]; }

bool tc0480scp_present() { return taito_map_writes_through(0, {tc0480scp_ram_w}); }

}  // namespace vesk
