// The Crazy Climber board: one Z80, an AY-3-8910 and a sample player. Tehkan's Swimmer board takes
// its video further, and has a second Z80 with two AY-3-8910 for the sound.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/cclimber_audio.h"
#include "drivers/nichibutsu/cclimber_video.h"

namespace vesk {
namespace {

// Describes the two boards and their games as compile-time tables, plus the functions that
// assemble them. A game record ties a construct function to input ports and a ROM layout, and the
// construct function attaches the CPUs, maps, interrupts, video and sound to a machine
// description. At run time control passes through the maps, where a CPU's access to an address
// reaches the handler in that row. The tables depend on one another by position: the first port of
// a list is the one in_port_0_r reads, and so on.
constexpr int main_clock = 3'072'000;

// --- Crazy Climber ------------------------------------------------------------------------------

void machine_init_cclimber() { cpu_set_interrupt_enable(0, false); }

// clang-format off
constexpr auto cclimber_map = amend_map(cclimber_video_map, {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x6bff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x83ff, HANDLER_RAM, HANDLER_RAM},
    {0x9400, 0x97ff, {},          generic_videoram_w},
    {0xa000, 0xa000, in_port_0_r, interrupt_enable_w},
    {0xa004, 0xa004, {},          cclimber_sample_trigger_w},
    {0xa800, 0xa800, in_port_1_r, cclimber_sample_rate_w},
    {0xb000, 0xb000, in_port_2_r, cclimber_sample_volume_w},
    {0xb800, 0xb800, in_port_3_r, {}},
});

// The sample number does not pass through the memory map. The program selects the AY-3-8910's port
// A register at 0x08 and writes the number at 0x09, and the chip hands it to
// cclimber_sample_select_w through portAwrite.
constexpr MapRow<u8> cclimber_io[] = {
    {0x08, 0x08, {},              AY8910_select_0_w},
    {0x09, 0x09, {},              AY8910_data_0_w},
    {0x0c, 0x0c, AY8910_data_0_r, {}},
};
// clang-format on

constexpr AY8910Interface cclimber_ay8910{
    .num = 1,
    .baseclock = main_clock / 2,
    .mixing_level = {50},
    .portAwrite = {cclimber_sample_select_w},
};

void construct_cclimber(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, main_clock)
        ->memory(cclimber_map)
        .ports(cclimber_io)
        .vblank_irq(gen_nmi_pulse);
    // The vblank interrupt is an NMI, which a Z80 cannot mask by itself. It is held off from reset
    // until the program has set itself up and enables it at 0xa000.
    md.machine_reset_fn = machine_init_cclimber;

    add_cclimber_video(md);

    mdesc_add_sound(md, "", cclimber_ay8910);
    // This relies on the AY-3-8910 above for the sample number. The rate and volume come from
    // 0xa800 and 0xb000, and a trigger at 0xa004 uses what was last written, so the program must
    // write it last.
    mdesc_add_sound(md, "", cclimber_sample_player);
}

// --- Swimmer ------------------------------------------------------------------------------------

constexpr int swimmer_audio_clock = 2'000'000;

// A command written to 0xa800 is for the second CPU, which reads it at 0x3000. The vector 0xff is
// the Z80's RST 38h opcode, so interrupt mode 0 lands at 0x0038, just as mode 1 does.
constexpr SoundCommand swimmer_command{.cpu = 1, .vector = 0xff};

// clang-format off
constexpr MapRow<u8> swimmer_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,        HANDLER_RAM},
    {0x8800, 0x88ff, {},                 {HANDLER_RAM, &cclimber_bsvideoram}},
    {0x8900, 0x89ff, {},                 shared_ram_w<cclimber_bsvideoram>},
    {0x9000, 0x93ff, HANDLER_RAM,        {generic_videoram_w, &videoram, &videoram_size}},
    {0x9400, 0x97ff, generic_videoram_r, generic_videoram_w},
    {0x9800, 0x981f, {},                 {HANDLER_RAM, &cclimber_column_scroll}},
    {0x9880, 0x989f, {},                 {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x98fc, 0x98ff, {},                 {HANDLER_RAM, &cclimber_bigspriteram}},
    {0x9c00, 0x9fff, HANDLER_RAM,        {cclimber_colorram_w, &colorram}},
    {0xa000, 0xa000, in_port_0_r,        interrupt_enable_w},
    {0xa001, 0xa001, {},                 cclimber_flip_x_w},
    {0xa002, 0xa002, {},                 cclimber_flip_y_w},
    {0xa003, 0xa003, {},                 swimmer_sidepanel_enable_w},
    {0xa004, 0xa004, {},                 swimmer_palettebank_w},
    {0xa800, 0xa800, in_port_1_r,        command_w<swimmer_command>},
    {0xb000, 0xb000, in_port_2_r,        {}},
    {0xb800, 0xb800, in_port_3_r,        swimmer_bgcolor_w},
    {0xb880, 0xb880, in_port_4_r,        {}},
    {0xc000, 0xc7ff, HANDLER_RAM,        HANDLER_RAM},
    {0xe000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> swimmer_audio_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,   HANDLER_RAM},
    {0x3000, 0x3000, sound_latch_r, {}},
    {0x4000, 0x4000, HANDLER_RAM,   HANDLER_RAM},
    {0x4001, 0x4001, HANDLER_RAM,   {}},
};

