// The Z system's video: a TC0100SCN (a TC0480SCP on Double Axle) under the TC0150ROD's road, and
// sprites whose entries name blocks of a sprite-map ROM, each drawn as a grid of zoomed chunks.
// Every game has its own entry format and grid.
#include <algorithm>

#include "drivers/taito/taito_board.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/taito_z.h"
#include "drivers/taito/tc0100scn.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0150rod.h"
#include "drivers/taito/tc0480scp.h"

namespace vesk {
namespace {

struct {
    u8 sprite_frame = 0;
} video;

// --- Sprites ------------------------------------------------------------------------------------

// An entry of sprite RAM, whatever its format.
struct Sprite {
    u32 number;
    u32 zoom_x;  // as stored: one less than the width
    u32 zoom_y;
    int x;
    int y;
    u32 colour;
    bool flip_x;
    bool flip_y;
    bool behind;  // behind the road as well
};

// A position field of 9 bits; beyond 320 it lies left of or above the screen.
int position(u16 word) {
    const int v = word & 0x1ff;
    return v > 320 ? v - 512 : v;
}

Sprite contcirc_sprite(std::span<const u16, 4> e) {
    return {u32(e[1] & 0x7ff), bits(e[3], 0, 7), bits(e[0], 9, 7), position(e[2]), position(e[0]),
            bits(e[3], 8, 8),  bit(e[2], 14),    bit(e[2], 13),    bit(e[2], 15)};
}

Sprite chasehq_sprite(std::span<const u16, 4> e) {
    return {u32(e[3] & 0x7ff), bits(e[1], 0, 7), bits(e[0], 9, 7), position(e[2]), position(e[0]),
            bits(e[1], 7, 8),  bit(e[2], 14),    bit(e[2], 15),    bit(e[1], 15)};
}

Sprite bshark_sprite(std::span<const u16, 4> e) {
    return {u32(e[3] & 0x1fff), bits(e[1], 0, 6), bits(e[0], 9, 6), position(e[2]), position(e[0]),
            bits(e[1], 7, 8),   bit(e[2], 14),    bit(e[2], 15),    bit(e[1], 15)};
}

Sprite aquajack_sprite(std::span<const u16, 4> e) {
    return {u32(e[3] & 0x1fff), bits(e[2], 0, 6), bits(e[0], 9, 6), position(e[1]), position(e[0]),
            bits(e[2], 8, 8),   bit(e[1], 14),    bit(e[3], 15),    bit(e[1], 15)};
}

Sprite spacegun_sprite(std::span<const u16, 4> e) {
    return {u32(e[3] & 0x1fff), bits(e[2], 0, 7), bits(e[0], 9, 7), position(e[1]), position(e[0]),
            bits(e[2], 8, 8),   bit(e[1], 14),    bit(e[3], 15),    bit(e[1], 15)};
}

// Where a sprite's chunks lie in the map and on the screen.
struct Grid {
    u32 block;  // the first map word of the sprite
    int columns;
    int rows;
    int element;
    int chunk_height;
};

using GridOf = Grid (*)(const Sprite&);

constexpr Grid contcirc_grid(const Sprite& s) { return {s.number << 7, 8, 16, 0, 8}; }
constexpr Grid bshark_grid(const Sprite& s) { return {s.number << 5, 4, 8, 0, 8}; }

// The x zoom picks one of three grids: large sprites have 64 chunks, smaller ones fewer from
// the second chunk ROM.
constexpr Grid chasehq_grid(const Sprite& s) {
    if (bit(s.zoom_x, 6)) return {s.number << 6, 8, 8, 0, 16};
    if (bit(s.zoom_x, 5)) return {s.number * 32 + 0x20000, 4, 8, 2, 16};
    return {s.number * 16 + 0x30000, 2, 8, 2, 16};
}

// One sprite, drawn at once; invalid chunks (0xffff) are drawn all the same, and reported.
void draw_sprite(ChunkPainter& painter, const Sprite& s, const Grid& grid) {
    const GraphicsElement* const gfx = Machine->gfx[size_t(grid.element)];
    if (!gfx) return;
    const int zx = int(s.zoom_x) + 1, zy = int(s.zoom_y) + 1;
    // A sprite wholly off the screen or behind those drawn before it shows nothing; its chunks are
    // read only for the log of invalid ones.
    const bool hidden = !painter.reaches({s.x, zx}, {s.y, zy}) ||
                        painter.hidden({s.x, s.x + zx - 1, s.y, s.y + zy - 1});
    const bool logged = error_log_enabled();
    if (hidden && !logged) return;
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER1);
    const ChunkGrid chunks(s.x, s.y, zx, zy, grid.columns, grid.rows);
    std::array<u32, ChunkGrid::most_across * ChunkGrid::most_down> codes;
    u32 invalid = 0;
    for (int j = 0; j < chunks.down; ++j) {
        const ChunkSpan down = chunks.rows[j];
        // A sprite that is not hidden reaches the clip across.
        const bool shown = !hidden && painter.reaches_lines(down);
        u32* const row = &codes[size_t(j * chunks.across)];
        if (!shown && !logged) {
            std::fill_n(row, chunks.across, ChunkPainter::no_chunk);
            continue;
        }
        // The row of the block, which runs the other way where the sprite is flipped.
        const int py = s.flip_y ? chunks.down - 1 - j : j;
        std::array<u16, ChunkGrid::most_across> storage;
        const std::span<u16> words = std::span(storage).first(size_t(chunks.across));
        sprite_map_words(map, grid.block + u32(py * chunks.across), words);
        if (logged) invalid += u32(std::count(words.begin(), words.end(), u16{0xffff}));
        if (!shown) {
            std::fill_n(row, chunks.across, ChunkPainter::no_chunk);
        } else if (s.flip_x) {
            std::reverse_copy(words.begin(), words.end(), row);
        } else {
            std::copy(words.begin(), words.end(), row);
        }
    }
    if (!hidden) {
        painter.draw_grid(gfx, codes, chunks, s.colour, s.flip_x, s.flip_y, s.behind ? 0xfc : 0xf0);
    }
    log_invalid_chunks(s.number, invalid);
}

struct Walk {
    int y_adjust;  // added to y, less the height, for the games whose y is the sprite's foot
    bool backwards;
    bool last_entry_drawn = true;
};

template <Sprite (*Decode)(std::span<const u16, 4>), GridOf GridFor>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, std::span<u16> ram, int y_offset,
                  const Walk& walk) {
    if (ram.size() < 4) return;
    // Every sprite's mask holds codes 4 to 7, those of the layers in front of all of them.
    ChunkPainter painter(bitmap, clip, 0xf0);
    const size_t entries = ram.size() / 4 - (walk.last_entry_drawn ? 0 : 1);
    for (size_t n = 0; n < entries; ++n) {
        const size_t entry = walk.backwards ? entries - 1 - n : n;
        Sprite s = Decode(std::span<const u16, 4>(ram.data() + 4 * entry, 4));
        if (s.number == 0) continue;
        s.y += y_offset;
        if (walk.y_adjust) s.y += walk.y_adjust - int(s.zoom_y + 1);
        draw_sprite(painter, s, GridFor(s));
    }
}

