// Data East's Crude Buster board: a 68000 with two playfield generators that drive a text layer
// and three of 16 x 16 tiles, each with a table of row (and one of column) scrolls; sprites that a
// bit of each entry puts below or above the two upper playfields, whose order a register swaps;
// a split palette whose guns the board scales up; and the HuC6280 sound board.
#include <algorithm>

#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The 68000's writes land in tile RAM, scroll tables, palette RAM and control words, and the
// picture is built from these once a frame. video_start_twocrude creates the four layers that the
// tile write handlers refer to; video_update_twocrude then sets flip and scrolls before it paints
// from back to front. Sprites come from a buffered copy of sprite RAM, refreshed when the program
// writes control word 0, so changes made in between don't show. init_twocrude puts the sprite ROM
// bytes into the order that twocrude_spritelayout reads.
MappedRam<u16> text_ram;
MappedRam<u16> pf1_ram;
MappedRam<u16> pf2_ram;
MappedRam<u16> pf3_ram;
MappedRam<u16> text_rowscroll;
MappedRam<u16> pf1_rowscroll;
// The map gives this table 0x800 bytes, or 1024 words: 512 of each kind.
MappedRam<u16> pf2_scrolls;  // rows, and columns from word 512
MappedRam<u16> pf3_rowscroll;

// Block 0 (at b6000) carries pf2 and pf1; block 1 (at b5000) the text and pf3, and the flip.
constexpr int block_0 = 0;
constexpr int block_1 = 1;

struct {
    // Part of the saved state. It changes only for values that set_layer_order lists.
    u8 pri = 0;  // 1: pf3 below pf2
} video;

// The four pointers are null until video_start_twocrude runs. The write handlers below are
// instantiated on the variables themselves, so they see the layers created later.
Tilemap* text_layer = nullptr;
Tilemap* pf1_layer = nullptr;
Tilemap* pf2_layer = nullptr;
Tilemap* pf3_layer = nullptr;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout twocrude_charlayout =
    deco16_two_byte_layout(8, 4096, {0x80008, 8, 0x80000, 0});
// A tile's four planes sit in neighbouring bytes, so 16 x 16 pixels take 128 bytes, and 4096 tiles
// fill the 0x80000 bytes of GFX2 or GFX3 exactly.
constexpr GraphicsLayout twocrude_tilelayout = deco16_four_byte_layout(4096, {24, 16, 8, 0});
// Plane offsets are in bits: 0x500000 is byte 0xa0000, where the second pair of planes begins. A
// sprite takes 64 bytes in each half, and 10240 x 64 is 0xa0000, so the halves meet without a gap.
// They end at byte 0x140000; what lies beyond is source data for init_twocrude.
constexpr GraphicsLayout twocrude_spritelayout =
    deco16_two_byte_layout(16, 10240, {0x500008, 0x500000, 8, 0});

// An entry's position is the set number that layers and sprites use, so the order matters. GFX2
// appears twice because pf1 and pf2 share its tiles but take their colours from 1024 and 768.
// Sprites need 80 colour codes because their second bank starts at code 64, whose first pen is 256
// + 64 x 16 = 1280.
constexpr GraphicsDecodeEntry twocrude_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &twocrude_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &twocrude_tilelayout, 1024, 16},
    {REGION_TYPE_GFX2, 0, &twocrude_tilelayout, 768, 16},
    {REGION_TYPE_GFX3, 0, &twocrude_tilelayout, 512, 16},
    {REGION_TYPE_GFX4, 0, &twocrude_spritelayout, 256, 80},
};

constexpr auto& twocrude_text_w = wide_tile_ram_w<text_ram, text_layer>;
constexpr auto& twocrude_pf1_w = wide_tile_ram_w<pf1_ram, pf1_layer>;
constexpr auto& twocrude_pf2_w = wide_tile_ram_w<pf2_ram, pf2_layer>;
constexpr auto& twocrude_pf3_w = wide_tile_ram_w<pf3_ram, pf3_layer>;

// The board scales each eight-bit gun by 1.75; its brightest values stay at full brightness.
u8 scaled_gun(u16 value) { return u8(std::min(255u, (value & 0xffu) * 7 / 4)); }

