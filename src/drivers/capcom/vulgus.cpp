// Capcom's Vulgus board: a Z80, a scrolling background of 16x16 tiles in four palette banks, 32
// sprites of up to four tiles stacked that wrap round the screen's side, a character layer on
// top, and a second Z80 with two AY-3-8910s behind a polled command latch.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then attributes 0x400 on
// Laid out like the characters: 0x400 codes, then 0x400 attributes.
MappedRam<u8> background;
MappedRam<u8> scroll_low;  // x and y
// The upper bytes for scroll_low, under the same indices.
MappedRam<u8> scroll_high;
Tilemap* character_layer;
Tilemap* background_layer;

// Kept within 0 to 3 by vulgus_palette_bank_w, as background_tile multiplies it without a check.
struct {
    u8 palette_bank = 0;
} video;

// Characters, the background in four banks of 64 colours, then the sprites.
void vulgus_palette_init(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    lookup_row(colortable, 0, prom, 768, 32);
    // The same PROM row is used four times, each time 64 colours further on: bank 2 fills the
    // table from 768 with colours based at 128.
    for (u32 bank = 0; bank < 4; ++bank) {
        lookup_row(colortable, 256 + 256 * bank, prom, 1280, u16(64 * bank));
    }
    // The sprites come last in the table but before the background in the PROMs. They end at 1536,
    // the length given in construct_vulgus.
    lookup_row(colortable, 1280, prom, 1024, 16);
}

// Bit 7 of the attributes is bit 8 of the code: 0x25 with attributes 0x80 is tile 0x125. The index
// must be below 0x400, or the attribute lookup would run past the RAM's 0x800 bytes.
u32 tile_code(const MappedRam<u8>& ram, u32 index) {
    return ram[index] + ((ram[index + 0x400] & 0x80u) << 1);
}

void character_tile(u32 index) {
    tile_info_set(0, tile_code(characters, index), characters[index + 0x400] & 0x3f);
}

void background_tile(u32 index) {
    const u8 attributes = background[index + 0x400];
    // Each bank is 32 tile colours of 8 pens, so attributes 0x1f in bank 3 select 31 + 96 = 127,
    // the last of the background's colours.
    tile_info_set(1, tile_code(background, index), (attributes & 0x1fu) + 32u * video.palette_bank,
                  tile_flips(bit(attributes, 5), bit(attributes, 6)));
}

bool vulgus_video_start() {
    start_state("vulgus_video", video, video.palette_bank);
    character_layer =
        tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_COLOR, 8, 8, 32, 32);
    background_layer =
        tilemap_new(background_tile, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    if (!character_layer || !background_layer) return false;
    // This is a colour after lookup, not a pen: characters are based at 32, so a PROM value of 15
    // gives 47 and is see-through, whichever pen it came from.
    tilemap_set_clear_pen(character_layer, 47);
    return true;
}

// The mask folds a code and its attributes onto one tile: offsets 0x012 and 0x412 both belong to
// tile 0x12.
constexpr auto& vulgus_characters_w = tile_ram_w<characters, character_layer, 0, 0x3ff>;
constexpr auto& vulgus_background_w = tile_ram_w<background, background_layer, 0, 0x3ff>;

void vulgus_palette_bank_w(u32, u8 data) {
    // Stores the new bank and compares the old one in one step. The bank is part of each tile's
    // colour, so a change must redraw the whole layer, while a repeated write costs nothing.
    if (std::exchange(video.palette_bank, data & 3) != (data & 3)) {
        tilemap_dirty_all(background_layer);
    }
}

