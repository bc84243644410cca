// Fuuki's 16-bit board: a 68000 with four tile layers (16 x 16 tiles of 8 and of 4 bits a pixel,
// and two of 8 x 8 tiles) whose order one word chooses, zooming sprites of up to 16 x 16 tiles that
// hide behind the layers by priority, and a raster interrupt set through a video register; and a
// Z80 with a banked ROM that plays a YM2203, a YM3812 and an OKI M6295.
#include <algorithm>
#include <array>
#include <bit>

#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/mixing_level.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "core/byte_lanes.h"
#include "drivers/common/layouts.h"
#include "drivers/common/pixel_mask.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

MappedRam<u16> layer_ram[4];
MappedRam<u16> video_registers;  // 16 words
MappedRam<u16> layer_order;
Tilemap* layers[4];

// The graphics set and clear pen of each layer.
struct LayerKind {
    int set;
    u32 clear_pen;
    int tile_size;
};
constexpr LayerKind layer_kinds[4] = {{1, 0xff, 16}, {2, 0x0f, 16}, {3, 0x0f, 8}, {3, 0x0f, 8}};

// --- Video --------------------------------------------------------------------------------------

// Two words a tile: the code, then bits 0-5 the colour, 6 flip x, 7 flip y.
template <int Layer>
void fuuki16_tile_info(u32 index) {
    const u16 code = layer_ram[Layer][2 * index];
    const u16 attributes = layer_ram[Layer][2 * index + 1];
    tile_info_set(layer_kinds[Layer].set, code, attributes & 0x3fu,
                  tile_flips(bit(attributes, 6), bit(attributes, 7)));
}

template <int Layer>
void fuuki16_layer_ram_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 before = layer_ram[Layer][offset];
    combine_data(layer_ram[Layer][offset], data, mem_mask);
    if (layer_ram[Layer][offset] != before) tilemap_dirty_tile(layers[Layer], offset / 2);
}

constexpr tile_info_callback tile_infos[4] = {fuuki16_tile_info<0>, fuuki16_tile_info<1>,
                                              fuuki16_tile_info<2>, fuuki16_tile_info<3>};

bool fuuki16_video_open() {
    for (int n = 0; n < 4; ++n) {
        const LayerKind& kind = layer_kinds[n];
        layers[n] = tilemap_new(tile_infos[n], tilemap_map_rows, TILEMAP_TYPE_PEN, kind.tile_size,
                                kind.tile_size, 64, 32);
        if (!layers[n]) return false;
        tilemap_set_clear_pen(layers[n], kind.clear_pen);
    }
    return true;
}

// Entries 0-0xfff name their own colour; an 8-bit tile of colour code c takes 256 colours from
// 16 c into the bank of 1024 at 0x400, wrapping round inside it.
void fuuki16_colour_init(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>) {
    std::ranges::fill(palette, 0);
    for (u32 i = 0; i < 0x1000 && i < colortable.size(); ++i) colortable[i] = u16(i);
    for (u32 c = 0; c < 64; ++c) {
        for (u32 j = 0; j < 256; ++j) {
            const u32 entry = 0x1000 + 256 * c + j;
            if (entry < colortable.size()) colortable[entry] = u16(0x400 + ((16 * c + j) & 0x3ff));
        }
    }
}

// Priority 0 and 1 are in front of every layer; 2 hides behind what was drawn with codes 2 and
// 3, and 3 behind codes 1 to 3.
constexpr u32 sprite_masks[4] = {0, 0, 0xc, 0xe};

// One tile of a sprite, as the list places it on the screen.
struct SpriteTile {
    u32 code;
    u32 color;
    u32 priority;  // which of `sprite_masks` hides it
    bool flip_x, flip_y;
    int x, y;
    int scale_x, scale_y;  // SCALE_ONE for a sprite that is not zoomed
};

