// ESD's 16-bit board: a 68000 with two layers of 8 x 8 tiles of 8 bits a pixel and sprites that
// are vertical strips of 16 x 16 tiles of 5 bits a pixel; a Z80 with a banked ROM that plays a
// YM3812 and an OKI M6295.
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

MappedRam<u16> layer0_ram;
MappedRam<u16> layer1_ram;
MappedRam<u16> scroll_words;  // layer 0 x and y, layer 1 x and y, then plain RAM
Tilemap* layer0;
Tilemap* layer1;

// --- Video --------------------------------------------------------------------------------------

// A word a tile, its element; layer 0 takes colour code 1 and layer 1 code 0.
template <auto& Ram, u32 Color>
void esd16_tile_info(u32 index) {
    tile_info_set(1, Ram[index], Color);
}

constexpr auto& esd16_layer0_w = wide_tile_ram_w<layer0_ram, layer0>;
constexpr auto& esd16_layer1_w = wide_tile_ram_w<layer1_ram, layer1>;

bool esd16_video_open() {
    layer0 = tilemap_new(esd16_tile_info<layer0_ram, 1>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8,
                         8, 128, 64);
    layer1 = tilemap_new(esd16_tile_info<layer1_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8,
                         128, 64);
    if (!layer0 || !layer1) return false;
    tilemap_set_clear_pen(layer1, 0);
    tilemap_set_xscroll_offset(layer0, -0x5e, -0x60);
    tilemap_set_xscroll_offset(layer1, -0x60, -0x5e);
    return true;
}

// Strips of 1, 2, 4 or 8 tiles; y counts upward from the bottom of the strip.
void esd16_sprite_strips(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    const int width = Machine->mdesc->screen_width;
    const int height = Machine->mdesc->screen_height;
    walk_sprites<4>(std::span(spriteram16, spriteram_size / 2), [&](auto sprite) {
        const int tiles = 1 << bits(sprite[0], 9, 2);
        int top = 0x100 - sign_extend(sprite[0] & 0x1ffu, 9) - 16 * tiles;
        int x = int(sprite[2] & 0x1ffu);
        if (x > 0x17f) x -= 0x200;
        if (flip) {
            x = width - x - 14;
            top = height - top - 16 * tiles;
        }
        const u32 color = bits(sprite[2], 9, 4);
        for (int n = 0; n < tiles; ++n) {
            const int y = flip ? top + 16 * (tiles - 1 - n) : top + 16 * n;
            drawgfx(bitmap, Machine->gfx[0], u32(sprite[1] + n), color, flip, flip, x, y, clip,
                    DRAW_PEN, 0);
        }
    });
}

void esd16_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(layer0, 0, scroll_words[0]);
    tilemap_set_col_yscroll(layer0, 0, scroll_words[1]);
    tilemap_set_row_xscroll(layer1, 0, scroll_words[2]);
    tilemap_set_col_yscroll(layer1, 0, scroll_words[3]);
    tilemap_render(bitmap, clip, layer0);
    tilemap_render(bitmap, clip, layer1);
    esd16_sprite_strips(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

// Four words that also reach the start of sprite RAM.
void esd16_sprite_alias_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset < spriteram_size / 2) combine_data(spriteram16[offset], data, mem_mask);
}

void esd16_flip_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask) && (data & 0x7e) == 0) {
        screen_flip_set(bit(data, 7));
    } else {
        error_log_printf("CPU #0 - PC %06X: unknown flip screen bits: %02X\n",
                         activecpu_get_pc_byte(), data);
    }
}

void esd16_snd_cmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    sound_latch_w(0, u8(data));
    cpu_set_irq_line(sound_cpu, 0, LINE_ASSERT);
    cpu_spin_for_time(0.00005);
}

u8 esd16_snd_cmd_r(u32) {
    cpu_set_irq_line(sound_cpu, 0, LINE_CLEAR);
    return sound_latch_r(0);
}

// Banks of 16 KB past the first 32 KB, passing over the hole at 0xc000-0xffff.
void esd16_z80_bank_w(u32, u8 data) {
    if (data & ~7u) {
        error_log_printf("CPU #1 - PC %04X: unknown bank bits: %02X\n", activecpu_get_pc_byte(),
                         data);
    }
    const u32 n = data & 7u;
    bank_select(1, REGION_TYPE_CPU2, (n < 3 ? n : n + 1) * 0x4000);
}

