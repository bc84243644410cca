// Playmark's two 68000 boards. Big Twin lays a 16 x 16 tile layer, sprites of 32 x 32 and a text
// layer over a scrollable 512 x 512 bitmap of one word a pixel; World Beach Volley has two layers
// of 16 x 16 tiles, sprites of 5 bits a pixel, a text layer, four players and a serial EEPROM. On
// both the OKI M6295 is played by a microcontroller that is not run, so they are silent.
#include "audio/pcm/okim6295.h"
#include "devices/eeprom.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/palette.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// Two boards are described here: their memory maps, graphics layouts, inputs and game records,
// with the handlers and drawing code these need. As the program writes, the handlers in the maps
// update tile RAM, palette, coin counters and EEPROM; a screen_draw function then reads the scroll
// registers and paints the layers from back to front, with the sprites just under the text. The
// RAM views and layers below serve whichever board is running, so its video_open function has to
// create the layers before anything draws them. Palette entries from 0x100 on colour Big Twin's
// bitmap.
constexpr u32 bitmap_pens = 0x100;

MappedRam<u16> tx_ram;
MappedRam<u16> fg_ram;
// Mapped and drawn by World Beach Volley alone, as is bg_layer.
MappedRam<u16> bg_ram;
MappedRam<u16> bitmap_ram;  // Big Twin's 512 x 512 pixels
// Used in pairs, x then y. Registers 0 and 1 move the text on both boards, but 2 to 5 differ:
// bitmap then foreground on Big Twin, foreground then background on World Beach Volley.
MappedRam<u16> scroll_ram;  // six registers
Tilemap* tx_layer;
Tilemap* fg_layer;
Tilemap* bg_layer;
// Holds finished pens worked out from bitmap_ram, so it can be rebuilt from that RAM at any time.
Bitmap* big_bitmap;

// --- Tiles --------------------------------------------------------------------------------------

// Two words a tile: the code, then the colour. Colours past the set's count are masked to it.
void bigtwin_tx_tile(u32 index) { tile_info_set(2, tx_ram[2 * index], tx_ram[2 * index + 1] & 7u); }
// Graphics set 1 holds the 16 x 16 tiles and set 2 the text, by their place in bigtwin_graphics.
void bigtwin_fg_tile(u32 index) { tile_info_set(1, fg_ram[2 * index], fg_ram[2 * index + 1] & 7u); }

// The colour sits in bits 2 to 4 of the second word: 0x0014 gives colour 5, whose 64 pens start at
// 0x400 + 5 * 64 = 0x540.
void wbeachvl_tx_tile(u32 index) {
    tile_info_set(2, tx_ram[2 * index], (tx_ram[2 * index + 1] >> 2) & 7u);
}

// Bit 15 of the code flips the tile across.
template <auto& Ram, u32 ColorBase>
void wbeachvl_tile(u32 index) {
    // The flip bit has to be cut from the code: 0x8123 is tile 0x123 flipped, not tile 0x8123.
    const u16 code = Ram[2 * index];
    // Both layers draw on the same 16 colours, the foreground starting 8 further on. The sum
    // wraps, so a foreground colour field of 9 gives (9 + 8) & 15 = 1.
    tile_info_set(1, code & 0x7fffu, ((Ram[2 * index + 1] >> 2) + ColorBase) & 15u,
                  tile_flips(bit(code, 15), false));
}

// The text and foreground handlers are common to both boards and reach their layer through the
// global pointer, so they act on the one the running board created.
constexpr auto& playmark_tx_w = wide_tile_ram_w<tx_ram, tx_layer, 1>;
constexpr auto& playmark_fg_w = wide_tile_ram_w<fg_ram, fg_layer, 1>;
constexpr auto& wbeachvl_bg_w = wide_tile_ram_w<bg_ram, bg_layer, 1>;

// --- Big Twin's bitmap and colours --------------------------------------------------------------

void plot_pixel(u32 offset) {
    // Bits 0 to 8 of the word offset are the column and bits 9 to 17 the row: offset 0x403 is x 3,
    // y 2. Only the low byte of the word picks the colour, so a word of 0x0012 shows palette entry
    // 0x112.
    big_bitmap->put_pixel(int(offset & 0x1ff), int(offset >> 9 & 0x1ff),
                          Machine->pens[bitmap_pens + (bitmap_ram[offset] & 0xff)]);
}

