// Nintendo's Popeye board: a Z80 on a 512x448 screen of three layers, a scrolling background
// that the program paints in blocks of 8x4 pixels, 16x16 sprites, and on top a 32x32 layer of
// characters shown at twice their size. One AY-3-8910 plays the sound, and its ports read the
// second bank of switches one bit at a time. Two NMIs come in each of the 30 frames a second.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> background_position;  // x, then y; an x of 0 turns the background off
MappedRam<u8> palette_bank;         // bit 3 the background's colours, bits 0-2 the sprites'
MappedRam<u8> characters;           // codes, then colours

// Nintendo's boards read their PROMs inverted; the bootleg's as they are.
u8 prom_inversion = 0xff;

struct {
    u8 dip_select = 0;
    u8 blocks[0x2000] = {};  // the colour of each block, so that a loaded state repaints
} board;

Bitmap* background = nullptr;

bool video_start_popeye() {
    start_state("popeye", board, board.dip_select, board.blocks);
    background = tracked_bitmap_create(512, 512);
    return background != nullptr;
}

// --- The background -----------------------------------------------------------------------------

// 64 blocks a row, 128 rows; the low nibble is the colour.
void plot_block(u32 block, u8 data) {
    block &= 0x1fff;
    board.blocks[block] = data & 0x0f;
    background->put_box(int(block & 0x3f) * 8, int(block >> 6) * 4, 8, 4,
                        Machine->pens[data & 0x0f]);
}

void popeye_bitmap_w(u32 offset, u8 data) { plot_block(offset, data); }

// The bootleg's window is half as large: bit 7 of the byte picks the odd row.
void popeyebl_bitmap_w(u32 offset, u8 data) {
    plot_block(((offset & 0x3f) | ((offset & 0xfc0) << 1)) + (bit(data, 7) ? 0x40 : 0), data);
}

void repaint_background() {
    for (u32 block = 0; block < 0x2000; ++block) plot_block(block, board.blocks[block]);
}

// --- Colours ------------------------------------------------------------------------------------

u8 prom_byte(std::span<const u8> prom, u32 at) { return u8(wrapped(prom, at) ^ prom_inversion); }

void popeye_palette_common(std::span<u16> table, std::span<const u8> prom) {
    if (prom.size() < 0x240 || table.size() < 288) return;
    for (u32 i = 0; i < 16; ++i) {
        const u8 v = prom_byte(prom, 0x20 + i);
        palette_set_color(16 + i, u8(0x21 * bit(v, 0) + 0x47 * bit(v, 1) + 0x97 * bit(v, 2)),
                          u8(0x21 * bit(v, 3) + 0x47 * bit(v, 4) + 0x97 * bit(v, 5)),
                          u8(0x47 * bit(v, 6) + 0x97 * bit(v, 7)));
    }
    for (u32 i = 0; i < 256; ++i) {
        const u8 a = prom_byte(prom, 0x40 + i);
        const u8 b = prom_byte(prom, 0x140 + i);
        palette_set_color(32 + i, u8(0x21 * bit(a, 0) + 0x47 * bit(a, 1) + 0x97 * bit(a, 2)),
                          u8(0x21 * bit(a, 3) + 0x47 * bit(b, 0) + 0x97 * bit(b, 1)),
                          u8(0x47 * bit(b, 2) + 0x97 * bit(b, 3)));
    }
    for (u32 code = 0; code < 16; ++code) {
        table[code * 2] = 0;
        table[code * 2 + 1] = u16(16 + code);
    }
    for (u32 i = 0; i < 256; ++i) table[32 + i] = u16(32 + i);
}

void palette_init_popeye(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    prom_inversion = 0xff;
    popeye_palette_common(table, prom);
}

void palette_init_popeyebl(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    prom_inversion = 0;
    popeye_palette_common(table, prom);
}

void popeye_background_palette() {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    if (prom.empty()) return;
    const u32 bank = bit(palette_bank[0], 3) ? 16 : 0;
    for (u32 i = 0; i < 16; ++i) {
        const u8 v = prom_byte(prom, bank + i);
        palette_set_color(i, u8(0x1c * bit(v, 0) + 0x31 * bit(v, 1) + 0x47 * bit(v, 2)),
                          u8(0x1c * bit(v, 3) + 0x31 * bit(v, 4) + 0x47 * bit(v, 5)),
                          u8(0x31 * bit(v, 6) + 0x47 * bit(v, 7)));
    }
}

