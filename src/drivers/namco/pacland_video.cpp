// The Pac-Land picture. The back playfield is opaque; the front one is clear where its colour
// table says 0xff. Sprites draw in three passes over their colours: their ordinary pens, the
// pens 0xf0-0xfe that go over everything, and the mask pen 0x7f, which lets the back playfield
// show through the front one. Front tiles with the priority bit cover the ordinary sprites.
#include "drivers/namco/pacland_video.h"

#include <vector>

#include "drivers/namco/rallyx_video.h"
#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/resistor_weights.h"

namespace vesk {

MappedRam<u8> pacland_videoram;
std::array<MappedRam<u8>, 3> pacland_spriteram;

namespace {

constexpr u32 clear_color = 0xff;
constexpr u32 mask_color = 0x7f;
constexpr u32 tiles_per_layer = 64 * 32;
constexpr u32 back_layer = 0x1000;  // in video RAM
constexpr int sprite_count = 64;
constexpr Rectangle sprite_clip{24, 311, 40, 231};

struct {
    std::array<u16, 2> scroll{};  // front, back
    int palette_bank = -1;        // none until the program chooses one
} video;

struct {
    Bitmap* back = nullptr;
    Bitmap* front = nullptr;
    Bitmap* work = nullptr;
    std::vector<bool> dirty;  // front tiles, then back
    std::span<const u8> proms;
} frame;

void load_palette(int bank) {
    video.palette_bank = bank;
    if (frame.proms.size() < 0x800) return;
    for (u32 color = 0; color < 256; ++color) {
        const u8 red_green = frame.proms[bank * 256 + color];
        const u8 blue = frame.proms[0x400 + bank * 256 + color];
        palette_set_color(color, four_bit_gun(red_green), four_bit_gun(red_green >> 4),
                          four_bit_gun(blue));
    }
}

void after_load() {
    std::fill(frame.dirty.begin(), frame.dirty.end(), true);
    video.scroll[0] &= 0x1ff;
    video.scroll[1] &= 0x1ff;
    if (video.palette_bank >= 0) load_palette(video.palette_bank & 3);
}

u32 pen(u32 color) { return Machine->pens[color]; }

// Redraws the layer's changed tiles into its bitmap.
void refresh(Bitmap* bitmap, u32 layer, const GraphicsElement* gfx, bool back) {
    for (u32 tile = 0; tile < tiles_per_layer; ++tile) {
        if (!frame.dirty[layer / 2 + tile]) continue;
        frame.dirty[layer / 2 + tile] = false;
        const u8 attribute = pacland_videoram[layer + 2 * tile + 1];
        const u32 code = pacland_videoram[layer + 2 * tile] + 256 * bit(attribute, 0);
        const u32 color = back ? ((code & 0x1c0) >> 1) + bits(attribute, 1, 5)
                               : ((code & 0x1e0) >> 1) + bits(attribute, 1, 4);
        drawgfx(bitmap, gfx, code, color, bit(attribute, 6), bit(attribute, 7), 8 * (tile % 64),
                8 * (tile / 64), nullptr, DRAW_OPAQUE);
    }
}

// The rows between the fixed bands at top and bottom scroll.
std::array<int, 32> row_scrolls(int scrolled, int fixed) {
    std::array<int, 32> rows;
    rows.fill(fixed);
    for (int row = 5; row <= 28; ++row) rows[row] = scrolled;
    return rows;
}

// Pass 0 draws the ordinary pens, pass 1 only those from 0xf0 up, pass 2 only the mask pen.
void draw_sprites(Bitmap* bitmap, int pass) {
    const MappedRam<u8>& codes = pacland_spriteram[0];
    const MappedRam<u8>& places = pacland_spriteram[1];
    const MappedRam<u8>& attributes = pacland_spriteram[2];
    for (u32 n = 0; n < sprite_count; ++n) {
        const u8 a = attributes[2 * n];
        const bool flip_x = bit(a, 0);
        const bool flip_y = bit(a, 1);
        const bool wide = bit(a, 2);
        const bool tall = bit(a, 3);
        const u32 code = codes[2 * n] & ~(u32(wide) | u32(tall) << 1);
        const u32 color = (codes[2 * n + 1] & 0x3f) + 64 * pass;
        const GraphicsElement* const gfx = Machine->gfx[bit(a, 7) ? 3 : 2];
        const int x = ((attributes[2 * n + 1] << 8) | places[2 * n + 1]) & 0x1ff;
        const int y = places[2 * n];

        for (int row = 0; row <= int(tall); ++row) {
            for (int column = 0; column <= int(wide); ++column) {
                const u32 element =
                    code + (wide ? column ^ flip_x : 0) + 2 * (tall ? row ^ flip_y : 0);
                const int sy = (tall && row == 0 ? 217 : 233) - y;
                // The y byte is eight bits and the line count runs on round the 256 lines of the
                // raster: a tall sprite's upper row placed above the top shows at the bottom.
                for (const int at : {sy, sy + 256}) {
                    drawgfx(bitmap, gfx, element, color, flip_x, flip_y, x - 48 + 16 * column, at,
                            &sprite_clip, DRAW_COLOR, clear_color);
                }
            }
        }
    }
}

// The front tiles that go in front of the sprites, where the front playfield shows them.
void draw_priority_tiles(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 tile = 0; tile < tiles_per_layer; ++tile) {
        const u8 attribute = pacland_videoram[2 * tile + 1];
        if (!bit(attribute, 5)) continue;
        const u32 code = pacland_videoram[2 * tile] + 256 * bit(attribute, 0);
        const u32 color = ((code & 0x1e0) >> 1) + bits(attribute, 1, 4);
        const int row = int(tile / 64);
        int x = 8 * int(tile % 64);
        if (row >= 5 && row <= 28) {
            x -= video.scroll[0];
            if (x < -8) x += 512;
        }
        drawgfx(bitmap, Machine->gfx[0], code, color, bit(attribute, 6), bit(attribute, 7), x,
                8 * row, clip, DRAW_COLOR, clear_color);
    }
}

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 256,
    .planes = 4,
    .plane_offset = {0, 4, 0x20000, 0x20004},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512,
};