// The list's tiles from the top down: a tile drawn first hides those after it. Tiles that would
// land wholly outside the clip are passed over unasked; a zoomed one is at most 17 pixels wide.
template <typename Visit>
void fuuki16_sprite_tiles(const Rectangle& clip, bool flip, Visit visit) {
    const Rectangle& area = Machine->visible_area;
    walk_sprites<4>(std::span(spriteram16, spriteram_size / 2),
                    [&](auto sprite) {
                        if (bit(sprite[0], 10)) return;
                        const int across = int(bits(sprite[0], 12, 4)) + 1;
                        const int down = int(bits(sprite[1], 12, 4)) + 1;
                        bool flip_x = bit(sprite[0], 11);
                        bool flip_y = bit(sprite[1], 11);
                        int sx = sign_extend(sprite[0] & 0x3ffu, 10);
                        int sy = sign_extend(sprite[1] & 0x3ffu, 10);
                        const u32 color = sprite[2] & 0x3fu;
                        const u32 priority = bits(sprite[2], 6, 2);
                        const int zoom_x = 128 - 4 * int(bits(sprite[2], 12, 4));
                        const int zoom_y = 128 - 4 * int(bits(sprite[2], 8, 4));
                        const u32 code = sprite[3];
                        if (flip) {
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                            sx = area.max_x + 1 - sx - 16 * across;
                            sy = area.max_y + 1 - sy - 16 * down;
                        }
                        const bool zoomed = zoom_x != 128 || zoom_y != 128;
                        const int side = zoomed ? 17 : 16;
                        const int scale_x = zoomed ? (zoom_x + 8) << 9 : SCALE_ONE;
                        const int scale_y = zoomed ? (zoom_y + 8) << 9 : SCALE_ONE;
                        for (int r = 0; r < down; ++r) {
                            const int row = flip_y ? down - 1 - r : r;
                            const int y = zoomed ? sy + row * zoom_y / 8 : sy + 16 * row;
                            if (y > clip.max_y || y + side <= clip.min_y) continue;
                            for (int c = 0; c < across; ++c) {
                                const int column = flip_x ? across - 1 - c : c;
                                const int x = zoomed ? sx + column * zoom_x / 8 : sx + 16 * column;
                                if (x > clip.max_x || x + side <= clip.min_x) continue;
                                visit(SpriteTile{code + u32(r * across + c), color, priority,
                                                 flip_x, flip_y, x, y, scale_x, scale_y});
                            }
                        }
                    },
                    {.backwards = true});
}

// Every pixel is drawn by the nearest sprite with a pixel there, or by none: a sprite's pixel
// leaves the code 31, which hides it from every later sprite, whether the layers hid it or not.
// So the sprites are gathered from the top down, with a bit a pixel for whether one has reached it
// yet; the first that does settles it, by the layers' code there and its own mask. A pixel, a row
// of a tile or a whole tile already reached costs one test and nothing more.
PixelMask open_pixels;

constexpr u32 sprite_clear_pen = 15;

// The pixels of a tile drawn at a scale along one axis: as many as the scale makes of its 16, an
// exact half rounding up (the scales make 10 to 17).
int zoomed_size(int scale) { return int((i64{scale} * 16 + SCALE_ONE / 2) >> 16); }

// For each size, and either way round, the source pixel that each pixel along the tile shows:
// the one its place falls on, stepping through the 16 with 16 bits of fraction.
struct ZoomedSteps {
    static constexpr int sizes = 18;
    std::array<std::array<std::array<u8, 32>, 2>, sizes> source{};

    constexpr ZoomedSteps() {
        for (int size = 1; size < sizes; ++size) {
            const i64 step = i64{16} * SCALE_ONE / size;
            for (int pixel = 0; pixel < size; ++pixel) {
                source[size_t(size)][0][size_t(pixel)] = u8(pixel * step >> 16);
                source[size_t(size)][1][size_t(pixel)] = u8((size - 1 - pixel) * step >> 16);
            }
        }
    }
};
constexpr ZoomedSteps zoomed_steps;

