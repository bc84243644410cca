// Taiyo's boards. Chinese Hero and Shanghai Kid: three Z80s, a main CPU; a second that shares its
// upper RAM and video RAM and owns the AY-3-8910, whose port writes drive the third; and that
// sound CPU, which plays samples from banked ROM through a DAC. One scrolling layer of 8x8 tiles is
// drawn in two priority passes round sprites of up to 2 x 2 tiles that shrink. Dynamic Ski, the
// earlier game, is one Z80 that draws its tiles and sprites directly.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int second_cpu = 1;
constexpr int sound_cpu = 2;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> tile_ram;  // codes, then attributes from 0x800 on
MappedRam<u8> videoreg;  // the x scroll, bit 7 the layer's flip, the y scroll
MappedRam<u8> shared_ram;
Tilemap* layer;

constexpr u32 sprite_offset = 0x1e00;  // in the shared RAM
constexpr u32 priority_table = 0x800;  // in the PROMs

enum class Gfx { chinhero, shangkid };
Gfx gfx_type = Gfx::chinhero;

void shangkid_tile(u32 index) {
    const u8 attribute = tile_ram[index + 0x800];
    const u32 code = tile_ram[index] | (attribute & 3u) << 8;
    u32 colour;
    bool flip_x;
    if (gfx_type == Gfx::shangkid) {
        colour = (attribute >> 3 & 3u) | (attribute >> 5 & 7u) << 3;
        flip_x = bit(attribute, 2);
    } else {
        colour = attribute >> 2 & 0x1fu;
        flip_x = bit(attribute, 7);
    }
    tile_info_set(0, code, colour, tile_flips(flip_x, false));
    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    tile_info.priority = wrapped(proms, priority_table + 4 * colour) == 2 ? 1 : 0;
}

bool shangkid_video_start() {
    layer = tilemap_new(shangkid_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!layer) return false;
    tilemap_set_clear_pen(layer, 0);
    return true;
}

constexpr auto& shangkid_videoram_w = tile_ram_w<tile_ram, layer, 0, 0x7ff>;

struct SpriteLook {
    int gfx_set;
    u32 tile;
    u32 colour;
    u32 transparent;
};

// Shanghai Kid banks tiles by 64; Chinese Hero picks one of four sets by the bank's upper bits.
SpriteLook sprite_look(u32 tile, u32 bank, u32 colour) {
    if (gfx_type == Gfx::shangkid) {
        switch (bank >> 4 & 3) {
        case 0:
        case 1: tile += 64 * (bank & 0x0f); break;
        case 2: tile += 64 * ((bank & 3) | 0x10); break;
        default: tile += 64 * ((bank & 3) | 0x14); break;
        }
        return {1, tile, colour, 3};
    }
    int set = 1;
    switch (bank >> 2) {
    case 6: set = 3; break;
    case 9: set = 2; break;
    case 15: set = 4; break;
    default: break;
    }
    return {set, tile + (bit(bank, 0) ? 64 : 0), colour >> 1, 7};
}

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u8, 8> sprite) {
    const bool flip_x = bit(sprite[1], 6);
    const bool flip_y = bit(sprite[1], 7);
    const bool double_width = bit(sprite[2], 6);
    const bool double_height = bit(sprite[2], 7);
    const int x = (sprite[4] + 255 * sprite[5]) & 0x1ff;
    int sy = 209 - sprite[0] + (!double_height && !flip_y ? 16 : 0);
    int sx = flip_x && !double_width ? x - 39 : x - 23;
    const SpriteLook look = sprite_look(sprite[1] & 0x3fu, sprite[2] & 0x3fu, sprite[6] & 0x3fu);
    const int width = 2 * (sprite[7] & 7) + 2;
    const int height = 2 * (sprite[3] & 7) + 2;
    sx += ((16 - width) << int(double_width)) / 2;
    sy += ((16 - height) << int(double_height)) / 2;
    // The y counts the board's 256 lines: a sprite above the top comes in again at the bottom,
    // so that a tall one can stand partly off either edge, and its mirror on a flipped screen.
    for (const int line : {sy, sy + 256}) {
        for (int j = 0; j <= int(double_height); ++j) {
            for (int i = 0; i <= int(double_width); ++i) {
                drawgfxzoom(bitmap, Machine->gfx[look.gfx_set], look.tile + u32(j + 8 * i),
                            look.colour, flip_x, flip_y, sx + (i ^ int(flip_x)) * width,
                            line + (j ^ int(flip_y)) * height, clip, DRAW_PEN, look.transparent,
                            width * SCALE_ONE / 16, height * SCALE_ONE / 16);
            }
        }
    }
}

