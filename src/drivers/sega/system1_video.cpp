// The video of Sega's System 1 boards. The background is 32 x 32 tiles that scroll as a whole (row
// by row on the Choplifter board, in four pages on the paged board); the foreground is fixed. Each
// tile word's bit 11 lifts it above the sprites. The sprites are no tiles: each of their lines
// starts at an address of the sprite ROM and runs, two pixels a byte, until a pixel of value 15.
// While it draws them the hardware keeps a map of which sprite last covered each pixel, and marks
// in one collision RAM the pairs of sprites that overlap and in another the sprites that touched a
// background tile with its collision bit.
#include "drivers/sega/system1_video.h"

#include <algorithm>

#include "drivers/common/sprites.h"

namespace vesk {

MappedRam<u8> system1_backgroundram;
MappedRam<u8> system1_foregroundram;
MappedRam<u8> system1_scrolly_reg;
MappedRam<u8> system1_scrollx_reg;
MappedRam<u8> system1_bgcollisionram;
MappedRam<u8> system1_sprcollisionram;
MappedRam<u8> chplft_scrollram;

namespace {

constexpr int screen_size = 256;
constexpr u8 no_sprite = 0xff;
constexpr u8 collided = 0xff;
constexpr u8 collision_cleared = 0x7e;

struct {
    u8 videomode = 0;
    u8 chplft_rowscroll[32]{};
    u8 wbml_bank = 0;
    u8 wbml_bank_latch = 0;
    u8 wbml_paged_videoram[0x4000]{};
    int background_mode = 0;
    int bg_scrollx = 0;
    int bg_scrolly = 0;
} video;

// Not saved: each frame's sprites start from a clear map, and a loaded state redraws the whole
// background.
struct {
    u8 spritemap[screen_size * screen_size]{};
    Bitmap* background = nullptr;
    bool bg_dirty[1024]{};
    bool background_flipped = false;
    std::span<const u8> color_prom;
    std::span<const u8> sprite_rom;
    int sprite_x_offset = 1;
} frame;

// A tile word, low byte first: code bits 0-10 (bits 5-10 are also its colour), bit 11 priority,
// bit 12 the background's collision bit, bit 15 code bit 11.
u32 tile_word(const MappedRam<u8>& ram, u32 tile) { return ram[2 * tile] | ram[2 * tile + 1] << 8; }
u32 tile_code(u32 word) { return (word & 0x7ff) | (word >> 4 & 0x800); }
u32 tile_color(u32 word) { return (word & 0x7ff) >> 5; }
bool tile_in_front(u32 word) { return bit(word, 11); }

bool flipped() { return screen_flipped_x != 0; }

}  // namespace

// --- Colours -------------------------------------------------------------------------------------

// The later boards look each gun up in a PROM of their own; the others read the byte as BBGGGRRR.
void palette_init_system1(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    frame.color_prom = prom.size() >= 0x300 ? prom : std::span<const u8>{};
}

namespace {

constexpr u8 three_bits_to_eight(u32 v) { return u8(v << 5 | v << 2 | v >> 1); }

Rgb system1_color(u8 data) {
    if (!frame.color_prom.empty()) {
        return {four_bit_gun(frame.color_prom[data]), four_bit_gun(frame.color_prom[0x100 + data]),
                four_bit_gun(frame.color_prom[0x200 + data])};
    }
    const u32 blue = data >> 6;
    return {three_bits_to_eight(data & 7), three_bits_to_eight(data >> 3 & 7),
            three_bits_to_eight(blue ? 2 * blue + 1 : 0)};
}

}  // namespace

void system1_backgroundram_w(u32 offset, u8 data) {
    system1_backgroundram[offset] = data;
    frame.bg_dirty[offset / 2 % 1024] = true;
}

void system1_paletteram_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    palette_set_color(offset, system1_color(data));
}

// --- Registers -----------------------------------------------------------------------------------

