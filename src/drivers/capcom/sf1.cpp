// Capcom's Street Fighter board: a 68000 on a wide screen, a background and a foreground of 16x16
// tiles read from a map ROM, sprites of one or four tiles, 8x8 characters on top, a sound Z80 with
// a YM2151 and a second Z80 that plays samples through two MSM5205s from a banked ROM. Colours
// are 16-bit words of palette RAM. The world set reads its pressure pads as strengths.
#include "audio/fm/ym2151.h"
#include "cpu/m68000/m68000.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> characters;
Tilemap* character_layer;

struct {
    u16 foreground_scroll = 0;
    u16 background_scroll = 0;
    u8 control = 0;
} video;

// The palette's RAM is shared out: background, foreground, sprites, then characters.
constexpr GraphicsDecodeEntry sf1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile16_4_layout, 0x000, 16},
    {REGION_TYPE_GFX2, 0, &tile16_4_layout, 0x100, 16},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x200, 16},
    {REGION_TYPE_GFX4, 0, &char_layout, 0x300, 16},
};

// Both layers are 2048 columns of 16 tiles from the map ROM, the background's from its start and
// the foreground's from 0x20000: a tile's colour and code in one half, its flips and the code's
// top in the other. Only the columns that the screen shows are drawn.
template <int Set, u32 Base>
void draw_map_layer(Bitmap* bitmap, const Rectangle* clip, u16 scroll, DrawMode mode) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX5);
    if (map.empty()) return;
    const bool flip = screen_flipped_x;
    for (u32 j = 0; j <= 512 / 16; ++j) {
        const u32 col = ((scroll >> 4) + j) & 0x7ff;
        const int x = 16 * int(j) - (scroll & 15);
        for (u32 row = 0; row < 16; ++row) {
            const u32 at = Base + 2 * (col * 16 + row);
            const u32 code = wrapped(map, at + 0x10001) << 8 | wrapped(map, at + 1);
            const u8 flips = wrapped(map, at + 0x10000);
            const int y = 16 * int(row);
            drawgfx(bitmap, Machine->gfx[Set], code, wrapped(map, at), bit(flips, 0) != flip,
                    bit(flips, 1) != flip, flip ? 496 - x : x, flip ? 240 - y : y, clip, mode, 15);
        }
    }
}

void character_tile(u32 index) {
    const u16 word = characters[index];
    tile_info_set(3, word & 0x3ffu, word >> 12, tile_flips(bit(word, 10), bit(word, 11)));
}

bool sf1_video_start() {
    start_state("sf1_video", video, video.foreground_scroll, video.background_scroll,
                video.control);
    character_layer = tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!character_layer) return false;
    tilemap_set_clear_pen(character_layer, 3);
    return true;
}

constexpr auto& characters_w = wide_tile_ram_w<characters, character_layer>;

void foreground_scroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.foreground_scroll, data, mem_mask);
}

void background_scroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.background_scroll, data, mem_mask);
}

// The sprite ROMs' address lines 3 and 4 are crossed.
constexpr u32 sprite_rom_code(u32 code) {
    return bit(code, 3) != bit(code, 4) ? code ^ 0x18 : code;
}

static_assert(sprite_rom_code(0x08) == 0x10 && sprite_rom_code(0x10) == 0x08 &&
              sprite_rom_code(0x18) == 0x18 && sprite_rom_code(0x107) == 0x107);