// The layer's clear pen and its front tiles leave the back of the picture undrawn: it is pen 0
// there, not what an earlier frame left.
void shangkid_video_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tilemap_set_flip_flags(layer, bit(videoreg[1], 7) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(layer, 0, videoreg[0] - 40);
    tilemap_set_col_yscroll(layer, 0, videoreg[2] + 16);
    tilemap_render(bitmap, clip, layer, 0);
    const std::span<const u8> sprites = shared_ram.span().subspan(sprite_offset);
    walk_sprites<8>(sprites, [&](auto sprite) { draw_sprite(bitmap, clip, sprite); },
                    {.backwards = true});
    tilemap_render(bitmap, clip, layer, 1);
}

// Dynamic Ski's four edge rows become two-column strips at the right and left of the screen.
void dynamski_draw_tiles(Bitmap* bitmap, const Rectangle* clip, bool only_front) {
    for (u32 i = 0; i < 0x400; ++i) {
        const u8 attribute = videoram[0x400 + i];
        if (only_front && !bit(attribute, 7)) continue;
        const int column = int(i % 32);
        const int row = int(i / 32);
        int x = 8 * column + 16;
        int y = 8 * row;
        if (row < 2) {
            x = 8 * row + 272;
            y = 8 * column;
        } else if (row >= 30) {
            x = 8 * row - 240;
            y = 8 * column;
        }
        const u32 code = videoram[i] | (attribute << 3 & 0x300u);
        drawgfx(bitmap, Machine->gfx[0], code, 0, false, false, x, y, clip,
                only_front ? DRAW_PEN : DRAW_OPAQUE, 3);
    }
}

// Each sprite is spread over three tables of two bytes an entry.
void dynamski_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    for (int n = 63; n >= 0; --n) {
        const u32 entry = 2 * u32(n);
        const u8 look = videoram[0x0b80 + entry];
        const u8 colour = videoram[0x0b81 + entry];
        const int y = videoram[0x1380 + entry];
        const int x = videoram[0x1381 + entry];
        const u8 tile_high = videoram[0x1b80 + entry];
        const bool x_high = bit(videoram[0x1b81 + entry], 0);
        drawgfx(bitmap, Machine->gfx[1], (look & 0x3fu) | u32(tile_high) << 6, colour, bit(look, 7),
                bit(look, 6), x_high ? x + 216 : x - 40, 240 - y, clip, DRAW_PEN, 3);
    }
}

void dynamski_video_update(Bitmap* bitmap, const Rectangle* clip) {
    dynamski_draw_tiles(bitmap, clip, false);
    dynamski_draw_sprites(bitmap, clip);
    dynamski_draw_tiles(bitmap, clip, true);
}

// --- The board ----------------------------------------------------------------------------------

struct {
    u8 sound_enable = 0;
    u8 ay_register = 0;
    u8 sound_latch = 0;
} board;

void machine_start_shangkid() {
    start_state("shangkid", board, board.sound_enable, board.ay_register, board.sound_latch);
}

void shangkid_maincpu_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, bit(data, 0) ? 0x10000 : 0x8000);
}

// The second CPU stops while 0 is written here, and goes on where it was.
void shangkid_bbx_enable_w(u32, u8 data) {
    cpu_drive_halt_line(second_cpu, data ? LINE_CLEAR : LINE_ASSERT);
}

void shangkid_cpu_reset_w(u32, u8 data) {
    if (data == 0) cpu_drive_reset_line(second_cpu, LINE_PULSE);
    if (data == 1) cpu_drive_reset_line(0, LINE_PULSE);
}

void shangkid_sound_enable_w(u32, u8 data) { board.sound_enable = data; }

void shangkid_AY8910_control_w(u32, u8 data) {
    board.ay_register = data;
    AY8910_select_0_w(0, data);
}

// The AY's two ports never reach it: port A interrupts the sound CPU, or with sound off switches
// its ROM bank; port B is its command.
void shangkid_AY8910_write_w(u32, u8 data) {
    switch (board.ay_register & 0x0f) {
    case 14:
        if (board.sound_enable) {
            if (data == 1) cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
        } else {
            bank_select(2, REGION_TYPE_CPU3, data == 0 ? 0x10000 : 0);
        }
        break;
    case 15: board.sound_latch = data; break;
    default: AY8910_data_0_w(0, data); break;
    }
}

u8 shangkid_soundlatch_r(u32) { return board.sound_latch; }

void init_chinhero() { gfx_type = Gfx::chinhero; }
void init_shangkid() { gfx_type = Gfx::shangkid; }

