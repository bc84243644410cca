// The video of the Burger Time family. Video RAM is 32 columns of 32 characters, column 0 at the
// right of the unturned screen; the colour RAM beside it adds two bits to each code. The eight
// sprites have their four bytes spread through video RAM, one byte in each of its four quarters.
// Backgrounds come in three kinds: pages of 16 x 16 tiles from a map ROM (Burger Time, Zoar), a
// RAM map drawn into a bitmap twice the screen's width (Bump 'n' Jump), and a RAM map of 8 x 8
// tiles (Cook Race). Disco No.1 has its characters and sprites in RAM.
#include "drivers/dataeast/btime_video.h"

#include <algorithm>
#include <array>
#include <utility>

#include "drivers/driver.h"
#include "video/gfx.h"

namespace vesk {

BtimeVideo btime_video;
MappedRam<u8> bnj_backgroundram;
MappedRam<u8> zoar_scrollram;
MappedRam<u8> deco_charram;
u8* lnc_charbank = nullptr;

namespace {

constexpr int columns = 32;
constexpr int sprites = 8;

struct {
    std::span<u8> background_dirty;
    Bitmap* background_bitmap = nullptr;
    // Disco No.1's elements: 0 clean, 1 written, 2 decoded again in this frame.
    std::array<u8, 1024> char_dirty{};
    std::array<u8, 256> sprite_dirty{};
} drawn;

u8& video_at(u32 offset) { return videoram[offset % videoram_size]; }
u8& color_at(u32 offset) { return colorram[offset % videoram_size]; }

// Offsets of the transposed views: rows and columns of 32 swapped.
constexpr u32 transposed(u32 offset) { return (offset >> 5) + (offset & 31) * 32; }

void register_video_state() {
    start_state("btime", btime_video, btime_video.scroll1, btime_video.scroll2,
                btime_video.palette);
}

// --- Characters ---------------------------------------------------------------------------------

struct Cell {
    int x;
    int y;
    bool flip;
};

// Where a cell of 8 x 8 (or a background cell of 16 x 16) lies, by the flip of the screen.
Cell cell_place(u32 offset, int size) {
    const int column = int(offset / columns) % columns;
    const int row = int(offset % columns);
    const int last = size * (columns - 1);
    if (screen_flipped_x) return {size * column, last - size * row, true};
    return {last - size * column, size * row, false};
}

u32 character_code(u32 offset) { return video_at(offset) + 256u * (color_at(offset) & 3); }

void draw_character(Bitmap* bitmap, u32 offset, u32 color, const Rectangle* clip, DrawMode mode) {
    const Cell cell = cell_place(offset, 8);
    drawgfx(bitmap, Machine->gfx[0], character_code(offset), color, cell.flip, cell.flip, cell.x,
            cell.y, clip, mode, 0);
}

// Through the back bitmap, redrawing only what changed.
void draw_characters_opaque(Bitmap* bitmap, u32 color, bool all) {
    redraw_characters(
        [&](u32 offset) { draw_character(generic_bitmap, offset, color, nullptr, DRAW_OPAQUE); },
        all);
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

void draw_characters_opaque(Bitmap* bitmap, u32 color) {
    draw_characters_opaque(bitmap, color, vh_attribute_changed());
}

// Straight onto the screen, every cell, with pen 0 clear. `mask` and `value` pick the cells by
// their code byte.
void draw_characters_transparent(Bitmap* bitmap, u32 color, u8 mask = 0, u8 value = 0) {
    for (u32 offset = videoram_size; offset-- > 0;) {
        if ((video_at(offset) & mask) != value) continue;
        draw_character(bitmap, offset, color, &Machine->visible_area, DRAW_PEN);
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// Sprite n's bytes are `interleave` apart from `base + 4 * interleave * n`: flags (bit 0 shown,
// bit 1 flip y, bit 2 flip x), code, y and x, all counted from the bottom right.
void btime_draw_sprites(Bitmap* bitmap, u32 color, int y_adjust, int y_adjust_flipped,
                        std::span<u8> ram, u32 interleave) {
    const auto at = [&](u32 index) { return ram[index % ram.size()]; };
    for (u32 n = 0; n < sprites; ++n) {
        const u32 base = 4 * interleave * n;
        const u8 flags = at(base);
        if (!bit(flags, 0)) continue;
        bool flip_x = bit(flags, 2);
        bool flip_y = bit(flags, 1);
        int x = 240 - at(base + 3 * interleave);
        int y = 240 - at(base + 2 * interleave);
        if (screen_flipped_x) {
            x = at(base + 3 * interleave);
            y = at(base + 2 * interleave) + y_adjust_flipped;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        y -= y_adjust;
        const u32 code = at(base + interleave);
        // A sprite that runs off one edge comes back at the other.
        const int wrapped_y = screen_flipped_x ? y - 256 : y + 256;
        for (const int sy : {y, wrapped_y}) {
            drawgfx(bitmap, Machine->gfx[1], code, color, flip_x, flip_y, x, sy,
                    &Machine->visible_area, DRAW_PEN, 0);
        }
    }
}

std::span<u8> video_ram_from(u32 offset) {
    return {videoram + offset % videoram_size, videoram_size - offset % videoram_size};
}

// --- Backgrounds --------------------------------------------------------------------------------

// Four pages of 16 x 16 tiles side by side, from the map ROM; a page is 256 codes, 16 to a column.
void btime_draw_background(Bitmap* bitmap, const std::array<u8, 4>& pages) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX3);
    if (map.size() < 256) return;
    const u32 page_count = u32(map.size() / 256);
    const int scroll = (btime_video.scroll1 & 3) * 256 + btime_video.scroll2;
    for (int i = 0; i < 5; ++i) {
        const int o = 256 * i - scroll;
        if (o > 256) break;
        if (o < -256) continue;
        const std::span<const u8> page = map.subspan(pages[i & 3] % page_count * 256, 256);
        for (int j = 0; j < 256; ++j) {
            int x = 240 - (o + 16 * (j / 16));
            int y = 16 * (j % 16);
            if (screen_flipped_x) {
                x = o + 16 * (j / 16);
                y = 240 - 16 * (j % 16);
            }
            drawgfx(bitmap, Machine->gfx[2], page[j], btime_video.palette, screen_flipped_x,
                    screen_flipped_x, x, y, nullptr, DRAW_OPAQUE);
        }
    }
}

// Bump 'n' Jump's 512 cells of 16 x 16: two halves of 16 columns, each of two blocks of 8 rows.
void bnj_draw_background_cell(u32 offset) {
    const int column = int((offset >> 3) & 15) + (offset >= 256 ? 16 : 0);
    const int row = int(offset & 7) + (bit(offset, 7) ? 8 : 0);
    const u32 code = (bnj_backgroundram[offset] >> 4) | ((offset & 0x80) >> 3) | 0x20;
    int x = 496 - 16 * column;
    int y = 16 * row;
    if (screen_flipped_x) {
        x = 16 * column;
        y = 240 - 16 * row;
    }
    drawgfx(drawn.background_bitmap, Machine->gfx[2], code, 0, screen_flipped_x, screen_flipped_x,
            x, y, nullptr, DRAW_OPAQUE);
}

// --- Disco No.1's elements in RAM ---------------------------------------------------------------

void disco_decode_modified() {
    const std::span<const u8> source = deco_charram.span();
    GraphicsElement* const characters = Machine->gfx[0];
    for (u32 offset = videoram_size; offset-- > 0;) {
        u8& state = drawn.char_dirty[character_code(offset) & 0x3ff];
        if (state == 1) {
            gfx_decode_element(characters, character_code(offset), source,
                               *Machine->mdesc->gfx_decode_list[0].layout);
            state = 2;
        }
        if (state == 2) videoram_dirty[offset % videoram_dirty.size()] = 1;
    }
    for (u8& state : drawn.char_dirty) {
        if (state == 2) state = 0;
    }
    for (u32 n = 0; n < sprites; ++n) {
        const u8 code = spriteram[(4 * n + 1) % spriteram_size];
        if (std::exchange(drawn.sprite_dirty[code], 0)) {
            gfx_decode_element(Machine->gfx[1], code, source,
                               *Machine->mdesc->gfx_decode_list[1].layout);
        }
    }
}

// What was decoded from RAM is no part of a state.
void disco_redecode_all() {
    drawn.char_dirty.fill(1);
    drawn.sprite_dirty.fill(1);
}

}  // namespace

// --- Colours ------------------------------------------------------------------------------------

void palette_init_btime(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), palette_total_colors())));
}

