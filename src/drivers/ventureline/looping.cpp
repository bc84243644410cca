// Venture Line's TMS9995 board of Looping and Sky Bumper: one layer of 8x8 tiles whose 32 columns
// each take a vertical scroll and a colour of their own, 16 sprites of 16x16 at 2 bits a pixel,
// and a TMS9980A sound CPU with an AY-8910, a TMS5220 and a 2-bit DAC on its CRU outputs. The main
// program's ROMs reach the data bus with their bits in the opposite order.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/speech/tms5220.h"
#include "cpu/tms9900/tms9900.h"
#include "drivers/common/bit_order.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

// Codes on the TMS9980A's interrupt pins.
constexpr int command_code = 4;
constexpr int speech_code = 6;

MappedRam<u8> tile_codes;
MappedRam<u8> columns;  // byte 2c is column c's y scroll, byte 2c + 1 its colour
Tilemap* layer;

struct {
    u8 dac_bits[8] = {};  // the CRU outputs as the DAC sees them, inverted
} sound;

// --- Video --------------------------------------------------------------------------------------

void looping_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    constexpr ResistorWeights blue{{0x4f, 0xa8}};
    for (u32 color = 0; color < 32; ++color) {
        palette_set_color(color, color_from_BBGGGRRR(prom[color], blue));
    }
}

void looping_tile_info(u32 index) {
    tile_info_set(0, tile_codes[index], columns[2 * (index % 32) + 1] & 7u, 0);
}

void looping_videoram_w(u32 offset, u8 data) {
    if (tile_codes[offset] == data) return;
    tile_codes[offset] = data;
    tilemap_dirty_tile(layer, offset & 0x3ff);
}

// A colour marks its column's 32 tiles; a scroll is taken up as the frame is drawn.
void looping_colorram_w(u32 offset, u8 data) {
    if (columns[offset] == data) return;
    columns[offset] = data;
    if (bit(offset, 0)) {
        for (u32 row = 0; row < 32; ++row) tilemap_dirty_tile(layer, 32 * row + (offset / 2) % 32);
    }
}

void looping_flip_x_w(u32, u8 data) { screen_flip_x_set(!bit(data, 0)); }
void looping_flip_y_w(u32, u8 data) { screen_flip_y_set(!bit(data, 0)); }

bool looping_video_open() {
    layer = tilemap_new(looping_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!layer) return false;
    tilemap_set_scroll_col_count(layer, 32);
    return true;
}

// y, code with flips in bits 6 and 7, colour, x.
void looping_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    for (u32 column = 0; column < 32; ++column) {
        tilemap_set_col_yscroll(layer, int(column), columns[2 * column]);
    }
    tilemap_render(bitmap, &area, layer);
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        bool flip_x = bit(sprite[1], 6);
        bool flip_y = bit(sprite[1], 7);
        int x = sprite[3];
        int y = (240 - sprite[0]) & 0xff;
        // Flipped, a sprite whose upright place runs off the right edge runs off the left one:
        // its place is kept below 0 rather than taken round to the right edge.
        if (screen_flipped_x) {
            x = 240 - x;
            flip_x = !flip_x;
        }
        if (screen_flipped_y) {
            y = sprite[0];
            flip_y = !flip_y;
        }
        drawgfx(bitmap, Machine->gfx[1], sprite[1] & 0x3fu, sprite[2], flip_x, flip_y, x, y, &area,
                DRAW_PEN, 0);
    });
}

// --- Interrupts and sound -----------------------------------------------------------------------

void looping_interrupt() { cpu_set_irq_line(main_cpu, TMS9995_INT4_LINE, LINE_ASSERT); }

void looping_level4_ack_w(u32, u8 data) {
    if (data == 0) cpu_set_irq_line(main_cpu, TMS9995_INT4_LINE, LINE_CLEAR);
}

void looping_snd_cmd_w(u32, u8 data) {
    sound_latch_w(0, data);
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_ASSERT, command_code);
}

void looping_snd_ack_w(u32, u8 data) {
    if (data == 0) cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_CLEAR, command_code);
}

void looping_speech_irq(int state) {
    cpu_set_irq_line_with_vector(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR, speech_code);
}

// Outputs 2 and 3 weigh the level; output 7 silences it. 1 and 4-6 are latched but go nowhere.
void looping_dac_bits_w(u32 offset, u8 data) {
    sound.dac_bits[(offset + 1) & 7] = (data ^ 1) & 1;
    const u8* b = sound.dac_bits;
    DAC_level_w(0, u8((b[2] * 128 + b[3] * 64) * b[7]));
}

void looping_start() { start_state("looping", sound, sound.dac_bits); }