// Heights of 1, 2, 4 and 4 tiles; each tile is drawn again 256 pixels on, to the left, where the
// line buffer wraps: on a flipped screen that is to the right, as the mirror of the upright wrap.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // Indexed by the top two bits of the attributes, giving the number of tiles beyond the first.
    constexpr int extra_tiles[] = {0, 1, 3, 3};
    const bool flip = screen_flipped_x;
    // An entry is code, attributes, y, x. Going backwards leaves earlier entries on top.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const u8 attributes = sprite[1];
                        int x = sprite[3];
                        int y = sprite[2];
                        if (flip) {
                            x = 240 - x;
                            y = 240 - y;
                        }
                        // Attributes 0x80 give tiles 3 down to 0, with consecutive codes, each 16
                        // pixels below the one before it in code.
                        for (int tile = extra_tiles[attributes >> 6]; tile >= 0; --tile) {
                            // On a flipped screen the stack grows upwards, since y itself has been
                            // mirrored.
                            const int ty = y + (flip ? -16 : 16) * tile;
                            // A sprite at x = 250 has its second copy at -6, which puts its last
                            // ten pixels at the left edge. Flipped, x is -10 and the copy is at
                            // 246.
                            for (const int tx : {x, flip ? x + 256 : x - 256}) {
                                drawgfx(bitmap, Machine->gfx[2], sprite[0] + u32(tile),
                                        attributes & 0x0f, flip, flip, tx, ty, clip, DRAW_PEN, 15);
                            }
                        }
                    },
                    {.backwards = true});
}

void vulgus_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    // Entry 1 of each pair is the horizontal scroll and entry 0 the vertical. The layer is 512
    // pixels a side, more than one byte can reach: high 0x01 and low 0x20 make 0x120.
    tilemap_set_row_xscroll(background_layer, 0, make_word(scroll_high[1], scroll_low[1]));
    tilemap_set_col_yscroll(background_layer, 0, make_word(scroll_high[0], scroll_low[0]));
    // The opaque background goes first, then the sprites, then the characters over both.
    tilemap_render(bitmap, clip, background_layer);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

// Bit 7 flips the screen, which the next frame picks up for both layers and the sprites.
void vulgus_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    screen_flip_set(bit(data, 7));
}

// clang-format off
constexpr MapRow<u8> vulgus_map_rows[] = {
    {0x0000, 0x9fff, HANDLER_ROM, HANDLER_NOP},
    {0xc800, 0xc800, {},          command_w<sound_command>},
    {0xc802, 0xc803, {},          {HANDLER_RAM, &scroll_low}},
    {0xc804, 0xc804, {},          vulgus_control_w},
    {0xc805, 0xc805, {},          vulgus_palette_bank_w},
    {0xc902, 0xc903, {},          {HANDLER_RAM, &scroll_high}},
    {0xcc00, 0xcc7f, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd000, 0xd7ff, HANDLER_RAM, {vulgus_characters_w, &characters}},
    {0xd800, 0xdfff, HANDLER_RAM, {vulgus_background_w, &background}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

constexpr auto vulgus_map = join_maps(input_rows, vulgus_map_rows);

// The main CPU is interrupted twice a frame. The table length must match what vulgus_palette_init
// fills: 256 for characters, 1024 for the background and 256 for sprites.
void construct_vulgus(MachineDescription& md) {
    construct_prom_board(md, {.map = vulgus_map,
                              .interrupt = two_rst_interrupts,
                              .interrupts_per_frame = 2,
                              .graphics = banked_background_graphics,
                              .color_table_length = 1536,
                              .palette_init = vulgus_palette_init,
                              .video_start = vulgus_video_start,
                              .video_update = vulgus_video_update});
    add_two_ay_sound(md, 8);
}

// --- The games ----------------------------------------------------------------------------------

constexpr auto vulgus_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0xa000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x2000),
                 rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x2000),
                 rom_region(REGION_TYPE_GFX2, 0xc000, REGIONFLAG_DISPOSE), rom_load("", 0, 0xc000),
                 rom_region(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_PROMS, 0x600), rom_load("", 0, 0x600)));

constexpr GameRecord vulgus{"vulgus",       "",          "????",
                            "vulgus",       "Capcom",    construct_vulgus,
                            standard_ports, vulgus_roms, ORIENT_ROT90};

// The clones override only the flags: their picture is turned by 270 degrees instead of 90, half a
// turn from the parent's.
constexpr GameRecord games[] = {
    vulgus,
    clone_of(vulgus, "vulgus2", "vulgus2", {.flags = ORIENT_ROT270}),
    clone_of(vulgus, "vulgusj", "vulgusj", {.flags = ORIENT_ROT270}),
};

}  // namespace

// Without extern, a const table at this scope couldn't be named from another source file.
extern const GameTable vulgus_games{games};

}  // namespace vesk