void bigtwin_bitmap_w(u32 offset, u16 data, u16 mem_mask) {
    // The write is merged first, because plot_pixel reads the word back from RAM and a byte write
    // changes only half of it.
    combine_data(bitmap_ram[offset], data, mem_mask);
    plot_pixel(offset);
}

// Redraws each pixel from RAM. The mapped 0x80000 bytes are 0x40000 words, exactly 512 x 512.
void repaint_bitmap() {
    for (u32 offset = 0; offset < bitmap_ram.count(); ++offset) plot_pixel(offset);
}

// RRRRGGGGBBBBRGBx: four high bits of each gun, then a low bit of each.
void bigtwin_palette_w(u32 offset, u16 data, u16 mem_mask) {
    // The raw word is kept so that a write of one byte can be joined to the other half before the
    // colour is worked out.
    combine_data(paletteram16[offset], data, mem_mask);
    const u16 w = paletteram16[offset];
    // Joins a gun's four high bits and its low bit into five, then widens them to eight by
    // repeating the top three at the bottom, so that 31 becomes 255 and 0 stays 0. A word of
    // 0x8000 has a red of 16, which gives 128 + 4 = 132.
    const auto gun = [w](u32 high, u32 low) {
        const u32 v = bits(w, high, 4) << 1 | bits(w, low, 1);
        return u8(v << 3 | v >> 2);
    };
    // One word is one entry, so the offset is the palette index; the 0x800 bytes mapped match the
    // 0x400 entries the board asks for.
    palette_set_color(offset, gun(12, 3), gun(8, 2), gun(4, 1));
}

// --- Video --------------------------------------------------------------------------------------