// A colour is spread over both RAMs: red in the low byte and green in the high byte of the first
// word, blue in the low byte of the second. Both are read back here, so the program may write them
// in either order. In scaled_gun 0x80 becomes 224, 145 becomes 253, and from 146 on the result
// stays at 255.
void set_scaled_color(u32 color) {
    const u16 red_green = paletteram16[color];
    palette_set_color(color, scaled_gun(red_green), scaled_gun(red_green >> 8),
                      scaled_gun(paletteram16_2[color]));
}

// The mask may select a single byte, so the write is merged into RAM first and the colour is
// computed from the merged word, not from data.
void twocrude_palette_rg_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    set_scaled_color(offset);
}

// Word n here belongs to the same colour as word n of the red and green RAM. Both ranges span
// 0x1000 bytes, which gives the palette's 2048 colours.
void twocrude_palette_b_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16_2[offset], data, mem_mask);
    set_scaled_color(offset);
}

bool video_start_twocrude() {
    playfield_controls_start();
    start_state("twocrude_video", video, video.pri);
    // pf1 is opaque because it is painted first and has nothing behind it, so it gets no clear pen
    // below.
    pf1_layer = tilemap_new(deco16_plain_tile<pf1_ram, 1>, deco16_scan_pages, TILEMAP_TYPE_OPAQUE,
                            16, 16, 64, 32);
    pf2_layer = tilemap_new(deco16_plain_tile<pf2_ram, 2>, deco16_scan_pages, TILEMAP_TYPE_PEN, 16,
                            16, 64, 32);
    pf3_layer = tilemap_new(deco16_plain_tile<pf3_ram, 3>, deco16_scan_pages, TILEMAP_TYPE_PEN, 16,
                            16, 64, 32);
    text_layer = tilemap_new(deco16_plain_tile<text_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8,
                             8, 64, 32);
    // A failed layer stops the start here, before the calls below use the pointers.
    if (!pf1_layer || !pf2_layer || !pf3_layer || !text_layer) return false;
    tilemap_set_clear_pen(pf2_layer, 0);
    tilemap_set_clear_pen(pf3_layer, 0);
    tilemap_set_clear_pen(text_layer, 0);
    return true;
}

// Word 0 bit 15 set puts a sprite below the two upper playfields; bit 13 of word 2 takes its
// colour from the second bank of 64.
void twocrude_drawsprites(Bitmap* bitmap, const Rectangle* clip, bool flip, bool upper) {
    const SpriteFormat format{.gfx_set = 4, .code_mask = 0x7fff};
    // spriteram_size counts bytes while the list is made of words, hence the division by two.
    deco16_draw_sprites(bitmap, clip, std::span(buffered_spriteram16, spriteram_size / 2), format,
                        flip, [upper](auto entry) -> SpriteColor {
                            // Returning nullopt skips the entry. With upper false the entries with
                            // bit 15 clear are skipped, with upper true those with it set, so the
                            // two calls in a frame cover the list without drawing a sprite twice.
                            if (bit(entry[0], 15) == upper) return std::nullopt;
                            return sprite_color_bits(entry, 4) + (bit(entry[2], 13) ? 64 : 0);
                        });
}

void video_update_twocrude(Bitmap* bitmap, const Rectangle* clip) {
    const PlayfieldControl& b0 = playfield_controls[block_0];
    const PlayfieldControl& b1 = playfield_controls[block_1];
    // The bit has an inverted sense on this board: clear means flipped. The same value goes to the
    // layers and to both sprite passes, which must agree.
    const bool flip = !control_flip_bit(b1);
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);

    // Only pf2 scrolls by columns.
    PlayfieldScroll pf1 = second_playfield(b0);
    PlayfieldScroll pf3 = second_playfield(b1);
    PlayfieldScroll text = first_playfield(b1, ScrollBands::text_rows);
    // The flags come out of the control words, so they are cleared after unpacking and before the
    // scrolls are applied.
    pf1.columns = pf3.columns = text.columns = false;
    apply_playfield_scroll(pf1_layer, pf1, {.ram = pf1_rowscroll});
    apply_playfield_scroll(pf2_layer, first_playfield(b0), {.ram = pf2_scrolls});
    apply_playfield_scroll(pf3_layer, pf3, {.ram = pf3_rowscroll});
    apply_playfield_scroll(text_layer, text, {.ram = text_rowscroll});

    // The opaque layer covers the clip area, which is why nothing clears the bitmap first.
    tilemap_render(bitmap, clip, pf1_layer);
    twocrude_drawsprites(bitmap, clip, flip, false);
    // The layer painted second wins where both have a solid pixel: with pri at 1, pf2 covers pf3.
    if (video.pri & 1) {
        tilemap_render(bitmap, clip, pf3_layer);
        tilemap_render(bitmap, clip, pf2_layer);
    } else {
        tilemap_render(bitmap, clip, pf2_layer);
        tilemap_render(bitmap, clip, pf3_layer);
    }
    twocrude_drawsprites(bitmap, clip, flip, true);
    tilemap_render(bitmap, clip, text_layer);
}

