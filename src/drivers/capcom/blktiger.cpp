// Capcom's Black Tiger board: a Z80 with a banked program, 16 KB of background RAM seen through a
// paged window and laid out either as 8 x 4 or as 4 x 8 screens of 16x16 tiles whose pen groups
// cover the sprites, sprites from a RAM copied at each frame's end, 8x8 characters on top, and a
// sound Z80 woken by its two YM2203s. Colours are 12-bit values in two halves of palette RAM.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then attributes 0x400 on
Tilemap* character_layer;
Tilemap* wide_layer;  // 8 screens across, 4 down
Tilemap* tall_layer;  // 4 across, 8 down

struct {
    u8 background[0x4000]{};  // two bytes a tile: code, then attributes
    u32 page = 0;             // of the background RAM behind the window
    u8 scroll_x[2]{};
    u8 scroll_y[2]{};
    bool wide = false;
    // Each is hidden by a bit set, so the registers at 0, as they start, show all three.
    bool characters_on = true;
    bool background_on = true;
    bool sprites_on = true;
} video;

// The palette's RAM is shared out: background, sprites, then characters.
constexpr GraphicsDecodeEntry blktiger_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x300, 32},
    {REGION_TYPE_GFX2, 0, &tile16_4_layout, 0x000, 16},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x200, 8},
};

void character_tile(u32 index) {
    const u8 attributes = characters[index + 0x400];
    tile_info_set(0, characters[index] + ((attributes & 0xe0u) << 3), attributes & 0x1f);
}

