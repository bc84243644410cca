// Atari's colour analog vector board with two POKEYs: Space Duel, Black Widow and Gravitar. A
// 6502 runs the game and draws through the colour generator; the POKEYs make the sound and read
// the two banks of switches, and an EAROM keeps the high scores.
#include "audio/psg/pokey.h"
#include "devices/earom.h"
#include "drivers/atari/atari_vector.h"
#include "drivers/atari/bzone.h"

namespace vesk {
namespace {

// Clocks both the 6502 and, through bwidow_pokey, the two POKEYs.
constexpr int main_clock = 1'500'000;

struct {
    // The last byte bwidow_misc_w acted on, kept to tell a repeated write from a change.
    u8 last_misc = 0;
} board;

// Black Widow's board has the EAROM, but keeps nothing in it from one run to the next.
void bwidow_machine_start() {
    // With the byte saved, the comparison in bwidow_misc_w works from the restored value after a
    // state is loaded.
    start_state("bwidow", board, board.last_misc);
    // Needed by all the games here: construct_gravitar and construct_spacduel build on
    // construct_bwidow and keep this start function.
    atari_vg_earom_start();
}

// Lamps and coin counters; the same byte again changes nothing.
void bwidow_misc_w(u32, u8 data) {
    if (data == board.last_misc) return;
    // The lamps are lit by a 0 bit, the coin counters driven by a 1. For example, 0x11 puts lamp 0
    // out, lights lamp 1, turns counter 0 on and counter 1 off.
    board_led_set(0, !bit(data, 4));
    board_led_set(1, !bit(data, 5));
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board.last_misc = data;
}

// Two switches at each address, on bits 7 and 6, taken from the players' ports.
struct SwitchPair {
    // The number of an input port: 3 for the first player or 4 for the second.
    u8 port;
    i8 high;  // the bit of the port that reads on bit 7, or -1 for none
    i8 low;
};
// Indexed by the address within 0x0900 to 0x0907. Rows 0 to 3 alternate between the players, first
// two buttons and then left and right. Row 4 holds player 1's second button and the first start,
// row 5 player 2's third button, row 6 the second start, and row 7 has no switch and reads 0. The
// bit numbers must agree with the masks in spacduel_player.
constexpr SwitchPair spacduel_switches[8] = {{3, 3, 2}, {4, 3, 2},  {3, 0, 1},  {4, 0, 1},
                                             {3, 4, 5}, {4, 4, -1}, {3, 6, -1}, {3, -1, -1}};

u8 spacduel_IN3_r(u32 offset) {
    // The remainder keeps the index inside the eight rows whatever offset comes in.
    const SwitchPair& pair = spacduel_switches[offset % 8];
    // One read of the port serves both switches, so the two result bits belong to the same moment.
    const u32 res = input_port_read(pair.port);
    // The test for -1 has to come before the call to bit: converted to unsigned, -1 would be a
    // huge bit number. A missing switch therefore reads 0.
    const auto read = [res](int n) { return n >= 0 && bit(res, unsigned(n)); };
    // At 0x0904 with the first start pressed, port 3 holds 0x20: bit 4 is clear and bit 5 set, so
    // the result is 0x40. The lower six bits are 0 in each case.
    return u8(read(pair.high) << 7 | read(pair.low) << 6);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bwidow_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,      HANDLER_RAM},
    {0x2000, 0x27ff, HANDLER_RAM,      {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x2800, 0x5fff, HANDLER_ROM,      HANDLER_ROM},
    {0x6000, 0x600f, POKEY_0_r,        {}},
    {0x6000, 0x67ff, {},               POKEY_0_w},
    {0x6800, 0x680f, POKEY_1_r,        {}},
    {0x6800, 0x6fff, {},               POKEY_1_w},
    {0x7000, 0x7000, atari_vg_earom_r, {}},
    {0x7800, 0x7800, bzone_IN0_r,      {}},
    {0x8000, 0x8000, in_port_3_r,      {}},
    {0x8800, 0x8800, in_port_4_r,      bwidow_misc_w},
    {0x8840, 0x8840, {},               vg_go_w},
    {0x8880, 0x8880, {},               vg_reset_w},
    {0x88c0, 0x88c0, {},               HANDLER_NOP},  // the interrupt's acknowledge
    {0x8900, 0x8900, {},               atari_vg_earom_ctrl_w},
    {0x8940, 0x897f, {},               atari_vg_earom_w},
    {0x8980, 0x89ed, {},               HANDLER_NOP},
    {0x9000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

// The devices are those of bwidow_map at other addresses, except that the players' ports are
// reached through spacduel_IN3_r and have no rows of their own. Each POKEY answers reads at 16
// addresses but takes writes over 0x400. Ports 1 and 2 are absent in both maps because the POKEYs
// read them.
constexpr MapRow<u8> spacduel_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,      HANDLER_RAM},
    {0x0800, 0x0800, bzone_IN0_r,      {}},
    {0x0900, 0x0907, spacduel_IN3_r,   {}},
    {0x0905, 0x0906, {},               HANDLER_NOP},
    {0x0a00, 0x0a00, atari_vg_earom_r, {}},
    {0x0c80, 0x0c80, {},               vg_go_w},
    {0x0d00, 0x0d00, {},               HANDLER_NOP},  // the interrupt's acknowledge
    {0x0d80, 0x0d80, {},               vg_reset_w},
    {0x0e00, 0x0e00, {},               HANDLER_NOP},
    {0x0e80, 0x0e80, {},               atari_vg_earom_ctrl_w},
    {0x0f00, 0x0f3f, {},               atari_vg_earom_w},
    {0x1000, 0x100f, POKEY_0_r,        {}},
    {0x1000, 0x13ff, {},               POKEY_0_w},
    {0x1400, 0x140f, POKEY_1_r,        {}},
    {0x1400, 0x17ff, {},               POKEY_1_w},
    {0x2000, 0x27ff, HANDLER_RAM,      {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x2800, 0x3fff, HANDLER_ROM,      HANDLER_ROM},
    {0x4000, 0x8fff, HANDLER_ROM,      HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr POKEYInterface bwidow_pokey{.num = 2,
                                      .baseclock = main_clock,
                                      .mixing_level = {50, 50},
                                      .allpot_r = {in_port_1_r, in_port_2_r}};

// The base for the whole family. construct_gravitar calls it and construct_spacduel calls that, so
// a change here reaches all the games unless a later step overrides it.
void construct_bwidow(MachineDescription& md) {
    // Four interrupts a frame at 60 frames make 240 a second. Space Duel keeps the four but runs
    // at 45 frames, so it gets 180.
    mdesc_add_cpu(md, "main", CPU_M6502, main_clock)
        ->memory(bwidow_map)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = bwidow_machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_vector_screen(md, {0, 480, 0, 440}, vg_palette_rgb, avg_video_start_type4);
    // Ports 1 and 2, the option switches, reach the program through the pot inputs of the two
    // POKEYs.
    mdesc_add_sound(md, "", bwidow_pokey);
}

// The base has to be built first, since the lines after it add to or replace what it set.
void construct_gravitar(MachineDescription& md) {
    construct_bwidow(md);
    // This handler is what sets Gravitar and Space Duel apart from Black Widow: it carries the
    // EAROM's contents between runs.
    md.nvram_fn = atari_vg_earom_handler;
    md.initial_visible_area = {0, 420, 0, 400};
}

// Building on Gravitar brings in the EAROM handler as well as the processor and the POKEYs.
void construct_spacduel(MachineDescription& md) {
    construct_gravitar(md);
    // The processor is looked up by the name given in construct_bwidow. Its map alone is replaced;
    // the clock and the four interrupts a frame remain.
    mdesc_find_cpu(md, "main")->memory(spacduel_map);
    md.initial_visible_area = {0, 540, 0, 400};
    // Replaces the base's 60 frames a second, which also slows the interrupts, since they are
    // counted by the frame.
    mdesc_set_timing(md, 45, 0);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto vector_port0 = port(
    active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x0c, IPT_UNUSED),
    service_mode(0x10), with_key(active_low(0x20, IPT_SERVICE_SWITCH, "Diagnostic Step"), KEY_F1),
    active_high(0xc0, IPT_UNKNOWN));  // the read handler's own bits

// clang-format off
constexpr auto bwidow_coins = port(
    dip(0x03, "Coinage", {{0x01, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                          {0x03, "1 Coin/2 Credits"}, {0x02, "Free Play"}}),
    dip(0x0c, "Coin B", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"}, {0x0c, "*6"}}),
    dip(0x10, "Coin A", {{0x00, "*1", is_default}, {0x10, "*2"}}),
    dip(0xe0, "Bonus Coins", {{0x00, "None", is_default}, {0x20, "3 credits/2 coins"},
                              {0x40, "5 credits/4 coins"}, {0x60, "6 credits/4 coins"},
                              {0x80, "6 credits/6 coins"}, {0xa0, "4 credits/3 coins"}}));

// A stick on the low four bits, and the start buttons.
constexpr auto bwidow_stick(u32 up_type) {
    // The two ports made here differ in the stick alone, left for port 3 and right for port 4.
    // Both sticks belong to player 1, and both ports carry the two start buttons. All of it is
    // active low, so an idle port has the stick bits set.
    return port(stick_rows(up_type | ipf_player(1), {.up = 0x08, .down = 0x04, .left = 0x02,
                                                     .right = 0x01}, Active::low),
                active_low(0x10, IPT_UNUSED), active_low(0x20, IPT_START1),
                active_low(0x40, IPT_START2), active_low(0x80, IPT_UNUSED));
}

// The coin switches are port 1 here and the game options port 2; Gravitar and Space Duel have
// these the other way round. The order decides which POKEY reads which bank, because bwidow_pokey
// is shared.
constexpr auto bwidow_ports = join(
    vector_port0, bwidow_coins,
    port(dip(0x03, "Max Start", {{0x00, "Lev 13"}, {0x01, "Lev 21", is_default},
                                 {0x02, "Lev 37"}, {0x03, "Lev 53"}}),
         dip(0x0c, "Lives", {{0x00, "3", is_default}, {0x04, "4"}, {0x08, "5"}, {0x0c, "6"}}),
         dip(0x30, "Difficulty", {{0x00, "Easy"}, {0x10, "Medium", is_default}, {0x20, "Hard"},
                                  {0x30, "Demo"}}),
         dip(0xc0, "Bonus Life", {{0x00, "20000", is_default}, {0x40, "30000"},
                                  {0x80, "40000"}, {0xc0, "None"}})),
    bwidow_stick(IPT_LSTICK_UP), bwidow_stick(IPT_RSTICK_UP));

// The callers pass the masks for buttons 2 and 3 because the two players have them swapped: 0x10
// and 0x01 for player 1, 0x01 and 0x10 for player 2. Those are the two bits the other entries
// leave free.
constexpr auto gravitar_player(int player, u16 button2, u16 button3) {
    return port(active_low(button3, IPT_BUTTON3 | ipf_player(player)),
                active_low(0x02, IPT_BUTTON1 | ipf_player(player)),
                joystick_8way(player, {.left = 0x08, .right = 0x04}),
                active_low(button2, IPT_BUTTON2 | ipf_player(player)),
                active_low(0x20, IPT_START1), active_low(0x40, IPT_START2),
                active_low(0x80, IPT_UNUSED));
}

// Ports 3 and 4, the two players, are read directly at 0x8000 and 0x8800 through bwidow_map.
constexpr auto gravitar_ports = join(
    vector_port0,
    port(active_low(0x03, IPT_UNUSED),
         dip(0x0c, "Lives", {{0x00, "3"}, {0x04, "4", is_default}, {0x08, "5"}, {0x0c, "6"}}),
         dip(0x10, "Difficulty", {{0x00, "Easy", is_default}, {0x10, "Hard"}}),
         active_low(0x20, IPT_UNUSED),
         dip(0xc0, "Bonus Life", {{0x00, "10000", is_default}, {0x40, "20000"},
                                  {0x80, "30000"}, {0xc0, "None"}})),
    bwidow_coins,
    gravitar_player(1, 0x10, 0x01), gravitar_player(2, 0x01, 0x10));

// Active high, unlike the other games' controls: spacduel_IN3_r passes the bits on without
// inverting them, and its missing switches read 0, the same as a released one. The masks for
// buttons 2 and 3 change places between the players, as in Gravitar.
constexpr auto spacduel_player(int player, u16 button2, u16 button3) {
    return port(joystick_8way(player, {.left = 0x01, .right = 0x02}, Active::high),
                active_high(0x04, IPT_BUTTON1 | ipf_player(player)),
                active_high(button3, IPT_BUTTON3 | ipf_player(player)),
                active_high(button2, IPT_BUTTON2 | ipf_player(player)),
                active_high(0x20, IPT_START1), active_high(0x40, IPT_START2),
                active_high(0x80, IPT_UNUSED));
}

// The players have to stay at positions 3 and 4, the port numbers written in spacduel_switches.
constexpr auto spacduel_ports = join(
    vector_port0,
    port(dip(0x03, "Lives", {{0x01, "3", is_default}, {0x00, "4"}, {0x03, "5"}, {0x02, "6"}}),
         dip(0x0c, "Difficulty", {{0x04, "Easy"}, {0x00, "Normal", is_default},
                                  {0x0c, "Medium"}, {0x08, "Hard"}}),
         dip(0x30, "Language", {{0x00, "English", is_default}, {0x10, "German"},
                                {0x20, "French"}, {0x30, "Spanish"}}),
         dip(0xc0, "Bonus Life", {{0xc0, "8000"}, {0x00, "10000", is_default}, {0x40, "15000"},
                                  {0x80, "None"}})),
    bwidow_coins,
    spacduel_player(1, 0x10, 0x08), spacduel_player(2, 0x08, 0x10));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr u32 vector_rom = 0x2800;

// Lays out one 0x800 ROM at 0x2800, three of 0x1000 from 0x3000 and six from 0x9000 to 0xefff,
// which fills the ROM ranges of bwidow_map once the last is repeated. The array sizes in the
// parameters make a list with too many names fail to compile.
constexpr auto widow_set(const char* first_vectors, const char* const (&vectors)[3],
                         const char* const (&program)[6]) {
    // The reload repeats the ROM loaded just before it, so it has to follow the program series. It
    // puts the sixth program ROM at 0xf000 as well, where the 6502 finds its reset and interrupt
    // vectors.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(first_vectors, vector_rom, 0x800),
                rom_series(0x3000, 0x1000, vectors), rom_series(0x9000, 0x1000, program),
                rom_reload(0xf000, 0x1000));
}

constexpr auto bwidow_roms =
    widow_set("136017.107", {"136017.108", "136017.109", "136017.110"},
              {"136017.101", "136017.102", "136017.103", "136017.104", "136017.105", "136017.106"});
constexpr auto gravitar_roms =
    widow_set("136010.210", {"136010.207", "136010.208", "136010.309"},
              {"136010.301", "136010.302", "136010.303", "136010.304", "136010.305", "136010.306"});
// Shares the first three vector ROMs with gravitar_roms; the last vector ROM and all six program
// ROMs are different.
constexpr auto gravitr2_roms =
    widow_set("136010.210", {"136010.207", "136010.208", "136010.209"},
              {"136010.201", "136010.202", "136010.203", "136010.204", "136010.205", "136010.206"});

// The last program ROM answers all the way up to the vectors.
constexpr auto spacduel_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("136006.106", vector_rom, 0x800),
         rom_series(0x3000, 0x1000, {"136006.107", "136006.201"}),
         rom_series(0x5000, 0x1000, {"136006.102", "136006.103", "136006.104", "136006.105"}),
         rom_reload(0x9000, 0x1000), rom_reload(0xa000, 0x1000), rom_reload(0xb000, 0x1000),
         rom_reload(0xc000, 0x1000), rom_reload(0xd000, 0x1000), rom_reload(0xe000, 0x1000),
         rom_reload(0xf000, 0x1000));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord gravitar{"gravitar",     "",
                              "1982",         "Gravitar (version 3)",
                              "Atari",        construct_gravitar,
                              gravitar_ports, gravitar_roms,
                              ORIENT_ROT0};

// Gravitar has a constant of its own because it is used twice: as an entry here and as the base of
// its clone, which replaces the ROM list and keeps the machine and the inputs.
constexpr GameRecord games[] = {
    {"spacduel", "", "1980", "Space Duel", "Atari", construct_spacduel, spacduel_ports,
     spacduel_roms, ORIENT_ROT0},
    {"bwidow", "", "1982", "Black Widow", "Atari", construct_bwidow, bwidow_ports, bwidow_roms,
     ORIENT_ROT0},
    gravitar,
    clone_of(gravitar, "gravitr2", "Gravitar (version 2)", {.rom_list = gravitr2_roms}),
};

}  // namespace

// Without extern this const table would have internal linkage and could not be reached from
// another source file.
extern const GameTable bwidow_games{games};

}  // namespace vesk
