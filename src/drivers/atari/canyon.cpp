// Canyon Bomber: a 6502 board with a character playfield, two bombers and their bombs drawn from
// a few bytes at the end of video RAM. The board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Each bit of the coin, start and service port in bit 7, with the players' buttons in bit 0.
u8 canyon_options_r(u32 offset) {
    // Eight addresses each show one input, repeated through the whole range. At offset 2 the first
    // start button, bit 2 of port 3, comes in bit 7 and player 1's fire button in bit 0.
    const u32 n = offset & 7;
    u8 value = bit_in_7(input_port_read(3), n);
    // The ports are active high, so their unused bits rest at 0 and leave bit 7 alone.
    if (n == 2 || n == 6) value |= u8(input_port_read(1));
    if (n == 3 || n == 7) value |= u8(input_port_read(2));
    return value;
}

// The pairs run against the address: offset 0 asks for pair 3 and offset 3 for pair 0.
u8 canyon_switches_r(u32 offset) { return switch_pair_low(input_port_read(0), 3 - (offset & 3)); }

// The table holds two sets of two pens. In both, pen 0 is grey; pen 1 is black in set 0 and white
// in set 1, which tells the two bombers apart.
void canyon_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0x80, 0x80, 0x80);
    palette_set_color(2, 0xff, 0xff, 0xff);
    constexpr u16 colors[] = {1, 0, 1, 2};
    std::ranges::copy(colors, table.begin());
}

// For object i, byte 1 + 2i is its horizontal place and 8 + 2i its vertical one; bytes 9 and 11
// are the bombers' attributes.
void canyon_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    // Bits 0-5 of a byte choose the character and bit 7 its colour set. There are 32 characters to
    // a row, so offset 35 is drawn at x 24, y 8.
    redraw_dirty_characters([](u32 offset) {
        const u8 code = videoram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], code & 0x3f, bit(code, 7), false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, nullptr, DRAW_OPAQUE);
    });
    // The playfield covers the whole picture, so it has to be copied before any object is drawn.
    copy_generic_bitmap(bitmap, &visible);
    const std::span<const u8> objects(spriteram, spriteram_size);
    for (u32 i = 0; i < 2; ++i) {
        // Bits 3-4 choose one of the four bomber pictures, and a clear bit 7 mirrors it.
        const u8 attributes = objects[9 + 2 * i];
        drawgfx(bitmap, Machine->gfx[1], (attributes & 0x18) >> 3, i, !bit(attributes, 7), false,
                0xd8 - objects[1 + 2 * i], 0xf0 - objects[8 + 2 * i], &visible, DRAW_PEN, 0);
    }
    // Bombs use the same byte layout, so object 3 takes its place from bytes 7 and 14. Places
    // count down from the right and bottom edges: a horizontal byte of 0x48 gives x 0xb0. The
    // start is 0xf8 rather than 0xd8 because a bomber is 32 pixels wide.
    for (u32 i = 2; i < 4; ++i) {
        drawgfx(bitmap, Machine->gfx[2], 0, i, false, false, 0xf8 - objects[1 + 2 * i],
                0xf8 - objects[8 + 2 * i], &visible, DRAW_PEN, 0);
    }
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> canyon_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,       HANDLER_RAM},
    {0x0bd0, 0x0bdf, {},                {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0800, 0x0bff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x1000, 0x17ff, canyon_options_r,  {}},
    {0x1800, 0x1fff, canyon_switches_r, {}},
    {0x2000, 0x37ff, HANDLER_NOP,       HANDLER_NOP},
    {0x3800, 0x3fff, HANDLER_ROM,       HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,       {}},
};

// The prototype's board decodes a second 2 KB of program below the first.
constexpr auto canbprot_map = amend_map(canyon_map, {
    {0x3000, 0x37ff, HANDLER_ROM,       HANDLER_ROM},
});
// clang-format on

// Each group of four pixels stands right to left.
constexpr GraphicsLayout bomber_layout{
    .width = 32,
    .height = 16,
    .total = 4,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(2055, 4, -1) + steps(7, 4, -1) + steps(2063, 4, -1) + steps(15, 4, -1) +
                steps(2311, 4, -1) + steps(263, 4, -1) + steps(2319, 4, -1) + steps(271, 4, -1),
    .y_offset = steps(0, 16, 16),
    .element_increment = 512,
};

// One bit of the character ROM, two pixels wide and two tall.
constexpr GraphicsLayout bomb_layout{
    .width = 2,
    .height = 2,
    .total = 1,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = {4, 4},
    .y_offset = {48, 48},
    .element_increment = 128,
};

