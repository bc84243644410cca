// Sega's Bank Panic: one Z80, two character layers (a foreground that scrolls along x and a fixed
// background, of 2 and 3 bits a pixel) whose order a register picks, and three SN76496.
#include "audio/psg/sn76496.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int bankp_clock = 3'867'120;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> fg_videoram;
MappedRam<u8> fg_colorram;
MappedRam<u8> bg_videoram;
MappedRam<u8> bg_colorram;
Tilemap* foreground;
Tilemap* background;

struct {
    u8 scroll_x = 0;
    u8 priority = 0;  // 2 puts the background in front
    bool flip = false;
} video;

void foreground_tile(u32 index) {
    const u8 attr = fg_colorram[index];
    tile_info_set(0, fg_videoram[index] | (attr & 3u) << 8, attr >> 3,
                  tile_flips(bit(attr, 2), false));
}

void background_tile(u32 index) {
    const u8 attr = bg_colorram[index];
    tile_info_set(1, bg_videoram[index] | (attr & 7u) << 8, attr >> 4,
                  tile_flips(bit(attr, 3), false));
}

constexpr auto& fg_videoram_w = tile_ram_w<fg_videoram, foreground>;
constexpr auto& fg_colorram_w = tile_ram_w<fg_colorram, foreground>;
constexpr auto& bankp_videoram2_w = tile_ram_w<bg_videoram, background>;
constexpr auto& bankp_colorram2_w = tile_ram_w<bg_colorram, background>;

// Colour 0 of the colour table, not pen 0, is clear where the layers overlap.
bool video_start_bankp() {
    start_state("bankp", video, video.scroll_x, video.priority, video.flip);
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_COLOR, 8, 8, 32, 32);
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_COLOR, 8, 8, 32, 32);
    if (!foreground || !background) return false;
    tilemap_set_clear_pen(foreground, 0);
    tilemap_set_clear_pen(background, 0);
    // The visible columns, 24 to 247, lie 16 right of the screen's middle: a flipped layer is
    // moved by as much, so that it turns about the middle of what shows.
    for (Tilemap* layer : {foreground, background}) tilemap_set_xscroll_offset(layer, 0, -16);
    return true;
}

void bankp_scroll_w(u32, u8 data) { video.scroll_x = data; }

void bankp_out_w(u32 offset, u8 data) {
    video.priority = data & 3;
    interrupt_enable_w(offset, bit(data, 4));
    video.flip = bit(data, 5);
}

void video_update_bankp(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(foreground, 0, video.scroll_x);
    Tilemap* const back = video.priority == 2 ? foreground : background;
    Tilemap* const front = video.priority == 2 ? background : foreground;
    tilemap_render(bitmap, clip, back, TILEMAP_IGNORE_TRANSPARENCY);
    tilemap_render(bitmap, clip, front);
}

// Each gun through 1, 2 and 3 resistors (blue through 2 and 3). Each set of characters looks its
// pens up in the first half of a PROM of its own, whose entries pick one of the first 16 colours.
void palette_init_bankp(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 color = 0; color < 32; ++color) {
        palette_set_color(color, color_from_BBGGGRRR(prom[color]));
    }
    for (u32 entry = 0; entry < 128; ++entry) {
        colortable[entry] = prom[0x20 + entry] & 15;
        colortable[128 + entry] = prom[0x120 + entry] & 15;
    }
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bankp_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM, HANDLER_RAM},
    {0xf000, 0xf3ff, HANDLER_RAM, {fg_videoram_w, &fg_videoram}},
    {0xf400, 0xf7ff, HANDLER_RAM, {fg_colorram_w, &fg_colorram}},
    {0xf800, 0xfbff, HANDLER_RAM, {bankp_videoram2_w, &bg_videoram}},
    {0xfc00, 0xffff, HANDLER_RAM, {bankp_colorram2_w, &bg_colorram}},
};

constexpr MapRow<u8> bankp_io[] = {
    {0x00, 0x00, in_port_0_r, SN76496_command_0_w},
    {0x01, 0x01, in_port_1_r, SN76496_command_1_w},
    {0x02, 0x02, in_port_2_r, SN76496_command_2_w},
    {0x04, 0x04, in_port_3_r, {}},
    {0x05, 0x05, {},          bankp_scroll_w},
    {0x07, 0x07, {},          bankp_out_w},
};
// clang-format on

// Two bits a pixel in the two nibbles of each byte; the right half of a row comes first.
constexpr GraphicsLayout bankp_charlayout{.width = 8,
                                          .height = 8,
                                          .total = 1024,
                                          .planes = 2,
                                          .plane_offset = {0, 4},
                                          .x_offset = steps(67, 4, -1) + steps(3, 4, -1),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 128};

constexpr GraphicsLayout bankp_charlayout2 = mirrored(planar_layout(8, 3));

constexpr GraphicsDecodeEntry bankp_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &bankp_charlayout, 0, 32},
    {REGION_TYPE_GFX2, 0, &bankp_charlayout2, 128, 16},
};

constexpr SN76496Interface bankp_sn76496{.num = 3,
                                         .baseclock = {bankp_clock, bankp_clock, bankp_clock},
                                         .mixing_level = {100, 100, 100}};

void construct_bankp(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, bankp_clock)
        ->memory(bankp_map)
        .ports(bankp_io)
        .vblank_irq(gen_nmi_pulse);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {24, 247, 16, 239});
    md.gfx_decode_list = bankp_gfxdecodeinfo;
    mdesc_set_palette(md, 32, 256, palette_init_bankp);
    mdesc_set_video(md, video_start_bankp, video_update_bankp);
    mdesc_add_sound(md, "", bankp_sn76496);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto bankp_player(int player, u32 chute_5, u32 chute_6) {
    return port(active_high(0x01, IPT_UNKNOWN),
                joystick_8way(player, {.left = 0x08, .right = 0x02}, Active::high),
                active_high(0x04, IPT_UNKNOWN),
                buttons(player, {0x10, 0x80}, Active::high),
                active_high(0x20, chute_5), active_high(0x40, chute_6));
}

constexpr auto bankp_ports = join(
    bankp_player(1, IPT_COIN1, IPT_COIN2),
    bankp_player(2, IPT_START1, IPT_START2),
    port(active_high(0x01, IPT_BUTTON3 | ipf_player(1)),
         active_high(0x02, IPT_BUTTON3 | ipf_player(2)),
         active_high(0x04, IPT_COIN3),
         active_high(0xf8, IPT_UNKNOWN)),
    port(dip(0x03, "Coin A/B", {{0x03, "3 Coins/1 Credit"}, {0x02, "2 Coins/1 Credit"},
                                {0x00, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"}}),
         dip(0x04, "Coin C", {{0x04, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default}}),
         dip(0x08, "Lives", {{0x00, "3", is_default}, {0x08, "4"}}),
         dip(0x10, "Bonus Life", {{0x00, "70K 200K 500K ...", is_default},
                                  {0x10, "100K 400K 800K ..."}}),
         dip(0x20, "Difficulty", {{0x00, "Easy", is_default}, {0x20, "Hard"}}),
         dip(0x40, "Demo Sounds", {{0x00, "Off"}, {0x40, "On", is_default}}),
         cabinet(0x80, 0x80)));

// The file names are not known, nor how the program is split among its chips.
constexpr auto bankp_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("", 0x0000, 0xe000),
    rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0xc000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "", 0x220)));

constexpr GameRecord games[] = {
    {"bankp", "", "1984", "Bank Panic", "Sega",
     construct_bankp, bankp_ports, bankp_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable bankp_games{games};

}  // namespace vesk
