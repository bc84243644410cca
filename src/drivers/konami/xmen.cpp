// Konami's X-Men board, 1992: a 68000 with the K052109's three tile layers, the K053246/K053247
// sprites and the K053251 that orders and colours them, its settings in a serial EEPROM; a Z80
// with a YM2151 and a K054539 whose program is banked in 16 KB steps.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k054539.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

struct {
    int bg_colorbase = 0;
    int sprite_colorbase = 0;
    std::array<int, 3> layer_colorbase{};
    K053251Layers<3> layers{};  // the order of this frame
} video;

// --- Video --------------------------------------------------------------------------------------

void xmen_tile_callback(K052109Tile& tile) {
    const int base = video.layer_colorbase[size_t(tile.layer)];
    tile.color =
        u32(base) + (tile.layer == 0 ? (tile.color & 0xf0) >> 4 : (tile.color & 0x7c) >> 2);
}

void xmen_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = k053251_sprite_mask(int((sprite.color & 0xe0) >> 4), video.layers);
    sprite.color = u32(video.sprite_colorbase) + (sprite.color & 0x1f);
}

bool video_start_xmen() {
    video = {};
    K053251_vh_start();
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, xmen_tile_callback) &&
           K053247_vh_start(REGION_TYPE_GFX2, 53, -2, 0, 1, 2, 3, xmen_sprite_callback);
}

void video_update_xmen(Bitmap* bitmap, const Rectangle* clip) {
    video.bg_colorbase = K053251_get_palette_index(K053251_CI4);
    video.sprite_colorbase = K053251_get_palette_index(K053251_CI1);
    video.layer_colorbase = {K053251_get_palette_index(K053251_CI3),
                             K053251_get_palette_index(K053251_CI0),
                             K053251_get_palette_index(K053251_CI2)};
    K052109_tilemap_update();

    video.layers = K053251_sort_layers(std::array{K053251_get_priority(K053251_CI3),
                                                  K053251_get_priority(K053251_CI0),
                                                  K053251_get_priority(K053251_CI2)});
    const auto& order = video.layers.order;

    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, u32(16 * video.bg_colorbase + 1), clip);
    for (size_t i = 0; i < order.size(); ++i) {
        K052109_tilemap_draw(bitmap, clip, order[i], 0, 1u << i);
    }
    // A shadow darkens what lies under it but not the sprites drawn after it, which lie behind.
    shadow_priority_unmark = true;
    K053247_sprites_draw(bitmap, clip);
}

// --- The main CPU's ports -----------------------------------------------------------------------

void xmen_eeprom_w(u32, u16 data, u16 mem_mask) {
    error_log_printf("%06x: write %04x to 108000\n", activecpu_get_pc_byte(), data);
    if (accessing_low_byte(mem_mask)) {
        coin_counter_update(0, bit(data, 0));
        eeprom_lines(bit(data, 2), bit(data, 4), bit(data, 3));
    }
    if (accessing_high_byte(mem_mask)) {
        K053246_set_OBJCHA_line(bit(data, 8));
        K052109_set_RMRD_line(bit(data, 9));
    }
}

u16 xmen_eeprom_r(u32, u16) {
    error_log_printf("%06x eeprom_r\n", activecpu_get_pc_byte());
    return u16(eeprom_service_masked(input_port_read(2) | eeprom_read_bit() << 6, 0x4000));
}

void xmen_18fa00_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) cpu_set_interrupt_enable(0, bit(data, 2));
}

void xmen_sound_irq_w(u32, u16, u16) { cpu_set_irq_line(sound_cpu, 0, LINE_HOLD); }

u16 xmen_sound_status_r(u32, u16) { return sound_latch_read(2) & 0xff; }

// IRQ 3 in the picture, IRQ 5 at the vertical blank.
void xmen_interrupt() { generate_interrupt(cpu_getiloops() == 0 ? 5 : 3, LINE_HOLD); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> xmen_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x080000, 0x0fffff, HANDLER_ROM,               HANDLER_ROM},
    {0x100000, 0x100fff, K053247_word_r,            K053247_word_w},
    {0x101000, 0x101fff, HANDLER_RAM,               HANDLER_RAM},
    {0x104000, 0x104fff, HANDLER_RAM,               {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x108000, 0x108001, {},                        xmen_eeprom_w},
    {0x108020, 0x108027, {},                        K053246_word_w},
    {0x10804c, 0x10804d, {},                        answered_command_w<2>},
    {0x10804e, 0x10804f, {},                        xmen_sound_irq_w},
    {0x108054, 0x108055, xmen_sound_status_r,       {}},
    {0x108060, 0x10807f, {},                        lsb_w<K053251_w>},
    {0x10a000, 0x10a001, in_port_0_word_r,          watchdog_kick16_w},
    {0x10a002, 0x10a003, in_port_1_word_r,          {}},
    {0x10a004, 0x10a005, xmen_eeprom_r,             {}},
    {0x10a00c, 0x10a00d, K053246_word_r,            {}},
    {0x110000, 0x113fff, HANDLER_RAM,               HANDLER_RAM},
    {0x18fa00, 0x18fa01, {},                        xmen_18fa00_w},
    {0x18c000, 0x197fff, lsb_r<K052109_r>,          lsb_w<K052109_w>},
};