// Each colour of the background has its own group of pens in front of the sprites.
void background_tile(u32 index) {
    constexpr u8 group_of_colour[16] = {3, 0, 2, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const u8 attributes = wrapped(video.background, 2 * index + 1);
    const u32 colour = bits(attributes, 3, 4);
    tile_info_set(1, wrapped(video.background, 2 * index) + ((attributes & 7u) << 8), colour,
                  tile_flips(bit(attributes, 7), false) | TILEINFO_SPLIT(group_of_colour[colour]));
}

u32 wide_tiles(u32 col, u32 row, u32, u32) {
    return ((row & 0x30) << 7) + (col & 0x0f) + ((row & 0x0f) << 4) + ((col & 0x70) << 4);
}

u32 tall_tiles(u32 col, u32 row, u32, u32) {
    return ((row & 0x70) << 6) + (col & 0x0f) + ((row & 0x0f) << 4) + ((col & 0x30) << 4);
}

bool blktiger_video_start() {
    start_state("blktiger_video", video, video.background, video.page, video.scroll_x,
                video.scroll_y, video.wide, video.characters_on, video.background_on,
                video.sprites_on);
    character_layer = tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    wide_layer = tilemap_new(background_tile, wide_tiles, TILEMAP_TYPE_SPLIT, 16, 16, 128, 64);
    tall_layer = tilemap_new(background_tile, tall_tiles, TILEMAP_TYPE_SPLIT, 16, 16, 64, 128);
    if (!character_layer || !wide_layer || !tall_layer) return false;
    tilemap_set_clear_pen(character_layer, 3);
    constexpr u32 masks[4][2] = {
        {0xffff, 0x8000}, {0xfff0, 0x800f}, {0xff00, 0x80ff}, {0xf000, 0x8fff}};
    for (int group = 0; group < 4; ++group) {
        tilemap_set_split_masks(wide_layer, group, masks[group][0], masks[group][1]);
        tilemap_set_split_masks(tall_layer, group, masks[group][0], masks[group][1]);
    }
    return true;
}

constexpr auto& characters_w = tile_ram_w<characters, character_layer, 0, 0x3ff>;

u8 background_r(u32 offset) { return wrapped(video.background, video.page + offset); }

// Both layouts stand on the one RAM, so either is up to date when the register picks it.
void background_w(u32 offset, u8 data) {
    const u32 at = (video.page + offset) % sizeof video.background;
    if (video.background[at] == data) return;
    video.background[at] = data;
    tilemap_dirty_tile(wide_layer, at >> 1);
    tilemap_dirty_tile(tall_layer, at >> 1);
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    walk_sprites<4>(std::span<const u8>(buffered_spriteram, spriteram_size),
                    [&](std::span<const u8, 4> entry) {
                        const u8 attributes = entry[1];
                        int x = entry[3] - (bit(attributes, 4) ? 256 : 0);
                        int y = entry[2];
                        bool flip_x = bit(attributes, 3);
                        if (flip) {
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                        }
                        drawgfx(bitmap, Machine->gfx[2], entry[0] | ((attributes & 0xe0u) << 3),
                                attributes & 7, flip_x, flip, x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void blktiger_video_update(Bitmap* bitmap, const Rectangle* clip) {
    Tilemap* const layer = video.wide ? wide_layer : tall_layer;
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(layer, 0, make_word(video.scroll_x[1], video.scroll_x[0]));
    tilemap_set_col_yscroll(layer, 0, make_word(video.scroll_y[1], video.scroll_y[0]));
    bitmap_fill(bitmap, Machine->pens[1023], clip);
    if (video.background_on) tilemap_render(bitmap, clip, layer, TILEMAP_BACK);
    if (video.sprites_on) draw_sprites(bitmap, clip);
    if (video.background_on) tilemap_render(bitmap, clip, layer, TILEMAP_FRONT);
    if (video.characters_on) tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

void bank_w(u32, u8 data) { bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x0fu) * 0x4000); }

// A slot is locked while its bit is low.
void lockout_w(u32, u8 data) {
    coin_lockout_set(0, !bit(data, 0));
    coin_lockout_set(1, !bit(data, 1));
}

void control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    cpu_drive_reset_line(sound_cpu, bit(data, 5) ? LINE_ASSERT : LINE_CLEAR);
    screen_flip_set(bit(data, 6));
    video.characters_on = !bit(data, 7);
}

void scroll_x_w(u32 offset, u8 data) { wrapped(video.scroll_x, offset) = data; }
void scroll_y_w(u32 offset, u8 data) { wrapped(video.scroll_y, offset) = data; }

void layers_w(u32, u8 data) {
    video.background_on = !bit(data, 1);
    video.sprites_on = !bit(data, 2);
}

void page_w(u32, u8 data) { video.page = (data & 3u) << 12; }
void layout_w(u32, u8 data) { video.wide = data != 0; }

// clang-format off
constexpr MapRow<u8> blktiger_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc000, 0xcfff, background_r,  background_w},
    {0xd000, 0xd7ff, HANDLER_RAM,   {characters_w, &characters}},
    {0xd800, 0xdbff, HANDLER_RAM,   {paletteram_xxxxBBBBRRRRGGGG_split_lo_w, &paletteram}},
    {0xdc00, 0xdfff, HANDLER_RAM,   {paletteram_xxxxBBBBRRRRGGGG_split_hi_w, &paletteram_2}},
    {0xe000, 0xfdff, HANDLER_RAM,   HANDLER_RAM},
    {0xfe00, 0xffff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
};

constexpr MapRow<u8> blktiger_io[] = {
    {0x00, 0x00, in_port_0_r, command_w<sound_command>},
    {0x01, 0x01, in_port_1_r, bank_w},
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, in_port_3_r, lockout_w},
    {0x04, 0x04, in_port_4_r, control_w},
    {0x05, 0x05, in_port_5_r, {}},
    {0x06, 0x06, {},          watchdog_kick_w},
    {0x07, 0x07, {},          HANDLER_NOP},
    {0x08, 0x09, {},          scroll_x_w},
    {0x0a, 0x0b, {},          scroll_y_w},
    {0x0c, 0x0c, {},          layers_w},
    {0x0d, 0x0d, {},          page_w},
    {0x0e, 0x0e, {},          layout_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_NOP},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xc800, 0xc800, sound_latch_r,     {}},
    {0xe000, 0xe000, YM2203_status_0_r, YM2203_select_0_w},
    {0xe001, 0xe001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xe002, 0xe002, YM2203_status_1_r, YM2203_select_1_w},
    {0xe003, 0xe003, YM2203_data_1_r,   YM2203_data_1_w},
};
// clang-format on

constexpr YM2203Interface blktiger_ym2203{.num = 2,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {level_pair(15, 15), level_pair(15, 15)},
                                          .irq_handler = {sound_cpu_irq}};

void construct_blktiger(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(blktiger_map)
        .ports(blktiger_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)->memory(sound_map);
    mdesc_add_sound(md, "", blktiger_ym2203);

    set_screen(md);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = blktiger_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, blktiger_video_start, blktiger_video_update);
}

// --- The games ----------------------------------------------------------------------------------

// Port 5 is a third bank of switches.
constexpr auto blktiger_ports = join(standard_ports, port(unknown_switches<0xff>()));

// The program's fixed half and sixteen banks of 16 KB from 0x10000 on.
constexpr auto blktiger_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x50000), rom_load("", 0, 0x8000), rom_continue(0x10000, 0x40000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
    rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
    rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
    rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000)));

constexpr GameRecord blktiger{"blktiger",     "",           "????",
                              "blktiger",     "Capcom",     construct_blktiger,
                              blktiger_ports, blktiger_roms};

constexpr GameRecord games[] = {
    blktiger,
    clone_of(blktiger, "bktigerb", "bktigerb"),
    clone_of(blktiger, "blkdrgon", "blkdrgon"),
    clone_of(blktiger, "blkdrgnb", "blkdrgnb"),
};

}  // namespace

extern const GameTable blktiger_games{games};

}  // namespace vesk
