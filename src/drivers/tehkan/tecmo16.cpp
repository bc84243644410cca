// Tecmo's later 68000 board (Final Star Force, Ganbare Ginkun): two layers of 16x16 tiles whose
// codes and colours lie in RAMs of their own, a text layer of 8x8 characters, and Tecmo's sprite
// blocks, here with a width and a height of their own, behind the layers as their priority says;
// and a Z80 with a YM2151 in stereo and an OKIM6295.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tecmo_sprites.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

MappedRam<u16> text_ram;
MappedRam<u16> foreground_codes;
MappedRam<u16> foreground_colors;
MappedRam<u16> background_codes;
MappedRam<u16> background_colors;
MappedRam<u16> sprite_ram;
Tilemap* text_layer;
Tilemap* foreground_layer;
Tilemap* background_layer;

enum class Maps { narrow, wide };  // Final Star Force's 32 x 32 tiles, or Ganbare Ginkun's 64 x 32

enum Scroll { text_x, foreground_x, foreground_y, background_x, background_y };

struct {
    u16 scroll[5] = {};  // by Scroll
    int text_y = 0;      // the scroll itself: the register less 16
} video;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry tecmo16_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &tecmo_char_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &tecmo_tile_layout, 512, 32},
    {REGION_TYPE_GFX3, 0, &tecmo_char_blocks[0], 0, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_char_blocks[1], 0, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_char_blocks[2], 0, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_char_blocks[3], 0, 16},
};

constexpr int sprite_set = 2;

void foreground_tile_info(u32 index) {
    tile_info_set(1, foreground_codes[index] & 0x1fffu, foreground_colors[index] & 0x7fu);
}

void background_tile_info(u32 index) {
    tile_info_set(1, background_codes[index] & 0x1fffu, (background_colors[index] & 0x7fu) + 16);
}

void text_tile_info(u32 index) {
    tile_info_set(0, text_ram[index] & 0xfffu, text_ram[index] >> 12);
}

template <Maps M>
bool video_start() {
    start_state("tecmo16", video, video.scroll, video.text_y);
    const int columns = M == Maps::wide ? 64 : 32;
    foreground_layer =
        tilemap_new(foreground_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, columns, 32);
    background_layer =
        tilemap_new(background_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, columns, 32);
    text_layer = tilemap_new(text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!foreground_layer || !background_layer || !text_layer) return false;
    for (Tilemap* layer : {foreground_layer, background_layer, text_layer}) {
        tilemap_set_clear_pen(layer, 0);
    }
    if (M == Maps::narrow) video.text_y = -16;
    return true;
}

constexpr auto& video_start_fstarfrc = video_start<Maps::narrow>;
constexpr auto& video_start_ginkun = video_start<Maps::wide>;

// A code word and a colour word of one index mark the same tile.
constexpr auto& tecmo16_charram_w = wide_tile_ram_w<text_ram, text_layer>;
constexpr auto& tecmo16_videoram_w = wide_tile_ram_w<foreground_codes, foreground_layer>;
constexpr auto& tecmo16_colorram_w = wide_tile_ram_w<foreground_colors, foreground_layer>;
constexpr auto& tecmo16_videoram2_w = wide_tile_ram_w<background_codes, background_layer>;
constexpr auto& tecmo16_colorram2_w = wide_tile_ram_w<background_colors, background_layer>;

template <Scroll Register>
void scroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.scroll[Register], data, mem_mask);
}

void tecmo16_scroll_char_y_w(u32, u16 data, u16 mem_mask) {
    u16 value = u16(video.text_y + 16);
    combine_data(value, data, mem_mask);
    video.text_y = value - 16;
}

void apply_scroll(Tilemap* layer, int x, int y) {
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_col_yscroll(layer, 0, y);
}