// clang-format off
// What both CPUs reach alike.
constexpr MapRow<u8> control_rows[] = {
    {0xa000, 0xa000, {},                        HANDLER_NOP},
    {0xb000, 0xb000, {},                        shangkid_bbx_enable_w},
    {0xb001, 0xb001, {},                        shangkid_sound_enable_w},
    {0xb002, 0xb003, {},                        HANDLER_NOP},
    {0xb004, 0xb004, {},                        shangkid_cpu_reset_w},
    {0xb006, 0xb006, {},                        HANDLER_NOP},
    {0xb007, 0xb007, {},                        shangkid_maincpu_bank_w},
    {0xb800, 0xb800, in_port_0_r,               {}},
    {0xb801, 0xb801, in_port_1_r,               {}},
    {0xb802, 0xb802, in_port_2_r,               {}},
    {0xb803, 0xb803, in_port_3_r,               {}},
};

constexpr MapRow<u8> main_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,               HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_BANK1,             HANDLER_NOP},
    {0xc000, 0xc002, {},                        {HANDLER_RAM, &videoreg}},
    {0xd000, 0xdfff, HANDLER_RAM,               {shangkid_videoram_w, &tile_ram}},
    {0xe000, 0xffff, HANDLER_RAM,               {HANDLER_RAM, &shared_ram}},
};

constexpr MapRow<u8> second_rows[] = {
    {0x0000, 0x9fff, HANDLER_ROM,               HANDLER_ROM},
    {0xd000, 0xdfff, shared_ram_r<tile_ram>,    shangkid_videoram_w},
    {0xe000, 0xffff, shared_ram_r<shared_ram>,  shared_ram_w<shared_ram>},
};

constexpr auto main_map = join_maps(main_rows, control_rows);
constexpr auto second_map = join_maps(second_rows, control_rows);

constexpr MapRow<u8> second_io[] = {
    {0x00, 0x00, {}, shangkid_AY8910_control_w},
    {0x01, 0x01, {}, shangkid_AY8910_write_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xdfff, HANDLER_BANK2, HANDLER_NOP},
    {0xe000, 0xefff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, shangkid_soundlatch_r, DAC_data_0_w},
};

constexpr MapRow<u8> dynamski_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xdbff, HANDLER_RAM, {HANDLER_RAM, &videoram, &videoram_size}},
    {0xe000, 0xe000, HANDLER_RAM, HANDLER_NOP},
    {0xe001, 0xe002, HANDLER_RAM, HANDLER_RAM},
    {0xe800, 0xe800, in_port_0_r, {}},
    {0xe801, 0xe801, in_port_1_r, {}},
    {0xe802, 0xe802, in_port_2_r, {}},
    {0xe803, 0xe803, in_port_3_r, {}},
    {0xf000, 0xf7ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> dynamski_io[] = {
    {0x00, 0x00, {}, AY8910_data_0_w},
    {0x01, 0x01, {}, AY8910_select_0_w},
};
// clang-format on

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 2,
                                     .plane_offset = {0, 4},
                                     .x_offset = steps(0, 4) + steps(8, 4),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

// 16x16 sprites of three planes, of which Chinese Hero has two sets in each of its sprite regions.
constexpr GraphicsLayout chinhero_sprite_layout(u32 first, u32 second, u32 third) {
    return {.width = 16,
            .height = 16,
            .total = 128,
            .planes = 3,
            .plane_offset = {first, second, third},
            .x_offset = steps(0, 4) + steps(8, 4) + steps(128, 4) + steps(136, 4),
            .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
            .element_increment = 512};
}

constexpr GraphicsLayout chinhero_sprites_a = chinhero_sprite_layout(131076, 0, 4);
constexpr GraphicsLayout chinhero_sprites_b = chinhero_sprite_layout(131072, 65536, 65540);

constexpr GraphicsLayout shangkid_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(128, 4) + steps(136, 4),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = 512};

constexpr GraphicsDecodeEntry chinhero_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &chinhero_sprites_a, 0, 32},
    {REGION_TYPE_GFX2, 0, &chinhero_sprites_b, 0, 32},
    {REGION_TYPE_GFX3, 0, &chinhero_sprites_a, 0, 32},
    {REGION_TYPE_GFX3, 0, &chinhero_sprites_b, 0, 32},
};

constexpr GraphicsDecodeEntry shangkid_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &shangkid_sprite_layout, 0, 64},
};

constexpr AY8910Interface shangkid_ay8910{.num = 1, .baseclock = 2'000'000, .mixing_level = {10}};

constexpr DACInterface shangkid_dac{.num = 1, .mixing_level = {mixer_level(50, MIXER_PAN_RIGHT)}};

// The colours of Dynamic Ski are not known; it takes them from its PROMs as the others do.
void construct_dynamski(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)
        ->memory(dynamski_map)
        .ports(dynamski_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 288, 256, {0, 287, 16, 239});
    md.gfx_decode_list = shangkid_graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    md.video_update_fn = dynamski_video_update;
    mdesc_add_sound(md, "", shangkid_ay8910);
}