// clang-format off
constexpr MapRow<u16> esd16_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x200000, 0x2005ff, HANDLER_RAM,      {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x300000, 0x3007ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x300800, 0x300807, {},               esd16_sprite_alias_w},
    {0x400000, 0x403fff, HANDLER_RAM,      {esd16_layer0_w, &layer0_ram}},
    {0x420000, 0x423fff, HANDLER_RAM,      {esd16_layer1_w, &layer1_ram}},
    {0x500000, 0x50000f, HANDLER_RAM,      {HANDLER_RAM, &scroll_words}},
    {0x600000, 0x600001, {},               HANDLER_NOP},
    {0x600002, 0x600003, in_port_0_word_r, {}},
    {0x600004, 0x600005, in_port_1_word_r, {}},
    {0x600006, 0x600007, in_port_2_word_r, {}},
    {0x600008, 0x600009, {},               esd16_flip_w},
    {0x60000a, 0x60000b, {},               HANDLER_NOP},
    {0x60000c, 0x60000d, {},               esd16_snd_cmd_w},
    {0x700008, 0x70000b, HANDLER_NOP,      {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xf800, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, {},                  YM3812_select_0_w},
    {0x01, 0x01, {},                  YM3812_data_0_w},
    {0x02, 0x02, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x03, 0x03, esd16_snd_cmd_r,     {}},
    {0x04, 0x04, {},                  HANDLER_NOP},
    {0x05, 0x05, {},                  esd16_z80_bank_w},
    {0x06, 0x06, HANDLER_NOP,         HANDLER_NOP},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Five planes, a fifth of the region each, the last fifth the most significant; the bits of each
// byte run from right to left.
constexpr u32 fifth = REGION_FRACTION(1, 5);
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = fifth,
    .planes = 5,
    .plane_offset = {REGION_FRACTION(4, 5), REGION_FRACTION(3, 5), REGION_FRACTION(2, 5), fifth, 0},
    .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// A byte a pixel; of each row's eight, the quarters of the region hold two apiece.
constexpr u32 quarter = REGION_FRACTION(1, 4);
constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = quarter,
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
    .x_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), quarter, 0,
                 REGION_FRACTION(3, 4) + 8, REGION_FRACTION(2, 4) + 8, quarter + 8, 8},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsDecodeEntry esd16_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0x200, 8},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 2},
};

constexpr YM3812Interface esd16_ym3812{.num = 1, .baseclock = 4'000'000, .mixing_level = {20}};

constexpr OKIM6295Interface esd16_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {80}};

void construct_esd16_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)->memory(esd16_map).vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .ports(sound_io)
        .vblank_irq(gen_nmi_pulse, 32);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    md.gfx_decode_list = esd16_graphics;
    mdesc_set_palette(md, 0x300);
    mdesc_set_video(md, esd16_video_open, esd16_screen_draw);
    mdesc_add_sound(md, "", esd16_ym3812);
    mdesc_add_sound(md, "", esd16_okim6295);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

constexpr auto player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x01 << shift),
                                  .down = u16(0x02 << shift),
                                  .left = u16(0x04 << shift),
                                  .right = u16(0x08 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift)}));
}

// The switches are Service Mode, Coinage Type, Demo Sounds, Flip Screen, Coin A, Coin B,
// Difficulty, Lives, Selectable Games, Free Play, Unknown 2-6 and Unknown 2-7, on bits not known.
constexpr auto multchmp_ports =
    join(port(player(1, 0), player(2, 8)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_START1), active_low(0x0008, IPT_START2)),
         port(unknown_switches<0xffff>()));

constexpr auto multchmp_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}),
    rom_region(REGION_TYPE_CPU2, 0x24000), rom_load("", 0, 0xc000), rom_continue(0x10000, 0x14000),
    rom_region_series(REGION_TYPE_GFX1, 0x140000, {"", "", "", "", ""}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x400000, {"", "", "", "", "", "", "", ""},
                      REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

constexpr GameRecord games[] = {
    {"multchmp", "", "1998", "Multi Champ (Korea)", "ESD", construct_esd16_board, multchmp_ports,
     multchmp_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable esd16_games{games};

}  // namespace vesk
