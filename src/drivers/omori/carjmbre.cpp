// Omori's Car Jamboree board: a Z80 with one layer of 8x8 two-bit tiles, 24 16x16 sprites and a
// register that sets the colour behind everything, with PROM colours; a second Z80 plays two
// AY-3-8910s.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> tile_ram;  // codes, then attributes from 0x400 on
Tilemap* layer;

struct {
    u8 flipscreen = 0;  // 0, or 3 for both axes
    u16 bgcolor = 0;
} video;

void carjmbre_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(64, prom.size())));
}

void carjmbre_tile(u32 index) {
    const u8 attribute = tile_ram[index + 0x400];
    tile_info_set(0, tile_ram[index] | (attribute & 0x80u) << 1, attribute & 7u);
}

bool carjmbre_video_start() {
    start_state("video", video, video.flipscreen, video.bgcolor);
    layer = tilemap_new(carjmbre_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    return layer != nullptr;
}

void carjmbre_videoram_w(u32 offset, u8 data) {
    tile_ram[offset] = data;
    tilemap_dirty_tile(layer, offset & 0x3ff);
}

void carjmbre_flipscreen_w(u32, u8 data) {
    video.flipscreen = data ? 3 : 0;
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flipscreen);
}

// The register holds the complement of what is written. Its low byte lights pen 0 of every colour.
void carjmbre_bgcolor_w(u32 offset, u8 data) {
    const u16 before = video.bgcolor;
    const int shift = offset & 1 ? 8 : 0;
    video.bgcolor = u16((video.bgcolor & ~(0xff << shift)) | u8(~data) << shift);
    if (video.bgcolor == before) return;
    const u8 level = low_byte(video.bgcolor);
    const u8 grey = u8(level * 0x50);
    for (u32 pen = 0; pen < 64; pen += 4) palette_set_color(pen, grey, grey, level ? 0x50 : 0);
}

// Entries 22 down to 0 are drawn, then entry 23 over them; entries with y outside 3 to 0xfc are not
// drawn.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<u8> ram(spriteram, spriteram_size);
    const bool flip = video.flipscreen != 0;
    for (u32 n = 0; n < 24; ++n) {
        walk_sprites<4>(ram,
                        [&](auto sprite) {
                            const u8 y = sprite[0];
                            if (y < 3 || y > 0xfc) return;
                            const u8 attribute = sprite[2];
                            int sx = sprite[3] - 7;
                            int sy = 241 - y;
                            bool flip_x = bit(attribute, 6);
                            bool flip_y = bit(attribute, 7);
                            if (flip) {
                                // Round the 256 columns, among the mirrors of the upright
                                // places (-7 to 248).
                                sx = place_among_mirrors(482 - sx, -7, 16, 256, 256);
                                sy = 242 - sy;
                                flip_x = !flip_x;
                                flip_y = !flip_y;
                            }
                            drawgfx(bitmap, Machine->gfx[1], sprite[1], attribute & 7u, flip_x,
                                    flip_y, sx, sy, clip, DRAW_PEN, 0);
                        },
                        {.first = (46 - n) % 24, .count = 1});
    }
}