// --- The board ----------------------------------------------------------------------------------

u16 twocrude_control_r(u32 offset, u16) {
    // Port numbers follow the order of input_ports_twocrude: 0 and 1 are the players, 2 the coins,
    // 3 and 4 the switches. The mask keeps a port to eight bits, so the one in the low byte can't
    // spill into the other.
    const auto port = [](int n) { return u16(input_port_read(n) & 0xff); };
    switch (offset) {
    case 0: return u16(port(0) | port(1) << 8);
    case 1: return u16(port(3) | port(4) << 8);
    case 2: return 0;  // nothing answers here
    case 3: return port(2);
    default: return 0xffff;
    }
}

// Which values of the layer-order register put pf3 below pf2, and which above.
void set_layer_order(u16 data) {
    // A value not listed leaves the order as it was.
    switch (data) {
    case 0x0000:
    case 0x000e:
    case 0x00c0: video.pri = 0; break;
    case 0x0040:
    case 0x0080:
    case 0x00f1:
    case 0x00ff: video.pri = 1; break;
    default: break;
    }
}

void twocrude_control_w(u32 offset, u16 data, u16) {
    switch (offset) {
    // The write itself triggers the copy, whatever its data. Drawing uses that copy until the next
    // write here.
    case 0: spriteram16_buffer_w(); return;
    case 1: command_w<deco16_sound_command>(0, u8(data)); return;
    case 2: set_layer_order(data); break;
    case 3: return;
    default: break;
    }
    error_log_printf("Warning %04x- %02x written to control %02x\n",
                     activecpu_get_reg(REG_PREVIOUSPC), data, offset);
}

// The last of the sprite ROMs holds the ends of both halves of the sprite planes, in strips of 16
// bytes that the board interleaves byte by byte into them.
void init_twocrude() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX4);
    // The loops read up to byte 0x17ffff, so a shorter region is left untouched.
    if (rom.size() < 0x180000) return;
    const u8* const source = rom.data() + 0x140000;
    // The ranges written, 0x80000-0x9ffff and 0x120000-0x13ffff, don't overlap the source at
    // 0x140000, so the copy can work in place.
    u8* const dest = rom.data() + 0x80000;
    // The source advances at half the pace of the destination, because each pair of bytes is made
    // from two source bytes 0x10000 apart. The chip's first two quarters complete the first half
    // of the planes, the last two the second half. With i = 64, half = 0x10 and j = 3, byte
    // 0x140033 goes to 0x80066, 0x150033 to 0x80067, 0x160033 to 0x120066 and 0x170033 to
    // 0x120067.
    for (u32 i = 0; i < 0x20000; i += 64) {
        for (u32 j = 0; j < 16; ++j) {
            for (const u32 half : {0u, 0x10u}) {
                dest[i + 2 * half + 2 * j] = source[i / 2 + half + j];
                dest[i + 2 * half + 2 * j + 1] = source[i / 2 + 0x10000 + half + j];
                dest[i + 2 * half + 0xa0000 + 2 * j] = source[i / 2 + 0x20000 + half + j];
                dest[i + 2 * half + 0xa0001 + 2 * j] = source[i / 2 + 0x30000 + half + j];
            }
        }
    }
}

