// Capcom's 1942 board: a Z80 with banked ROM, a scrolling background of 16x16 tiles in four
// palette banks, 32 sprites of up to four tiles stacked, a character layer on top, and a second
// Z80 with two AY-3-8910s behind a polled command latch.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// Index of the sound Z80, needed by c1942_control_w for its reset line.
constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then attributes 0x400 on
// 32 columns of 32 bytes make 0x400 bytes, which is the size of the mapped window.
MappedRam<u8> background;  // per column 16 codes, then their 16 attributes
Tilemap* character_layer;
Tilemap* background_layer;

// Both fields are set by write handlers, but the palette bank is also built into each decoded
// background tile, so changing it takes more than a store.
struct {
    u8 scroll[2]{};
    u8 palette_bank = 0;
} video;

// Characters, then the background in four banks of 16 colours, then the sprites.
void c1942_palette_init(std::span<u8> palette, std::span<u16> colortable,
                        std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    // Character entries are looked up from PROM offset 768 and moved up to palette entry 128.
    lookup_row(colortable, 0, prom, 768, 128);
    for (u32 bank = 0; bank < 4; ++bank) {
        // All four banks read the same 256 PROM bytes at 1024 and differ only in the amount added:
        // 0, 16, 32 or 48.
        lookup_row(colortable, 256 + 256 * bank, prom, 1024, u16(16 * bank));
    }
    // Sprites use palette entries from 64 on. Their 256 table entries end at 1536, the length
    // given in construct_1942.
    lookup_row(colortable, 1280, prom, 1280, 64);
}

// Attribute bit 7 becomes bit 8 of the code: 0x24 with attributes 0x83 is tile 0x124 in colour 3.
void character_tile(u32 index) {
    const u8 attributes = characters[index + 0x400];
    tile_info_set(0, characters[index] + ((attributes & 0x80u) << 1), attributes & 0x3f);
}

// Skips the 16 attribute bytes after each column's codes by doubling the column part. Tile 0x13,
// column 1 and row 3, has its code at 0x23 and its attributes at 0x33.
u32 background_offset(u32 tile) { return (tile & 0x0f) | ((tile & 0x1f0) << 1); }

void background_tile(u32 index) {
    const u32 offset = background_offset(index);
    const u8 attributes = background[offset + 16];
    // Each palette bank covers 32 colour codes, matching the 256-entry steps in
    // c1942_palette_init. Attributes 0x05 in bank 2 give colour 2 * 32 + 5 = 69.
    tile_info_set(1, background[offset] + ((attributes & 0x80u) << 1),
                  (attributes & 0x1fu) + 32u * video.palette_bank,
                  tile_flips(bit(attributes, 5), bit(attributes, 6)));
}

bool c1942_video_start() {
    start_state("1942_video", video, video.scroll, video.palette_bank);
    character_layer = tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // Numbering by columns puts the row in the low four bits of the index, which background_offset
    // relies on. The layer is 512 pixels wide and 256 high.
    background_layer =
        tilemap_new(background_tile, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 16);
    if (!character_layer || !background_layer) return false;
    tilemap_set_clear_pen(character_layer, 0);
    return true;
}

// Tiles are redrawn only when marked dirty, so a write that changes nothing returns early. The
// mask sends a code and its attribute byte to the same tile.
void c1942_characters_w(u32 offset, u8 data) {
    if (characters[offset] == data) return;
    characters[offset] = data;
    tilemap_dirty_tile(character_layer, offset & 0x3ff);
}

void c1942_background_w(u32 offset, u8 data) {
    if (background[offset] == data) return;
    background[offset] = data;
    // The inverse of background_offset, dropping the bit that tells codes from attributes: offsets
    // 0x23 and 0x33 both give tile 0x13.
    tilemap_dirty_tile(background_layer, (offset & 0x0f) | ((offset >> 1) & 0x1f0));
}

void c1942_scroll_w(u32 offset, u8 data) { wrapped(video.scroll, offset) = data; }

void c1942_palette_bank_w(u32, u8 data) {
    // The exchange stores the new bank and returns the old one, so the whole layer is decoded
    // again only on a real change.
    if (std::exchange(video.palette_bank, data & 3) != (data & 3)) {
        tilemap_dirty_all(background_layer);
    }
}

