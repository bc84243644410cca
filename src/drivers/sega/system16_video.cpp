// The tile planes and palette of the System 16 family. A 128 x 64 plane is four pages of tile RAM
// side by side; the board's program says which page stands in each quadrant, so a write to tile
// RAM reaches every quadrant that shows its page. A tile's high bits give its priority category,
// which decides whether it is drawn behind or in front of the other plane and which sprites it
// hides: the priority map bits written here are what the sprites test.
#include "drivers/sega/system16_video.h"

namespace vesk::system16 {

Video video;
Picture picture;

namespace {
constexpr GraphicsLayout sys16_charlayout = planar_layout(8, 3, TopPlane::last);
}  // namespace

const GraphicsDecodeEntry sys16_gfxdecodeinfo[1] = {
    {REGION_TYPE_GFX1, 0, &sys16_charlayout, 0, 1024},
};
Setup setup;
MappedRam<u16> sys16_tileram;
MappedRam<u16> sys16_textram;
MappedRam<u16> sys16_spriteram;
MappedRam<u16> paletteram;

namespace {

constexpr u32 page_words = 0x800;

struct Planes {
    Tilemap* background = nullptr;
    Tilemap* foreground = nullptr;
    Tilemap* text = nullptr;
    Tilemap* background2 = nullptr;
    Tilemap* foreground2 = nullptr;
    // What the planes were last drawn with, to find what changed.
    std::array<std::array<int, 4>, 4> shown_pages{};
    u32 shown_bank0 = ~0u;
    u32 shown_bank1 = ~0u;
} planes;

// The four 64 x 32 pages of a plane, two across and two down.
u32 sys16_bg_map(u32 col, u32 row, u32, u32) {
    const u32 quadrant = (row >= 32 ? 2 : 0) + (col >= 64 ? 1 : 0);
    return quadrant * page_words + (row & 31) * 64 + (col & 63);
}

u32 sys16_text_map(u32 col, u32 row, u32, u32) { return col + row * 64 + 24; }

// The page of tile RAM that a quadrant's page number shows. Space Harrier and Enduro Racer have
// half the RAM, eight pages, and decode three bits of the number: pages 8-15 show 0-7 again.
u32 ram_page(u32 page) {
    const u32 pages = std::max(1u, sys16_tileram.count() / page_words);
    return (page & 15) % pages;
}

u16 plane_word(const std::array<u8, 4>& pages, u32 index) {
    const u32 page = ram_page(pages[(index >> 11) & 3]);
    return sys16_tileram[page * page_words + (index & (page_words - 1))];
}

u32 tile_color(u16 word) {
    switch (video.layers.textmode) {
    case 0: return bits(word, 6, 7);
    case 1: return bits(word, 5, 7);
    default: return 0x380 | (word >> 6);
    }
}

// The element of a plane's tile: one of two banks of 4096, chosen by one bit of the word.
void set_plane_tile(u16 word, u32 bank_switch) {
    const Layers& layers = video.layers;
    const u32 bank = (word & bank_switch) ? layers.tile_bank1 : layers.tile_bank0;
    tile_info_set(0, bank * 4096 + (word & 0xfff), tile_color(word));
}

bool high_byte_at_least(u16 word, u32 threshold) { return (word & 0xff00u) >= threshold; }

void background_tile(u32 index) {
    const Layers& layers = video.layers;
    const u16 word = plane_word(layers.bg_page, index);
    set_plane_tile(word, layers.tilebank_switch);
    switch (layers.bg_priority_mode) {
    case 1: tile_info.priority = bit(word, 15); break;
    case 2: tile_info.priority = high_byte_at_least(word, layers.bg_priority_value); break;
    case 3:
        tile_info.priority = bit(word, 15) ? 2 : high_byte_at_least(word, layers.bg_priority_value);
        break;
    default: tile_info.priority = 0;
    }
}

void foreground_tile(u32 index) {
    const Layers& layers = video.layers;
    const u16 word = plane_word(layers.fg_page, index);
    set_plane_tile(word, layers.tilebank_switch);
    if (layers.fg_priority_mode == 3) {
        tile_info.priority = high_byte_at_least(word, layers.fg_priority_value);
    } else {
        tile_info.priority = layers.fg_priority_mode < 0 ? 0 : bit(word, 15);
    }
}

void background2_tile(u32 index) {
    set_plane_tile(plane_word(video.layers.bg2_page, index), 0x1000);
    tile_info.priority = 0;
}

void foreground2_tile(u32 index) {
    const u16 word = plane_word(video.layers.fg2_page, index);
    set_plane_tile(word, 0x1000);
    tile_info.priority = high_byte_at_least(word, video.layers.fg_priority_value);
}

void text_tile(u32 index) {
    const Layers& layers = video.layers;
    const u16 word = sys16_textram[index];
    const u32 base = layers.tile_bank0 * 4096;
    switch (layers.textmode) {
    case 0: tile_info_set(0, (word & 0x1ff) + base, bits(word, 9, 3)); break;
    case 1: tile_info_set(0, (word & 0xff) + base, bits(word, 8, 3)); break;
    default: tile_info_set(0, (word & 0x1ff) + base, 0x380 + bits(word, 9, 3));
    }
    const u32 high = word >> 8;
    tile_info.priority = 0;
    if (layers.textlayer_lo_min <= high && high <= layers.textlayer_lo_max) tile_info.priority = 1;
    if (layers.textlayer_hi_min <= high && high <= layers.textlayer_hi_max) tile_info.priority = 0;
}

struct PlaneSlot {
    Tilemap* Planes::*tilemap;
    std::array<u8, 4> Layers::*pages;
};

constexpr PlaneSlot large_planes[] = {
    {&Planes::background, &Layers::bg_page},
    {&Planes::foreground, &Layers::fg_page},
    {&Planes::background2, &Layers::bg2_page},
    {&Planes::foreground2, &Layers::fg2_page},
};

int large_plane_count() { return video.layers.second_layers ? 4 : 2; }

void dirty_large_planes() {
    for (int plane = 0; plane < large_plane_count(); ++plane) {
        tilemap_dirty_all(planes.*large_planes[plane].tilemap);
    }
}

// A new bank redraws every plane that uses it; a new page only its quadrant.
void sys16_refresh_tilemaps() {
    const Layers& layers = video.layers;
    const bool bank0_changed = layers.tile_bank0 != planes.shown_bank0;
    const bool bank1_changed = layers.tile_bank1 != planes.shown_bank1;
    planes.shown_bank0 = layers.tile_bank0;
    planes.shown_bank1 = layers.tile_bank1;
    if (bank0_changed) tilemap_dirty_all(planes.text);
    if (bank0_changed || bank1_changed) {
        dirty_large_planes();
        return;
    }
    for (int plane = 0; plane < large_plane_count(); ++plane) {
        const PlaneSlot slot = large_planes[plane];
        for (u32 quadrant = 0; quadrant < 4; ++quadrant) {
            const int page = (layers.*slot.pages)[quadrant] & 15;
            int& shown = planes.shown_pages[plane][quadrant];
            if (shown == page) continue;
            shown = page;
            for (u32 tile = 0; tile < page_words; ++tile) {
                tilemap_dirty_tile(planes.*slot.tilemap, quadrant * page_words + tile);
            }
        }
    }
}

// The x scroll of one plane, with its optional row-scroll table, and likewise y.
void plane_scroll(Tilemap* tilemap, int xoffset, int scrollx, int scrolly, int rowscroll,
                  int colscroll) {
    if (rowscroll >= 0 && u32(scrollx & 0xff00) == setup.rowscroll_scroll) {
        tilemap_set_scroll_row_count(tilemap, 64);
        for (u32 i = 0; i <= 28; ++i) {
            const u32 row = (((scrolly >> 3) & 63) + 32 + i) & 63;
            tilemap_set_row_xscroll(tilemap, int(row),
                                    xoffset - 320 - (sys16_textram[u32(rowscroll) + i] & 0x3ff));
        }
    } else {
        if (rowscroll >= 0) tilemap_set_scroll_row_count(tilemap, 1);
        tilemap_set_row_xscroll(tilemap, 0, xoffset - scrollx - 320);
    }
    if (colscroll >= 0 && u32(scrolly & 0xff00) == setup.rowscroll_scroll) {
        tilemap_set_scroll_col_count(tilemap, 128);
        for (u32 i = 0; i <= 40; ++i) {
            const u32 col = (89 - ((scrollx >> 3) & 127) + i) & 127;
            tilemap_set_col_yscroll(
                tilemap, int(col), (sys16_textram[u32(colscroll) + ((i + 24) >> 1)] & 0x3ff) - 256);
        }
    } else {
        if (colscroll >= 0) tilemap_set_scroll_col_count(tilemap, 1);
        tilemap_set_col_yscroll(tilemap, 0, scrolly - 256);
    }
}

void sys16_update_scroll() {
    const Layers& l = video.layers;
    plane_scroll(planes.background, l.bg_xoffset, l.bg_scrollx, l.bg_scrolly, setup.bg_rowscroll,
                 setup.bg_colscroll);
    plane_scroll(planes.foreground, l.fg_xoffset, l.fg_scrollx, l.fg_scrolly, setup.fg_rowscroll,
                 setup.fg_colscroll);
}

// System 18: a row-scroll word with bit 15 set shows that row from the second plane instead.
void pair_scroll(Tilemap* first, Tilemap* second, int xoffset, int x1, int y1, int x2, int y2,
                 int table) {
    if (table >= 0) {
        for (u32 i = 0; i <= 28; ++i) {
            const int word = sys16_textram[u32(table) + i];
            const int source1 = (x1 & 0xff00) == 0x8000 ? word : x1;
            const int source2 = (x2 & 0xff00) == 0x8000 ? word : x2;
            const int row1 = int((i + ((y1 >> 3) & 63) + 32) & 63);
            const int row2 = int((i + ((y2 >> 3) & 63) + 32) & 63);
            if (word & 0x8000) {
                tilemap_set_row_xscroll(first, row1, TILE_LINE_DISABLED);
                tilemap_set_row_xscroll(second, row2, xoffset - 320 - (source2 & 0x3ff));
            } else {
                tilemap_set_row_xscroll(first, row1, xoffset - 320 - (source1 & 0x3ff));
                tilemap_set_row_xscroll(second, row2, TILE_LINE_DISABLED);
            }
        }
    } else {
        tilemap_set_row_xscroll(first, 0, xoffset - 320 - (x1 & 0x3ff));
        tilemap_set_row_xscroll(second, 0, xoffset - 320 - (x2 & 0x3ff));
    }
    tilemap_set_col_yscroll(first, 0, y1 - 256);
    tilemap_set_col_yscroll(second, 0, y2 - 256);
}

void sys18_update_scroll() {
    const Layers& l = video.layers;
    pair_scroll(planes.background, planes.background2, l.bg_xoffset, l.bg_scrollx, l.bg_scrolly,
                l.bg2_scrollx, l.bg2_scrolly, setup.bg_rowscroll);
    pair_scroll(planes.foreground, planes.foreground2, l.fg_xoffset, l.fg_scrollx, l.fg_scrolly,
                l.fg2_scrollx, l.fg2_scrolly, setup.fg_rowscroll);
    tilemap_enable(planes.background2, l.bg2_active);
    tilemap_enable(planes.foreground2, l.fg2_active);
}

Tilemap* large_plane(tile_info_callback tile, bool transparent) {
    Tilemap* const tilemap = tilemap_new(
        tile, sys16_bg_map, transparent ? TILEMAP_TYPE_PEN : TILEMAP_TYPE_OPAQUE, 8, 8, 128, 64);
    if (tilemap && transparent) tilemap_set_clear_pen(tilemap, 0);
    return tilemap;
}

void after_state_load() {
    planes.shown_bank0 = ~0u;
    planes.shown_bank1 = ~0u;
    tilemap_dirty_all(ALL_TILEMAPS);
}

Tilemap* tilemap_of(Plane plane) {
    switch (plane) {
    case Plane::background: return planes.background;
    case Plane::foreground: return planes.foreground;
    case Plane::text: return planes.text;
    case Plane::background2: return planes.background2;
    case Plane::foreground2: return planes.foreground2;
    }
    return nullptr;
}

}  // namespace

// --- Video RAM ----------------------------------------------------------------------------------

u16 sys16_tileram_r(u32 offset, u16) { return sys16_tileram[offset]; }

void sys16_tileram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = sys16_tileram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    // A quadrant that shows the page under another number shows this word too.
    const u32 page = ram_page(offset >> 11);
    const u32 tile = offset & (page_words - 1);
    for (int plane = 0; plane < large_plane_count(); ++plane) {
        const PlaneSlot slot = large_planes[plane];
        for (u32 quadrant = 0; quadrant < 4; ++quadrant) {
            if (ram_page((video.layers.*slot.pages)[quadrant]) != page) continue;
            tilemap_dirty_tile(planes.*slot.tilemap, quadrant * page_words + tile);
        }
    }
}