// The order matters: canyon_video_update takes characters from set 0, bombers from set 1 and the
// bomb from set 2.
constexpr GraphicsDecodeEntry canyon_graphics[] = {
    {REGION_TYPE_GFX1, 0, &low_nibble_characters, 0, 2},
    {REGION_TYPE_GFX2, 0, &bomber_layout, 0, 2},
    {REGION_TYPE_GFX1, 0, &bomb_layout, 0, 2},
};

// The two boards differ only in their memory map, so the map is the template's parameter and
// everything else is shared.
template <const auto& Map>
void construct_canyon_board(MachineDescription& md) {
    // The program gets a non-maskable interrupt at each vertical blank, 12500 cycles apart at 60
    // frames a second.
    mdesc_add_cpu(md, "main", CPU_M6502, 750'000)->memory(Map).vblank_irq(gen_nmi_pulse);

    mdesc_set_timing(md, 60, 2500);
    // Only 30 of the 32 character rows in video RAM fit in these 240 lines.
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    md.gfx_decode_list = canyon_graphics;
    // The 3 colours and 4 table entries must match what canyon_init_palette fills in.
    mdesc_set_palette(md, 3, 4, canyon_init_palette);
    mdesc_set_video(md, video_start_generic, canyon_video_update);
}

constexpr auto& construct_canyon = construct_canyon_board<canyon_map>;
constexpr auto& construct_canbprot = construct_canyon_board<canbprot_map>;

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto canyon_ports = join(
    port(dip(0x03, "Language", {{0x00, "English", is_default}, {0x01, "Spanish"}, {0x02, "French"},
                                {0x03, "German"}}),
         dip(0x30, "Misses Per Play", {{0x00, "Three", is_default}, {0x10, "Four"},
                                       {0x20, "Five"}, {0x30, "Six"}}),
         dip(0xc0, "Game Cost", {{0x80, "1 coin/player", is_default}, {0xc0, "2 coins/player"},
                                 {0x40, "2 players/coin"}, {0x00, "Free Play"}})),
    port(buttons(1, {0x01}, Active::high), active_high(0xfe, IPT_UNKNOWN)),
    port(buttons(2, {0x01}, Active::high), active_high(0xfe, IPT_UNKNOWN)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_START1), active_high(0x08, IPT_START2),
         service_mode(0x10, Active::high), active_high(0x20, IPT_VBLANK),
         active_high(0x40, IPT_UNKNOWN), active_high(0x80, IPT_TILT)));

// Both sets share these. The two bomber chips hold 2048 bits each, so the offsets in bomber_layout
// from 2048 upwards reach into the second one.
constexpr auto canyon_graphics_roms = join(
    rom_image(REGION_TYPE_GFX1, "9492-01.n8", 0x0400, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x0200, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0100, {"9505-01.n5", "9506-01.m5"}),
    rom_image(REGION_TYPE_PROMS, "9491-01.j6", 0x0100));

// The second copy at 0xf800 puts the end of the program at 0xffff, where the 6502 fetches its
// reset and interrupt vectors.
constexpr auto canyon_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("9496-01.d1", 0x3800, 0x0800), rom_reload(0xf800, 0x0800),
    canyon_graphics_roms);

// Each chip supplies half of every byte, so two chips load at the same address. The reload follows
// each chip of the upper pair, because both halves are needed at 0xf800 as well.
constexpr auto canbprot_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("cbp3000l.j1", 0x3000, 0x0800, low_nibbles),
    rom_load("cbp3000m.p1", 0x3000, 0x0800, high_nibbles),
    rom_load("cbp3800l.h1", 0x3800, 0x0800, low_nibbles), rom_reload(0xf800, 0x0800),
    rom_load("cbp3800m.r1", 0x3800, 0x0800, high_nibbles), rom_reload(0xf800, 0x0800),
    canyon_graphics_roms);

constexpr GameRecord canyon{"canyon", "", "1977", "Canyon Bomber", "Atari", construct_canyon,
    canyon_ports, canyon_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND};

// The prototype takes everything from its parent except the board with the wider ROM map and the
// program chips.
constexpr GameRecord games[] = {
    canyon,
    clone_of(canyon, "canbprot", "Canyon Bomber (prototype)",
             {.construct_fn = construct_canbprot, .rom_list = canbprot_roms}),
};
// clang-format on

}  // namespace

// A const object is private to its source file by default; extern lets the rest of the program
// link to it.
extern const GameTable canyon_games{games};

}  // namespace vesk
