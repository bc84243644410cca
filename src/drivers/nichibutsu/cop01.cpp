// The Cop 01 board: a Z80, a scrolling background that can stand partly in front of the 64 sprites,
// a layer of text, and a second Z80 with three AY-3-8910. Mighty Guy has a YM3526 in their place.
#include "audio/fm/ym3812.h"
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/scrollers.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> cop01_bgvideoram;  // codes, then attributes
MappedRam<u8> cop01_fgvideoram;
Tilemap* background;
Tilemap* foreground;

enum VideoRegister { CONTROL, XSCROLL_LOW, XSCROLL_HIGH, YSCROLL };

struct {
    u8 vreg[4]{};
} video;

// The halves of the region are the other way round from the later boards'.
constexpr GraphicsLayout sprite_layout = [] {
    GraphicsLayout layout = scroller::sprite_layout;
    layout.x_offset =
        BitOffsets{scroller::second_half + 4, scroller::second_half, 4, 0}.repeated(4, 8);
    return layout;
}();

constexpr GraphicsDecodeEntry cop01_graphics[] = {
    {REGION_TYPE_GFX1, 0, &scroller::character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &scroller::character_layout, 16, 8},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 144, 16},
};

// Of a tile's colour code, two bits pick a row of colours and the third a lookup table.
void cop01_palette_init(std::span<u8> palette, std::span<u16> colortable,
                        std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    for (u16 pen = 0; pen < 16; ++pen) colortable[pen] = pen;
    for (u32 code = 0; code < 8; ++code) {
        colortable_from_nibbles(colortable.subspan(16 + 16 * code, 16),
                                prom.subspan(scroller::fourth_prom + code / 4 * 16),
                                0xc0 + code % 4 * 16);
    }
    colortable_from_nibbles(colortable.subspan(144), prom.subspan(scroller::fifth_prom), 0x80);
}

void background_tile(u32 index) {
    const u8 attributes = cop01_bgvideoram[index + 0x800];
    const bool partly_in_front = bit(attributes, 7) && !bit(attributes, 4);
    tile_info_set(1, make_word(bits(attributes, 0, 2), cop01_bgvideoram[index]),
                  bits(attributes, 2, 3), TILEINFO_SPLIT(partly_in_front));
}

void foreground_tile(u32 index) { tile_info_set(0, cop01_fgvideoram[index], 0); }

bool cop01_video_start() {
    start_state("cop01_video", video, video.vreg);
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 8, 8, 64, 32);
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !foreground) return false;

    tilemap_set_split_masks(background, 0, 0xffff, 0x0000);
    tilemap_set_split_masks(background, 1, 0x0fff, 0xf000);
    tilemap_set_clear_pen(foreground, 15);
    return true;
}

constexpr auto& cop01_background_w = tile_ram_w<cop01_bgvideoram, background, 0, 0x7ff>;
constexpr auto& cop01_foreground_w = tile_ram_w<cop01_fgvideoram, foreground>;

void cop01_vreg_w(u32 offset, u8 data) {
    wrapped(video.vreg, offset) = data;
    if (offset != CONTROL) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    screen_flip_set(bit(data, 2));
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    scroller::for_each_sprite(spriteram, [&](scroller::Sprite sprite) {
        const u32 code = scroller::banked_sprite_code(sprite.code, video.vreg[CONTROL]);
        drawgfx(bitmap, Machine->gfx[2], code, sprite.attributes >> 4,
                bit(sprite.attributes, 2) != flip, bit(sprite.attributes, 3) != flip,
                flip ? 240 - sprite.x : sprite.x, flip ? sprite.y : 240 - sprite.y, clip, DRAW_PEN,
                0);
    });
}

void cop01_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u16 xscroll = make_word(bit(video.vreg[XSCROLL_HIGH], 0), video.vreg[XSCROLL_LOW]);
    tilemap_set_row_xscroll(background, 0, xscroll);
    tilemap_set_col_yscroll(background, 0, video.vreg[YSCROLL]);

    tilemap_render(bitmap, clip, background, TILEMAP_BACK);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, background, TILEMAP_FRONT);
    tilemap_render(bitmap, clip, foreground);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int audio_clock = 3'000'000;
constexpr u32 tempo_half_period = 12'000;  // in the sound CPU's cycles

struct {
    bool tempo_seen = false;
    u8 protection_reads = 0;
} board;

void cop01_start() { start_state("cop01", board, board.tempo_seen, board.protection_reads); }

constexpr SoundCommand cop01_command{.cpu = 1, .vector = 0xff};

// Under the command lies the tempo: a bit that is set for one read in each of the timer's periods.
u8 cop01_sound_command_r(u32 offset) {
    const bool timer_high = bit(cpu_gettotalcycles() / tempo_half_period, 0);
    const bool pulse = timer_high && !board.tempo_seen;
    board.tempo_seen = timer_high;
    return u8(numbered_latch_r<cop01_command.latch>(offset) << 1 | pulse);
}

// Stands in for the protection, by giving every answer in turn.
u8 mightguy_dsw_r(u32) { return board.protection_reads++; }

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xdfff, HANDLER_RAM, {cop01_background_w, &cop01_bgvideoram}},
    {0xe000, 0xe0ff, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf000, 0xf3ff, {},          {cop01_foreground_w, &cop01_fgvideoram}},
};

constexpr MapRow<u8> main_io[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, in_port_3_r, {}},
    {0x04, 0x04, in_port_4_r, {}},
    {0x40, 0x43, {},          cop01_vreg_w},
    {0x44, 0x44, {},          command_w<cop01_command>},
    {0x45, 0x45, {},          watchdog_kick_w},
};

constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x8000, HANDLER_NOP, {}},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> cop01_audio_io[] = {
    {0x00, 0x00, {},                    AY8910_select_0_w},
    {0x01, 0x01, {},                    AY8910_data_0_w},
    {0x02, 0x02, {},                    AY8910_select_1_w},
    {0x03, 0x03, {},                    AY8910_data_1_w},
    {0x04, 0x04, {},                    AY8910_select_2_w},
    {0x05, 0x05, {},                    AY8910_data_2_w},
    {0x06, 0x06, cop01_sound_command_r, {}},
};

constexpr MapRow<u8> mightguy_audio_io[] = {
    {0x00, 0x00, {},                    YM3812_select_0_w},
    {0x01, 0x01, {},                    YM3812_data_0_w},
    {0x02, 0x02, {},                    HANDLER_NOP},
    {0x03, 0x03, mightguy_dsw_r,        HANDLER_NOP},
    {0x06, 0x06, cop01_sound_command_r, {}},
};
// clang-format on

constexpr AY8910Interface cop01_ay8910{
    .num = 3, .baseclock = audio_clock / 2, .mixing_level = {25, 25, 25}};
constexpr YM3526Interface mightguy_ym3526{.num = 1, .baseclock = 4'000'000, .mixing_level = {100}};

void construct_cop01(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 4'000'000)
        ->memory(main_map)
        .ports(main_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, audio_clock)
        ->memory(audio_map)
        .ports(cop01_audio_io);
    md.machine_start_fn = cop01_start;

    scroller::add_screen(md);
    md.gfx_decode_list = cop01_graphics;
    mdesc_set_palette(md, 256, 400, cop01_palette_init);
    mdesc_set_video(md, cop01_video_start, cop01_video_update);

    mdesc_add_sound(md, "music", cop01_ay8910);
}

void construct_mightguy(MachineDescription& md) {
    construct_cop01(md);
    mdesc_find_cpu(md, "audio")->ports(mightguy_audio_io);
    mdesc_replace_sound(md, "music", mightguy_ym3526);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto cop01_controls = join(scroller::two_button_players, scroller::system_port);

constexpr auto cop01_ports = join(
    cop01_controls,
    port(dip(0x03, "Coin A", {{0x02, "2 Coins/1 Credit"}, {0x03, "1 Coin/1 Credit", is_default},
                              {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x0c, "Coin B", {{0x00, "3 Coins/1 Credit"}, {0x08, "2 Coins/3 Credits"},
                              {0x0c, "1 Coin/3 Credits", is_default}, {0x04, "1 Coin/6 Credits"}}),
         unknown_switches<0x10>(), on_when_high(0x20, "Demo Sounds", is_default),
         on_when_low(0x40, "Flip Screen"), cabinet(0x80, 0x00)),
    port(dip(0x03, "Difficulty", {{0x03, "Easy", is_default}, {0x01, "Medium"}, {0x02, "Hard"},
                                  {0x00, "Hardest"}}),
         dip(0x0c, "Lives", {{0x0c, "3", is_default}, {0x04, "4"}, {0x08, "5"}, {0x00, "6"}}),
         dip(0x10, "1st Bonus Life", {{0x10, "20000", is_default}, {0x00, "30000"}}),
         dip(0x60, "2nd Bonus Life", {{0x60, "30000", is_default}, {0x20, "50000"},
                                      {0x40, "100000"}, {0x00, "150000"}}),
         unknown_switches<0x80>()));

// What Mighty Guy's switches are for is known, but not on which bits they lie:
//   Lives, Bonus Life, Demo Sounds, Cabinet, Flip Screen, Service Mode
//   Coin A, Coin B, Difficulty
constexpr auto mightguy_ports = join(cop01_controls, scroller::unknown_bank, scroller::unknown_bank);

constexpr auto cop01_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x4000, {"cop01.2b", "cop02.4b", "cop03.5b"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x0000, 0x4000, {"cop15.17b", "cop16.18b"}),
    rom_image(REGION_TYPE_GFX1, "cop14.15g", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x4000, {"cop04.15c", "cop05.16c"}),
    rom_region(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE),
    rom_load("cop06.3g", 0x0000, 0x2000),
    unnamed_series<6>(REGION_TYPE_GFX3, 0x2000, 0x2000, 2),
    rom_load("cop13.8e", 0xe000, 0x2000),
    rom_region(REGION_TYPE_PROMS, 0x500),
    rom_series(0x000, 0x100, {"copproma.13d", "coppromb.14d", "coppromc.15d", "coppromd.19d",
                              "copprome.2e"}));

constexpr auto board_roms = unnamed(cop01_roms);

constexpr auto mightguy_roms = with_regions(board_roms,
    rom_image(REGION_TYPE_USER1, "10.ic2", 0x8000),
    rom_region(REGION_TYPE_PROMS, 0x600),
    unnamed_series<5>(REGION_TYPE_PROMS, 0x000, 0x100),
    rom_load("13b", 0x500, 0x100));

constexpr GameRecord cop01{"cop01", "", "1985", "Cop 01 (set 1)", "Nichibutsu",
    construct_cop01, cop01_ports, cop01_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    cop01,
    clone_of(cop01, "cop01a", "Cop 01 (set 2)", {.rom_list = board_roms}),
    {"mightguy", "", "1986", "Mighty Guy", "Nichibutsu",
     construct_mightguy, mightguy_ports, mightguy_roms,
     ORIENT_ROT270 | GAMEFLAG_NOT_WORKING | GAMEFLAG_PROTECTION | GAMEFLAG_IMPERFECT_SOUND},
};
// clang-format on

}  // namespace

extern const GameTable cop01_games{games};

}  // namespace vesk
