// Atari's Tempest: the colour analog vector board with the math box, two POKEYs and an EAROM.
// The monitor stands upright, so the picture is always shown with its axes exchanged, and the
// game's own flip bits mirror it for the cocktail table. The spinner, the buttons and the
// switches all reach the program through the POKEYs' paddle inputs.
#include "audio/psg/pokey.h"
#include "devices/earom.h"
#include "drivers/atari/atari_vector.h"
#include "video/mathbox.h"

namespace vesk {
namespace {

// Answers the program's reads and writes with small handlers and a memory map, which
// construct_tempest joins with the screen, sound and save handler into one machine description.
// The inputs arrive by three routes: port 0 with two live status bits merged in, ports 3 and 4
// directly, and ports 1 and 2 one bit at a time as paddle positions. The code keeps no state of
// its own; the math box and the EAROM are started by tempest_machine_start before the map's
// handlers use them. The game records at the end pair that machine with the inputs and a ROM list
// for each set.
constexpr int main_clock = 1'512'000;

// The OR works because port 0 declares bits 6 and 7 active high, so they rest at 0. Declared
// active low, they would read 1 whatever the vector generator and the clock report.
u8 tempest_IN0_r(u32) {
    u32 res = input_port_read(0);
    if (vg_done_r()) res |= 0x40;
    if (atari_vector_clock()) res |= 0x80;
    return u8(res);
}

// A paddle input reads 0 while its bit is set, and well past its end while it is clear.
template <int Port>
u8 tempest_pot_r(u32 pot) {
    // With START1 pressed, bit 5 of port 2 is clear, so pot 5 of the second POKEY reads 0xe4;
    // released, it reads 0.
    return bit(input_port_read(Port), pot % 8) ? 0 : 0xe4;
}

inline constexpr auto& tempest_pokey0_pot_r = tempest_pot_r<1>;
inline constexpr auto& tempest_pokey1_pot_r = tempest_pot_r<2>;

// Bits 0-2 drive the coin counters, bits 3 and 4 the mirrors. Writing 0x19 turns counter 0 on,
// counters 1 and 2 off, and mirrors both axes. The exchange ignores the data and is simply
// repeated on each write.
void tempest_coin_w(u32, u8 data) {
    for (u32 counter = 0; counter < 3; ++counter) coin_counter_update(counter, bit(data, counter));
    vector_mirror_x(bit(data, 3));
    vector_mirror_y(bit(data, 4));
    vector_exchange_xy(true);
}

// The lamps are active low and crossed: writing 0x01 lights lamp 0, since bit 1 is clear, and puts
// out lamp 1.
void tempest_led_w(u32, u8 data) {
    board_led_set(0, !bit(data, 1));
    board_led_set(1, !bit(data, 0));
}

// clang-format off
constexpr MapRow<u8> tempest_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x080f, {},                  vg_colorram2_w},
    {0x0c00, 0x0c00, tempest_IN0_r,       {}},
    {0x0d00, 0x0d00, in_port_3_r,         {}},
    {0x0e00, 0x0e00, in_port_4_r,         {}},
    {0x2000, 0x2fff, HANDLER_RAM,         {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x3000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x4000, {},                  tempest_coin_w},
    {0x4800, 0x4800, {},                  vg_go_w},
    {0x5000, 0x5000, {},                  watchdog_kick_w},
    {0x5800, 0x5800, {},                  vg_reset_w},
    {0x6000, 0x603f, {},                  atari_vg_earom_w},
    {0x6040, 0x6040, mathbox_status_r,    atari_vg_earom_ctrl_w},
    {0x6050, 0x6050, atari_vg_earom_r,    {}},
    {0x6060, 0x6060, mathbox_result_lo_r, {}},
    {0x6070, 0x6070, mathbox_result_hi_r, {}},
    {0x6080, 0x609f, {},                  mathbox_go_w},
    {0x60c0, 0x60cf, POKEY_0_r,           POKEY_0_w},
    {0x60d0, 0x60df, POKEY_1_r,           POKEY_1_w},
    {0x60e0, 0x60e0, {},                  tempest_led_w},
    {0x9000, 0xdfff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,         {}},
};
// clang-format on

constexpr POKEYInterface tempest_pokey =
    pokeys_read_by_pots(main_clock, tempest_pokey0_pot_r, tempest_pokey1_pot_r);

void tempest_machine_start() {
    atari_vg_earom_start();
    mathbox_start();
}

void construct_tempest(MachineDescription& md) {
    // Four interrupts a frame at 60 frames a second make 240 a second, one in about 6300 CPU
    // cycles.
    mdesc_add_cpu(md, "", CPU_M6502, main_clock)->memory(tempest_map).vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = tempest_machine_start;
    md.nvram_fn = atari_vg_earom_handler;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_vector_screen(md, {0, 550, 0, 580}, vg_palette_rgb, avg_video_start_type5);
    md.total_colors = 256;
    mdesc_add_sound(md, "", tempest_pokey);
}

// clang-format off
constexpr auto tempest_ports = join(
    port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_TILT), service_mode(0x10),
         with_key(active_low(0x20, IPT_SERVICE_SWITCH, "Diagnostic Step"), KEY_F1),
         active_high(0xc0, IPT_UNKNOWN)),  // the read handler's own bits
    port(analog(0x0f, IPT_DIAL, {.sensitivity = 25, .key_delta = 20}),
         cabinet(0x10, 0x10), active_low(0xe0, IPT_UNKNOWN)),
    port(dip(0x03, "Difficulty", {{0x02, "Easy"}, {0x03, "Medium1", is_default},
                                  {0x00, "Medium2"}, {0x01, "Hard"}}),
         dip(0x04, "Rating", {{0x04, "1, 3, 5, 7, 9", is_default}, {0x00, "tied to high score"}}),
         active_low(0x08, IPT_BUTTON2), active_low(0x10, IPT_BUTTON1),
         active_low(0x20, IPT_START1), active_low(0x40, IPT_START2),
         active_low(0x80, IPT_UNKNOWN)),
    port(dip(0x03, "Coinage", {{0x01, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                               {0x03, "1 Coin/2 Credits"}, {0x02, "Free Play"}}),
         dip(0x0c, "Right Coin", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                                  {0x0c, "*6"}}),
         dip(0x10, "Left Coin", {{0x00, "*1", is_default}, {0x10, "*2"}}),
         dip(0xe0, "Bonus Coins", {{0x00, "None", is_default}, {0x80, "1 each 5"},
                                   {0x40, "1 each 4 (+Demo)"}, {0xa0, "1 each 3"},
                                   {0x60, "2 each 4 (+Demo)"}, {0x20, "1 each 2"},
                                   {0xc0, "Freeze Mode"}, {0xe0, "Freeze Mode"}})),
    port(dip(0x01, "Minimum", {{0x00, "1 Credit", is_default}, {0x01, "2 Credit"}}),
         dip(0x06, "Language", {{0x00, "English", is_default}, {0x02, "French"},
                                {0x04, "German"}, {0x06, "Spanish"}}),
         dip(0x38, "Bonus Life", {{0x08, "10000"}, {0x00, "20000", is_default}, {0x10, "30000"},
                                  {0x18, "40000"}, {0x20, "50000"}, {0x28, "60000"},
                                  {0x30, "70000"}, {0x38, "None"}}),
         dip(0xc0, "Lives", {{0xc0, "2"}, {0x00, "3", is_default}, {0x40, "4"}, {0x80, "5"}})));
