// Orca's Zodiack board: a main Z80 with two planes of characters, one of a bit a pixel drawn
// afresh each frame and one of two bits kept in a bitmap, column-scrolled and laid over it with
// colour 0 clear; eight hardware bullets and eight 16x16 sprites. The Percussor's board mirrors
// its bullets and sprites vertically when the screen is flipped. The sound board is Espial's.
#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/orca/espial.h"
#include "drivers/orca/marineb.h"

namespace vesk {
namespace {

struct {
    bool flipscreen = false;
    bool percuss_hardware = false;
} board;

MappedRam<u8> zodiack_attributes;  // for column c: its y scroll at 2c, its colours at 2c + 1
MappedRam<u8> zodiack_bulletsram;  // four bytes a bullet: y at 1, x at 3
MappedRam<u8> zodiack_videoram_2;  // the plane of a bit a pixel

void machine_start_zodiack() {
    start_state("zodiack", board, board.flipscreen, board.percuss_hardware);
}

void zodiack_reset() {
    board.percuss_hardware = false;
    espial_reset();
}

void percuss_reset() {
    board.percuss_hardware = true;
    espial_reset();
}

// --- The main CPU -------------------------------------------------------------------------------

void zodiack_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 0));
}

// A change of a column's colours redraws its 32 cells.
void zodiack_attributes_w(u32 offset, u8 data) {
    u8& byte = zodiack_attributes[offset];
    if ((offset & 1) && byte != data) {
        const u32 column = (offset >> 1) & 31;
        for (u32 row = 0; row < 32; ++row)
            videoram_dirty[(32 * row + column) % videoram_dirty.size()] = 1;
    }
    byte = data;
}

void zodiack_flipscreen_w(u32, u8 data) {
    const bool flip = data == 0;
    if (flip != board.flipscreen) vh_set_attribute();
    board.flipscreen = flip;
}

// clang-format off
constexpr MapRow<u8> zodiack_map[] = {
    {0x0000, 0x4fff, HANDLER_ROM,   HANDLER_ROM},
    {0x5800, 0x5fff, HANDLER_RAM,   HANDLER_RAM},
    {0x6081, 0x6081, in_port_0_r,   zodiack_coin_counter_w},
    {0x6082, 0x6082, in_port_1_r,   {}},
    {0x6083, 0x6083, in_port_2_r,   {}},
    {0x6084, 0x6084, in_port_3_r,   {}},
    {0x6090, 0x6090, sound_latch_r, espial_sound_command_w},
    {0x7000, 0x7000, HANDLER_NOP,   watchdog_kick_w},
    {0x7100, 0x7100, {},            espial_interrupt_enable_w},
    {0x7200, 0x7200, {},            zodiack_flipscreen_w},
    {0x9000, 0x903f, HANDLER_RAM,   {zodiack_attributes_w, &zodiack_attributes}},
    {0x9040, 0x905f, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9060, 0x907f, HANDLER_RAM,   {HANDLER_RAM, &zodiack_bulletsram}},
    {0x9080, 0x93ff, HANDLER_RAM,   HANDLER_RAM},
    {0xa000, 0xa3ff, HANDLER_RAM,   {generic_videoram_w, &videoram, &videoram_size}},
    {0xb000, 0xb3ff, HANDLER_RAM,   {HANDLER_RAM, &zodiack_videoram_2}},
    {0xc000, 0xcfff, HANDLER_ROM,   HANDLER_ROM},
};

// clang-format on

// --- Video --------------------------------------------------------------------------------------

u8 column_colors(u32 offset) { return zodiack_attributes[2 * (offset % 32) + 1]; }

// Where a cell lies, turned with the screen.
void cell_place(u32 offset, int& x, int& y) {
    const int column = int(offset % 32);
    const int row = int(offset / 32 % 32);
    x = 8 * (board.flipscreen ? 31 - column : column);
    y = 8 * (board.flipscreen ? 31 - row : row);
}

void draw_cell(u32 offset) {
    int x, y;
    cell_place(offset, x, y);
    drawgfx(generic_bitmap, Machine->gfx[3], videoram[offset], column_colors(offset) & 7u,
            board.flipscreen, board.flipscreen, x, y, nullptr, DRAW_OPAQUE);
}

void draw_one_bit_plane(Bitmap* bitmap) {
    for (u32 offset = 0; offset < 0x400; ++offset) {
        int x, y;
        cell_place(offset, x, y);
        drawgfx(bitmap, Machine->gfx[0], zodiack_videoram_2[offset],
                (column_colors(offset) >> 4) & 7u, board.flipscreen, board.flipscreen, x, y,
                &Machine->visible_area, DRAW_OPAQUE);
    }
}

