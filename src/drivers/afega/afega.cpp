// Afega's board: a 68000 with an opaque background of 16 x 16 tiles kept in pages of 16 x 16
// tiles, a foreground of 8 x 8 tiles, and a list of sprites of many tiles drawn between them; a Z80
// with a YM2151 and an OKI M6295. The screen's flip comes straight from the switches.
#include "audio/fm/ym2151.h"
#include "audio/mixing_level.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/shown_tiles.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

MappedRam<u16> bg_ram;
MappedRam<u16> fg_ram;
MappedRam<u16> scroll_words;  // background y and x, foreground y and x
Tilemap* background;
Tilemap* foreground;
ShownTiles sprites;

// --- Video --------------------------------------------------------------------------------------

// Pages of 16 x 16 tiles stored column by column, four pages across.
u32 afega_page_mapper(u32 col, u32 row, u32, u32) {
    return (row & 0xf) + (col & 0xf) * 16 + (col >> 4) * 256 + (row >> 4) * 1024;
}

// A word a tile: the code, whose top four bits are also the colour.
template <auto& Ram, int Set>
void afega_tile_info(u32 index) {
    const u16 word = Ram[index];
    tile_info_set(Set, word, word >> 12u);
}

constexpr auto& afega_bg_ram_w = wide_tile_ram_w<bg_ram, background>;
constexpr auto& afega_fg_ram_w = wide_tile_ram_w<fg_ram, foreground>;

// Four bits of each gun from the top of its nibble, and a fifth from bits 3, 2 and 1.
void afega_palette_rgbx_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    const u16 w = paletteram16[offset];
    palette_set_color(offset, u8((w >> 8 & 0xf0) | (w & 8)), u8((w >> 4 & 0xf0) | (w & 4) << 1),
                      u8((w & 0xf0) | (w & 2) << 2));
}

bool afega_video_open() {
    background = tilemap_new(afega_tile_info<bg_ram, 1>, afega_page_mapper, TILEMAP_TYPE_OPAQUE, 16,
                             16, 64, 64);
    foreground =
        tilemap_new(afega_tile_info<fg_ram, 2>, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !foreground) return false;
    tilemap_set_clear_pen(foreground, 0xf);
    return true;
}

// Guardian Storm's 8-bit background takes pens 0-255 whatever its colour code.
void afega_grdnstrm_colour_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0x300; i < colortable.size(); ++i) colortable[i] = u16((i - 0x300) % 256);
}

// Sprites have no flips of their own: a flipped screen flips every tile and reverses the order.
// The list draws each entry over those before it; the tiles are gathered in that order and laid
// from the top down, so that a pixel already taken by a nearer sprite costs nothing.
void afega_sprite_list_gather(ShownTiles& shown, bool flip_x, bool flip_y) {
    const std::span<const u16> ram(spriteram16, spriteram_size / 2);
    const Rectangle& clip = shown.clip();
    walk_sprites<8>(ram, [&](auto sprite) {
        if (!bit(sprite[0], 0)) return;
        const int across = int(bits(sprite[1], 0, 4)) + 1;
        const int down = int(bits(sprite[1], 4, 4)) + 1;
        int sx = sign_extend(sprite[4] & 0x1ffu, 9);
        int sy = sign_extend(sprite[6] & 0x1ffu, 9);
        if (flip_x) sx = Machine->mdesc->screen_width - sx - 16 * across;
        if (flip_y) sy = Machine->mdesc->screen_height - sy - 16 * down;
        if (sx > clip.max_x || sx + 16 * across <= clip.min_x || sy > clip.max_y ||
            sy + 16 * down <= clip.min_y) {
            return;
        }
        for (int row = 0; row < down; ++row) {
            const int y = sy + 16 * (flip_y ? down - 1 - row : row);
            for (int column = 0; column < across; ++column) {
                const int x = sx + 16 * (flip_x ? across - 1 - column : column);
                shown.add(Machine->gfx[0], sprite[3] + u32(row * across + column), sprite[7],
                          flip_x, flip_y, x, y);
            }
        }
    });
}