// clang-format on

constexpr u32 rom_size = 0x800;

// Ten files of 0x800 bytes fill 0x9000-0xdfff. The reload must come straight after them, because
// it repeats the last file read: the tenth appears again at 0xf800-0xffff, where the 6502 fetches
// its reset and interrupt vectors. The two files at 0x3000 lie right behind the vector RAM.
constexpr auto tempest_set(const char* const (&program)[10]) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x9000, rom_size, program),
                rom_reload(0xf800, rom_size),
                rom_series(0x3000, rom_size, {"136002.123", "136002.124"}));
}

constexpr auto tempest_roms =
    tempest_set({"136002.113", "136002.114", "136002.115", "136002.316", "136002.217", "136002.118",
                 "136002.119", "136002.120", "136002.121", "136002.222"});
// Differs from tempest_roms in the fourth, fifth and tenth files, loaded at 0xa800, 0xb000 and
// 0xd800.
constexpr auto tempest1_roms =
    tempest_set({"136002.113", "136002.114", "136002.115", "136002.116", "136002.117", "136002.118",
                 "136002.119", "136002.120", "136002.121", "136002.122"});
// Only the fourth file, at 0xa800, differs from tempest_roms.
constexpr auto tempest2_roms =
    tempest_set({"136002.113", "136002.114", "136002.115", "136002.116", "136002.217", "136002.118",
                 "136002.119", "136002.120", "136002.121", "136002.222"});
// Only the sixth file, at 0xb800, differs from tempest_roms.
constexpr auto temptube_roms =
    tempest_set({"136002.113", "136002.114", "136002.115", "136002.316", "136002.217", "tube.118",
                 "136002.119", "136002.120", "136002.121", "136002.222"});

// Kept as a named constant outside the table because the clones below are built from it.
constexpr GameRecord tempest{"tempest",         "",           "1980",
                             "Tempest (rev 3)", "Atari",      construct_tempest,
                             tempest_ports,     tempest_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    tempest,
    clone_of(tempest, "tempest1", "Tempest (rev 1)", {.rom_list = tempest1_roms}),
    clone_of(tempest, "tempest2", "Tempest (rev 2)", {.rom_list = tempest2_roms}),
    clone_of(tempest, "temptube", "Tempest Tubes",
             {.manufacturer = "hack", .rom_list = temptube_roms}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets other sources
// link to the table.
extern const GameTable tempest_games{games};

}  // namespace vesk
