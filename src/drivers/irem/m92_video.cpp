/*
 * Draws three tile playfields and the sprites, and holds the registers that steer them. Writes to
 * the video RAM mark the tiles they touch, and the layers fetch those again through tile_from; the
 * control registers choose the page, the width and whether a playfield shows. A sprite DMA write
 * buffers the sprite list, and a timer reports its end. video_update_m92 sets the scrolls from the
 * registers, then draws the back halves, the front halves and the sprites. m92_set_kind has to
 * come before video_start_m92, which makes one layer for R-Type Leo alone.
 */
#include "drivers/irem/m92_video.h"

#include "core/input_code.h"
#include "core/run_options.h"
#include "drivers/driver.h"

namespace vesk {

MappedRam<u8> m92_vram_data;

namespace {

// Each table holds 512 little-endian words, one for each pixel line of a 64-row layer, so it takes
// 0x400 bytes; the last one ends at 0xffff, the end of the video RAM.
constexpr u32 rowscroll_table[3] = {0xf400, 0xf800, 0xfc00};
constexpr double sprite_dma_time = 3.7888e-05;

enum ControlBits : u8 { PAGE = 0x03, WIDE = 0x04, OFF = 0x10, ROW_SCROLL = 0x40 };

struct {
    u8 scroll[3][8]{};  // each playfield's y scroll in bytes 0-1 and x scroll in bytes 4-5
    u8 control[8]{};    // ports 0x98-0x9f
    u8 sprite_control[16]{};
    u32 sprite_list_size = 0x800;
    u8 sprite_dma_idle = 0x80;
    u8 palette_bank = 0;
    bool raster_enable = true;
    u8 palette[0x1000]{};
} video;

M92Kind kind = M92Kind::normal;
Timer* sprite_dma_timer;

struct Playfield {
    Tilemap* narrow = nullptr;
    Tilemap* wide = nullptr;  // playfields 1 and 3
};
Playfield playfields[3];
Tilemap* rtypeleo_alt;  // R-Type Leo's playfield 1 at page 0xc000

u8 control_of(int pf) { return video.control[2 * pf]; }
u32 page_of(int pf) { return (control_of(pf) & PAGE) * 0x4000u; }
bool enabled(int pf) { return !(control_of(pf) & OFF); }
bool wide(int pf) { return pf != 1 && (control_of(pf) & WIDE); }

// The page that R-Type Leo's playfield 1 takes its tiles from: only 0x4000 and 0x8000 count.
u32 rtypeleo_page() {
    const u32 page = page_of(0);
    return page == 0x4000 || page == 0x8000 ? page : 0;
}

// A pair of pages runs on into the next 16 KB; the pair of page 0xc000 wraps round to page 0, as
// the RAM's address lines would, and stays inside the video RAM.
u32 vram_address(u32 page, u32 index) { return (page + 4 * index) & 0xffff; }

// Decodes four bytes: the code's low word, then colour and flags, with bit 7 of the last byte as
// code bit 16. Bytes 34 12 05 82 give code 0x11234, colour 5, split group 0 and the first of the
// two flips. Bit 0 of the last byte selects group 2 whatever bit 7 of the third says.
void tile_from(u32 address) {
    const u8 b2 = m92_vram_data[(address + 2) & 0xffff];
    const u8 b3 = m92_vram_data[(address + 3) & 0xffff];
    const u32 code = u32(bit(b3, 7)) << 16 |
                     make_word(m92_vram_data[(address + 1) & 0xffff], m92_vram_data[address]);
    const u32 group = bit(b3, 0) ? 2 : bit(b2, 7) ? 1 : 0;
    tile_info_set(0, code, b2 & 0x7f, tile_flips(bit(b3, 1), bit(b3, 2)) | TILEINFO_SPLIT(group));
}

template <int Pf>
void narrow_tile(u32 index) {
    const u32 page = Pf == 0 && kind == M92Kind::rtypeleo ? rtypeleo_page() : page_of(Pf);
    tile_from(vram_address(page, index));
}

template <int Pf>
void wide_tile(u32 index) {
    tile_from(vram_address(page_of(Pf), index));
}

void alt_tile(u32 index) { tile_from(vram_address(0xc000, index)); }

// Pens whose bit is set are left transparent in that half of a tile. The two tables differ only in
// bit 0 of the back masks: the bottom playfield draws its pen 0 there, so with it enabled the
// screen needs no fill first.
struct SplitMasks {
    u32 front;
    u32 back;
};
constexpr SplitMasks upper_masks[] = {{0xffff, 0x0001}, {0x00ff, 0xff01}, {0x0001, 0xffff}};
constexpr SplitMasks bottom_masks[] = {{0xffff, 0x0000}, {0x00ff, 0xff00}, {0x0001, 0xfffe}};

Tilemap* new_layer(tile_info_callback info, int columns, const SplitMasks (&masks)[3]) {
    Tilemap* layer = tilemap_new(info, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 8, 8, columns, 64);
    if (!layer) return nullptr;
    for (int group = 0; group < 3; ++group) {
        tilemap_set_split_masks(layer, group, masks[group].front, masks[group].back);
    }
    return layer;
}

void dirty_playfield(int pf) {
    tilemap_dirty_all(playfields[pf].narrow);
    tilemap_dirty_all(playfields[pf].wide);
}

void apply_enables(int pf) {
    const Playfield& layers = playfields[pf];
    const bool on = enabled(pf);
    tilemap_enable(layers.narrow, on && !wide(pf));
    if (layers.wide) tilemap_enable(layers.wide, on && wide(pf));
    if (pf == 0 && rtypeleo_alt) tilemap_enable(rtypeleo_alt, on);
}

// The layers' enables and the pages they read follow the control registers.
void after_load() {
    for (int pf = 0; pf < 3; ++pf) apply_enables(pf);
    // Tiles are cached by the layers, and a loaded state replaces the registers without passing
    // through m92_master_control_w, so everything is fetched again.
    tilemap_dirty_all(ALL_TILEMAPS);
}

void sprite_dma_done(int) {
    // The flag goes idle before the interrupt is raised, so a program that polls it from the
    // handler finds the copy finished; majtitl2 gets the flag alone.
    video.sprite_dma_idle = 0x80;
    if (kind != M92Kind::majtitl2) m92_sprite_interrupt();
}

// --- Drawing ------------------------------------------------------------------------------------

u16 scroll_word(int pf, int low) {
    return make_word(video.scroll[pf][low + 1], video.scroll[pf][low]);
}

int x_adjust(int pf) {
    constexpr int upright[3] = {0, 2, 4};
    constexpr int flipped[3] = {-25, -27, -29};
    return screen_flipped_x ? flipped[pf] : upright[pf];
}

// `extra` shifts the wide layer by 256 pixels against the narrow one. For playfield 3 upright with
// an x scroll of 100, the narrow layer gets 96 and the wide one 352.
void set_layer_scroll(Tilemap* layer, int pf, int extra) {
    if (!layer) return;
    const int adjust = x_adjust(pf);
    if (control_of(pf) & ROW_SCROLL) {
        tilemap_set_scroll_row_count(layer, 512);
        for (u32 row = 0; row < 512; ++row) {
            const u32 at = rowscroll_table[pf] + 2 * row;
            const int value = make_word(m92_vram_data[at + 1], m92_vram_data[at]);
            tilemap_set_row_xscroll(layer, int(row), value - adjust + extra);
        }
    } else {
        // Puts back the single row, since an earlier band or frame may have left 512 of them.
        tilemap_set_scroll_row_count(layer, 1);
        tilemap_set_row_xscroll(layer, 0, scroll_word(pf, 4) - adjust + extra);
    }
    tilemap_set_col_yscroll(layer, 0, scroll_word(pf, 0));
}

void m92_update_scroll() {
    for (int pf = 0; pf < 3; ++pf) {
        set_layer_scroll(playfields[pf].narrow, pf, 0);
        set_layer_scroll(playfields[pf].wide, pf, 256);
    }
    if (rtypeleo_alt) {
        tilemap_set_scroll_row_count(rtypeleo_alt, 1);
        tilemap_set_row_xscroll(rtypeleo_alt, 0, scroll_word(0, 4));
        tilemap_set_col_yscroll(rtypeleo_alt, 0, scroll_word(0, 0));
    }
}

Tilemap* playfield1_layer() {
    return kind == M92Kind::rtypeleo && page_of(0) == 0xc000 ? rtypeleo_alt : playfields[0].narrow;
}

// Each column of a sprite takes up an entry of the list: those after a wide sprite are skipped.
void m92_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const u32 size = std::min<u32>(video.sprite_list_size, 0x800);
    for (u32 offset = 0; offset < size;) {
        const u8* e = &buffered_spriteram[offset];
        const int y = e[0] | (e[1] & 1) << 8;
        const int x = e[6] | (e[7] & 1) << 8;
        // Heights and widths are 1, 2, 4 or 8 tiles of 16 pixels: 0x0a in this byte means two by
        // two.
        const int height = 1 << bits(e[1], 1, 2);
        const int width = 1 << bits(e[1], 3, 2);
        const u32 code = make_word(e[3], e[2]);
        const u32 color = e[4] & 0x7f;
        // Mask 2 stands for priority value 1, which the front halves write into the priority map,
        // so such a sprite is hidden behind them; mask 0 puts it above the playfields.
        const u32 mask = bit(e[4], 7) ? 0 : 2;
        const bool flip_x = bit(e[5], 0);
        const bool flip_y = bit(e[5], 1);
        // A flipped wide sprite starts at its right column and steps left: at width 2 its columns
        // lie at x and x - 16, the same span as unflipped.
        int sx = flip_x && width > 1 ? x : x - 16;
        const int sy = 496 - y;
        for (int c = 0; c < width; ++c) {
            // A column owns eight successive codes whatever the height, and is drawn from the
            // bottom up. At height 4 its codes run 3, 2, 1, 0, or 0 to 3 when flipped.
            int k = 8 * c + (flip_y ? 0 : height - 1);
            for (int r = 0; r < height; ++r) {
                if (screen_flipped_x) {
                    pdrawgfx(bitmap, Machine->gfx[1], code + u32(k), color, !flip_x, !flip_y,
                             496 - sx, 496 - (sy - 16 * r), clip, DRAW_PEN, 0, mask);
                } else {
                    pdrawgfx(bitmap, Machine->gfx[1], code + u32(k), color, flip_x, flip_y, sx,
                             sy - 16 * r, clip, DRAW_PEN, 0, mask);
                }
                k += flip_y ? 1 : -1;
            }
            sx += flip_x ? -16 : 16;
        }
        offset += 8 * u32(width);
    }
}

}  // namespace