bool bigtwin_video_open() {
    big_bitmap = tracked_bitmap_create(512, 512);
    // 64 x 32 tiles of two words take 0x2000 bytes, the size of the text RAM in the map. The
    // foreground's 32 x 16 tiles take 0x800. Changing a layer's size means changing its map row
    // too.
    tx_layer = tilemap_new(bigtwin_tx_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    fg_layer = tilemap_new(bigtwin_fg_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 16);
    // This test must stay ahead of repaint_bitmap, which draws into big_bitmap without checking
    // it.
    if (!big_bitmap || !tx_layer || !fg_layer) return false;
    // Pen 0 of the text and foreground lets the layers beneath show through.
    tilemap_set_clear_pen(tx_layer, 0);
    tilemap_set_clear_pen(fg_layer, 0);
    // The RAM starts cleared, and a word of 0 shows entry 0x100, not the palette's first colour.
    repaint_bitmap();
    // A loaded state brings back the RAM but not the picture drawn from it, so the bitmap is
    // painted afresh afterwards.
    ss_register_postload_func(repaint_bitmap);
    return true;
}

bool wbeachvl_video_open() {
    tx_layer = tilemap_new(wbeachvl_tx_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    // The foreground takes its colours from 8 on and the background from 0; otherwise the two
    // layers read their tiles alike.
    fg_layer =
        tilemap_new(wbeachvl_tile<fg_ram, 8>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 32);
    // Opaque because it is drawn first, with nothing below it to show; it therefore needs no clear
    // pen.
    bg_layer = tilemap_new(wbeachvl_tile<bg_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16,
                           64, 32);
    if (!tx_layer || !fg_layer || !bg_layer) return false;
    tilemap_set_clear_pen(tx_layer, 0);
    tilemap_set_clear_pen(fg_layer, 0);
    return true;
}

// Entries of four words from word 3 on, until one whose first word is 0x2000.
struct SpriteList {
    // Used only to place the sprite. The size drawn comes from the layout of graphics set 0, so
    // the two have to agree.
    int height;       // of an element
    u32 code_shift;   // Big Twin's codes count in sixteenths
    u32 color_shift;  // of word +2
};

// Draws the list for both boards; what differs between them comes in through the SpriteList. Bit
// 14 of an entry's first word flips the sprite across, and pen 0 is clear.
void playmark_sprite_list(Bitmap* bitmap, const Rectangle* clip, SpriteList list) {
    const u32 words = spriteram_size / 2;
    // Without this, words - 3 would wrap round to a huge unsigned length on a RAM of three words
    // or fewer.
    if (words <= 3) return;
    // The callback returns nothing to the walk, so this flag makes it skip the entries after the
    // end mark, whatever stale data they hold.
    bool ended = false;
    walk_sprites<4>(std::span(spriteram16 + 3, words - 3), [&](auto sprite) {
        // The whole word is compared, so a word that merely has bit 13 set among others is still a
        // sprite.
        if (ended || sprite[0] == 0x2000) {
            ended = true;
            return;
        }
        // Nine bits less 23 give positions from -23 to 488, so a sprite can slide in from the left
        // edge.
        const int x = int(sprite[2] & 0x1ffu) - 23;
        const int y = (0xf8 - int(sprite[0]) - list.height) & 0xff;
        // The line counter is eight bits: a sprite that runs past line 255 goes on at the top.
        for (const int line : {y, y - 256}) {
            // With a code_shift of 4 a code word of 0x0120 is element 0x12; with 0 the word is the
            // element number itself.
            drawgfx(bitmap, Machine->gfx[0], u32(sprite[3]) >> list.code_shift,
                    u32(sprite[2]) >> list.color_shift, bit(sprite[0], 14), false, x, line, clip,
                    DRAW_PEN, 0);
        }
    });
}

// The text, the bitmap and the foreground each keep their own offset.
void bigtwin_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    // The bitmap's colour 0 is forced to black on every draw, whatever the program last wrote to
    // that entry.
    palette_set_color(bitmap_pens, 0, 0, 0);
    // The constants added to the x registers line the layers up with each other: 2 for the text, 4
    // for the bitmap, 6 for the foreground.
    tilemap_set_row_xscroll(tx_layer, 0, scroll_ram[0] + 2);
    tilemap_set_col_yscroll(tx_layer, 0, scroll_ram[1]);
    tilemap_set_row_xscroll(fg_layer, 0, scroll_ram[4] + 6);
    tilemap_set_col_yscroll(fg_layer, 0, scroll_ram[5]);
    // The bitmap copy takes its offsets with the opposite sign to the tilemaps, so both registers
    // are negated. The y value is widened to 32 bits first and then cut to the bitmap's 512 lines:
    // a register of 1 gives 511.
    const int x_scroll[] = {-(int(scroll_ram[2]) + 4)};
    const int y_scroll[] = {int(-u32(scroll_ram[3]) & 0x1ff)};
    // Drawn opaque and first, so it covers whatever the last frame left in the clip.
    copybitmap_scroll(bitmap, big_bitmap, x_scroll, y_scroll, clip, DRAW_OPAQUE);
    tilemap_render(bitmap, clip, fg_layer);
    playmark_sprite_list(bitmap, clip, {.height = 32, .code_shift = 4, .color_shift = 9});
    tilemap_render(bitmap, clip, tx_layer);
}

// Here registers 2 and 3 move the foreground and 4 and 5 the background. The opaque background has
// to come first, since it would hide anything drawn before it.
void wbeachvl_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(tx_layer, 0, scroll_ram[0] + 2);
    tilemap_set_col_yscroll(tx_layer, 0, scroll_ram[1]);
    tilemap_set_row_xscroll(fg_layer, 0, scroll_ram[2] + 4);
    tilemap_set_col_yscroll(fg_layer, 0, scroll_ram[3]);
    tilemap_set_row_xscroll(bg_layer, 0, scroll_ram[4] + 6);
    tilemap_set_col_yscroll(bg_layer, 0, scroll_ram[5]);
    tilemap_render(bitmap, clip, bg_layer);
    tilemap_render(bitmap, clip, fg_layer);
    playmark_sprite_list(bitmap, clip, {.height = 16, .code_shift = 0, .color_shift = 10});
    tilemap_render(bitmap, clip, tx_layer);
}

// --- The boards ---------------------------------------------------------------------------------

void bigtwin_coin_w(u32, u16 data, u16 mem_mask) {
    // The counter bits lie in the upper byte. A write to the lower byte alone says nothing about
    // them and must not move the counters.
    if (!accessing_high_byte(mem_mask)) return;
    coin_counter_update(0, bit(data, 8));
    coin_counter_update(1, bit(data, 9));
}

// The EEPROM's output takes the place of bit 7, so that bit of the input port is masked off before
// the two are joined.
u16 wbeachvl_port0_r(u32, u16) { return u16(eeprom_read_bit() << 7 | (input_port_read(0) & 0x7f)); }