// The same guns with the bits the other way round.
void palette_init_lnc(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    const size_t count = std::min<size_t>(prom.size(), palette_total_colors());
    for (size_t color = 0; color < count; ++color) {
        const u8 byte = prom[color];
        palette_set_color(u32(color),
                          three_bit_gun(bit(byte, 7) | bit(byte, 6) << 1 | bit(byte, 5) << 2),
                          three_bit_gun(bit(byte, 4) | bit(byte, 3) << 1 | bit(byte, 2) << 2),
                          two_bit_gun(bit(byte, 1) | bit(byte, 0) << 1));
    }
}

void btime_paletteram_w(u32 offset, u8 data) { paletteram_BBGGGRRR_w(offset, u8(~data)); }

// --- Video start --------------------------------------------------------------------------------

bool video_start_btime() {
    register_video_state();
    ss_register_postload_func(disco_redecode_all);
    disco_redecode_all();
    return video_start_generic();
}

bool video_start_bnj() {
    if (!video_start_btime()) return false;
    drawn.background_dirty = tracked_array<u8>(bnj_backgroundram.size);
    std::ranges::fill(drawn.background_dirty, 1);
    drawn.background_bitmap =
        tracked_bitmap_create(2 * Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return !drawn.background_dirty.empty() && drawn.background_bitmap;
}

// --- Handlers -----------------------------------------------------------------------------------

u8 btime_transposed_videoram_r(u32 offset) { return video_at(transposed(offset)); }
u8 btime_transposed_colorram_r(u32 offset) { return color_at(transposed(offset)); }

void btime_transposed_videoram_w(u32 offset, u8 data) {
    generic_videoram_w(transposed(offset) % videoram_size, data);
}

void btime_transposed_colorram_w(u32 offset, u8 data) {
    generic_colorram_w(transposed(offset) % videoram_size, data);
}

void lnc_videoram_w(u32 offset, u8 data) {
    offset %= videoram_size;
    const u8 bank = lnc_charbank ? *lnc_charbank : 0;
    if (videoram[offset] == data && colorram[offset] == bank) return;
    videoram[offset] = data;
    colorram[offset] = bank;
    videoram_dirty[offset % videoram_dirty.size()] = 1;
}

void lnc_mirrorvideoram_w(u32 offset, u8 data) { lnc_videoram_w(transposed(offset), data); }

void deco_charram_w(u32 offset, u8 data) {
    u8& stored = deco_charram[offset];
    if (stored == data) return;
    stored = data;
    drawn.sprite_dirty[(offset >> 5) & 0xff] = 1;
    drawn.char_dirty[(offset >> 3) & 0x3ff] = 1;
}

void bnj_background_w(u32 offset, u8 data) {
    u8& stored = bnj_backgroundram[offset];
    if (stored == data) return;
    stored = data;
    if (!drawn.background_dirty.empty()) {
        drawn.background_dirty[offset % drawn.background_dirty.size()] = 1;
    }
}

// Turning the background off uncovers characters that must all be drawn again.
void bnj_scroll1_w(u32, u8 data) {
    if (btime_video.scroll1 != 0 && data == 0) vh_set_attribute();
    btime_video.scroll1 = data;
}

void bnj_scroll2_w(u32, u8 data) { btime_video.scroll2 = data; }

void btime_flip_screen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

void btime_video_control_w(u32 offset, u8 data) {
    if (bit(input_port_read(3), 6)) btime_flip_screen_w(offset, data);
}

void zoar_video_control_w(u32, u8 data) {
    vh_set_attribute(&btime_video.palette, u8((data & 0x30) >> 3));
    screen_flip_set(bit(data, 7));
}

void disco_video_control_w(u32, u8 data) {
    vh_set_attribute(&btime_video.palette, u8((data >> 2) & 3));
    if (!bit(input_port_read(3), 6)) screen_flip_set(bit(data, 0));
}

// --- Screen updates -----------------------------------------------------------------------------

void video_update_btime(Bitmap* bitmap, const Rectangle*) {
    if (bit(btime_video.scroll1, 4)) {
        const u8 first = screen_flipped_x ? 0 : 1;
        std::array<u8, 4> pages;
        for (u8 k = 0; k < 4; ++k) pages[k] = (btime_video.scroll1 & 4) | ((first + k) & 3);
        btime_draw_background(bitmap, pages);
        draw_characters_transparent(bitmap, 0);
    } else {
        draw_characters_opaque(bitmap, 0);
    }
    btime_draw_sprites(bitmap, 0, 1, 0, video_ram_from(0), 0x20);
}

void video_update_eggs(Bitmap* bitmap, const Rectangle*) {
    draw_characters_opaque(bitmap, 0);
    btime_draw_sprites(bitmap, 0, 0, 0, video_ram_from(0), 0x20);
}

void video_update_lnc(Bitmap* bitmap, const Rectangle*) {
    draw_characters_opaque(bitmap, 0);
    btime_draw_sprites(bitmap, 0, 1, 2, video_ram_from(0), 0x20);
}

void video_update_zoar(Bitmap* bitmap, const Rectangle*) {
    const u32 color = btime_video.palette + 1u;
    if (bit(btime_video.scroll1, 2)) {
        std::array<u8, 4> pages;
        for (u32 k = 0; k < 4; ++k) pages[k] = zoar_scrollram[k];
        btime_draw_background(bitmap, pages);
        draw_characters_transparent(bitmap, color);
    } else {
        draw_characters_opaque(bitmap, color);
    }
    // The second set of eight sprites lies in the last byte of each of video RAM's rows.
    btime_draw_sprites(bitmap, color, 1, 2, video_ram_from(0x1f), 0x20);
    btime_draw_sprites(bitmap, color, 1, 2, video_ram_from(0), 0x20);
}

void video_update_cookrace(Bitmap* bitmap, const Rectangle*) {
    for (u32 offset = bnj_backgroundram.size; offset-- > 0;) {
        const Cell cell = cell_place(offset, 8);
        drawgfx(bitmap, Machine->gfx[2], bnj_backgroundram[offset], 0, cell.flip, cell.flip, cell.x,
                cell.y, &Machine->visible_area, DRAW_OPAQUE);
    }
    draw_characters_transparent(bitmap, 0);
    btime_draw_sprites(bitmap, 0, 1, 0, video_ram_from(0), 0x20);
}

void video_update_bnj(Bitmap* bitmap, const Rectangle*) {
    const bool all = vh_attribute_changed();
    if (btime_video.scroll1 == 0) {
        draw_characters_opaque(bitmap, 0, all);
        btime_draw_sprites(bitmap, 0, 0, 0, video_ram_from(0), 0x20);
        if (all) std::ranges::fill(drawn.background_dirty, 1);
        return;
    }
    if (all) std::ranges::fill(videoram_dirty, 1);
    for (u32 offset = u32(drawn.background_dirty.size()); offset-- > 0;) {
        if (std::exchange(drawn.background_dirty[offset], 0) || all) {
            bnj_draw_background_cell(offset);
        }
    }
    int scroll = 256 * bit(btime_video.scroll1, 1) - btime_video.scroll2 + 511;
    if (!screen_flipped_x) scroll = 767 - scroll;
    const int scrolls[] = {scroll};
    copybitmap_scroll(bitmap, drawn.background_bitmap, scrolls, {}, &Machine->visible_area,
                      DRAW_OPAQUE);
    draw_characters_transparent(bitmap, 0, 0x80, 0x80);
    btime_draw_sprites(bitmap, 0, 0, 0, video_ram_from(0), 0x20);
    draw_characters_transparent(bitmap, 0, 0x80, 0x00);
}

void video_update_disco(Bitmap* bitmap, const Rectangle*) {
    const bool all = vh_attribute_changed();
    disco_decode_modified();
    draw_characters_opaque(bitmap, btime_video.palette, all);
    btime_draw_sprites(bitmap, btime_video.palette, 0, 0, std::span(spriteram, spriteram_size), 1);
}

}  // namespace vesk
