// Jaleco's City Connection board of 1985: a 6809 that runs the game, a 6809 that plays an
// AY-3-8910 and a YM2203, a background that scrolls sideways over one of twelve pages of map ROM,
// a character layer whose four colours are chosen anew for every line of the screen, and 8 x 16
// sprites.
#include "audio/fm/ym2203.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr u32 bg_pages = 12;
constexpr u32 line_colors = 640;  // the first of the colours that each line's characters take

MappedRam<u8> citycon_fg_ram;
MappedRam<u8> citycon_line_colour;
MappedRam<u8> citycon_scroll_regs;

struct {
    u8 bg_select = 0;
} video;

Tilemap* fg_layer;
Tilemap* bg_layer;

// Four pages of 32 x 32 side by side.
u32 citycon_scan(u32 col, u32 row, u32, u32) {
    return (col & 0x1f) | (row & 0x1f) << 5 | (col >> 5) << 10;
}

// The colour code is the tile's row: with the characters' pens, each line has colours of its own.
void citycon_fg_tile_info(u32 index) {
    tile_info_set(0, citycon_fg_ram[index], (index >> 5) & 0x1f);
}

// The register has room for sixteen pages; the map ROM holds twelve.
void citycon_bg_tile_info(u32 index) {
    const u32 page = video.bg_select % bg_pages;
    const std::span<const u8> maps = region_bytes(REGION_TYPE_GFX4);
    const u8 code = wrapped(maps, page * 0x1000 + index);
    tile_info_set(3 + int(page), code, wrapped(maps, 0xc000 + page * 0x100 + code));
}

bool citycon_video_start() {
    start_state("citycon", video, video.bg_select);
    fg_layer = tilemap_new(citycon_fg_tile_info, citycon_scan, TILEMAP_TYPE_PEN, 8, 8, 128, 32);
    bg_layer = tilemap_new(citycon_bg_tile_info, citycon_scan, TILEMAP_TYPE_OPAQUE, 8, 8, 128, 32);
    if (!fg_layer || !bg_layer) return false;
    tilemap_set_clear_pen(fg_layer, 0);
    tilemap_set_scroll_row_count(fg_layer, 32);
    return true;
}

constexpr auto& citycon_fg_w = tile_ram_w<citycon_fg_ram, fg_layer>;

void citycon_control_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    if (video.bg_select == data >> 4) return;
    video.bg_select = data >> 4;
    tilemap_dirty_all(bg_layer);
}

// Each line takes four colours of the 128 at the top of palette RAM, whose gun bits the selector's
// low five bits reach.
void set_line_colors() {
    for (u32 y = 0; y < 256; ++y) {
        const u32 group = citycon_line_colour[y] & 0x1fu;
        for (u32 j = 0; j < 4; ++j) {
            const u32 entry = 512 + group * 4 + j;
            const u8 red_green = paletteram[2 * entry];
            const u8 blue = paletteram[2 * entry + 1];
            palette_set_color(line_colors + y * 4 + j, expand_gun(red_green >> 4, 4),
                              expand_gun(red_green, 4), expand_gun(blue >> 4, 4));
        }
    }
}

