// A grid of 36 x 28 characters under eight 16 x 16 sprites, both two bits deep and coloured through
// a lookup PROM. Pengo has a second bank of graphics with colours of its own.
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

constexpr int columns = 36;
constexpr int rows = 28;

// Sprites stay out of the two columns at each end.
constexpr Rectangle pengo_sprite_area{16, 271, 0, 223};

// The colour PROMs: a palette, then a lookup table for each bank, of which half is used.
constexpr u32 lookup_start = 32;
constexpr u32 lookup_size = 256;
constexpr u32 pens_per_bank = 128;

struct {
    bool flip_screen = false;
    bool gfx_bank = false;
    int sprite_yoffset = 0;
    bool has_second_bank = false;  // only Pengo's board has the latch and the graphics behind it
} video;

bool start_video(int sprite_yoffset, bool has_second_bank) {
    start_state("pengo_video", video, video.flip_screen, video.gfx_bank);
    video.sprite_yoffset = sprite_yoffset;
    video.has_second_bank = has_second_bank;
    return video_start_generic();
}

// A loaded state may set the latch on a board that has none.
const GraphicsElement* bank_element(int which) {
    return Machine->gfx[2 * (video.gfx_bank && video.has_second_bank) + which];
}

void draw_character(u32 offset) {
    PacmanCell cell = pacman_cell(offset);
    if (cell.row < 0 || cell.row >= rows) return;

    const bool flip = video.flip_screen;
    if (flip) cell = {columns - 1 - cell.column, rows - 1 - cell.row};
    drawgfx(generic_bitmap, bank_element(0), videoram[offset], colorram[offset] & 0x1f, flip, flip,
            cell.column * 8, cell.row * 8, &Machine->visible_area, DRAW_OPAQUE);
}

// The flip latch does not reach the sprites: a game turns them round by itself.
void draw_sprites(Bitmap* bitmap, const Rectangle& clip, int early_yoffset, DrawMode mode) {
    const Rectangle area = pengo_sprite_area.intersect(clip);
    pacman_walk_sprites({}, early_yoffset, [&](const PacmanSprite& sprite) {
        for (const int x : {sprite.x, sprite.x - 256}) {
            drawgfx(bitmap, bank_element(1), sprite.code, sprite.color, sprite.flip_x,
                    sprite.flip_y, x, sprite.y, &area, mode, 0);
        }
    });
}

}  // namespace

PacmanCell pacman_cell(u32 offset) {
    const int line = int(offset / 32);
    const int place = int(offset % 32);
    if (line < 2) return {line + 34, place - 2};
    if (line >= 30) return {line - 30, place - 2};
    return {place + 2, line - 2};
}

void pacman_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(Machine->mdesc->total_colors));
    colortable_from_nibbles(colortable.first(pens_per_bank), prom.subspan(lookup_start));
}

// The second bank picks from the upper 16 colours, but shares the transparent colour 0.
void pengo_palette_init(std::span<u8> palette, std::span<u16> colortable,
                        std::span<const u8> prom) {
    pacman_palette_init(palette, colortable, prom);
    for (u32 pen = 0; pen < pens_per_bank; ++pen) {
        const u8 entry = prom[lookup_start + lookup_size + pen];
        colortable[pens_per_bank + pen] = entry == 0 ? 0 : 0x10 | (entry & 0x0f);
    }
}

bool pacman_video_start() { return start_video(1, false); }
bool pengo_video_start() { return start_video(0, true); }

void pengo_video_update(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters(draw_character);
    copy_generic_bitmap(bitmap, clip);
    draw_sprites(bitmap, *clip, video.sprite_yoffset, DRAW_COLOR);
}

void vanvan_video_update(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters(draw_character);
    copy_generic_bitmap(bitmap, clip);
    draw_sprites(bitmap, *clip, 0, DRAW_PEN);
}

void pengo_flipscreen_w(u32, u8 data) { vh_set_attribute(&video.flip_screen, bit(data, 0)); }
void pengo_gfxbank_w(u32, u8 data) { vh_set_attribute(&video.gfx_bank, bit(data, 0)); }

void vanvan_bgcolor_w(u32, u8 data) {
    const u8 grey = bit(data, 0) ? 0xaa : 0x00;
    palette_set_color(0, grey, grey, grey);
}

}  // namespace vesk