// Eight words a sprite: flips, enable and priority; the code; the shape and colour; y; x, both
// signed. The code is aligned to the shape's block. Entry 0 lies on top, so the list is drawn from
// it on, each behind those already drawn.
void tecmo16_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<8>(sprite_ram.span(), [&](auto entry) {
        const u16 control = entry[0];
        if (!bit(control, 2)) return;
        const int columns = 1 << (entry[2] & 3);
        const int rows = 1 << (entry[2] >> 2 & 3);
        u32 code = entry[1];
        for (int place = 0; place < 3; ++place) {
            if (columns > (1 << place)) code &= ~(1u << (2 * place));
            if (rows > (1 << place)) code &= ~(2u << (2 * place));
        }
        draw_tecmo_sprite(bitmap, sprite_set,
                          {.code = code,
                           .color = entry[2] >> 4 & 15u,
                           .flip_x = bit(control, 0),
                           .flip_y = bit(control, 1),
                           .x = i16(entry[4]),
                           .y = i16(entry[3]),
                           .columns = columns,
                           .rows = rows},
                          clip, tecmo_priority_mask(control >> 6));
    });
}

void video_update_tecmo16(Bitmap* bitmap, const Rectangle* clip) {
    apply_scroll(foreground_layer, video.scroll[foreground_x], video.scroll[foreground_y]);
    apply_scroll(background_layer, video.scroll[background_x], video.scroll[background_y]);
    apply_scroll(text_layer, video.scroll[text_x], video.text_y);
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[768], clip);
    tilemap_render(bitmap, clip, background_layer, 0, 1);
    tilemap_render(bitmap, clip, foreground_layer, 0, 2);
    tilemap_render(bitmap, clip, text_layer, 0, 4);
    tecmo16_draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};

void tecmo16_irqhandler(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// clang-format off
constexpr MapRow<u16> board_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x110000, 0x110fff, HANDLER_RAM,      {tecmo16_charram_w, &text_ram}},
    {0x130000, 0x130fff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x140000, 0x1407ff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x150010, 0x150011, {},               lsb_w<command_w<sound_command>>},
    {0x150030, 0x150031, in_port_1_word_r, {}},
    {0x150040, 0x150041, in_port_0_word_r, {}},
    {0x150050, 0x150051, in_port_2_word_r, {}},
    {0x160000, 0x160001, {},               scroll_w<text_x>},
    {0x16000c, 0x16000d, {},               scroll_w<foreground_x>},
    {0x160012, 0x160013, {},               scroll_w<foreground_y>},
    {0x160018, 0x160019, {},               scroll_w<background_x>},
    {0x16001e, 0x16001f, {},               scroll_w<background_y>},
};

constexpr auto fstarfrc_map = join_maps(std::to_array<MapRow<u16>>({
    {0x120000, 0x1207ff, HANDLER_RAM, {tecmo16_videoram_w, &foreground_codes}},
    {0x120800, 0x120fff, HANDLER_RAM, {tecmo16_colorram_w, &foreground_colors}},
    {0x121000, 0x1217ff, HANDLER_RAM, {tecmo16_videoram2_w, &background_codes}},
    {0x121800, 0x121fff, HANDLER_RAM, {tecmo16_colorram2_w, &background_colors}},
    {0x122000, 0x127fff, HANDLER_RAM, HANDLER_RAM},
    {0x150030, 0x150031, {},          HANDLER_NOP},
}), board_rows);

constexpr auto ginkun_map = join_maps(std::to_array<MapRow<u16>>({
    {0x120000, 0x120fff, HANDLER_RAM, {tecmo16_videoram_w, &foreground_codes}},
    {0x121000, 0x121fff, HANDLER_RAM, {tecmo16_colorram_w, &foreground_colors}},
    {0x122000, 0x122fff, HANDLER_RAM, {tecmo16_videoram2_w, &background_codes}},
    {0x123000, 0x123fff, HANDLER_RAM, {tecmo16_colorram2_w, &background_colors}},
    {0x160006, 0x160007, {},          tecmo16_scroll_char_y_w},
}), board_rows);

constexpr MapRow<u8> tecmo16_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xfbff, HANDLER_RAM,         HANDLER_RAM},
    {0xfc00, 0xfc00, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xfc04, 0xfc04, {},                  YM2151_select_0_w},
    {0xfc05, 0xfc05, YM2151_status_0_r, YM2151_data_0_w},
    {0xfc08, 0xfc08, sound_latch_r,       {}},
    {0xfc0c, 0xfc0c, HANDLER_NOP,         HANDLER_NOP},
    {0xfffe, 0xffff, HANDLER_RAM,         HANDLER_RAM},
};
// clang-format on