// Each sprite colour three times over: its ordinary pens, its bright ones, and its mask.
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &rallyx_character_layout<0, 512>, 0, 256},
    {REGION_TYPE_GFX2, 0, &rallyx_character_layout<0, 512>, 1024, 256},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 2048, 192},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 2048, 192},
};

}  // namespace

const std::span<const GraphicsDecodeEntry> pacland_graphics{graphics};

void pacland_videoram_w(u32 offset, u8 data) {
    offset &= 0x1fff;
    if (pacland_videoram[offset] == data) return;
    pacland_videoram[offset] = data;
    frame.dirty[offset / 2] = true;
}

template <int Layer>
void pacland_scroll_w(u32 offset, u8 data) {
    video.scroll[Layer] = u16((offset & 1) << 8 | data);
}

template void pacland_scroll_w<0>(u32, u8);
template void pacland_scroll_w<1>(u32, u8);

void pacland_bankswitch_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7) * 0x2000);
    const int bank = bits(data, 3, 2);
    if (bank != video.palette_bank) load_palette(bank);
}

void palette_init_pacland(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x1400 || colortable.size() < 5120) return;
    constexpr u32 n = 1024;
    for (u32 i = 0; i < n; ++i) {
        const u8 value = prom[0x800 + i];
        const u8 color = value == mask_color ? clear_color : value;
        colortable[2048 + i] = color;
        colortable[2048 + n + i] = color >= 0xf0 ? color : clear_color;
        colortable[2048 + 2 * n + i] = value == mask_color ? mask_color : clear_color;

        colortable[i] = prom[0xc00 + i] == mask_color ? clear_color : prom[0xc00 + i];
        colortable[1024 + i] = prom[0x1000 + i];
    }
}

bool video_start_pacland() {
    start_state("pacland_video", video, video.scroll, video.palette_bank);
    ss_register_postload_func(after_load);
    video.palette_bank = -1;
    frame = {};
    frame.proms = region_bytes(REGION_TYPE_PROMS);
    frame.dirty.assign(2 * tiles_per_layer, true);
    frame.back = tracked_bitmap_create(512, 256);
    frame.front = tracked_bitmap_create(512, 256);
    frame.work = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return frame.back && frame.front && frame.work;
}

void video_update_pacland(Bitmap* bitmap, const Rectangle* clip) {
    refresh(frame.back, back_layer, Machine->gfx[1], true);
    const auto back_rows = row_scrolls(2 - video.scroll[1], 2);
    copybitmap_scroll(bitmap, frame.back, back_rows, {}, clip, DRAW_OPAQUE);

    // The front playfield, with holes where the sprites' masks are.
    refresh(frame.front, 0, Machine->gfx[0], false);
    bitmap_fill(frame.work, pen(mask_color));
    const auto front_rows = row_scrolls(-video.scroll[0], 0);
    copybitmap_scroll(frame.work, frame.front, front_rows, {}, clip, DRAW_COLOR, clear_color);
    draw_sprites(frame.work, 2);
    copybitmap(bitmap, frame.work, false, false, 0, 0, clip, DRAW_COLOR, mask_color);
    draw_sprites(bitmap, 0);

    // The front tiles that cover the sprites, again with the masks' holes.
    bitmap_fill(frame.work, pen(mask_color));
    draw_priority_tiles(frame.work, clip);
    draw_sprites(frame.work, 2);
    copybitmap(bitmap, frame.work, false, false, 0, 0, clip, DRAW_COLOR, mask_color);
    draw_sprites(bitmap, 1);
}

}  // namespace vesk
