// The Galivan and Ninja Emaki boards: a Z80 with a ROM bank, a large background whose map is in
// ROM, sprites, a layer of text, and a second Z80 with a YM3526 and two DACs.
#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/scrollers.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr u32 map_attributes = 0x4000;  // in the map's ROM, after the codes
enum TextCategory : u32 { UNDER_SPRITES, OVER_SPRITES };

Tilemap* background;
Tilemap* text;

struct {
    u8 xscroll[2]{};  // the low byte first
    u8 yscroll[2]{};
    bool flipscreen = false;
    bool background_off = false;
    bool write_layers = false;
} video;

constexpr GraphicsDecodeEntry galivan_graphics[] = {
    {REGION_TYPE_GFX1, 0, &scroller::character_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &scroller::tile_layout, 128, 16},
    {REGION_TYPE_GFX3, 0, &scroller::sprite_layout, 384, 256},
};

constexpr auto& galivan_palette_init = scroller::banked_palette_init<128>;

void galivan_background_tile(u32 index) {
    const u8* const map = region_base(REGION_TYPE_GFX4);
    const u8 attributes = map[map_attributes + index];
    tile_info_set(1, make_word(bits(attributes, 0, 2), map[index]), bits(attributes, 3, 4));
}

void ninjemak_background_tile(u32 index) {
    const u8* const map = region_base(REGION_TYPE_GFX4);
    const u8 attributes = map[map_attributes + index];
    tile_info_set(1, make_word(bits(attributes, 0, 2), map[index]),
                  bits(attributes, 5, 2) << 2 | bits(attributes, 2, 2));
}

void galivan_text_tile(u32 index) {
    const u8 attributes = colorram[index];
    tile_info_set(0, make_word(bit(attributes, 0), videoram[index]), bits(attributes, 5, 3));
    tile_info.priority = bit(attributes, 3) ? UNDER_SPRITES : OVER_SPRITES;
}

void ninjemak_text_tile(u32 index) {
    const u8 attributes = colorram[index];
    tile_info_set(0, make_word(bits(attributes, 0, 2), videoram[index]), bits(attributes, 2, 3));
    tile_info.priority = OVER_SPRITES;
}

bool start_video(tile_info_callback text_tile) {
    start_state("galivan", video, video.xscroll, video.yscroll, video.flipscreen,
                video.background_off, video.write_layers);
    text = tilemap_new(text_tile, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !text) return false;
    tilemap_set_clear_pen(text, 15);
    return true;
}

bool galivan_video_start() {
    background = tilemap_new(galivan_background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16,
                             128, 128);
    return start_video(galivan_text_tile);
}

bool ninjemak_video_start() {
    background = tilemap_new(ninjemak_background_tile, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 16,
                             16, 512, 32);
    return start_video(ninjemak_text_tile);
}

constexpr auto& galivan_videoram_w = tile_ram_w<videoram, text>;
constexpr auto& galivan_colorram_w = tile_ram_w<colorram, text>;

// The high byte also latches the layer switches, when its top bit falls.
void galivan_scrollx_w(u32 offset, u8 data) {
    if (offset == 1) {
        if (video.write_layers && !bit(data, 7)) video.background_off = bit(data, 6);
        video.write_layers = bit(data, 7);
    }
    video.xscroll[offset] = data;
}

void galivan_scrolly_w(u32 offset, u8 data) { video.yscroll[offset] = data; }

void ninjemak_scroll_w(u32 offset, u8 data) {
    if (offset == 0x0b || offset == 0x0c) video.yscroll[offset - 0x0b] = data;
    if (offset == 0x0d || offset == 0x0e) video.xscroll[offset - 0x0d] = data;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = video.flipscreen;
    scroller::for_each_sprite(spriteram, [&](scroller::Sprite sprite) {
        const u32 code = make_word(bits(sprite.attributes, 1, 2), sprite.code);
        const u32 color = scroller::sprite_color_bank(code / 4) | bits(sprite.attributes, 2, 4);
        drawgfx(bitmap, Machine->gfx[2], code, color, bit(sprite.attributes, 6) != flip,
                bit(sprite.attributes, 7) != flip, flip ? 240 - sprite.x : sprite.x,
                flip ? sprite.y : 240 - sprite.y, clip, DRAW_PEN, 15);
    });
}

