// Data East's last second-generation 68000 boards, Caveman Ninja, Edward Randy and Robocop 2: two
// playfield generators of four layers with banks of tiles, the two-word palette, buffered sprites
// in two or three classes of priority, and the HuC6280 sound board. Robocop 2 has a 320-pixel
// screen, can show its two lower layers in 256 colours and orders its layers by a register. The
// bootleg Stoneage plays its sound on a Z80.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Several boards share one picture engine here and differ in address maps, tile banks, sprite
// classes and layer order. The program fills tile RAM, scroll tables and control blocks; each
// frame an update function sets the flip, derives the banks from control word 7, applies the
// scrolls and then paints layers and sprites from back to front. Banks must be settled before
// painting because the tile callbacks read them from the shared video state. construct_cninja
// describes the basic machine, and the other construct functions call it first and then replace
// what differs.
MappedRam<u16> pf1_ram;
MappedRam<u16> pf2_ram;
MappedRam<u16> pf3_ram;
MappedRam<u16> pf4_ram;
MappedRam<u16> pf1_table;
MappedRam<u16> pf2_table;
// Words 512 to 543 hold the scrolls of pf3's right 32 columns, as pf3_scroll reads them.
MappedRam<u16> pf3_table;
MappedRam<u16> pf4_table;

// These are null until start_video creates the layers; at namespace scope they start as zero even
// without an initialiser.
Tilemap* pf1_layer;
Tilemap* pf2_layer;
Tilemap* pf3_layer;
Tilemap* pf4_layer;

// Block A (at 0x150000) drives pf3 and pf4, block B (at 0x140000) the text and pf2.
constexpr int block_a = 0;
constexpr int block_b = 1;

// start_video passes every field to start_state, so a field added here needs adding there too if
// it must survive a saved state.
struct {
    // Banks are multiples of 0x1000, ORed above a 12-bit tile code. They are derived again from
    // the control blocks every frame.
    u32 pf2_bank = 0;
    u32 pf3_bank = 0;
    u32 pf4_bank = 0;
    // The banks in force at the last refresh, kept so that refresh_banks can tell a change.
    u32 last_pf2_bank = 0;
    u32 last_pf3_bank = 0;
    u32 last_pf4_bank = 0;
    u8 gfx_set = 0;  // of pf3 and pf4: 1, or 4 for Robocop 2's 256-colour tiles
    bool flipscreen = false;
    // Bit 2 picks the 256-colour tiles for pf3 and pf4; bit 3 swaps pf2 and pf3 in the painting
    // order.
    u16 robocop2_pri = 0;
    // pf3's column scrolls: with its column scroll on, only the right 32 are set each frame.
    std::array<u16, 64> pf3_column_y{};
} video;

// --- Video --------------------------------------------------------------------------------------

constexpr u32 half = REGION_FRACTION(1, 2);

// The four planes start a quarter of the region apart: 4096 characters at 8 bytes a plane make
// 0x8000 bytes, or 0x40000 bits.
constexpr GraphicsLayout cninja_charlayout =
    column_pair_layout(8, 4096, 4, {0x40000, 0xc0000, 0, 0x80000});
// Both the tile count and the offset of the second pair of planes are fractions of the region, so
// one layout serves regions of different sizes. A region of 0x100000 bytes gives 8192 tiles, two
// banks of 0x1000; Robocop 2's 0x180000 bytes give 12288, three banks.
constexpr GraphicsLayout cninja_tilelayout =
    deco16_two_byte_layout(16, half, {half + 8, half, 8, 0});
constexpr GraphicsLayout cninja_spritelayout =
    deco16_four_byte_layout(WHOLE_REGION, {16, 0, 24, 8});
// Offsets are fixed for a region of 0x180000 bytes. The last four are those of the 16-colour tile
// with the same code, since half the region is bit 0x600000; the first four are those of the tile
// 0x1000 codes further on. Tile 5 thus combines the 16-colour tiles 0x0005 and 0x1005.
constexpr GraphicsLayout robocop2_tilelayout_8bpp = deco16_two_byte_layout(
    16, 4096, {0x800008, 0x800000, 0x200008, 0x200000, 0x600008, 0x600000, 8, 0}, 8);

