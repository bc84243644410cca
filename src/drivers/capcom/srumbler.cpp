// Capcom's Speed Rumbler board: a 6809 that reads the whole upper part of its space from eleven
// pages of 4 KB, which two PROMs pick from a bank register; a wide background of 16x16 tiles
// whose second group of pens covers the sprites, sprites from a RAM copied at each frame's end,
// 8x8 characters on top, and a sound Z80 with two YM2203s. Colours are big-endian pairs of bytes
// in palette RAM.
#include "cpu/m6809/m6809.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // two bytes a tile: attributes, then code
MappedRam<u8> background;  // likewise
Tilemap* character_layer;
Tilemap* background_layer;

struct {
    u8 scroll_x[2]{};
    u8 scroll_y[2]{};
} video;

// The palette's RAM is shared out: background from colour 0x80, sprites from 0x100, characters
// from 0x1c0, where the board's own programs write them.
constexpr GraphicsDecodeEntry srumbler_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x1c0, 16},
    {REGION_TYPE_GFX2, 0, &tile16_4_layout, 0x080, 8},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x100, 8},
};

// Bit 6 of the attributes makes a character cover what lies beneath it whole.
void character_tile(u32 index) {
    const u8 attributes = characters[2 * index];
    tile_info_set(0, characters[2 * index + 1] + ((attributes & 3u) << 8), bits(attributes, 2, 4),
                  bit(attributes, 6) ? TILEINFO_OPAQUE : 0);
}

void background_tile(u32 index) {
    const u8 attributes = background[2 * index];
    tile_info_set(1, background[2 * index + 1] + ((attributes & 7u) << 8), attributes >> 5,
                  tile_flips(false, bit(attributes, 3)) | TILEINFO_SPLIT(bit(attributes, 4)));
}

