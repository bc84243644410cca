// Konami's Scramble and the games on its board or a copy of it: a Z80 with the Galaxian video,
// two PPIs and the two-AY sound board. Some move the PPIs or the video RAM, Triple Punch and
// Mariner have one AY on the main CPU's ports instead of the sound board, and the Century board
// of Hunchback has a 2650.
#include "cpu/s2650/s2650.h"
#include "drivers/common/s2650_pages.h"
#include "drivers/konami/scramble_board.h"

namespace vesk {
namespace {

void hotshock_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> scramble_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,           HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,           HANDLER_RAM},
    {0x4800, 0x4bff, HANDLER_RAM,           {HANDLER_RAM, &galaxian_char_ram}},
    {0x4c00, 0x4fff, galaxian_videoram_r,   galaxian_videoram_w},
    {0x6801, 0x6801, {},                    interrupt_enable_w},
    {0x6802, 0x6802, {},                    scramble_coin_counter_0_w},
    {0x6804, 0x6804, {},                    galaxian_stars_enable_w},
    {0x6806, 0x6806, {},                    galaxian_flip_screen_x_w},
    {0x6807, 0x6807, {},                    galaxian_flip_screen_y_w},
    {0x7000, 0x7000, watchdog_kick_r,       {}},
    {0x7800, 0x7800, watchdog_kick_r,       {}},
    {0x8100, 0x8103, ppi8255_chip0_r,       ppi8255_chip0_w},
    {0x8110, 0x8113, ppi8255_chip0_r,       {}},
    {0x8200, 0x8203, ppi8255_chip1_r,       ppi8255_chip1_w},
};
constexpr auto scramble_map = join_maps(galaxian_object_ram(0x5000), scramble_map_rows);

constexpr MapRow<u8> triplep_io[] = {
    {0x00, 0x00, {},              AY8910_data_0_w},
    {0x01, 0x01, AY8910_data_0_r, AY8910_select_0_w},
};

constexpr MapRow<u8> ckongs_map_rows[] = {
    {0x0000, 0x5fff, HANDLER_ROM,     HANDLER_ROM},
    {0x6000, 0x6bff, HANDLER_RAM,     HANDLER_RAM},
    {0x7000, 0x7003, ppi8255_chip0_r, ppi8255_chip0_w},
    {0x7800, 0x7803, ppi8255_chip1_r, ppi8255_chip1_w},
    {0x9000, 0x93ff, HANDLER_RAM,     {HANDLER_RAM, &galaxian_char_ram}},
    {0xa801, 0xa801, {},              interrupt_enable_w},
    {0xa802, 0xa802, {},              scramble_coin_counter_0_w},
    {0xa806, 0xa806, {},              galaxian_flip_screen_x_w},
    {0xa807, 0xa807, {},              galaxian_flip_screen_y_w},
    {0xb000, 0xb000, watchdog_kick_r, {}},
};
constexpr auto ckongs_map = join_maps(galaxian_object_ram(0x9800), ckongs_map_rows);

constexpr MapRow<u8> mars_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4800, 0x4bff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0x4c00, 0x4fff, galaxian_videoram_r, {}},
    {0x6800, 0x6800, {},                  scramble_coin_counter_1_w},
    {0x6801, 0x6801, {},                  galaxian_stars_enable_w},
    {0x6802, 0x6802, {},                  interrupt_enable_w},
    {0x6808, 0x6808, {},                  scramble_coin_counter_0_w},
    {0x6809, 0x6809, {},                  galaxian_flip_screen_x_w},
    {0x680b, 0x680b, {},                  galaxian_flip_screen_y_w},
    {0x7000, 0x7000, watchdog_kick_r,     {}},
    {0x8100, 0x810f, mars_ppi8255_0_r,  mars_ppi8255_0_w},
    {0x8200, 0x820f, mars_ppi8255_1_r,  mars_ppi8255_1_w},
};
constexpr auto mars_map = join_maps(galaxian_object_ram(0x5000), mars_map_rows);

constexpr auto newsin7_map = amend_map(mars_map, {
    {0x8100, 0x810f, HANDLER_UNMAPPED,  HANDLER_UNMAPPED},
    {0xa000, 0xafff, HANDLER_ROM,       HANDLER_ROM},
    {0xc100, 0xc10f, mars_ppi8255_0_r, mars_ppi8255_0_w},
});