// Positions in this list are the set numbers used by the tile callbacks and sprite formats. Set 1
// spans 64 colour codes because pf3 and pf4 share it at opposite ends: pf3 uses pens 512-767 and
// pf4 1280-1535, with the sprites' 768-1279 in between.
constexpr GraphicsDecodeEntry cninja_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &cninja_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &cninja_tilelayout, 512, 64},
    {REGION_TYPE_GFX3, 0, &cninja_tilelayout, 256, 16},
    {REGION_TYPE_GFX4, 0, &cninja_spritelayout, 768, 32},
};

// The first four sets must match the list above, because the shared callbacks and sprite code use
// the same numbers. Set 4 decodes GFX2 a second time, as one colour of 256 pens starting at 512.
constexpr GraphicsDecodeEntry robocop2_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &cninja_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &cninja_tilelayout, 512, 64},
    {REGION_TYPE_GFX3, 0, &cninja_tilelayout, 256, 16},
    {REGION_TYPE_GFX4, 0, &cninja_spritelayout, 768, 32},
    {REGION_TYPE_GFX2, 0, &robocop2_tilelayout_8bpp, 512, 1},
};

void pf1_tile(u32 index) { deco16_tile_info(pf1_ram[index], 0); }
// The bank is read when the callback runs, so a tile already drawn keeps its old bank until
// refresh_banks marks the layer dirty.
void pf2_tile(u32 index) { deco16_tile_info(pf2_ram[index], 2, video.pf2_bank); }

// With the 256-colour set a tile has one colour code.
void pf3_tile(u32 index) {
    const u16 word = pf3_ram[index];
    // The word's low 12 bits are the tile and its top four the colour. With word 0x3123 and bank
    // 0x1000 the code is 0x1123 and the colour 3.
    const u32 code = (word & 0xfffu) | video.pf3_bank;
    tile_info_set(video.gfx_set, code, video.gfx_set == 4 ? 0 : word >> 12);
}

void pf4_tile(u32 index) {
    const u16 word = pf4_ram[index];
    const u32 code = (word & 0xfffu) | video.pf4_bank;
    // The 48 moves pf4 to the last 16 colours of set 1: colour 3 becomes 51, whose first pen is
    // 512 + 51 x 16 = 1328.
    tile_info_set(video.gfx_set, code, video.gfx_set == 4 ? 0 : (word >> 12) + 48u);
}

// These handlers are bound to the layer variables, not to their values, so they can be named
// before start_video has created the layers.
constexpr auto& cninja_pf1_w = wide_tile_ram_w<pf1_ram, pf1_layer>;
constexpr auto& cninja_pf2_w = wide_tile_ram_w<pf2_ram, pf2_layer>;
constexpr auto& cninja_pf3_w = wide_tile_ram_w<pf3_ram, pf3_layer>;
constexpr auto& cninja_pf4_w = wide_tile_ram_w<pf4_ram, pf4_layer>;

// Pf2Type decides whether pf2 is painted whole or in two halves with sprites between, and must
// suit the update function used with it. GfxSet is the set that pf3 and pf4 begin with.
template <u32 Pf2Type, u8 GfxSet>
bool start_video() {
    playfield_controls_start();
    start_state("cninja", video, video.pf2_bank, video.pf3_bank, video.pf4_bank,
                video.last_pf2_bank, video.last_pf3_bank, video.last_pf4_bank, video.gfx_set,
                video.flipscreen, video.robocop2_pri, video.pf3_column_y);
    video.gfx_set = GfxSet;
    // pf4 is opaque because it is painted first in every update function, so nothing else has to
    // clear the bitmap.
    pf4_layer = tilemap_new(pf4_tile, deco16_scan_pages, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 32);
    pf3_layer = tilemap_new(pf3_tile, deco16_scan_pages, TILEMAP_TYPE_PEN, 16, 16, 64, 32);
    pf2_layer = tilemap_new(pf2_tile, deco16_scan_pages, Pf2Type, 16, 16, 64, 32);
    pf1_layer = tilemap_new(pf1_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!pf4_layer || !pf3_layer || !pf2_layer || !pf1_layer) return false;
    tilemap_set_clear_pen(pf3_layer, 0);
    tilemap_set_clear_pen(pf1_layer, 0);
    // In the masks a set bit hides a pen: 0x00ff hides pens 0-7 in the front half, 0xff01 hides
    // pen 0 and pens 8-15 in the back half. Pen 0 is in both masks and so stays transparent
    // throughout.
    if constexpr (Pf2Type == TILEMAP_TYPE_SPLIT) {
        // Pens 1-7 in the back half, 8-15 in the front half.
        tilemap_set_split_masks(pf2_layer, 0, 0x00ff, 0xff01);
    } else {
        tilemap_set_clear_pen(pf2_layer, 0);
    }
    return true;
}