void zodiack_vupdate(Bitmap* bitmap, const Rectangle*) {
    const bool flip = board.flipscreen;
    const bool mirrored = flip && board.percuss_hardware;
    redraw_dirty_characters(draw_cell);
    draw_one_bit_plane(bitmap);

    int scrolls[32];
    for (u32 i = 0; i < 32; ++i) {
        const int scroll = zodiack_attributes[2 * i];
        scrolls[flip ? 31 - i : i] = flip ? scroll : -scroll;
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, scrolls, &Machine->visible_area, DRAW_COLOR, 0);

    // The program mirrors the bullets' and sprites' x itself; flipped, a byte's 256 places are
    // taken among the mirrors of the upright ones (from 7 for a bullet, -15 for a sprite).
    for (u32 i = 0; i < 8; ++i) {
        const u8 y = zodiack_bulletsram[4 * i + 1];
        const int x = zodiack_bulletsram[4 * i + 3] + 7;
        drawgfx(bitmap, Machine->gfx[2], 0, 0, false, false,
                flip ? place_among_mirrors(x, 7, 7, 256, 256) : x, mirrored ? y : 255 - y,
                &Machine->visible_area, DRAW_PEN, 0);
    }

    for (u32 i = 8; i-- > 0;) {
        const u8* const sprite = &spriteram[4 * i];
        const bool flip_y = bit(sprite[1], 7) != mirrored;
        const int x = 240 - sprite[3];
        drawgfx(bitmap, Machine->gfx[1], sprite[1] & 0x3fu, sprite[2] & 7u, !bit(sprite[1], 6),
                flip_y, flip ? place_among_mirrors(x, -15, 16, 256, 256) : x,
                mirrored ? sprite[0] : 240 - sprite[0], &Machine->visible_area, DRAW_PEN, 0);
    }
}

// Colours 0 to 47 from the PROM, and white. The one-bit characters take theirs in pairs from 32
// and 40 on; the bullet is white on colour 0, as is what the two-bit plane leaves clear.
void zodiack_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(prom.size(), 48)));
    palette_set_color(48, 255, 255, 255);
    if (colortable.size() < 50) return;
    for (u32 code = 0; code < 8; ++code) {
        colortable[32 + 2 * code] = u16(32 + code);
        colortable[32 + 2 * code + 1] = u16(40 + code);
        colortable[4 * code] = 0;
    }
    colortable[48] = 0;
    colortable[49] = 48;
}

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout one_bit_charlayout{.width = 8,
                                            .height = 8,
                                            .total = 256,
                                            .planes = 1,
                                            .plane_offset = {0},
                                            .x_offset = steps(0, 8),
                                            .y_offset = steps(0, 8, 8),
                                            .element_increment = 64};
constexpr GraphicsLayout two_bit_charlayout{.width = 8,
                                            .height = 8,
                                            .total = 256,
                                            .planes = 2,
                                            .plane_offset = {0, 32768},
                                            .x_offset = steps(0, 8),
                                            .y_offset = steps(0, 8, 8),
                                            .element_increment = 64};
constexpr GraphicsLayout zodiack_spritelayout = orca_sprite_layout(64, 32768);
constexpr GraphicsLayout bullet_layout{.width = 7,
                                       .height = 1,
                                       .total = 1,
                                       .planes = 1,
                                       .plane_offset = {640},
                                       .x_offset = {3, 7, 7, 7, 7, 7, 7},
                                       .y_offset = {8},
                                       .element_increment = 0};

constexpr GraphicsDecodeEntry zodiack_graphics[] = {
    {REGION_TYPE_GFX1, 0, &one_bit_charlayout, 32, 8},
    {REGION_TYPE_GFX1, 0x800, &zodiack_spritelayout, 0, 8},
    {REGION_TYPE_GFX1, 0, &bullet_layout, 48, 1},
    {REGION_TYPE_GFX1, 0x1000, &two_bit_charlayout, 0, 8},
};

constexpr AY8910Interface zodiack_ay8910{.num = 1, .baseclock = 1'789'750, .mixing_level = {50}};

template <void (*Reset)()>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(zodiack_map)
        .vblank_irq(espial_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80, 1'789'750)
        ->memory(espial_sound_map)
        .ports(espial_sound_io)
        .vblank_irq(gen_nmi_pulse, 8);
    md.machine_start_fn = machine_start_zodiack;
    md.machine_reset_fn = Reset;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = zodiack_graphics;
    mdesc_set_palette(md, 49, 50, zodiack_palette_init);
    mdesc_set_video(md, video_start_generic, zodiack_vupdate);
    mdesc_add_sound(md, "", zodiack_ay8910);
}