void m92_set_kind(M92Kind k) { kind = k; }

// A write marks the tile in every layer whose page or pair of pages holds it. R-Type Leo's
// playfield 1 shows page 0xc000 through a layer of its own, its narrow layer reading page 0 then;
// the other playfields and its wide layer read that page as on every board.
void m92_vram_w(u32 offset, u8 data) {
    offset &= 0xffff;
    m92_vram_data[offset] = data;
    const u32 tile = (offset & 0x3fff) / 4;
    const u32 page = offset & 0xc000;
    const bool leo = kind == M92Kind::rtypeleo;
    if (leo && page == 0xc000) tilemap_dirty_tile(rtypeleo_alt, tile);
    for (int pf = 0; pf < 3; ++pf) {
        const u32 narrow_page = pf == 0 && leo ? rtypeleo_page() : page_of(pf);
        if (page == narrow_page) tilemap_dirty_tile(playfields[pf].narrow, tile);
        // The distance from the pair's first page, modulo 64 KB: with page 0xc000, a write at
        // 0x0010 is 0x4010 into the pair, tile 0x1004 of the wide layer.
        const u32 into_pair = (offset - page_of(pf)) & 0xffff;
        if (into_pair < 0x8000) tilemap_dirty_tile(playfields[pf].wide, into_pair / 4);
    }
}