constexpr auto& video_start_cninja = start_video<TILEMAP_TYPE_SPLIT, 1>;
constexpr auto& video_start_stoneage = video_start_cninja;
constexpr auto& video_start_edrandy = start_video<TILEMAP_TYPE_PEN, 1>;
// Robocop 2 also begins with set 1; robocop2_banks changes to set 4 when the priority register
// asks for it.
constexpr auto& video_start_robocop2 = start_video<TILEMAP_TYPE_PEN, 1>;

// A bank that changed since the last frame redraws its layer.
void refresh_banks() {
    const auto refresh = [](u32 bank, u32& last, Tilemap* layer) {
        // Redrawing a whole layer is costly, so it happens only when the bank differs. The old
        // value is then overwritten, so one change causes one redraw.
        if (bank != last) tilemap_dirty_all(layer);
        last = bank;
    };
    refresh(video.pf2_bank, video.last_pf2_bank, pf2_layer);
    refresh(video.pf3_bank, video.last_pf3_bank, pf3_layer);
    refresh(video.pf4_bank, video.last_pf4_bank, pf4_layer);
}

void cninja_banks() {
    // Word 7 carries pf3's bank in its low byte and pf4's in its high byte, and zero selects the
    // upper bank. 0x0040 gives pf3 bank 0 and pf4 bank 0x1000.
    const u16 word = playfield_controls[block_a][7];
    video.pf3_bank = low_byte(word) == 0 ? 0x1000 : 0;
    video.pf4_bank = high_byte(word) == 0 ? 0x1000 : 0;
    video.pf2_bank = 0;
    refresh_banks();
}

// Any value without a case selects bank 0.
u32 robocop2_bank(u8 value) {
    switch (value) {
    case 0x11: return 0x1000;
    case 0x29: return 0x2000;
    default: return 0;
    }
}

void robocop2_banks() {
    // The same word as in cninja_banks, but with coded values: 0x2911 gives pf3 bank 0x1000 and
    // pf4 bank 0x2000.
    const u16 word = playfield_controls[block_a][7];
    video.pf3_bank = robocop2_bank(low_byte(word));
    video.pf4_bank = robocop2_bank(high_byte(word));
    // Here a nonzero byte selects the upper bank, the opposite of the sense in cninja_banks.
    video.pf2_bank = high_byte(playfield_controls[block_b][7]) != 0 ? 0x1000 : 0;
    refresh_banks();
    const u8 gfx_set = bit(video.robocop2_pri, 2) ? 4 : 1;
    // The set is compared before it is stored below. A change alters the code's meaning and the
    // colours of both layers even if their banks stay the same, so refresh_banks alone would not
    // catch it.
    if (gfx_set != video.gfx_set) {
        tilemap_dirty_all(pf3_layer);
        tilemap_dirty_all(pf4_layer);
    }
    video.gfx_set = gfx_set;
}

// pf3's column scroll sets only its right 32 columns; the left 32 keep what they last had.
void pf3_scroll(const PlayfieldControl& a) {
    PlayfieldScroll scroll = first_playfield(a);
    // Rows on, or columns off, is the ordinary case and goes through the shared helper. Columns
    // without rows take the path below.
    if (scroll.rows || !scroll.columns) {
        apply_playfield_scroll(pf3_layer, scroll, {.ram = pf3_table});
        // Keeps the layer's vertical scroll for column 0, to be used once column scroll is
        // switched on.
        video.pf3_column_y[0] = scroll.y;
        return;
    }
    tilemap_set_scroll_row_count(pf3_layer, 1);
    tilemap_set_row_xscroll(pf3_layer, 0, scroll.x);
    // The layer is 64 tiles wide, so each of the 64 scroll columns is one tile, 16 pixels.
    tilemap_set_scroll_col_count(pf3_layer, 64);
    // Column 32 takes table word 512 and column 63 word 543, each added to the layer's own y. The
    // cast lets the sum wrap at 16 bits.
    for (u32 column = 32; column < 64; ++column) {
        video.pf3_column_y[column] = u16(scroll.y + pf3_table[512 + column - 32]);
    }
    // All 64 are handed over, not just the right half, because in other frames the helper sets
    // this layer's scrolls.
    for (u32 column = 0; column < 64; ++column) {
        tilemap_set_col_yscroll(pf3_layer, int(column), video.pf3_column_y[column]);
    }
}

