// The System 1 picture: six layers of 8 x 8 tiles with eight bits a pixel, which are clear where
// the tile's one-bit mask says so, and sprites of four bits a pixel whose pen 15 is clear. Sprites
// of colour 127 draw nothing of their own: every pixel they cover turns to its shadowed pen.
#include "drivers/namco/namcos1_video.h"

#include <vector>

#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr int layer_count = 6;
constexpr int scrolling_layers = 4;
constexpr int sprite_count = 127;
constexpr u32 video_ram_size = 0x8000;

// Pens: the sprites' 128 colours of 16, then 256 for each layer, their shadows, and the backdrop.
constexpr u32 layer_pens = 2048;
constexpr u32 shadow_pens = layer_pens + layer_count * 256;
constexpr u32 backdrop_pen = shadow_pens + layer_count * 256;
constexpr u32 shadow_color = 127;

// Palette RAM: the sprites' guns, then eight banks of tile colours and their shadowed copies.
constexpr u32 sprite_guns = 0x0000;
constexpr u32 tile_guns = 0x2000;
constexpr u32 shadow_guns = 0x4000;
constexpr u32 gun_spacing = 0x800;

// The sprite chip: entries of 16 bytes, the sprite registers and the playfield controls.
constexpr u32 sprite_entries = 0x0800;
constexpr u32 sprite_x_high = 0x0ff4;
constexpr u32 sprite_x_low = 0x0ff5;
constexpr u32 sprite_flip = 0x0ff6;
constexpr u32 sprite_y = 0x0ff7;
constexpr u32 playfield_controls = 0x1000;
constexpr u32 layer_priorities = 16;
constexpr u32 layer_color_banks = 24;

// Where each layer's tiles begin in video RAM; the text layers' first 16 bytes hold none.
constexpr u32 layer_base[layer_count] = {0x0000, 0x2000, 0x4000, 0x6000, 0x7010, 0x7810};
constexpr u32 text_tiles = 36 * 28;

struct Origin {
    int x[scrolling_layers];
    int y[scrolling_layers];
};
// A flipped screen counts its lines and dots backwards through the same playfields, so the
// scroll registers mean the same thing either way up: the tilemaps, flipped, already mirror the
// scrolled layer across the screen.
constexpr Origin scroll_origin{{176, 178, 179, 180}, {264, 264, 264, 8}};

constexpr int sprite_sizes[4] = {16, 8, 32, 4};

struct {
    std::array<u8, video_ram_size> video_ram{};
    std::array<u8, 0x100> controls{};  // the copy of the playfield control registers
    int sprite_x_offset = 0;
    int sprite_y_offset = 0;
    bool flip = false;
    std::array<u8, layer_count> color_bank{};
} video;

// Not saved: what the frame reloads or redraws.
struct {
    std::span<u8> board_ram;  // palette RAM, and the sprite chip at namcos1_sprite_ram
    std::array<Tilemap*, layer_count> layers{};
    std::vector<u8> tile_masks;  // eight rows of a tile's mask, the leftmost pixel in bit 7
    std::array<bool, 128> sprite_colors_dirty{};
    std::array<bool, layer_count> layer_colors_dirty{};
} frame;

u8* sprite_chip() { return frame.board_ram.data() + namcos1_sprite_ram; }

// --- Tiles --------------------------------------------------------------------------------------

template <int Layer>
void layer_tile_info(u32 index) {
    const u8* const tile = &video.video_ram[(layer_base[Layer] + 2 * index) & (video_ram_size - 2)];
    const u32 code = ((tile[0] << 8) & 0x3f00) | tile[1];
    tile_info_set(1, code, Layer);
    const u32 masks = u32(frame.tile_masks.size() / 8);
    if (masks != 0)
        tile_info.mask_data = std::span(frame.tile_masks).subspan(8 * (code % masks), 8);
}

constexpr tile_info_callback tile_infos[layer_count] = {layer_tile_info<0>, layer_tile_info<1>,
                                                        layer_tile_info<2>, layer_tile_info<3>,
                                                        layer_tile_info<4>, layer_tile_info<5>};

void build_tile_masks() {
    const GraphicsElement* const masks = Machine->gfx[0];
    frame.tile_masks.assign(8 * masks->element_count, 0);
    for (u32 code = 0; code < masks->element_count; ++code) {
        const u8* const pixels = &masks->element_pixels[code * masks->element_stride];
        for (int row = 0; row < 8; ++row) {
            u8 bits = 0;
            for (int x = 0; x < 8; ++x)
                bits |= u8((pixels[row * masks->row_stride + x] & 1) << (7 - x));
            frame.tile_masks[8 * code + row] = bits;
        }
    }
}

// --- Registers ----------------------------------------------------------------------------------