void m92_pf1_scroll_w(u32 offset, u8 data) { video.scroll[0][offset & 7] = data; }
void m92_pf2_scroll_w(u32 offset, u8 data) { video.scroll[1][offset & 7] = data; }
void m92_pf3_scroll_w(u32 offset, u8 data) { video.scroll[2][offset & 7] = data; }

void m92_master_control_w(u32 offset, u8 data) {
    offset &= 7;
    const int pf = int(offset / 2);
    // The old page is kept for comparison because a change of page makes the playfield's cached
    // tiles stale; a change of width or enable is met by apply_enables. Offsets 6 and 7 belong to
    // no playfield, and odd ones are just stored.
    const u32 old_page = pf < 3 ? page_of(pf) : 0;
    video.control[offset] = data;
    if (offset % 2 != 0 || pf >= 3) return;
    if (page_of(pf) != old_page) dirty_playfield(pf);
    apply_enables(pf);
}

int m92_raster_irq_position() { return (video.control[7] << 8 | video.control[6]) - 128; }
bool m92_raster_enabled() { return video.raster_enable; }
u8 m92_sprite_dma_idle() { return video.sprite_dma_idle; }

void m92_spritecontrol_w(u32 offset, u8 data) {
    offset &= 15;
    video.sprite_control[offset] = data;
    if (offset == 4) {
        // The length comes from register 0 as it stands now, negated: 0xf0 there gives 16 entries,
        // 0x80 bytes. Register 0 therefore has to be written first. A value other than 8 selects
        // the full 256 entries.
        video.sprite_list_size = data == 8 ? 8 * ((0 - video.sprite_control[0]) & 0xffu) : 0x800;
    } else if (offset == 8) {
        // The list is buffered at once; the timer delays just the idle flag and the interrupt.
        spriteram_buffer_w();
        video.sprite_dma_idle = 0;
        timer_arm(sprite_dma_timer, sprite_dma_time);
    }
}

