// Orca's Espial board: a main Z80 with a playfield of 32 x 32 characters kept in a bitmap, each of
// its columns scrolled on its own, and 16 sprites of 16x16 or 16x32 pixels; and a sound Z80 with
// an AY-3-8910, which answers through the same latch that brings its commands.
#include "drivers/orca/espial.h"

#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"
#include "drivers/orca/marineb.h"

namespace vesk {
namespace {

MappedRam<u8> espial_attributeram;  // each cell's flips and code's high bits
MappedRam<u8> espial_scrollram;     // each column's y scroll
MappedRam<u8> espial_spriteram_2;   // y, then colour
MappedRam<u8> espial_spriteram_3;   // flips

// --- The main CPU -------------------------------------------------------------------------------

// A change of any cell's attributes redraws them all.
void espial_attributeram_w(u32 offset, u8 data) {
    u8& attr = espial_attributeram[offset];
    if (attr == data) return;
    attr = data;
    vh_set_attribute();
}

// clang-format off
constexpr MapRow<u8> espial_map[] = {
    {0x0000, 0x4fff, HANDLER_ROM,   HANDLER_ROM},
    {0x5800, 0x5fff, HANDLER_RAM,   HANDLER_RAM},
    {0x6081, 0x6081, in_port_0_r,   {}},
    {0x6082, 0x6082, in_port_1_r,   {}},
    {0x6083, 0x6083, in_port_2_r,   {}},
    {0x6084, 0x6084, in_port_3_r,   {}},
    {0x6090, 0x6090, sound_latch_r, espial_sound_command_w},
    {0x7000, 0x7000, HANDLER_RAM,   watchdog_kick_w},
    {0x7100, 0x7100, {},            espial_interrupt_enable_w},
    {0x8000, 0x801f, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x8400, 0x87ff, HANDLER_RAM,   {generic_videoram_w, &videoram, &videoram_size}},
    {0x8800, 0x880f, HANDLER_RAM,   {HANDLER_RAM, &espial_spriteram_3}},
    {0x8c00, 0x8fff, HANDLER_RAM,   {espial_attributeram_w, &espial_attributeram}},
    {0x9000, 0x901f, HANDLER_RAM,   {HANDLER_RAM, &espial_spriteram_2}},
    {0x9020, 0x903f, HANDLER_RAM,   {HANDLER_RAM, &espial_scrollram}},
    {0x9400, 0x97ff, HANDLER_RAM,   {generic_colorram_w, &colorram}},
    {0xc000, 0xcfff, HANDLER_ROM,   HANDLER_ROM},
};

// clang-format on

// --- Video --------------------------------------------------------------------------------------

void draw_cell(u32 offset) {
    const u8 attr = espial_attributeram[offset];
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] | u32(attr & 3) << 8,
            colorram[offset], bit(attr, 2), bit(attr, 3), 8 * int(offset % 32),
            8 * int(offset / 32), nullptr, DRAW_OPAQUE);
}

// Sprite i: code and x in sprite RAM, y and colour in the second, flips in the third. An odd code
// is a sprite of two tiles, the first above the second whatever its flip.
void draw_sprites(Bitmap* bitmap) {
    for (u32 i = 0; i < 16; ++i) {
        const u8 d = spriteram[i];
        const int x = spriteram[i + 16];
        const int y = 240 - espial_spriteram_2[i];
        const u8 color = espial_spriteram_2[i + 16];
        const u8 flags = espial_spriteram_3[i];
        const auto draw = [&](u32 code, int sy) {
            drawgfx(bitmap, Machine->gfx[1], code, color, bit(flags, 2), bit(flags, 3), x, sy,
                    &Machine->visible_area, DRAW_PEN, 0);
        };
        if (bit(d, 0)) {
            draw(d >> 1, y - 16);
            draw((d >> 1) + 1u, y);
        } else {
            draw(d >> 1, y);
        }
    }
}

