// A scrolling background and a fixed foreground of 32 x 26 characters. All of the board's RAM comes
// in two pages, one for each player.
#include "drivers/amstar/phoenix_video.h"

#include "drivers/amstar/phoenix_audio.h"

namespace vesk {

MappedRam<u8> phoenix_videoram_copy;

namespace {

// Each half of a page begins with a layer's codes, and the rest of it is work RAM.
constexpr u32 background_start = 0x800;
constexpr u32 shown_tiles = 0x340;

constexpr int cabinet_port = 3;

Tilemap* background;
Tilemap* foreground;

struct {
    u8 pages[2][0x1000]{};
    bool second_page = false;
    bool cocktail_flip = false;
    u8 palette_bank = 0;
    u8 scroll = 0;

    u8 (&page())[0x1000] { return pages[second_page]; }
} video;

// A code's top three bits are also its colour.
void set_tile(int set, u8 code, u32 flags) {
    tile_info_set(set, code, bits(video.palette_bank, 0, 2) << 3 | code >> 5, flags);
}

void background_tile(u32 index) { set_tile(0, video.page()[background_start + index], 0); }

void foreground_tile(u32 index) {
    set_tile(1, video.page()[index], index % 32 == 0 ? TILEINFO_OPAQUE : 0);
}

void select_page(bool second) {
    if (second == video.second_page) return;
    video.second_page = second;
    video.cocktail_flip = second && bit(input_port_read(cabinet_port), 0);
    tilemap_dirty_all(ALL_TILEMAPS);
}

void select_palette_bank(u8 bank) {
    if (std::exchange(video.palette_bank, bank) != bank) tilemap_dirty_all(ALL_TILEMAPS);
}

}  // namespace

// The PROMs' address is the bank, the layer, the pixel and the code's colour, from the top down.
void phoenix_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 color = 0; color < 256; ++color) {
        const auto gun = [&](unsigned n) {
            return u8(0x55 * bit(prom[color], n) + 0xaa * bit(prom[256 + color], n));
        };
        palette_set_color(color, gun(0), gun(2), gun(1));
    }
    const size_t layer_pens = colortable.size() / 2;
    for (u32 pen = 0; pen < layer_pens; ++pen) {
        colortable[pen] = bits(pen, 5, 2) << 6 | bits(pen, 0, 2) << 3 | bits(pen, 2, 3);
        colortable[layer_pens + pen] = colortable[pen] | 0x20;
    }
}

bool phoenix_video_start() {
    start_state("phoenix_video", video, video.pages, video.second_page, video.cocktail_flip,
                video.palette_bank, video.scroll);
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!foreground || !background) return false;

    // Flipped, a layer turns across all 256 x 256 of its tiles: the offsets bring it back onto the
    // mirror across the dots and lines the screen shows (Survival shows all 256 dots of a line).
    tilemap_set_clear_pen(foreground, 0);
    const Rectangle& shown = Machine->visible_area;
    for (Tilemap* layer : {foreground, background}) {
        tilemap_set_xscroll_offset(layer, 0, 255 - shown.max_x);
        tilemap_set_yscroll_offset(layer, 0, 255 - shown.max_y);
    }
    return true;
}

void phoenix_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, video.cocktail_flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background, 0, video.scroll);
    tilemap_render(bitmap, clip, background);
    tilemap_render(bitmap, clip, foreground);
}

u8 phoenix_videoram_r(u32 offset) { return wrapped(video.page(), offset); }

// The copy is where opcode fetches look.
void phoenix_videoram_w(u32 offset, u8 data) {
    wrapped(video.page(), offset) = data;
    phoenix_videoram_copy[offset] = data;
    const u32 tile = offset % background_start;
    if (tile < shown_tiles)
        tilemap_dirty_tile(offset < background_start ? foreground : background, tile);
}

void phoenix_videoreg_w(u32, u8 data) {
    select_page(bit(data, 0));
    select_palette_bank(bit(data, 1));
}

// The upper six bits also put a question to the protection, whose answers are not known.
void pleiads_videoreg_w(u32 offset, u8 data) {
    select_page(bit(data, 0));
    const u8 bank = bits(~data, 1, 2);
    if (bank != video.palette_bank) error_log_printf("Palette: %02X\n", bits(data, 1, 2));
    select_palette_bank(bank);
    pleiads_sound_control_c_w(offset, data);
}

void phoenix_scroll_w(u32, u8 data) { video.scroll = data; }

u8 phoenix_input_port_0_r(u32) {
    constexpr u8 coin_and_starts = 0x07;
    const u8 first = u8(input_port_read(0));
    if (!video.cocktail_flip) return first;
    return (first & coin_and_starts) | (input_port_read(1) & ~coin_and_starts);
}

}  // namespace vesk
