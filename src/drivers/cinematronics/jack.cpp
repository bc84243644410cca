// Cinematronics' Jack the Giantkiller board: a Z80 with a layer of 32 x 32 characters in columns,
// 32 sprites of 8 x 8 from the same graphics and a palette RAM of 32 pens, and a sound Z80 with an
// AY-8910 whose second port reads a counter that runs from the sound CPU's own clock.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr int sound_clock = 1'500'000;

// The sound counter's divisor, which the game's init chooses; not part of the state.
u32 jack_timer_rate = 128;

// --- Video --------------------------------------------------------------------------------------

// The cells run in columns from the bottom up.
void draw_cell(u32 index) {
    const bool flipped = screen_flipped_x != 0;
    const int column = int(index / 32), row = int(index % 32);
    const int x = 8 * (flipped ? 31 - column : column);
    const int y = 8 * (flipped ? row : 31 - row);
    const u8 attributes = colorram[index];
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[index] + (attributes & 0x18u) * 32,
            attributes & 7u, flipped, flipped, x, y, &Machine->visible_area, DRAW_OPAQUE, 0);
}

// The last entry goes down first, so that entry 0 is on top.
void draw_sprites(Bitmap* bitmap) {
    const bool flipped = screen_flipped_x != 0;
    const auto draw = [&](auto sprite) {
        bool flip_x = bit(sprite[3], 7), flip_y = bit(sprite[3], 6);
        int x = sprite[1], y = sprite[0];
        if (flipped) {
            x = 248 - x;
            y = 248 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        drawgfx(bitmap, Machine->gfx[0], sprite[2] + (sprite[3] & 8u) * 32, sprite[3] & 7u, flip_x,
                flip_y, x, y, &Machine->visible_area, DRAW_PEN, 0);
    };
    walk_sprites<4>(std::span(spriteram, spriteram_size), draw, {.backwards = true});
}

void jack_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_cell);
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    draw_sprites(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

// The command interrupts the sound CPU until it is taken.
constexpr SoundCommand jack_command{.cpu = sound_cpu};
constexpr auto& jack_sh_command_w = command_w<jack_command>;

void jack_paletteram_w(u32 offset, u8 data) { paletteram_BBGGGRRR_w(offset, u8(~data)); }

// The address alone says which way the screen faces, for a read as for a write.
void jack_flipscreen_w(u32 offset, u8) { screen_flip_set(offset != 0); }

u8 jack_flipscreen_r(u32 offset) {
    jack_flipscreen_w(offset, 0);
    return 0;
}

u8 jack_timer_r(u32) { return u8(cpu_gettotalcycles() / jack_timer_rate); }

// clang-format off
constexpr MapRow<u8> jack_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,       HANDLER_ROM},
    {0x4000, 0x5fff, HANDLER_RAM,       HANDLER_RAM},
    {0xb000, 0xb07f, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xb400, 0xb400, {},                jack_sh_command_w},
    {0xb500, 0xb500, in_port_0_r,       {}},
    {0xb501, 0xb501, in_port_1_r,       {}},
    {0xb502, 0xb502, in_port_2_r,       {}},
    {0xb503, 0xb503, in_port_3_r,       {}},
    {0xb504, 0xb504, in_port_4_r,       {}},
    {0xb505, 0xb505, in_port_5_r,       {}},
    {0xb506, 0xb507, jack_flipscreen_r, jack_flipscreen_w},
    {0xb600, 0xb61f, {},                {jack_paletteram_w, &paletteram}},
    {0xb800, 0xbbff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0xbc00, 0xbfff, HANDLER_RAM,       {generic_colorram_w, &colorram}},
    {0xc000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x6000, 0x6fff, {},          HANDLER_NOP},
};

constexpr MapRow<u8> sound_io[] = {
    {0x40, 0x40, AY8910_data_0_r, AY8910_data_0_w},
    {0x80, 0x80, {},              AY8910_select_0_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout jack_layout = planar_layout(8, 2);

constexpr GraphicsDecodeEntry jack_graphics[] = {
    {REGION_TYPE_GFX1, 0, &jack_layout, 0, 8},
};

constexpr AY8910Interface jack_ay8910{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {100},
    .portAread = {sound_latch_r},
    .portBread = {jack_timer_r},
};

void construct_jack(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)->memory(jack_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(sound_io);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = jack_graphics;
    mdesc_set_palette(md, 32);
    mdesc_set_video(md, video_start_generic, jack_video_update);
    mdesc_add_sound(md, "", jack_ay8910);
}

void jack_init() { jack_timer_rate = 128; }
void zzyzzyxx_init() { jack_timer_rate = 16; }

// --- Inputs -------------------------------------------------------------------------------------

// The switches' names are known, but not their bits:
//   Jack and its sets   Coin B, Coin A, Lives, Bonus Life, Difficulty, Bullets per Bean
//                       Collected; Cabinet (bit 0), Service Mode, Invulnerability, 255 Lives
//   Zzyzzyxx and Brix   Coinage, Lives, 2 Credits on Reset, Demo Sounds, Cabinet, Service Mode,
//                       Free Play; Bonus Life, 2nd Bonus Given, Starting Laps, Difficulty of
//                       Pleasing Lola, Show Intermissions, Extra Lives
//   Freeze              Flip Screen, Service Mode, Difficulty, Lives, Bonus Life, Coinage
//   Super Casino        Coinage, Cabinet, Flip Screen and three more
// clang-format off
constexpr auto unknown_bank = port(unknown_switches<0xff>(Active::high));

constexpr auto jack_ports = join(
    unknown_bank,
    port(cabinet(0x01, 0x00), unknown_switches<0xfe>(Active::high)),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x20, IPT_COIN2), active_high(0x40, IPT_COIN1)),
    port(joystick_4way(1, {.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04}, Active::high),
         joystick_4way(2, {.up = 0x10, .down = 0x20, .left = 0x80, .right = 0x40}, Active::high)),
    port(buttons(1, {0x01, 0x02}, Active::high)),
    port(buttons(2, {0x01, 0x02}, Active::high)));