u16 sys16_textram_r(u32 offset, u16) { return sys16_textram[offset]; }

void sys16_textram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = sys16_textram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(planes.text, offset % sys16_textram.count());
}

u16 sys16_paletteram_r(u32 offset, u16) { return paletteram[offset]; }

// Four bits a gun, with a fifth (and a sixth for green) from the word's high bits in modes 0 and
// 1: the resistor network gives green one more step than red and blue.
void sys16_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 color = offset % paletteram.count();
    u16& word = paletteram[color];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before || color >= Machine->pens.size()) return;
    const u16 w = word;
    u32 red = bits(w, 0, 4) * 2;
    u32 green = bits(w, 4, 4) * 4;
    u32 blue = bits(w, 8, 4) * 2;
    if (video.layers.palette_mode == 0) {
        red += bit(w, 12);
        green += 2 * bit(w, 13) + bit(w, 15);
        blue += bit(w, 14);
    } else if (video.layers.palette_mode == 1) {
        red += bit(w, 12);
        green += 2 * bit(w, 14) + bit(w, 15);
        blue += bit(w, 13);
    }
    palette_set_color(color, u8(red << 3 | red >> 2), u8(green << 2 | green >> 4),
                      u8(blue << 3 | blue >> 2));
}

void set_pages(std::array<u8, 4>& pages, u16 word, std::array<int, 4> quadrant_of_nibble) {
    for (int nibble = 0; nibble < 4; ++nibble) {
        pages[quadrant_of_nibble[nibble] & 3] = u8(bits(word, 12 - 4 * nibble, 4));
    }
}