// A flipped screen mirrors each 8 x 16 sprite across the 256 x 256 screen, as it does the layers.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = screen_flipped_x;
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const bool mirrored = bit(sprite[2], 4);
                        drawgfx(bitmap, Machine->gfx[1 + (sprite[1] >> 7)], sprite[1] & 0x7fu,
                                sprite[2] & 0x0fu, flipped ? mirrored : !mirrored, flipped,
                                flipped ? 248 - sprite[3] : sprite[3],
                                flipped ? sprite[0] + 1 : 239 - sprite[0], clip, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// The top six character rows are the status area, which does not scroll.
void citycon_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_line_colors();
    const int scroll = citycon_scroll_regs[0] * 256 + citycon_scroll_regs[1];
    tilemap_set_row_xscroll(bg_layer, 0, scroll >> 1);
    for (int row = 0; row < 32; ++row) tilemap_set_row_xscroll(fg_layer, row, row < 6 ? 0 : scroll);
    tilemap_render(bitmap, clip, bg_layer);
    tilemap_render(bitmap, clip, fg_layer);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

u8 citycon_player_r(u32) { return u8(input_port_read(screen_flipped_x ? 1 : 0)); }

// clang-format off
constexpr MapRow<u8> citycon_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,      HANDLER_RAM},
    {0x1000, 0x1fff, HANDLER_RAM,      {citycon_fg_w, &citycon_fg_ram}},
    {0x2000, 0x20ff, {},               {HANDLER_RAM, &citycon_line_colour}},
    {0x2800, 0x28ff, {},               {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3000, 0x3000, citycon_player_r, citycon_control_w},
    {0x3001, 0x3001, in_port_2_r,      sound_latch_w},
    {0x3002, 0x3002, in_port_3_r,      sound_latch2_w},
    {0x3004, 0x3005, {},               {HANDLER_RAM, &citycon_scroll_regs}},
    {0x3007, 0x3007, watchdog_kick_r,  {}},
    {0x3800, 0x3cff, {},               {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0x4000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

constexpr MapRow<u8> citycon_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,     HANDLER_RAM},
    {0x4000, 0x4000, {},              AY8910_select_0_w},
    {0x4001, 0x4001, {},              AY8910_data_0_w},
    {0x6000, 0x6000, {},              YM2203_select_0_w},
    {0x6001, 0x6001, YM2203_data_0_r, YM2203_data_0_w},
    {0x8000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

// Expanded at init to five planes, a byte of ROM to three: the two bits of each pixel, then the row
// within its character above every pixel that is not clear.
constexpr GraphicsLayout char_layout{.width = 8,
                                     .height = 8,
                                     .total = REGION_FRACTION(1, 2),
                                     .planes = 5,
                                     .plane_offset = {16, 12, 8, 4, 0},
                                     .x_offset = steps(0, 4) + steps(REGION_FRACTION(1, 2), 4),
                                     .y_offset = steps(0, 8, 24),
                                     .element_increment = 192};

constexpr GraphicsLayout sprite_layout{.width = 8,
                                       .height = 16,
                                       .total = 128,
                                       .planes = 4,
                                       .plane_offset = {4, 0, 0x10004, 0x10000},
                                       .x_offset = steps(0, 4) + steps(0x4000, 4),
                                       .y_offset = steps(0, 16, 8),
                                       .element_increment = 128};

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 4,
                                     .plane_offset = {4, 0, 0x60004, 0x60000},
                                     .x_offset = steps(0, 4) + steps(0x4000, 4),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

constexpr auto citycon_graphics = [] {
    std::array<GraphicsDecodeEntry, 3 + bg_pages> list{{
        {REGION_TYPE_GFX1, 0, &char_layout, line_colors, 32},
        {REGION_TYPE_GFX2, 0x0000, &sprite_layout, 0, 16},
        {REGION_TYPE_GFX2, 0x1000, &sprite_layout, 0, 16},
    }};
    for (u32 page = 0; page < bg_pages; ++page) {
        list[3 + page] = {REGION_TYPE_GFX3, page * 0x1000, &tile_layout, 256, 16};
    }
    return list;
}();

// One byte of each pair of pixels: the rows' two-bit pixels stay, and their masks are added as
// the planes that carry the row's number.
void citycon_char_expand() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
    if (rom.size() < 3 * 0x1000) return;
    for (u32 i = 0x1000; i-- > 0;) {
        const u8 s = rom[i];
        const u8 high = u8(s << 4 | (s & 0xf0));
        const u8 low = u8((s & 0x0f) | s >> 4);
        rom[3 * i] = s;
        rom[3 * i + 1] = u8((bit(i, 0) ? high : 0) | (bit(i, 1) ? low : 0));
        rom[3 * i + 2] = bit(i, 2) ? high : 0;
    }
}

// --- The machine --------------------------------------------------------------------------------

constexpr int sound_clock = 1'250'000;
constexpr int sound_level = mixer_level(20, MIXER_PAN_BOTH, 1);

constexpr AY8910Interface citycon_ay8910{
    .num = 1, .baseclock = sound_clock, .mixing_level = {sound_level}};

constexpr YM2203Interface citycon_ym2203{.num = 1,
                                         .baseclock = sound_clock,
                                         .mixing_level = {level_pair(sound_level, 20)},
                                         .portAread = {sound_latch_r},
                                         .portBread = {sound_latch2_r}};

void construct_citycon(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'048'000)->memory(citycon_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 640'000)
        ->memory(citycon_sound_map)
        .vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = citycon_graphics;
    mdesc_set_palette(md, line_colors + 256 * 4);
    mdesc_set_video(md, citycon_video_start, citycon_video_update);

    mdesc_add_sound(md, "ay", citycon_ay8910);
    mdesc_add_sound(md, "ym", citycon_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04};

// clang-format off
constexpr auto citycon_ports = join(
    port(joystick_8way(1, stick), buttons(1, {0x10, 0x20}), active_low(0x40, IPT_START1),
         active_low(0x80, IPT_START2)),
    port(joystick_8way(2, stick), buttons(2, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(unknown_settings<0x03>("Lives"), unknown_switches<0x1c>(),
         unknown_settings<0x20>("Demo Sounds"), unknown_settings<0x40>("Cabinet"),
         active_low(0x80, IPT_COIN1 | ipf_impulse(2))),
    port(unknown_settings<0x07>("Coinage"), unknown_switches<0xf8>()));
// clang-format on

constexpr auto citycon_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x4000, 0xc000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x8000, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x3000, REGIONFLAG_DISPOSE), rom_load("gfx1.bin", 0, 0x2000),
         rom_region(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE),
         unnamed_series<2>(REGION_TYPE_GFX2, 0, 0x2000),
         unnamed_image(REGION_TYPE_GFX3, 0x18000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0xe000));

constexpr GameRecord citycon{"citycon",     "",
                             "1985",        "City Connection (set 1)",
                             "Jaleco",      construct_citycon,
                             citycon_ports, citycon_roms,
                             ORIENT_ROT0,   citycon_char_expand};

constexpr GameRecord games[] = {
    citycon,
    clone_of(citycon, "citycona", "City Connection (set 2)"),
    clone_of(citycon, "cruisin", "Cruisin", {.manufacturer = "Jaleco (Kitkorp license)"}),
};

}  // namespace

extern const GameTable citycon_games{games};

}  // namespace vesk
