// Capcom's Higemaru board: one Z80 that also drives the two AY-3-8910s, a character layer of 32
// colours from one PROM through lookup PROMs, and sprites that wrap round the screen's side.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then colours 0x400 on
Tilemap* character_layer;

constexpr GraphicsDecodeEntry higemaru_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &tile16_4_layout, 128, 16},
};

void higemaru_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(32, prom.size())));
    lookup_row(colortable, 0, prom, 32, 0, 128);
    lookup_row(colortable, 128, prom, 288, 0x10, 256);
}

void character_tile(u32 index) {
    const u8 colour = characters[index + 0x400];
    tile_info_set(0, characters[index] + ((colour & 0x80u) << 1), colour & 0x1f);
}

bool higemaru_video_start() {
    character_layer =
        tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    return character_layer != nullptr;
}

constexpr auto& higemaru_characters_w = tile_ram_w<characters, character_layer, 0, 0x3ff>;

// Sixteen bytes a sprite, of which every fourth counts; each is drawn again 256 pixels left, where
// the line buffer wraps: on a flipped screen 256 right, as the mirror of the upright wrap.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    walk_sprites<16>(std::span(spriteram, spriteram_size),
                     [&](auto sprite) {
                         const u8 attributes = sprite[4];
                         int x = sprite[12];
                         int y = sprite[8];
                         bool flip_x = bit(attributes, 4);
                         bool flip_y = bit(attributes, 5);
                         if (flip) {
                             x = 240 - x;
                             y = 240 - y;
                             flip_x = !flip_x;
                             flip_y = !flip_y;
                         }
                         for (const int tx : {x, flip ? x + 256 : x - 256}) {
                             drawgfx(bitmap, Machine->gfx[1], sprite[0] & 0x7f, attributes & 0x0f,
                                     flip_x, flip_y, tx, y, clip, DRAW_PEN, 15);
                         }
                     },
                     {.backwards = true});
}

void higemaru_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_render(bitmap, clip, character_layer);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

void higemaru_control_w(u32, u8 data) {
    if ((data & 0x7c) != 0) error_log_printf("c800 = %02x\n", data);
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 0));
    screen_flip_set(bit(data, 7));
}

// RST 10h in the middle of the frame, RST 08h at the vertical blank.
void higemaru_interrupt() {
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, cpu_getiloops() != 0 ? 0xd7 : 0xcf);
}

// clang-format off
constexpr MapRow<u8> higemaru_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_NOP},
    {0xc800, 0xc800, {},          higemaru_control_w},
    {0xc801, 0xc801, {},          AY8910_select_0_w},
    {0xc802, 0xc802, {},          AY8910_data_0_w},
    {0xc803, 0xc803, {},          AY8910_select_1_w},
    {0xc804, 0xc804, {},          AY8910_data_1_w},
    {0xd000, 0xd7ff, HANDLER_RAM, {higemaru_characters_w, &characters}},
    {0xd880, 0xd9ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

constexpr auto higemaru_map = join_maps(input_rows, higemaru_map_rows);

void construct_higemaru(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(higemaru_map)
        .vblank_irq(higemaru_interrupt, 2);
    set_screen(md);
    md.gfx_decode_list = higemaru_graphics;
    mdesc_set_palette(md, 32, 384, higemaru_palette_init);
    mdesc_set_video(md, higemaru_video_start, higemaru_video_update);
    mdesc_add_sound(md, "", two_ay8910);
}

// --- The games ----------------------------------------------------------------------------------

// The colour PROM, the characters' lookup PROM, and the sprites' from 288 on.
constexpr auto higemaru_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x2000),
                 rom_region(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
                 rom_region(REGION_TYPE_PROMS, 0x220), rom_load("", 0, 0x220)));

constexpr GameRecord games[] = {
    {"higemaru", "", "????", "higemaru", "Capcom", construct_higemaru, standard_ports,
     higemaru_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable higemaru_games{games};

}  // namespace vesk
