// Technos's Scrambled Egg board and Dommy: one 6502 that also plays two AY-8910s, and the video
// of Data East's Burger Time boards, whose characters are stored column by column and whose
// eight sprites lie spread through video RAM.
#include "audio/psg/ay8910.h"
#include "cpu/m6502/m6502.h"
#include "drivers/dataeast/btime_video.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// clang-format off
constexpr MapRow<u8> dommy_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                 HANDLER_RAM},
    {0x2000, 0x23ff, HANDLER_RAM,                 {generic_videoram_w, &videoram, &videoram_size}},
    {0x2400, 0x27ff, HANDLER_RAM,                 {generic_colorram_w, &colorram}},
    {0x2800, 0x2bff, btime_transposed_videoram_r, btime_transposed_videoram_w},
    {0x4000, 0x4000, in_port_2_r,                 HANDLER_NOP},
    {0x4001, 0x4001, in_port_3_r,                 btime_flip_screen_w},
    {0x4002, 0x4002, in_port_0_r,                 {}},
    {0x4003, 0x4003, in_port_1_r,                 {}},
    {0x4004, 0x4004, {},                          AY8910_select_0_w},
    {0x4005, 0x4005, {},                          AY8910_data_0_w},
    {0x4006, 0x4006, {},                          AY8910_select_1_w},
    {0x4007, 0x4007, {},                          AY8910_data_1_w},
    {0xa000, 0xffff, HANDLER_ROM,                 {}},
};

// The work RAM is Dommy's: the program keeps its zero page and stack there.
constexpr MapRow<u8> scregg_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                 HANDLER_RAM},
    {0x1000, 0x13ff, HANDLER_RAM,                 {generic_videoram_w, &videoram, &videoram_size}},
    {0x1400, 0x17ff, HANDLER_RAM,                 {generic_colorram_w, &colorram}},
    {0x1800, 0x1bff, btime_transposed_videoram_r, btime_transposed_videoram_w},
    {0x1c00, 0x1fff, btime_transposed_colorram_r, btime_transposed_colorram_w},
    {0x2000, 0x2000, in_port_2_r,                 btime_flip_screen_w},
    {0x2001, 0x2001, in_port_3_r,                 HANDLER_NOP},
    {0x2002, 0x2002, in_port_0_r,                 {}},
    {0x2003, 0x2003, in_port_1_r,                 {}},
    {0x2004, 0x2004, {},                          AY8910_select_0_w},
    {0x2005, 0x2005, {},                          AY8910_data_0_w},
    {0x2006, 0x2006, {},                          AY8910_select_1_w},
    {0x2007, 0x2007, {},                          AY8910_data_1_w},
    {0x3000, 0x7fff, HANDLER_ROM,                 {}},
    {0xf000, 0xffff, HANDLER_ROM,                 {}},
};
// clang-format on

constexpr auto character_layout = three_plane_layout(8, 1024, 0x10000);
// Planes lie 0x10000 bits, or 0x2000 bytes, apart, so three fill the 0x6000-byte region. A 16x16
// sprite takes 32 bytes a plane and 256 of them take 0x2000; 1024 characters of 8 bytes take the
// same. Both layouts therefore read the same bytes, and one sprite shares its data with four
// characters. A change to either count or to the plane distance must still fit the region.
constexpr auto sprite_layout = three_plane_layout(16, 256, 0x10000);

// Characters come first and sprites second, and drawing code picks a set by that position. Both
// start at colour 0 with a single colour set, since three planes give 8 pens and the palette holds
// just 8.
constexpr GraphicsDecodeEntry scregg_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 1},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 1},
};

// Chip 0 is the one behind AY8910_select_0_w and AY8910_data_0_w, chip 1 the one behind the
// handlers numbered 1. The two maps put these four ports at different addresses, but both boards
// share this clock and mix.
constexpr AY8910Interface scregg_ay8910{.num = 2, .baseclock = 1'500'000, .mixing_level = {23, 23}};

// The map is a template argument taken by reference, so its array type, row count included,
// reaches memory() intact. Each board gets its own instance, and whatever is changed in here
// changes both machines.
template <const auto& Map>
void construct_board(MachineDescription& md) {
    // The interrupt handler runs 16 times a frame. At 57 frames a second that makes 912 calls a
    // second, or about 1644 CPU cycles from one to the next, so changing the frame rate also
    // changes the interrupt rate.
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)->memory(Map).vblank_irq(gen_irq0_hold, 16);
    mdesc_set_timing(md, 57, 3072);
    // The visible area runs from 8 to 247 both ways, which shows 240 of the 256 pixels and hides a
    // border of one character on each side.
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = scregg_graphics;
    mdesc_set_palette(md, 8, 8, palette_init_btime);
    mdesc_set_video(md, video_start_btime, video_update_eggs);
    mdesc_add_sound(md, "ay", scregg_ay8910);
}