// The background is opaque: it is drawn only on the rows where a pixel of it still shows.
void afega_background_draw(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, background);
}

void afega_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const u16 switches = u16(input_port_read(2));
    const bool flip_x = !bit(switches, 8);
    const bool flip_y = !bit(switches, 9);
    screen_flip_x_set(flip_x);
    screen_flip_y_set(flip_y);
    tilemap_set_col_yscroll(background, 0, scroll_words[0]);
    tilemap_set_row_xscroll(background, 0, u16(scroll_words[1] - 0x100));
    tilemap_set_col_yscroll(foreground, 0, scroll_words[2]);
    tilemap_set_row_xscroll(foreground, 0, scroll_words[3]);
    sprites.clear(*clip);
    afega_sprite_list_gather(sprites, flip_x, flip_y);
    sprites.draw_over(bitmap, afega_background_draw);
    tilemap_render(bitmap, clip, foreground);
}

// --- The board ----------------------------------------------------------------------------------

void afega_irq_gen() {
    if (cpu_getiloops() == 1) gen_irq4_hold();
    if (cpu_getiloops() == 0) gen_irq2_hold();
}

// With sound off nothing would take the command from the latch.
void afega_snd_cmd_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask) && Machine->audio_sample_rate != 0) {
        sound_latch_w(0, u8(data));
    }
}

void afega_opm_irq_handler(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u16> afega_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r, {}},
    {0x080002, 0x080003, in_port_1_word_r, {}},
    {0x080004, 0x080005, in_port_2_word_r, {}},
    {0x080000, 0x08001d, {},               HANDLER_RAM},
    {0x08001e, 0x08001f, {},               afega_snd_cmd_w},
    {0x080020, 0x087fff, {},               HANDLER_RAM},
    {0x088000, 0x0885ff, HANDLER_RAM,      {afega_palette_rgbx_w, &paletteram16}},
    {0x088600, 0x08bfff, {},               HANDLER_RAM},
    {0x08c000, 0x08c007, HANDLER_RAM,      {HANDLER_RAM, &scroll_words}},
    {0x08c008, 0x08ffff, {},               HANDLER_RAM},
    {0x090000, 0x091fff, HANDLER_RAM,      {afega_bg_ram_w, &bg_ram}},
    {0x092000, 0x093fff, HANDLER_RAM,      HANDLER_RAM},
    {0x09c000, 0x09c7ff, HANDLER_RAM,      {afega_fg_ram_w, &fg_ram}},
    {0x3c0000, 0x3c7fff, HANDLER_RAM,      HANDLER_RAM},
    {0x3c8000, 0x3c8fff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x3c9000, 0x3cffff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xf800, 0xf800, sound_latch_r,       {}},
    {0xf808, 0xf808, {},                  YM2151_select_0_w},
    {0xf809, 0xf809, YM2151_status_0_r,   YM2151_data_0_w},
    {0xf80a, 0xf80a, OKIM6295_status_0_r, OKIM6295_data_0_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsLayout layout_8x8 = nibble_layout(8, 8, LeftNibble::high);
constexpr GraphicsLayout layout_16x16 = halves_nibble_layout(16);

// The upper four bits of each pixel lie in the first half of the region.
constexpr u32 half = REGION_FRACTION(1, 2);
constexpr GraphicsLayout layout_16x16x8{
    .width = 16,
    .height = 16,
    .total = half,
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, half + 0, half + 1, half + 2, half + 3},
    .x_offset = layout_16x16.x_offset,
    .y_offset = layout_16x16.y_offset,
    .element_increment = 1024};

constexpr GraphicsDecodeEntry stagger1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_16x16, 0x100, 16},
    {REGION_TYPE_GFX2, 0, &layout_16x16, 0, 16},
    {REGION_TYPE_GFX3, 0, &layout_8x8, 0x200, 16},
};