constexpr auto zzyzzyxx_ports = join(
    unknown_bank, unknown_bank,
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x20, IPT_COIN1)),
    port(joystick_4way(1, {.up = 0x01, .down = 0x02}, Active::high),
         joystick_4way(2, {.up = 0x10, .down = 0x20}, Active::high)),
    port(buttons(1, {0x01}, Active::high)),
    port(buttons(2, {0x01}, Active::high)));

constexpr auto freeze_ports = join(
    unknown_bank, unknown_bank,
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x20, IPT_COIN1)),
    port(joystick_4way(1, {.left = 0x02, .right = 0x01}, Active::high)),
    port(buttons(1, {0x02, 0x01}, Active::high)),
    unknown_bank);

constexpr auto sucasino_ports = join(
    unknown_bank,
    port(active_high(0xff, IPT_UNUSED)),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x40, IPT_COIN1)),
    port(joystick_4way(1, {.left = 0x08, .right = 0x04}, Active::high),
         joystick_4way(2, {.left = 0x80, .right = 0x40}, Active::high)),
    port(buttons(1, {0x01}, Active::high)),
    port(buttons(2, {0x01}, Active::high)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// All chips are of 4 KB: the main program lies below 0x4000 and from 0xc000.
template <int SoundRoms, int GraphicsRoms>
constexpr auto board_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<4>(REGION_TYPE_CPU1, 0x0000, 0x1000),
    unnamed_series<4>(REGION_TYPE_CPU1, 0xc000, 0x1000, 5), rom_region(REGION_TYPE_CPU2, 0x10000),
    unnamed_series<SoundRoms>(REGION_TYPE_CPU2, 0x0000, 0x1000),
    rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
    unnamed_series<GraphicsRoms>(REGION_TYPE_GFX1, 0x0000, 0x4000 / GraphicsRoms));

// Super Casino has a chip for each plane's first half only.
constexpr auto sucasino_roms =
    join(without_region(board_roms<1, 4>, REGION_TYPE_GFX1),
         rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         rom_load(unknown_file_name(REGION_TYPE_GFX1, 1), 0x0000, 0x1000),
         rom_load(unknown_file_name(REGION_TYPE_GFX1, 2), 0x2000, 0x1000));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord jack{"jack",          "",
                          "1982",          "Jack the Giantkiller (set 1)",
                          "Cinematronics", construct_jack,
                          jack_ports,      board_roms<1, 4>,
                          ORIENT_ROT90,    jack_init};
constexpr GameRecord zzyzzyxx{"zzyzzyxx",
                              "",
                              "1982",
                              "Zzyzzyxx (set 1)",
                              "Cinematronics + Advanced Microcomputer Systems",
                              construct_jack,
                              zzyzzyxx_ports,
                              board_roms<2, 4>,
                              ORIENT_ROT90,
                              zzyzzyxx_init};

// clang-format off
constexpr GameRecord games[] = {
    jack,
    clone_of(jack, "jack2", "Jack the Giantkiller (set 2)"),
    clone_of(jack, "jack3", "Jack the Giantkiller (set 3)"),
    clone_of(jack, "treahunt", "Treasure Hunt (Japan?)", {.manufacturer = "Hara Industries"}),
    zzyzzyxx,
    clone_of(zzyzzyxx, "zzyzzyx2", "Zzyzzyxx (set 2)"),
    clone_of(zzyzzyxx, "brix", "Brix"),
    {"freeze", "", "19??", "Freeze", "Cinematronics",
     construct_jack, freeze_ports, board_roms<1, 4>, ORIENT_ROT90, jack_init},
    {"sucasino", "", "1982", "Super Casino", "Data Amusement",
     construct_jack, sucasino_ports, sucasino_roms, ORIENT_ROT90, jack_init},
};
// clang-format on

}  // namespace

extern const GameTable jack_games{games};

}  // namespace vesk