void set_flipscreen(bool flip) {
    video.flip = flip;
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

void set_color_bank(int layer, u8 bank) {
    if (video.color_bank[layer] == bank) return;
    video.color_bank[layer] = bank;
    frame.layer_colors_dirty[layer] = true;
}

void update_sprite_x_offset() {
    const u8* const chip = sprite_chip();
    int offset = (chip[sprite_x_high] << 8 | chip[sprite_x_low]) - 151;
    if (offset > 480) offset -= 512;
    if (offset < -32) offset += 512;
    video.sprite_x_offset = offset;
}

void mark_everything_dirty() {
    frame.sprite_colors_dirty.fill(true);
    frame.layer_colors_dirty.fill(true);
    tilemap_dirty_all(ALL_TILEMAPS);
}

void after_load() {
    for (u8& bank : video.color_bank) bank &= 7;
    set_flipscreen(video.flip);
    mark_everything_dirty();
}

// --- Drawing ------------------------------------------------------------------------------------

void load_colors() {
    const std::span<const u8> ram = frame.board_ram;
    auto load = [&](u32 pen, u32 guns) {
        palette_set_color(pen, ram[guns], ram[guns + gun_spacing], ram[guns + 2 * gun_spacing]);
    };
    for (u32 block = 0; block < frame.sprite_colors_dirty.size(); ++block) {
        if (!std::exchange(frame.sprite_colors_dirty[block], false)) continue;
        // Pen 15 is clear, and is never loaded.
        for (u32 pen = 0; pen < 15; ++pen) load(16 * block + pen, sprite_guns + 16 * block + pen);
    }
    for (int layer = 0; layer < layer_count; ++layer) {
        if (!std::exchange(frame.layer_colors_dirty[layer], false)) continue;
        const u32 bank = 256 * video.color_bank[layer];
        for (u32 i = 0; i < 256; ++i) {
            load(layer_pens + 256 * layer + i, tile_guns + bank + i);
            load(shadow_pens + 256 * layer + i, shadow_guns + bank + i);
        }
    }
}

void scroll_layers() {
    for (int layer = 0; layer < scrolling_layers; ++layer) {
        const u8* const scroll = &video.controls[4 * layer];
        const int x = scroll_origin.x[layer] - (scroll[0] << 8 | scroll[1]);
        const int y = scroll_origin.y[layer] - (scroll[2] << 8 | scroll[3]);
        tilemap_set_row_xscroll(frame.layers[layer], 0, x);
        tilemap_set_col_yscroll(frame.layers[layer], 0, y);
    }
}

void draw_sprite(Bitmap* bitmap, const Rectangle& frame_clip, const u8* sprite) {
    const int width = sprite_sizes[sprite[4] >> 6];
    const int height = sprite_sizes[bits(sprite[8], 1, 2)];
    const bool flip_x = bit(sprite[4], 5) != video.flip;
    const bool flip_y = bit(sprite[8], 0) != video.flip;

    int x = sprite[7] + 256 * bit(sprite[6], 0) + video.sprite_x_offset;
    if (video.flip) x = 210 - width - x;
    if (x > 480) x -= 512;
    if (x < -32) x += 512;
    if (x < -224) x += 512;
    const int from_top = video.sprite_y_offset - sprite[9];
    int y = video.flip ? 222 - from_top : from_top - height;
    if (y > 224) y -= 256;
    if (y < -32) y += 256;

    const Rectangle clip = Rectangle{x, x + width - 1, y, y + height - 1}.intersect(frame_clip);
    if (clip.empty()) return;

    // The visible part's place inside the 32 x 32 cell: a side of 32 has none, one of 16 two.
    int cell_x = (sprite[4] & 0x18) & -width;
    int cell_y = (sprite[8] & 0x18) & -height;
    if (flip_x) cell_x = 32 - cell_x - width;
    if (flip_y) cell_y = 32 - cell_y - height;

    const u32 code = (sprite[4] & 7) * 256 + sprite[5];
    const u32 color = sprite[6] >> 1;
    const DrawMode mode = color == shadow_color ? DRAW_PEN_TABLE : DRAW_PEN;
    drawgfx(bitmap, Machine->gfx[2], code, color, flip_x, flip_y, x - cell_x, y - cell_y, &clip,
            mode, 15);
}

void draw_sprites(Bitmap* bitmap, const Rectangle& clip, u32 priority) {
    const u8* const entries = sprite_chip() + sprite_entries;
    for (int n = 0; n < sprite_count; ++n) {
        const u8* const sprite = entries + 16 * n;
        if (u32(sprite[8] >> 5) == priority) draw_sprite(bitmap, clip, sprite);
    }
}

}  // namespace

// --- Handlers -----------------------------------------------------------------------------------

u8 namcos1_videoram_r(u32 offset) { return video.video_ram[offset & (video_ram_size - 1)]; }