std::span<u16> sprite_ram() {
    return taitoz_sprite_ram.base ? taitoz_sprite_ram.span() : std::span<u16>{};
}

// --- Screens ------------------------------------------------------------------------------------

void clear(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
}

// The TC0100SCN's backgrounds at priorities `bottom` and `top`.
void backgrounds(Bitmap* bitmap, const Rectangle* clip, u32 bottom, u32 top) {
    tc0100scn_update();
    const int lower = tc0100scn_layers_swapped(0) ? 1 : 0;
    clear(bitmap, clip);
    tc0100scn_draw_layer(bitmap, clip, 0, lower, TILEMAP_IGNORE_TRANSPARENCY, bottom);
    tc0100scn_draw_layer(bitmap, clip, 0, lower ^ 1, 0, top);
}

template <Sprite (*Decode)(std::span<const u16, 4>), GridOf GridFor>
void road_board_update(Bitmap* bitmap, const Rectangle* clip, const RoadDraw& road,
                       std::span<u16> sprites, int y_offset, const Walk& walk) {
    backgrounds(bitmap, clip, 0, 1);
    tc0150rod_draw(bitmap, clip, road);
    tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 4);
    draw_sprites<Decode, GridFor>(bitmap, clip, sprites, y_offset, walk);
}

constexpr RoadDraw standard_road{.y_offset = -1, .palette_offset = 0xc0, .low_priority = 2};

// The half of sprite RAM shown: the upper while the frame bit is clear.
std::span<u16> shown_half() {
    const std::span<u16> ram = sprite_ram();
    const size_t half = ram.size() / 2;
    return bit(video.sprite_frame, 0) ? ram.first(half) : ram.subspan(half);
}

