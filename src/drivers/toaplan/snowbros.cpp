// Snow Bros. - Nick & Tom: a 68000, a Z80 with a YM3812, 256 colours of palette RAM and nothing on
// the screen but sprites, which also build the backgrounds. The bootleg The Winter Bobble keeps
// the board and packs its sprites otherwise.
#include "audio/fm/ym3812.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// Four bits a pixel, one after another: the left pixel of each byte in its high nibble.
constexpr GraphicsLayout sprite_layout = nibble_layout(16, 16, LeftNibble::high);

constexpr GraphicsDecodeEntry snowbros_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
};

struct Placed {
    int x;
    int y;
    bool flip_x;
    bool flip_y;
};

// The flipped screen turns each sprite about the centre of a 256 x 256 screen.
Placed on_screen(Placed sprite) {
    if (!screen_flipped_x) return sprite;
    return {240 - sprite.x, 240 - sprite.y, !sprite.flip_x, !sprite.flip_y};
}

void draw_sprite(Bitmap* bitmap, u32 code, u32 color, Placed sprite) {
    drawgfx(bitmap, Machine->gfx[0], code, color, sprite.flip_x, sprite.flip_y, sprite.x, sprite.y,
            &Machine->visible_area, DRAW_PEN, 0);
}

// Eight words a sprite, of which the low bytes of the last five count. A sprite may be placed
// relative to the one before it, so that one position moves a whole chain.
void snowbros_video_update(Bitmap* bitmap, const Rectangle*) {
    bitmap_fill(bitmap, palette_black_pen(), &Machine->visible_area);
    int x = 0;
    int y = 0;
    walk_sprites<8>(std::span(spriteram16, spriteram_size / 2), [&](auto sprite) {
        const u16 flags = sprite[3];
        const int sx = int(low_byte(sprite[4])) - (bit(flags, 0) ? 256 : 0);
        const int sy = int(low_byte(sprite[5])) - (bit(flags, 1) ? 256 : 0);
        x = bit(flags, 2) ? x + sx : sx;
        y = bit(flags, 2) ? y + sy : sy;
        if (x > 0x1ff) x &= 0x1ff;
        if (y > 0x1ff) y &= 0x1ff;
        const u16 tile = sprite[7];
        draw_sprite(bitmap, bits(tile, 0, 4) << 8 | low_byte(sprite[6]), bits(flags, 4, 4),
                    on_screen({x, y, bit(tile, 7), bit(tile, 6)}));
    });
}

void wintbob_video_update(Bitmap* bitmap, const Rectangle*) {
    bitmap_fill(bitmap, palette_black_pen(), &Machine->visible_area);
    walk_sprites<8>(std::span(spriteram16, spriteram_size / 2), [&](auto sprite) {
        const int x = int(low_byte(sprite[0])) - (bit(sprite[1], 3) ? 256 : 0);
        const int y = low_byte(sprite[4]);
        if (bit(sprite[1], 1) || x <= -16 || x >= 256 || y <= 0 || y >= 240) return;
        const u32 code =
            (u32(sprite[2]) << 8 | low_byte(sprite[3])) % Machine->gfx[0]->element_count;
        draw_sprite(bitmap, code, bits(sprite[1], 4, 4),
                    on_screen({x, y, bit(sprite[2], 7), bit(sprite[2], 6)}));
    });
}

// --- The board ----------------------------------------------------------------------------------

constexpr int sound_cpu = 1;

// With the sound off nobody answers, so the program is told that the sound CPU is ready.
u16 sound_reply_r(u32, u16) { return Machine->audio_sample_rate == 0 ? 3 : sound_latch_read(1); }

constexpr SoundCommand sound_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void flipscreen_w(u32, u8 data) { screen_flip_set(!bit(data, 7)); }

// Three interrupts a frame, on lines 2, 3 and 4.
void snowbros_interrupt() { generate_interrupt(2 + cpu_getiloops(), LINE_HOLD); }

