// Capcom's Exed Exes board: a Z80, a background of 32x32 tiles and a foreground of 16x16 tiles
// both laid out by one map ROM, sprites from a RAM copied at the end of each frame, of which some
// stand behind the foreground, a character layer, and a second Z80 with an AY-3-8910 and two
// SN76496s.
#include "audio/psg/sn76496.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then colours 0x400 on
Tilemap* character_layer;

// In layers, bit 4 turns on the background, bit 5 the foreground and bit 6 the sprites. The
// characters' switch comes from another port, exedexes_control_w. start_state registers all three
// fields.
struct {
    u8 scrolls[6]{};  // foreground x, foreground y, background, each a little-endian word
    u8 layers = 0;    // background, foreground and sprites on
    bool characters_on = false;
} video;

// The order is the index that drawing uses: 0 characters, 1 background, 2 foreground, 3 sprites.
// Each set owns 256 entries of the colour table, and its base here has to match the row that
// exedexes_palette_init fills.
constexpr GraphicsDecodeEntry exedexes_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &tile32_4_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &tile16_4_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &tile16_4_layout, 768, 16},
};

// Fills the table's four rows of 256 from consecutive parts of the PROMs, beginning at byte 768.
void exedexes_palette_init(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    lookup_row(colortable, 0, prom, 768, 0xc0);
    lookup_row(colortable, 256, prom, 1024, 0);
    lookup_row(colortable, 512, prom, 1280, 0x40);
    grouped_lookup(colortable, 768, prom, 1536, 7, 0x80);
}

// Bit 7 of the colour byte is the ninth bit of the code: code 0x12 with colour 0x85 is tile 0x112
// in colour 5.
void character_tile(u32 index) {
    const u8 colour = characters[index + 0x400];
    tile_info_set(0, characters[index] + ((colour & 0x80u) << 1), colour & 0x3f);
}

bool exedexes_video_start() {
    start_state("exedexes_video", video, video.scrolls, video.layers, video.characters_on);
    character_layer =
        tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_COLOR, 8, 8, 32, 32);
    if (!character_layer) return false;
    tilemap_set_clear_pen(character_layer, 0xcf);
    return true;
}

constexpr auto& exedexes_characters_w = tile_ram_w<characters, character_layer, 0, 0x3ff>;

// The argument counts words, 0 to 2, in the order of the scrolls field; scroll(2) joins bytes 4
// and 5, so bytes 0x34, 0x12 give 0x1234.
u16 scroll(int word) { return make_word(video.scrolls[2 * word + 1], video.scrolls[2 * word]); }

void exedexes_scroll_w(u32 offset, u8 data) { wrapped(video.scrolls, offset) = data; }
void exedexes_layers_w(u32, u8 data) { video.layers = data; }

// Scrolls in x only. Nine columns are drawn because a scroll that is not a multiple of 32 leaves
// part of a tile at both edges. Opaque tiles replace whatever the bitmap held, so the caller does
// no fill first.
void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX5);
    if (map.empty()) return;
    const u32 s = scroll(2);
    for (u32 c = 0; c < 9; ++c) {
        for (u32 r = 0; r < 8; ++r) {
            const u32 x = s + 32 * c;
            // The map has 0x80 bytes for each 256 pixels of x: 64 tiles in rows of eight, then
            // their 64 colours at 0x40. With s = 0x125, c = 1 and r = 2, x is 0x145 and the offset
            // is 2 + 0x10 + 0x80 = 0x92, so the tile comes from 0x4092, its colour from 0x40d2,
            // and it is drawn at (27, 64).
            const u32 offset = ((x & 0xe0) >> 5) + ((32 * r & 0xe0) >> 2) + ((x & 0x3f00) >> 1);
            const u8 tile = wrapped(map, 0x4000 + offset);
            drawgfx(bitmap, Machine->gfx[1], tile & 0x3f, wrapped(map, 0x4040 + offset),
                    bit(tile, 6), bit(tile, 7), int(32 * c) - int(s & 0x1f), int(32 * r), clip,
                    DRAW_OPAQUE);
        }
    }
}

// Scrolls both ways over a plane of 2048x2048 pixels. Pen 0 is transparent, so the background and
// the sprites behind show through.
void draw_foreground(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX5);
    if (map.empty()) return;
    for (u32 c = 0; c < 17; ++c) {
        for (u32 r = 0; r < 16; ++r) {
            const u32 x = scroll(0) + 16 * c;
            const u32 y = scroll(1) + 16 * r;
            // The map is made of pages of 16x16 tiles, eight across and eight down. For x = 0x125
            // and y = 0x230 the offset is 2 + 0x30 + 0x100 + 0x1000 = 0x1132. The largest is
            // 0x3fff, just below the background's part of the same ROM.
            const u32 offset = ((x & 0xf0) >> 4) + (y & 0xf0) + (x & 0x700) + ((y & 0x700) << 3);
            drawgfx(bitmap, Machine->gfx[2], wrapped(map, offset), 0, false, false,
                    int(16 * c) - int(x & 0x0f), int(16 * r) - int(y & 0x0f), clip, DRAW_PEN, 0);
        }
    }
}

