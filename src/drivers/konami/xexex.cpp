// Konami's Xexex board, 1991: a 68000 with the K054157's four tile layers, the K053246/K053247
// sprites, the K053251 that orders and colours them, a background drawn a line at a time from a
// table in its own RAM (xexex_video.cpp), and one tile layer that can lie translucent over the
// others; its settings in a serial EEPROM. A Z80 plays a YM2151 and a K054539, whose pan output
// sets the YM2151's volume.
#include "audio/fm/ym2151.h"
#include "audio/mixer.h"
#include "audio/pcm/k054539.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"
#include "drivers/konami/xexex_video.h"
#include "video/alpha.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

struct {
    u16 control2 = 0;
    bool alpha_enabled = false;  // until the program first writes control 2
    int alpha_level = 31;
    std::array<u16, 0x4000> sprite_ram{};  // what of it the K053247 does not take

    int sprite_colorbase = 0;
    int bg_colorbase = 0;
    std::array<int, 4> layer_colorbase{};
    K053251Layers<4> layers{};  // the order of this frame
} board;

void machine_start_xexex() {
    start_state("xexex", board, board.control2, board.alpha_enabled, board.alpha_level,
                board.sprite_ram);
    tmnt_board_start();
}

// --- Video --------------------------------------------------------------------------------------

void xexex_tile_callback(K054157Tile& tile) { k054157_banked_tile(tile, board.layer_colorbase); }

void xexex_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = k053251_sprite_mask(int((sprite.color & 0xe0) >> 4), board.layers);
    sprite.color = u32(board.sprite_colorbase) | (sprite.color & 0x1f);
}

constexpr int xexex_scroll_offsets[16] = {-22, 16, -22, 16, -22, 16, -22, 16,
                                          -22, 16, -22, 16, -22, 16, -22, 16};

bool video_start_xexex() {
    K053251_vh_start();
    xexexbg_start(REGION_TYPE_GFX3);
    return K054157_vh_start(REGION_TYPE_GFX1, true, xexex_scroll_offsets, 0, 1, 2, 3,
                            xexex_tile_callback) &&
           K053247_vh_start(REGION_TYPE_GFX2, -28, 32, 0, 1, 2, 3, xexex_sprite_callback);
}

// Slot 0 is the background; 1 to 3 are tile layers 1 to 3.
constexpr int background_slot = 0;

void video_update_xexex(Bitmap* bitmap, const Rectangle* clip) {
    board.sprite_colorbase = K053251_get_palette_index(K053251_CI0);
    board.bg_colorbase = K053251_get_palette_index(K053251_CI1);
    board.layer_colorbase = {0x70, K053251_get_palette_index(K053251_CI2),
                             K053251_get_palette_index(K053251_CI3),
                             K053251_get_palette_index(K053251_CI4)};
    K054157_tilemap_update();

    // The slots in the order the sort takes them: layers 1, 2, 3, then the background.
    constexpr std::array<int, 4> slot_layer = {1, 2, 3, background_slot};
    const std::array<int, 4> slot_priority = {
        K053251_get_priority(K053251_CI2), K053251_get_priority(K053251_CI3),
        K053251_get_priority(K053251_CI4), K053251_get_priority(K053251_CI1)};
    board.layers = K053251_sort_layers(slot_priority);
    const auto& order = board.layers.order;

    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, 0, clip);
    for (size_t i = 0; i < order.size(); ++i) {
        const int layer = slot_layer[size_t(order[i])];
        const u32 priority = 1u << i;
        if (layer == background_slot) {
            xexexbg_draw(bitmap, clip, board.bg_colorbase, priority);
        } else if (layer != 1 || !board.alpha_enabled) {
            K054157_tilemap_draw(bitmap, clip, layer, 0, priority);
        }
    }
    K053247_sprites_draw(bitmap, clip);
    if (board.alpha_enabled) {
        alpha_level_select(u8(board.alpha_level));
        K054157_tilemap_draw(bitmap, clip, 1, TILEMAP_ALPHA, 0);
    }
    K054157_tilemap_draw(bitmap, clip, 0, 0, 0);
}