void m92_videocontrol_w(u32 offset, u8 data) {
    if (offset == 0) video.palette_bank = bit(data, 1) && kind != M92Kind::lethalth ? 1 : 0;
}

// The CPU sees one of the palette's two banks; a loaded state may hold any bank.
u32 palette_offset(u32 offset) { return (offset & 0x7ff) + 0x800u * (video.palette_bank & 1); }

u8 m92_paletteram_r(u32 offset) { return paletteram_r(palette_offset(offset)); }
void m92_paletteram_w(u32 offset, u8 data) {
    paletteram_xBBBBBGGGGGRRRRR_le_w(palette_offset(offset), data);
}

bool video_start_m92() {
    start_state("m92_video", video, video.scroll, video.control, video.sprite_control,
                video.sprite_list_size, video.sprite_dma_idle, video.palette_bank,
                video.raster_enable, video.palette);
    sprite_dma_timer = board_timer("m92_video", "sprite_dma", sprite_dma_done);
    // The palette lives in the saved struct, and paletteram has to point there before the CPU's
    // first palette access.
    paletteram = video.palette;
    playfields[0] = {new_layer(narrow_tile<0>, 64, upper_masks),
                     new_layer(wide_tile<0>, 128, upper_masks)};
    playfields[1] = {new_layer(narrow_tile<1>, 64, upper_masks), nullptr};
    playfields[2] = {new_layer(narrow_tile<2>, 64, bottom_masks),
                     new_layer(wide_tile<2>, 128, bottom_masks)};
    rtypeleo_alt = kind == M92Kind::rtypeleo ? new_layer(alt_tile, 64, upper_masks) : nullptr;
    if (!playfields[0].narrow || !playfields[0].wide || !playfields[1].narrow ||
        !playfields[2].narrow || !playfields[2].wide ||
        (kind == M92Kind::rtypeleo && !rtypeleo_alt)) {
        return false;
    }
    for (int pf = 0; pf < 3; ++pf) apply_enables(pf);
    ss_register_postload_func(after_load);
    return true;
}

// Draws the band of the clip with the scrolls of the moment. The raster interrupt can be switched
// off with F1, but only while debugging.
void video_update_m92(Bitmap* bitmap, const Rectangle* clip) {
    if (run_options.debug && input_code_pressed_once(KEY_F1)) {
        video.raster_enable = !video.raster_enable;
        ui_popup_message(video.raster_enable ? "Raster IRQ enabled" : "Raster IRQ disabled");
    }
    m92_update_scroll();
    bitmap_fill(priority_map, 0, clip);
    if (enabled(2)) {
        tilemap_render(bitmap, clip, playfields[2].wide, TILEMAP_BACK, 0);
        tilemap_render(bitmap, clip, playfields[2].narrow, TILEMAP_BACK, 0);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    // Back halves go from playfield 3 up to 1, then the front halves in the same order, so a front
    // half covers the back halves of the playfields above it.
    tilemap_render(bitmap, clip, playfields[1].narrow, TILEMAP_BACK, 0);
    tilemap_render(bitmap, clip, playfields[0].wide, TILEMAP_BACK, 0);
    tilemap_render(bitmap, clip, playfield1_layer(), TILEMAP_BACK, 0);

    tilemap_render(bitmap, clip, playfields[2].wide, TILEMAP_FRONT, 1);
    tilemap_render(bitmap, clip, playfields[2].narrow, TILEMAP_FRONT, 1);
    tilemap_render(bitmap, clip, playfields[1].narrow, TILEMAP_FRONT, 1);
    tilemap_render(bitmap, clip, playfields[0].wide, TILEMAP_FRONT, 1);
    tilemap_render(bitmap, clip, playfield1_layer(), TILEMAP_FRONT, 1);
    m92_draw_sprites(bitmap, clip);
}

}  // namespace vesk