// Data comes before select here, the other way round from Crazy Climber's 0x08 and 0x09. Bit 7
// picks the chip: 0x01 then 0x00 writes to the first, 0x81 then 0x80 to the second.
constexpr MapRow<u8> swimmer_audio_io[] = {
    {0x00, 0x00, {}, AY8910_data_0_w},
    {0x01, 0x01, {}, AY8910_select_0_w},
    {0x80, 0x80, {}, AY8910_data_1_w},
    {0x81, 0x81, {}, AY8910_select_1_w},
};
// clang-format on

constexpr AY8910Interface swimmer_ay8910{
    .num = 2, .baseclock = swimmer_audio_clock, .mixing_level = {25, 25}};

void construct_swimmer(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, main_clock)->memory(swimmer_map).vblank_irq(gen_nmi_pulse);
    // This must be added second, because swimmer_command addresses it as CPU 1 and its program is
    // in REGION_TYPE_CPU2. Its NMI comes from a timer of its own, which leaves the maskable
    // interrupt to the main CPU's commands.
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, swimmer_audio_clock)
        ->memory(swimmer_audio_map)
        .ports(swimmer_audio_io)
        .timed_irq(gen_nmi_pulse, 244);

    add_swimmer_video(md);

    mdesc_add_sound(md, "", swimmer_ay8910);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto cclimber_player(int player) {
    // One port holds both sticks of a player, the left in the low four bits. Each stick held in
    // its first direction gives 0x01 | 0x10 = 0x11.
    return port(left_joystick(player, {0x01, 0x02, 0x04, 0x08}, Active::high),
                right_joystick(player, {0x10, 0x20, 0x40, 0x80}, Active::high));
}

// Only the order of the lives' settings is known: "3" (the default), "4", "5", "6".
constexpr auto cclimber_ports = join(
    cclimber_player(1),
    cclimber_player(2),
    port(unknown_settings<0x03>("Lives", 0),
         unknown_switches<0x04>(Active::high), rack_test(0x08, Active::high),
         dip(0x30, "Coin A", {{0x30, "4 Coins/1 Credit"}, {0x20, "3 Coins/1 Credit"},
                              {0x10, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default}}),
         dip(0xc0, "Coin B", {{0x00, "1 Coin/1 Credit", is_default}, {0x40, "1 Coin/2 Credits"},
                              {0x80, "1 Coin/3 Credits"}, {0xc0, "Free Play"}})),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2), cabinet(0x10, 0x10), active_high(0xe0, IPT_UNUSED)));

// The list below starts with player 2, so 0xa000 reads player 2 and 0xa800 player 1. Reordering it
// would swap the controls.
constexpr auto swimmer_player(int player) {
    return port(
        joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}, Active::high),
        buttons(player, {0x10}, Active::high));
}

// The switches lie in the order of their names. Of some, the order of the settings is known:
//   Lives          "3", "4", "5", "Infinite"
//   Bonus Life     "10000", "20000", "30000", "None"
//   Difficulty     "Easy", "Hard", "Harder", "Hardest"
constexpr auto swimmer_ports = join(
    swimmer_player(2),
    swimmer_player(1),
    port(unknown_settings<0x03>("Lives", 0), unknown_settings<0x0c>("Bonus Life", 0),
         unknown_settings<0x30>("Coin A", 0), unknown_settings<0xc0>("Coin B", 0)),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         unknown_settings<0x04>("Cabinet", 0), unknown_settings<0x08>("Demo Sounds", 0),
         unknown_settings<0x30>("Difficulty", 0)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2)));

// The other games have their board's controls, and switches that are not known.
constexpr auto board_ports = amend_port(cclimber_ports, 2, unknown_switches<0xff>(Active::high));

// Each call amends one port, hence the nesting. Port 2 is switches throughout, but in port 3 the
// mask 0xfc spares bits 0 and 1, the two start buttons.
constexpr auto swimmer_board_ports = amend_port(
    amend_port(swimmer_ports, 2, unknown_switches<0xff>(Active::high)),
    3, unknown_switches<0xfc>(Active::high));

// --- ROMs ---------------------------------------------------------------------------------------

// Data is read from the chips as they are. Only opcodes are encrypted.
constexpr auto cclimber_program_region = rom_region(REGION_TYPE_CPU1, 0x20000);
// The opcodes lie 0x10000 above the data of the same address, which is why the region is 0x20000
// long: the data byte at 0x1234 has its opcode at 0x11234. The length covers the five program
// chips of 0x1000.
constexpr auto cclimber_opcodes = rom_load("cpu1-opcodes.bin", 0x10000, 0x5000);

