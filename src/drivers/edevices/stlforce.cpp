// Electronic Devices' Steel Force board: a 68000 with three scrolling layers of 16x16 tiles, a
// fixed text layer of 8x8 tiles cut from the same ROMs, a plain list of 16x16 sprites, and an OKI
// M6295 that the 68000 drives itself.
#include "audio/pcm/okim6295.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// A cell: bits 13-15 the colour within the layer's group, bits 0-11 the tile within its range.
MappedRam<u16> background_ram;
// Each of the three scrolling layers has 0x800 bytes, which is 64 x 16 cells of one word.
MappedRam<u16> middle_low_ram;
MappedRam<u16> middle_high_ram;
// 0x1000 bytes, for 64 x 32 cells.
MappedRam<u16> text_ram;
MappedRam<u16> background_scroll;  // only the first word of each counts: the x scroll
MappedRam<u16> middle_low_scroll;
MappedRam<u16> middle_high_scroll;
// Indexed by the y_register argument of scroll_layer.
MappedRam<u16> video_attributes;  // words 1 to 3: the y scrolls of the three layers
MappedRam<u16> sprite_ram;

// Null until stlforce_video_start sets them.
Tilemap* background;
Tilemap* middle_low;
Tilemap* middle_high;
Tilemap* text;

// One body serves all four layers; the template arguments pick the graphics set and the start of
// the layer's tiles and colours. Each layer owns eight colours, since cell >> 13 gives 0-7. In the
// lower middle layer a cell of 0x6123 gives tile 0x1000 + 0x123 = 0x1123 and colour 8 + 3 = 11.
// Bit 12 is ignored.
template <MappedRam<u16>& Ram, int GfxSet, u32 FirstTile, u32 FirstColour>
void layer_tile(u32 index) {
    const u16 cell = Ram[index];
    tile_info_set(GfxSet, FirstTile + (cell & 0x0fffu), FirstColour + (cell >> 13));
}

bool stlforce_video_start() {
    constexpr u32 pen = TILEMAP_TYPE_PEN;
    // The scrolling layers number their cells down the columns, so with 16 rows cell 17 is the
    // second cell of the second column. The text layer runs along its rows, and its cell 64 starts
    // the second row.
    background = tilemap_new(layer_tile<background_ram, 0, 0x0000, 0>, tilemap_map_cols,
                             TILEMAP_TYPE_OPAQUE, 16, 16, 64, 16);
    middle_low = tilemap_new(layer_tile<middle_low_ram, 0, 0x1000, 8>, tilemap_map_cols, pen, 16,
                             16, 64, 16);
    middle_high = tilemap_new(layer_tile<middle_high_ram, 0, 0x2000, 16>, tilemap_map_cols, pen, 16,
                              16, 64, 16);
    // Text tile 0xc000 is a quarter of 16x16 tile 0x3000, just past the range of the upper middle
    // layer, which ends at 0x2fff.
    text = tilemap_new(layer_tile<text_ram, 1, 0xc000, 24>, tilemap_map_rows, pen, 8, 8, 64, 32);
    // Must come before the loop, which uses the tilemaps. The background is absent from the loop
    // because it is opaque and has no clear pen.
    if (!background || !middle_low || !middle_high || !text) return false;
    for (Tilemap* layer : {middle_low, middle_high, text}) tilemap_set_clear_pen(layer, 0);
    return true;
}

// With one word a cell, the word offset of a write is the cell number itself, so these take no
// third argument.
constexpr auto& stlforce_bg_videoram_w = whole_word_tile_ram_w<background_ram, background>;
constexpr auto& stlforce_mlow_videoram_w = whole_word_tile_ram_w<middle_low_ram, middle_low>;
constexpr auto& stlforce_mhigh_videoram_w = whole_word_tile_ram_w<middle_high_ram, middle_high>;
constexpr auto& stlforce_tx_videoram_w = whole_word_tile_ram_w<text_ram, text>;

// Only x gets an offset: a scroll word of 0x10 is passed on as 24, while the y word goes through
// as it stands.
void scroll_layer(Tilemap* layer, const MappedRam<u16>& x_scroll, u32 y_register) {
    tilemap_set_row_xscroll(layer, 0, x_scroll[0] + 8);
    tilemap_set_col_yscroll(layer, 0, video_attributes[y_register]);
}

// Word 0 bits 0-8 place the sprite 512 lines up from the bottom of the list's space; word 1 is
// its colour, word 2 its tile and word 3 its x. Later entries cover earlier ones.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        drawgfx(bitmap, Machine->gfx[2], sprite[2] & 0x1fffu, 0x40 + (sprite[1] & 0x0fu), false,
                false, sprite[3] & 0x3ff, 512 - (sprite[0] & 0x1ff), clip, DRAW_PEN, 0);
    });
}

