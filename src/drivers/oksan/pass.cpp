// Oksan's Pass board: a 68000 with two fixed layers of whole-byte pixels, an opaque background of
// 8x8 tiles and over it a foreground of 4x4 tiles, clear where it holds pen 255; and a Z80 that
// plays a YM2203 on the commands of a sound latch.
#include "audio/fm/ym2203.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> background_ram;  // a word a cell: bit 14 flips x, bit 15 y, the rest the tile
MappedRam<u16> foreground_ram;
Tilemap* background;
Tilemap* foreground;

void background_tile(u32 index) {
    const u16 cell = background_ram[index];
    tile_info_set(1, cell & 0x1fffu, 0, cell >> 14);
}

void foreground_tile(u32 index) {
    const u16 cell = foreground_ram[index];
    tile_info_set(0, cell & 0x3fffu, 0, cell >> 14);
}

bool pass_video_start() {
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 4, 4, 128, 64);
    if (!background || !foreground) return false;
    tilemap_set_clear_pen(foreground, 0xff);
    return true;
}

void pass_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, background);
    tilemap_render(bitmap, clip, foreground);
}

constexpr auto& pass_bg_videoram_w = whole_word_tile_ram_w<background_ram, background>;
constexpr auto& pass_fg_videoram_w = whole_word_tile_ram_w<foreground_ram, foreground>;

// --- The board ----------------------------------------------------------------------------------

void pass_sound_command_w(u32, u16 data, u16) { sound_latch_w(0, low_byte(data)); }

// clang-format off
constexpr MapRow<u16> pass_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x083fff, HANDLER_RAM,        HANDLER_RAM},
    {0x200000, 0x200fff, HANDLER_RAM,        {pass_bg_videoram_w, &background_ram}},
    {0x210000, 0x213fff, HANDLER_RAM,        {pass_fg_videoram_w, &foreground_ram}},
    {0x220000, 0x2203ff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x230000, 0x230001, {},                 pass_sound_command_w},
    {0x230100, 0x230101, in_port_0_word_r,   {}},
    {0x230200, 0x230201, in_port_1_word_r,   {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// What the Z80 drives at 0x80 and 0xc0 is not known.
constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, sound_latch_r,     {}},
    {0x70, 0x70, YM2203_status_0_r, YM2203_select_0_w},
    {0x71, 0x71, YM2203_data_0_r,   YM2203_data_0_w},
    {0x80, 0x80, {},                HANDLER_NOP},
    {0xc0, 0xc0, {},                HANDLER_NOP},
};
// clang-format on

// A byte a pixel: 8x8 background tiles, and 4x4 foreground tiles.
constexpr GraphicsLayout byte_layout(u16 size) {
    return {.width = size,
            .height = size,
            .total = WHOLE_REGION,
            .planes = 8,
            .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
            .x_offset = steps(0, size, 8),
            .y_offset = steps(0, size, 8 * size),
            .element_increment = u16(8 * size * size)};
}

constexpr GraphicsLayout foreground_layout = byte_layout(4);
constexpr GraphicsLayout background_layout = byte_layout(8);

constexpr GraphicsDecodeEntry pass_graphics[] = {
    {REGION_TYPE_GFX1, 0, &foreground_layout, 256, 2},
    {REGION_TYPE_GFX2, 0, &background_layout, 0, 2},
};

constexpr YM2203Interface pass_ym2203{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {level_pair(60, 60)}};

void construct_pass(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(pass_map).vblank_irq(gen_irq1_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .ports(sound_io)
        .vblank_irq(gen_irq0_pulse);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {64, 383, 16, 239});
    md.gfx_decode_list = pass_graphics;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, pass_video_start, pass_video_update);
    mdesc_add_sound(md, "", pass_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player(int n, int shift) {
    return join(buttons(n, {u16(0x04 << shift), u16(0x08 << shift)}),
                joystick_8way(n, {.up = u16(0x10 << shift),
                                  .down = u16(0x20 << shift),
                                  .left = u16(0x40 << shift),
                                  .right = u16(0x80 << shift)}));
}

// clang-format off
constexpr auto pass_ports = join(
    port(on_when_low(0x0001, "Unknown SW 0-0"),
         on_when_low(0x0002, "Unused SW 0-1"), on_when_low(0x0004, "Unused SW 0-2"),
         on_when_low(0x0008, "Unused SW 0-3"), on_when_low(0x0010, "Unused SW 0-4"),
         on_when_low(0x0020, "Unused SW 0-5"), on_when_low(0x0040, "Unused SW 0-6"),
         on_when_low(0x0080, "Unused SW 0-7"),
         dip(0x0300, "Lives", {{0x0000, "2"}, {0x0300, "3", is_default}, {0x0100, "4"},
                               {0x0200, "5"}}),
         on_when_low(0x0400, "Unused SW 0-10"),
         dip(0x1800, "Difficulty", {{0x0000, "Easy", is_default}, {0x1800, "Normal"},
                                    {0x0800, "Hard"}, {0x1000, "Hardest"}}),
         dip(0xe000, "Coinage", {{0x8000, "4 Coins/1 Credit"}, {0x4000, "3 Coins/1 Credit"},
                                 {0xc000, "2 Coins/1 Credit"},
                                 {0xe000, "1 Coin/1 Credit", is_default},
                                 {0x6000, "1 Coin/2 Credits"}, {0xa000, "1 Coin/3 Credits"},
                                 {0x2000, "1 Coin/4 Credits"}})),
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_START1), player(1, 0),
         active_low(0x0100, IPT_COIN2), active_low(0x0200, IPT_START2), player(2, 8)));

constexpr auto pass_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0, 0x20000, {"34", "33"}),
    rom_image(REGION_TYPE_CPU2, "23", 0x10000),
    rom_image(REGION_TYPE_SOUND1, "31", 0x20000),
    rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
    rom_interleaved(0, 0x20000, {"35", "36"}),
    rom_region(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
    rom_interleaved(0x00000, 0x20000, {"38", "40"}),
    rom_interleaved(0x40000, 0x20000, {"37", "39"}));
// clang-format on

constexpr GameRecord games[] = {
    {"pass", "", "1992", "Pass", "Oksan", construct_pass, pass_ports, pass_roms,
     ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
};

}  // namespace

extern const GameTable pass_games{games};

}  // namespace vesk
