// The TC0080VCO. The backgrounds draw through the tilemaps while unzoomed; zoomed, the first is
// drawn a line at a time with its line scroll, the second as one zoomed copy of its picture. The
// layers are drawn upright either way: a flipped screen is the board's whole picture turned half
// round, which the board does once its sprites are drawn too.
#include "drivers/taito/tc0080vco.h"

#include <algorithm>

#include "base/bits.h"
#include "base/log.h"
#include "core/hooks.h"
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

constexpr u32 ram_words = 0x10800;

// Where the areas lie, in words.
// The first chain lies at word 0, also the font's planes 1 and 2.
constexpr u32 text_codes = 0x0800;
constexpr u32 bg_codes = 0x6000;  // bg1's 0x1000 further on
constexpr u32 chain_1 = 0x8000;   // also the font's plane 0
constexpr u32 reserved = 0x8800;
constexpr u32 bg_attributes = 0xe000;
constexpr u32 bg0_rowscroll = 0x10000;
constexpr u32 scroll_registers = 0x10400;

// Three planes, one from each byte of a word: the low byte of chain RAM 1's word (the pen's high
// bit), then the high and the low byte of chain RAM 0's. Words are kept as the host keeps them.
constexpr GraphicsLayout font_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 3,
                                     .plane_offset = {0x80000, 8, 0},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

constexpr u32 text_colour = 64;

struct {
    u16 ram[ram_words] = {};
} chip;

struct {
    Tc0080vcoTraits traits;
    Tilemap* bg[2] = {};
    Tilemap* text = nullptr;
    GraphicsElement* font = nullptr;
    bool font_dirty[256] = {};
    bool any_font_dirty = false;
    u16 scroll[4] = {};  // bg0 x, bg1 x, bg0 y, bg1 y
    bool flipped = false;
} vco;

u16 scroll_register(u32 n) { return chip.ram[scroll_registers + n]; }

std::span<const u8> font_source() {
    return {reinterpret_cast<const u8*>(chip.ram), sizeof chip.ram};
}

template <int Layer>
void bg_tile_info(u32 index) {
    const u16 code = chip.ram[bg_codes + Layer * 0x1000 + index];
    const u16 attributes = chip.ram[bg_attributes + Layer * 0x1000 + index];
    tile_info_set(vco.traits.gfxnum, code & 0x7fff, attributes & 0x1f,
                  tile_flips(bit(attributes, 6), bit(attributes, 7)));
}

// The code that text tile n shows: the high byte of its word for an even n.
u8 text_code(u32 n) {
    const u16 word = chip.ram[text_codes + (n >> 1 & 0x7ff)];
    return u8(bit(n, 0) ? word : word >> 8);
}

void text_tile_info(u32 index) {
    if (!vco.font) return;
    tile_info_set(vco.font, text_code(index), text_colour);
}

void apply_flip_and_scroll() {
    vco.flipped = scroll_register(0) & 0xc00;
    for (u32 n = 0; n < 4; ++n) vco.scroll[n] = scroll_register(1 + n) & 0x3ff;
}

void dirty_font() {
    std::fill(std::begin(vco.font_dirty), std::end(vco.font_dirty), true);
    vco.any_font_dirty = true;
}

void after_load() {
    dirty_font();
    tilemap_dirty_all(ALL_TILEMAPS);
    apply_flip_and_scroll();
}

// Zoom register bytes as 16.16 steps: 0x3f (x) and 0x7f (y) are none.
int zoom_x(u32 zx) {
    return zx < 0x3f ? int((0x80 - (zx + 2)) * 0x400) : int(0x10000 - (zx - 0x3f) * 0x100);
}
int zoom_y(u32 zy) {
    return zy < 0x7f ? int((0x100 - (zy + 2)) * 0x200) : int(0x10000 - (zy - 0x7f) * 0x200);
}

bool unzoomed(u16 zoom) { return zoom == 0x3f7f; }

