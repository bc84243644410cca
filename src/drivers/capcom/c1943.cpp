// Capcom's 1943 board: Gun.Smoke's, with a second background from the same map ROM beneath the
// first, sprites of two colours drawn between the two, and a flip of its own that turns the
// sprites and characters but never the backgrounds.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then colours 0x400 on

// All switches start off, so the picture is plain black until the program writes the registers.
struct {
    u8 scroll1_x[2]{};
    u8 scroll1_y = 0;
    u8 scroll2_x[2]{};
    // Bit 4 shows background 1, bit 5 background 2 and bit 6 the sprites.
    u8 layers = 0;  // background 1 and 2 and sprites on
    bool characters_on = false;
    bool flipped = false;
} video;

// The colour starts follow from the sizes: 32 codes of 4 pens end at 128, and each later set of 16
// codes of 16 pens adds 256, ending at 896.
constexpr GraphicsDecodeEntry c1943_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &tile32_4_layout, 128, 16},
    {REGION_TYPE_GFX3, 0, &tile32_4_layout, 384, 16},
    {REGION_TYPE_GFX4, 0, &tile16_4_layout, 640, 16},
};

// Background 1 lets its colour 0 through: the first entry of each of its codes is colour 0.
void c1943_palette_init(std::span<u8> palette, std::span<u16> colortable,
                        std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    // The count of 128 keeps the characters' row from running into background 1's entries.
    lookup_row(colortable, 0, prom, 768, 0x40, 128);
    // The grouped tables lie 512 bytes apart in the PROMs, at 1024, 1536 and 2048, and the last
    // ends with the region at 0xa00.
    grouped_lookup(colortable, 128, prom, 1024, 3, 0);
    // Has to follow the lookup above, which would otherwise overwrite the zeros. Code 2, for
    // example, clears entry 160. The size test keeps the writes inside a shorter table.
    for (u32 code = 0; code < 16 && colortable.size() > 128 + 16 * code; ++code) {
        colortable[128 + 16 * code] = 0;
    }
    grouped_lookup(colortable, 384, prom, 1536, 3, 0);
    grouped_lookup(colortable, 640, prom, 2048, 7, 0x80);
}

// No tilemaps are made: each frame is drawn straight from ROM and RAM, so the write handlers have
// nothing to mark dirty.
bool c1943_video_start() {
    start_state("1943_video", video, video.scroll1_x, video.scroll1_y, video.scroll2_x,
                video.layers, video.characters_on, video.flipped);
    return true;
}

// One handler serves both backgrounds' two-byte horizontal scrolls. The member is chosen by the
// pointer given in the memory map, and the offset is wrapped to stay within the array.
template <auto Member>
void scroll_w(u32 offset, u8 data) {
    wrapped(video.*Member, offset) = data;
}

// One byte is enough for the vertical scroll, and only background 1 has one.
void c1943_scroll1_y_w(u32, u8 data) { video.scroll1_y = data; }
void c1943_layers_w(u32, u8 data) { video.layers = data; }

// Colours 10 and 11 go beneath background 1, the others above it.
template <bool Beneath>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // Entries are 32 bytes apart though only the first four are read, so the 0x1000 bytes of
    // sprite RAM hold 128 sprites.
    walk_sprites<32>(std::span(spriteram, spriteram_size),
                     [&](auto sprite) {
                         const u8 attributes = sprite[1];
                         const u32 color = attributes & 0x0f;
                         // c1943_video_update calls both versions, and each skips what the other
                         // draws, so a sprite appears in exactly one pass.
                         if ((color == 10 || color == 11) != Beneath) return;
                         // Attribute bit 4 takes 256 off, letting a sprite stand partly beyond the
                         // left edge: 0xf8 becomes -8.
                         int x = sprite[3] - (bit(attributes, 4) ? 256 : 0);
                         int y = sprite[2];
                         // 240 is 256 less the sprite's 16 pixels, so a sprite at 0 lands against
                         // the opposite edge.
                         if (video.flipped) {
                             x = 240 - x;
                             y = 240 - y;
                         }
                         // Attribute bits 5 to 7 become code bits 8 to 10. Byte 0x12 with
                         // attributes 0x4a is tile 0x212 in colour 10, which belongs to the pass
                         // beneath. Pen 0 is transparent.
                         drawgfx(bitmap, Machine->gfx[3], sprite[0] + ((attributes & 0xe0u) << 3),
                                 color, video.flipped, video.flipped, x, y, clip, DRAW_PEN, 0);
                     },
                     {.backwards = true});
}

// Draws all 1024 cells afresh each time, which is why plain RAM is enough for the characters in
// the memory map.
void draw_characters(Bitmap* bitmap, const Rectangle* clip) {
    const bool turned = video.flipped;
    for (u32 cell = 0; cell < 0x400; ++cell) {
        const u8 colour = characters[cell + 0x400];
        // Cell 33 is column 1 of row 1, at 8, 8. Turned, it goes to 240, 240, since 248 is 256
        // less the cell's 8 pixels.
        const int x = int(cell % 32) * 8;
        const int y = int(cell / 32) * 8;
        // Transparency goes by the looked-up colour, not the pen, so any pen whose entry is 0x4f
        // lets the picture through. That colour lies in the range from 0x40 on that
        // c1943_palette_init gives the characters.
        drawgfx(bitmap, Machine->gfx[0], characters[cell] + ((colour & 0xe0u) << 3), colour & 0x1f,
                turned, turned, turned ? 248 - x : x, turned ? 248 - y : y, clip, DRAW_COLOR, 0x4f);
    }
}

