// Sesame Japan's Vastar board: a main Z80 with three layers of 8x8 tiles (the two backgrounds
// scrolled column by column), 32 sprites of 16x16 or 16x32 pixels and a register that picks one
// of three orders of drawing; and a second Z80, held in reset until the main one lets it go, that
// reads the controls through 256 shared bytes and plays an AY-3-8910.
#include "drivers/orca/vastar.h"

#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int second_cpu = 1;

struct {
    u8 sprite_priority = 0;
} board;

MappedRam<u8> vastar_bg1_videoram;
MappedRam<u8> vastar_bg2_videoram;
MappedRam<u8> vastar_fg_videoram;  // from 0xc400: tiles, and the sprites' and scrolls' bytes
MappedRam<u8> vastar_shared_ram;

Tilemap* fg_layer;
Tilemap* bg1_layer;
Tilemap* bg2_layer;

// Parts of the foreground's RAM.
constexpr u32 spriteram = 0x000;
constexpr u32 vastar_bg1_scroll = 0x3c0;
constexpr u32 vastar_bg2_scroll = 0x3e0;
constexpr u32 vastar_spriteram_2 = 0x400;
constexpr u32 vastar_spriteram_3 = 0x800;

void machine_start_vastar() { start_state("vastar", board, board.sprite_priority); }

// The second CPU waits until the main one releases it.
void vastar_reset() { cpu_drive_reset_line(second_cpu, LINE_ASSERT); }

// --- Tiles --------------------------------------------------------------------------------------

// A background's tile: the code's low byte at 0x800, its high byte at 0, the colour at 0xc00.
template <auto& Ram>
void bg_tile_info(u32 index) {
    const u32 code = Ram[0x800 + index] | u32(Ram[index]) << 8;
    tile_info_set(&Ram == &vastar_bg1_videoram ? 4 : 3, code, Ram[0xc00 + index] & 0x3fu);
}

void fg_tile_info(u32 index) {
    const MappedRam<u8>& ram = vastar_fg_videoram;
    tile_info_set(0, ram[0x800 + index] | u32(ram[0x400 + index]) << 8, ram[index] & 0x3fu);
}

template <auto& Ram, Tilemap*& Layer>
void tiles_w(u32 offset, u8 data) {
    Ram[offset] = data;
    tilemap_dirty_tile(Layer, offset & 0x3ff);
}

constexpr auto& vastar_bg1_w = tiles_w<vastar_bg1_videoram, bg1_layer>;
constexpr auto& vastar_bg2_w = tiles_w<vastar_bg2_videoram, bg2_layer>;
constexpr auto& vastar_fg_w = tiles_w<vastar_fg_videoram, fg_layer>;

}  // namespace

