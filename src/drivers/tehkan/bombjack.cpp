// Tehkan's Bomb Jack board: a Z80 with a layer of 8x8 characters over a still picture of 16x16
// tiles that a map ROM holds eight of, 16x16 and 32x32 sprites, and a second Z80 with three
// AY-3-8910. The picture is no layer of its own: each character cell is drawn over its quarter of
// the picture's tile into one bitmap, whenever the cell changes.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

struct {
    u8 background_image = 0;  // bits 0-2 the picture, bit 4 set shows it
    u8 flipscreen = 0;
} video;

constexpr GraphicsLayout char_layout = planar_layout(8, 3);
constexpr GraphicsLayout tile_layout = planar_layout(16, 3);
constexpr GraphicsLayout small_sprite_layout = with_total(tile_layout, 128);

constexpr GraphicsDecodeEntry bombjack_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &small_sprite_layout, 0, 16},
    {REGION_TYPE_GFX3, 0x1000, &tehkan_large_sprite_layout, 0, 16},
};

void bombjack_background_w(u32, u8 data) { vh_set_attribute(&video.background_image, data); }

void bombjack_flipscreen_w(u32, u8 data) { vh_set_attribute(&video.flipscreen, u8(data & 1)); }

bool video_start_bombjack() {
    start_state("bombjack", video, video.background_image, video.flipscreen);
    return video_start_generic();
}

// The picture's tile under a cell, from the map ROM: 16 x 16 codes for each of the eight
// pictures, the attributes 0x100 further. A code of 0xff is no tile.
struct PictureTile {
    u32 code = 0xff;
    u8 attribute = 0;
};

PictureTile picture_tile_under(u32 column, u32 row) {
    if (!bit(video.background_image, 4)) return {};
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX4);
    const u32 index = row / 2 * 16 + column / 2 + (video.background_image & 7u) * 0x200;
    return {wrapped(map, index), wrapped(map, index + 0x100)};
}

void draw_cell(u32 offset) {
    const bool flip = video.flipscreen != 0;
    const PictureTile tile = picture_tile_under(offset % 32, offset / 32);
    const int sx = flip ? 31 - int(offset % 32) : int(offset % 32);
    const int sy = flip ? 31 - int(offset / 32) : int(offset / 32);
    const bool over_picture = tile.code != 0xff;
    if (over_picture) {
        const Rectangle cell{sx * 8, sx * 8 + 7, sy * 8, sy * 8 + 7};
        drawgfx(generic_bitmap, Machine->gfx[1], tile.code, tile.attribute & 15u, flip,
                bit(tile.attribute, 7) != flip, sx / 2 * 16, sy / 2 * 16, &cell, DRAW_OPAQUE);
    }
    const u8 color = colorram[offset];
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + 16u * (color & 0x10), color & 15u,
            flip, flip, sx * 8, sy * 8, &Machine->visible_area,
            over_picture ? DRAW_PEN : DRAW_OPAQUE, 0);
}