void construct_chinhero(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "second", CPU_Z80, 3'000'000)
        ->memory(second_map)
        .ports(second_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .ports(sound_io);
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 10;
    md.machine_start_fn = machine_start_shangkid;
    mdesc_set_screen(md, 320, 224, {16, 303, 0, 223});
    md.gfx_decode_list = chinhero_graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, shangkid_video_start, shangkid_video_update);
    mdesc_add_sound(md, "", shangkid_dac);
    mdesc_add_sound(md, "", shangkid_ay8910);
}

void construct_shangkid(MachineDescription& md) {
    construct_chinhero(md);
    md.gfx_decode_list = shangkid_graphics;
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
// Where a control lies on its port is not known beyond what follows: each player's port has the
// buttons from bit 0 and the stick from bit 4, as on Shanghai Kid; the system port has the coins,
// the service switch and the starts from bit 0. The switches known by name only are these.
//   Chinese Hero:  "Lives" (3, 4, 5, Infinite), "Unknown", "Coinage" (3 Coins/1 Credit to 1 Coin/2
//                  Credits), "Demo Sounds", "Difficulty" (Easy, Medium, Hard, Hardest)
//   Shanghai Kid:  "Free Play", "Cabinet", "Coinage" (4 Coins/1 Credit to 1 Coin/5 Credits),
//                  "Demo Sounds", "Difficulty"
//   Dynamic Ski:   "Unknown" (A, B, C, Play Forever), "Cabinet", "Coinage", three "Unknown"
constexpr auto system_port = port(
    active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_SERVICE1),
    active_high(0x08, IPT_START1), active_high(0x10, IPT_START2));

constexpr auto stick(int n) {
    return joystick_8way(n, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80},
                         Active::high);
}

constexpr auto chinhero_player(int n) {
    return port(buttons(n, {0x01, 0x02, 0x04, 0x08}, Active::high), stick(n));
}

constexpr auto shangkid_player(int n) {
    return port(buttons(n, {0x01, 0x02}, Active::high), stick(n));
}

constexpr auto chinhero_ports = join(port(unknown_switches<0xff>(Active::high)), system_port,
                                     chinhero_player(2), chinhero_player(1));

constexpr auto shangkid_ports = join(port(unknown_switches<0xff>(Active::high)), system_port,
                                     shangkid_player(2), shangkid_player(1));

constexpr auto dynamski_player(int n) {
    return port(joystick_8way(n, {.left = 0x01, .right = 0x02}, Active::high),
                buttons(n, {0x04, 0x08}, Active::high));
}

constexpr auto dynamski_ports = join(system_port, dynamski_player(1), dynamski_player(2),
                                     port(unknown_switches<0xff>(Active::high)));

constexpr auto graphics_region(int region, u32 length) {
    return rom_image(region, "", length, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE);
}

constexpr auto proms = join(rom_region(REGION_TYPE_PROMS, 0xa80),
                            rom_series(0x000, 0x100, {"", "", ""}),
                            rom_load("", 0x800, 0x280));

constexpr auto chinhero_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0xa000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0xa000),
    rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0, 0xe000),
    graphics_region(REGION_TYPE_GFX1, 0x4000),
    graphics_region(REGION_TYPE_GFX2, 0x6000),
    graphics_region(REGION_TYPE_GFX3, 0x6000),
    proms));

constexpr auto shangkid_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x12000), rom_load("", 0, 0xa000), rom_load("", 0x10000, 0x2000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0xa000),
    rom_region(REGION_TYPE_CPU3, 0x1e000), rom_load("", 0, 0xe000), rom_load("", 0x10000, 0xe000),
    graphics_region(REGION_TYPE_GFX1, 0x4000),
    graphics_region(REGION_TYPE_GFX2, 0x18000),
    proms));

constexpr auto dynamski_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x12000), rom_load("", 0, 0x8000),
    graphics_region(REGION_TYPE_GFX1, 0x4000),
    graphics_region(REGION_TYPE_GFX2, 0x6000),
    proms));
// clang-format on

constexpr GameRecord games[] = {
    {"dynamski", "", "1984", "Dynamic Ski", "Taiyo", construct_dynamski, dynamski_ports,
     dynamski_roms, ORIENT_ROT90 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_NO_COCKTAIL},
    {"chinhero", "", "1984", "Chinese Hero", "Taiyo", construct_chinhero, chinhero_ports,
     chinhero_roms, ORIENT_ROT90, init_chinhero},
    {"shangkid", "", "1985", "Shanghai Kid", "Taiyo (Data East license)", construct_shangkid,
     shangkid_ports, shangkid_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL, init_shangkid},
};

}  // namespace

extern const GameTable shangkid_games{games};

}  // namespace vesk