bool vastar_vstart() {
    fg_layer = tilemap_new(fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    bg1_layer = tilemap_new(bg_tile_info<vastar_bg1_videoram>, tilemap_map_rows, TILEMAP_TYPE_PEN,
                            8, 8, 32, 32);
    bg2_layer = tilemap_new(bg_tile_info<vastar_bg2_videoram>, tilemap_map_rows, TILEMAP_TYPE_PEN,
                            8, 8, 32, 32);
    if (!fg_layer || !bg1_layer || !bg2_layer) return false;
    for (Tilemap* layer : {fg_layer, bg1_layer, bg2_layer}) tilemap_set_clear_pen(layer, 0);
    tilemap_set_scroll_col_count(bg1_layer, 32);
    tilemap_set_scroll_col_count(bg2_layer, 32);
    return true;
}

namespace {

// --- Sprites ------------------------------------------------------------------------------------

// Sprite s takes the byte pairs at 2s of the three sprite tables. A tall sprite also shows 256
// lines away, where it wraps round the screen.
void vastar_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const MappedRam<u8>& ram = vastar_fg_videoram;
    const bool flip = screen_flipped_x;
    for (u32 s = 0; s < 32; ++s) {
        const u8 y = ram[spriteram + 2 * s];
        const u8 color = ram[spriteram + 2 * s + 1] & 0x3f;
        const u8 b2 = ram[vastar_spriteram_2 + 2 * s];
        const u8 b3 = ram[vastar_spriteram_3 + 2 * s];
        // The program mirrors x itself; flipped, the byte's 256 places are taken among the
        // mirrors of the upright ones, so that a sprite partly off one side edge upright has its
        // mirror partly off the other.
        const int x_byte = ram[vastar_spriteram_3 + 2 * s + 1];
        const int x = flip ? place_among_mirrors(x_byte, 0, 16, 256, 256) : x_byte;
        const bool flip_y = bit(b3, 0) != flip;
        const bool flip_x = bit(b3, 1) != flip;
        if (bit(b2, 3)) {
            const u32 code = u32(b2 & 1) << 5 | b3 >> 3 | ((2 * s) & 0x20) << 1;
            // The second copy is the wrap round the 256 lines: below upright, above flipped.
            const int sy = flip ? y : 224 - y;
            for (const int dy : {0, flip ? -256 : 256}) {
                drawgfx(bitmap, Machine->gfx[2], code, color, flip_x, flip_y, x, sy + dy, clip,
                        DRAW_PEN, 0);
            }
        } else {
            const u32 code = u32(b2 & 1) << 6 | b3 >> 2 | ((2 * s) & 0x20) << 2;
            drawgfx(bitmap, Machine->gfx[1], code, color, flip_x, flip_y, x, flip ? y : 240 - y,
                    clip, DRAW_PEN, 0);
        }
    }
}

void vastar_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 column = 0; column < 32; ++column) {
        tilemap_set_col_yscroll(bg1_layer, int(column),
                                vastar_fg_videoram[vastar_bg1_scroll + column]);
        tilemap_set_col_yscroll(bg2_layer, int(column),
                                vastar_fg_videoram[vastar_bg2_scroll + column]);
    }
    switch (board.sprite_priority) {
    case 0:
        tilemap_render(bitmap, clip, bg1_layer, TILEMAP_IGNORE_TRANSPARENCY);
        vastar_draw_sprites(bitmap, clip);
        tilemap_render(bitmap, clip, bg2_layer);
        tilemap_render(bitmap, clip, fg_layer);
        break;
    case 2:
        tilemap_render(bitmap, clip, bg1_layer, TILEMAP_IGNORE_TRANSPARENCY);
        vastar_draw_sprites(bitmap, clip);
        tilemap_render(bitmap, clip, bg1_layer);
        tilemap_render(bitmap, clip, bg2_layer);
        tilemap_render(bitmap, clip, fg_layer);
        break;
    case 3:
        tilemap_render(bitmap, clip, bg1_layer, TILEMAP_IGNORE_TRANSPARENCY);
        tilemap_render(bitmap, clip, bg2_layer);
        tilemap_render(bitmap, clip, fg_layer);
        vastar_draw_sprites(bitmap, clip);
        break;
    default:
        // How the board takes other values is not known; the frame shows no layer, and so black
        // rather than what an earlier frame left there.
        error_log_printf("Unimplemented priority %X\n", board.sprite_priority);
        bitmap_fill(bitmap, palette_black_pen(), clip);
        break;
    }
}

// --- The main CPU -------------------------------------------------------------------------------

void vastar_sprite_priority_w(u32, u8 data) { board.sprite_priority = data; }
void vastar_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }
void vastar_hold_cpu2_w(u32, u8 data) {
    cpu_drive_reset_line(second_cpu, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
}

// clang-format off
constexpr MapRow<u8> vastar_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                          HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,                          {vastar_bg2_w, &vastar_bg2_videoram}},
    {0x9000, 0x9fff, HANDLER_RAM,                          {vastar_bg1_w, &vastar_bg1_videoram}},
    {0xa000, 0xafff, shared_ram_r<vastar_bg2_videoram>,    vastar_bg2_w},
    {0xb000, 0xbfff, shared_ram_r<vastar_bg1_videoram>,    vastar_bg1_w},
    {0xc000, 0xc000, {},                                   vastar_sprite_priority_w},
    {0xc400, 0xcfff, HANDLER_RAM,                          {vastar_fg_w, &vastar_fg_videoram}},
    {0xe000, 0xe000, watchdog_kick_r,                      watchdog_kick_w},
    {0xf000, 0xf0ff, HANDLER_RAM,                          {HANDLER_RAM, &vastar_shared_ram}},
    {0xf100, 0xf7ff, HANDLER_RAM,                          HANDLER_RAM},
};

