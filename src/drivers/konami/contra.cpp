// Konami's Contra board (1987): a 6809 with two K007121s, one for each playfield. Chip 0 drives a
// scrolling foreground and the fixed text strip at the left edge of the turned screen, chip 1 the
// scrolling background; each has a sprite list that its register 3 copies into a buffer. Colours
// come from palette RAM through four lookup PROMs, and a second 6809 plays a YM2151.
#include "audio/fm/ym2151.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"
#include "drivers/konami/k007121.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

constexpr u32 sprite_list_bytes = 0x800;

MappedRam<u8> fg_cram;
MappedRam<u8> fg_vram;
MappedRam<u8> bg_cram;
MappedRam<u8> bg_vram;
MappedRam<u8> text_cram;
MappedRam<u8> text_vram;
MappedRam<u8> sprites_0;  // two lists, at 0x3000 and 0x3800
MappedRam<u8> sprites_1;  // the same at 0x5000 and 0x5800

struct {
    u8 buffer[2][sprite_list_bytes]{};
} video;

Tilemap* fg_layer = nullptr;
Tilemap* bg_layer = nullptr;
Tilemap* text_layer = nullptr;

// --- Video --------------------------------------------------------------------------------------

// Tiles take the colour codes from 16 on, in the banks of register 6.
u32 tile_color(int chip, u8 attribute) {
    return (attribute & 7u) + 16 + 2 * (K007121_register(chip, 6) & 0x30u);
}

void fg_tile(u32 index) {
    const u8 a = fg_cram[index];
    tile_info_set(0, fg_vram[index] + 256 * K007121_playfield_bank(0, a), tile_color(0, a));
}

// The bits that chip 1's register 4 masks come from chip 0's.
void bg_tile(u32 index) {
    const u8 a = bg_cram[index];
    tile_info_set(1, bg_vram[index] + 256 * K007121_playfield_bank(1, a, 0), tile_color(1, a));
}

void text_tile(u32 index) {
    const u8 a = text_cram[index];
    tile_info_set(0, text_vram[index] + 256 * K007121_attribute_bank(0, a), tile_color(0, a));
}

void post_load() { tilemap_dirty_all(ALL_TILEMAPS); }