// --- The frame ----------------------------------------------------------------------------------

void video_update_popeye(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& area = Machine->visible_area;
    if (vh_attribute_changed()) repaint_background();
    popeye_background_palette();
    if (background_position[0] == 0) {
        bitmap_fill(bitmap, Machine->pens[0], &area);
    } else {
        const int row_scroll[] = {199 - background_position[0]};
        const int column_scroll[] = {(256 - background_position[1]) * 2};
        copybitmap_scroll(bitmap, background, row_scroll, column_scroll, &area, DRAW_OPAQUE);
    }
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        if (sprite[0] == 0) return;
        const u32 code =
            (bit(sprite[3], 2) << 8 | bit(sprite[3], 4) << 7 | (sprite[2] & 0x7fu)) ^ 0x1ffu;
        drawgfx(bitmap, Machine->gfx[1], code, (palette_bank[0] & 7u) * 8 + (sprite[3] & 7),
                bit(sprite[2], 7), bit(sprite[3], 3), 2 * sprite[0] - 8, (256 - sprite[1]) * 2,
                &area, DRAW_PEN, 0);
    });
    for (u32 i = 0; i < 1024; ++i) {
        drawgfx(bitmap, Machine->gfx[0], characters[i], characters[0x400 + i], false, false,
                int(i % 32) * 16, int(i / 32) * 16, &area, DRAW_PEN, 0);
    }
}

// --- Sound and switches -------------------------------------------------------------------------

void popeye_portB_w(u32, u8 data) { board.dip_select = (data >> 1) & 7; }

// Bit 7 carries the chosen bit of the second bank; the rest are the first bank's.
u8 popeye_portA_r(u32) {
    const u32 second = input_port_read(4);
    return u8(input_port_read(3) | ((second << (7 - board.dip_select)) & 0x80));
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> popeye_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM, HANDLER_RAM},
    {0x8c00, 0x8c01, HANDLER_RAM, {HANDLER_RAM, &background_position}},
    {0x8c03, 0x8c03, HANDLER_RAM, {HANDLER_RAM, &palette_bank}},
    {0x8c04, 0x8e7f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x8e80, 0x8fff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa7ff, {},          {HANDLER_RAM, &characters}},
    {0xc000, 0xdfff, {},          popeye_bitmap_w},
};

constexpr auto popeyebl_map = amend_map(popeye_map, {
    {0x8800, 0x8bff, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0xc000, 0xcfff, {},               popeyebl_bitmap_w},
    {0xd000, 0xdfff, {},               HANDLER_UNMAPPED},
    {0xe000, 0xe01f, HANDLER_ROM,      HANDLER_ROM},
});

constexpr MapRow<u8> popeye_io[] = {
    {0x00, 0x00, in_port_0_r,     AY8910_select_0_w},
    {0x01, 0x01, in_port_1_r,     AY8910_data_0_w},
    {0x02, 0x02, in_port_2_r,     {}},
    {0x03, 0x03, AY8910_data_0_r, {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// 8x8 patterns shown twice their size, stored mirrored.
constexpr GraphicsLayout character_layout{
    .width = 16,
    .height = 16,
    .total = 256,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = BitOffsets{7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0},
    .y_offset = BitOffsets{0, 0, 8, 8, 16, 16, 24, 24, 32, 32, 40, 40, 48, 48, 56, 56},
    .element_increment = 64};

// Stored mirrored both ways; the planes are the region's two halves.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 512,
                                       .planes = 2,
                                       .plane_offset = {0, 131072},
                                       .x_offset = steps(65543, 8, -1) + steps(7, 8, -1),
                                       .y_offset = steps(120, 16, -8),
                                       .element_increment = 128};

constexpr GraphicsDecodeEntry popeye_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 32, 64},
};

constexpr AY8910Interface popeye_ay8910{.num = 1,
                                        .baseclock = 2'000'000,
                                        .mixing_level = {40},
                                        .portAread = {popeye_portA_r},
                                        .portBwrite = {popeye_portB_w}};