void spacegun_crosshairs(Bitmap* bitmap, const Rectangle* clip) {
    if (!bit(input_port_read(9), 0) || !taitoz_shared_ram.base) return;
    // Each axis's words of the calibration that the game keeps in shared RAM.
    constexpr GunAxis axes[4] = {{1738, 19, 4, 27, 28, 23, 24},
                                 {1739, 20, 8, 29, 30, 25, 26},
                                 {1740, 21, 12, 35, 36, 31, 32},
                                 {1741, 22, 16, 37, 38, 33, 34}};
    for (int gun = 0; gun < 2; ++gun) {
        const int x = taito_gun_position(taitoz_shared_ram, axes[2 * gun], 160, 320);
        const int y = taito_gun_position(taitoz_shared_ram, axes[2 * gun + 1], 120, 240);
        bitmap_draw_crosshair(bitmap, x - 1, y + 15, clip);
    }
}

// Space Gun's picture lies 4 pixels further left.
bool start_chips(int shift) {
    start_state("taitoz_video", video, video.sprite_frame);
    if (tc0480scp_present()) {
        if (!tc0480scp_start(
                {.gfxnum = 1, .pixels = shift, .x_offset = 33, .y_offset = 8, .text_xoffs = 4})) {
            return false;
        }
    } else if (!tc0100scn_start({.gfxnum = 1, .x_offset = shift})) {
        return false;
    }
    if (tc0150rod_present() && !tc0150rod_start()) return false;
    return !tc0110pcr_present() || tc0110pcr_start();
}

}  // namespace

u16 sci_spriteframe_r(u32, u16) { return u16(video.sprite_frame << 8); }
void sci_spriteframe_w(u32, u16 data, u16) { video.sprite_frame = u8(data >> 8); }

bool taitoz_video_start() { return start_chips(0); }
bool spacegun_video_start() { return start_chips(4); }

void contcirc_video_update(Bitmap* bitmap, const Rectangle* clip) {
    road_board_update<contcirc_sprite, contcirc_grid>(
        bitmap, clip, {.y_offset = -3, .palette_offset = 0xc0, .type = 1, .low_priority = 2},
        sprite_ram(), 5, {.y_adjust = 128, .backwards = false});
}

void chasehq_video_update(Bitmap* bitmap, const Rectangle* clip) {
    road_board_update<chasehq_sprite, chasehq_grid>(bitmap, clip, standard_road, sprite_ram(), 7,
                                                    {.y_adjust = 128, .backwards = true});
}

void bshark_video_update(Bitmap* bitmap, const Rectangle* clip) {
    RoadDraw road = standard_road;
    road.transparent = true;
    road_board_update<bshark_sprite, bshark_grid>(bitmap, clip, road, sprite_ram(), 8,
                                                  {.y_adjust = 64, .backwards = true});
}

void sci_video_update(Bitmap* bitmap, const Rectangle* clip) {
    road_board_update<bshark_sprite, bshark_grid>(bitmap, clip, standard_road, shown_half(), 6,
                                                  {.y_adjust = 64, .backwards = true});
}

void aquajack_video_update(Bitmap* bitmap, const Rectangle* clip) {
    road_board_update<aquajack_sprite, bshark_grid>(
        bitmap, clip, {.y_offset = -1, .type = 2, .transparent = true, .low_priority = 2},
        sprite_ram(), 3, {.y_adjust = 0, .backwards = false});
}

void spacegun_video_update(Bitmap* bitmap, const Rectangle* clip) {
    backgrounds(bitmap, clip, 1, 2);
    tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 4);
    draw_sprites<spacegun_sprite, bshark_grid>(
        bitmap, clip, sprite_ram(), 4,
        {.y_adjust = 0, .backwards = false, .last_entry_drawn = false});
    spacegun_crosshairs(bitmap, clip);
}

void dblaxle_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tc0480scp_update();
    clear(bitmap, clip);
    // The top background lies in front of the road and of every sprite, whose masks all hold its
    // code 4. Drawn first, from the top down with the three under it, it leaves the road and the
    // sprites just the pixels where it is transparent, and what they drew elsewhere it would
    // have covered.
    tc0480scp_draw_backgrounds(bitmap, clip, {.priority = {0, 0, 1, 4}, .opaque_bottom = true});
    RoadDraw road = standard_road;
    road.behind = 4;
    tc0150rod_draw(bitmap, clip, road);
    draw_sprites<bshark_sprite, bshark_grid>(bitmap, clip, sprite_ram(), 7,
                                             {.y_adjust = 64, .backwards = true});
    tc0480scp_draw_layer(bitmap, clip, 4, 0, 0);
}

}  // namespace vesk