// A scroll wraps round the background, which drops whatever else its high byte carries.
void galivan_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flipscreen ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background, 0, load_le<u16>(video.xscroll));
    tilemap_set_col_yscroll(background, 0, load_le<u16>(video.yscroll));

    if (video.background_off) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    } else {
        tilemap_render(bitmap, clip, background);
    }
    tilemap_render(bitmap, clip, text, UNDER_SPRITES);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text, OVER_SPRITES);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int audio_clock = 4'000'000;

void select_rom_bank(u32 bank) { bank_select(1, REGION_TYPE_CPU1, 0x10000 + bank * 0x2000); }

void machine_init_galivan() { select_rom_bank(0); }

void set_counters_and_flip(u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    video.flipscreen = bit(data, 2);
}

void galivan_gfxbank_w(u32, u8 data) {
    set_counters_and_flip(data);
    select_rom_bank(bit(data, 7));
}

void clear_text_layer() {
    for (u32 offset = 0; offset < videoram_size; ++offset) {
        galivan_videoram_w(offset, ' ');
        galivan_colorram_w(offset, 3);
    }
}

void ninjemak_gfxbank_w(u32, u8 data) {
    set_counters_and_flip(data);
    if (bit(data, 3)) {
        error_log_printf("%04x: write %02x to port 80\n", activecpu_get_pc_byte(), data);
        clear_text_layer();
    }
    video.background_off = bit(data, 4);
    select_rom_bank(bits(data, 6, 2));
}

// What answers here is not known.
u8 galivan_c0_r(u32) { return 0x58; }

// The video RAM is write-only, under the ROM bank.
// clang-format off
constexpr MapRow<u8> common_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_BANK1, {}},
    {0xd800, 0xdbff, {},            {galivan_videoram_w, &videoram, &videoram_size}},
    {0xdc00, 0xdfff, {},            {galivan_colorram_w, &colorram}},
    {0xe000, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr auto galivan_map = amend_map(common_map, {
    {0xe000, 0xe0ff, {}, {HANDLER_RAM, &spriteram, &spriteram_size}},
});

constexpr auto ninjemak_map = amend_map(common_map, {
    {0xd800, 0xd81f, {}, ninjemak_scroll_w},
    {0xe000, 0xe1ff, {}, {HANDLER_RAM, &spriteram, &spriteram_size}},
});

constexpr MapRow<u8> galivan_io[] = {
    {0x00, 0x00, in_port_0_r,  {}},
    {0x01, 0x01, in_port_1_r,  {}},
    {0x02, 0x02, in_port_2_r,  {}},
    {0x03, 0x03, in_port_3_r,  {}},
    {0x04, 0x04, in_port_4_r,  {}},
    {0x40, 0x40, {},           galivan_gfxbank_w},
    {0x41, 0x42, {},           galivan_scrollx_w},
    {0x43, 0x44, {},           galivan_scrolly_w},
    {0x45, 0x45, {},           command_w<scroller::sound_command>},
    {0xc0, 0xc0, galivan_c0_r, {}},
};

constexpr MapRow<u8> ninjemak_io[] = {
    {0x80, 0x80, in_port_0_r, ninjemak_gfxbank_w},
    {0x81, 0x81, in_port_1_r, {}},
    {0x82, 0x82, in_port_2_r, {}},
    {0x83, 0x83, in_port_3_r, {}},
    {0x84, 0x84, in_port_4_r, {}},
    {0x85, 0x85, in_port_5_r, command_w<scroller::sound_command>},
};

constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> audio_io[] = {
    {0x00, 0x00, {},                                      YM3812_select_0_w},
    {0x01, 0x01, {},                                      YM3812_data_0_w},
    {0x02, 0x02, {},                                      DAC_data_0_w},
    {0x03, 0x03, {},                                      DAC_data_1_w},
    {0x06, 0x06, take_command_r<scroller::sound_command>, {}},
};
// clang-format on

constexpr YM3526Interface galivan_ym3526{.num = 1, .baseclock = audio_clock, .mixing_level = {60}};
constexpr DACInterface galivan_dacs{.num = 2, .mixing_level = {60, 60}};

void construct_galivan(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(galivan_map)
        .ports(galivan_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, audio_clock)
        ->memory(audio_map)
        .ports(audio_io)
        .timed_irq(gen_irq0_hold, 7250);
    md.machine_reset_fn = machine_init_galivan;

    scroller::add_screen(md);
    md.gfx_decode_list = galivan_graphics;
    mdesc_set_palette(md, 256, 4480, galivan_palette_init);
    mdesc_set_video(md, galivan_video_start, galivan_video_update);

    mdesc_add_sound(md, "", galivan_ym3526);
    mdesc_add_sound(md, "", galivan_dacs);
}

void construct_ninjemak(MachineDescription& md) {
    construct_galivan(md);
    mdesc_find_cpu(md, "main")->memory(ninjemak_map).ports(ninjemak_io);
    md.initial_visible_area = {8, 247, 16, 239};
    md.video_start_fn = ninjemak_video_start;
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto galivan_player(int player) {
    return port(scroller::joystick(player), buttons(player, {0x10, 0x20, 0x80}),
                active_low(0x40, IPT_UNKNOWN));
}

constexpr auto galivan_controls = join(galivan_player(1), galivan_player(2), scroller::system_port);

// Only the order of the lives' settings is known: "3" (the default), "4", "5", "6".
constexpr auto galivan_ports = join(
    galivan_controls,
    port(unknown_settings<0x03>("Lives"),
         dip(0x0c, "Bonus Life", {{0x0c, "20k and every 60k", is_default}, {0x08, "50k and every 60k"},
                                  {0x04, "20k and every 90k"}, {0x00, "50k and every 90k"}}),
         scroller::sounds_and_cabinet, on_when_low(0x40, "Invulnerability"), unknown_switches<0x80>()),
    port(dip_field(0x03, "Coin A", scroller::coin_a), dip_field(0x0c, "Coin B", scroller::coin_b),
         dip_field(0x10, "Difficulty", scroller::easy_or_hard), on_when_low(0x20, "Flip Screen"),
         unknown_switches<0xc0>()));

constexpr auto dangar_ports = join(galivan_controls, scroller::unknown_bank, scroller::unknown_bank);
constexpr auto ninjemak_ports = join(dangar_ports, scroller::unknown_bank);

// The sound program is on "gv11.14b" and "gv12.15b", but their lengths are not known.
constexpr auto galivan_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x14000),
    rom_load("gv1.1b", 0x00000, 0x8000),
    rom_load("gv2.3b", 0x08000, 0x4000),
    rom_load("gv3.4b", 0x10000, 0x4000),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("cpu2.bin", 0x0000, 0xc000),
    rom_image(REGION_TYPE_GFX1, "gv4.13d", 0x4000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x8000, {"gv7.14f", "gv8.15f", "gv9.17f", "gv10.19f"}),
    rom_region(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x8000, {"gv14.4f", "gv13.1f"}),
    rom_region(REGION_TYPE_GFX4, 0x8000),
    rom_series(0x0000, 0x4000, {"gv6.19d", "gv5.17d"}),
    rom_region(REGION_TYPE_PROMS, 0x500),
    rom_series(0x000, 0x100, {"mb7114e.9f", "mb7114e.10f", "mb7114e.11f", "mb7114e.2d",
                              "mb7114e.7f"}));