// In the first graphics region each 0x0800 chip begins a slot of 0x1000. The spacing matters,
// because the video code looks for a second plane 0x1000 bytes after the first: cc06 pairs with
// cc04, and cc05 with cc03. The three PROMs give 3 * 32 = 96 colours.
constexpr auto cclimber_roms = join(
    cclimber_program_region,
    rom_series(0x0000, 0x1000, {"cc11", "cc10", "cc09", "cc08", "cc07"}),
    cclimber_opcodes,
    rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
    rom_load("cc06", 0x0000, 0x0800),
    rom_load("cc04", 0x1000, 0x0800),
    rom_load("cc05", 0x2000, 0x0800),
    rom_load("cc03", 0x3000, 0x0800),
    rom_region(REGION_TYPE_GFX2, 0x1000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0800, {"cc02", "cc01"}),
    rom_region(REGION_TYPE_PROMS, 0x60),
    rom_series(0x00, 0x20, {"cclimber.pr1", "cclimber.pr2", "cclimber.pr3"}),
    rom_region(REGION_TYPE_SOUND1, 0x2000),
    rom_series(0x0000, 0x1000, {"cc13", "cc12"}));

constexpr auto clone_roms = with_regions(unnamed(cclimber_roms),
    cclimber_program_region, unnamed_series<5>(REGION_TYPE_CPU1, 0x0000, 0x1000), cclimber_opcodes);

// Other games may fill the board further than Crazy Climber does.
constexpr auto board_roms = with_regions(clone_roms,
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x6000),
    unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE));

// It is not known which games have more of their program at 0xe000.
constexpr auto swimmer_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("cpu1-1.bin", 0x0000, 0x8000),
    rom_load("cpu1-2.bin", 0xe000, 0x2000).optional(),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("cpu2.bin", 0x0000, 0x1000),
    unnamed_image(REGION_TYPE_GFX1, 0x3000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x3000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0x220));

// init_plain_opcodes belongs with the opcodes at 0x10000 in the ROM list, so a record should have
// both or neither.
constexpr GameRecord cclimber{"cclimber", "", "1980", "Crazy Climber (US)", "Nichibutsu",
    construct_cclimber, cclimber_ports, cclimber_roms, ORIENT_ROT0, init_plain_opcodes};
// The program is one image that fills the map's ROM range, 0x0000 to 0x5fff. Its region has no
// second half for opcodes, so no initialiser is named.
constexpr GameRecord ckong{"ckong", "", "1981", "Crazy Kong (set 1)", "Falcon",
    construct_cclimber, board_ports, board_roms, ORIENT_ROT270};
constexpr GameRecord rpatrolb{"rpatrolb", "", "19??", "River Patrol (bootleg)", "bootleg",
    construct_cclimber, board_ports, board_roms, ORIENT_ROT0};
constexpr GameRecord swimmer{"swimmer", "", "1982", "Swimmer (set 1)", "Tehkan",
    construct_swimmer, swimmer_ports, swimmer_roms, ORIENT_ROT0};

// A clone lists just the fields in which it differs from its parent. The parents are named
// constants so that clone_of can refer to them.
constexpr GameRecord games[] = {
    cclimber,
    clone_of(cclimber, "cclimbrj", "Crazy Climber (Japan)",
             {.input_port_list = board_ports, .rom_list = clone_roms}),
    clone_of(cclimber, "ccboot", "Crazy Climber (bootleg set 1)",
             {.manufacturer = "bootleg", .rom_list = clone_roms}),
    clone_of(cclimber, "ccboot2", "Crazy Climber (bootleg set 2)",
             {.year = "1981", .manufacturer = "bootleg", .rom_list = clone_roms}),
    ckong,
    clone_of(ckong, "ckonga", "Crazy Kong (set 2)"),
    clone_of(ckong, "ckongjeu", "Crazy Kong (Jeutel bootleg)", {.manufacturer = "bootleg"}),
    clone_of(ckong, "ckongo", "Crazy Kong (Orca bootleg)", {.manufacturer = "bootleg"}),
    clone_of(ckong, "ckongalc", "Crazy Kong (Alca bootleg)", {.manufacturer = "bootleg"}),
    clone_of(ckong, "monkeyd", "Monkey Donkey", {.manufacturer = "bootleg"}),
    rpatrolb,
    clone_of(rpatrolb, "silvland", "Silver Land", {.manufacturer = "Falcon"}),
    swimmer,
    clone_of(swimmer, "swimmera", "Swimmer (set 2)"),
    clone_of(swimmer, "swimmerb", "Swimmer (set 3)", {.input_port_list = swimmer_board_ports}),
    {"guzzler", "", "1983", "Guzzler", "Tehkan",
     construct_swimmer, swimmer_board_ports, swimmer_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

// A const at namespace scope has internal linkage by default, so extern is needed for other source
// files to reach the table.
extern const GameTable cclimber_games{games};

}  // namespace vesk