// One byte drives four coin counters and the EEPROM's three lines. The data bit is set before the
// clock because the chip takes it in when the clock moves. The clock is inverted: writing 0xa0
// releases reset, offers a 1 and asserts the clock, as bit 6 is clear.
void wbeachvl_coin_eeprom_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    for (u32 n = 0; n < 4; ++n) coin_counter_update(n, bit(data, n));
    eeprom_set_reset_line(!bit(data, 5));
    eeprom_write_bit(bit(data, 7));
    eeprom_set_clock_line(bit(data, 6) ? LINE_CLEAR : LINE_ASSERT);
}

constexpr EepromInterface wbeachvl_eeprom_intf{6, 16, "110", "101", "", "100000000", "100110000"};

// Without a file the chip starts out holding zeros.
void wbeachvl_nvram(OsdFile* file, bool write) {
    // Saving ends here, so the set-up below runs only when the contents are to be loaded.
    if (write) {
        if (file) eeprom_save(*file);
        return;
    }
    // The chip is set up before its contents are loaded or cleared.
    eeprom_init(wbeachvl_eeprom_intf);
    if (file) {
        eeprom_load(*file);
    } else {
        std::ranges::fill(eeprom_get_data(), 0);
    }
}

// clang-format off
constexpr MapRow<u16> bigtwin_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,      HANDLER_ROM},
    {0x304000, 0x304001, {},               HANDLER_NOP},
    {0x440000, 0x4403ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x500000, 0x5007ff, {},               {playmark_fg_w, &fg_ram}},
    {0x500800, 0x501fff, {},               HANDLER_NOP},
    {0x502000, 0x503fff, {},               {playmark_tx_w, &tx_ram}},
    {0x504000, 0x50ffff, {},               HANDLER_NOP},
    {0x510000, 0x51000b, {},               {HANDLER_RAM, &scroll_ram}},
    {0x51000c, 0x51000d, {},               HANDLER_NOP},
    {0x600000, 0x67ffff, {},               {bigtwin_bitmap_w, &bitmap_ram}},
    {0x700010, 0x700011, in_port_0_word_r, {}},
    {0x700012, 0x700013, in_port_1_word_r, {}},
    {0x700014, 0x700015, in_port_2_word_r, {}},
    {0x700016, 0x700017, {},               bigtwin_coin_w},
    {0x70001a, 0x70001b, in_port_3_word_r, {}},
    {0x70001c, 0x70001d, in_port_4_word_r, {}},
    {0x70001e, 0x70001f, {},               HANDLER_NOP},
    {0x780000, 0x7807ff, {},               {bigtwin_palette_w, &paletteram16}},
    {0xff0000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};