constexpr YM2151Interface tecmo16_ym2151_interface{.num = 1,
                                                   .baseclock = 4'000'000,
                                                   .mixing_level = {stereo_levels(60, 60)},
                                                   .irq_handler = {tecmo16_irqhandler}};

constexpr OKIM6295Interface tecmo16_okim6295_interface{
    .num = 1, .frequency = {7575}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {40}};

void construct_fstarfrc(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(fstarfrc_map)
        .vblank_irq(gen_irq5_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(tecmo16_sound_map);
    md.slices_per_frame = 10;
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = tecmo16_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_fstarfrc, video_update_tecmo16);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "fm", tecmo16_ym2151_interface);
    mdesc_add_sound(md, "oki", tecmo16_okim6295_interface);
}

void construct_ginkun(MachineDescription& md) {
    construct_fstarfrc(md);
    mdesc_find_cpu(md, "main")->memory(ginkun_map);
    md.video_start_fn = video_start_ginkun;
}

// --- Inputs: active low, but for the coins ------------------------------------------------------

constexpr auto controls = port(
    joystick_8way(1, {.up = 0x0008, .down = 0x0004, .left = 0x0002, .right = 0x0001}),
    buttons(1, {0x0010, 0x0020}), active_low(0x0040, IPT_START1), active_low(0x0080, IPT_START2),
    joystick_8way(2, {.up = 0x0800, .down = 0x0400, .left = 0x0200, .right = 0x0100}),
    buttons(2, {0x1000, 0x2000}), active_high(0x4000, IPT_COIN1), active_high(0x8000, IPT_COIN2));

constexpr auto coin_switches = join(dip(0x03, "Coin A",
                                        {{0x03, "1 Coin/1 Credit", is_default},
                                         {0x02, "1 Coin/2 Credits"},
                                         {0x01, "1 Coin/3 Credits"},
                                         {0x00, "1 Coin/4 Credits"}}),
                                    dip(0x0c, "Coin B",
                                        {{0x00, "4 Coins/1 Credit"},
                                         {0x04, "3 Coins/1 Credit"},
                                         {0x08, "2 Coins/1 Credit"},
                                         {0x0c, "1 Coin/1 Credit", is_default}}));

constexpr auto lives =
    dip(0x03, "Lives", {{0x00, "2"}, {0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}});

// clang-format off
constexpr auto input_ports_fstarfrc = join(
    port(coin_switches, unknown_switches<0x10>(),
         dip(0x20, "Demo Sounds", {{0x00, "Off"}, {0x20, "On", is_default}}),
         dip(0x40, "Allow Continue", {{0x00, "No"}, {0x40, "Yes", is_default}}),
         dip(0x80, "Free Play", {{0x80, "Off", is_default}, {0x00, "On"}})),
    port(lives, unknown_switches<0xfc>()),
    controls);

constexpr auto input_ports_ginkun = join(
    port(coin_switches, dip(0x10, "Continue Plus 1up", {{0x10, "Off", is_default}, {0x00, "On"}}),
         active_low(0xe0, IPT_UNUSED)),
    port(lives,
         dip(0x0c, "Difficulty", {{0x08, "Easy"}, {0x0c, "Normal", is_default}, {0x04, "Hard"},
                                  {0x00, "Hardest"}}),
         dip(0x10, "Flip Screen", {{0x10, "Off", is_default}, {0x00, "On"}}),
         dip(0x20, "Demo Sounds", {{0x00, "Off"}, {0x20, "On", is_default}}),
         active_low(0xc0, IPT_UNUSED)),
    controls);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto tecmo16_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}),
         rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_image(REGION_TYPE_GFX1, "", 0x20000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x80000, {"", ""}),
         rom_region(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x80000, {"", ""}), rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord games[] = {
    {"fstarfrc", "", "1992", "Final Star Force (US)", "Tecmo",
     construct_fstarfrc, input_ports_fstarfrc, tecmo16_roms, ORIENT_ROT90},
    {"ginkun", "", "1995", "Ganbare Ginkun", "Tecmo",
     construct_ginkun, input_ports_ginkun, tecmo16_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable tecmo16_games{games};

}  // namespace vesk
