// The System 86 picture. Tiles have three bits a pixel, pen 7 clear; their codes take high bits
// from a PROM by the colour's low two bits. Sprites have four bits a pixel, pen 15 clear, and
// come from eight banks of elements.
#include "drivers/namco/namcos86_video.h"

#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/resistor_weights.h"
#include "video/tilemap.h"

namespace vesk {

MappedRam<u8> namco86_videoram1;
MappedRam<u8> namco86_videoram2;
MappedRam<u8> namco86_spriteram;

namespace {

constexpr int layer_count = 4;
constexpr u32 sprite_entries = 0x1400;  // the main CPU's 0x5800
constexpr u32 sprite_controls = 0x1bf4;
constexpr int sprite_count = 127;
constexpr u32 tile_address_prom = 0x1400;

// Where each layer's x scroll starts. A flipped screen counts its dots and lines backwards through
// the same layers, so the scroll registers mean the same either way up: the tilemaps, flipped,
// mirror the scrolled layer across the screen themselves.
constexpr int scroll_x_start[layer_count] = {36, 34, 37, 35};

struct {
    u8 tile_bank = 0;
    std::array<u16, layer_count> x_register{};
    std::array<u8, layer_count> y_scroll{};
    u8 back_color = 0;
} video;

struct {
    std::array<Tilemap*, layer_count> layers{};
    std::span<const u8> proms;
} frame;

u8 address_prom(u32 index) {
    return frame.proms.size() > tile_address_prom + index ? frame.proms[tile_address_prom + index]
                                                          : 0;
}

// Layers 0 and 1 are in video RAM 1, 2 and 3 in video RAM 2.
template <int Layer>
void layer_tile_info(u32 index) {
    const MappedRam<u8>& ram = Layer < 2 ? namco86_videoram1 : namco86_videoram2;
    const u32 at = (Layer & 1) * 0x1000 + 2 * index;
    const u8 attribute = ram[at + 1];
    u32 code = ram[at];
    if (Layer < 2) {
        const u8 high = address_prom((attribute & 3) * 4 + (Layer == 1 ? 0x10 : 0));
        code += bits(high, 1, 3) * 256 + video.tile_bank * 0x800;
    } else {
        const u8 high = address_prom((attribute & 3) + (Layer == 3 ? 0x10 : 0));
        code += (high >> 5) * 256;
    }
    tile_info_set(Layer < 2 ? 0 : 1, code, attribute);
}

constexpr tile_info_callback tile_infos[layer_count] = {layer_tile_info<0>, layer_tile_info<1>,
                                                        layer_tile_info<2>, layer_tile_info<3>};

void dirty_tile(int first_layer, u32 offset) {
    tilemap_dirty_tile(frame.layers[first_layer + bit(offset, 12)], (offset & 0xfff) >> 1);
}

void set_tile_bank(u8 bank) {
    if (video.tile_bank == bank) return;
    video.tile_bank = bank;
    tilemap_dirty_all(frame.layers[0]);
    tilemap_dirty_all(frame.layers[1]);
}

void after_load() {
    video.tile_bank &= 1;
    tilemap_dirty_all(ALL_TILEMAPS);
}

void scroll_layers() {
    for (int layer = 0; layer < layer_count; ++layer) {
        const int x = video.x_register[layer];
        const int y = video.y_scroll[layer];
        tilemap_set_row_xscroll(frame.layers[layer], 0, x + scroll_x_start[layer] - 16);
        tilemap_set_col_yscroll(frame.layers[layer], 0, y + 9 + 16);
    }
}

// The sprite line counter is eight bits: a part shows on the lines its top reaches round the
// 256-line raster, whatever the sprite's height, its turn in y or the sprite scroll. Taken to the
// one top of -16 to 239 that can show, a part whose rows run past line 255 comes in at the top.
int round_the_raster(int top) { return ((top + 16) & 0xff) - 16; }

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, const u8* sprite, int scroll_x,
                 int scroll_y, bool flip) {
    const bool wide = bit(sprite[4], 7);
    const bool tall = bit(sprite[8], 2);
    const bool flip_x = bit(sprite[4], 5);
    const bool flip_y = bit(sprite[8], 0);
    const GraphicsElement* const gfx = Machine->gfx[2 + (sprite[4] & 7)];
    const u32 color = sprite[6] >> 1;

    u32 first = 4 * sprite[5];
    if (!wide && bit(sprite[4], 4)) first += 1;  // the right half
    if (!tall && bit(sprite[8], 4)) first += 2;  // the lower half

    int x = 256 * bit(sprite[6], 0) + sprite[7];
    if (x > 480) x -= 512;
    int y = -sprite[9];
    if (y < -241) y += 256;
    if (flip_x && !wide) x -= 16;
    if (!tall) y += 16;
    x += scroll_x;
    y -= scroll_y;

    for (int row = 0; row <= int(tall); ++row) {
        for (int column = 0; column <= int(wide); ++column) {
            const u32 code = first + 2 * row + column;
            const int dy = flip_y ? (1 - row) * 16 : 16 * row;
            const int px = flip_x ? x + 16 - 16 * column : x + 16 * column;
            if (flip) {
                drawgfx(bitmap, gfx, code, color, !flip_x, !flip_y, 429 - px,
                        round_the_raster(257 - (dy + y)), clip, DRAW_PEN, 15);
            } else {
                drawgfx(bitmap, gfx, code, color, flip_x, flip_y, px - 67,
                        round_the_raster(dy + 209 + y), clip, DRAW_PEN, 15);
            }
        }
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority, bool flip) {
    const MappedRam<u8>& ram = namco86_spriteram;
    const u8 controls[4] = {ram[sprite_controls], ram[sprite_controls + 1],
                            ram[sprite_controls + 2], ram[sprite_controls + 3]};
    const int scroll_x = controls[1] - 256 * (controls[0] & 1);
    const int scroll_y = controls[3] - 256 * (controls[2] & 1);
    for (int n = 0; n < sprite_count; ++n) {
        u8 sprite[16];
        for (u32 i = 0; i < 16; ++i) sprite[i] = ram[sprite_entries + 16 * n + i];
        if (u32(sprite[8] >> 5) == priority)
            draw_sprite(bitmap, clip, sprite, scroll_x, scroll_y, flip);
    }
}

}  // namespace

// --- Handlers -----------------------------------------------------------------------------------

u8 namco86_videoram1_r(u32 offset) { return namco86_videoram1[offset]; }
u8 namco86_videoram2_r(u32 offset) { return namco86_videoram2[offset]; }

void namco86_videoram1_w(u32 offset, u8 data) {
    offset &= 0x1fff;
    if (namco86_videoram1[offset] == data) return;
    namco86_videoram1[offset] = data;
    dirty_tile(0, offset);
}

void namco86_videoram2_w(u32 offset, u8 data) {
    offset &= 0x1fff;
    if (namco86_videoram2[offset] == data) return;
    namco86_videoram2[offset] = data;
    dirty_tile(2, offset);
}

void namco86_tilebank0_w(u32, u8) { set_tile_bank(0); }
void namco86_tilebank1_w(u32, u8) { set_tile_bank(1); }

template <int Layer>
void namco86_scroll_w(u32 offset, u8 data) {
    write_scroll_register(video.x_register[Layer], video.y_scroll[Layer], offset, data);
}

template void namco86_scroll_w<0>(u32, u8);
template void namco86_scroll_w<1>(u32, u8);
template void namco86_scroll_w<2>(u32, u8);
template void namco86_scroll_w<3>(u32, u8);

void namco86_backcolor_w(u32, u8 data) { video.back_color = data; }

// --- Start and frame ----------------------------------------------------------------------------

// Four bits a gun: red and green share the first PROM, blue has the second. The tiles' colours are
// the first 256, the sprites' the second.
void palette_init_namcos86(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom) {
    if (prom.size() < 0x1400) return;
    for (u32 color = 0; color < 512; ++color) {
        palette[3 * color] = four_bit_gun(prom[color]);
        palette[3 * color + 1] = four_bit_gun(prom[color] >> 4);
        palette[3 * color + 2] = four_bit_gun(prom[0x200 + color]);
    }
    for (u32 entry = 0; entry < 2048; ++entry) {
        colortable[entry] = prom[0x400 + entry];
        colortable[2048 + entry] = u16(prom[0xc00 + entry] + 256);
    }
}

bool video_start_namcos86() {
    start_state("namcos86_video", video, video.tile_bank, video.x_register, video.y_scroll,
                video.back_color);
    ss_register_postload_func(after_load);
    frame = {};
    frame.proms = region_bytes(REGION_TYPE_PROMS);
    for (int layer = 0; layer < layer_count; ++layer) {
        frame.layers[layer] =
            tilemap_new(tile_infos[layer], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
        if (!frame.layers[layer]) return false;
        tilemap_set_clear_pen(frame.layers[layer], 7);
    }
    return true;
}

void video_update_namcos86(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = bit(namco86_spriteram[sprite_controls + 2], 0);
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    scroll_layers();

    const GraphicsElement* const tiles = Machine->gfx[0];
    bitmap_fill(bitmap, wrapped(tiles->colortable, video.back_color * 8 + 7), clip);

    // Layers of a priority go in the order 3, 2, 1, 0, then the sprites of that priority.
    for (u32 priority = 0; priority < 8; ++priority) {
        for (int layer = layer_count - 1; layer >= 0; --layer) {
            if (bits(video.x_register[layer], 9, 3) == priority) {
                tilemap_render(bitmap, clip, frame.layers[layer]);
            }
        }
        draw_sprites(bitmap, clip, priority, flip);
    }
}

}  // namespace vesk