// Unlike on Big Twin, the program can read tile RAM and palette back here. Each layer has 64 x 32
// tiles of two words, hence three blocks of 0x2000 bytes. The EEPROM shares its read port with the
// coins and its write port with the coin counters.
constexpr MapRow<u16> wbeachvl_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x440000, 0x440fff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x500000, 0x501fff, HANDLER_RAM,      {wbeachvl_bg_w, &bg_ram}},
    {0x504000, 0x505fff, HANDLER_RAM,      {playmark_fg_w, &fg_ram}},
    {0x508000, 0x509fff, HANDLER_RAM,      {playmark_tx_w, &tx_ram}},
    {0x510000, 0x51000b, {},               {HANDLER_RAM, &scroll_ram}},
    {0x51000c, 0x51000d, {},               HANDLER_NOP},
    {0x710010, 0x710011, wbeachvl_port0_r, {}},
    {0x710012, 0x710013, in_port_1_word_r, {}},
    {0x710014, 0x710015, in_port_2_word_r, {}},
    {0x710016, 0x710017, {},               wbeachvl_coin_eeprom_w},
    {0x710018, 0x710019, in_port_3_word_r, {}},
    {0x71001a, 0x71001b, in_port_4_word_r, {}},
    {0x71001e, 0x71001f, {},               HANDLER_NOP},
    {0x780000, 0x780fff, HANDLER_RAM,      {paletteram16_RRRRRGGGGGBBBBBx_w, &paletteram16}},
    {0xff0000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr u32 quarter = REGION_FRACTION(1, 4);
// Each graphics region is loaded from four images of equal size, and each of them supplies one
// plane of every element.
constexpr std::array<u32, MAX_GFX_PLANES> quarters{REGION_FRACTION(3, 4), REGION_FRACTION(2, 4),
                                                   quarter, 0};

// In each plane an element is stored as strips eight pixels wide and 16 rows high, four across for
// the top half and then four for the bottom. Pixel x 9, y 17 lies at bit 128 + 1 + 512 + 8 = 649
// of the element's 1024.
constexpr GraphicsLayout bigtwin_sprites{.width = 32,
                                         .height = 32,
                                         .total = quarter,
                                         .planes = 4,
                                         .plane_offset = quarters,
                                         .x_offset = steps(0, 8).repeated(4, 128),
                                         .y_offset = steps(0, 16, 8) + steps(512, 16, 8),
                                         .element_increment = 1024};

// Two strips of eight pixels side by side: x 10 in the top row is bit 128 + 2 = 130. An element
// takes 32 bytes in each plane.
constexpr GraphicsLayout bigtwin_tiles{.width = 16,
                                       .height = 16,
                                       .total = quarter,
                                       .planes = 4,
                                       .plane_offset = quarters,
                                       .x_offset = steps(0, 8) + steps(128, 8),
                                       .y_offset = steps(0, 16, 8),
                                       .element_increment = 256};

// Each the top left quarter of the 16 x 16 element of its number.
constexpr GraphicsLayout bigtwin_text{.width = 8,
                                      .height = 8,
                                      .total = quarter,
                                      .planes = 4,
                                      .plane_offset = quarters,
                                      .x_offset = steps(0, 8),
                                      .y_offset = steps(0, 8, 8),
                                      .element_increment = 256};

// The order is fixed by the callers: sprites use set 0, and the tile functions name sets 1 and 2.
// At 16 pens a colour, tiles fill entries 0 to 0x7f, text 0x80 to 0xff and sprites 0x200 to 0x2ff,
// leaving 0x100 to 0x1ff to the bitmap.
constexpr GraphicsDecodeEntry bigtwin_graphics[] = {
    {REGION_TYPE_GFX2, 0, &bigtwin_sprites, 0x200, 16},
    {REGION_TYPE_GFX1, 0, &bigtwin_tiles, 0, 8},
    {REGION_TYPE_GFX1, 0, &bigtwin_text, 0x80, 8},
};

// World Beach Volley's region is 0x600000 bytes, so a plane is 0x100000 bytes, two of its twelve
// images.
constexpr u32 sixth = REGION_FRACTION(1, 6);

// Reads the same elements as the tiles but leaves out the plane in the last sixth, which gives 32
// pens a colour instead of 64. The geometry is copied from bigtwin_tiles, so a change there
// reaches both boards.
constexpr GraphicsLayout wbeachvl_sprites = [] {
    GraphicsLayout layout = bigtwin_tiles;
    layout.total = sixth;
    layout.planes = 5;
    layout.plane_offset = {REGION_FRACTION(4, 6), REGION_FRACTION(3, 6), REGION_FRACTION(2, 6),
                           sixth, 0};
    return layout;
}();

constexpr std::array<u32, MAX_GFX_PLANES> sixths{REGION_FRACTION(5, 6),
                                                 REGION_FRACTION(4, 6),
                                                 REGION_FRACTION(3, 6),
                                                 REGION_FRACTION(2, 6),
                                                 sixth,
                                                 0};

// A plane of 0x100000 bytes at 32 bytes an element holds 0x8000 tiles, just what the 15-bit tile
// code can reach.
constexpr GraphicsLayout wbeachvl_tiles = [] {
    GraphicsLayout layout = wbeachvl_sprites;
    layout.planes = 6;
    layout.plane_offset = sixths;
    return layout;
}();

// Characters are packed eight bytes apart in each plane, so a 16-bit code reaches the first half
// of the plane.
constexpr GraphicsLayout wbeachvl_text{.width = 8,
                                       .height = 8,
                                       .total = sixth,
                                       .planes = 6,
                                       .plane_offset = sixths,
                                       .x_offset = steps(0, 8),
                                       .y_offset = steps(0, 8, 8),
                                       .element_increment = 64};

// The three sets fill the palette of 0x800 exactly: tiles 16 * 64 entries from 0, text 8 * 64 from
// 0x400 and sprites 16 * 32 from 0x600.
constexpr GraphicsDecodeEntry wbeachvl_graphics[] = {
    {REGION_TYPE_GFX1, 0, &wbeachvl_sprites, 0x600, 16},
    {REGION_TYPE_GFX1, 0, &wbeachvl_tiles, 0, 16},
    {REGION_TYPE_GFX1, 0, &wbeachvl_text, 0x400, 8},
};

// Neither memory map has a row for this chip, so the main program cannot reach it.
constexpr OKIM6295Interface playmark_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

// Sets up what the boards have in common; the map is a template argument, so each board gets its
// own instance.
template <const auto& Map>
void construct_playmark(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(Map).vblank_irq(gen_irq2_hold);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {0, 319, 16, 255});
    mdesc_add_sound(md, "", playmark_okim6295);
}