// Bit 6 of the attributes puts a sprite behind the foreground.
template <bool Behind>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // Entries are 32 bytes apart, of which the first four are used: code, attributes, y and x.
    // Walking backwards draws the first entry last, so it ends up on top where sprites overlap.
    // The list is the copy made at the end of a frame, not the RAM that the CPU is writing.
    walk_sprites<32>(std::span(buffered_spriteram, spriteram_size),
                     [&](auto sprite) {
                         const u8 attributes = sprite[1];
                         if (bit(attributes, 6) != Behind) return;
                         // Bit 7 lets a sprite slide off the left edge: an x of 0xf8 becomes -8.
                         const int x = sprite[3] - (bit(attributes, 7) ? 256 : 0);
                         drawgfx(bitmap, Machine->gfx[3], sprite[0], attributes & 0x0f,
                                 bit(attributes, 4), bit(attributes, 5), x, sprite[2], clip,
                                 DRAW_PEN, 0);
                     },
                     {.backwards = true});
}

// The order of the calls is the stacking, from back to front. Sprites go in two passes around the
// foreground, each taking the entries whose bit 6 fits it.
void exedexes_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (bit(video.layers, 4)) {
        draw_background(bitmap, clip);
    } else {
        // With the background off nothing else covers the whole clip, so it is filled to remove
        // the previous frame.
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    const bool sprites_on = bit(video.layers, 6);
    if (sprites_on) draw_sprites<true>(bitmap, clip);
    if (bit(video.layers, 5)) draw_foreground(bitmap, clip);
    if (sprites_on) draw_sprites<false>(bitmap, clip);
    if (video.characters_on) tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

// Bits 0 and 1 drive the coin counters; bit 7 shows the character layer.
void exedexes_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    video.characters_on = bit(data, 7);
}

// clang-format off
constexpr MapRow<u8> exedexes_map_rows[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_NOP},
    {0xc800, 0xc800, {},          command_w<sound_command>},
    {0xc804, 0xc804, {},          exedexes_control_w},
    {0xc806, 0xc806, {},          HANDLER_NOP},
    {0xd000, 0xd7ff, HANDLER_RAM, {exedexes_characters_w, &characters}},
    {0xd800, 0xd805, {},          exedexes_scroll_w},
    {0xd807, 0xd807, {},          exedexes_layers_w},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
};
// clang-format on

constexpr auto exedexes_map = join_maps(input_rows, exedexes_map_rows);

// clang-format off
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_NOP},
    {0x4000, 0x47ff, HANDLER_RAM,   HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r, {}},
    {0x8000, 0x8000, {},            AY8910_select_0_w},
    {0x8001, 0x8001, {},            AY8910_data_0_w},
    {0x8002, 0x8002, {},            SN76496_command_0_w},
    {0x8003, 0x8003, {},            SN76496_command_1_w},
};
// clang-format on

constexpr AY8910Interface exedexes_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {10, 10}};
constexpr SN76496Interface exedexes_sn76496{
    .num = 2, .baseclock = {3'000'000, 3'000'000}, .mixing_level = {36, 36}};

void construct_exedexes(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(exedexes_map)
        .vblank_irq(two_rst_interrupts, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    set_screen(md);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    // draw_sprites reads only the buffered list, so without this copy it would not follow the
    // program's writes.
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = exedexes_graphics;
    // 256 colours, and a table of 1024 entries: one row of 256 for each of the four graphics sets.
    mdesc_set_palette(md, 256, 1024, exedexes_palette_init);
    mdesc_set_video(md, exedexes_video_start, exedexes_video_update);
    mdesc_add_sound(md, "ay", exedexes_ay8910);
    mdesc_add_sound(md, "sn", exedexes_sn76496);
}

// --- The games ----------------------------------------------------------------------------------

constexpr auto exedexes_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0xc000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x4000),
                 rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x2000),
                 rom_region(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_GFX4, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_GFX5, 0x8000), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_PROMS, 0x800), rom_load("", 0, 0x800)));

// The monitor is turned, so x in the drawing code runs along the height of the picture that the
// player sees.
constexpr GameRecord exedexes{
    "exedexes",    "",           "????", "exedexes", "Capcom", construct_exedexes, standard_ports,
    exedexes_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    exedexes,
    clone_of(exedexes, "savgbees", "savgbees"),
};

}  // namespace

// A const at namespace scope has internal linkage by default; extern lets other source files refer
// to the table.
extern const GameTable exedexes_games{games};

}  // namespace vesk