// Bit 10 of the attributes makes a sprite of 2 x 2 tiles, c and c + 1 over c + 16 and c + 17.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    walk_sprites<32>(std::span<const u16>(spriteram16, spriteram_size / 2),
                     [&](std::span<const u16, 32> entry) {
                         const u32 code = entry[0];
                         const u16 attributes = entry[1];
                         const u32 colour = attributes & 0x0f;
                         bool flip_x = bit(attributes, 8);
                         bool flip_y = bit(attributes, 9);
                         int x = entry[3];
                         int y = entry[2];
                         const auto tile = [&](u32 c, int tx, int ty) {
                             drawgfx(bitmap, Machine->gfx[2], sprite_rom_code(c), colour, flip_x,
                                     flip_y, tx, ty, clip, DRAW_PEN, 15);
                         };
                         if (!bit(attributes, 10)) {
                             if (flip) {
                                 x = 496 - x;
                                 y = 240 - y;
                                 flip_x = !flip_x;
                                 flip_y = !flip_y;
                             }
                             tile(code, x, y);
                             return;
                         }
                         if (flip) {
                             x = 480 - x;
                             y = 224 - y;
                             flip_x = !flip_x;
                             flip_y = !flip_y;
                         }
                         const u32 left = flip_x ? 1 : 0;
                         const u32 top = flip_y ? 16 : 0;
                         tile(code + left + top, x, y);
                         tile(code + (1 - left) + top, x + 16, y);
                         tile(code + left + (16 - top), x, y + 16);
                         tile(code + (1 - left) + (16 - top), x + 16, y + 16);
                     },
                     {.backwards = true});
}

void sf1_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(character_layer, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    if (bit(video.control, 5)) {
        draw_map_layer<0, 0>(bitmap, clip, video.background_scroll, DRAW_OPAQUE);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    if (bit(video.control, 6)) {
        draw_map_layer<1, 0x20000>(bitmap, clip, video.foreground_scroll, DRAW_PEN);
    }
    if (bit(video.control, 7)) draw_sprites(bitmap, clip);
    if (bit(video.control, 3)) tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// A slot is locked while its bit is low.
void coins_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    for (u32 slot = 0; slot < 3; ++slot) coin_lockout_set(slot, !bit(data, int(4 + slot)));
}

void control_w(u32, u8 data) {
    video.control = data;
    screen_flip_set(bit(data, 2));
}

u16 all_ones_r(u32, u16) { return 0xffff; }

// Each pad gives a strength of 0 to 7, which the board turns into a byte of its own.
template <int High, int Low>
u16 pads_r(u32, u16) {
    constexpr u8 strength[8] = {0x00, 0x40, 0xe0, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe};
    return u16(strength[input_port_read(High) & 7] << 8 | strength[input_port_read(Low) & 7]);
}

// clang-format off
constexpr MapRow<u16> sf1_board_map[] = {
    {0x000000, 0x04ffff, HANDLER_ROM,      HANDLER_NOP},
    {0x800000, 0x800fff, HANDLER_RAM,      {characters_w, &characters}},
    {0xb00000, 0xb007ff, HANDLER_RAM,      {paletteram16_xxxxRRRRGGGGBBBB_w, &paletteram16}},
    {0xc00000, 0xc00001, in_port_3_word_r, {}},
    {0xc00002, 0xc00003, in_port_4_word_r, {}},
    {0xc00004, 0xc00007, all_ones_r,       {}},
    {0xc00008, 0xc00009, in_port_0_word_r, {}},
    {0xc0000a, 0xc0000b, in_port_1_word_r, {}},
    {0xc0000c, 0xc0000d, in_port_2_word_r, {}},
    {0xc0000e, 0xc0000f, all_ones_r,       {}},
    {0xc00010, 0xc00011, {},               lsb_w<coins_w>},
    {0xc00014, 0xc00015, {},               foreground_scroll_w},
    {0xc00018, 0xc00019, {},               background_scroll_w},
    {0xc0001a, 0xc0001b, {},               lsb_w<control_w>},
    {0xc0001c, 0xc0001d, {},               lsb_w<command_w<sound_command>>},
    {0xffe000, 0xffffff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xff8000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr auto sf1_map = amend_map(sf1_board_map, {
    {0xc00004, 0xc00005, pads_r<7, 5>, {}},
    {0xc00006, 0xc00007, pads_r<8, 6>, {}},
});

constexpr auto sf1jp_map = amend_map(sf1_board_map, {
    {0xc00004, 0xc00005, in_port_5_word_r, {}},
});

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_NOP},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xc800, 0xc800, sound_latch_r,     {}},
    {0xe000, 0xe000, {},                YM2151_select_0_w},
    {0xe001, 0xe001, YM2151_status_0_r, YM2151_data_0_w},
};