// Heights of 1, 2, 4 and 4 tiles, stacked downwards from the sprite's place.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // Indexed by the top two attribute bits, this is the number of tiles beyond the first, and so
    // the highest tile offset in the loop below.
    constexpr int extra_tiles[] = {0, 1, 3, 3};
    const bool flip = screen_flipped_x;
    // The window at 0xcc00 has 0x80 bytes, four to each of 32 sprites. Walking backwards leaves
    // the earlier entries on top.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const u8 attributes = sprite[1];
                        // The nine-bit code is scattered: byte 0 gives bits 0 to 6, attribute bit
                        // 5 gives bit 7, and bit 7 of byte 0 gives bit 8. 0x85 with attributes
                        // 0x20 makes 0x185.
                        const u32 code = (sprite[0] & 0x7fu) + ((attributes & 0x20u) << 2) +
                                         ((sprite[0] & 0x80u) << 1);
                        // Attribute bit 4 moves the sprite left by 256, so 0xf8 becomes -8 and the
                        // sprite is cut by the left edge.
                        int x = sprite[3] - (bit(attributes, 4) ? 256 : 0);
                        int y = sprite[2];
                        if (flip) {
                            x = 240 - x;
                            y = 240 - y;
                        }
                        for (int tile = extra_tiles[attributes >> 6]; tile >= 0; --tile) {
                            // On a turned screen the stack has to grow upwards. With y at 100, the
                            // second tile is drawn at 116 upright and at 140 - 16 = 124 turned,
                            // its mirror place.
                            drawgfx(bitmap, Machine->gfx[2], code + u32(tile), attributes & 0x0f,
                                    flip, flip, x, y + (flip ? -16 : 16) * tile, clip, DRAW_PEN,
                                    15);
                        }
                    },
                    {.backwards = true});
}

void c1942_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background_layer, 0, make_word(video.scroll[1], video.scroll[0]));
    // The background is opaque and covers the previous frame, so no fill comes before it, and it
    // has to be drawn first.
    tilemap_render(bitmap, clip, background_layer);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

void c1942_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    // The sound Z80 is held in reset for as long as bit 4 stays set.
    cpu_drive_reset_line(sound_cpu, bit(data, 4) ? LINE_ASSERT : LINE_CLEAR);
    screen_flip_set(bit(data, 7));
}

void c1942_bank_w(u32, u8 data) {
    // Two bits choose a 16 KB bank: 0 starts at 0x10000 and 3 at 0x1c000, the last one to fit the
    // 0x20000 region.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 3u) * 0x4000);
}

// clang-format off
constexpr MapRow<u8> c1942_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc800, 0xc800, {},            command_w<sound_command>},
    {0xc802, 0xc803, {},            c1942_scroll_w},
    {0xc804, 0xc804, {},            c1942_control_w},
    {0xc805, 0xc805, {},            c1942_palette_bank_w},
    {0xc806, 0xc806, {},            c1942_bank_w},
    {0xcc00, 0xcc7f, {},            {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd000, 0xd7ff, HANDLER_RAM,   {c1942_characters_w, &characters}},
    {0xd800, 0xdbff, HANDLER_RAM,   {c1942_background_w, &background}},
    {0xe000, 0xefff, HANDLER_RAM,   HANDLER_RAM},
};
// clang-format on

constexpr auto c1942_map = join_maps(input_rows, c1942_map_rows);

// The colour table length has to cover what c1942_palette_init fills: 256 character, 1024
// background and 256 sprite entries.
void construct_1942(MachineDescription& md) {
    construct_prom_board(md, {.map = c1942_map,
                              .interrupt = two_rst_interrupts,
                              .interrupts_per_frame = 2,
                              .graphics = banked_background_graphics,
                              .color_table_length = 1536,
                              .palette_init = c1942_palette_init,
                              .video_start = c1942_video_start,
                              .video_update = c1942_video_update});
    add_two_ay_sound(md, 4);
}

// --- The games ----------------------------------------------------------------------------------

// The program's fixed half, then its four banks from 0x10000 on.
constexpr auto c1942_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0, 0x8000),
         rom_continue(0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x4000), rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x2000), rom_region(REGION_TYPE_GFX2, 0xc000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0xc000), rom_region(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x10000), rom_region(REGION_TYPE_PROMS, 0x600), rom_load("", 0, 0x600)));

constexpr GameRecord c1942{"1942",         "",         "????",
                           "1942",         "Capcom",   construct_1942,
                           standard_ports, c1942_roms, ORIENT_ROT270};

// The clones are derived from the first record and differ in the names given here.
constexpr GameRecord games[] = {
    c1942,
    clone_of(c1942, "1942a", "1942a"),
    clone_of(c1942, "1942b", "1942b"),
};

}  // namespace

// Without extern the const table would be private to this source.
extern const GameTable c1942_games{games};

}  // namespace vesk