// A pixel that shows goes straight into the bitmap, which nothing drawn later in the frame covers.
template <typename Pixel>
void gather_sprite_tile(Bitmap& bitmap, const GraphicsElement& gfx, const Rectangle& clip,
                        const SpriteTile& tile) {
    const int width_drawn = zoomed_size(tile.scale_x), height_drawn = zoomed_size(tile.scale_y);
    if (std::min(width_drawn, height_drawn) <= 0 ||
        std::max(width_drawn, height_drawn) >= ZoomedSteps::sizes) {
        return;
    }
    const Rectangle shown =
        clip.intersect({tile.x, tile.x + width_drawn - 1, tile.y, tile.y + height_drawn - 1});
    if (shown.empty()) return;
    const int first = shown.min_x - clip.min_x, count = shown.width();
    const u8* const columns =
        &zoomed_steps.source[size_t(width_drawn)][tile.flip_x][size_t(shown.min_x - tile.x)];
    const auto& rows = zoomed_steps.source[size_t(height_drawn)][tile.flip_y];
    const u32 mask = sprite_masks[tile.priority];
    // What the loops read is held here, where the stores to the priority map cannot touch it.
    const PixelMask::Run run = PixelMask::run(first, count);
    const int bottom = shown.max_y - clip.min_y;
    const std::span<const u32> palette = Machine->colortable_pens;
    const bool packed = gfx.packed();
    const size_t row_stride = size_t(gfx.row_stride);
    const u8* pixels = nullptr;
    u32 pens = 0;
    // The rows that no sprite has wholly taken yet, a word of the mask a row.
    for (int row = open_pixels.next_row(shown.min_y - clip.min_y, bottom, run); row <= bottom;
         row = open_pixels.next_row(row + 1, bottom, run)) {
        const int y = clip.min_y + row;
        u32 candidates = u32(open_pixels.window(row, run));
        Pixel* const out = bitmap.row<Pixel>(y) + shown.min_x;
        u8* const codes = priority_map->row<u8>(y) + shown.min_x;
        if (!pixels) {
            const u32 code = tile.code % gfx.element_count;
            // A tile with no pixel but the clear pen draws nothing.
            if (!gfx.pens_used.empty() && (gfx.pens_used[code] & ~(1u << sprite_clear_pen)) == 0) {
                return;
            }
            const std::span<const u8> element = gfx.pixels_of(code);
            if (element.empty()) return;
            pixels = element.data();
            pens = gfx_first_color_code(gfx) +
                   tile.color % u32(gfx.total_colors) * u32(gfx.pens_per_color);
        }
        const u8* const source = pixels + size_t(rows[size_t(y - tile.y)]) * row_stride;
        const auto settle = [&](auto value_at) {
            u32 taken = 0;
            for (; candidates; candidates &= candidates - 1) {
                const int at = std::countr_zero(candidates);
                const u32 value = value_at(columns[at]);
                if (value == sprite_clear_pen) continue;
                // The layers leave only the codes 0 to 2 here, and no shadows.
                if (!bit(mask, codes[at] & 0x1f)) {
                    const u32 entry = pens + value;
                    out[at] = Pixel(entry < palette.size() ? palette[entry] : 0);
                }
                codes[at] = 31;
                taken |= 1u << at;
            }
            return taken;
        };
        const u32 taken = packed ? settle([=](int column) { return packed_pixel(source, column); })
                                 : settle([=](int column) { return source[column]; });
        open_pixels.clear(row, run, taken);
    }
}

void fuuki16_sprite_pass(Bitmap* bitmap, const Rectangle* clip, bool flip) {
    // On a screen turned or mirrored by the user the elements take the general way.
    if (Machine->orientation != 0) {
        const GraphicsElement* gfx = Machine->gfx[0];
        fuuki16_sprite_tiles(*clip, flip, [&](const SpriteTile& tile) {
            pdrawgfxzoom(bitmap, gfx, tile.code, tile.color, tile.flip_x, tile.flip_y, tile.x,
                         tile.y, clip, DRAW_PEN, 15, tile.scale_x, tile.scale_y,
                         sprite_masks[tile.priority]);
        });
        return;
    }
    const Rectangle area = bitmap_physical_area(*bitmap, clip).intersect(priority_map->bounds());
    if (area.empty()) return;
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!gfx || gfx->element_count == 0 || gfx->total_colors <= 0) return;
    open_pixels.reset(area.width(), area.height(), true);
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        fuuki16_sprite_tiles(area, flip, [&](const SpriteTile& tile) {
            gather_sprite_tile<Pixel>(*bitmap, *gfx, area, tile);
        });
    });
}