void construct_bigtwin_board(MachineDescription& md) {
    construct_playmark<bigtwin_map>(md);
    md.gfx_decode_list = bigtwin_graphics;
    mdesc_set_palette(md, 0x400);
    mdesc_set_video(md, bigtwin_video_open, bigtwin_screen_draw);
}

void construct_wbeachvl_board(MachineDescription& md) {
    construct_playmark<wbeachvl_map>(md);
    // Has to follow construct_playmark, whose own timing call it replaces.
    mdesc_set_timing(md, 60, 2500);
    md.nvram_fn = wbeachvl_nvram;
    md.gfx_decode_list = wbeachvl_graphics;
    mdesc_set_palette(md, 0x800);
    mdesc_set_video(md, wbeachvl_video_open, wbeachvl_screen_draw);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto bigtwin_player(int n) {
    // Inputs are active low: a pressed control reads 0. The start button depends on the player
    // number, so one function serves both ports.
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10}), active_low(0x60, IPT_UNKNOWN),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

// Of the second bank only the settings' names are known: Coin Mode (Mode 1, Mode 2), Coinage
// Mode 1 (sixteen, from "6 Coins/1 Credit" to "Free Play") and Minimum Credits to Start (1, 2).
constexpr auto bigtwin_ports =
    join(port(active_low(0x0f, IPT_UNKNOWN), active_low(0x10, IPT_COIN1),
              active_low(0x20, IPT_COIN2), active_low(0xc0, IPT_UNKNOWN)),
         bigtwin_player(1), bigtwin_player(2),
         port(dip(0x01, "Language", {{0x00, "English", is_default}, {0x01, "Italian"}}),
              unknown_switches<0x02>(),
              dip(0x04, "Censor Pictures", {{0x00, "No", is_default}, {0x04, "Yes"}}),
              unknown_switches<0xf8>()),
         port(unknown_settings<0x01>("Coin Mode"), unknown_settings<0x1e>("Coinage Mode 1"),
              unknown_settings<0x20>("Minimum Credits to Start"), unknown_switches<0xc0>()));

// The start button is found by counting on from IPT_START1, so player 3 gets IPT_START1 + 2.
constexpr auto wbeachvl_player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20, 0x40}), active_low(0x80, IPT_START1 + u32(n - 1)));
}

// The order of the ports gives the numbers the read handlers use: 0 for coins and service, 1 to 4
// for the players. Bit 7 of port 0 never reaches the program, as wbeachvl_port0_r puts the
// EEPROM's output there.
constexpr auto wbeachvl_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x08, IPT_COIN4), active_low(0x10, IPT_SERVICE1), service_mode(0x20),
              active_low(0xc0, IPT_UNUSED)),
         wbeachvl_player(1), wbeachvl_player(2), wbeachvl_player(3), wbeachvl_player(4));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto bigtwin_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}),
         rom_image(REGION_TYPE_CPU2, "", 0x800),
         rom_region_series(REGION_TYPE_GFX1, 0x100000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0x80000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

// The CPU2 image is loaded, but construct_playmark adds only the one processor, so nothing
// executes it.
constexpr auto wbeachvl_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}),
         rom_image(REGION_TYPE_CPU2, "", 0x800),
         rom_region_series(REGION_TYPE_GFX1, 0x600000,
                           {"", "", "", "", "", "", "", "", "", "", "", ""}, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x100000)));

constexpr GameRecord games[] = {
    {"bigtwin", "", "1995", "Big Twin", "Playmark", construct_bigtwin_board, bigtwin_ports,
     bigtwin_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NO_SOUND},
    {"wbeachvl", "", "1995", "World Beach Volley", "Playmark", construct_wbeachvl_board,
     wbeachvl_ports, wbeachvl_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NO_SOUND},
};

}  // namespace

// The extern is needed: a const at namespace scope is otherwise private to its file, and the table
// could not be named from outside.
extern const GameTable playmark_games{games};

}  // namespace vesk