// Naming the instance gives the game record a plain function to point at. Scrambled Egg needs
// nothing beyond the common setup, and Eggs inherits this constructor through clone_of.
constexpr auto construct_scregg = construct_board<scregg_map>;

// Builds the common board with Dommy's map, then adjusts the one setting that differs.
void construct_dommy(MachineDescription& md) {
    construct_board<dommy_map>(md);
    // This has to follow construct_board, which sets the left edge to 8 and would overwrite an
    // earlier value. Columns 0 to 247 are then visible, 248 in all, while the other three edges
    // stay as they were.
    md.initial_visible_area.min_x = 0;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    // The directions take bits 0 to 3, the button bit 4 and an unknown input bit 5, or 0x3f
    // together. Bits 6 and 7 stay free for the caller, which adds coins for player 1 and start
    // buttons for player 2.
    return join(joystick_4way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10}), active_low(0x20, IPT_UNKNOWN));
}

// The order of the ports is their number, which in_port_0_r to in_port_3_r rely on. The handlers
// sit at different addresses on the two boards: port 2 is read at 0x4000 on Dommy and at 0x2000 on
// Scrambled Egg. Port 2 also carries the vertical blank in bit 7, so its value changes during a
// frame although its other bits are switches.
constexpr auto scregg_ports = join(
    port(player(1), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(player(2), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(unknown_settings<0x03>("Coin A"), unknown_settings<0x0c>("Coin B"),
         off_on(Active::low, 0x10, "Unused"), off_on(Active::low, 0x20, "Unused"),
         cabinet(0x40, 0x40), active_high(0x80, IPT_VBLANK)),
    port(unknown_settings<0x01>("Lives"), unknown_settings<0x06>("Bonus Life"),
         off_on(Active::low, 0x08, "Unused"), off_on(Active::low, 0x10, "Unused"),
         off_on(Active::low, 0x20, "Unused"), off_on(Active::low, 0x40, "Unused"),
         unknown_settings<0x80>("Difficulty")));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The colour PROM's first 8 bytes hold the last of its colours.
constexpr auto dommy_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0xa000, 0x2000, {"dommy.e01", "dommy.e11", "dommy.e21"}),
         rom_region(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x2000, {"dommy.e50", "dommy.e40", "dommy.e30"}),
         rom_region(REGION_TYPE_PROMS, 0x40), rom_load("dommy.e70", 0x18, 0x08),
         rom_continue(0x00, 0x18), rom_load("dommy.e60", 0x20, 0x20));

// The last program chip answers at the top of memory too, for the 6502's vectors.
constexpr auto scregg_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x3000, 0x1000, {"scregg.e14", "scregg.d14", "scregg.c14", "scregg.b14"}),
         rom_load("scregg.a14", 0x7000, 0x1000), rom_reload(0xf000, 0x1000),
         rom_region(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
         rom_series(
             0, 0x1000,
             {"scregg.j12", "scregg.j10", "scregg.h12", "scregg.h10", "scregg.g12", "scregg.g10"}),
         rom_region(REGION_TYPE_PROMS, 0x40), rom_series(0, 0x20, {"screggco.c6", "screggco.b4"}));

// Eggs has the same chips under names of its own, of which only the first PROM's is known.
constexpr auto eggs_roms = join(unnamed(without_region(scregg_roms, REGION_TYPE_PROMS)),
                                rom_region(REGION_TYPE_PROMS, 0x40), rom_load("eggs.c6", 0, 0x20),
                                rom_load(unknown_file_name(REGION_TYPE_PROMS, 2), 0x20, 0x20));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord scregg{"scregg",         "",           "1983",      "Scrambled Egg", "Technos",
                            construct_scregg, scregg_ports, scregg_roms, ORIENT_ROT270};

// Scrambled Egg has a named record because it is used twice, as an entry and as the base of Eggs.
// The clone replaces the names, the manufacturer and the ROM list, and keeps the parent's inputs,
// constructor and orientation.
constexpr GameRecord games[] = {
    {"dommy", "", "198?", "Dommy", "Technos", construct_dommy, scregg_ports, dommy_roms,
     ORIENT_ROT270},
    scregg,
    clone_of(scregg, "eggs", "Eggs",
             {.manufacturer = "[Technos] Universal USA", .rom_list = eggs_roms}),
};

}  // namespace

// A const object at namespace scope is local to its file by default, so extern is what lets other
// files link to the table.
extern const GameTable scregg_games{games};

}  // namespace vesk