// clang-format off
constexpr MapRow<u16> twocrude_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x083fff, HANDLER_RAM,        HANDLER_RAM},
    {0x0a0000, 0x0a1fff, HANDLER_RAM,        {twocrude_text_w, &text_ram}},
    {0x0a2000, 0x0a2fff, HANDLER_RAM,        {twocrude_pf3_w, &pf3_ram}},
    {0x0a4000, 0x0a47ff, HANDLER_RAM,        {HANDLER_RAM, &text_rowscroll}},
    {0x0a6000, 0x0a67ff, HANDLER_RAM,        {HANDLER_RAM, &pf3_rowscroll}},
    {0x0a8000, 0x0a8fff, HANDLER_RAM,        {twocrude_pf2_w, &pf2_ram}},
    {0x0aa000, 0x0aafff, HANDLER_RAM,        {twocrude_pf1_w, &pf1_ram}},
    {0x0ac000, 0x0ac7ff, HANDLER_RAM,        {HANDLER_RAM, &pf2_scrolls}},
    {0x0ae000, 0x0ae7ff, HANDLER_RAM,        {HANDLER_RAM, &pf1_rowscroll}},
    {0x0b0000, 0x0b07ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x0b4000, 0x0b4001, {},                 HANDLER_NOP},
    {0x0b5000, 0x0b500f, {},                 playfield_control_w<block_1>},
    {0x0b6000, 0x0b600f, {},                 playfield_control_w<block_0>},
    {0x0b8000, 0x0b8fff, HANDLER_RAM,        {twocrude_palette_rg_w, &paletteram16}},
    {0x0b9000, 0x0b9fff, HANDLER_RAM,        {twocrude_palette_b_w, &paletteram16_2}},
    {0x0bc000, 0x0bc00f, twocrude_control_r, twocrude_control_w},
};
// clang-format on

void construct_twocrude(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(twocrude_map)
        .vblank_irq(gen_irq4_hold);
    add_deco16_sound_board<deco16_standard_sound>(md);
    mdesc_set_timing(md, 58, 529);
    // twocrude_drawsprites reads buffered_spriteram16, so the buffered flag belongs with the copy
    // made in twocrude_control_w.
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN | VIDEO_SPRITERAM_BUFFERED;
    // The bitmap has 256 lines, of which 8 to 247 are visible, 240 in all.
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = twocrude_gfxdecodeinfo;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_twocrude, video_update_twocrude);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto input_ports_twocrude = join(
    deco16_player(1, true), deco16_player(2, true), deco16_coin_port,
    port(deco16_coin_switches, dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}})),
    port(dip(0x03, "Lives", {{0x00, "1"}, {0x01, "2"}, {0x03, "3", is_default}, {0x02, "4"}}),
         dip(0x0c, "Difficulty",
             {{0x0c, "Normal", is_default}, {0x08, "Easy"}, {0x04, "Hard"}, {0x00, "Hardest"}}),
         dip(0x10, "Unused", {{0x10, "Off", is_default}, {0x00, "On"}}),
         dip(0x20, "Unused", {{0x20, "Off", is_default}, {0x00, "On"}}),
         dip(0x40, "Allow Continue", {{0x00, "No"}, {0x40, "Yes", is_default}}),
         dip(0x80, "Demo Sounds", {{0x80, "Off"}, {0x00, "On", is_default}})));

// --- ROMs and games -----------------------------------------------------------------------------

// The sprite region's first two chips fill the start of each half of its planes, the third the
// ends of both (see init_twocrude).
constexpr auto twocrude_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
         rom_region(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX4, 0x180000, REGIONFLAG_DISPOSE),
         rom_load("", 0x000000, 0x80000), rom_load("", 0x0a0000, 0x80000),
         rom_load("", 0x140000, 0x40000), rom_region(REGION_TYPE_SOUND1, 0x20000),
         rom_load("", 0, 0x20000), rom_region(REGION_TYPE_SOUND2, 0x20000),
         rom_load("", 0, 0x20000), rom_region(REGION_TYPE_PROMS, 0x100), rom_load("", 0, 0x100)));

constexpr const char* data_east = "Data East Corporation";

// The parent set, from which the clones below take whatever they don't replace.
constexpr GameRecord cbuster{"cbuster",
                             "",
                             "1990",
                             "Crude Buster (World FX version)",
                             data_east,
                             construct_twocrude,
                             input_ports_twocrude,
                             twocrude_roms,
                             ORIENT_ROT0,
                             init_twocrude};

constexpr GameRecord games[] = {
    cbuster,
    clone_of(cbuster, "cbusterw", "Crude Buster (World FU version)"),
    clone_of(cbuster, "cbusterj", "Crude Buster (Japan)"),
    clone_of(cbuster, "twocrude", "Two Crude (US)", {.manufacturer = "Data East USA"}),
};

}  // namespace

// A const object at namespace scope has internal linkage unless it is declared extern; the keyword
// lets other source files refer to the table.
extern const GameTable cbuster_games{games};

}  // namespace vesk