// No PPIs: the ports are read straight, and the sound CPU is interrupted at once.
constexpr auto hotshock_map = amend_map(scramble_map, {
    {0x6000, 0x6000, {},          scramble_coin_counter_2_w},
    {0x6002, 0x6002, {},          scramble_coin_counter_1_w},
    {0x6004, 0x6004, {},          hotshock_flipscreen_w},
    {0x6005, 0x6005, {},          scramble_coin_counter_0_w},
    {0x6006, 0x6006, {},          galaxian_gfx_bank_bit_w},
    {0x6802, 0x6807, {},          HANDLER_UNMAPPED},
    {0x7000, 0x7000, {},          watchdog_kick_w},
    {0x7000, 0x7800, HANDLER_UNMAPPED, {}},
    {0x8000, 0x8000, in_port_0_r, sound_latch_w},
    {0x8001, 0x8001, in_port_1_r, {}},
    {0x8002, 0x8002, in_port_2_r, {}},
    {0x8003, 0x8003, in_port_3_r, {}},
    {0x8100, 0x8203, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0x9000, 0x9000, {},          hotshock_sh_irqtrigger_w},
});

constexpr MapRow<u8> hunchbks_map_rows[] = {
    {0x0000, 0x0fff, HANDLER_ROM,          HANDLER_ROM},
    {0x1210, 0x1213, ppi8255_chip1_r,      ppi8255_chip1_w},
    {0x1500, 0x1503, ppi8255_chip0_r,      ppi8255_chip0_w},
    {0x1606, 0x1606, {},                   galaxian_flip_screen_x_w},
    {0x1607, 0x1607, {},                   galaxian_flip_screen_y_w},
    {0x1680, 0x1680, watchdog_kick_r,      {}},
    {0x1800, 0x1bff, HANDLER_RAM,          {HANDLER_RAM, &galaxian_char_ram}},
    {0x1c00, 0x1fff, HANDLER_RAM,          HANDLER_RAM},
};
constexpr auto hunchbks_map =
    join_maps(galaxian_object_ram(0x1400), hunchbks_map_rows, s2650_upper_pages);

constexpr MapRow<u8> hunchbks_io[] = {
    {S2650_IO_SENSE, S2650_IO_SENSE, in_port_3_r, {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

void construct_scramble(MachineDescription& md) { construct_scramble_board(md, scramble_map); }

void construct_galaxian_palette(MachineDescription& md, const AddressMap& map,
                                bool (*video_start)(), u32 cpu = CPU_Z80) {
    construct_scramble_board(md, map, cpu);
    mdesc_set_palette(md, 98, 32, palette_init_galaxian);
    md.video_start_fn = video_start;
}

void construct_theend(MachineDescription& md) {
    construct_galaxian_palette(md, scramble_map, video_start_galaxian_scroll_stars);
}

void construct_froggers(MachineDescription& md) {
    construct_scramble_board(md, scramble_map);
    frogger_sound_board(md);
    mdesc_set_palette(md, 99, 32, palette_init_galaxian_deep_blue_bg);
    md.video_start_fn = video_start_galaxian_river;
}

void construct_triplep(MachineDescription& md) {
    construct_galaxian_palette(md, scramble_map, video_start_galaxian_stars);
    mdesc_find_cpu(md, "main")->ports(triplep_io);
    mdesc_remove_cpu(md, "sound");
    mdesc_replace_sound(md, "ay", triplep_ay8910_interface);
}

void construct_mariner(MachineDescription& md) {
    construct_triplep(md);
    mdesc_set_palette(md, 114, 32, palette_init_mariner);
    md.video_start_fn = video_start_galaxian_prom_stars;
}

void construct_ckongs(MachineDescription& md) {
    construct_galaxian_palette(md, ckongs_map, video_start_galaxian_stars_sprite_hook);
}

void construct_mars(MachineDescription& md) {
    construct_galaxian_palette(md, mars_map, video_start_galaxian_stars);
}

void construct_devilfsh(MachineDescription& md) {
    construct_mars(md);
    md.gfx_decode_list = galaxian_split_graphics;
}

void construct_newsin7(MachineDescription& md) {
    construct_galaxian_palette(md, newsin7_map, video_start_galaxian_stars);
}

void construct_hotshock(MachineDescription& md) {
    construct_galaxian_palette(md, hotshock_map, video_start_galaxian_bank_bit);
    mdesc_find_cpu(md, "sound")->ports(hotshock_sound_io);
}

void construct_hunchbks(MachineDescription& md) {
    construct_galaxian_palette(md, hunchbks_map, video_start_galaxian_stars, CPU_S2650);
    mdesc_find_cpu(md, "main")->ports(hunchbks_io).vblank_irq(hunchbks_vblank_irq);
}

void construct_cavelon(MachineDescription& md) {
    construct_galaxian_palette(md, scramble_map, video_start_galaxian_stars_sprite_hook);
}

// --- Inputs -------------------------------------------------------------------------------------

template <u16 Mask>
constexpr auto named(const char* name) {
    return unknown_settings<Mask>(name);
}

constexpr auto unused_bits = active_low(0xa0, IPT_UNUSED);

// clang-format off
constexpr auto scramble_ports_list = scramble_ports(
    dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x03, "255"}}),
    join(dip(0x06, "Coinage", {{0x00, "A 1/1  B 2/1  C 1/1", is_default},
                               {0x02, "A 1/2  B 1/1  C 1/2"}, {0x04, "A 1/3  B 3/1  C 1/3"},
                               {0x06, "A 1/4  B 4/1  C 1/4"}}),
         cabinet(0x08, 0x00), unused_bits));