constexpr auto construct_zodiack = construct<zodiack_reset>;
constexpr auto construct_percuss = construct<percuss_reset>;

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
// As on Espial, with the second player's left and right the other way round, and the buttons in
// the last port.
constexpr auto controls = join(
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         joystick_8way(2, {.up = 0x10, .down = 0x40, .left = 0x08, .right = 0x04}, Active::high),
         joystick_8way(1, {.down = 0x20}, Active::high)),
    port(active_high(0x02, IPT_COIN1),
         joystick_8way(1, {.up = 0x10, .left = 0x80, .right = 0x08}, Active::high),
         buttons(2, {0x20}, Active::high), buttons(1, {0x40}, Active::high)));

// Of the switches only some have known bits, and no values are known. Zodiack's and Moguchan's
// second bank also holds "Lives", "Bonus Life", "Cabinet" and "Unknown".
constexpr auto zodiack_ports = join(
    port(unknown_switches<0xff>(Active::high)),
    port(unknown_switches<0x03>(Active::high), unknown_settings<0x1c>("Coinage", 0),
         unknown_switches<0xe0>(Active::high)),
    controls);

// Dog Fight's second bank also holds "Lives", "Bonus Life" and "Cabinet".
constexpr auto dogfight_ports = join(
    port(unknown_settings<0x07>("Coin B", 0), unknown_settings<0x38>("Coin A", 0),
         unknown_switches<0xc0>(Active::high)),
    port(unknown_switches<0x0f>(Active::high), unknown_settings<0x10>("Invulnerability", 0),
         unknown_switches<0x60>(Active::high), unknown_settings<0x80>("Freeze", 0)),
    amend_port(controls, 1, active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1),
               active_high(0x04, IPT_COIN3)));

// The first bank also holds "Bonus Life" (and on The Percussor "Cabinet"); the second, "Lives"
// (on The Percussor bits 0-1, for 4 to 7 lives) and "Coinage" (bits 2-3), and on The Bounty
// "Cabinet" (bit 6).
constexpr auto percuss_controls =
    amend_port(controls, 0, active_high(0x80, IPT_BUTTON2 | ipf_player(2)));

constexpr auto percuss_ports = join(
    port(unknown_switches<0x3f>(Active::high), active_high(0x40, IPT_BUTTON2 | ipf_player(1)),
         unknown_switches<0x80>(Active::high)),
    port(dip(0x03, "Lives", {{0x00, "4", is_default}, {0x01, "5"}, {0x02, "6"}, {0x03, "7"}}),
         unknown_settings<0x0c>("Coinage", 0), unknown_switches<0xf0>(Active::high)),
    percuss_controls);

constexpr auto bounty_ports = join(
    port(unknown_switches<0x3f>(Active::high), active_high(0x40, IPT_BUTTON2 | ipf_player(1)),
         unknown_switches<0x80>(Active::high)),
    port(unknown_switches<0x03>(Active::high), unknown_settings<0x0c>("Coinage", 0),
         unknown_switches<0x30>(Active::high), unknown_settings<0x40>("Cabinet", 0),
         unknown_switches<0x80>(Active::high)),
    percuss_controls);
// clang-format on

constexpr auto zodiack_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x1000, {"", "", "", "", ""}),
         rom_load("", 0xc000, 0x1000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x2000), rom_image(REGION_TYPE_GFX1, "", 0x2800, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_PROMS, "", 0x40)));

// clang-format off
constexpr GameRecord games[] = {
    {"zodiack", "", "1983", "Zodiack", "Orca (Esco Trading Co, Inc)",
     construct_zodiack, zodiack_ports, zodiack_roms, ORIENT_ROT270 | GAMEFLAG_IMPERFECT_COLORS},
    {"dogfight", "", "1983", "Dog Fight", "[Orca] Thunderbolt",
     construct_zodiack, dogfight_ports, zodiack_roms, ORIENT_ROT270 | GAMEFLAG_IMPERFECT_COLORS},
    {"moguchan", "", "1982", "Moguchan", "Orca (Eastern Commerce Inc. license) (bootleg?)",
     construct_zodiack, zodiack_ports, zodiack_roms, ORIENT_ROT270 | GAMEFLAG_WRONG_COLORS},
    {"percuss", "", "1981", "The Percussor", "Orca",
     construct_percuss, percuss_ports, zodiack_roms, ORIENT_ROT270},
    {"bounty", "", "1982", "The Bounty", "Orca",
     construct_percuss, bounty_ports, zodiack_roms, ORIENT_ROT180},
};
// clang-format on

}  // namespace

extern const GameTable zodiack_games{games};

}  // namespace vesk