void espial_vupdate(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_cell);
    int scrolls[32];
    for (u32 column = 0; column < 32; ++column) scrolls[column] = -espial_scrollram[column];
    copybitmap_scroll(bitmap, generic_bitmap, {}, scrolls, &Machine->visible_area, DRAW_OPAQUE);
    draw_sprites(bitmap);
}

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout espial_charlayout = orca_char_layout(768);
constexpr GraphicsLayout espial_spritelayout = orca_sprite_layout(128, 32768);

constexpr GraphicsDecodeEntry espial_graphics[] = {
    {REGION_TYPE_GFX1, 0, &espial_charlayout, 0, 64},
    {REGION_TYPE_GFX2, 0, &espial_spritelayout, 0, 64},
};

constexpr AY8910Interface espial_ay8910{.num = 1, .baseclock = 1'500'000, .mixing_level = {50}};

void construct_espial(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(espial_map)
        .vblank_irq(espial_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80, 3'072'000)
        ->memory(espial_sound_map)
        .ports(espial_sound_io)
        .vblank_irq(gen_nmi_pulse, 4);
    md.machine_reset_fn = espial_reset;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = espial_graphics;
    mdesc_set_palette(md, 256, 0, espial_palette_init);
    mdesc_set_video(md, video_start_generic, espial_vupdate);
    mdesc_add_sound(md, "", espial_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
// No switch's values are known, and the second bank's "Lives" and "Bonus Life" are known only by
// name.
constexpr auto espial_ports = join(
    port(unknown_settings<0x01>("Fire Buttons", 0), unknown_settings<0x02>("CounterAttack", 0),
         unknown_switches<0x3c>(Active::high), buttons(1, {0x40}, Active::high),
         unknown_switches<0x80>(Active::high)),
    port(unknown_switches<0x03>(Active::high), unknown_settings<0x1c>("Coin A", 0),
         unknown_switches<0x20>(Active::high), unknown_settings<0x40>("Cabinet", 0),
         unknown_settings<0x80>("Test Mode", 0)),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         joystick_8way(2, {.up = 0x10, .down = 0x40, .left = 0x04, .right = 0x08}, Active::high),
         joystick_8way(1, {.down = 0x20}, Active::high), buttons(2, {0x80}, Active::high)),
    port(active_high(0x02, IPT_COIN1),
         joystick_8way(1, {.up = 0x10, .left = 0x80, .right = 0x08}, Active::high),
         active_high(0x20, IPT_BUTTON2 | ipf_player(2)),
         active_high(0x40, IPT_BUTTON2 | ipf_player(1))));
// clang-format on

constexpr auto espial_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x1000, {"", "", "", "", ""}),
         rom_load("", 0xc000, 0x1000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x2000), rom_image(REGION_TYPE_GFX1, "", 0x3000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x200), rom_series(0, 0x100, {"", ""})));

constexpr GameRecord espial{"espial",
                            "",
                            "1983",
                            "Espial (US?)",
                            "[Orca] Thunderbolt",
                            construct_espial,
                            espial_ports,
                            espial_roms,
                            ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    espial,
    clone_of(espial, "espiale", "Espial (Europe)"),
};

}  // namespace

extern const GameTable espial_games{games};

}  // namespace vesk

namespace vesk {

// --- What the Zodiack board shares -----------------------------------------------------------

void espial_interrupt() {
    if (cpu_getiloops() == 0) {
        gen_nmi_pulse();
    } else {
        gen_irq0_hold();
    }
}

void espial_interrupt_enable_w(u32 offset, u8 data) { interrupt_enable_w(offset, ~data & 1); }

void espial_sound_command_w(u32 offset, u8 data) {
    command_w<SoundCommand{.cpu = 1}>(offset, data);
}

// clang-format off
constexpr std::array<MapRow<u8>, 4> espial_sound_map{{
    {0x0000, 0x1fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,   HANDLER_RAM},
    {0x4000, 0x4000, {},            interrupt_enable_w},
    {0x6000, 0x6000, sound_latch_r, sound_latch_w},
}};

constexpr std::array<MapRow<u8>, 2> espial_sound_io{{
    {0x00, 0x00, {}, AY8910_select_0_w},
    {0x01, 0x01, {}, AY8910_data_0_w},
}};
// clang-format on

}  // namespace vesk