void carjmbre_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flipscreen);
    tilemap_render(bitmap, clip, layer);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> carjmbre_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,      HANDLER_RAM},
    {0x8800, 0x8800, constant_r<0>,    {}},
    {0x8803, 0x8803, {},               interrupt_enable_w},
    {0x8805, 0x8806, {},               carjmbre_bgcolor_w},
    {0x8807, 0x8807, {},               carjmbre_flipscreen_w},
    {0x8fc1, 0x8fc1, {},               HANDLER_NOP},
    {0x8fe1, 0x8fe1, {},               HANDLER_NOP},
    {0x9000, 0x97ff, HANDLER_RAM,      {carjmbre_videoram_w, &tile_ram}},
    {0x9800, 0x985f, HANDLER_RAM,      {generic_spriteram_w, &spriteram, &spriteram_size}},
    {0x9880, 0x98df, HANDLER_RAM,      HANDLER_RAM},
    {0xa000, 0xa000, in_port_0_r,      {}},
    {0xa800, 0xa800, in_port_1_r,      {}},
    {0xb800, 0xb800, in_port_2_r,      sound_latch_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,   HANDLER_ROM},
    {0x1000, 0x10ff, constant_r<0>, {}},
    {0x1200, 0x12ff, constant_r<0>, {}},
    {0x1400, 0x14ff, constant_r<0>, {}},
    {0x1600, 0x16ff, constant_r<0>, {}},
    {0x1800, 0x18ff, constant_r<0>, {}},
    {0x2000, 0x27ff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, sound_latch_r, {}},
    {0x10, 0x10, {},            HANDLER_NOP},
    {0x20, 0x20, {},            AY8910_select_0_w},
    {0x21, 0x21, {},            AY8910_data_0_w},
    {0x22, 0x22, {},            HANDLER_NOP},
    {0x24, 0x24, constant_r<0>, {}},
    {0x30, 0x30, {},            AY8910_select_1_w},
    {0x31, 0x31, {},            AY8910_data_1_w},
    {0x32, 0x32, {},            HANDLER_NOP},
};
// clang-format on

constexpr GraphicsLayout tile_layout = planar_layout(8, 2);

// A sprite's right half lies 4 KB after its left half, in the next ROM of its plane.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 256,
                                       .planes = 2,
                                       .plane_offset = {REGION_FRACTION(1, 2), 0},
                                       .x_offset = steps(0, 8) + steps(0x1000 * 8, 8),
                                       .y_offset = steps(0, 16, 8),
                                       .element_increment = 128};

constexpr GraphicsDecodeEntry carjmbre_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
};

constexpr AY8910Interface carjmbre_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {12, 12}};

void construct_carjmbre(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(carjmbre_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 1'500'000)
        ->memory(sound_map)
        .ports(sound_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = carjmbre_graphics;
    mdesc_set_palette(md, 64, 64, carjmbre_palette_init);
    mdesc_set_video(md, carjmbre_video_start, carjmbre_video_update);
    mdesc_add_sound(md, "", carjmbre_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto stick(int n) {
    return joystick_4way(n, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}, Active::high);
}

// clang-format off
constexpr auto carjmbre_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_SERVICE1), buttons(1, {0x08}, Active::high), stick(1)),
    port(active_high(0x02, IPT_START1), active_high(0x04, IPT_START2),
         buttons(2, {0x08}, Active::high), stick(2)),
    port(dip(0x03, "Coin A", {{0x02, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                              {0x01, "1 Coin/2 Credits"}, {0x03, "Free Play"}}),
         dip(0x04, "Coin B", {{0x00, "1 Coin/5 Credits", is_default}, {0x04, "1 Coin/6 Credits"}}),
         with_cheat_setting(dip(0x18, "Lives", {{0x00, "3", is_default}, {0x08, "4"},
                                                {0x10, "5"}, {0x18, "250"}}), 0x18),
         dip(0x20, "Bonus Life", {{0x00, "10k, then every 100k", is_default},
                                  {0x20, "20k, then every 100k"}}),
         on_when_high(0x40, "Allow Continue"),
         cabinet(0x80, 0x80)));

constexpr auto carjmbre_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0, 0x1000, {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("c15", 0, 0x1000),
    rom_region_series(REGION_TYPE_GFX1, 0x2000, {"c9", "c10"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x4000, {"c11", "c12", "c13", "c14"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_PROMS, 0x40, {"c.d19", "c.d18"}));
// clang-format on

constexpr GameRecord games[] = {
    {"carjmbre", "", "1983", "Car Jamboree", "Omori Electric", construct_carjmbre, carjmbre_ports,
     carjmbre_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS},
};

}  // namespace

extern const GameTable carjmbre_games{games};

}  // namespace vesk