constexpr MapRow<u8> sample_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_BANK1, HANDLER_NOP},
};
// clang-format on

void sample_bank_w(u32, u8 data) { bank_select(1, REGION_TYPE_CPU3, 0x8000 + data * 0x8000u); }

// clang-format off
constexpr MapRow<u8> sample_ports[] = {
    {0x00, 0x00, {},            adpcm_w<0>},
    {0x01, 0x01, sound_latch_r, adpcm_w<1>},
    {0x02, 0x02, {},            sample_bank_w},
};
// clang-format on

constexpr YM2151Interface sf1_ym2151{.num = 1,
                                     .baseclock = 3'579'545,
                                     .mixing_level = {stereo_levels(60, 60)},
                                     .irq_handler = {sound_cpu_irq}};

constexpr MSM5205Interface sample_chips{
    .num = 2,
    .baseclock = 384'000,
    .select = {MSM5205_SELECT_SLAVE_4BIT, MSM5205_SELECT_SLAVE_4BIT},
    .mixing_level = {100, 100}};

template <const auto& Map>
void construct_sf1(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(Map).vblank_irq(gen_irq1_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(sound_map);
    mdesc_add_sound(md, "", sf1_ym2151);
    add_sample_board(md, sample_map, sample_ports, 8000, sample_chips);
    md.sound_flags = SOUNDFLAG_STEREO;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {64, 447, 16, 239});
    md.gfx_decode_list = sf1_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, sf1_video_start, sf1_video_update);
}

// --- The games ----------------------------------------------------------------------------------

// A player's stick in a byte of the port.
constexpr auto stick(int number, int shift) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(number,
                      {.up = at(0x08), .down = at(0x04), .left = at(0x02), .right = at(0x01)}),
        active_low(at(0xf0), IPT_UNUSED));
}

// Three buttons of a player, from `first` on, that the board reads as one value of 0 to 7.
constexpr auto pad(int player, u32 first) {
    const u32 type = first | ipf_player(player);
    return port(active_high(0x01, type), active_high(0x02, type + 1), active_high(0x04, type + 2),
                active_low(0xfff8, IPT_UNUSED));
}

// Ports 0 to 2: the system bits and the switches; 3: the sticks; 4: the buttons of the sets
// without pads; 5 to 8: the strength of each pad (punch and kick of each player).
constexpr auto sf1_ports =
    join(port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_SERVICE1), active_low(0xfff8, IPT_UNUSED)),
         port(unknown_switches<0xffff>()), port(unknown_switches<0xffff>()),
         port(stick(1, 0), stick(2, 8)),
         port(buttons(1, {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020}),
              buttons(2, {0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000}),
              active_low(0xc0c0, IPT_UNUSED)),
         pad(1, IPT_BUTTON1), pad(2, IPT_BUTTON1), pad(1, IPT_BUTTON4), pad(2, IPT_BUTTON4));

constexpr auto sf1_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x50000), rom_load("", 0, 0x50000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_CPU3, 0x40000), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX4, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
         rom_region(REGION_TYPE_GFX5, 0x40000), rom_load("", 0, 0x40000)));

constexpr GameRecord sf1{"sf1",     "",      "????", "sf1", "Capcom", construct_sf1<sf1_map>,
                         sf1_ports, sf1_roms};

constexpr GameRecord games[] = {
    sf1,
    clone_of(sf1, "sf1us", "sf1us", {.construct_fn = construct_sf1<sf1_board_map>}),
    clone_of(sf1, "sf1jp", "sf1jp", {.construct_fn = construct_sf1<sf1jp_map>}),
};

}  // namespace

extern const GameTable sf1_games{games};

}  // namespace vesk