void scroll_layer(Tilemap* layer, u16 x, u16 y) {
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_col_yscroll(layer, 0, y);
}

// A group of layers drawn at one place of the order; "2/3" is layer 3 and then layer 2.
enum class Group { layer0, layer1, text };

void draw_group(Bitmap* bitmap, const Rectangle* clip, Group group, u32 flags, u32 priority) {
    switch (group) {
    case Group::layer0: tilemap_render(bitmap, clip, layers[0], flags, priority); break;
    case Group::layer1: tilemap_render(bitmap, clip, layers[1], flags, priority); break;
    case Group::text:
        tilemap_render(bitmap, clip, layers[3], flags, priority);
        tilemap_render(bitmap, clip, layers[2], flags, priority);
        break;
    }
}

struct Order {
    Group back, middle, front;
};
constexpr Order orders[4] = {{Group::layer0, Group::layer1, Group::text},
                             {Group::layer1, Group::layer0, Group::text},
                             {Group::layer0, Group::text, Group::layer1},
                             {Group::layer1, Group::text, Group::layer0}};

void fuuki16_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const auto reg = [](u32 n) { return video_registers[n]; };
    // Register 15 turns the visible area with the picture: the frame that first sees it turned
    // draws the whole of the area it now shows.
    const bool flip = bit(reg(15), 0);
    const bool turned = (screen_flipped_x != 0) != flip;
    screen_flip_set(flip);
    if (turned) clip = &Machine->visible_area;

    const u16 y = u16(reg(6) - (flip ? 0x103 : 0x1f3));
    const u16 x = u16(reg(7) - (flip ? 0x2a7 : 0x3f6));
    scroll_layer(layers[0], u16(reg(3) + x), u16(reg(2) + y));
    scroll_layer(layers[1], u16(reg(1) + x), u16(reg(0) + y));
    scroll_layer(layers[2], u16(reg(5) + 16), reg(4));
    scroll_layer(layers[3], u16(reg(5) + 16), reg(4));

    const Order& order = orders[layer_order[0] & 3];
    bitmap_fill(priority_map, 0, clip);
    draw_group(bitmap, clip, order.back, TILEMAP_IGNORE_TRANSPARENCY, 0);
    draw_group(bitmap, clip, order.back, 0, 1);
    draw_group(bitmap, clip, order.middle, 0, 2);
    draw_group(bitmap, clip, order.front, 0, 2);
    fuuki16_sprite_pass(bitmap, clip, flip);
}

// --- The board ----------------------------------------------------------------------------------

// 256 calls a frame: levels 1, 2 and 3 at its end, and level 5 at the line register 14 names.
void fuuki16_irq_gen() {
    const int loop = cpu_getiloops();
    if (loop == 2) generate_interrupt(1, LINE_PULSE);
    if (loop == 1) generate_interrupt(2, LINE_PULSE);
    if (loop == 0) generate_interrupt(3, LINE_PULSE);
    if (255 - loop == int(video_registers[14] & 0xff)) generate_interrupt(5, LINE_PULSE);
}

void fuuki16_snd_cmd_w(u32, u8 data) {
    sound_latch_w(0, data);
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
    cpu_spin_for_time(0.00005);
}

void fuuki16_z80_bank_w(u32, u8 data) {
    if (data <= 2) {
        bank_select(1, REGION_TYPE_CPU2, 0x10000 + data * 0x8000u);
    } else {
        error_log_printf("CPU #1 - PC %04X: unknown bank bits: %02X\n", activecpu_get_pc_byte(),
                         data);
    }
}