constexpr MapRow<u8> xmen_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK4,     HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xe22f, K054539_0_r,       K054539_0_w},
    {0xe800, 0xe800, {},                YM2151_select_0_w},
    {0xec01, 0xec01, YM2151_status_0_r, YM2151_data_0_w},
    {0xf000, 0xf000, {},                sound_latch2_w},
    {0xf002, 0xf002, sound_latch_r,     {}},
    {0xf800, 0xf800, {},                z80_program_bank_w<4>},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr EepromInterface xmen_eeprom{
    7, 8, "011000", "011100", "", "0100000000000", "0100110000000"};

constexpr YM2151Interface xmen_ym2151{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {stereo_levels(50, 50)}};

constexpr K054539Interface xmen_k054539{
    .num = 1, .clock = 48'000, .region = {REGION_TYPE_SOUND1}, .mixing_level = {{100, 100}}};

void machine_start_xmen() { tmnt_board_start(); }

void machine_init_xmen() { z80_program_bank_w<4>(0, 0); }

void construct_xmen(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)
        ->memory(xmen_map)
        .vblank_irq(xmen_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 7'159'090)->memory(xmen_sound_map);
    md.machine_start_fn = machine_start_xmen;
    md.machine_reset_fn = machine_init_xmen;
    md.nvram_fn = tmnt_eeprom_nvram_handler<xmen_eeprom, 10>;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_xmen, video_update_xmen);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", xmen_ym2151);
    mdesc_add_sound(md, "k054539", xmen_k054539);
}

void init_xmen() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_4(REGION_TYPE_GFX2);
}

// A patch of three NOPs over a check that the six-player program makes.
void init_xmen6p() {
    u8* const program = region_base(REGION_TYPE_CPU1);
    for (const u32 at : {0x21a6u, 0x21a8u, 0x21aau}) {
        program[at] = 0x4e;
        program[at + 1] = 0x71;
    }
    init_xmen();
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits xmen_stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// A player in the low byte, and one in the high byte.
constexpr auto xmen_player(int player, u32 coin, int shift) {
    const u16 s = u16(shift);
    return join(joystick_8way(player, {.up = u16(xmen_stick.up << s),
                                       .down = u16(xmen_stick.down << s),
                                       .left = u16(xmen_stick.left << s),
                                       .right = u16(xmen_stick.right << s)}),
                buttons(player, {u16(0x10 << s), u16(0x20 << s), u16(0x40 << s)}),
                active_low(u16(0x80 << s), coin));
}

// Bit 6 of the last port carries the EEPROM's data.
constexpr auto xmen_ports = join(
    port(xmen_player(2, IPT_COIN2, 0), xmen_player(4, IPT_COIN4, 8)),
    port(xmen_player(1, IPT_COIN1, 0), xmen_player(3, IPT_COIN3, 8)),
    port(active_low(0x00bf, IPT_UNUSED), active_high(0x0040, IPT_UNUSED),
         active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
         active_low(0x0400, IPT_START3), active_low(0x0800, IPT_START4),
         active_low(0x3000, IPT_UNUSED), service_switch(0x4000), active_low(0x8000, IPT_UNUSED)));

constexpr auto xmen2pj_ports = join(
    port(xmen_player(2, IPT_COIN2, 0), active_low(0xff00, IPT_UNUSED)),
    port(xmen_player(1, IPT_COIN1, 0), active_low(0xff00, IPT_UNUSED)),
    port(active_low(0x0001, IPT_COIN3), active_low(0x0002, IPT_COIN4),
         active_low(0x00bc, IPT_UNUSED), active_high(0x0040, IPT_UNUSED),
         active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
         active_low(0x3c00, IPT_UNUSED), service_switch(0x4000), active_low(0x8000, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

// The program at 0 and 0x80000; the Z80's again from 0x10000, where its banks lie.
constexpr auto xmen_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x100000), rom_load("", 0, 0x40000),
    rom_load("", 0x80000, 0x80000), rom_region(REGION_TYPE_CPU2, 0x30000), rom_load("", 0, 0x20000),
    rom_reload(0x10000, 0x20000), rom_image(REGION_TYPE_GFX1, "", 0x200000),
    rom_image(REGION_TYPE_GFX2, "", 0x400000), rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord xmen{"xmen",         "",         "1992",    "X-Men (4 Players)", "Konami",
                          construct_xmen, xmen_ports, xmen_roms, ORIENT_ROT0,         init_xmen};

constexpr GameRecord games[] = {
    xmen,
    clone_of(xmen, "xmen6p", "X-Men (6 Players)",
             {.flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, .init_fn = init_xmen6p}),
    clone_of(xmen, "xmen2pj", "X-Men (2 Players Japan)", {.input_port_list = xmen2pj_ports}),
};

}  // namespace

extern const GameTable xmen_games{games};

}  // namespace vesk