// The program clears a collision byte by writing anything to it.
void system1_bgcollision_reset_w(u32 offset, u8) {
    system1_bgcollisionram[offset] = collision_cleared;
}
void system1_sprcollision_reset_w(u32 offset, u8) {
    system1_sprcollisionram[offset] = collision_cleared;
}

// Each row's scroll is a pair of bytes: bits 1-7 of the first and bit 0 of the second.
void chplft_scrollram_w(u32 offset, u8 data) {
    chplft_scrollram[offset] = data;
    const u32 row = offset / 2 % 32;
    video.chplft_rowscroll[row] =
        u8(chplft_scrollram[2 * row] >> 1 | (chplft_scrollram[2 * row + 1] & 1) << 7);
}

// Bit 0 the coin counter, bit 4 blanks the screen, bit 7 turns it over.
void system1_videomode_w(u32, u8 data) {
    if (data & 0x6e) error_log_printf("videomode = %02x\n", data);
    coin_counter_update(0, bit(data, 0));
    video.videomode = data;
    screen_flip_set(bit(data, 7));
}

u8 system1_videomode_r(u32) { return video.videomode; }

void wbml_bank_latch_w(u32, u8 data) {
    video.wbml_bank_latch = data;
    video.wbml_bank = data >> 1 & 3;
}

u8 wbml_bank_latch_r(u32) { return video.wbml_bank_latch; }

u8 wbml_paged_videoram_r(u32 offset) {
    return wrapped(video.wbml_paged_videoram, (video.wbml_bank & 3u) * 0x1000 + (offset & 0xfff));
}

void wbml_paged_videoram_w(u32 offset, u8 data) {
    wrapped(video.wbml_paged_videoram, (video.wbml_bank & 3u) * 0x1000 + (offset & 0xfff)) = data;
}

void system1_set_background_mode(int mode) { video.background_mode = mode; }

// --- Start ---------------------------------------------------------------------------------------

namespace {
void redraw_background() { std::ranges::fill(frame.bg_dirty, true); }
}  // namespace

bool video_start_system1() {
    start_state("system1_video", video, video.videomode, video.chplft_rowscroll, video.wbml_bank,
                video.wbml_bank_latch, video.wbml_paged_videoram);
    ss_register_postload_func(redraw_background);
    redraw_background();
    frame.sprite_rom = region_bytes(REGION_TYPE_GFX2);
    if (frame.sprite_rom.empty()) return false;
    // The paged board's sprites stand seven pixels further to the right.
    const std::string_view game = Machine->game->name;
    const std::string_view parent = Machine->game->parent_name;
    frame.sprite_x_offset = game == "wbml" || parent == "wbml" ? 15 : 1;
    frame.background =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return frame.background != nullptr;
}

// --- Sprites -------------------------------------------------------------------------------------

