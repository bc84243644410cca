// Space's Mosaic board: a Z180 with two fixed 64 x 32 layers of 8x8 tiles whose pixels are whole
// bytes of 256 colours, the foreground clear where it holds pen 255; and a YM2203, whose first
// port reads the DIP switches.
#include "audio/fm/ym2203.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> foreground_ram;  // two bytes a cell: the code's low byte, then its high nibble
MappedRam<u8> background_ram;
Tilemap* foreground;
Tilemap* background;

void cell_tile(const MappedRam<u8>& ram, int gfx_set, u32 index) {
    tile_info_set(gfx_set, u32(ram[2 * index]) | (ram[2 * index + 1] & 0x0fu) << 8, 0);
}

void foreground_tile(u32 index) { cell_tile(foreground_ram, 0, index); }
void background_tile(u32 index) { cell_tile(background_ram, 1, index); }

bool mosaic_video_start() {
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!foreground || !background) return false;
    tilemap_set_clear_pen(foreground, 0xff);
    return true;
}

// Every write marks its cell, whether the byte changed or not.
void mosaic_fgvideoram_w(u32 offset, u8 data) {
    foreground_ram[offset] = data;
    tilemap_dirty_tile(foreground, offset >> 1);
}

void mosaic_bgvideoram_w(u32 offset, u8 data) {
    background_ram[offset] = data;
    tilemap_dirty_tile(background, offset >> 1);
}

void mosaic_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, background);
    tilemap_render(bitmap, clip, foreground);
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> mosaic_map[] = {
    {0x00000, 0x0ffff, HANDLER_ROM, HANDLER_ROM},
    {0x20000, 0x21fff, HANDLER_RAM, HANDLER_RAM},
    {0x22000, 0x22fff, HANDLER_RAM, {mosaic_bgvideoram_w, &background_ram}},
    {0x23000, 0x23fff, HANDLER_RAM, {mosaic_fgvideoram_w, &foreground_ram}},
    {0x24000, 0x241ff, HANDLER_RAM, {paletteram_xRRRRRGGGGGBBBBB_le_w, &paletteram}},
};

// The CPU's own registers take the lowest 64 ports; the board answers none of them.
constexpr MapRow<u8> mosaic_io[] = {
    {0x00, 0x3f, {},                HANDLER_NOP},
    {0x70, 0x70, YM2203_status_0_r, YM2203_select_0_w},
    {0x71, 0x71, YM2203_data_0_r,   YM2203_data_0_w},
    {0x74, 0x74, in_port_0_r,       {}},
    {0x76, 0x76, in_port_1_r,       {}},
};
// clang-format on

// Pixel 0 of a row is the first of its two bytes in the fourth quarter of the region, pixels 1 to
// 3 those of the third to the first quarter; pixels 4 to 7 the second bytes in the same order.
constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
    .x_offset = BitOffsets{REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0,
                           REGION_FRACTION(3, 4) + 8, REGION_FRACTION(2, 4) + 8,
                           REGION_FRACTION(1, 4) + 8, 8},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsDecodeEntry mosaic_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 1},
};

u8 mosaic_switches_r(u32) { return u8(input_port_read(2)); }

constexpr YM2203Interface mosaic_ym2203{.num = 1,
                                        .baseclock = 3'000'000,
                                        .mixing_level = {level_pair(50, 50)},
                                        .portAread = {mosaic_switches_r}};

void construct_mosaic(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z180, 7'000'000)
        ->memory(mosaic_map)
        .ports(mosaic_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {64, 383, 16, 239});
    md.gfx_decode_list = mosaic_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, mosaic_video_start, mosaic_video_update);
    mdesc_add_sound(md, "", mosaic_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player(int n, u32 coin) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20}), active_low(0x40, IPT_UNKNOWN), active_low(0x80, coin));
}

// clang-format off
constexpr auto mosaic_ports = join(
    player(1, IPT_COIN1), player(2, IPT_COIN2),
    port(dip(0x01, "Sound", {{0x01, "Off"}, {0x00, "On", is_default}}),
         dip(0x02, "Music", {{0x02, "Off"}, {0x00, "On", is_default}}),
         dip(0x0c, "Coinage", {{0x00, "3 Coins/1 Credit"}, {0x04, "2 Coins/1 Credit"},
                               {0x0c, "1 Coin/1 Credit", is_default}, {0x08, "1 Coin/2 Credits"}}),
         on_when_high(0x10, "Demo Sounds", is_default),
         dip(0x20, "Speed", {{0x20, "Low", is_default}, {0x00, "High"}}),
         dip(0x40, "Bombs", {{0x00, "3", is_default}, {0x40, "5"}}),
         service_mode(0x80)));

constexpr auto quarters(const char* const (&names)[4]) { return rom_series(0, 0x10000, names); }

constexpr auto mosaic_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x100000),
    rom_load("mosaic.9", 0, 0x10000),
    rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
    quarters({"mosaic.1", "mosaic.2", "mosaic.3", "mosaic.4"}),
    rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
    quarters({"mosaic.5", "mosaic.6", "mosaic.7", "mosaic.8"}));

constexpr auto mosaica_roms = with_regions(mosaic_roms,
    rom_region(REGION_TYPE_CPU1, 0x100000), rom_load("mosaic_9.a02", 0, 0x10000));
// clang-format on

constexpr GameRecord mosaic{"mosaic",         "",           "1990",      "Mosaic",   "Space",
                            construct_mosaic, mosaic_ports, mosaic_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    mosaic,
    clone_of(mosaic, "mosaica", "Mosaic (Fuuki)",
             {.manufacturer = "Space (Fuuki license)", .rom_list = mosaica_roms}),
};

}  // namespace

extern const GameTable mosaic_games{games};

}  // namespace vesk