bool video_start_contra() {
    K007121_vh_start();
    start_state("contra", video, video.buffer);
    fg_layer = tilemap_new(fg_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    bg_layer = tilemap_new(bg_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!fg_layer || !bg_layer || !text_layer) return false;
    tilemap_set_clear_pen(fg_layer, 0);
    for (Tilemap* layer : {fg_layer, bg_layer, text_layer})
        K007121_mirror_within_visible_area(layer);
    ss_register_postload_func(post_load);
    return true;
}

void set_scroll(Tilemap* layer, int chip) {
    tilemap_set_row_xscroll(layer, 0, K007121_register(chip, 0) - 40);
    tilemap_set_col_yscroll(layer, 0, K007121_register(chip, 2));
}

void video_update_contra(Bitmap* bitmap, const Rectangle* clip) {
    // Chip 0's flip turns its text strip with the rest of the picture.
    K007121_set_layer_flip(fg_layer, 0);
    K007121_set_layer_flip(text_layer, 0);
    K007121_set_layer_flip(bg_layer, 1);
    set_scroll(fg_layer, 0);
    set_scroll(bg_layer, 1);
    const K007121StripClips clips = K007121_strip_clips(0, *clip);
    tilemap_render(bitmap, &clips.playfield, bg_layer);
    tilemap_render(bitmap, &clips.playfield, fg_layer);
    for (int chip = 0; chip < 2; ++chip) {
        K007121_sprites_draw(chip, bitmap, clip, video.buffer[chip],
                             2 * (K007121_register(chip, 6) & 0x30), 40, 0, -1);
    }
    tilemap_render(bitmap, &clips.strip, text_layer);
}

// Register 3 takes the list that its bit 3 names; the chip itself redraws the layers when a
// register recolours them, and flips them.
template <int Chip, MappedRam<u8>& Sprites>
void contra_K007121_ctrl_w(u32 offset, u8 data) {
    if (offset == 3) {
        const u32 from = bit(data, 3) ? 0 : sprite_list_bytes;
        for (u32 i = 0; i < sprite_list_bytes; ++i) video.buffer[Chip][i] = Sprites[from + i];
    }
    K007121_ctrl_w(Chip, offset, data);
}

// --- The board ----------------------------------------------------------------------------------

// Banks of 8 KB from 0x10000; a number past the region leaves the bank as it was.
void contra_bankswitch_w(u32, u8 data) {
    const u32 offset = 0x10000 + (data & 0x0fu) * 0x2000;
    if (offset < region_length(REGION_TYPE_CPU1)) bank_select(1, REGION_TYPE_CPU1, offset);
}

void contra_sh_irqtrigger_w(u32, u8) { cpu_set_irq_line(1, M6809_IRQ_LINE, LINE_HOLD); }

// The counters follow bits 0 and 1: each pulse counts a coin.
void contra_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// clang-format off
constexpr MapRow<u8> contra_map[] = {
    {0x0000, 0x0007, {},          contra_K007121_ctrl_w<0, sprites_0>},
    {0x0010, 0x0010, in_port_0_r, {}},
    {0x0011, 0x0011, in_port_1_r, {}},
    {0x0012, 0x0012, in_port_2_r, {}},
    {0x0014, 0x0014, in_port_3_r, {}},
    {0x0015, 0x0015, in_port_4_r, {}},
    {0x0016, 0x0016, in_port_5_r, {}},
    {0x0018, 0x0018, {},          contra_coin_counter_w},
    {0x001a, 0x001a, {},          contra_sh_irqtrigger_w},
    {0x001c, 0x001c, {},          sound_latch_w},
    {0x001e, 0x001e, {},          HANDLER_NOP},
    {0x0060, 0x0067, {},          contra_K007121_ctrl_w<1, sprites_1>},
    {0x0c00, 0x0cff, HANDLER_RAM, {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0x1000, 0x1fff, HANDLER_RAM, HANDLER_RAM},
    {0x2000, 0x23ff, HANDLER_RAM, {tile_ram_w<fg_cram, fg_layer>, &fg_cram}},
    {0x2400, 0x27ff, HANDLER_RAM, {tile_ram_w<fg_vram, fg_layer>, &fg_vram}},
    {0x2800, 0x2bff, HANDLER_RAM, {tile_ram_w<text_cram, text_layer>, &text_cram}},
    {0x2c00, 0x2fff, HANDLER_RAM, {tile_ram_w<text_vram, text_layer>, &text_vram}},
    {0x3000, 0x3fff, HANDLER_RAM, {HANDLER_RAM, &sprites_0}},
    {0x4000, 0x43ff, HANDLER_RAM, {tile_ram_w<bg_cram, bg_layer>, &bg_cram}},
    {0x4400, 0x47ff, HANDLER_RAM, {tile_ram_w<bg_vram, bg_layer>, &bg_vram}},
    {0x5000, 0x5fff, HANDLER_RAM, {HANDLER_RAM, &sprites_1}},
    {0x4800, 0x4fff, HANDLER_RAM, HANDLER_RAM},
    {0x7000, 0x7000, {},          contra_bankswitch_w},
    {0x6000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> contra_sound_map[] = {
    {0x0000, 0x0000, sound_latch_r,     {}},
    {0x2000, 0x2000, {},                YM2151_select_0_w},
    {0x2001, 0x2001, YM2151_status_0_r, YM2151_data_0_w},
    {0x4000, 0x4000, {},                HANDLER_NOP},
    {0x6000, 0x67ff, HANDLER_RAM,       HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr GraphicsDecodeEntry contra_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_char_layout, 2048, 128},
};

constexpr YM2151Interface contra_ym2151{
    .num = 1,
    .baseclock = 3'582'071,
    .mixing_level = {level_pair(mixer_level(60, MIXER_PAN_RIGHT), mixer_level(60, MIXER_PAN_LEFT))},
};

void construct_contra(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'500'000)->memory(contra_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)->memory(contra_sound_map);
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 296, 256, {0, 279, 16, 239});
    md.gfx_decode_list = contra_graphics;
    mdesc_set_palette(md, 128, 4096, palette_init_K007121_pair);
    mdesc_set_video(md, video_start_contra, video_update_contra);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym2151", contra_ym2151);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto contra_ports = join(
    konami_system_port,
    konami_player(1),
    konami_player(2),
    konami_coinage_no_zero,
    port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x04),
         dip(0x18, "Bonus Life", {{0x18, "30000 70000", is_default}, {0x10, "40000 80000"},
                                  {0x08, "40000"}, {0x00, "50000"}}),
         dip(0x60, "Difficulty", {{0x60, "Easy", is_default}, {0x40, "Normal"}, {0x20, "Hard"},
                                  {0x00, "Hardest"}}),
         konami_demo_sounds),
    port(konami_flip_controls_service,
         dip(0x08, "Sound", {{0x00, "Mono"}, {0x08, "Stereo", is_default}}),
         active_low(0xf0, IPT_UNUSED)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program, its banks, the sound program, the two chips' graphics in byte-interleaved
// pairs, and the four lookup PROMs: chip 0's sprites and tiles, then chip 1's.
constexpr auto contra_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x28000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0x18000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x40000, {"", ""}),
         rom_region(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x40000, {"", ""}), rom_region(REGION_TYPE_PROMS, 0x400),
         rom_series(0x000, 0x100, {"", "", "", ""})));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord contra{"contra", "", "1987", "Contra (US)", "Konami",
    construct_contra, contra_ports, contra_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    contra,
    clone_of(contra, "contrab", "Contra (US bootleg)", {.manufacturer = "bootleg"}),
    clone_of(contra, "contraj", "Contra (Japan)"),
    clone_of(contra, "contrajb", "Contra (Japan bootleg)", {.manufacturer = "bootleg"}),
    clone_of(contra, "gryzor", "Gryzor"),
};
// clang-format on

}  // namespace

extern const GameTable contra_games{games};

}  // namespace vesk