namespace {

struct SpritePixel {
    int x;  // as the board counts, before any flip
    int y;
    int plot_x;  // where it goes on the screen
    int plot_y;
};

void plot_sprite_pixel(Bitmap* bitmap, const Rectangle& clip, u32 sprite, const SpritePixel& at,
                       u32 value) {
    if (at.x < 0 || at.x >= screen_size || at.y < 0 || at.y >= screen_size) return;
    u8& owner = frame.spritemap[at.y * screen_size + at.x];
    if (owner != no_sprite) system1_sprcollisionram[sprite * 32 + owner] = collided;
    owner = u8(sprite);
    if (clip.contains(at.plot_x, at.plot_y)) {
        bitmap->put_pixel(at.plot_x, at.plot_y, Machine->colortable_pens[16 * sprite + value]);
    }
    if (video.background_mode != 0) return;
    const u32 row = u32(at.y - video.bg_scrolly) & 0xff;
    const u32 column = u32(at.x - video.bg_scrollx) & 0xff;
    if (bit(tile_word(system1_backgroundram, (row >> 3) * 32 + (column >> 3)), 12)) {
        system1_bgcollisionram[0x20 + sprite] = collided;
    }
}

// Sixteen bytes: top and bottom line, x in half pixels with the ROM bank in its high bits, the
// signed step from one line's address to the next, and the address before the first line.
void draw_sprite(Bitmap* bitmap, const Rectangle& clip, std::span<const u8, 16> entry, u32 sprite) {
    const int top = entry[0];
    const int bottom = entry[1];
    if (bottom == 0 || bottom <= top) return;
    const std::span<const u8> rom = frame.sprite_rom;
    const u32 bank = bit(entry[3], 7) + 2 * bit(entry[3], 6);
    const u32 bank_offset = (bank * 0x8000) & u32(rom.size() - 1);
    const int sx = int((entry[2] | entry[3] << 8) & 0x1ff) + frame.sprite_x_offset;
    const u16 step = u16(entry[4] | entry[5] << 8);
    u16 address = u16(entry[6] | entry[7] << 8);
    const bool flip = flipped();
    const int first_x = sx / 2;
    // Flipped, a pixel goes to the mirror of its place across the screen's 256 columns, so that
    // every column of the flipped screen can show a sprite as every column of the upright one can.
    const int first_plot_x = flip ? 255 - first_x : first_x;

    for (int line = 0; line < bottom - top; ++line) {
        address = u16(address + step);
        const bool backward = bit(address, 15);
        const int y = top + 1 + line;
        const int plot_y = flip ? 257 - bottom + line : y;
        u16 at = address;
        // A line ends at a pixel of 15. Where the ROM holds none the line buffer still ends at
        // the screen's right edge, past which no pixel can be drawn or collide.
        for (int x = first_x; x < screen_size; x += 2) {
            const u8 byte = wrapped(rom, bank_offset + (at & 0x7fff));
            at = u16(backward ? at - 1 : at + 1);
            const u32 pixels[2] = {backward ? byte & 15u : byte >> 4u,
                                   backward ? byte >> 4u : byte & 15u};
            bool ended = false;
            for (int half = 0; half < 2 && !ended; ++half) {
                const u32 value = pixels[half];
                ended = value == 15;
                if (ended || value == 0) continue;
                const int offset = x - first_x + half;
                plot_sprite_pixel(
                    bitmap, clip, sprite,
                    {x + half, y, flip ? first_plot_x - offset : first_plot_x + offset, plot_y},
                    value);
            }
            if (ended) break;
        }
    }
}

// In order, so that a later sprite covers an earlier one and its collision row names those.
void draw_sprites(Bitmap* bitmap, const Rectangle& clip) {
    std::ranges::fill(frame.spritemap, no_sprite);
    walk_sprites<16>(std::span<const u8>(spriteram, spriteram_size),
                     [&](std::span<const u8, 16> entry, u32 number) {
                         draw_sprite(bitmap, clip, entry, number);
                     },
                     {.count = 32});
}

// --- Layers --------------------------------------------------------------------------------------

struct TilePlace {
    int x;
    int y;
};

TilePlace map_place(u32 tile) {
    const int column = int(tile % 32);
    const int row = int(tile / 32);
    return flipped() ? TilePlace{(31 - column) * 8, (31 - row) * 8}
                     : TilePlace{column * 8, row * 8};
}

void draw_tile(Bitmap* bitmap, const Rectangle& clip, u32 word, u32 color, TilePlace at,
               DrawMode mode) {
    const bool flip = flipped();
    drawgfx(bitmap, Machine->gfx[0], tile_code(word), color, flip, flip, at.x, at.y, &clip, mode,
            0);
}

// The foreground's tiles of one priority that show any pixel at all; whether any did.
bool system1_draw_fg(Bitmap* bitmap, const Rectangle& clip, bool in_front) {
    const GraphicsElement* const tiles = Machine->gfx[0];
    bool drawn = false;
    for (u32 tile = 0; tile < system1_foregroundram.count() / 2; ++tile) {
        const u32 word = tile_word(system1_foregroundram, tile);
        if (tile_in_front(word) != in_front) continue;
        const u32 code = tile_code(word) % tiles->element_count;
        if (!tiles->pens_used.empty() && (tiles->pens_used[code] & ~1u) == 0) continue;
        draw_tile(bitmap, clip, word, tile_color(word), map_place(tile), DRAW_PEN);
        drawn = true;
    }
    return drawn;
}

// The whole background, unscrolled and opaque, in the upper 64 colour codes: the tiles written
// since the last frame, or all of them when the screen has turned over.
void render_background() {
    if (frame.background_flipped != flipped()) redraw_background();
    frame.background_flipped = flipped();
    const Rectangle whole{0, screen_size - 1, 0, screen_size - 1};
    for (u32 tile = 0; tile < std::min(system1_backgroundram.count() / 2, 1024u); ++tile) {
        if (!frame.bg_dirty[tile]) continue;
        frame.bg_dirty[tile] = false;
        const u32 word = tile_word(system1_backgroundram, tile);
        draw_tile(frame.background, whole, word, 64 + tile_color(word), map_place(tile),
                  DRAW_OPAQUE);
    }
}

enum class Pass { whole, behind, in_front };

void system1_draw_bg(Bitmap* bitmap, const Rectangle& clip, Pass pass) {
    video.bg_scrollx =
        int((system1_scrollx_reg[0] >> 1) + 128 * (system1_scrollx_reg[1] & 1u) + 14) & 0xff;
    video.bg_scrolly = int(-u32(system1_scrolly_reg[0]) & 0xff);
    const bool flip = flipped();
    const int scroll_x = flip ? (275 - video.bg_scrollx) & 0xff : video.bg_scrollx;
    const int scroll_y = flip ? system1_scrolly_reg[0] : video.bg_scrolly;
    if (pass == Pass::whole) {
        render_background();
        const int rows[] = {scroll_x};
        const int columns[] = {scroll_y};
        copybitmap_scroll(bitmap, frame.background, rows, columns, &clip, DRAW_OPAQUE);
        return;
    }
    // Drawn at the scroll and a screen up and to the left of it, which covers the wrap.
    for (u32 tile = 0; tile < std::min(system1_backgroundram.count() / 2, 1024u); ++tile) {
        const u32 word = tile_word(system1_backgroundram, tile);
        if (tile_in_front(word) != (pass == Pass::in_front)) continue;
        const TilePlace place = map_place(tile);
        for (const int dy : {0, -screen_size}) {
            for (const int dx : {0, -screen_size}) {
                const TilePlace at{scroll_x + place.x + dx, scroll_y + place.y + dy};
                if (clip.intersect({at.x, at.x + 7, at.y, at.y + 7}).empty()) continue;
                draw_tile(bitmap, clip, word, 64 + tile_color(word), at, DRAW_PEN);
            }
        }
    }
}

// Row scrolling is off while the scroll RAM starts with 0xe5, 0xff.
bool chplft_rows_scroll() { return !(chplft_scrollram[0] == 0xe5 && chplft_scrollram[1] == 0xff); }

void chplft_draw_bg(Bitmap* bitmap, const Rectangle& clip, Pass pass) {
    const bool flip = flipped();
    const bool rows_scroll = chplft_rows_scroll();
    if (pass == Pass::whole) {
        render_background();
        int rows[32]{};
        if (rows_scroll) {
            for (int row = 0; row < 32; ++row) {
                const u8 scroll = video.chplft_rowscroll[row];
                rows[flip ? 31 - row : row] = flip ? int(-u32(scroll) & 0xff) : scroll;
            }
        }
        copybitmap_scroll(bitmap, frame.background, rows, {}, &clip, DRAW_OPAQUE);
        return;
    }
    for (u32 tile = 0; tile < std::min(system1_backgroundram.count() / 2, 1024u); ++tile) {
        const u32 word = tile_word(system1_backgroundram, tile);
        if (tile_in_front(word) != (pass == Pass::in_front)) continue;
        const int column = int(tile % 32);
        const int row = int(tile / 32);
        const int scroll = rows_scroll ? video.chplft_rowscroll[row] : 0;
        const int x = flip ? ((31 - column) * 8 - scroll) & 0xff : (column * 8 + scroll) & 0xff;
        // Again 256 to the left, so that a tile across the right edge goes on at the left, as the
        // scrolled bitmap under it does.
        for (const int at : {x, x - 256}) {
            draw_tile(bitmap, clip, word, 64 + tile_color(word), {at, (flip ? 31 - row : row) * 8},
                      DRAW_PEN);
        }
    }
}

// Four pages of 32 x 32 tiles, two across and two down, each one of eight in the paged RAM.
void wbml_draw_bg(Bitmap* bitmap, const Rectangle& clip, bool in_front_only) {
    const u8* const ram = video.wbml_paged_videoram;
    const int scroll_x = (ram[0x7c0] >> 1) + 128 * (ram[0x7c1] & 1);
    const int scroll_y = ram[0x7ba];
    const bool flip = flipped();
    for (u32 page = 0; page < 4; ++page) {
        const u32 base = (ram[0x740 + 2 * page] & 7u) * 0x800;
        for (u32 tile = 0; tile < 1024; ++tile) {
            const u32 word = ram[base + 2 * tile] | ram[base + 2 * tile + 1] << 8;
            if (in_front_only && !tile_in_front(word)) continue;
            int x = (256 * int(page & 1) + scroll_x - 251 + 8 * int(tile % 32)) & 0x1ff;
            int y = (256 * int(page >> 1) - scroll_y + 8 * int(tile / 32)) & 0x1ff;
            if (x > 256) x -= 512;
            if (y > 224) y -= 512;
            if (flip) {
                x = 248 - x;
                y = 248 - y;
            }
            if (clip.intersect({x, x + 7, y, y + 7}).empty()) continue;
            draw_tile(bitmap, clip, word, 64 + (word >> 5 & 63), {x, y},
                      in_front_only ? DRAW_PEN : DRAW_OPAQUE);
        }
    }
}

void wbml_draw_fg(Bitmap* bitmap, const Rectangle& clip) {
    const GraphicsElement* const tiles = Machine->gfx[0];
    const u8* const ram = video.wbml_paged_videoram;
    for (u32 tile = 0; tile < 32 * 28; ++tile) {
        const u32 word = ram[2 * tile] | ram[2 * tile + 1] << 8;
        const u32 code = tile_code(word) % tiles->element_count;
        if (!tiles->pens_used.empty() && (tiles->pens_used[code] & ~1u) == 0) continue;
        draw_tile(bitmap, clip, word, word >> 5 & 0x3f, map_place(tile), DRAW_PEN);
    }
}

// Bit 4 of the video mode blanks the screen.
void blank(Bitmap* bitmap, const Rectangle& clip) {
    if (bit(video.videomode, 4)) bitmap_fill(bitmap, Machine->pens[0], &clip);
}

template <auto DrawBackground>
void update(Bitmap* bitmap, const Rectangle& clip) {
    DrawBackground(bitmap, clip, Pass::whole);
    if (system1_draw_fg(bitmap, clip, false)) DrawBackground(bitmap, clip, Pass::behind);
    draw_sprites(bitmap, clip);
    DrawBackground(bitmap, clip, Pass::in_front);
    system1_draw_fg(bitmap, clip, true);
    blank(bitmap, clip);
}

}  // namespace

void video_update_system1(Bitmap* bitmap, const Rectangle* clip) {
    update<system1_draw_bg>(bitmap, *clip);
}

void video_update_chplft(Bitmap* bitmap, const Rectangle* clip) {
    update<chplft_draw_bg>(bitmap, *clip);
}

void video_update_wbml(Bitmap* bitmap, const Rectangle* clip) {
    wbml_draw_bg(bitmap, *clip, false);
    draw_sprites(bitmap, *clip);
    wbml_draw_bg(bitmap, *clip, true);
    wbml_draw_fg(bitmap, *clip);
    blank(bitmap, *clip);
}

}  // namespace vesk
