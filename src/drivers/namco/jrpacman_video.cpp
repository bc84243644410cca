// Pac-Man's characters and sprites, with a playfield twice as high as the screen that scrolls
// between two fixed columns at each end. A whole line of the playfield shares one colour.
#include "drivers/namco/jrpacman_video.h"

#include "drivers/namco/pacman_video.h"

namespace vesk {

MappedRam<u8> jrpacman_palettebank;
MappedRam<u8> jrpacman_colortablebank;
MappedRam<u8> jrpacman_bgpriority;
MappedRam<u8> jrpacman_charbank;
MappedRam<u8> jrpacman_spritebank;
MappedRam<u8> jrpacman_scroll;

namespace {

constexpr int columns = 36;
constexpr int rows = 56;

// The video RAM, in strips of 32 bytes. It begins with the colour of each line.
constexpr u32 strip = 32;
constexpr u32 playfield_start = 0x040;
constexpr u32 right_end_start = 0x700;
constexpr u32 left_end_start = 0x740;
constexpr u32 end_colors_start = 0x780;
constexpr u32 end_color_distance = end_colors_start - right_end_start;

struct {
    bool flip_screen = false;
} video;

u32 banked_color(u32 color) {
    return bit(jrpacman_palettebank[0], 0) << 6 | bit(jrpacman_colortablebank[0], 0) << 5 |
           (color & 0x1f);
}

void draw_cell(u32 code, u8 color, int column, int row) {
    const bool flip = video.flip_screen;
    if (flip) {
        column = columns - 1 - column;
        row = rows - 1 - row;
    }
    drawgfx(generic_bitmap, Machine->gfx[0], code, banked_color(color), flip, flip, column * 8,
            row * 8, nullptr, DRAW_OPAQUE);
}

// The character bank does not reach the left end.
void draw_character(u32 offset) {
    if (offset < playfield_start || offset >= end_colors_start) return;
    const int line = int(offset % strip);
    const u32 code = videoram[offset];
    const u32 bank = bit(jrpacman_charbank[0], 0) << 8;

    if (offset < right_end_start) {
        draw_cell(bank | code, videoram[line], line + 2, int(offset / strip));
        return;
    }
    const u8 color = videoram[offset + end_color_distance];
    if (offset < left_end_start) {
        draw_cell(bank | code, color, 34 + int((offset - right_end_start) / strip), line - 2);
    } else {
        draw_cell(code, color, int((offset - left_end_start) / strip), line - 2);
    }
}

void copy_playfield(Bitmap* bitmap, DrawMode mode) {
    std::array<int, columns> scroll;
    for (int column = 0; column < columns; ++column) {
        const bool is_fixed = column < 2 || column >= columns - 2;
        const int distance = is_fixed ? 0 : -jrpacman_scroll[0] - 16;
        scroll[column] = video.flip_screen ? 224 - distance : distance;
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, scroll, &Machine->visible_area, mode, 0);
}

// Sprite 0 is never shown.
void draw_sprites(Bitmap* bitmap) {
    const u32 bank = bit(jrpacman_spritebank[0], 0) << 6;
    pacman_walk_sprites({.first = 1}, 1, [&](const PacmanSprite& sprite) {
        drawgfx(bitmap, Machine->gfx[1], bank | sprite.code, banked_color(sprite.color),
                sprite.flip_x, sprite.flip_y, sprite.x, sprite.y, &Machine->visible_area,
                DRAW_COLOR, 0);
    });
}

}  // namespace

// Two 4-bit PROMs make up Pac-Man's palette byte. The upper half of the colour table picks from
// the upper 16 colours, but shares the transparent colour 0.
void jrpacman_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 color = 0; color < 32; ++color) {
        const u8 byte = u8(prom[0x100 + color] << 4 | (prom[color] & 0x0f));
        palette_set_color(color, color_from_BBGGGRRR(byte));
    }
    for (u32 pen = 0; pen < 256; ++pen) {
        const u8 entry = prom[0x200 + pen];
        colortable[pen] = entry;
        colortable[256 + pen] = entry == 0 ? 0 : entry + 16;
    }
}

bool jrpacman_video_start() {
    start_state("jrpacman_video", video, video.flip_screen);
    return start_character_bitmap(columns * 8, rows * 8);
}

// No offset draws two lines of the playfield, nor the lower parts of the fixed columns.
void jrpacman_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_character, Machine->pens[0]);
    if (bit(jrpacman_bgpriority[0], 0)) {
        bitmap_fill(bitmap, Machine->pens[0], &Machine->visible_area);
        draw_sprites(bitmap);
        copy_playfield(bitmap, DRAW_COLOR);
    } else {
        copy_playfield(bitmap, DRAW_OPAQUE);
        draw_sprites(bitmap);
    }
}

void jrpacman_videoram_w(u32 offset, u8 data) {
    if (videoram[offset] == data) return;
    generic_videoram_w(offset, data);

    if (offset < strip) {
        for (u32 cell = playfield_start + offset; cell < right_end_start; cell += strip) {
            videoram_dirty[cell] = 1;
        }
    } else if (offset >= end_colors_start) {
        videoram_dirty[offset - end_color_distance] = 1;
    }
}

void jrpacman_palettebank_w(u32, u8 data) { vh_set_attribute(&jrpacman_palettebank[0], data); }
void jrpacman_colortablebank_w(u32, u8 data) {
    vh_set_attribute(&jrpacman_colortablebank[0], data);
}
void jrpacman_charbank_w(u32, u8 data) { vh_set_attribute(&jrpacman_charbank[0], data); }
void jrpacman_flipscreen_w(u32, u8 data) { vh_set_attribute(&video.flip_screen, bit(data, 0)); }

}  // namespace vesk
