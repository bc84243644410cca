// Capcom's Commando board: a Z80, a scrolling background of 16x16 tiles, sprites from a RAM that
// the board copies at the end of each frame, a foreground of 8x8 characters, and a second Z80 with
// two YM2203s. Its 256 colours come straight from the PROMs, shared out among the three layers.
#include "audio/fm/ym2203.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// Emulates a two-Z80 board whose picture is built from RAM that the main CPU writes. Writes to the
// two tile RAMs go through handlers tied to their tilemaps, which ask layer_tile for a tile's code
// and colour, while the scroll bytes wait in a small struct until the next update. Sprites come
// from a copy taken at the end of the frame, not from the RAM being written. The control port
// counts coins, flips the screen and resets the sound CPU by the index below, which depends on the
// order in which the CPUs are added.
constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> foreground;  // codes, then attributes 0x400 on
MappedRam<u8> background;
Tilemap* foreground_layer;
Tilemap* background_layer;

struct {
    u8 scroll_x[2]{};
    u8 scroll_y[2]{};
} video;

// The three stretches fill the 256 colours exactly: tiles 0 to 127 (16 x 8), sprites 128 to 191 (4
// x 16), characters 192 to 255 (16 x 4).
constexpr GraphicsDecodeEntry commando_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 192, 16},
    {REGION_TYPE_GFX2, 0, &tile16_3_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &tile16_4_layout, 128, 4},
};

struct Tile {
    u32 code;
    u8 attributes;
};

// Both layers keep attributes 0x400 after the code, with code bits 8 and 9 in bits 6 and 7: 0x12
// with attributes 0x80 is tile 0x212.
Tile tile_at(const MappedRam<u8>& ram, u32 index) {
    const u8 attributes = ram[index + 0x400];
    return {ram[index] + ((attributes & 0xc0u) << 2), attributes};
}

template <MappedRam<u8>& Ram, int Set>
void layer_tile(u32 index) {
    const auto [code, attributes] = tile_at(Ram, index);
    tile_info_set(Set, code, attributes & 0x0f, tile_flips(bit(attributes, 4), bit(attributes, 5)));
}

bool commando_video_start() {
    start_state("commando_video", video, video.scroll_x, video.scroll_y);
    screen_flip_set(true);  // the control latch starts at 0, which flips the screen
    foreground_layer =
        tilemap_new(layer_tile<foreground, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // The background is numbered down its columns, unlike the characters, which run along the
    // rows.
    background_layer = tilemap_new(layer_tile<background, 1>, tilemap_map_cols, TILEMAP_TYPE_OPAQUE,
                                   16, 16, 32, 32);
    if (!foreground_layer || !background_layer) return false;
    tilemap_set_clear_pen(foreground_layer, 3);
    return true;
}

// Code and attributes of a tile lie 0x400 apart, so under the mask 0x3ff offsets 0x005 and 0x405
// both belong to tile 5.
constexpr auto& commando_foreground_w = tile_ram_w<foreground, foreground_layer, 0, 0x3ff>;
constexpr auto& commando_background_w = tile_ram_w<background, background_layer, 0, 0x3ff>;

void commando_scroll_x_w(u32 offset, u8 data) { wrapped(video.scroll_x, offset) = data; }
void commando_scroll_y_w(u32 offset, u8 data) { wrapped(video.scroll_y, offset) = data; }

// Bank 3 of the sprite codes is not drawn.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    walk_sprites<4>(std::span(buffered_spriteram, spriteram_size),
                    [&](auto sprite) {
                        const u8 attributes = sprite[1];
                        const u32 bank = attributes >> 6;
                        // The sprite region's 0x18000 bytes hold 768 sprites of 128 bytes, which
                        // are banks 0 to 2; bank 3 would begin at code 768, past the end.
                        if (bank == 3) return;
                        // Bit 0 moves the sprite 256 to the left so that it can enter at the left
                        // edge: 0xf8 becomes -8.
                        int x = sprite[3] - (bit(attributes, 0) ? 256 : 0);
                        int y = sprite[2];
                        bool flip_x = bit(attributes, 2);
                        bool flip_y = bit(attributes, 3);
                        if (flip) {
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        drawgfx(bitmap, Machine->gfx[2], sprite[0] + 256 * bank,
                                bits(attributes, 4, 2), flip_x, flip_y, x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void commando_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background_layer, 0, make_word(video.scroll_x[1], video.scroll_x[0]));
    tilemap_set_col_yscroll(background_layer, 0, make_word(video.scroll_y[1], video.scroll_y[0]));
    // The opaque background goes first and covers the last frame; characters end up above the
    // sprites.
    tilemap_render(bitmap, clip, background_layer);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, foreground_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

// 0xd7 is the opcode of RST 10h, which a Z80 in interrupt mode 0 takes from the bus and runs,
// calling 0x0010.
void commando_interrupt() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xd7); }

// The screen is flipped while bit 7 is low.
void commando_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    // The line is driven on each write, so clearing bit 4 lets the sound CPU start again from its
    // reset.
    cpu_drive_reset_line(sound_cpu, bit(data, 4) ? LINE_ASSERT : LINE_CLEAR);
    screen_flip_set(!bit(data, 7));
}

