// Capcom's Gun.Smoke board: a Z80 with banked ROM, a background of 32x32 tiles laid out by a map
// ROM, sprites in banks, a character layer, and a second Z80 with two YM2203s. Each layer can be
// switched off.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then colours 0x400 on

struct {
    u8 scroll_x[2]{};
    u8 scroll_y = 0;
    u8 layers = 0;  // sprite bank, background and sprites on
    bool characters_on = false;
} video;

constexpr GraphicsDecodeEntry gunsmoke_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &tile32_4_layout, 128, 16},
    {REGION_TYPE_GFX3, 0, &tile16_4_layout, 384, 16},
};

void gunsmoke_palette_init(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    lookup_row(colortable, 0, prom, 768, 0x40, 128);
    grouped_lookup(colortable, 128, prom, 1024, 3, 0);
    grouped_lookup(colortable, 384, prom, 1536, 7, 0x80);
}

bool gunsmoke_video_start() {
    start_state("gunsmoke_video", video, video.scroll_x, video.scroll_y, video.layers,
                video.characters_on);
    return true;
}

void gunsmoke_scroll_x_w(u32 offset, u8 data) { wrapped(video.scroll_x, offset) = data; }
void gunsmoke_scroll_y_w(u32, u8 data) { video.scroll_y = data; }
void gunsmoke_layers_w(u32, u8 data) { video.layers = data; }

// The sprite bank register stands in for bank 3. Flip X is the flipped screen's alone.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    walk_sprites<32>(
        std::span(spriteram, spriteram_size),
        [&](auto sprite) {
            const u8 attributes = sprite[1];
            u32 bank = attributes >> 6;
            if (bank == 3) bank += bits(video.layers, 0, 3);
            const int x = sprite[3] - (bit(attributes, 5) ? 256 : 0);
            const SpritePlace place = turned({x, sprite[2], false, bit(attributes, 4)}, flip);
            drawgfx(bitmap, Machine->gfx[2], sprite[0] + 256 * bank, attributes & 0x0f,
                    place.flip_x, place.flip_y, place.x, place.y, clip, DRAW_PEN, 0);
        },
        {.backwards = true});
}

// The characters' ROM holds them turned half round: each is drawn turned in its own cell unless
// the screen is flipped, which moves it to the mirrored cell the right way round.
void draw_characters(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    for (u32 cell = 0; cell < 0x400; ++cell) {
        const u8 colour = characters[cell + 0x400];
        const int x = int(cell % 32) * 8;
        const int y = int(cell / 32) * 8;
        drawgfx(bitmap, Machine->gfx[0], characters[cell] + ((colour & 0xc0u) << 2), colour & 0x1f,
                !flip, !flip, flip ? 248 - x : x, flip ? 248 - y : y, clip, DRAW_COLOR, 0x4f);
    }
}

constexpr RomBackground gunsmoke_background{.mirrored = true};

void gunsmoke_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (bit(video.layers, 4)) {
        draw_rom_background(bitmap, clip, REGION_TYPE_GFX4, gunsmoke_background,
                            make_word(video.scroll_x[1], video.scroll_x[0]), video.scroll_y);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    if (bit(video.layers, 5)) draw_sprites(bitmap, clip);
    if (video.characters_on) draw_characters(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

void gunsmoke_control_w(u32, u8 data) {
    coin_counter_update(1, bit(data, 0));
    coin_counter_update(0, bit(data, 1));
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x0cu) * 0x1000);
    screen_flip_set(bit(data, 6));
    video.characters_on = bit(data, 7);
}

// Three bytes that the program checks, as the board reads them.
u8 gunsmoke_protection_r(u32 offset) { return offset == 0 ? 0xff : 0x00; }

// clang-format off
constexpr MapRow<u8> gunsmoke_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,           HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,         HANDLER_NOP},
    {0xc4c9, 0xc4cb, gunsmoke_protection_r, {}},
    {0xc800, 0xc800, {},                    command_w<sound_command>},
    {0xc804, 0xc804, {},                    gunsmoke_control_w},
    {0xc806, 0xc806, {},                    HANDLER_NOP},
    {0xd000, 0xd7ff, HANDLER_RAM,           {HANDLER_RAM, &characters}},
    {0xd800, 0xd801, {},                    gunsmoke_scroll_x_w},
    {0xd802, 0xd802, {},                    gunsmoke_scroll_y_w},
    {0xd806, 0xd806, {},                    gunsmoke_layers_w},
    {0xe000, 0xefff, HANDLER_RAM,           HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
};
// clang-format on

constexpr auto gunsmoke_map = join_maps(input_rows, gunsmoke_map_rows);

constexpr YM2203Interface gunsmoke_ym2203{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {level_pair(22, 14), level_pair(22, 14)}};

void construct_gunsmoke(MachineDescription& md) {
    construct_prom_board(md, {.map = gunsmoke_map,
                              .graphics = gunsmoke_graphics,
                              .color_table_length = 640,
                              .palette_init = gunsmoke_palette_init,
                              .video_start = gunsmoke_video_start,
                              .video_update = gunsmoke_video_update});
    add_two_ym2203_sound(md, gunsmoke_ym2203);
}

// --- The games ----------------------------------------------------------------------------------

// The program's fixed half and its banks from 0x10000 on; the background's map last.
constexpr auto gunsmoke_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0, 0x8000),
         rom_continue(0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x8000), rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x4000), rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x40000), rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x40000), rom_region(REGION_TYPE_GFX4, 0x8000), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_PROMS, 0x800), rom_load("", 0, 0x800)));

constexpr GameRecord gunsmoke{
    "gunsmoke",    "",           "????", "gunsmoke", "Capcom", construct_gunsmoke, standard_ports,
    gunsmoke_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    gunsmoke,
    clone_of(gunsmoke, "gunsmrom", "gunsmrom"),
    clone_of(gunsmoke, "gunsmoka", "gunsmoka"),
    clone_of(gunsmoke, "gunsmokj", "gunsmokj"),
};

}  // namespace

extern const GameTable gunsmoke_games{games};

}  // namespace vesk