void namcos1_videoram_w(u32 offset, u8 data) {
    offset &= video_ram_size - 1;
    if (video.video_ram[offset] == data) return;
    video.video_ram[offset] = data;
    if (offset < 0x7000) {
        tilemap_dirty_tile(frame.layers[offset >> 13], (offset >> 1) & 0xfff);
        return;
    }
    // The 16 bytes ahead of each text layer hold no tile.
    const u32 within = offset & 0x7ff;
    if (within < 0x10) return;
    const u32 tile = (within - 0x10) >> 1;
    if (tile < text_tiles) tilemap_dirty_tile(frame.layers[bit(offset, 11) ? 5 : 4], tile);
}

u8 namcos1_paletteram_r(u32 offset) {
    return frame.board_ram[namcos1_palette_ram + offset % 0x6000];
}

void namcos1_paletteram_w(u32 offset, u8 data) {
    offset %= 0x6000;
    frame.board_ram[namcos1_palette_ram + offset] = data;
    if ((offset & 0x1fff) >= 0x1800) return;  // no colour's gun
    if (offset < tile_guns) {
        frame.sprite_colors_dirty[(offset >> 4) & 0x7f] = true;
        return;
    }
    const u8 bank = (offset >> 8) & 7;
    for (int layer = 0; layer < layer_count; ++layer) {
        if (video.color_bank[layer] == bank) frame.layer_colors_dirty[layer] = true;
    }
}

void namcos1_spriteram_w(u32 offset, u8 data) {
    offset &= 0x1fff;
    sprite_chip()[offset] = data;
    switch (offset) {
    case sprite_x_high:
    case sprite_x_low: update_sprite_x_offset(); return;
    case sprite_flip:
        // The bit is low for a flipped screen.
        if (!bit(data, 0) != video.flip) set_flipscreen(!bit(data, 0));
        return;
    case sprite_y: video.sprite_y_offset = 239 - data; return;
    }
    if (offset < playfield_controls) return;
    const u32 control = offset & 0xff;
    video.controls[control] = data;
    if (control >= layer_color_banks && control < layer_color_banks + layer_count) {
        set_color_bank(int(control - layer_color_banks), data & 7);
    }
}

// --- Start and frame ----------------------------------------------------------------------------

bool video_start_namcos1() {
    start_state("namcos1_video", video, video.video_ram, video.controls, video.sprite_x_offset,
                video.sprite_y_offset, video.flip, video.color_bank);
    ss_register_postload_func(after_load);
    frame = {};
    frame.board_ram = region_bytes(REGION_TYPE_USER2);
    if (frame.board_ram.size() < namcos1_board_ram_size) {
        error_log_printf("System 1: the board RAM is missing\n");
        return false;
    }

    pen_drawmode_table.fill(PENMODE_SKIP);
    for (int pen = 0; pen < 16; ++pen) pen_drawmode_table[pen] = PENMODE_SHADOW;

    constexpr int rows[layer_count] = {64, 64, 64, 32, 28, 28};
    for (int layer = 0; layer < layer_count; ++layer) {
        const int columns = layer < scrolling_layers ? 64 : 36;
        frame.layers[layer] = tilemap_new(tile_infos[layer], tilemap_map_rows, TILEMAP_TYPE_BITMASK,
                                          8, 8, columns, rows[layer]);
        if (!frame.layers[layer]) return false;
    }
    set_flipscreen(false);

    // The registers as the chip's present bytes set them, and every layer on colour bank 0.
    const u8* const chip = sprite_chip();
    update_sprite_x_offset();
    set_flipscreen(!bit(chip[sprite_flip], 0));
    video.sprite_y_offset = 239 - chip[sprite_y];
    build_tile_masks();
    mark_everything_dirty();

    // Each tile pen's shadow is its copy in the shadowed banks; other pens have none.
    if (shadow_pen_table) {
        for (u32 color = 0; color < namcos1_total_colors; ++color) {
            const bool tile_pen = color >= layer_pens && color < shadow_pens;
            shadow_pen_table[Machine->pens[color]] =
                u16(Machine->pens[tile_pen ? color + (shadow_pens - layer_pens) : color]);
        }
    }
    return true;
}

void video_update_namcos1(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& area = *clip;
    scroll_layers();
    load_colors();
    bitmap_fill(bitmap, Machine->pens[backdrop_pen], clip);

    // A priority of 8 or more hides the layer.
    for (u32 priority = 0; priority < 8; ++priority) {
        for (int layer = 0; layer < layer_count; ++layer) {
            if (video.controls[layer_priorities + layer] == priority) {
                tilemap_render(bitmap, clip, frame.layers[layer]);
            }
        }
        draw_sprites(bitmap, area, priority);
    }
}

}  // namespace vesk