void cninja_pf_update() {
    const PlayfieldControl& a = playfield_controls[block_a];
    const PlayfieldControl& b = playfield_controls[block_b];

    PlayfieldScroll pf4 = second_playfield(a);
    pf4.columns = false;
    apply_playfield_scroll(pf4_layer, pf4, {.ram = pf4_table});

    pf3_scroll(a);

    // pf2's column count code 4 gives three columns, any other code all 64.
    PlayfieldScroll pf2 = second_playfield(b);
    // The code is saved before it is cleared. The helper then sets up the full set of columns, and
    // the count of three is imposed afterwards, so these steps can't change places.
    const bool three_columns = pf2.column_code == 4;
    pf2.column_code = 0;
    apply_playfield_scroll(pf2_layer, pf2, {.ram = pf2_table});
    // The count is touched only when pf2 scrolls by columns and not by rows.
    if (!pf2.rows && pf2.columns && three_columns) tilemap_set_scroll_col_count(pf2_layer, 3);

    PlayfieldScroll pf1 = first_playfield(b, ScrollBands::text_rows);
    pf1.columns = false;
    apply_playfield_scroll(pf1_layer, pf1, {.ram = pf1_table});
}

// The flag is stored as well as applied because sprites are flipped separately, from
// video.flipscreen. It must therefore be set before any sprites are drawn.
void set_flip(bool flip) {
    video.flipscreen = flip;
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

// A view of the buffered copy, not of the RAM the program writes. The size is in bytes, so it is
// halved to count words.
std::span<const u16> sprite_list() { return {buffered_spriteram16, spriteram_size / 2}; }

// Class 1 (word 2 bit 14 set) in the first pass, class 0 in the second.
void cninja_drawsprites(Bitmap* bitmap, const Rectangle* clip, int pass) {
    const SpriteFormat format{.gfx_set = 3};
    deco16_draw_sprites(bitmap, clip, sprite_list(), format, video.flipscreen,
                        [pass](auto entry) -> SpriteColor {
                            // An entry is skipped unless its bit matches the pass, so the two
                            // passes share out the list and no sprite is drawn twice.
                            if (bit(entry[2], 14) != (pass == 0)) return {};
                            return sprite_color_bits(entry, 4);
                        });
}

void video_update_cninja(Bitmap* bitmap, const Rectangle* clip) {
    set_flip(control_flip_bit(playfield_controls[block_b]));
    cninja_banks();
    cninja_pf_update();
    tilemap_render(bitmap, clip, pf4_layer);
    tilemap_render(bitmap, clip, pf3_layer);
    // The first sprite pass goes between pf2's halves: these sprites cover its pens 1-7 and are
    // covered by pens 8-15. The second pass covers both.
    tilemap_render(bitmap, clip, pf2_layer, TILEMAP_BACK);
    cninja_drawsprites(bitmap, clip, 0);
    tilemap_render(bitmap, clip, pf2_layer, TILEMAP_FRONT);
    cninja_drawsprites(bitmap, clip, 1);
    tilemap_render(bitmap, clip, pf1_layer);
}

void video_update_edrandy(Bitmap* bitmap, const Rectangle* clip) {
    set_flip(control_flip_bit(playfield_controls[block_b]));
    cninja_banks();
    cninja_pf_update();
    tilemap_render(bitmap, clip, pf4_layer);
    tilemap_render(bitmap, clip, pf3_layer);
    tilemap_render(bitmap, clip, pf2_layer);
    // Nothing is painted between the passes, but they still matter: sprites with bit 14 clear end
    // up above those with it set, wherever they stand in the list.
    cninja_drawsprites(bitmap, clip, 0);
    cninja_drawsprites(bitmap, clip, 1);
    tilemap_render(bitmap, clip, pf1_layer);
}

// Drawn when word 2's top two bits equal the class: entries with both set never are.
void robocop2_drawsprites(Bitmap* bitmap, const Rectangle* clip, u16 sprite_class) {
    const SpriteFormat format{.gfx_set = 3, .screen_width = 320};
    deco16_draw_sprites(bitmap, clip, sprite_list(), format, video.flipscreen,
                        [sprite_class](auto entry) -> SpriteColor {
                            if ((entry[2] & 0xc000) != sprite_class) return {};
                            // Five bits of colour here against four on the other boards, which
                            // reaches all 32 colours of set 3.
                            return sprite_color_bits(entry, 5);
                        });
}

void video_update_robocop2(Bitmap* bitmap, const Rectangle* clip) {
    // The flip bit has the opposite sense to the other two update functions: clear means flipped.
    set_flip(!control_flip_bit(playfield_controls[block_b]));
    robocop2_banks();
    cninja_pf_update();
    // The swap exchanges the two layers, while the sprite classes keep their places: 0x8000 above
    // pf4, 0x4000 between the middle layers, 0 above both.
    const bool swapped = bit(video.robocop2_pri, 3);
    tilemap_render(bitmap, clip, pf4_layer);
    robocop2_drawsprites(bitmap, clip, 0x8000);
    tilemap_render(bitmap, clip, swapped ? pf2_layer : pf3_layer);
    robocop2_drawsprites(bitmap, clip, 0x4000);
    tilemap_render(bitmap, clip, swapped ? pf3_layer : pf2_layer);
    robocop2_drawsprites(bitmap, clip, 0);
    tilemap_render(bitmap, clip, pf1_layer);
}

// --- The board ----------------------------------------------------------------------------------

u16 port_pair(int low, int high) { return u16(input_port_read(low) | input_port_read(high) << 8); }

// Offsets count words from 0x1bc000, so 0x01b is address 0x1bc036. Ports 3 and 4 are the switches,
// 2 the coins, 0 and 1 the players, in the order the input lists are joined.
u16 cninja_inputs_r(u32 offset, u16) {
    switch (offset) {
    case 0x01b: return port_pair(3, 4);
    case 0x0e4: return input_port_read(2);
    case 0x116: return port_pair(0, 1);
    default: return 0xffff;
    }
}

// The players are read from two separate words here, not paired in one as on the other boards.
u16 edrandy_inputs_r(u32 offset, u16) {
    switch (offset) {
    case 0x028: return input_port_read(0);
    case 0x061: return port_pair(3, 4);
    case 0x37c: return input_port_read(1);
    case 0x3b5: return input_port_read(2);
    default: return 0xffff;
    }
}

u16 robocop2_inputs_r(u32 offset, u16) {
    switch (offset) {
    case 0x190: return input_port_read(2);
    case 0x20d: return port_pair(0, 1);
    case 0x273: return port_pair(3, 4);
    default: return 0xffff;
    }
}

void cninja_sound_w(u32, u16 data, u16) { command_w<deco16_sound_command>(0, u8(data)); }

// The command pulses the Z80's NMI; the Z80 fetches the byte through the latch at 0xa000 of its
// map.
constexpr SoundCommand stoneage_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
void stoneage_sound_w(u32, u16 data, u16) { command_w<stoneage_command>(0, u8(data)); }

void robocop2_pri_w(u32, u16 data, u16 mem_mask) {
    // Merging under the mask lets the program write one byte without losing the other. The new
    // value takes effect at the next frame's update.
    combine_data(video.robocop2_pri, data, mem_mask);
}

// The YM2151's control pins choose the second M6295's bank of samples.
void cninja_oki_bank_w(u32, u8 data) { OKIM6295_set_rom_bank(1, (data & 1) * 0x40000u); }

// The blocks, tile RAMs and scroll tables, alike on every board.
// clang-format off
constexpr MapRow<u16> playfield_rows[] = {
    {0x140000, 0x14000f, {},          playfield_control_w<block_b>},
    {0x144000, 0x144fff, HANDLER_RAM, {cninja_pf1_w, &pf1_ram}},
    {0x146000, 0x146fff, HANDLER_RAM, {cninja_pf2_w, &pf2_ram}},
    {0x14c000, 0x14c7ff, HANDLER_RAM, {HANDLER_RAM, &pf1_table}},
    {0x14e000, 0x14e7ff, HANDLER_RAM, {HANDLER_RAM, &pf2_table}},
    {0x150000, 0x15000f, {},          playfield_control_w<block_a>},
    {0x154000, 0x154fff, HANDLER_RAM, {cninja_pf3_w, &pf3_ram}},
    {0x156000, 0x156fff, HANDLER_RAM, {cninja_pf4_w, &pf4_ram}},
    {0x15c000, 0x15c7ff, HANDLER_RAM, {HANDLER_RAM, &pf3_table}},
    {0x15e000, 0x15e7ff, HANDLER_RAM, {HANDLER_RAM, &pf4_table}},
};

// The sound command's address, 0x1bc0a8, has no write row because two sound boards use this map;
// init_cninja and init_stoneage each install their own handler there.
constexpr auto cninja_map = join_maps(playfield_rows, std::to_array<MapRow<u16>>({
    {0x000000, 0x0bffff, HANDLER_ROM,     HANDLER_ROM},
    {0x184000, 0x187fff, HANDLER_RAM,     HANDLER_RAM},
    {0x190004, 0x190005, HANDLER_NOP,     {}},
    {0x190000, 0x190007, {},              HANDLER_NOP},
    {0x19c000, 0x19dfff, HANDLER_RAM,     {deco16_palette_pair_w, &paletteram16}},
    {0x1a4000, 0x1a47ff, HANDLER_RAM,     {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x1b4000, 0x1b4001, {},              spriteram16_buffer_w},
    {0x1bc000, 0x1bcfff, cninja_inputs_r, {}},
    {0x308000, 0x308fff, {},              HANDLER_NOP},
}));

// The sound write is a row of the map here, so this game needs no init function. Robocop 2's map
// does the same.
constexpr auto edrandy_map = join_maps(playfield_rows, std::to_array<MapRow<u16>>({
    {0x000000, 0x0fffff, HANDLER_ROM,      HANDLER_ROM},
    {0x188000, 0x189fff, HANDLER_RAM,      {deco16_palette_pair_w, &paletteram16}},
    {0x194000, 0x197fff, HANDLER_RAM,      HANDLER_RAM},
    {0x198064, 0x198065, {},               cninja_sound_w},
    {0x198000, 0x198fff, edrandy_inputs_r, {}},
    {0x1a4000, 0x1a4007, {},               HANDLER_NOP},
    {0x1ac000, 0x1ac001, {},               spriteram16_buffer_w},
    {0x1bc000, 0x1bc7ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
}));

constexpr auto robocop2_map = join_maps(playfield_rows, std::to_array<MapRow<u16>>({
    {0x000000, 0x0fffff, HANDLER_ROM,       HANDLER_ROM},
    {0x180000, 0x1807ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x18c064, 0x18c065, {},                cninja_sound_w},
    {0x18c000, 0x18c7ff, robocop2_inputs_r, {}},
    {0x198000, 0x198001, {},                spriteram16_buffer_w},
    {0x1a8000, 0x1a9fff, HANDLER_RAM,       {deco16_palette_pair_w, &paletteram16}},
    {0x1b0004, 0x1b0005, {},                HANDLER_NOP},
    {0x1b8000, 0x1bbfff, HANDLER_RAM,       HANDLER_RAM},
    {0x1f0000, 0x1f0001, {},                robocop2_pri_w},
}));

constexpr MapRow<u8> stoneage_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x8800, 0x8800, {},                  YM2151_select_0_w},
    {0x8801, 0x8801, YM2151_status_0_r,   YM2151_data_0_w},
    {0x9800, 0x9800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xa000, 0xa000, sound_latch_r,       {}},
};
// clang-format on

// The program's wait loops, a compare or a bit test followed by a branch to itself, become no
// operations: words 0x0c39 or 0x0839, four words before a 0x66ff or 0x67ff.
void init_cninja() {
    install_mem_write16_handler(0, 0x1bc0a8, 0x1bc0a9, cninja_sound_w);
    const std::span<u8> bytes = region_bytes(REGION_TYPE_CPU1);
    // The region's bytes are viewed as 16-bit words, at most the first 0x80000 bytes, even though
    // the program region is larger.
    const std::span<u16> program{reinterpret_cast<u16*>(bytes.data()),
                                 std::min<size_t>(bytes.size(), 0x80000) / 2};
    // Starting at 4 keeps the look back of four words inside the span.
    for (size_t i = 4; i < std::min<size_t>(program.size(), 0x40000); ++i) {
        const bool branch = program[i] == 0x66ff || program[i] == 0x67ff;
        const bool test = program[i - 4] == 0x0c39 || program[i - 4] == 0x0839;
        // Five words are replaced: four of the test, with its immediate and long address, and one
        // of the branch. The + 1 takes in the branch because the end of the fill is exclusive. As
        // the length stays the same, no other code moves.
        if (branch && test) std::fill(&program[i - 4], &program[i] + 1, u16{0x4e71});
    }
}

// Takes the place of init_cninja for the bootleg, so the wait loops are not patched there.
void init_stoneage() { install_mem_write16_handler(0, 0x1bc0a8, 0x1bc0a9, stoneage_sound_w); }

// The line follows the YM2151's state instead of pulsing, so it stays asserted until the chip
// releases it.
void stoneage_sound_irq(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

constexpr YM2151Interface stoneage_ym2151{.num = 1,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {level_pair(50, 50)},
                                          .irq_handler = {stoneage_sound_irq}};
constexpr OKIM6295Interface stoneage_okim6295{
    .num = 1, .frequency = {7627}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {75}};

// This serves as the base for the other machines, which look up its parts by the names main and
// audio; renaming a part breaks them.
void construct_cninja(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(cninja_map).vblank_irq(gen_irq5_hold);
    add_deco16_sound_board<deco16_standard_sound, cninja_oki_bank_w>(md);
    mdesc_set_timing(md, 58, 529);
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN | VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = cninja_gfxdecodeinfo;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_cninja, video_update_cninja);
}

void construct_edrandy(MachineDescription& md) {
    construct_cninja(md);
    // Clock, interrupt, screen, palette and sound stay as construct_cninja set them.
    mdesc_find_cpu(md, "main")->memory(edrandy_map);
    mdesc_set_video(md, video_start_edrandy, video_update_edrandy);
}

void construct_stoneage(MachineDescription& md) {
    construct_cninja(md);
    CpuSlot* const audio = mdesc_find_cpu(md, "audio");
    // The existing slot is turned into a Z80 instead of adding another, so the processor keeps its
    // number, which stoneage_command and stoneage_sound_irq give as 1.
    audio->cpu_type = CPU_Z80 | CPU_FLAG_AUDIO;
    audio->clock = 3'579'545;
    audio->memory(stoneage_sound_map);
    // The old chips go first, because opm and oki are added again under the same names with the
    // bootleg's settings.
    mdesc_remove_sound(md, "opn");
    mdesc_remove_sound(md, "opm");
    mdesc_remove_sound(md, "oki");
    mdesc_add_sound(md, "opm", stoneage_ym2151);
    mdesc_add_sound(md, "oki", stoneage_okim6295);
    mdesc_set_video(md, video_start_stoneage, video_update_cninja);
}

void construct_robocop2(MachineDescription& md) {
    construct_cninja(md);
    CpuSlot* const main = mdesc_find_cpu(md, "main");
    main->clock = 14'000'000;
    main->memory(robocop2_map);
    mdesc_set_timing(md, 60, 529);
    // The visible width of 320 must agree with screen_width in robocop2_drawsprites.
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    md.gfx_decode_list = robocop2_gfxdecodeinfo;
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_set_video(md, video_start_robocop2, video_update_robocop2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto cninja_lives_and_difficulty =
    join(dip(0x03, "Lives", {{0x01, "1"}, {0x00, "2"}, {0x03, "3", is_default}, {0x02, "4"}}),
         dip(0x0c, "Difficulty",
             {{0x08, "Easy"}, {0x0c, "Normal", is_default}, {0x04, "Hard"}, {0x00, "Hardest"}}));
constexpr auto demo_sounds = dip(0x80, "Demo Sounds", {{0x80, "Off"}, {0x00, "On", is_default}});

// The order fixes the port numbers the input handlers read: players 0 and 1, coins 2. The two
// switch ports that follow in each list become 3 and 4.
template <bool ThirdButton>
constexpr auto board_ports = join(deco16_player(1, ThirdButton), deco16_player(2, ThirdButton),
                                  deco16_coin_port);

constexpr auto input_ports_cninja =
    join(board_ports<false>, port(deco16_coin_switches, unknown_switches<0x80>()),
         port(cninja_lives_and_difficulty, unknown_switches<0x70>(), demo_sounds));

// The US set differs in what were unknown switches: bit 0x80 of the coin port sets the credits to
// start, and 0x70 of the last port is divided into 0x10 and 0x60.
constexpr auto input_ports_cninjau =
    join(board_ports<false>,
         port(deco16_coin_switches,
              dip(0x80, "Credit(s) to Start", {{0x80, "1", is_default}, {0x00, "2"}})),
         port(cninja_lives_and_difficulty, unknown_switches<0x10>(Active::high),
              dip(0x60, "Unused", {{0x60, "Off", is_default}, {0x00, "On"}}), demo_sounds));

constexpr auto input_ports_robocop2 =
    join(board_ports<true>, port(deco16_coin_switches, unknown_switches<0x80>()),
         port(cninja_lives_and_difficulty, unknown_switches<0x70>(), demo_sounds));

// --- ROMs and games -----------------------------------------------------------------------------

struct Regions {
    // Sizes in bytes. The defaults are the common case and a board names only what differs. The
    // struct serves as a template argument, so its members must stay public and of simple types.
    u32 program = 0x100000;
    u32 gfx2 = 0x100000;
    u32 gfx3 = 0x80000;
    u32 gfx4 = 0x200000;
    u32 sound1 = 0x20000;
};

template <Regions R>
constexpr auto board_roms() {
    return join(
        unnamed_image(REGION_TYPE_CPU1, R.program), unnamed_image(REGION_TYPE_CPU2, 0x10000),
        unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
        unnamed_image(REGION_TYPE_GFX2, R.gfx2, REGIONFLAG_DISPOSE),
        unnamed_image(REGION_TYPE_GFX3, R.gfx3, REGIONFLAG_DISPOSE),
        unnamed_image(REGION_TYPE_GFX4, R.gfx4, REGIONFLAG_DISPOSE),
        unnamed_image(REGION_TYPE_SOUND1, R.sound1), unnamed_image(REGION_TYPE_SOUND2, 0x80000),
        unnamed_image(REGION_TYPE_PROMS, 0x400));
}

// The smaller program matches the ROM range of cninja_map, which ends at 0x0bffff.
constexpr auto cninja_roms = board_roms<Regions{.program = 0xc0000}>();
constexpr auto edrandy_roms = board_roms<Regions{.gfx4 = 0x500000}>();
// GFX2 must have this size: bank 0x2000 lies in its last third, and the offsets of
// robocop2_tilelayout_8bpp are computed for it.
constexpr auto robocop2_roms =
    board_roms<Regions{.gfx2 = 0x180000, .gfx3 = 0x100000, .gfx4 = 0x300000}>();
// The bootleg has a single M6295, playing from SOUND1, so SOUND2 is dropped and SOUND1 doubled.
constexpr auto stoneage_roms = without_region(
    board_roms<Regions{.program = 0xc0000, .sound1 = 0x40000}>(), REGION_TYPE_SOUND2);

constexpr const char* data_east = "Data East Corporation";

constexpr GameRecord edrandy{"edrandy",
                             "",
                             "1990",
                             "Edward Randy (World)",
                             data_east,
                             construct_edrandy,
                             input_ports_cninja,
                             edrandy_roms,
                             ORIENT_ROT0};
constexpr GameRecord cninja{"cninja",
                            "",
                            "1991",
                            "Caveman Ninja (World revision 3)",
                            data_east,
                            construct_cninja,
                            input_ports_cninja,
                            cninja_roms,
                            ORIENT_ROT0,
                            init_cninja};
constexpr GameRecord robocop2{"robocop2",
                              "",
                              "1991",
                              "Robocop 2 (World)",
                              data_east,
                              construct_robocop2,
                              input_ports_robocop2,
                              robocop2_roms,
                              ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO};

// A clone states only its differences. Stoneage must replace the construct function, ROM list and
// init function together, because its sound hardware affects all three.
constexpr GameRecord games[] = {
    edrandy,
    clone_of(edrandy, "edrandyj", "Edward Randy (Japan)"),
    cninja,
    clone_of(cninja, "cninja0", "Caveman Ninja (World revision 0)"),
    clone_of(cninja, "cninjau", "Caveman Ninja (US)", {.input_port_list = input_ports_cninjau}),
    clone_of(cninja, "joemac", "Joe & Mac (Japan)"),
    clone_of(cninja, "stoneage", "Stoneage",
             {.manufacturer = "bootleg",
              .construct_fn = construct_stoneage,
              .rom_list = stoneage_roms,
              .init_fn = init_stoneage}),
    robocop2,
    clone_of(robocop2, "robocp2u", "Robocop 2 (US)"),
    clone_of(robocop2, "robocp2j", "Robocop 2 (Japan)"),
};

}  // namespace

// Without extern a const object at namespace scope would be private to this source file.
extern const GameTable cninja_games{games};

}  // namespace vesk