// clang-format on

constexpr auto atlantis_ports = scramble_ports(join(named<0x01>("Cabinet"), named<0x02>("Lives")),
                                               join(named<0x0e>("Coinage"), unused_bits));

constexpr auto theend_ports = scramble_ports(
    named<0x03>("Lives"), join(named<0x06>("Coinage"), named<0x08>("Cabinet"), unused_bits));

// Where only a switch's name is known, its bits are "Unknown" too.
constexpr auto board_ports = scramble_ports(unknown_switches<0x03>(), unknown_switches<0xae>());

constexpr auto amidars_ports = scramble_ports(
    unknown_switches<0x03>(), join(named<0x02>("Coinage"), unknown_switches<0xac>()));

// As Frogger's.
constexpr auto froggers_ports =
    scramble_ports(named<0x03>("Lives"),
                   join(named<0x06>("Coinage"), cabinet(0x08, 0x00), unused_bits), IPF_FOUR_WAY);

constexpr auto triplep_ports = scramble_ports(
    unknown_switches<0x03>(), join(unknown_switches<0x0e>(), service_mode(0x20), rack_test(0x80)),
    IPF_FOUR_WAY);

constexpr auto ckongs_ports =
    scramble_ports(unknown_switches<0x03>(), join(named<0x0e>("Coinage"), unused_bits));

// A fourth port, read through the second PPI, for the players' second sticks.
constexpr auto second_stick_port = port(active_low(0xff, IPT_UNKNOWN));

constexpr auto mars_ports = join(
    scramble_ports(
        join(named<0x01>("Coin B"), named<0x02>("Coin A")),
        join(named<0x02>("Cabinet"), unknown_switches<0x04>(), named<0x08>("Lives"), unused_bits)),
    second_stick_port);

constexpr auto devilfsh_ports =
    join(scramble_ports(
             join(named<0x01>("Bonus Life"), named<0x02>("Cabinet")),
             join(named<0x02>("Lives"), named<0x04>("Coin A"), named<0x08>("Coin B"), unused_bits)),
         second_stick_port);

constexpr auto newsin7_ports =
    join(scramble_ports(named<0x03>("Coinage"), unknown_switches<0xae>()), second_stick_port);

// Read straight from the bus: two of controls and two of switches.
constexpr auto hotshock_ports =
    join(port(scramble_player_1()), port(scramble_player_2(), unknown_switches<0x03>()),
         port(named<0x0f>("Coin B"), named<0xf0>("Coin A")),
         port(named<0x03>("Lives"), named<0x04>("Language"), named<0x18>("Bonus Life"),
              unknown_switches<0x60>(), named<0x80>("Cabinet")));

constexpr auto hunchbks_ports =
    join(scramble_ports(unknown_switches<0x03>(),
                        join(named<0x06>("Bonus Life"), unknown_switches<0x08>(), unused_bits)),
         port(active_low(0xff, IPT_UNKNOWN)));

constexpr auto cavelon_ports =
    scramble_ports(unknown_switches<0x03>(), join(named<0x06>("Lives"), unknown_switches<0xa8>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto scramble_roms =
    join(scramble_program(REGION_TYPE_CPU1, 0x4000), scramble_program(REGION_TYPE_CPU2, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20));

constexpr auto no_sound_cpu_roms = without_region(scramble_roms, REGION_TYPE_CPU2);

// A PROM for the background's stripes and one that gates the stars and banks the characters. The
// stripes' PROM holds both pictures: bytes 1-31 upright, bytes 32-62 for the screen flipped in x.
constexpr auto mariner_roms = with_regions(
    no_sound_cpu_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
    unnamed_series<1>(REGION_TYPE_CPU1, 0x0000, 0x4000), rom_load("cpu1-2.bin", 0x5800, 0x1000),
    unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_USER1, 0x40), unnamed_image(REGION_TYPE_USER2, 0x20));

// Decoded in two blocks of 4 KB.
constexpr auto devilfsh_roms =
    with_regions(scramble_roms, unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE));

constexpr auto ckongs_roms =
    with_regions(scramble_roms, scramble_program(REGION_TYPE_CPU1, 0x6000),
                 unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE));