void fuuki16_opl_irq_handler(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u16> fuuki16_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,           HANDLER_ROM},
    {0x400000, 0x40ffff, HANDLER_RAM,           HANDLER_RAM},
    {0x500000, 0x501fff, HANDLER_RAM,           {fuuki16_layer_ram_w<1>, &layer_ram[1]}},
    {0x502000, 0x503fff, HANDLER_RAM,           {fuuki16_layer_ram_w<0>, &layer_ram[0]}},
    {0x504000, 0x505fff, HANDLER_RAM,           {fuuki16_layer_ram_w<3>, &layer_ram[3]}},
    {0x506000, 0x507fff, HANDLER_RAM,           {fuuki16_layer_ram_w<2>, &layer_ram[2]}},
    {0x600000, 0x601fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x608000, 0x609fff, generic_spriteram16_r, generic_spriteram16_w},
    {0x700000, 0x701fff, HANDLER_RAM,           {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x702000, 0x703fff, HANDLER_RAM,           HANDLER_RAM},
    {0x800000, 0x800001, in_port_0_word_r,      {}},
    {0x810000, 0x810001, in_port_1_word_r,      {}},
    {0x880000, 0x880001, in_port_2_word_r,      {}},
    {0x8a0000, 0x8a0001, {},                    lsb_w<fuuki16_snd_cmd_w>},
    {0x8c0000, 0x8c001f, HANDLER_RAM,           {HANDLER_RAM, &video_registers}},
    {0x8d0000, 0x8d0003, {},                    HANDLER_RAM},
    {0x8e0000, 0x8e0001, {},                    {HANDLER_RAM, &layer_order}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, HANDLER_NOP},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, {},                   fuuki16_z80_bank_w},
    {0x11, 0x11, sound_latch_r,        HANDLER_NOP},
    {0x20, 0x20, {},                   HANDLER_NOP},
    {0x30, 0x30, {},                   HANDLER_NOP},
    {0x40, 0x40, {},                   YM2203_select_0_w},
    {0x41, 0x41, {},                   YM2203_data_0_w},
    {0x50, 0x50, YM3812_status_0_r,    YM3812_select_0_w},
    {0x51, 0x51, {},                   YM3812_data_0_w},
    {0x60, 0x60, OKIM6295_status_0_r,  {}},
    {0x61, 0x61, {},                   OKIM6295_data_0_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Four bits a pixel, the pixels of each row's words swapped in pairs.
constexpr BitOffsets row_of_16 = BitOffsets{8, 12, 0, 4, 24, 28, 16, 20}.repeated(2, 32);

constexpr GraphicsLayout layout_16x16x4{.width = 16,
                                        .height = 16,
                                        .total = WHOLE_REGION,
                                        .planes = 4,
                                        .plane_offset = {0, 1, 2, 3},
                                        .x_offset = row_of_16,
                                        .y_offset = steps(0, 16, 64),
                                        .element_increment = 1024};

// The upper four bits of each pixel come from the second half of the region.
constexpr u32 half = REGION_FRACTION(1, 2);
constexpr GraphicsLayout layout_16x16x8{
    .width = 16,
    .height = 16,
    .total = half,
    .planes = 8,
    .plane_offset = {half + 0, half + 1, half + 2, half + 3, 0, 1, 2, 3},
    .x_offset = row_of_16,
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

constexpr GraphicsLayout layout_8x8x4{.width = 8,
                                      .height = 8,
                                      .total = WHOLE_REGION,
                                      .planes = 4,
                                      .plane_offset = {0, 1, 2, 3},
                                      .x_offset = {8, 12, 0, 4, 24, 28, 16, 20},
                                      .y_offset = steps(0, 8, 32),
                                      .element_increment = 256};

constexpr GraphicsDecodeEntry fuuki16_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_16x16x4, 0x800, 64},
    {REGION_TYPE_GFX2, 0, &layout_16x16x8, 0x1000, 64},
    {REGION_TYPE_GFX3, 0, &layout_16x16x4, 0, 64},
    {REGION_TYPE_GFX4, 0, &layout_8x8x4, 0xc00, 64},
};