void sound_irq(int state) { cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// clang-format off
constexpr MapRow<u16> snowbros_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x200000, 0x200001, {},               watchdog_kick16_w},
    {0x300000, 0x300001, sound_reply_r,    lsb_w<command_w<sound_command>>},
    {0x400000, 0x400001, {},               msb_w<flipscreen_w>},
    {0x500000, 0x500001, in_port_0_word_r, {}},
    {0x500002, 0x500003, in_port_1_word_r, {}},
    {0x500004, 0x500005, in_port_2_word_r, {}},
    {0x600000, 0x6001ff, HANDLER_RAM,      {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x700000, 0x701dff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x800000, 0x800001, {},               HANDLER_NOP},
    {0x900000, 0x900001, {},               HANDLER_NOP},
    {0xa00000, 0xa00001, {},               HANDLER_NOP},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x02, 0x02, YM3812_status_0_r, YM3812_select_0_w},
    {0x03, 0x03, {},                YM3812_data_0_w},
    {0x04, 0x04, sound_latch_r,     sound_latch_w},
};
// clang-format on

constexpr YM3812Interface snowbros_ym3812{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {100}, .irq_handler = {sound_irq}};

void construct_snowbros(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)
        ->memory(snowbros_map)
        .vblank_irq(snowbros_interrupt, 3);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'600'000)
        ->memory(sound_map)
        .ports(sound_io);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = snowbros_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, nullptr, snowbros_video_update);

    mdesc_add_sound(md, "", snowbros_ym3812);
}

void construct_wintbob(MachineDescription& md) {
    construct_snowbros(md);
    mdesc_find_cpu(md, "main")->clock = 10'000'000;
    md.video_update_fn = wintbob_video_update;
}

// --- The games ----------------------------------------------------------------------------------

// The switches' names are known, not where they lie: the low byte of each player's port.
constexpr auto player(int player) {
    return join(
        joystick_4way(player, {.up = 0x0100, .down = 0x0200, .left = 0x0400, .right = 0x0800}),
        buttons(player, {0x1000, 0x2000, 0x4000}), active_low(0x8000, IPT_UNKNOWN));
}

constexpr auto snowbros_ports =
    join(port(unknown_switches<0x00ff>(), player(1)), port(unknown_switches<0x00ff>(), player(2)),
         port(active_low(0x00ff, IPT_UNKNOWN), active_low(0x0100, IPT_START1),
              active_low(0x0200, IPT_START2), active_low(0x0400, IPT_COIN1),
              active_low(0x0800, IPT_COIN2), active_low(0x1000, IPT_TILT),
              active_low(0x2000, IPT_COIN3), active_low(0xc000, IPT_UNKNOWN)));

// The Japanese set's switches differ; which bits they use is not known either.
constexpr auto snowbroj_ports = snowbros_ports;

constexpr auto snowbros_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0x00000, 0x20000, {"", ""}),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000)));

// clang-format off
constexpr GameRecord games[] = {
    {"snowbros", "", "1990", "Snow Bros. - Nick & Tom (set 1)", "Toaplan",
     construct_snowbros, snowbros_ports, snowbros_roms, ORIENT_ROT0},
    {"snowbroa", "snowbros", "1990", "Snow Bros. - Nick & Tom (set 2)", "Toaplan",
     construct_snowbros, snowbros_ports, snowbros_roms, ORIENT_ROT0},
    {"snowbrob", "snowbros", "1990", "Snow Bros. - Nick & Tom (set 3)", "Toaplan",
     construct_snowbros, snowbros_ports, snowbros_roms, ORIENT_ROT0},
    {"snowbroj", "snowbros", "1990", "Snow Bros. - Nick & Tom (Japan)", "Toaplan",
     construct_snowbros, snowbroj_ports, snowbros_roms, ORIENT_ROT0},
    {"wintbob", "snowbros", "1990", "The Winter Bobble", "bootleg",
     construct_wintbob, snowbros_ports, snowbros_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable snowbros_games{games};

}  // namespace vesk