constexpr auto board_roms = unnamed(galivan_roms);

constexpr auto ninjemak_roms = with_regions(board_roms,
    rom_region(REGION_TYPE_CPU1, 0x18000),
    rom_load("cpu1-1.bin", 0x00000, 0x8000),
    rom_load("cpu1-2.bin", 0x08000, 0x4000),
    rom_load("ninjemak.3", 0x10000, 0x8000),
    unnamed_image(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE));

constexpr auto youma_roms = unnamed(ninjemak_roms);

constexpr GameRecord galivan{"galivan", "", "1985", "Galivan - Cosmo Police (12/16/1985)",
    "Nichibutsu", construct_galivan, galivan_ports, galivan_roms, ORIENT_ROT270};
constexpr GameRecord dangar{"dangar", "", "1986", "Dangar - Ufo Robo (12/1/1986)", "Nichibutsu",
    construct_galivan, dangar_ports, board_roms, ORIENT_ROT270};
constexpr GameRecord ninjemak{"ninjemak", "", "1986", "Ninja Emaki (US)", "Nichibutsu",
    construct_ninjemak, ninjemak_ports, ninjemak_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    galivan,
    clone_of(galivan, "galivan2", "Galivan - Cosmo Police (12/11/1985)", {.rom_list = board_roms}),
    dangar,
    clone_of(dangar, "dangar2", "Dangar - Ufo Robo (9/26/1986)"),
    clone_of(dangar, "dangarb", "Dangar - Ufo Robo (bootleg)", {.manufacturer = "bootleg"}),
    ninjemak,
    clone_of(ninjemak, "youma", "Youma Ninpou Chou (Japan)", {.rom_list = youma_roms}),
};
// clang-format on

}  // namespace

extern const GameTable galivan_games{games};

}  // namespace vesk