// --- Starting ---------------------------------------------------------------------------------

bool video_start_system16() {
    start_state("system16_video", picture, picture.refresh_enable);
    ss_register_postload_func(after_state_load);
    planes = {};
    planes.shown_pages = {{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
    planes.background = large_plane(background_tile, setup.bg_transparent);
    planes.foreground = large_plane(foreground_tile, true);
    planes.text = tilemap_new(text_tile, sys16_text_map, TILEMAP_TYPE_PEN, 8, 8, 40, 28);
    if (!planes.background || !planes.foreground || !planes.text) return false;
    tilemap_set_clear_pen(planes.text, 0);
    for (u32 color = 0; color < Machine->pens.size(); ++color) {
        palette_set_color(color, 0, 0, 0);
    }
    return true;
}

bool video_start_with_second_planes(bool background2_transparent) {
    setup.bg_transparent = true;
    if (!video_start_system16()) return false;
    planes.background2 = large_plane(background2_tile, background2_transparent);
    planes.foreground2 = large_plane(foreground2_tile, true);
    return planes.background2 && planes.foreground2;
}

bool video_start_system18() { return video_start_with_second_planes(false); }

bool video_start_hangon() {
    setup.bg_transparent = true;
    return video_start_system16();
}

// --- Drawing ------------------------------------------------------------------------------------

void prepare_frame(bool system18_scroll) {
    if (video.update_proc) video.update_proc();
    sys16_refresh_tilemaps();
    Layers& l = video.layers;
    if (l.second_layers) {
        // System 18 and After Burner: the row-scroll tables give rows of 64 scroll values.
        const int fg_rows = setup.fg_rowscroll >= 0 ? 64 : 1;
        const int bg_rows = setup.bg_rowscroll >= 0 ? 64 : 1;
        tilemap_set_scroll_row_count(planes.foreground, fg_rows);
        tilemap_set_scroll_row_count(planes.foreground2, fg_rows);
        tilemap_set_scroll_row_count(planes.background, bg_rows);
        tilemap_set_scroll_row_count(planes.background2, bg_rows);
    }
    if (system18_scroll) {
        sys18_update_scroll();
    } else {
        sys16_update_scroll();
    }
}

void draw_plane(Bitmap* bitmap, const Rectangle* clip, Plane plane, u32 flags, u32 priority) {
    if (Tilemap* const tilemap = tilemap_of(plane)) {
        tilemap_render(bitmap, clip, tilemap, flags, priority);
    }
}

namespace {

// Whether the board's map gave the video its RAM; the sets known only by their program have none.
bool has_video_ram() {
    return sys16_tileram.base && sys16_textram.base && sys16_tileram.size && sys16_textram.size;
}

}  // namespace

void video_update_system16(Bitmap* bitmap, const Rectangle* clip) {
    if (!has_video_ram()) {
        bitmap_fill(bitmap, palette_black_pen(), clip);
        return;
    }
    if (!picture.refresh_enable) return;
    prepare_frame(false);
    const Layers& l = video.layers;
    bitmap_fill(priority_map, 0, clip);
    draw_plane(bitmap, clip, Plane::background, TILEMAP_IGNORE_TRANSPARENCY | 0, 0);
    if (l.bg_priority_mode != 0) {
        draw_plane(bitmap, clip, Plane::background, TILEMAP_IGNORE_TRANSPARENCY | 1, 0);
    }
    if (l.bg_priority_mode == 1 || l.bg_priority_mode == 2) {
        draw_plane(bitmap, clip, Plane::background, 1, l.bg_priority_mode == 2 ? 1 : 3);
    }
    draw_plane(bitmap, clip, Plane::foreground, 0, 3);
    draw_plane(bitmap, clip, Plane::foreground, 1, 7);
    if (l.textlayer_lo_max != 0) draw_plane(bitmap, clip, Plane::text, 1, 7);
    draw_plane(bitmap, clip, Plane::text, 0, 15);
    sys16_draw_sprites(bitmap, clip, false);
}

void video_update_system18(Bitmap* bitmap, const Rectangle* clip) {
    if (!has_video_ram() || !picture.refresh_enable) return;
    prepare_frame(true);
    const Layers& l = video.layers;
    bitmap_fill(priority_map, 0, clip);
    // The first pen lies under both backgrounds. Each row-scroll word gives its row to one
    // background or the other, but each counts its rows from its own y scroll: when the two lie
    // other than a multiple of eight lines apart, a line can fall in a row that the first gives
    // up and, in the second, in one kept for the first. Such a line shows neither.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    if (l.bg2_active) draw_plane(bitmap, clip, Plane::background2, 0, 0);
    for (u32 category = 0; category < 3; ++category) {
        draw_plane(bitmap, clip, Plane::background, TILEMAP_IGNORE_TRANSPARENCY | category, 0);
    }
    draw_plane(bitmap, clip, Plane::background, 1, 1);
    draw_plane(bitmap, clip, Plane::background, 2, 3);
    if (l.fg2_active) draw_plane(bitmap, clip, Plane::foreground2, 0, 3);
    draw_plane(bitmap, clip, Plane::foreground, 0, 3);
    if (l.fg2_active) draw_plane(bitmap, clip, Plane::foreground2, 1, 7);
    draw_plane(bitmap, clip, Plane::foreground, 1, 7);
    draw_plane(bitmap, clip, Plane::text, 1, 7);
    draw_plane(bitmap, clip, Plane::text, 0, 15);
    sys16_draw_sprites(bitmap, clip, false);
}

}  // namespace vesk::system16