bool srumbler_video_start() {
    start_state("srumbler_video", video, video.scroll_x, video.scroll_y);
    character_layer = tilemap_new(character_tile, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    background_layer =
        tilemap_new(background_tile, tilemap_map_cols, TILEMAP_TYPE_SPLIT, 16, 16, 64, 64);
    if (!character_layer || !background_layer) return false;
    tilemap_set_clear_pen(character_layer, 3);
    tilemap_set_split_masks(background_layer, 0, 0xffff, 0x0000);
    tilemap_set_split_masks(background_layer, 1, 0x07ff, 0xf800);
    return true;
}

constexpr auto& characters_w = tile_ram_w<characters, character_layer, 1>;
constexpr auto& background_w = tile_ram_w<background, background_layer, 1>;

void scroll_w(u32 offset, u8 data) {
    if (offset < 2) {
        video.scroll_x[offset] = data;
    } else {
        wrapped(video.scroll_y, offset - 2) = data;
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    walk_sprites<4>(std::span<const u8>(buffered_spriteram, spriteram_size),
                    [&](std::span<const u8, 4> entry) {
                        const u8 attributes = entry[1];
                        int x = entry[3] + (bit(attributes, 0) ? 256 : 0);
                        int y = entry[2];
                        bool flip_y = bit(attributes, 1);
                        if (flip) {
                            x = 496 - x;
                            y = 240 - y;
                            flip_y = !flip_y;
                        }
                        drawgfx(bitmap, Machine->gfx[2], entry[0] + ((attributes & 0xe0u) << 3),
                                bits(attributes, 2, 3), flip, flip_y, x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void srumbler_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background_layer, 0, make_word(video.scroll_x[1], video.scroll_x[0]));
    tilemap_set_col_yscroll(background_layer, 0, make_word(video.scroll_y[1], video.scroll_y[0]));
    tilemap_render(bitmap, clip, background_layer, TILEMAP_BACK);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, background_layer, TILEMAP_FRONT);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

constexpr int first_page = 5;  // of the sixteen pages of 4 KB in the 6809's space

// For each page from 0x5000 up, one PROM gives the upper two bits of the ROM page and the other
// its lower four, each addressed by a nibble of the bank register.
void bank_w(u32, u8 data) {
    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    if (proms.empty()) return;
    for (u32 i = first_page; i < 16; ++i) {
        const u32 high = wrapped(proms, (data & 0xf0u) + i) & 3;
        const u32 low = wrapped(proms, 0x100 + (data & 0x0fu) * 16 + i) & 0x0f;
        bank_select(int(i - first_page) + 1, REGION_TYPE_USER1, (high << 4 | low) * 0x1000);
    }
}

void srumbler_reset() { bank_w(0, 0); }

void control_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    coin_counter_update(0, bit(data, 6));
    coin_counter_update(1, bit(data, 7));
}

// The middle of the frame raises FIRQ, the vertical blank IRQ.
void srumbler_interrupt() {
    cpu_set_irq_line(0, cpu_getiloops() != 0 ? M6809_FIRQ_LINE : 0, LINE_HOLD);
}

// clang-format off
constexpr MapRow<u8> srumbler_map[] = {
    {0x0000, 0x1dff, HANDLER_RAM,    HANDLER_RAM},
    {0x1e00, 0x1fff, HANDLER_RAM,    {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x2000, 0x3fff, HANDLER_RAM,    {background_w, &background}},
    {0x4008, 0x4008, in_port_0_r,    bank_w},
    {0x4009, 0x4009, in_port_1_r,    control_w},
    {0x400a, 0x400a, in_port_2_r,    {}},
    {0x400b, 0x400b, in_port_3_r,    {}},
    {0x400c, 0x400c, in_port_4_r,    {}},
    {0x400a, 0x400d, {},             scroll_w},
    {0x400e, 0x400e, {},             command_w<sound_command>},
    {0x5000, 0x5fff, HANDLER_BANK1,  {characters_w, &characters}},
    {0x6000, 0x6fff, HANDLER_BANK2,  HANDLER_RAM},
    {0x7000, 0x73ff, HANDLER_BANK3,  {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0x7000, 0x7fff, HANDLER_BANK3,  HANDLER_NOP},
    {0x8000, 0x8fff, HANDLER_BANK4,  HANDLER_NOP},
    {0x9000, 0x9fff, HANDLER_BANK5,  HANDLER_NOP},
    {0xa000, 0xafff, HANDLER_BANK6,  HANDLER_NOP},
    {0xb000, 0xbfff, HANDLER_BANK7,  HANDLER_NOP},
    {0xc000, 0xcfff, HANDLER_BANK8,  HANDLER_NOP},
    {0xd000, 0xdfff, HANDLER_BANK9,  HANDLER_NOP},
    {0xe000, 0xefff, HANDLER_BANK10, HANDLER_NOP},
    {0xf000, 0xffff, HANDLER_BANK11, HANDLER_NOP},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_NOP},
    {0x8000, 0x8000, YM2203_status_0_r, YM2203_select_0_w},
    {0x8001, 0x8001, {},                YM2203_data_0_w},
    {0xa000, 0xa000, YM2203_status_1_r, YM2203_select_1_w},
    {0xa001, 0xa001, {},                YM2203_data_1_w},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r,     {}},
};
// clang-format on

constexpr YM2203Interface srumbler_ym2203{
    .num = 2, .baseclock = 4'000'000, .mixing_level = {level_pair(20, 60), level_pair(20, 60)}};

void construct_srumbler(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'500'000)
        ->memory(srumbler_map)
        .vblank_irq(srumbler_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_add_sound(md, "", srumbler_ym2203);
    md.machine_reset_fn = srumbler_reset;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {80, 431, 8, 247});
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = srumbler_graphics;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, srumbler_video_start, srumbler_video_update);
}

// --- The games ----------------------------------------------------------------------------------

// The main CPU's own region holds only the RAM behind its pages; its program is the pages' ROM.
constexpr auto srumbler_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_region(REGION_TYPE_USER1, 0x40000),
         rom_load("", 0, 0x40000), rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
         rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_PROMS, 0x200), rom_load("", 0, 0x200)));

constexpr GameRecord srumbler{
    "srumbler",    "",           "????", "srumbler", "Capcom", construct_srumbler, standard_ports,
    srumbler_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    srumbler,
    clone_of(srumbler, "srumblr2", "srumblr2"),
    clone_of(srumbler, "rushcrsh", "rushcrsh"),
};

}  // namespace

extern const GameTable srumbler_games{games};

}  // namespace vesk