// --- The main CPU's ports -----------------------------------------------------------------------

// Of each 64 words, the K053247 answers at the first word of each pair in the first 16 bytes;
// the rest is plain RAM.
u16 xexex_spriteram_r(u32 offset, u16 mem_mask) {
    offset %= board.sprite_ram.size();
    if ((offset & 0x31) == 0) {
        return K053247_word_r(((offset & 0x0e) >> 1) | ((offset & 0x3fc0) >> 3), mem_mask);
    }
    return board.sprite_ram[offset];
}

void xexex_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= board.sprite_ram.size();
    if ((offset & 0x31) == 0) {
        K053247_word_w(((offset & 0x0e) >> 1) | ((offset & 0x3fc0) >> 3), data, mem_mask);
    } else {
        combine_data(board.sprite_ram[offset], data, mem_mask);
    }
}

void xexex_control2_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.control2, data, mem_mask);
    eeprom_lines(bit(board.control2, 0), bit(board.control2, 1), bit(board.control2, 2));
    K053246_set_OBJCHA_line(bit(board.control2, 8));
    board.alpha_enabled = !bit(board.control2, 9);
}

u16 xexex_control2_r(u32, u16) { return board.control2; }

// The program's five bits, widened to eight.
void xexex_alpha_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    board.alpha_level = ((data << 3) & 0xff) | ((data >> 2) & 7);
}

void xexex_sound_irq_w(u32, u16, u16) { cpu_set_irq_line(sound_cpu, 0, LINE_HOLD); }

u16 xexex_sound_status_r(u32, u16) { return sound_latch_read(3) & 0xff; }

// IRQ 6 and 4 in the picture, IRQ 5 at the vertical blank, while the sprite chip lets them.
void xexex_interrupt() {
    if (!K053246_is_IRQ_enabled()) return;
    switch (cpu_getiloops()) {
    case 0:
        if (bit(board.control2, 6)) generate_interrupt(5, LINE_HOLD);
        break;
    case 1: generate_interrupt(4, LINE_HOLD); break;
    case 2:
        if (bit(board.control2, 5)) generate_interrupt(6, LINE_HOLD);
        break;
    default: break;
    }
}

// --- The sound CPU ------------------------------------------------------------------------------

// The K054539's pan output drives the YM2151's volume.
void xexex_k054539_pan(double left, double right) {
    if (Machine->audio_sample_rate == 0) return;
    for (int channel = 0; channel < MIXER_MAX_CHANNELS; ++channel) {
        const char* const name = mixer_get_channel_name(channel);
        if (name && name[0] == 'Y') {
            mixer_set_left_right_volume(channel, int(left * 71), int(right * 71));
        }
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> xexex_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x080000, 0x08ffff, HANDLER_RAM,            HANDLER_RAM},
    {0x090000, 0x097fff, xexex_spriteram_r,      xexex_spriteram_w},
    {0x098000, 0x09ffff, xexex_spriteram_r,      {}},
    {0x0c0000, 0x0c003f, {},                     K054157_reg_word_w},
    {0x0c2000, 0x0c2007, {},                     K053246_word_w},
    {0x0c4000, 0x0c4001, K053246_word_r,         {}},
    {0x0c6000, 0x0c6fff, xexexbg_ram_r,          xexexbg_ram_w},
    {0x0c8000, 0x0c800f, xexexbg_reg_r,          xexexbg_reg_w},
    {0x0ca000, 0x0ca003, {},                     HANDLER_NOP},
    {0x0ca01a, 0x0ca01b, {},                     xexex_alpha_w},
    {0x0cc000, 0x0cc01f, {},                     lsb_w<K053251_w>},
    {0x0d0000, 0x0d001d, {},                     HANDLER_NOP},
    {0x0d4000, 0x0d4001, {},                     xexex_sound_irq_w},
    {0x0d600c, 0x0d600d, {},                     answered_command_w<3>},
    {0x0d600e, 0x0d600f, {},                     sound_latch2_word_w},
    {0x0d6014, 0x0d6015, xexex_sound_status_r,   {}},
    {0x0d8000, 0x0d8007, {},                     K054157_b_word_w},
    {0x0da000, 0x0da001, in_port_2_word_r,       {}},
    {0x0da002, 0x0da003, in_port_3_word_r,       {}},
    {0x0dc000, 0x0dc001, in_port_0_word_r,       {}},
    {0x0dc002, 0x0dc003, eeprom_and_port1_r,         {}},
    {0x0de000, 0x0de001, xexex_control2_r,       xexex_control2_w},
    {0x100000, 0x17ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x180000, 0x181fff, K054157_ram_word_r,     K054157_ram_word_w},
    {0x182000, 0x183fff, {},                     K054157_ram_word_w},
    {0x190000, 0x191fff, K054157_rom_word_r,     HANDLER_NOP},
    {0x1a0000, 0x1a1fff, xexexbg_rom_r,          {}},
    {0x1b0000, 0x1b1fff, HANDLER_RAM,            {paletteram16_xrgb_pair_w, &paletteram16}},
};

// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr EepromInterface xexex_eeprom{
    7, 8, "011000", "011100", "0100100000000", "0100000000000", "0100110000000"};

constexpr YM2151Interface xexex_ym2151{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {level_pair(50, 50)}};

constexpr K054539Interface xexex_k054539{.num = 1,
                                         .clock = 48'000,
                                         .region = {REGION_TYPE_SOUND1},
                                         .mixing_level = {{100, 100}},
                                         .apan = {xexex_k054539_pan}};

void machine_init_xexex() { z80_program_bank_w<2>(0, 0); }

void construct_xexex(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)
        ->memory(xexex_map)
        .vblank_irq(xexex_interrupt, 3);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 5'000'000)->memory(k054539_sound_map);
    md.machine_start_fn = machine_start_xexex;
    md.machine_reset_fn = machine_init_xexex;
    md.nvram_fn = tmnt_eeprom_nvram_handler<xexex_eeprom, 10>;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_RGB_DIRECT | VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 512, 256, {64, 447, 0, 255});
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_xexex, video_update_xexex);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", xexex_ym2151);
    mdesc_add_sound(md, "k054539", xexex_k054539);
}

void init_xexex() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_4(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto xexex_player(int player) {
    return port(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(player, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2),
                active_low(0xff00, IPT_UNUSED));
}

// Bits 0 and 1 of the second port carry the EEPROM's data.
constexpr auto xexex_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x0c, IPT_UNUSED), active_low(0x10, IPT_SERVICE1),
              active_low(0x20, IPT_SERVICE2), active_low(0xffc0, IPT_UNUSED)),
         port(active_high(0x03, IPT_UNUSED), active_low(0x04, IPT_UNUSED), service_switch(0x08),
              active_low(0xfff0, IPT_UNUSED)),
         xexex_player(1), xexex_player(2));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto xexex_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x180000), rom_load("", 0, 0x80000),
         rom_load("", 0x100000, 0x80000), rom_region(REGION_TYPE_CPU2, 0x30000),
         rom_load("", 0, 0x20000), rom_reload(0x10000, 0x20000),
         rom_image(REGION_TYPE_GFX1, "", 0x200000), rom_image(REGION_TYPE_GFX2, "", 0x400000),
         rom_image(REGION_TYPE_GFX3, "", 0x80000), rom_image(REGION_TYPE_SOUND1, "", 0x300000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord xexex{"xexex",         "",          "1991",     "Xexex (World)", "Konami",
                           construct_xexex, xexex_ports, xexex_roms, ORIENT_ROT0,     init_xexex};

constexpr GameRecord games[] = {
    xexex,
    clone_of(xexex, "xexexj", "Xexex (Japan)"),
};

}  // namespace

extern const GameTable xexex_games{games};

}  // namespace vesk