constexpr YM2203Interface fuuki16_ym2203{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {level_pair(15, 15)}};

constexpr YM3812Interface fuuki16_ym3812{.num = 1,
                                         .baseclock = 4'000'000,
                                         .mixing_level = {15},
                                         .irq_handler = {fuuki16_opl_irq_handler}};

constexpr OKIM6295Interface fuuki16_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {85}};

void construct_fuuki16_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)
        ->memory(fuuki16_map)
        .vblank_irq(fuuki16_irq_gen, 256);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .ports(sound_io);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 256, {0, 319, 0, 239});
    md.gfx_decode_list = fuuki16_graphics;
    mdesc_set_palette(md, 4096, 0x5000, fuuki16_colour_init);
    mdesc_set_video(md, fuuki16_video_open, fuuki16_screen_draw);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", fuuki16_ym2203);
    mdesc_add_sound(md, "", fuuki16_ym3812);
    mdesc_add_sound(md, "", fuuki16_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x01 << shift),
                                  .down = u16(0x02 << shift),
                                  .left = u16(0x04 << shift),
                                  .right = u16(0x08 << shift)}),
                buttons(n, {u16(0x10 << shift)}));
}

constexpr auto coins(u32 second_coin, u32 eighth_bit) {
    return port(active_low(0x0001, IPT_COIN1), active_low(0x0002, second_coin),
                active_low(0x0010, IPT_START1), active_low(0x0020, IPT_START2),
                active_low(0x0100, eighth_bit));
}

// The switches' names are known, but not on which bits they lie:
//   Go Go! Mile Smile    Service Mode, Demo Sounds, Difficulty, Country (China, Japan, Korea,
//                        USA), Lives, Flip Screen, Unknown 2-1, Coin A, Coin B
//   Puzzle Bancho        Service Mode, Demo Sounds, Difficulty, Lives (Vs Mode),
//                        ? Senin Mode ?, Flip Screen, Allow Game Selection, Coin A, Coin B
constexpr auto gogomile_ports =
    join(coins(IPT_SERVICE1, IPT_COIN2), port(player(1, 0), player(2, 8)),
         port(unknown_switches<0xffff>()));

constexpr auto pbancho_ports =
    join(coins(IPT_COIN2, IPT_SERVICE1), port(player(1, 0), player(2, 8)),
         port(unknown_switches<0xffff>()));

constexpr auto program_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}),
    rom_region(REGION_TYPE_CPU2, 0x28000), rom_load("", 0, 0x8000), rom_continue(0x10000, 0x18000),
    rom_image(REGION_TYPE_GFX1, "", 0x200000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x200000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "", 0x200000, REGIONFLAG_DISPOSE)));

constexpr auto gogomile_roms =
    join(program_roms, unnamed_image(REGION_TYPE_GFX4, 0x200000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x100000));

// One file serves both the 16 x 16 layer and the 8 x 8 ones.
constexpr auto pbancho_roms = join(
    program_roms,
    rom_image(REGION_TYPE_GFX4, unknown_file_name(REGION_TYPE_GFX3), 0x200000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_SOUND1, 0x40000));

constexpr GameRecord gogomile{"gogomile",
                              "",
                              "1995",
                              "Go Go! Mile Smile",
                              "Fuuki",
                              construct_fuuki16_board,
                              gogomile_ports,
                              gogomile_roms,
                              ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_IMPERFECT_SOUND};

constexpr GameRecord games[] = {
    gogomile,
    clone_of(gogomile, "gogomilj", "Susume! Mile Smile (Japan)"),
    {"pbancho", "", "1996", "Gyakuten!! Puzzle Bancho (Japan)", "Fuuki", construct_fuuki16_board,
     pbancho_ports, pbancho_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO},
};

}  // namespace

extern const GameTable fuuki16_games{games};

}  // namespace vesk