// The first background, zoomed: each line from its own row of the picture, moved by that row's
// scroll, and written from the bitmap's left edge.
void draw_bg0_zoomed(Bitmap* bitmap, const Rectangle& clip, u32 flags, u32 priority) {
    const Bitmap* const pixels = tilemap_refresh(vco.bg[0]);
    const Bitmap* const solid = tilemap_flagmap(vco.bg[0]);
    if (!pixels || !solid || pixels->width < 1024 || pixels->height < 1024) return;
    const u16 zoom = scroll_register(6);
    const i64 zx = zoom_x(zoom >> 8), zy = zoom_y(zoom & 0xff);
    const i64 y1 = clip.min_y;
    const i64 reg1 = scroll_register(1), reg3 = scroll_register(3);
    const i64 sx = (-1 - reg1) * 0x10000;
    i64 sy = y1 * zy - 0x10000 + reg3 * 0x10000;
    const bool mirrored = Machine->orientation & ORIENT_FLIP_X;
    const bool opaque = flags & TILEMAP_IGNORE_TRANSPARENCY;
    const int width = clip.width();
    for (int y = clip.min_y; y <= clip.max_y; ++y, sy += zy) {
        const u32 row = u32(sy >> 16) & 0x3ff;
        const u32 k = u32(sy >> 16) & 0x1ff;
        const i64 shift = i64(chip.ram[bg0_rowscroll + k]) << 16;
        i64 x = mirrored ? sx + shift : sx - shift;
        const u16* const source = pixels->row<u16>(int(row));
        const u8* const front = solid->row<u8>(int(row));
        if (Machine->orientation == 0 && bitmap->depth == 16 && y >= 0 && y < bitmap->height &&
            y < priority_map->height && width <= bitmap->width && width <= priority_map->width) {
            mark_dirty_area({0, width - 1, y, y});
            taito_zoomed_line(bitmap->row<u16>(y), priority_map->row<u8>(y), source, front, width,
                              u32(x), u32(zx), 0, u8(priority), opaque);
            continue;
        }
        for (int i = 0; i < width; ++i, x += zx) {
            const u32 column = u32(x >> 16) & 0x3ff;
            if (!opaque && !(front[column] & TILE_PIXEL_FRONT)) continue;
            bitmap->put_pixel(i, y, taito_layer_pen(*bitmap, source[column]));
            priority_map->put_pixel(i, y, priority);
        }
    }
}

// The second background, zoomed: one copy of its picture, without wrapping round.
void draw_bg1_zoomed(Bitmap* bitmap, u32 priority) {
    const Bitmap* const pixels = tilemap_refresh(vco.bg[1]);
    if (!pixels) return;
    const u16 zoom = scroll_register(7);
    const i64 zx = zoom_x(zoom >> 8), zy = zoom_y(zoom & 0xff);
    const i64 reg2 = scroll_register(2), reg4 = scroll_register(4);
    const i64 sx = (-1 - reg2) * 0x10000;
    const i64 sy = (reg4 - 1) * 0x10000;
    const Rectangle area = Machine->visible_area;
    copyrozbitmap(bitmap, pixels, u32(sx), u32(sy), int(zx), 0, 0, int(zy), false, &area,
                  DRAW_COLOR, taito_layer_pen(*bitmap, 0), priority);
}

}  // namespace

