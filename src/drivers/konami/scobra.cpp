// Super Cobra and the games on its board: the Scramble board with 32 KB of program, its RAM and
// video moved up to 8000, and its PPIs at 9800 and a000. Strategy X and Video Hustler decode the
// PPIs at wider steps; Rescue and Minefield paint a colour ramp behind the play.
#include "drivers/konami/scramble_board.h"

namespace vesk {
namespace {

// Each nonzero byte counts as on, not bit 0 alone. scobra_map gives this handler the one address
// a802, so the offset is 0 there and only counter 0 moves.
void scobra_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset & 1, data != 0); }
// Counters lie two addresses apart here. Over the mapped range b006 to b008 the offsets are 0, 1
// and 2, which pick counters 0, 0 and 1: b008 is the second counter and b007 acts like b006.
void stratgyx_coin_counter_w(u32 offset, u8 data) {
    coin_counter_update(offset >> 1 & 1, data != 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> scobra_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0x8c00, 0x8fff, galaxian_videoram_r, galaxian_videoram_w},
    {0x9800, 0x9803, ppi8255_chip0_r,     ppi8255_chip0_w},
    {0xa000, 0xa003, ppi8255_chip1_r,     ppi8255_chip1_w},
    {0xa801, 0xa801, {},                  interrupt_enable_w},
    {0xa802, 0xa802, {},                  scobra_coin_counter_w},
    {0xa804, 0xa804, {},                  galaxian_stars_enable_w},
    {0xa806, 0xa806, {},                  galaxian_flip_screen_x_w},
    {0xa807, 0xa807, {},                  galaxian_flip_screen_y_w},
    {0xb000, 0xb000, watchdog_kick_r,     {}},
};
// The rows above leave 9000 to 97ff free, and the object RAM goes into that gap. A new row placed
// there would have to keep clear of it.
constexpr auto scobra_map = join_maps(galaxian_object_ram(0x9000), scobra_map_rows);

// Against scobra_map, the character RAM sits at 9000 instead of 8800 and the object RAM takes
// 8800. The watchdog is read at 9800, where scobra_map has its first PPI, and each PPI spans 16
// addresses through handlers of its own. The flip registers also change order: y comes before x.
constexpr MapRow<u8> stratgyx_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,          HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM,          {HANDLER_RAM, &galaxian_char_ram}},
    {0x9400, 0x97ff, galaxian_videoram_r,  galaxian_videoram_w},
    {0x9800, 0x9800, watchdog_kick_r,      {}},
    {0xa000, 0xa00f, stratgyx_ppi8255_0_r, stratgyx_ppi8255_0_w},
    {0xa800, 0xa80f, stratgyx_ppi8255_1_r, stratgyx_ppi8255_1_w},
    {0xb000, 0xb000, {},                   galaxian_stars_enable_w},
    {0xb004, 0xb004, {},                   interrupt_enable_w},
    {0xb006, 0xb008, {},                   stratgyx_coin_counter_w},
    {0xb00c, 0xb00c, {},                   galaxian_flip_screen_y_w},
    {0xb00e, 0xb00e, {},                   galaxian_flip_screen_x_w},
};
// Must stay at 8800, the gap between work RAM and character RAM; the 9000 that the other maps pass
// would land on the character RAM here.
constexpr auto stratgyx_map = join_maps(galaxian_object_ram(0x8800), stratgyx_map_rows);

// Each PPI spans 32 addresses. The control registers are shuffled: a802 flips the screen in x,
// where scobra_map counts coins, and a804 enables the interrupt, where scobra_map enables the
// stars. No row here enables stars or counts coins, and writes to a80e are accepted and dropped.
constexpr MapRow<u8> hustler_map_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0xa802, 0xa802, {},                  galaxian_flip_screen_x_w},
    {0xa804, 0xa804, {},                  interrupt_enable_w},
    {0xa806, 0xa806, {},                  galaxian_flip_screen_y_w},
    {0xa80e, 0xa80e, {},                  HANDLER_NOP},
    {0xb800, 0xb800, watchdog_kick_r,     {}},
    {0xd000, 0xd01f, hustler_ppi8255_0_r, hustler_ppi8255_0_w},
    {0xe000, 0xe01f, hustler_ppi8255_1_r, hustler_ppi8255_1_w},
};
constexpr auto hustler_map = join_maps(galaxian_object_ram(0x9000), hustler_map_rows);

