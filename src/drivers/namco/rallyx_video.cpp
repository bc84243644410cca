// The Rally X video and the Loco-Motion boards' forms of it.
#include "drivers/namco/rallyx_video.h"

namespace vesk {

// The picture is composed from one block of video RAM that holds tiles, sprites and radar dots
// together. Each update redraws the whole playfield into its own bitmap, copies that to the screen
// by the scroll registers, then adds sprites, the radar strip and the dots, in an order that
// differs by board. RallyxLayout says where sprites and dots sit in the RAM, so it has to suit the
// board before the first update; the flip flag alters nearly every position.
MappedRam<u8> rallyx_video_ram;
MappedRam<u8> rallyx_radar_attr;
MappedRam<u8> rallyx_scroll_x;
MappedRam<u8> rallyx_scroll_y;

namespace {

constexpr u32 playfield_codes = 0x400;
constexpr u32 radar_attributes = 0x800;
constexpr u32 playfield_attributes = 0xc00;
constexpr u32 second_bytes = 0x800;  // a sprite's or a dot's second byte, among the attributes

struct {
    bool flip = false;
} video;

Bitmap* playfield;
RallyxLayout layout;

// How a board reads a tile's attribute byte.
enum class Tiles { rallyx, locomotn };

struct Tile {
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
};

Tile tile_at(u32 codes, u32 attributes, u32 n, Tiles kind) {
    const u8 code = rallyx_video_ram[codes + n];
    const u8 attr = rallyx_video_ram[attributes + n];
    // Bit 6 flips sideways when it is clear. Bit 5 belongs to the colour here and also marks a
    // priority tile.
    if (kind == Tiles::rallyx) return {code, attr & 0x3fu, !bit(attr, 6), bit(attr, 7) != 0};
    // Attribute bit 6 becomes code bit 7 and code bit 7 becomes bit 8: code 0x81 with attribute
    // 0x40 gives 1 + 0x80 + 0x100 = 0x181.
    const u32 wide = (code & 0x7f) + 2 * (attr & 0x40) + 2 * (code & 0x80);
    return {wide, attr & 0x3fu, bit(attr, 7) != 0, bit(attr, 7) != 0};
}

void draw_tile(Bitmap* bitmap, Tile tile, int x, int y, const Rectangle* clip) {
    const bool flip = video.flip;
    drawgfx(bitmap, Machine->gfx[0], tile.code, tile.color, tile.flip_x != flip,
            tile.flip_y != flip, x, y, clip, DRAW_OPAQUE);
}

// The playfield, whole, into its own bitmap.
void draw_playfield(Tiles kind) {
    for (u32 n = 0; n < 0x400; ++n) {
        int c = int(n % 32), r = int(n / 32);
        if (video.flip) {
            c = 31 - c;
            r = 31 - r;
        }
        draw_tile(playfield, tile_at(playfield_codes, playfield_attributes, n, kind), 8 * c, 8 * r,
                  nullptr);
    }
}

// The eight columns of the strip, straight onto the screen.
void draw_radar_strip(Bitmap* bitmap, Tiles kind) {
    const Rectangle strip = video.flip ? Rectangle{0, 63, 0, 223} : Rectangle{224, 287, 0, 223};
    for (u32 n = 0; n < 0x400; ++n) {
        // The XOR swaps the halves of the eight columns, so RAM column 0 lands in strip column 4;
        // columns 8 to 31 stay above 7 and are dropped. The first two RAM rows fall off the strip,
        // flipped or not, which hides the sprite and dot bytes kept there.
        int c = int((n % 32) ^ 4), r = int(n / 32) - 2;
        if (video.flip) {
            c = 7 - c;
            r = 27 - r;
        }
        if (c < 0 || c > 7) continue;
        draw_tile(bitmap, tile_at(0, radar_attributes, n, kind), strip.min_x + 8 * c, 8 * r,
                  &strip);
    }
}

struct Scroll {
    int x;
    int y;
};

// Rally X's picture sits three pixels further right than the others'.
Scroll scroll(int unflipped_x, int flipped_x) {
    const int sx = rallyx_scroll_x[0], sy = rallyx_scroll_y[0];
    if (video.flip) return {sx + flipped_x, sy - 16};
    return {unflipped_x - sx, -(sy + 16)};
}

void copy_playfield(Bitmap* bitmap, const Rectangle* clip, Scroll s) {
    // Each span covers a single value, one shift for the whole bitmap; s is a copy that lives
    // until the call returns.
    copybitmap_scroll(bitmap, playfield, {&s.x, 1}, {&s.y, 1}, clip, DRAW_OPAQUE);
}

// Where the sprites may go: the playfield, beside the strip.
Rectangle sprite_area() {
    return video.flip ? Rectangle{64, 287, 0, 223} : Rectangle{0, 223, 0, 223};
}

u8 sprite_byte(u32 n, u32 which) { return rallyx_video_ram[layout.sprites_at + 2 * n + which]; }
// Sprite 1 on Rally X has its first bytes at 0x16 and 0x17, and its second at 0x816 and 0x817.
u8 sprite_byte_2(u32 n, u32 which) {
    return rallyx_video_ram[second_bytes + layout.sprites_at + 2 * n + which];
}

// The priority tiles of Rally X stand in front of the sprites, where the scroll puts them.
void draw_priority_tiles(Bitmap* bitmap, const Rectangle* clip, Scroll s) {
    for (u32 n = 0; n < 0x400; ++n) {
        if (!bit(rallyx_video_ram[playfield_attributes + n], 5)) continue;
        int c = int(n % 32), r = int(n / 32);
        if (video.flip) {
            c = 31 - c;
            r = 31 - r;
        }
        const Tile tile = tile_at(playfield_codes, playfield_attributes, n, Tiles::rallyx);
        const int x = (8 * c + s.x) & 0xff, y = (8 * r + s.y) & 0xff;
        draw_tile(bitmap, tile, x, y, clip);
        // The copied playfield wraps at 256, so a tile at x = 252 needs its right half at -4 too.
        draw_tile(bitmap, tile, x - 256, y, clip);
    }
}

struct Dot {
    u32 code;
    int x;
    int y;
};

// Each board places its dots in its own way.
template <typename Place>
void draw_dots(Bitmap* bitmap, const Rectangle& area, u32 transparent, Place place) {
    for (u32 n = 0; n < layout.radar_count; ++n) {
        const Dot dot = place(rallyx_radar_attr[n], rallyx_video_ram[layout.radar_at + n],
                              rallyx_video_ram[second_bytes + layout.radar_at + n]);
        drawgfx(bitmap, Machine->gfx[2], dot.code, 0, video.flip, video.flip, dot.x, dot.y, &area,
                DRAW_PEN, transparent);
    }
}

void palette_from(std::span<const u8> prom, std::span<u16> colortable,
                  const ResistorWeights& blue) {
    for (u32 color = 0; color < 32; ++color) {
        palette_set_color(color, color_from_BBGGGRRR(prom[color], blue));
    }
    colortable_from_nibbles(colortable.first(256), prom.subspan(32));
    // Entries 256 to 259 hold colours 16 to 19 for the dots, past the 256 read from the PROM.
    for (u16 dot = 0; dot < 4; ++dot) colortable[256 + dot] = 16 + dot;
}

}  // namespace

// The layout is copied, so the argument need not outlive the call.
void rallyx_set_layout(const RallyxLayout& chosen) { layout = chosen; }

void rallyx_flip_w(u32, u8 data) { video.flip = bit(data, 0); }

void palette_init_rallyx(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_from(prom, colortable, two_bit_gun);
}

// A stronger blue.
void palette_init_locomotn(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_from(prom, colortable, ResistorWeights{{0x50, 0xab}});
}

bool video_start_rallyx() {
    start_state("rallyx_video", video, video.flip);
    playfield = tracked_bitmap_create(256, 256);
    return playfield != nullptr;
}

void video_update_rallyx(Bitmap* bitmap, const Rectangle* clip) {
    draw_playfield(Tiles::rallyx);
    const Scroll s = scroll(3, 31);
    copy_playfield(bitmap, clip, s);
    const Rectangle area = sprite_area().intersect(*clip);
    for (u32 n = 0; n < layout.sprite_count; ++n) {
        const u8 s0 = sprite_byte(n, 0), s1 = sprite_byte(n, 1), t1 = sprite_byte_2(n, 1);
        // Bit 7 of t1 adds 256 to x: s1 = 0x10 and t1 = 0x85 give x = 16 + 256 - 1 = 271 and
        // colour 5.
        drawgfx(bitmap, Machine->gfx[1], s0 >> 2, t1 & 0x3f, bit(s0, 0), bit(s0, 1),
                s1 + 2 * (t1 & 0x80) - 1, 224 - sprite_byte_2(n, 0), &area, DRAW_COLOR, 0);
    }
    // This has to follow the sprites, which it covers, and precede the strip, which paints over
    // tiles that stray into its columns.
    draw_priority_tiles(bitmap, clip, s);
    draw_radar_strip(bitmap, Tiles::rallyx);
    const bool flip = video.flip;
    draw_dots(bitmap, *clip, 3, [flip](u8 attr, u8 x, u8 y) {
        // Attribute 0x04 with x = 0x20, unflipped: the code is 2 ^ 7 = 5, and clear bit 0 adds
        // 256, so the dot lands at 32 + 256 - 2 = 286, inside the strip.
        return Dot{((attr & 0x0eu) >> 1) ^ 7, x + 256 * !bit(attr, 0) - (flip ? 3 : 2),
                   (flip ? 237 : 235) - y};
    });
}

// Tiles are read as on Rally X, but there is no priority pass, the dots take their code from bits
// 0 to 2 and their ninth x bit from bit 3, and pen 0 is the transparent one.
void video_update_jungler(Bitmap* bitmap, const Rectangle* clip) {
    draw_playfield(Tiles::rallyx);
    copy_playfield(bitmap, clip, scroll(0, 32));
    const Rectangle area = sprite_area().intersect(*clip);
    for (u32 n = 0; n < layout.sprite_count; ++n) {
        const u8 s0 = sprite_byte(n, 0), s1 = sprite_byte(n, 1), t1 = sprite_byte_2(n, 1);
        drawgfx(bitmap, Machine->gfx[1], s0 >> 2, t1 & 0x3f, bit(s0, 0), bit(s0, 1),
                s1 + 2 * (t1 & 0x80), 225 - sprite_byte_2(n, 0), &area, DRAW_COLOR, 0);
    }
    draw_radar_strip(bitmap, Tiles::rallyx);
    draw_dots(bitmap, *clip, 0, [](u8 attr, u8 x, u8 y) {
        return Dot{(attr & 7u) ^ 7, x + 256 * !bit(attr, 3), 237 - y};
    });
}

namespace {

// Loco-Motion's and Commando's sprites: which are drawn, and how.
enum class Sprites { locomotn, commsega };

void draw_locomotn(Bitmap* bitmap, const Rectangle* clip, Sprites kind) {
    const bool flip = video.flip;
    draw_playfield(Tiles::locomotn);
    copy_playfield(bitmap, clip, scroll(0, 32));
    draw_radar_strip(bitmap, Tiles::locomotn);
    // Commando's sprites may lie over the strip, which works because the strip is already drawn.
    const Rectangle area = kind == Sprites::commsega ? *clip : sprite_area().intersect(*clip);
    for (u32 n = 0; n < layout.sprite_count; ++n) {
        const u8 s = sprite_byte(n, 0);
        if (kind == Sprites::commsega && !bit(s, 0)) continue;
        const u32 low = kind == Sprites::commsega ? (s >> 2) & 0x1f : (s & 0x7c) >> 2;
        // s = 0x85 gives 1 + 32 + 64 = 97. Commando's bit 0 also has to be set for a sprite to
        // show, so its codes have 32 in them.
        const u32 code = low + 32 * (s & 1) + ((s & 0x80) >> 1);
        const bool flip_x = kind == Sprites::commsega ? flip : !flip;
        const bool flip_y = kind == Sprites::commsega ? bit(s, 1) == flip : !flip;
        drawgfx(bitmap, Machine->gfx[1], code, sprite_byte_2(n, 1) & 0x3f, flip_x, flip_y,
                sprite_byte(n, 1) - 1 + (flip ? 32 : 0), 224 - sprite_byte_2(n, 0), &area,
                DRAW_COLOR, 0);
    }
    // Sixteen attribute bytes serve the 32 dots.
    for (u32 n = 0; n < layout.radar_count; ++n) {
        const u8 attr = rallyx_radar_attr[n & 15];
        const int x = rallyx_video_ram[layout.radar_at + n] + 256 * !bit(attr, 3) + (flip ? 32 : 0);
        const int y = 237 - rallyx_video_ram[second_bytes + layout.radar_at + n];
        drawgfx(bitmap, Machine->gfx[2], (attr & 7) ^ 7, 0, flip, flip, x, y, &area, DRAW_PEN, 3);
    }
}

}  // namespace

void video_update_locomotn(Bitmap* bitmap, const Rectangle* clip) {
    draw_locomotn(bitmap, clip, Sprites::locomotn);
}

void video_update_commsega(Bitmap* bitmap, const Rectangle* clip) {
    draw_locomotn(bitmap, clip, Sprites::commsega);
}

}  // namespace vesk
