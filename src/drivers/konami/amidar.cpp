// Konami's Amidar and Turtles: the Scramble board with its PPIs decoded every 16 addresses, no
// stars and no shells, and a background of one of eight colours that the program chooses.
#include "drivers/konami/scramble_board.h"

namespace vesk {
namespace {

// Each write of a value other than 0 counts one coin.
template <int Counter>
void amidar_coin_counter_w(u32, u8 data) {
    // The line goes up and straight down again, so two writes of 1 in a row count two coins; a
    // write of 0 leaves it low both times and counts none.
    coin_counter_update(Counter, data != 0);
    coin_counter_update(Counter, false);
}

// Names for the two instances that the map's rows can take. The counter is a template argument
// because a handler is given just an offset and a value, and the offset does not tell the two
// addresses apart.
constexpr auto& amidar_coin_counter_0_w = amidar_coin_counter_w<0>;
constexpr auto& amidar_coin_counter_1_w = amidar_coin_counter_w<1>;

// clang-format off
constexpr MapRow<u8> amidar_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0xa000, 0xa000, {},                  galaxian_background_color_bit0_w},
    {0xa008, 0xa008, {},                  interrupt_enable_w},
    {0xa010, 0xa010, {},                  galaxian_flip_screen_x_w},
    {0xa018, 0xa018, {},                  galaxian_flip_screen_y_w},
    {0xa020, 0xa020, {},                  galaxian_background_color_bit1_w},
    {0xa028, 0xa028, {},                  galaxian_background_color_bit2_w},
    {0xa030, 0xa030, {},                  amidar_coin_counter_0_w},
    {0xa038, 0xa038, {},                  amidar_coin_counter_1_w},
    {0xa800, 0xa800, watchdog_kick_r,     {}},
    {0xb000, 0xb03f, amidar_ppi8255_0_r,  amidar_ppi8255_0_w},
    {0xb800, 0xb83f, amidar_ppi8255_1_r,  amidar_ppi8255_1_w},
};
// The object RAM's rows at 0x9800 come from the shared helper and are joined with this board's
// own. Among those, the three background colour bits do not lie side by side: they are at 0xa000,
// 0xa020 and 0xa028, with the interrupt enable and the flips between the first two.
constexpr auto amidar_map = join_maps(galaxian_object_ram_without_bullets(0x9800), amidar_map_rows);
// clang-format on

void construct_amidar(MachineDescription& md) {
    // The shared set-up runs first, so that the palette and the video start given after it are the
    // ones that stand.
    construct_scramble_board(md, amidar_map);
    mdesc_set_palette(md, 106, 32, palette_init_amidar);
    md.video_start_fn = video_start_galaxian_plain_bg;
}

// --- Inputs -------------------------------------------------------------------------------------

// Sixteen settings from "4 Coins/1 Credit" to "1 Coin/7 Credits" and "Free Play"; which value
// gives which of the others is not known.
constexpr auto amidar_coinage(u16 mask, const char* name) {
    // The settings are numbered 0 to 15 whatever the mask, so the same table serves the low nibble
    // for Coin A and the high nibble for Coin B. Value 15, with the four switch bits high, is the
    // default.
    DipSetting settings[16];
    for (u16 value = 0; value < 16; ++value) {
        settings[value] = {value,
                           value == 0    ? "Free Play"
                           : value == 15 ? "1 Coin/1 Credit"
                                         : "Unknown",
                           value == 15};
    }
    return dip_field(mask, name, settings);
}

// The caller says which value of bit 1 means off and which means on, since that differs by switch:
// "Demo Sounds" is passed 0x02 for off and 0x00 for on. Together the entries describe the bits
// 0xae, the same ones that `turtles_ports` leaves unknown.
constexpr auto amidar_switches(const char* second_switch, u16 second_off, u16 second_on) {
    return join(dip(0x02, second_switch, {{second_off, "Off"}, {second_on, "On", is_default}}),
                dip(0x04, "Bonus Life", {{0x00, "30000 50000", is_default}, {0x04, "50000 50000"}}),
                cabinet(0x08, 0x00), unknown_switches<0xa0>());
}

// The value counts down as the number of lives goes up, from 3 for three lives to 0 for 255.
constexpr auto amidar_lives =
    dip(0x03, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "255"}});

// A third coin switch on bit 2, laid over port 0 of the shared Scramble ports.
constexpr auto amidar_port_0 = active_low(0x04, IPT_COIN3);
constexpr auto coinage_port = port(amidar_coinage(0x0f, "Coin A"), amidar_coinage(0xf0, "Coin B"));

// The shared ports come first and keep their numbers, port 0 is then amended, and the coinage
// switches follow as an extra port at the end.
constexpr auto amidar_ports =
    join(amend_port(
             scramble_ports(amidar_lives, amidar_switches("Demo Sounds", 0x02, 0x00), IPF_FOUR_WAY),
             0, amidar_port_0),
         coinage_port);

// Whether "On" is 0 here is not known either.
constexpr auto amidaro_ports = join(
    amend_port(scramble_ports(amidar_lives,
                              join(unknown_settings<0x02>("Level Progression"),
                                   dip(0x04, "Bonus Life",
                                       {{0x00, "30000 50000", is_default}, {0x04, "50000 50000"}}),
                                   cabinet(0x08, 0x00), unknown_switches<0xa0>()),
                              IPF_FOUR_WAY),
               0, amidar_port_0),
    coinage_port);

// Built on the same shared ports, but with neither the third coin nor the coinage port. The masks
// cover the bits where Amidar has its lives and its second group of switches.
constexpr auto turtles_ports =
    scramble_ports(unknown_switches<0x03>(), unknown_switches<0xae>(), IPF_FOUR_WAY);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto amidar_roms =
    join(scramble_program(REGION_TYPE_CPU1, 0x8000), scramble_program(REGION_TYPE_CPU2, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20));

constexpr u32 rot90 = ORIENT_ROT90;

// clang-format off
constexpr GameRecord amidar{"amidar", "", "1981", "Amidar", "Konami",
    construct_amidar, amidar_ports, amidar_roms, rot90, init_amidar};
// Runs on the same machine with the same ROM layout as Amidar; what differs is its ports and the
// init function, which here is the one for the Scramble PPIs.
constexpr GameRecord turtles{"turtles", "", "1981", "Turtles", "[Konami] (Stern license)",
    construct_amidar, turtles_ports, amidar_roms, rot90, init_scramble_ppi};

// A clone takes from its parent whatever its braces do not name. So `amidaro` brings its own
// ports, while `amidaru` and `amigo` keep `amidar_ports`, and the clones of `turtles` change
// nothing but the manufacturer.
constexpr GameRecord games[] = {
    amidar,
    clone_of(amidar, "amidaru", "Amidar (Stern)",
             {.year = "1982", .manufacturer = "Konami (Stern license)"}),
    clone_of(amidar, "amidaro", "Amidar (Olympia)",
             {.year = "1982", .manufacturer = "Konami (Olympia license)",
              .input_port_list = amidaro_ports}),
    clone_of(amidar, "amigo", "Amigo", {.year = "1982", .manufacturer = "bootleg"}),
    turtles,
    clone_of(turtles, "turpin", "Turpin", {.manufacturer = "[Konami] (Sega license)"}),
    clone_of(turtles, "600", "600", {.manufacturer = "Konami"}),
};
// clang-format on

}  // namespace

// `games` can be seen in this file alone, so other code reaches these records through this table,
// which `extern` makes visible outside.
extern const GameTable amidar_games{games};

}  // namespace vesk