bool tc0080vco_start(const Tc0080vcoTraits& traits) {
    vco = {};
    vco.traits = traits;
    start_state("TC0080VCOa", chip, chip.ram);
    ss_register_postload_func(after_load);

    vco.bg[0] = tilemap_new(bg_tile_info<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    vco.bg[1] = tilemap_new(bg_tile_info<1>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    vco.text = tilemap_new(text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    if (!vco.bg[0] || !vco.bg[1] || !vco.text) return false;

    const int slot = gfx_first_free_slot();
    GfxPtr font = gfx_element_create(font_source(), font_layout);
    if (slot < 0 || !font) {
        error_log_printf("TC0080VCO: no room for the font\n");
        return false;
    }
    gfx_set_colors(*font, 0, std::max(1, int(Machine->colortable_pens.size() / 8)));
    vco.font = gfx_install(slot, std::move(font));
    if (!vco.font) return false;

    for (Tilemap* bg : vco.bg) {
        tilemap_set_clear_pen(bg, 0);
        tilemap_set_xscroll_offset(bg, traits.bg_xoffs, traits.bg_xoffs);
        tilemap_set_yscroll_offset(bg, traits.bg_yoffs, traits.bg_yoffs);
    }
    tilemap_set_scroll_row_count(vco.bg[0], 512);
    tilemap_set_clear_pen(vco.text, 0);
    tilemap_set_xscroll_offset(vco.text, 0, 0);
    tilemap_set_yscroll_offset(vco.text, 48, 48);
    apply_flip_and_scroll();
    return true;
}

u16 tc0080vco_ram_r(u32 offset, u16) { return chip.ram[offset % ram_words]; }

void tc0080vco_ram_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 o = offset % ram_words;
    const u16 old = chip.ram[o];
    combine_data(chip.ram[o], data, mem_mask);
    const u16 value = chip.ram[o];
    if (value == old) return;
    if (o < text_codes) {
        vco.font_dirty[o / 8] = true;
        vco.any_font_dirty = true;
    } else if (o < 0x1000) {
        tilemap_dirty_tile(vco.text, 2 * (o & 0x7ff));
        tilemap_dirty_tile(vco.text, 2 * (o & 0x7ff) + 1);
    } else if ((o >= bg_codes && o < bg_codes + 0x2000) ||
               (o >= bg_attributes && o < bg_attributes + 0x2000)) {
        tilemap_dirty_tile(vco.bg[bit(o, 12)], o & 0xfff);
    } else if (o >= chain_1 && o < reserved) {
        vco.font_dirty[(o - chain_1) / 8] = true;
        vco.any_font_dirty = true;
    } else if (o >= reserved && o < reserved + 0x800) {
        if (value != 0)
            ui_popup_message_timed(7, "Write of %04x to the TC0080VCO's reserved area", value);
    } else if (o == scroll_registers) {
        apply_flip_and_scroll();
    } else if (o > scroll_registers && o <= scroll_registers + 4) {
        vco.scroll[o - scroll_registers - 1] = value & 0x3ff;
    }
}

void tc0080vco_update() {
    if (!vco.bg[0]) return;
    const int bg0_x = vco.scroll[0], bg1_x = vco.scroll[1];
    for (u32 j = 0; j < 512; ++j) {
        const int line = chip.ram[bg0_rowscroll + j];
        tilemap_set_row_xscroll(vco.bg[0], int(j), -bg0_x - line);
    }
    tilemap_set_col_yscroll(vco.bg[0], 0, vco.scroll[2]);
    tilemap_set_row_xscroll(vco.bg[1], 0, -bg1_x);
    tilemap_set_col_yscroll(vco.bg[1], 0, vco.scroll[3]);
    tilemap_set_row_xscroll(vco.text, 0, 0);
    tilemap_set_col_yscroll(vco.text, 0, 0);

    if (!vco.any_font_dirty || !vco.font) return;
    for (u32 n = 0; n < 4096; ++n) {
        if (vco.font_dirty[text_code(n)]) tilemap_dirty_tile(vco.text, n);
    }
    for (u32 code = 0; code < 256; ++code) {
        if (!vco.font_dirty[code]) continue;
        gfx_decode_element(vco.font, code, font_source(), font_layout);
        vco.font_dirty[code] = false;
    }
    vco.any_font_dirty = false;
}

void tc0080vco_draw_layer(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority) {
    if (!vco.bg[0] || !clip) return;
    switch (layer) {
    case 0:
        if (unzoomed(scroll_register(6))) {
            tilemap_render(bitmap, clip, vco.bg[0], flags, priority);
        } else {
            draw_bg0_zoomed(bitmap, *clip, flags, priority);
        }
        break;
    case 1:
        if (unzoomed(scroll_register(7))) {
            tilemap_render(bitmap, clip, vco.bg[1], flags, priority);
        } else {
            draw_bg1_zoomed(bitmap, priority);
        }
        break;
    case 2: tilemap_render(bitmap, clip, vco.text, flags, priority); break;
    default: break;
    }
}

u16 tc0080vco_word(u32 index) { return chip.ram[index % ram_words]; }

bool tc0080vco_flipped() { return vco.flipped; }

}  // namespace vesk