// The scroll words are plain RAM with no write handler, so they are read here at each update. The
// opaque background has to be drawn first; the sprites cover all three scrolling layers, and the
// text covers the sprites. The text layer is given no scroll.
void stlforce_video_update(Bitmap* bitmap, const Rectangle* clip) {
    scroll_layer(background, background_scroll, 1);
    scroll_layer(middle_low, middle_low_scroll, 2);
    scroll_layer(middle_high, middle_high_scroll, 3);
    tilemap_render(bitmap, clip, background);
    tilemap_render(bitmap, clip, middle_low);
    tilemap_render(bitmap, clip, middle_high);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text);
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> stlforce_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x1007ff, HANDLER_RAM,      {stlforce_bg_videoram_w, &background_ram}},
    {0x100800, 0x100fff, HANDLER_RAM,      {stlforce_mlow_videoram_w, &middle_low_ram}},
    {0x101000, 0x1017ff, HANDLER_RAM,      {stlforce_mhigh_videoram_w, &middle_high_ram}},
    {0x101800, 0x1027ff, HANDLER_RAM,      {stlforce_tx_videoram_w, &text_ram}},
    {0x102800, 0x102fff, HANDLER_RAM,      HANDLER_RAM},
    {0x103000, 0x1033ff, HANDLER_RAM,      {HANDLER_RAM, &background_scroll}},
    {0x103400, 0x1037ff, HANDLER_RAM,      {HANDLER_RAM, &middle_low_scroll}},
    {0x103800, 0x103bff, HANDLER_RAM,      {HANDLER_RAM, &middle_high_scroll}},
    {0x103c00, 0x103fff, HANDLER_RAM,      {HANDLER_RAM, &video_attributes}},
    {0x104000, 0x104fff, HANDLER_RAM,      {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x105000, 0x107fff, HANDLER_RAM,      HANDLER_RAM},
    {0x108000, 0x108fff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x109000, 0x11ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x400000, 0x400001, in_port_0_word_r, {}},
    {0x400002, 0x400003, in_port_1_word_r, {}},
    {0x410000, 0x410001, {},               OKIM6295_data_0_lsb_w},
};
// clang-format on

constexpr GraphicsLayout tile_layout{.width = 16,
                                     .height = 16,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = steps(12, 4, -4).repeated(2, 16).repeated(2, 512),
                                     .y_offset = steps(0, 16, 32),
                                     .element_increment = 1024};

// The same bytes in quarters: 8x8 tile n is the quarter n mod 4 of 16x16 tile n / 4.
constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = steps(12, 4, -4).repeated(2, 16),
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

// Each plane fills a quarter of the region, at 32 bytes a tile. The offsets run downwards, so the
// leftmost pixel is bit 135, the last bit of byte 16, and the right half of the row comes from
// byte 0. A quarter of 0x40000 bytes holds 0x2000 tiles, which matches the 0x1fff mask in
// draw_sprites.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(135, 8, -1) + steps(7, 8, -1),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// The order gives the set numbers: 0 for the scrolling layers, 1 for text, 2 for sprites. The
// first region is decoded twice, once for each tile size. Every set starts at palette entry 0, so
// colour c means entries 16c to 16c + 15 in all of them, and the layers and sprites are kept apart
// by their colour numbers alone.
constexpr GraphicsDecodeEntry stlforce_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 256},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 256},
};

// Fed by the 68000 through the low byte of the word at 0x410000; there is no command latch between
// them.
constexpr OKIM6295Interface stlforce_okim6295{
    .num = 1, .frequency = {8500}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {47}};

void construct_stlforce(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(stlforce_map)
        .vblank_irq(gen_irq4_hold);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {8, 375, 8, 239});
    md.gfx_decode_list = stlforce_graphics;
    // One entry for each word of palette RAM: 0x1000 bytes at 0x104000 make 2048.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, stlforce_video_start, stlforce_video_update);
    mdesc_add_sound(md, "", stlforce_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player(int n, int shift) {
    // The shift places a player in the low byte (0) or the high byte (8) of the one port they
    // share: player 2's first button is 0x10 << 8 = 0x1000. The casts are needed because a shift
    // yields an int, which braces will not narrow to u16 on their own.
    return join(joystick_8way(n, {.up = u16(0x01 << shift),
                                  .down = u16(0x02 << shift),
                                  .left = u16(0x04 << shift),
                                  .right = u16(0x08 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)}));
}

// clang-format off
constexpr auto stlforce_ports = join(
    port(player(1, 0), active_low(0x0080, IPT_START1), player(2, 8),
         active_low(0x8000, IPT_START2)),
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_high(0x0004, IPT_UNUSED), service_mode(0x0008),
         active_high(0x0010, IPT_UNKNOWN), active_low(0xffe0, IPT_UNUSED)));

// The two code images fill only the first 0x40000 bytes of their region, which is just the range
// stlforce_map shows the 68000. The sprite images must keep their order, since sprite_layout takes
// one plane from each quarter of the region.
constexpr auto stlforce_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0, 0x20000, {"stlforce.104", "stlforce.105"}),
    rom_image(REGION_TYPE_SOUND1, "stlforce.u1", 0x80000),
    rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
    rom_interleaved(0x000000, 0x80000, {"stlforce.u28", "stlforce.u27"}),
    rom_interleaved(0x100000, 0x80000, {"stlforce.u30", "stlforce.u29"}),
    rom_region_series(REGION_TYPE_GFX2, 0x100000,
                      {"stlforce.u36", "stlforce.u31", "stlforce.u32", "stlforce.u33"},
                      REGIONFLAG_DISPOSE));
// clang-format on

constexpr GameRecord games[] = {
    {"stlforce", "", "1994", "Steel Force", "Electronic Devices (Italy) / Ecogames S.L. (Spain)",
     construct_stlforce, stlforce_ports, stlforce_roms, ORIENT_ROT0},
};

}  // namespace

// Without extern this const object would be private to its source file.
extern const GameTable stlforce_games{games};

}  // namespace vesk