// The PPIs go back to four consecutive addresses each, so the plain ppi8255 handlers serve again,
// at c100 and c200. The flips are the reverse of scobra_map: a806 is y and a807 is x. Writes to
// a802, the coin counter there, are dropped.
constexpr MapRow<u8> hustlerb_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,     HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_ROM,     {}},
    {0x8000, 0x87ff, HANDLER_RAM,     HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM,     {HANDLER_RAM, &galaxian_char_ram}},
    {0xa801, 0xa801, {},              interrupt_enable_w},
    {0xa802, 0xa802, {},              HANDLER_NOP},
    {0xa806, 0xa806, {},              galaxian_flip_screen_y_w},
    {0xa807, 0xa807, {},              galaxian_flip_screen_x_w},
    {0xb000, 0xb000, watchdog_kick_r, {}},
    {0xc100, 0xc103, ppi8255_chip0_r, ppi8255_chip0_w},
    {0xc200, 0xc203, ppi8255_chip1_r, ppi8255_chip1_w},
};
constexpr auto hustlerb_map = join_maps(galaxian_object_ram(0x9000), hustlerb_map_rows);
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

void construct_scobra(MachineDescription& md) { construct_scramble_board(md, scobra_map); }

// All that varies is a template argument, so each instance is an ordinary function that a
// GameRecord can hold. Map is taken by reference and must therefore be an object with static
// storage, as the namespace-scope maps above are.
template <const auto& Map, int Colors, GalaxianPaletteInit* Palette, bool (*Start)()>
void construct_variant(MachineDescription& md) {
    // Has to come first: the lines below then put this variant's palette and video start in place
    // of the board's.
    construct_scramble_board(md, Map);
    // The colour table length is fixed at 32 entries; a machine that needs another must set
    // color_table_len after this function returns, as construct_darkplnt does.
    mdesc_set_palette(md, Colors, 32, Palette);
    md.video_start_fn = Start;
}

// A reference to a function: it names one instance, so the records below can use it like the
// hand-written constructors.
constexpr auto& construct_stratgyx =
    construct_variant<stratgyx_map, 106, palette_init_stratgyx, video_start_galaxian_bg_e>;
constexpr auto& construct_armorcar =
    construct_variant<scobra_map, 98, palette_init_galaxian, video_start_galaxian_scroll_stars>;
constexpr auto& construct_moonwar =
    construct_variant<scobra_map, 98, palette_init_moonwar, video_start_galaxian_stars>;
// Shares the map of Strategy X but not its background start, and its record keeps the ROM list of
// Tazz-Mania, which has no REGION_TYPE_USER1 region.
constexpr auto& construct_tazmani2 =
    construct_variant<stratgyx_map, 99, palette_init_galaxian_blue_bg, video_start_galaxian_stars>;
// One colour more than the 98 of construct_armorcar, as in construct_tazmani2, which uses the same
// palette function. Only the Calipso record uses it, together with calipso_roms and their graphics
// region of 0x4000 bytes.
constexpr auto& construct_calipso = construct_variant<scobra_map, 99, palette_init_galaxian_blue_bg,
                                                      video_start_galaxian_stars_b_sprite_hook>;

void construct_darkplnt(MachineDescription& md) {
    construct_variant<stratgyx_map, 34, palette_init_darkplnt, video_start_galaxian_bullets_c>(md);
    // Replaces the 32 that construct_variant has just set, so it cannot move above that call.
    md.color_table_len = 160;
}

