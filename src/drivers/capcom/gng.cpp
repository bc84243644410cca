// Capcom's Ghosts'n Goblins board: a 6809 with a banked program, a background of 16x16 tiles in
// three bits whose second group of pens covers the sprites, sprites from a RAM that the board
// copies at each frame's end, 8x8 characters on top, and a sound Z80 with two YM2203s. Its 256
// colours are 12-bit values in two halves of palette RAM.
#include "cpu/m6809/m6809.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then attributes 0x400 on
MappedRam<u8> background;  // likewise
Tilemap* character_layer;
Tilemap* background_layer;

struct {
    u8 scroll_x[2]{};
    u8 scroll_y[2]{};
} video;

// 16x16 in three bits, the planes in the thirds of the region from the last to the first.
constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// The palette's RAM is shared out: background, sprites, then characters.
constexpr GraphicsDecodeEntry gng_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x80, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0x00, 8},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x40, 4},
};

void background_tile(u32 index) {
    const u8 attributes = background[index + 0x400];
    tile_info_set(
        1, background[index] + ((attributes & 0xc0u) << 2), attributes & 0x07,
        tile_flips(bit(attributes, 4), bit(attributes, 5)) | TILEINFO_SPLIT(bit(attributes, 3)));
}

bool gng_video_start() {
    start_state("gng_video", video, video.scroll_x, video.scroll_y);
    screen_flip_set(true);  // the flip latch starts at 0, which flips the screen
    character_layer =
        tilemap_new(text_tile<characters>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    background_layer =
        tilemap_new(background_tile, tilemap_map_cols, TILEMAP_TYPE_SPLIT, 16, 16, 32, 32);
    if (!character_layer || !background_layer) return false;
    tilemap_set_clear_pen(character_layer, 3);
    tilemap_set_split_masks(background_layer, 0, 0xff, 0x00);
    tilemap_set_split_masks(background_layer, 1, 0x41, 0xbe);
    return true;
}

constexpr auto& characters_w = tile_ram_w<characters, character_layer, 0, 0x3ff>;
constexpr auto& background_w = tile_ram_w<background, background_layer, 0, 0x3ff>;

void scroll_x_w(u32 offset, u8 data) { wrapped(video.scroll_x, offset) = data; }
void scroll_y_w(u32 offset, u8 data) { wrapped(video.scroll_y, offset) = data; }

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    walk_sprites<4>(std::span<const u8>(buffered_spriteram, spriteram_size),
                    [&](std::span<const u8, 4> entry) {
                        const u8 attributes = entry[1];
                        const auto [x, y, flip_x, flip_y] =
                            turned({entry[3] - (bit(attributes, 0) ? 256 : 0), entry[2],
                                    bit(attributes, 2), bit(attributes, 3)},
                                   flip);
                        drawgfx(bitmap, Machine->gfx[2], entry[0] + ((attributes & 0xc0u) << 2),
                                bits(attributes, 4, 2), flip_x, flip_y, x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void gng_video_update(Bitmap* bitmap, const Rectangle* clip) {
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

// Value 4 puts the page of the fixed ROM beneath the window back; the others pick a bank.
void bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, data == 4 ? 0x4000 : 0x10000 + (data & 3u) * 0x2000);
}

// The screen is flipped while bit 0 is low.
void flip_w(u32, u8 data) { screen_flip_set(!bit(data, 0)); }
void coin_counter_w(u32 offset, u8 data) { coin_counter_update(int(offset), data != 0); }

// clang-format off
constexpr MapRow<u8> gng_map[] = {
    {0x0000, 0x1dff, HANDLER_RAM,   HANDLER_RAM},
    {0x1e00, 0x1fff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x2000, 0x27ff, HANDLER_RAM,   {characters_w, &characters}},
    {0x2800, 0x2fff, HANDLER_RAM,   {background_w, &background}},
    {0x3000, 0x3000, in_port_0_r,   {}},
    {0x3001, 0x3001, in_port_1_r,   {}},
    {0x3002, 0x3002, in_port_2_r,   {}},
    {0x3003, 0x3003, in_port_3_r,   {}},
    {0x3004, 0x3004, in_port_4_r,   {}},
    {0x3800, 0x38ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_split_hi_w, &paletteram_2}},
    {0x3900, 0x39ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_split_lo_w, &paletteram}},
    {0x3a00, 0x3a00, {},            command_w<sound_command>},
    {0x3b08, 0x3b09, {},            scroll_x_w},
    {0x3b0a, 0x3b0b, {},            scroll_y_w},
    {0x3c00, 0x3c00, HANDLER_NOP,   HANDLER_NOP},
    {0x3d00, 0x3d00, {},            flip_w},
    {0x3d02, 0x3d03, {},            coin_counter_w},
    {0x3e00, 0x3e00, {},            bank_w},
    {0x4000, 0x5fff, HANDLER_BANK1, HANDLER_NOP},
    {0x6000, 0xffff, HANDLER_ROM,   HANDLER_NOP},
};
// clang-format on

constexpr YM2203Interface gng_ym2203{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {level_pair(40, 20), level_pair(40, 20)}};

void construct_gng(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'500'000)->memory(gng_map).vblank_irq(gen_irq0_hold);
    add_two_ym2203_sound(md, gng_ym2203);
    set_screen(md);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = gng_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, gng_video_start, gng_video_update);
}

// --- The games ----------------------------------------------------------------------------------

u8 zero_r(u32) { return 0; }

// Diamond's program looks for nothing at 0x6000.
void init_diamond() { install_mem_read_handler(0, 0x6000, 0x6000, zero_r); }

// The fixed program from 0x4000 on, with the page that bank value 4 selects, and four banks of
// 8 KB from 0x10000.
constexpr auto gng_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x18000), rom_load("", 0x4000, 0xc000),
    rom_continue(0x10000, 0x8000), rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
    rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
    rom_region(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x18000),
    rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000)));

constexpr GameRecord gng{"gng",          "",      "????", "gng", "Capcom", construct_gng,
                         standard_ports, gng_roms};

constexpr GameRecord games[] = {
    gng,
    clone_of(gng, "gnga", "gnga"),
    clone_of(gng, "gngt", "gngt"),
    clone_of(gng, "makaimur", "makaimur"),
    clone_of(gng, "makaimuc", "makaimuc"),
    clone_of(gng, "makaimug", "makaimug"),
    {"diamond", "", "????", "diamond", "Capcom", construct_gng, standard_ports, gng_roms, 0,
     init_diamond},
};

}  // namespace

extern const GameTable gng_games{games};

}  // namespace vesk