constexpr GraphicsDecodeEntry grdnstrm_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_16x16, 0x100, 16},
    {REGION_TYPE_GFX2, 0, &layout_16x16x8, 0x300, 16},
    {REGION_TYPE_GFX3, 0, &layout_8x8, 0x200, 16},
};

constexpr YM2151Interface afega_ym2151{.num = 1,
                                       .baseclock = 4'000'000,
                                       .mixing_level = {stereo_levels(30, 30)},
                                       .irq_handler = {afega_opm_irq_handler}};

constexpr OKIM6295Interface afega_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {70}};

void construct_afega_board_stagger1(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(afega_map)
        .vblank_irq(afega_irq_gen, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = stagger1_graphics;
    mdesc_set_palette(md, 0x300);
    mdesc_set_video(md, afega_video_open, afega_screen_draw);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", afega_ym2151);
    mdesc_add_sound(md, "", afega_okim6295);
}

void construct_afega_board_grdnstrm(MachineDescription& md) {
    construct_afega_board_stagger1(md);
    md.gfx_decode_list = grdnstrm_graphics;
    mdesc_set_palette(md, 0x300, 0x1300, afega_grdnstrm_colour_init);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x08 << shift),
                                  .down = u16(0x04 << shift),
                                  .left = u16(0x02 << shift),
                                  .right = u16(0x01 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift)}));
}

// Where the switches lie is not known, but for the screen's flip in bits 8 (across) and 9 (down):
//   Stagger I        Service Mode, Demo Sounds, Unknown 1-2 ... Unknown 1-5, Lives, Flip Screen
//                    (Off, On, Horizontally, Vertically), Unknown 2-2, Difficulty, Coinage
//   Guardian Storm   Service Mode, Demo Sounds, Free Play, Bombs, Unknown 1-4, Unknown 1-5,
//                    Lives, Flip Screen, Unknown 2-2, Difficulty, Coinage
constexpr auto afega_ports =
    join(port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_SERVICE1), active_low(0x0008, IPT_START1),
              active_low(0x0010, IPT_START2)),
         port(player(1, 0), player(2, 8)),
         port(unknown_switches<0x00ff>(),
              dip(0x0300, "Flip Screen",
                  {{0x0300, "Off", is_default},
                   {0x0000, "On"},
                   {0x0200, "Horizontally"},
                   {0x0100, "Vertically"}}),
              unknown_switches<0xfc00>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto board_roms(u32 background_size) {
    return join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}),
                rom_image(REGION_TYPE_CPU2, "", 0x10000),
                rom_image(REGION_TYPE_GFX1, "", 0x200000, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX2, "", background_size, REGIONFLAG_DISPOSE));
}

// Its foreground has no ROM: the region reads all ones, the clear pen.
constexpr auto stagger1_roms =
    join(unnamed(board_roms(0x80000)),
         rom_region(REGION_TYPE_GFX3, 0x100, REGIONFLAG_DISPOSE | region_erased_to(0xff)),
         unnamed_image(REGION_TYPE_SOUND1, 0x40000));

constexpr auto grdnstrm_roms =
    unnamed(join(board_roms(0x200000), rom_image(REGION_TYPE_GFX3, "", 0x20000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

constexpr GameRecord games[] = {
    {"stagger1", "", "1998", "Stagger I (Japan)", "Afega", construct_afega_board_stagger1,
     afega_ports, stagger1_roms, ORIENT_ROT270 | GAMEFLAG_NOT_WORKING},
    {"grdnstrm", "", "1998", "Sen Jin - Guardian Storm (Korea)", "Afega",
     construct_afega_board_grdnstrm, afega_ports, grdnstrm_roms,
     ORIENT_ROT270 | GAMEFLAG_NOT_WORKING},
};

}  // namespace

extern const GameTable afega_games{games};

}  // namespace vesk