void construct_rescue(MachineDescription& md) {
    // 226 colours are 128 more than the 98 of construct_armorcar; construct_minefld, with its
    // double gradient, has 256 more, 354 in all.
    construct_variant<scobra_map, 226, palette_init_galaxian_gradient_bg,
                      video_start_galaxian_gradient>(md);
    // Six bits give 64 levels a gun, where five would give 32 and a coarser ramp. The flag is ORed
    // in so that those already set by the board survive.
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
}

void construct_minefld(MachineDescription& md) {
    construct_variant<scobra_map, 354, palette_init_minefld, video_start_galaxian_double_gradient>(
        md);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
}

void construct_hustler(MachineDescription& md) {
    construct_variant<hustler_map, 98, palette_init_galaxian, video_start_galaxian_stars>(md);
    // Changes the sound side only after the base board has been built; construct_hustlerb does its
    // own version of this step by hand.
    frogger_sound_board(md);
}

void construct_hustlerb(MachineDescription& md) {
    construct_variant<hustlerb_map, 98, palette_init_galaxian, video_start_galaxian_stars>(md);
    // Looks up the CPU that the base board added, by its tag, and uses the result at once with no
    // test. The tag here and the one in construct_scramble_board must stay the same; so must "ay"
    // below.
    mdesc_find_cpu(md, "sound")->memory(hustlerb_sound_map).ports(hustlerb_sound_io);
    mdesc_replace_sound(md, "ay", frogger_ay8910_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

template <u16 Mask>
constexpr auto named(const char* name) {
    // The mask is a template argument and so must be a compile-time constant; only the label is
    // passed as a value.
    return unknown_settings<Mask>(name);
}

// Bits 5 and 7, which read as 1. With the coinage bits 0x06 and the cabinet bit 0x08 they make
// 0xae, the part of port 2 that a game must fill in; the other five-bit groups below add up to the
// same mask.
constexpr auto unused_bits = active_low(0xa0, IPT_UNUSED);

// Setting values are given in place, not shifted down: bits 1 and 2 hold 0x02 for the default of
// one coin, one credit.
constexpr auto scobra_coinage = join(dip(0x06, "Coinage",
                                         {{0x04, "2 Coins/1 Credit"},
                                          {0x06, "4 Coins/3 Credits"},
                                          {0x02, "1 Coin/1 Credit", is_default},
                                          {0x00, "1 Coin/99 Credits"}}),
                                     cabinet(0x08, 0x00), unused_bits);

// Fills the two low bits of port 1. Only the label of the higher setting varies: the sets differ
// in how many lives bit 1 gives, not in which bit is read.
constexpr auto scobra_lives(const char* most) {
    return join(dip(0x01, "Allow Continue", {{0x00, "No", is_default}, {0x01, "Yes"}}),
                dip(0x02, "Lives", {{0x00, "3", is_default}, {0x02, most}}));
}

// The first argument goes to port 1 and the second to port 2; the ports made below with
// scramble_ports follow the same order.
constexpr auto scobra_ports = scramble_ports(scobra_lives("4"), scobra_coinage);
constexpr auto scobras_ports = scramble_ports(scobra_lives("5"), scobra_coinage);

// Where only a switch's name is known, its bits are "Unknown" too.
constexpr auto board_ports = scramble_ports(unknown_switches<0x03>(), unknown_switches<0xae>());

// Its third buttons lie on port 2; two more ports of switches.
constexpr auto stratgyx_ports =
    join(scramble_ports(named<0x03>("Lives"), join(named<0x08>("Cabinet"), unknown_switches<0x06>(),
                                                   active_low(0x20, IPT_BUTTON3),
                                                   active_low(0x80, IPT_BUTTON3 | ipf_player(2)))),
         port(unknown_switches<0xfc>()), port(named<0x0f>("Coinage")));

// The last step changes port 0, giving its bit 2 to a switch, after scramble_ports has built the
// whole set.
constexpr auto armorcar_ports =
    amend_port(scramble_ports(join(named<0x01>("Lives"), named<0x02>("Demo Sounds")),
                              unknown_switches<0xae>()),
               0, unknown_switches<0x04>());

// The dials, on two more ports.
constexpr AnalogRange dial{.sensitivity = 25, .key_delta = 10};
// Ports are numbered by their place in the join, so player 1's dial has to stay ahead of player
// 2's. Each dial fills a whole byte.
constexpr auto moonwar_ports = join(board_ports, port(analog(0xff, IPT_DIAL, dial)),
                                    port(analog(0xff, IPT_DIAL | ipf_player(2), dial)));

constexpr auto spdcoin_ports = scramble_ports(
    join(named<0x01>("Freeze"), named<0x02>("Free Play")),
    join(unknown_switches<0x02>(), named<0x04>("Difficulty"), named<0x08>("Lives"), unused_bits));

// The dial takes the upper six bits of port 1, where the others have their starts; where this
// board takes them is not known.
constexpr auto darkplnt_ports =
    join(port(scramble_player_1()),
         port(named<0x01>("Bonus Occurrence"), named<0x02>("Lives"), analog(0xfc, IPT_DIAL, dial)),
         port(scramble_sticks(), named<0x06>("Coinage"), named<0x08>("Bonus Life"), unused_bits));

// Anteater and Calipso use these ports too, and so does the second Tazz-Mania set through its
// parent, so a change here reaches all of them.
constexpr auto tazmania_ports = scramble_ports(
    join(named<0x01>("Lives"), named<0x02>("Demo Sounds")), unknown_switches<0xae>());

constexpr auto rescue_switches = join(named<0x01>("Lives"), named<0x02>("Demo Sounds"));
// Mask 0x02 appears twice without a clash: Demo Sounds is on port 1 and Starting Level is on port
// 0.
constexpr auto rescue_ports = amend_port(
    scramble_ports(rescue_switches, join(unknown_switches<0x06>(), named<0x08>("Difficulty"),
                                         unknown_switches<0xa0>())),
    0, named<0x02>("Starting Level"));
// Difficulty takes two bits here, 0x0c, against the single 0x08 of Rescue, which leaves Coinage
// only 0x02. The total is still 0xae.
constexpr auto minefld_ports = amend_port(
    scramble_ports(rescue_switches, join(named<0x02>("Coinage"), named<0x0c>("Difficulty"),
                                         unknown_switches<0xa0>())),
    0, named<0x02>("Starting Level"));

constexpr auto losttomb_ports =
    scramble_ports(named<0x03>("Lives"), join(named<0x06>("Coinage"), unknown_switches<0xa8>()));

constexpr auto hustler_ports = scramble_ports(
    join(named<0x01>("Lives"), named<0x02>("Infinite Lives")), unknown_switches<0xae>());

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto scobra_roms =
    join(scramble_program(REGION_TYPE_CPU1, 0x8000), scramble_program(REGION_TYPE_CPU2, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20));

// A PROM gates the background's colour bits, stripe by stripe.
constexpr auto stratgyx_roms = join(scobra_roms, unnamed_image(REGION_TYPE_USER1, 0x20));

// All 256 sprite codes.
constexpr auto calipso_roms =
    with_regions(scobra_roms, unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE));

// The boards whose graphics lines are crossed.
constexpr auto crossed_roms =
    with_regions(scobra_roms, unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 rot90 = ORIENT_ROT90;

// clang-format off
constexpr GameRecord scobra{"scobra", "", "1981", "Super Cobra", "Konami",
    construct_scobra, scobra_ports, scobra_roms, rot90, init_scobra};
constexpr GameRecord tazmania{"tazmania", "", "1982", "Tazz-Mania", "Stern",
    construct_scobra, tazmania_ports, scobra_roms, rot90, init_scobra};
// The games that load crossed_roms each bring an init function of their own; the ROM list and the
// init have to be changed together.
constexpr GameRecord losttomb{"losttomb", "", "1982", "Lost Tomb (easy)", "Stern",
    construct_scobra, losttomb_ports, crossed_roms, rot90, init_losttomb};
constexpr GameRecord stratgyx{"stratgyx", "", "1981", "Strategy X", "Konami",
    construct_stratgyx, stratgyx_ports, stratgyx_roms, ORIENT_ROT0, init_stratgyx};
constexpr GameRecord armorcar{"armorcar", "", "1981", "Armored Car (set 1)", "Stern",
    construct_armorcar, armorcar_ports, scobra_roms, rot90, init_scramble_ppi};
constexpr GameRecord moonwar{"moonwar", "", "1981", "Moonwar", "Stern",
    construct_moonwar, moonwar_ports, scobra_roms, rot90, init_moonwar};
constexpr GameRecord hustler{"hustler", "", "1981", "Video Hustler", "Konami",
    construct_hustler, hustler_ports, scobra_roms, rot90, init_hustler};

// A clone starts from its parent's record and names only the fields that differ. Parents are
// therefore constants declared above, while games without clones are written out in place. The
// hustlerb entry has to replace both constructor and init, since its map uses the plain PPI
// handlers.
constexpr GameRecord games[] = {
    scobra,
    clone_of(scobra, "scobras", "Super Cobra (Stern)",
             {.manufacturer = "[Konami] (Stern license)", .input_port_list = scobras_ports}),
    clone_of(scobra, "scobrab", "Super Cobra (bootleg)",
             {.manufacturer = "bootleg", .input_port_list = scobras_ports}),
    tazmania,
    {"spdcoin", "", "1984", "Speed Coin (prototype)", "Stern",
     construct_scobra, spdcoin_ports, scobra_roms, rot90, init_scramble_ppi},
    {"anteater", "", "1982", "Anteater", "[Stern] (Tago license)",
     construct_scobra, tazmania_ports, crossed_roms, rot90, init_anteater},
    losttomb,
    clone_of(losttomb, "losttmbh", "Lost Tomb (hard)"),
    {"superbon", "", "198?", "Super Bond", "bootleg",
     construct_scobra, board_ports, scobra_roms, rot90 | GAMEFLAG_WRONG_COLORS, init_superbon},
    stratgyx,
    clone_of(stratgyx, "stratgys", "Strategy X (Stern)",
             {.manufacturer = "[Konami] (Stern license)"}),
    armorcar,
    clone_of(armorcar, "armorca2", "Armored Car (set 2)"),
    moonwar,
    clone_of(moonwar, "moonwara", "Moonwar (older)"),
    {"darkplnt", "", "1982", "Dark Planet", "Stern",
     construct_darkplnt, darkplnt_ports, scobra_roms, ORIENT_ROT180 | GAMEFLAG_NOT_WORKING,
     init_darkplnt},
    clone_of(tazmania, "tazmani2", "Tazz-Mania (set 2)",
             {.construct_fn = construct_tazmani2, .init_fn = init_tazmani2}),
    {"calipso", "", "1982", "Calipso", "[Stern] (Tago license)",
     construct_calipso, tazmania_ports, calipso_roms, rot90, init_scobra},
    {"rescue", "", "1982", "Rescue", "Stern",
     construct_rescue, rescue_ports, crossed_roms, rot90, init_rescue},
    {"minefld", "", "1983", "Minefield", "Stern",
     construct_minefld, minefld_ports, crossed_roms, rot90, init_minefld},
    hustler,
    clone_of(hustler, "billiard", "The Billiards",
             {.manufacturer = "bootleg", .init_fn = init_billiard}),
    clone_of(hustler, "hustlerb", "Video Hustler (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_hustlerb,
              .init_fn = init_scramble_ppi}),
};
// clang-format on

}  // namespace

// A const at namespace scope is otherwise private to its source file; extern, and a place outside
// the unnamed namespace, let other sources link to the table.
extern const GameTable scobra_games{games};

}  // namespace vesk