constexpr RomBackground background1{};
// Its map is the upper half of the 0x10000-byte map region. It does not scroll vertically, so its
// caller passes 0.
constexpr RomBackground background2{
    .gfx_set = 2, .map_start = 0x8000, .rows = 8, .scrolls_y = false, .code_bit_8 = false};

void c1943_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Background 2 or a black fill goes down first, because background 1 lets colour 0 through and
    // would otherwise show the last frame there.
    if (bit(video.layers, 5)) {
        draw_rom_background(bitmap, clip, REGION_TYPE_GFX5, background2,
                            make_word(video.scroll2_x[1], video.scroll2_x[0]), 0);
    } else {
        bitmap_fill(bitmap, palette_black_pen(), clip);
    }
    // One bit governs both sprite passes, which have to stay on either side of background 1.
    const bool sprites_on = bit(video.layers, 6);
    if (sprites_on) draw_sprites<true>(bitmap, clip);
    if (bit(video.layers, 4)) {
        // DRAW_COLOR works with the zeros that c1943_palette_init puts in the table: pixels of
        // colour 0 leave the lower sprites and background 2 visible.
        draw_rom_background(bitmap, clip, REGION_TYPE_GFX5, background1,
                            make_word(video.scroll1_x[1], video.scroll1_x[0]), video.scroll1_y,
                            DRAW_COLOR);
    }
    if (sprites_on) draw_sprites<false>(bitmap, clip);
    if (video.characters_on) draw_characters(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

void c1943_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    // The bank number sits in bits 2 to 4, so multiplying by 0x1000 already gives 16 KB steps.
    // 0x04 selects 0x14000, and 0x1c selects 0x2c000, the last bank in the 0x30000 region.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x1cu) * 0x1000);
    // The flip is kept here and not passed to screen_flip_set; the sprite and character code
    // applies it by hand.
    video.flipped = bit(data, 6);
    video.characters_on = bit(data, 7);
}

// clang-format off
constexpr MapRow<u8> c1943_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                       HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,                     HANDLER_NOP},
    {0xc800, 0xc800, {},                                command_w<sound_command>},
    {0xc804, 0xc804, {},                                c1943_control_w},
    {0xc806, 0xc806, {},                                watchdog_kick_w},
    {0xc807, 0xc807, {},                                HANDLER_NOP},
    {0xd000, 0xd7ff, HANDLER_RAM,                       {HANDLER_RAM, &characters}},
    {0xd800, 0xd801, {},                                scroll_w<&decltype(video)::scroll1_x>},
    {0xd802, 0xd802, {},                                c1943_scroll1_y_w},
    {0xd803, 0xd804, {},                                scroll_w<&decltype(video)::scroll2_x>},
    {0xd806, 0xd806, {},                                c1943_layers_w},
    {0xe000, 0xefff, HANDLER_RAM,                       HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM,                       {HANDLER_RAM, &spriteram, &spriteram_size}},
};
// clang-format on

constexpr auto c1943_map = join_maps(input_rows, c1943_map_rows);

constexpr YM2203Interface c1943_ym2203{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {level_pair(15, 10), level_pair(15, 10)}};

// The table length of 896 is where the sprites' entries end, 640 + 256. It has to grow with
// c1943_graphics and c1943_palette_init.
void construct_1943(MachineDescription& md) {
    construct_prom_board(md, {.map = c1943_map,
                              .clock = 6'000'000,
                              .graphics = c1943_graphics,
                              .color_table_length = 896,
                              .palette_init = c1943_palette_init,
                              .video_start = c1943_video_start,
                              .video_update = c1943_video_update});
    add_two_ym2203_sound(md, c1943_ym2203);
}

// --- The games ----------------------------------------------------------------------------------

// The program's fixed half and its banks from 0x10000 on; the backgrounds' map last.
constexpr auto c1943_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("", 0, 0x8000),
         rom_continue(0x10000, 0x20000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x8000), rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x8000), rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x40000), rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x20000), rom_region(REGION_TYPE_GFX4, 0x40000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x40000), rom_region(REGION_TYPE_GFX5, 0x10000), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_PROMS, 0xa00), rom_load("", 0, 0xa00)));

// The no-cocktail flag goes with backgrounds that stay upright when video.flipped turns the rest.
constexpr GameRecord c1943{"1943",         "",         "????",
                           "1943",         "Capcom",   construct_1943,
                           standard_ports, c1943_roms, ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL};

// The parent comes first, and the clones take over its board, ports and ROM layout.
constexpr GameRecord games[] = {
    c1943,
    clone_of(c1943, "1943j", "1943j"),
    clone_of(c1943, "1943kai", "1943kai"),
};

}  // namespace

// The extern gives the const table external linkage, so that other sources can refer to it.
extern const GameTable c1943_games{games};

}  // namespace vesk
