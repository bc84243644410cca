// Konami's Frogger: the Scramble board with its video RAM at a800, its PPIs decoded on every
// other address, a river behind the play, and the sound board with one AY. A bootleg moves it
// onto Moon Cresta's board.
#include "drivers/konami/scramble_board.h"

namespace vesk {
namespace {

// clang-format off
constexpr MapRow<u8> frogger_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x8800, 0x8800, watchdog_kick_r,     {}},
    {0xa800, 0xabff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0xb808, 0xb808, {},                  interrupt_enable_w},
    {0xb80c, 0xb80c, {},                  galaxian_flip_screen_y_w},
    {0xb810, 0xb810, {},                  galaxian_flip_screen_x_w},
    {0xb818, 0xb818, {},                  scramble_coin_counter_0_w},
    {0xb81c, 0xb81c, {},                  scramble_coin_counter_1_w},
    {0xd000, 0xd007, frogger_ppi8255_1_r, frogger_ppi8255_1_w},
    {0xe000, 0xe007, frogger_ppi8255_0_r, frogger_ppi8255_0_w},
};
constexpr auto frogger_map =
    join_maps(galaxian_object_ram_without_bullets(0xb000), frogger_map_rows);

// No PPIs: the ports are read straight.
constexpr MapRow<u8> froggrmc_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,     HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM,     {HANDLER_RAM, &galaxian_char_ram}},
    {0xa000, 0xa000, in_port_0_r,     {}},
    {0xa800, 0xa800, in_port_1_r,     sound_latch_w},
    {0xb000, 0xb000, in_port_2_r,     interrupt_enable_w},
    {0xb001, 0xb001, {},              frogger_sh_irqtrigger_w},
    {0xb006, 0xb006, {},              galaxian_flip_screen_x_w},
    {0xb007, 0xb007, {},              galaxian_flip_screen_y_w},
    {0xb800, 0xb800, watchdog_kick_r, {}},
};
constexpr auto froggrmc_map =
    join_maps(galaxian_object_ram_without_bullets(0x9800), froggrmc_map_rows);
// clang-format on

template <const auto& Map, bool (*Start)()>
void construct_river(MachineDescription& md) {
    construct_scramble_board(md, Map);
    frogger_sound_board(md);
    mdesc_set_palette(md, 99, 32, palette_init_galaxian_deep_blue_bg);
    md.video_start_fn = Start;
}

constexpr auto& construct_frogger =
    construct_river<frogger_map, video_start_galaxian_bg_d_char_color_hooks>;
constexpr auto& construct_froggrmc =
    construct_river<froggrmc_map, video_start_galaxian_bg_d_char_hook>;

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto frogger_ports = amend_port(
    scramble_ports(
        dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "5"}, {0x02, "7"}, {0x03, "256"}}),
        join(dip(0x06, "Coinage", {{0x02, "A 2/1 B 2/1 C 2/1"}, {0x04, "A 2/1 B 1/3 C 2/1"},
                                   {0x00, "A 1/1 B 1/1 C 1/1", is_default},
                                   {0x06, "A 1/1 B 1/6 C 1/1"}}),
             cabinet(0x08, 0x00), active_low(0xa0, IPT_UNUSED)),
        IPF_FOUR_WAY),
    0, active_low(0x0a, IPT_UNUSED));
// clang-format on

// Read straight from the bus, with the switches elsewhere. Where this board takes its starts and
// the stick's up and down is not known: the bits that would hold them read as switches.
constexpr auto froggrmc_ports =
    join(port(scramble_player_1(IPF_FOUR_WAY)),
         port(unknown_settings<0xc0>("Lives"), unknown_switches<0x3f>()),
         port(unknown_settings<0x01>("Cabinet"), unknown_settings<0x06>("Coinage"),
              unknown_switches<0xf8>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto frogger_roms =
    join(scramble_program(REGION_TYPE_CPU1, 0x4000), scramble_program(REGION_TYPE_CPU2, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20));

// clang-format off
constexpr GameRecord frogger{"frogger", "", "1981", "Frogger", "Konami",
    construct_frogger, frogger_ports, frogger_roms, ORIENT_ROT90, init_frogger};

constexpr GameRecord games[] = {
    frogger,
    clone_of(frogger, "frogseg1", "Frogger (Sega set 1)",
             {.manufacturer = "[Konami] (Sega license)"}),
    clone_of(frogger, "frogseg2", "Frogger (Sega set 2)",
             {.manufacturer = "[Konami] (Sega license)"}),
    clone_of(frogger, "froggrmc", "Frogger (modified Moon Cresta hardware)",
             {.manufacturer = "bootleg?", .construct_fn = construct_froggrmc,
              .input_port_list = froggrmc_ports,
              .flags = ORIENT_ROT90 | GAMEFLAG_NOT_WORKING,
              .init_fn = init_froggers}),
};
// clang-format on

}  // namespace

extern const GameTable frogger_games{games};

}  // namespace vesk