// clang-format off
constexpr MapRow<u8> commando_map_rows[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_NOP},
    {0xc800, 0xc800, {},          command_w<sound_command>},
    {0xc804, 0xc804, {},          commando_control_w},
    {0xc808, 0xc809, {},          commando_scroll_x_w},
    {0xc80a, 0xc80b, {},          commando_scroll_y_w},
    {0xd000, 0xd7ff, HANDLER_RAM, {commando_foreground_w, &foreground}},
    {0xd800, 0xdfff, HANDLER_RAM, {commando_background_w, &background}},
    {0xe000, 0xfdff, HANDLER_RAM, HANDLER_RAM},
    {0xfe00, 0xff7f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xff80, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,       HANDLER_NOP},
    {0x4000, 0x47ff, HANDLER_RAM,       HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r,     {}},
    {0x8000, 0x8000, YM2203_status_0_r, YM2203_select_0_w},
    {0x8001, 0x8001, {},                YM2203_data_0_w},
    {0x8002, 0x8002, YM2203_status_1_r, YM2203_select_1_w},
    {0x8003, 0x8003, {},                YM2203_data_1_w},
};
// clang-format on

constexpr auto commando_map = join_maps(input_rows, commando_map_rows);

constexpr YM2203Interface commando_ym2203{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {level_pair(15, 15), level_pair(15, 15)}};

void construct_commando(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(commando_map)
        .vblank_irq(commando_interrupt);
    // Second to be added, so it gets the index 1 that sound_cpu names; adding another CPU before
    // it would make the control port reset the wrong one. Four interrupts a frame at 60 frames
    // give it 240 a second.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 4);

    set_screen(md);
    // This flag and the copy below serve draw_sprites, which reads just the buffered sprites.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = commando_graphics;
    // The colour table has length 0, so the graphics entries index the 256 colours directly.
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, commando_video_start, commando_video_update);

    mdesc_add_sound(md, "", commando_ym2203);
}

// --- The games ----------------------------------------------------------------------------------

constexpr auto commando_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0xc000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x4000),
         rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
         rom_region(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x18000),
         rom_region(REGION_TYPE_GFX3, 0x18000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x18000),
         rom_region(REGION_TYPE_PROMS, 0x300), rom_load("", 0, 0x300)));

// Named apart from the table because clone_of takes it as the parent of the other three.
constexpr GameRecord commando{
    "commando",    "",          "????", "commando", "Capcom", construct_commando, standard_ports,
    commando_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    commando,
    clone_of(commando, "commandu", "commandu"),
    clone_of(commando, "commandj", "commandj"),
    clone_of(commando, "spaceinv", "spaceinv"),
};

}  // namespace

extern const GameTable commando_games{games};

}  // namespace vesk