void construct_popeye(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(popeye_map)
        .ports(popeye_io)
        .vblank_irq(gen_nmi_pulse, 2);
    mdesc_set_timing(md, 30, 0);
    mdesc_set_screen(md, 512, 512, {0, 511, 32, 479});
    md.gfx_decode_list = popeye_graphics;
    mdesc_set_palette(md, 288, 288, palette_init_popeye);
    mdesc_set_video(md, video_start_popeye, video_update_popeye);
    mdesc_add_sound(md, "ay8910", popeye_ay8910);
}

void construct_popeyebl(MachineDescription& md) {
    construct_popeye(md);
    mdesc_find_cpu(md, "main")->memory(popeyebl_map);
    mdesc_set_palette(md, 288, 288, palette_init_popeyebl);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits popeye_stick{.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01};

// The first bank of switches reads through the AY's port A, the second one bit at a time in its
// bit 7. Of the coinage only the default and the free play are known; of the maker's name, the
// bonus, the demo sounds and the cabinet only their bits.
constexpr std::array<DipSetting, 16> popeye_coinage = [] {
    std::array<DipSetting, 16> settings{};
    for (u16 value = 0; value < 16; ++value) {
        const char* name = value == 0x00   ? "Free Play"
                           : value == 0x0f ? "1 Coin/1 Credit"
                                           : "Unknown";
        settings[value] = {value, name, value == 0x0f};
    }
    return settings;
}();

// clang-format off
constexpr auto popeye_ports = join(
    port(joystick_4way(1, popeye_stick, Active::high), buttons(1, {0x10}, Active::high),
         active_high(0xe0, IPT_UNKNOWN)),
    port(joystick_4way(2, popeye_stick, Active::high), buttons(2, {0x10}, Active::high),
         active_high(0xe0, IPT_UNKNOWN)),
    port(active_high(0x04, IPT_START1), active_high(0x08, IPT_START2),
         active_high(0x20, IPT_COIN2), active_high(0x40, IPT_SERVICE1),
         active_high(0x80, IPT_COIN1), active_high(0x13, IPT_UNKNOWN)),
    port(dip_field(0x0f, "Coinage", popeye_coinage), unknown_settings<0x60>("Company", 0x00),
         unknown_switches<0x90>(Active::high)),
    port(dip(0x03, "Lives", {{0x03, "1"}, {0x02, "2"}, {0x01, "3", is_default}, {0x00, "4"}}),
         dip(0x0c, "Difficulty", {{0x0c, "Easy", is_default}, {0x08, "Unknown"},
                                  {0x04, "Unknown"}, {0x00, "Hardest"}}),
         unknown_settings<0x30>("Bonus Life", 0x00), unknown_settings<0x40>("Demo Sounds", 0x00),
         unknown_settings<0x80>("Cabinet", 0x00)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names and sizes are not known: one file for each region. The characters' chip holds
// 4 KB, of which the board sees only the second half; the last 256-byte PROM is not read.
constexpr auto characters_rom =
    join(rom_region(REGION_TYPE_GFX1, 0x800, REGIONFLAG_DISPOSE),
         rom_load(unknown_file_name(REGION_TYPE_GFX1), 0, 0x800), rom_continue(0, 0x800));

constexpr auto popeye_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000),
    characters_rom, unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0x340));

constexpr auto popeyebl_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x0000, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0xe000, 0x0020), characters_rom,
         unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x340));

constexpr GameRecord popeye{
    "popeye",         "",           "1982",      "Popeye (revision D)", "Nintendo",
    construct_popeye, popeye_ports, popeye_roms, GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    popeye,
    clone_of(popeye, "popeyeu", "Popeye (revision D, second set)"),
    clone_of(popeye, "popeyef", "Popeye (revision F)"),
    clone_of(
        popeye, "popeyebl", "Popeye (bootleg)",
        {.manufacturer = "bootleg", .construct_fn = construct_popeyebl, .rom_list = popeyebl_roms}),
};

}  // namespace

extern const GameTable popeye_games{games};

}  // namespace vesk