constexpr auto newsin7_roms = with_regions(scramble_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
                                           unnamed_series<1>(REGION_TYPE_CPU1, 0x0000, 0x4000),
                                           rom_load("cpu1-2.bin", 0xa000, 0x1000));

constexpr auto hotshock_roms =
    with_regions(scramble_roms, unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE));

// The 2650's program lies in four pages of 4 KB, 8 KB apart.
constexpr auto hunchbks_roms = with_regions(scramble_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
                                            unnamed_series<1>(REGION_TYPE_CPU1, 0x0000, 0x1000),
                                            unnamed_series<1>(REGION_TYPE_CPU1, 0x2000, 0x1000, 2),
                                            unnamed_series<1>(REGION_TYPE_CPU1, 0x4000, 0x1000, 3),
                                            unnamed_series<1>(REGION_TYPE_CPU1, 0x6000, 0x1000, 4));

// Two banks of program, each at 0000 in its turn.
constexpr auto cavelon_roms = with_regions(
    scramble_roms, rom_region(REGION_TYPE_CPU1, 0x20000),
    unnamed_series<1>(REGION_TYPE_CPU1, 0x00000, 0x4000), rom_load("cpu1-2.bin", 0x10000, 0x4000),
    unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 rot90 = ORIENT_ROT90;

// clang-format off
constexpr GameRecord scramble{"scramble", "", "1981", "Scramble", "Konami",
    construct_scramble, scramble_ports_list, scramble_roms, rot90, init_scramble};
constexpr GameRecord atlantis{"atlantis", "", "1981", "Battle of Atlantis (set 1)", "Comsoft",
    construct_scramble, atlantis_ports, scramble_roms, rot90, init_atlantis};
constexpr GameRecord theend{"theend", "", "1980", "The End", "Konami",
    construct_theend, theend_ports, scramble_roms, rot90, init_theend};
constexpr GameRecord triplep{"triplep", "", "1982", "Triple Punch", "KKI",
    construct_triplep, triplep_ports, no_sound_cpu_roms, rot90, init_scramble_ppi};
constexpr GameRecord mariner{"mariner", "", "1981", "Mariner", "Amenip",
    construct_mariner, board_ports, mariner_roms, rot90, init_mariner};

constexpr GameRecord games[] = {
    scramble,
    clone_of(scramble, "scrambls", "Scramble (Stern)",
             {.manufacturer = "[Konami] (Stern license)", .init_fn = init_scrambls}),
    atlantis,
    clone_of(atlantis, "atlants2", "Battle of Atlantis (set 2)"),
    {"amidars", "amidar", "1982", "Amidar (Scramble hardware)", "Konami",
     construct_scramble, amidars_ports, scramble_roms, rot90, init_atlantis},
    theend,
    clone_of(theend, "theends", "The End (Stern)", {.manufacturer = "[Konami] (Stern license)"}),
    {"froggers", "frogger", "1981", "Frog", "bootleg",
     construct_froggers, froggers_ports, scramble_roms, rot90, init_froggers},
    triplep,
    clone_of(triplep, "knockout", "Knock Out!!", {.manufacturer = "KKK"}),
    mariner,
    clone_of(mariner, "800fath", "800 Fathoms",
             {.manufacturer = "Amenip (US Billiards Inc. license)"}),
    {"ckongs", "ckong", "1981", "Crazy Kong (Scramble hardware)", "bootleg",
     construct_ckongs, ckongs_ports, ckongs_roms, rot90, init_ckongs},
    {"mars", "", "1981", "Mars", "Artic",
     construct_mars, mars_ports, scramble_roms, rot90, init_mars},
    {"devilfsh", "", "1982", "Devil Fish", "Artic",
     construct_devilfsh, devilfsh_ports, devilfsh_roms, rot90, init_mars},
    {"newsin7", "", "1983", "New Sinbad 7", "ATW USA, Inc.",
     construct_newsin7, newsin7_ports, newsin7_roms, rot90 | GAMEFLAG_IMPERFECT_COLORS, init_mars},
    {"hotshock", "", "1982", "Hot Shocker", "E.G. Felaco",
     construct_hotshock, hotshock_ports, hotshock_roms, rot90, init_hotshock},
    {"hunchbks", "hunchbak", "1983", "Hunchback (Scramble hardware)", "Century",
     construct_hunchbks, hunchbks_ports, hunchbks_roms, rot90, init_scramble_ppi},
    {"cavelon", "", "1983", "Cavelon", "Jetsoft",
     construct_cavelon, cavelon_ports, cavelon_roms, rot90, init_cavelon},
};
// clang-format on

}  // namespace

extern const GameTable scramble_games{games};

}  // namespace vesk