constexpr MapRow<u8> vastar_io[] = {
    {0x00, 0x00, {}, interrupt_enable_w},
    {0x01, 0x01, {}, vastar_flipscreen_w},
    {0x02, 0x02, {}, vastar_hold_cpu2_w},
};

constexpr MapRow<u8> vastar_second_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,                       HANDLER_ROM},
    {0x4000, 0x40ff, shared_ram_r<vastar_shared_ram>,   shared_ram_w<vastar_shared_ram>},
    {0x8000, 0x8000, in_port_1_r,                       {}},
    {0x8040, 0x8040, in_port_0_r,                       {}},
    {0x8080, 0x8080, in_port_2_r,                       {}},
};

constexpr MapRow<u8> vastar_second_io[] = {
    {0x00, 0x00, {},              AY8910_select_0_w},
    {0x01, 0x01, {},              AY8910_data_0_w},
    {0x02, 0x02, AY8910_data_0_r, {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Two planes in the nibbles of each byte, four pixels of a row in each of the cells side by side.
constexpr GraphicsLayout vastar_layout(u16 width, u16 height) {
    return {.width = width,
            .height = height,
            .total = WHOLE_REGION,
            .planes = 2,
            .plane_offset = {0, 4},
            .x_offset = steps(0, 4).repeated(width / 4, 64),
            .y_offset = steps(0, 8, 8).repeated(height / 8, 256),
            .element_increment = u16(width * height * 2)};
}

constexpr GraphicsLayout tile_layout = vastar_layout(8, 8);
constexpr GraphicsLayout sprite_layout = vastar_layout(16, 16);
constexpr GraphicsLayout tall_sprite_layout = vastar_layout(16, 32);

constexpr GraphicsDecodeEntry vastar_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},        {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &tall_sprite_layout, 0, 64}, {REGION_TYPE_GFX3, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX4, 0, &tile_layout, 0, 64},
};

constexpr AY8910Interface vastar_ay8910{.num = 1,
                                        .baseclock = 1'500'000,
                                        .mixing_level = {50},
                                        .portAread = {in_port_3_r},
                                        .portBread = {in_port_4_r}};

void construct_vastar(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(vastar_map)
        .ports(vastar_io)
        .vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "second", CPU_Z80, 3'072'000)
        ->memory(vastar_second_map)
        .ports(vastar_second_io)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = machine_start_vastar;
    md.machine_reset_fn = vastar_reset;
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = vastar_graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, vastar_vstart, vastar_vupdate);
    mdesc_add_sound(md, "", vastar_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02},
                              Active::high),
                buttons(n, {0x10, 0x20}, Active::high));
}

// The first bank's switches are "Lives", "Unknown", "Show Author Credits", "Slow Motion",
// "Unknown", "Cabinet" and "Freeze", of which the bits are not known.
constexpr auto vastar_ports = join(
    player(1), player(2),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_COIN3),
         active_high(0x08, IPT_START1), active_high(0x10, IPT_START2)),
    port(unknown_switches<0xff>(Active::high)),
    port(unknown_settings<0x07>("Coin A", 0), unknown_settings<0x38>("Coin B", 0),
         unknown_switches<0xc0>(Active::high)));
// clang-format on

constexpr auto vastar_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, {"", "", "", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x2000),
                 rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX3, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX4, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_PROMS, 0x400), rom_series(0, 0x100, {"", "", "", ""})));

constexpr GameRecord vastar{
    "vastar",         "",           "1983",      "Vastar (set 1)", "Sesame Japan",
    construct_vastar, vastar_ports, vastar_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    vastar,
    clone_of(vastar, "vastar2", "Vastar (set 2)"),
};

}  // namespace

extern const GameTable vastar_games{games};

}  // namespace vesk