// Four bytes a sprite: size and code; flips, the large sprites' flipped offset and colour; y; x.
// The first entry is drawn last, on top.
void draw_sprites(Bitmap* bitmap) {
    const bool flip = video.flipscreen != 0;
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const bool large = bit(sprite[0], 7);
                        int x = sprite[3];
                        int y = (large ? 225 : 241) - sprite[2];
                        bool flip_x = bit(sprite[1], 6);
                        bool flip_y = bit(sprite[1], 7);
                        if (flip) {
                            const int edge = bit(sprite[1], 5) ? 224 : 240;
                            x = edge - x;
                            y = edge - y;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        // The eight-bit x counter runs on past column 255 to column 0: what a
                        // sprite puts past one side shows at the other.
                        for (const int at : {x, flip ? x + 256 : x - 256})
                            drawgfx(bitmap, Machine->gfx[large ? 3 : 2], sprite[0] & 0x7fu,
                                    sprite[1] & 15u, flip_x, flip_y, at, y, &Machine->visible_area,
                                    DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

void video_update_bombjack(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters(draw_cell);
    copy_generic_bitmap(bitmap, clip);
    draw_sprites(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

// The sound CPU polls the latch on its own NMI, and reading empties it: of two commands written
// before it looks, it sees the later one.
constexpr SoundCommand sound_command{};
constexpr auto& bombjack_soundlatch_w = command_w<sound_command>;
constexpr auto& bombjack_soundlatch_r = take_command_r<sound_command>;

// clang-format off
constexpr MapRow<u8> bombjack_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,  HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,  HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM,  {generic_videoram_w, &videoram, &videoram_size}},
    {0x9400, 0x97ff, HANDLER_RAM,  {generic_colorram_w, &colorram}},
    {0x9820, 0x987f, HANDLER_RAM,  {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9a00, 0x9a00, {},           HANDLER_NOP},
    {0x9c00, 0x9cff, {},           {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0x9e00, 0x9e00, {},           bombjack_background_w},
    {0xb000, 0xb000, in_port_0_r,  interrupt_enable_w},
    {0xb001, 0xb001, in_port_1_r,  {}},
    {0xb002, 0xb002, in_port_2_r,  {}},
    {0xb003, 0xb003, HANDLER_NOP,  {}},
    {0xb004, 0xb004, in_port_3_r,  bombjack_flipscreen_w},
    {0xb005, 0xb005, in_port_4_r,  {}},
    {0xb800, 0xb800, {},           bombjack_soundlatch_w},
    {0xc000, 0xdfff, HANDLER_ROM,  HANDLER_ROM},
};

constexpr MapRow<u8> bombjack_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,           HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,           HANDLER_RAM},
    {0x6000, 0x6000, bombjack_soundlatch_r, {}},
};

constexpr MapRow<u8> bombjack_sound_writeport[] = {
    {0x00, 0x00, {}, AY8910_select_0_w},
    {0x01, 0x01, {}, AY8910_data_0_w},
    {0x10, 0x10, {}, AY8910_select_1_w},
    {0x11, 0x11, {}, AY8910_data_1_w},
    {0x80, 0x80, {}, AY8910_select_2_w},
    {0x81, 0x81, {}, AY8910_data_2_w},
};
// clang-format on

constexpr AY8910Interface bombjack_ay8910_interface{
    .num = 3, .baseclock = 1'500'000, .mixing_level = {13, 13, 13}};

void construct_bombjack(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(bombjack_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'072'000)
        ->memory(bombjack_sound_map)
        .ports(bombjack_sound_writeport)
        .vblank_irq(gen_nmi_pulse);
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = bombjack_gfxdecodeinfo;
    mdesc_set_palette(md, 128);
    mdesc_set_video(md, video_start_bombjack, video_update_bombjack);
    mdesc_add_sound(md, "", bombjack_ay8910_interface);
}

// --- Inputs: active high ------------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01},
                              Active::high),
                buttons(number, {0x10}, Active::high));
}

// clang-format off
constexpr auto input_ports_bombjack = join(
    player(1), player(2),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED)),
    port(dip(0x03, "Coin A", {{0x00, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"},
                              {0x02, "1 Coin/3 Credits"}, {0x03, "1 Coin/6 Credits"}}),
         dip(0x0c, "Coin B", {{0x04, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                              {0x08, "1 Coin/2 Credits"}, {0x0c, "1 Coin/3 Credits"}}),
         dip(0x30, "Lives", {{0x30, "2"}, {0x00, "3", is_default}, {0x10, "4"}, {0x20, "5"}}),
         cabinet(0x40, 0x40),
         dip(0x80, "Demo Sounds", {{0x00, "Off"}, {0x80, "On", is_default}})),
    port(dip(0x07, "Initial High Score?", {{0x00, "10000", is_default}, {0x01, "100000"},
                                           {0x02, "30000"}, {0x03, "50000"}, {0x04, "100000"},
                                           {0x05, "50000"}, {0x06, "100000"}, {0x07, "50000"}}),
         dip(0x18, "Bird Speed", {{0x00, "Easy", is_default}, {0x08, "Medium"}, {0x10, "Hard"},
                                  {0x18, "Hardest"}}),
         dip(0x60, "Enemies Number & Speed", {{0x20, "Easy"}, {0x00, "Medium", is_default},
                                              {0x40, "Hard"}, {0x60, "Hardest"}}),
         dip(0x80, "Special Coin", {{0x00, "Easy", is_default}, {0x80, "Hard"}})));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto bombjack_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x8000),
         rom_load("", 0xc000, 0x2000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x0000, 0x2000), rom_image(REGION_TYPE_GFX1, "", 0x3000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x6000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX3, "", 0x6000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX4, "", 0x1000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord bombjack{"bombjack", "", "1984", "Bomb Jack (set 1)", "Tehkan",
    construct_bombjack, input_ports_bombjack, bombjack_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    bombjack,
    clone_of(bombjack, "bombjac2", "Bomb Jack (set 2)"),
};
// clang-format on

}  // namespace

extern const GameTable bombjack_games{games};

}  // namespace vesk