void looping_init() {
    const std::span<u8> program(region_base(REGION_TYPE_CPU1), 0x8000);
    for (u8& byte : program) byte = reversed_byte(byte);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x9000, 0x93ff, {},          {looping_videoram_w, &tile_codes}},
    {0x9800, 0x983f, {},          {looping_colorram_w, &columns}},
    {0x9840, 0x987f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xb006, 0xb006, {},          looping_flip_x_w},
    {0xb007, 0xb007, {},          looping_flip_y_w},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
    {0xf800, 0xf800, in_port_0_r, {}},
    {0xf801, 0xf801, in_port_1_r, looping_snd_cmd_w},
    {0xf802, 0xf802, in_port_2_r, {}},
};

// CRU outputs, a port a bit.
constexpr MapRow<u8> main_cru[] = {
    {0x000, 0x000, {}, HANDLER_NOP},
    {0x406, 0x406, {}, looping_level4_ack_w},
    {0x407, 0x407, {}, watchdog_kick_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x37ff, HANDLER_ROM,      HANDLER_ROM},
    {0x3800, 0x3bff, HANDLER_RAM,      HANDLER_RAM},
    {0x3c00, 0x3c00, AY8910_data_0_r,  AY8910_select_0_w},
    {0x3c02, 0x3c02, {},               AY8910_data_0_w},
    {0x3e00, 0x3e00, {},               tms5220_data_w},
    {0x3e02, 0x3e02, tms5220_status_r, {}},
};

constexpr MapRow<u8> sound_cru[] = {
    {0x000, 0x000, {}, looping_snd_ack_w},
    {0x001, 0x007, {}, looping_dac_bits_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr u32 half = REGION_FRACTION(1, 2);
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 2,
                                     .plane_offset = {0, half},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 64,
                                       .planes = 2,
                                       .plane_offset = {0, half},
                                       .x_offset = steps(0, 8) + steps(64, 8),
                                       .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
                                       .element_increment = 256};

constexpr GraphicsDecodeEntry looping_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 8},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 8},
};

// --- The machine --------------------------------------------------------------------------------

constexpr AY8910Interface looping_ay8910{
    .num = 1, .baseclock = 2'000'000, .mixing_level = {20}, .portAread = {sound_latch_r}};
constexpr TMS5220Interface looping_tms5220{
    .baseclock = 640'000, .mixing_level = 50, .irq = looping_speech_irq};
constexpr DACInterface looping_dac{.num = 1, .mixing_level = {30}};

void looping_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_TMS9995, 3'000'000)
        ->memory(main_map)
        .ports(main_cru)
        .vblank_irq(looping_interrupt);
    mdesc_add_cpu(md, "sound", CPU_TMS9980, 2'000'000)->memory(sound_map).ports(sound_cru);
    mdesc_set_timing(md, 60, 2500);
    md.machine_start_fn = looping_start;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = looping_graphics;
    mdesc_set_palette(md, 32, 32, looping_palette_init);
    mdesc_set_video(md, looping_video_open, looping_screen_draw);
    mdesc_add_sound(md, "", looping_ay8910);
    mdesc_add_sound(md, "", looping_tms5220);
    mdesc_add_sound(md, "", looping_dac);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

// clang-format off
constexpr auto controls = join(
    port(active_low(0x01, IPT_STICK_UP), active_low(0x02, IPT_STICK_DOWN),
         active_low(0x04, IPT_BUTTON1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_BUTTON2), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(active_low(0x01, IPT_STICK_UP | ipf_player(2)),
         active_low(0x02, IPT_STICK_DOWN | ipf_player(2)),
         active_low(0x04, IPT_BUTTON1 | ipf_player(2)),
         active_low(0x20, IPT_BUTTON2 | ipf_player(2)), active_low(0xd8, IPT_UNUSED)));

// The switches are known by name and width, not by their values.
constexpr auto looping_ports = join(
    controls,
    port(unknown_settings<0x01>("Coin B"), unknown_settings<0x0e>("Coin A"),
         unknown_switches<0x10>(), unknown_settings<0x20>("Lives"), unknown_switches<0x40>(),
         unknown_settings<0x80>("Cabinet")));

constexpr auto skybump_ports = join(
    controls,
    port(unknown_settings<0x01>("Coin B"), unknown_settings<0x0e>("Coin A"),
         unknown_switches<0x10>(), unknown_settings<0x60>("Lives"),
         unknown_settings<0x80>("Cabinet")));
// clang-format on

constexpr auto looping_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x0800),
                 rom_load("", 0x0800, 0x1000), rom_load("", 0x2800, 0x1000),
                 rom_image(REGION_TYPE_CPU3, "", 0x1000),
                 rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_PROMS, "", 0x20)));

constexpr GameRecord looping{
    "looping",     "",           "1982",       "Looping (set 1)", "Venture Line", looping_board,
    looping_ports, looping_roms, ORIENT_ROT90, looping_init};

constexpr GameRecord games[] = {
    looping,
    clone_of(looping, "loopinga", "Looping (set 2)"),
    {"skybump", "", "1982", "Sky Bumper", "Venture Line", looping_board, skybump_ports,
     looping_roms, ORIENT_ROT90, looping_init},
};

}  // namespace

extern const GameTable looping_games{games};

}  // namespace vesk
