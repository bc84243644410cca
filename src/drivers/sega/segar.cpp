// Sega's G80 raster board: the G80 CPU board with its switch multiplexer and interrupt, and a
// character display in place of the vector generator. Astro Blaster and Space Odyssey play
// recordings; Monster Bash has an N7751 for speech and an organ chip; Sindbad Mystery a Z80 with
// two SN76496. Monster Bash, Pig Newton and Sindbad Mystery show ROM tiles behind the characters,
// Space Odyssey a scrolling picture.
#include "drivers/driver.h"
#include "drivers/sega/g80.h"
#include "drivers/sega/segar_audio.h"
#include "drivers/sega/segar_video.h"

namespace vesk {
namespace {

using namespace sega;

// Each game here gets this as its machine start, because construct_board installs it and no later
// constructor replaces it.
void segar_start() { segar_sound_start(); }

// Serves ports 0xf8 to 0xfc as offsets 0 to 4. The first four go through the G80 switch
// multiplexer, which reshuffles the input ports. Port 0xfc bypasses it and returns input port 4
// just as it is declared below.
u8 segar_ports_r(u32 offset) {
    // No inversion happens here, so the polarity in the declarations is what the program sees.
    // That is why port 4's controls below are active high, while those on ports 0 to 3 are active
    // low.
    if (offset == 4) return u8(input_port_read(4));
    return g80_switches_r(offset);
}

// The offset counts from the start of the map row, so 0xd000 is added back to log the address the
// program used: offset 0x123 prints as D123. The byte itself is dropped.
void segar_unmapped_w(u32 offset, u8 data) {
    error_log_printf("unmapped write at %04X:%02X\n", 0xd000 + offset, data);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> segar_low_map[] = {
    {0x0000, 0xc7ff, HANDLER_ROM,  HANDLER_NOP},
    {0xc800, 0xcfff, HANDLER_RAM,  HANDLER_RAM},
    {0xd000, 0xdfff, {},           segar_unmapped_w},
    {0xe000, 0xe3ff, HANDLER_RAM,  {generic_videoram_w, &videoram, &videoram_size}},
    {0xe400, 0xe7ff, HANDLER_RAM,  HANDLER_RAM},
    {0xe800, 0xefff, HANDLER_RAM,  {segar_characterram_w, &segar_character_plane1}},
};

// Stands apart from the low map so that a game's 128 bytes of colour RAM, 0xf000 to 0xf07f, can be
// joined in between. It therefore has to start at 0xf080.
constexpr MapRow<u8> segar_high_map[] = {
    {0xf080, 0xf7ff, HANDLER_RAM,  HANDLER_RAM},
    {0xf800, 0xffff, HANDLER_RAM,  {segar_characterram2_w, &segar_character_plane2}},
};

// Two RAMs of 64 bytes each, the first for the character colours and the second for the
// background's. Each write goes through a handler of its own.
constexpr MapRow<u8> segar_colors[] = {
    {0xf000, 0xf03f, HANDLER_RAM,  {segar_colortable_w, &segar_colorram}},
    {0xf040, 0xf07f, HANDLER_RAM,  {segar_bcolortable_w, &segar_bcolorram}},
};

// Sindbad Mystery's two colour RAMs trade places.
constexpr MapRow<u8> sindbadm_colors[] = {
    {0xf000, 0xf03f, HANDLER_RAM,  {segar_bcolortable_w, &segar_bcolorram}},
    {0xf040, 0xf07f, HANDLER_RAM,  {segar_colortable_w, &segar_colorram}},
};

// The three pieces follow each other without a gap, ending at 0xefff, 0xf07f and 0xffff, so
// together they cover the Z80's whole address space. A change to the bounds of one piece has to be
// matched in its neighbour.
constexpr auto segar_map = join_maps(segar_low_map, segar_colors, segar_high_map);
constexpr auto sindbadm_map = join_maps(segar_low_map, sindbadm_colors, segar_high_map);

// These reads are joined into every game's port table, Sindbad Mystery's included. Sindbad Mystery
// is also the only game here that declares an input port 8.
constexpr MapRow<u8> segar_reads[] = {
    {0x0e, 0x0e, monsterb_n7751_busy_r,  {}},
    {0x81, 0x81, in_port_8_r,            {}},
    {0xf8, 0xfc, segar_ports_r,          {}},
};

// Kept out of the common reads because Sindbad Mystery has the same handler at port 0x43 instead
// of 0xbf.
constexpr MapRow<u8> segar_video_port[] = {
    {0xbf, 0xbf, {},                     segar_video_port_w},
};

constexpr auto segar_ports = join_maps(segar_reads, segar_video_port);

constexpr MapRow<u8> astrob_sound_ports[] = {
    {0x38, 0x38, {},                     astrob_speech_w},
    {0x3e, 0x3f, {},                     astrob_audio_w},
};

// Port 0x0e is written here and read in the common table. The two don't conflict, as each row
// fills one direction and leaves the other empty.
constexpr MapRow<u8> monsterb_board_ports[] = {
    {0x0c, 0x0f, {},                     monsterb_audio_w},
    {0xbc, 0xbc, {},                     monsterb_back_port_w},
};

// A handler that spans two ports tells them apart by the offset: a write to 0x0b arrives as offset
// 0 and one to 0x0c as offset 1. Ports 0x0e and 0x0f work the same way.
constexpr MapRow<u8> spaceod_board_ports[] = {
    {0x08, 0x08, {},                     spaceod_back_port_w},
    {0x09, 0x09, {},                     spaceod_backshift_clear_w},
    {0x0a, 0x0a, {},                     spaceod_backshift_w},
    {0x0b, 0x0c, {},                     spaceod_nobackfill_w},
    {0x0d, 0x0d, {},                     spaceod_backfill_w},
    {0x0e, 0x0f, {},                     spaceod_audio_w},
};

// The background handler sees 0xb8 to 0xbc as offsets 0 to 4. Writes to 0xbe are accepted and
// ignored.
constexpr MapRow<u8> pignewt_board_ports[] = {
    {0xb4, 0xb5, {},                     pignewt_back_color_w},
    {0xb8, 0xbc, {},                     pignewt_back_ports_w},
    {0xbe, 0xbe, {},                     HANDLER_NOP},
};

constexpr MapRow<u8> sindbadm_writes[] = {
    {0x41, 0x41, {},                     sindbadm_back_port_w},
    {0x43, 0x43, {},                     segar_video_port_w},
    {0x80, 0x80, {},                     sindbadm_soundport_w},
};

constexpr auto astrob_ports = join_maps(astrob_sound_ports, segar_ports);
constexpr auto monsterb_ports = join_maps(monsterb_board_ports, segar_ports);
constexpr auto spaceod_ports = join_maps(spaceod_board_ports, segar_ports);
constexpr auto pignewt_ports = join_maps(pignewt_board_ports, segar_ports);
// Joins the bare reads rather than segar_ports, which would bring in the video port at 0xbf as
// well as the one at 0x43.
constexpr auto sindbadm_ports = join_maps(sindbadm_writes, segar_reads);

// Covers exactly the 0x800 bytes that the ROM list loads for this CPU.
constexpr MapRow<u8> astrob_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_ROM,  HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr int g80_clock = 3'867'120;

constexpr SamplesInterface no_samples{12, 25, {}};

// The common base of all the games, which the constructors below call first and then adjust. The
// ports are a parameter because they differ from game to game, while the memory map is the same
// for all but Sindbad Mystery.
void construct_board(MachineDescription& md, std::span<const MapRow<u8>> ports) {
    // The name "main" matters: construct_sindbadm looks the CPU up by it.
    mdesc_add_cpu(md, "main", CPU_Z80, g80_clock)
        ->memory(segar_map)
        .ports(ports)
        .vblank_irq(g80_interrupt);
    md.machine_start_fn = segar_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = segar_gfxdecodeinfo;
    // 65 is one more than the 64 bytes of character colour RAM. The boards with a background pass
    // 129, one more than both 64-byte colour RAMs together.
    mdesc_set_palette(md, 65, 65, palette_init_segar);
    mdesc_set_video(md, video_start_segar, video_update_segar);
}

// The boards with a background of tiles.
void construct_background(MachineDescription& md, std::span<const MapRow<u8>> ports,
                          void (*update)(Bitmap*, const Rectangle*)) {
    // This has to come first, since it sets the plain board's graphics, palette and video
    // functions, which the lines after it replace. Called last, it would put the character-only
    // graphics list back.
    construct_board(md, ports);
    md.gfx_decode_list = monsterb_gfxdecodeinfo;
    mdesc_set_palette(md, 129, 129, palette_init_segar);
    mdesc_set_video(md, video_start_monsterb, update);
}

// The plain board: only the common ports, and a samples interface whose list of recordings is
// empty.
void construct_005(MachineDescription& md) {
    construct_board(md, segar_ports);
    mdesc_add_sound(md, "", no_samples);
}

void construct_astrob(MachineDescription& md) {
    construct_board(md, astrob_ports);
    mdesc_add_cpu(md, "", CPU_I8035 | CPU_FLAG_AUDIO, 208'000)->memory(astrob_sound_map);
    mdesc_add_sound(md, "custom", astrob_speech);
    mdesc_add_sound(md, "", astrob_samples);
}

// Starts from the plain board and not from construct_background, because the graphics list and the
// video start function are its own. Only the palette size is shared with the tile boards.
void construct_spaceod(MachineDescription& md) {
    construct_board(md, spaceod_ports);
    md.gfx_decode_list = spaceod_gfxdecodeinfo;
    mdesc_set_palette(md, 129, 129, palette_init_segar);
    mdesc_set_video(md, video_start_spaceod, video_update_spaceod);
    mdesc_add_sound(md, "", spaceod_samples);
}

void construct_monsterb(MachineDescription& md) {
    construct_background(md, monsterb_ports, video_update_monsterb);
    mdesc_add_cpu(md, "", CPU_N7751 | CPU_FLAG_AUDIO, 400'000)
        ->memory(monsterb_sound_map)
        .ports(monsterb_sound_ports);
    mdesc_add_sound(md, "", monsterb_samples);
    mdesc_add_sound(md, "", monsterb_tms3617);
    mdesc_add_sound(md, "", monsterb_dac);
}

// Adds no sound device, and its game record carries GAMEFLAG_NO_SOUND to match.
void construct_pignewt(MachineDescription& md) {
    construct_background(md, pignewt_ports, video_update_pignewt);
}

// Reuses Pig Newton's video update but edits the main CPU in place: a slower clock, and the map
// with the colour RAMs exchanged. The interrupt set by construct_board stays as it was.
void construct_sindbadm(MachineDescription& md) {
    construct_background(md, sindbadm_ports, video_update_pignewt);
    // Works only after construct_background, which creates the slot through construct_board.
    CpuSlot* const main = mdesc_find_cpu(md, "main");
    main->cpu_type = CPU_Z80;
    main->clock = 3'072'000;
    main->memory(sindbadm_map);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sindbadm_sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_add_sound(md, "", sindbadm_sn76496);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr DipSetting segar_coinage[] = {
    {0x00, "4 Coins/1 Credit"},
    {0x08, "3 Coins/1 Credit"},
    {0x04, "2 Coins/1 Credit"},
    {0x09, "2 Coins/1 Credit 5/3"},
    {0x05, "2 Coins/1 Credit 4/3"},
    {0x0c, "1 Coin/1 Credit", is_default},
    {0x0d, "1 Coin/1 Credit 5/6"},
    {0x03, "1 Coin/1 Credit 4/5"},
    {0x0b, "1 Coin/1 Credit 2/3"},
    {0x02, "1 Coin/2 Credits"},
    {0x0f, "1 Coin/2 Credits 4/9"},
    {0x07, "1 Coin/2 Credits 5/11"},
    {0x0a, "1 Coin/3 Credits"},
    {0x06, "1 Coin/4 Credits"},
    {0x0e, "1 Coin/5 Credits"},
    {0x01, "1 Coin/6 Credits"},
};

// The same kind of list under other codes, so the two tables can't be merged: one coin for one
// credit is 0x0f here and 0x0c in segar_coinage. Each of the sixteen nibble values appears exactly
// once in both.
constexpr DipSetting sindbadm_coinage[] = {
    {0x07, "4 Coins/1 Credit"},
    {0x08, "3 Coins/1 Credit"},
    {0x09, "2 Coins/1 Credit"},
    {0x05, "2 Coins/1 Credit 5/3"},
    {0x04, "2 Coins/1 Credit 4/3"},
    {0x0f, "1 Coin/1 Credit", is_default},
    {0x01, "1 Coin/1 Credit 2/3"},
    {0x02, "1 Coin/1 Credit 4/5"},
    {0x03, "1 Coin/1 Credit 5/6"},
    {0x06, "2 Coins/3 Credits"},
    {0x0e, "1 Coin/2 Credits"},
    {0x00, "1 Coin/2 Credits 5/11"},
    {0x0d, "1 Coin/3 Credits"},
    {0x0c, "1 Coin/4 Credits"},
    {0x0b, "1 Coin/5 Credits"},
    {0x0a, "1 Coin/6 Credits"},
};

// Like the other ports from 0 to 3, it declares only bits 4 to 7.
constexpr auto coin_port = port(
    active_low(0x10, IPT_UNKNOWN), active_low(0x20, IPT_SERVICE1),
    active_low(0x40, IPT_COIN2 | ipf_impulse(3)), active_low(0x80, IPT_COIN1 | ipf_impulse(3)));

// Start 1 has the higher bit: pressing it clears 0x20, and pressing start 2 clears 0x10.
constexpr auto start_port = port(
    active_low(0x10, IPT_START2), active_low(0x20, IPT_START1), active_low(0xc0, IPT_UNKNOWN));

constexpr auto service_port = port(service_mode(0x01, Active::high));

// Both slots use one table of nibble values, coin B in the low half and coin A in the high half.
// With both at their default of 0x0c the port reads 0xcc.
constexpr auto coinage_port =
    port(dip_field(0x0f, "Coin B", segar_coinage), dip_field(0xf0, "Coin A", segar_coinage));

constexpr auto unknown_dip(u16 mask) { return on_when_low(mask, "Unknown", is_default); }

constexpr auto upright_cabinet = cabinet(0x20, 0x20);

// The count is 3 plus the top two bits, so 0x80 gives 3 + 2 = 5 lives.
constexpr auto lives_3_to_6 =
    dip(0xc0, "Lives", {{0x00, "3", is_default}, {0x40, "4"}, {0x80, "5"}, {0xc0, "6"}});

// The switch is inverted: the default, 0x01, is off, and clearing the bit turns it on.
constexpr auto infinite_lives =
    with_flags(dip(0x01, "Infinite Lives", {{0x01, "Off", is_default}, {0x00, "On"}}),
               IPF_CHEAT_ONLY);

// The callers supply the switches that vary between versions, and each has to keep to its place:
// low to bits 0 to 3, demo to bit 4 and lives to bits 6 and 7. Bit 5 is the cabinet's.
template <typename Dips, typename Demo, typename Lives>
constexpr auto astrob_ports_with(const Demo& demo, const Lives& lives, const Dips& low) {
    // The order is the numbering: the first port is 0 and the last is 7. The read handlers ask for
    // ports by number, so inserting or dropping one would shift all those after it.
    return join(
        coin_port, start_port,
        port(joystick_8way(1, {.left = 0x20, .right = 0x10}), active_low(0xc0, IPT_UNKNOWN)),
        port(active_low(0x10, IPT_BUTTON2, "Warp"), active_low(0x20, IPT_BUTTON1, "Fire"),
             active_low(0xc0, IPT_UNKNOWN)),
        port(active_high(0x0f, IPT_UNKNOWN), active_high(0x10, IPT_BUTTON2 | ipf_player(2), "Warp"),
             active_high(0x20, IPT_BUTTON1 | ipf_player(2), "Fire"),
             joystick_8way(2, {.left = 0x80, .right = 0x40}, Active::high)),
        service_port,
        port(low, demo, upright_cabinet, lives),
        coinage_port);
}

constexpr auto astrob_low = join(unknown_dip(0x01), unknown_dip(0x02), unknown_dip(0x04),
                                 unknown_dip(0x08));
constexpr auto demo_speech = dip(0x10, "Demo Speech", {{0x10, "Off"}, {0x00, "On", is_default}});
// Unlike in lives_3_to_6, bit 7 counts for one life and bit 6 for two, on top of a base of 2. So
// 0x80 gives 3 and 0x40 gives 4.
constexpr auto astrob_lives =
    dip(0xc0, "Lives", {{0x00, "2"}, {0x80, "3", is_default}, {0x40, "4"}, {0xc0, "5"}});

constexpr auto astrob_input = astrob_ports_with(demo_speech, astrob_lives, astrob_low);
// Version 2 offers just two settings, but the mask still claims both bits.
constexpr auto astrob2_input = astrob_ports_with(
    demo_speech, dip(0xc0, "Lives", {{0x00, "2"}, {0x80, "3", is_default}}), astrob_low);
constexpr auto astrob1_input = astrob_ports_with(unknown_dip(0x10), astrob_lives, astrob_low);

// The 4-way games: player 1 on ports 2 and 3, player 2 on port 4.
constexpr auto four_way_player1 = join(
    port(joystick_4way(1, {.up = 0x40, .left = 0x20, .right = 0x10}), active_low(0x80, IPT_UNKNOWN)),
    port(joystick_4way(1, {.down = 0x10}), active_low(0x20, IPT_BUTTON1),
         active_low(0xc0, IPT_UNKNOWN)));

// Holds player 2's whole stick and button on one port, active high, whereas player 1's down
// direction sits on a different port from the other three.
constexpr auto four_way_player2 = port(
    active_high(0x07, IPT_UNKNOWN),
    joystick_4way(2, {.up = 0x08, .down = 0x10, .left = 0x80, .right = 0x40}, Active::high),
    active_high(0x20, IPT_BUTTON1 | ipf_player(2)));

// The dips argument has to be one complete port, since it becomes port 6, between the service
// switch and the coinage.
template <typename Dips>
constexpr auto four_way_ports(const Dips& dips) {
    return join(coin_port, start_port, four_way_player1, four_way_player2, service_port, dips,
                coinage_port);
}

constexpr auto input_005 = four_way_ports(
    port(unknown_dip(0x01), unknown_dip(0x02), unknown_dip(0x04), unknown_dip(0x08),
         unknown_dip(0x10), upright_cabinet, lives_3_to_6));

// The bonus codes don't follow the scores: 0x02 is 20000 and 0x04 is 10000. At their defaults,
// infinite lives, bonus and difficulty together give 0x01 + 0x02 + 0x08 = 0x0b.
constexpr auto monsterb_dips = port(
    infinite_lives,
    dip(0x06, "Bonus Life", {{0x04, "10000"}, {0x02, "20000", is_default}, {0x06, "40000"},
                             {0x00, "None"}}),
    dip(0x18, "Difficulty", {{0x00, "Easy"}, {0x08, "Medium", is_default}, {0x10, "Hard"},
                             {0x18, "Hardest"}}),
    upright_cabinet, lives_3_to_6);

// Monster Bash's button is named for what it does.
constexpr auto monsterb_input = join(
    coin_port, start_port,
    port(joystick_4way(1, {.up = 0x40, .left = 0x20, .right = 0x10}), active_low(0x80, IPT_UNKNOWN)),
    port(joystick_4way(1, {.down = 0x10}), active_low(0x20, IPT_BUTTON1, "Zap"),
         active_low(0xc0, IPT_UNKNOWN)),
    port(active_high(0x07, IPT_UNKNOWN),
         joystick_4way(2, {.up = 0x08, .down = 0x10, .left = 0x80, .right = 0x40}, Active::high),
         active_high(0x20, IPT_BUTTON1 | ipf_player(2), "Zap")),
    service_port, monsterb_dips, coinage_port);

// Lives are on bits 4 and 5 here, so neither lives_3_to_6 nor the cabinet switch, which uses bit
// 5, can be shared.
constexpr auto pignewt_input = four_way_ports(
    port(unknown_dip(0x01), unknown_dip(0x02), unknown_dip(0x04), unknown_dip(0x08),
         dip(0x30, "Lives", {{0x00, "3", is_default}, {0x10, "4"}, {0x20, "5"}, {0x30, "6"}}),
         unknown_dip(0x40), unknown_dip(0x80)));

// Player 2 is on an extra ninth port, number 8, and is active low. Port 4 is still declared,
// reading 0, so that the service, dip and coinage ports keep their numbers 5, 6 and 7. The coin
// slots are also the other way round, with coin A in the low nibble.
constexpr auto sindbadm_input = join(
    coin_port, start_port, four_way_player1, port(active_high(0xff, IPT_UNKNOWN)), service_port,
    port(infinite_lives, unknown_dip(0x02), unknown_dip(0x04), unknown_dip(0x08),
         unknown_dip(0x10), upright_cabinet, lives_3_to_6),
    port(dip_field(0x0f, "Coin A", sindbadm_coinage),
         dip_field(0xf0, "Coin B", sindbadm_coinage)),
    port(joystick_4way(2, {.up = 0x10, .down = 0x08, .left = 0x01, .right = 0x02}),
         active_low(0x04, IPT_BUTTON1 | ipf_player(2)), active_low(0xe0, IPT_UNKNOWN)));

// Player 1's up direction takes bit 4 of port 0, which is why coin_port isn't used. All four
// directions of that stick are also on port 4, where pressed reads as 1 and not as 0.
constexpr auto spaceod_input = join(
    port(joystick_8way(1, {.up = 0x10}), active_low(0x20, IPT_SERVICE1),
         active_low(0x40, IPT_COIN2 | ipf_impulse(3)), active_low(0x80, IPT_COIN1 | ipf_impulse(3))),
    start_port,
    port(active_low(0x10, IPT_UNKNOWN), active_low(0x20, IPT_BUTTON2, "Bomb"),
         active_low(0xc0, IPT_UNKNOWN)),
    port(active_low(0x10, IPT_UNKNOWN), active_low(0x20, IPT_BUTTON1),
         active_low(0xc0, IPT_UNKNOWN)),
    port(joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}, Active::high),
         buttons(1, {0x10, 0x20}, Active::high),
         joystick_8way(2, {.left = 0x80, .right = 0x40}, Active::high)),
    service_port,
    port(infinite_lives, unknown_dip(0x02), unknown_dip(0x04),
         dip(0x18, "Bonus Life", {{0x00, "20000", is_default}, {0x08, "40000"}, {0x10, "60000"},
                                  {0x18, "80000"}}),
         upright_cabinet, lives_3_to_6),
    coinage_port);
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

// The program fills the board's ROM space up to 0xc7ff.
constexpr auto program = rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0xc800);

// The regions span a full 64 KB address space, though the images fill only the start of each:
// 0xc800 bytes for the main CPU and 0x800 for the second.
constexpr auto astrob_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), program, rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x800));

constexpr auto roms_005 =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), program, unnamed_image(REGION_TYPE_SOUND1, 0x800));

// The main region is 0x4000 bytes larger than the 64 KB that the Z80 can address. The graphics
// region is marked for disposal, so code that runs during the game must not count on reading it,
// while the user region has no such flag.
constexpr auto monsterb_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x14000), program, unnamed_image(REGION_TYPE_CPU2, 0x1000),
         unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x2000), unnamed_image(REGION_TYPE_SOUND2, 0x20),
         unnamed_image(REGION_TYPE_USER1, 0x2000));

constexpr auto spaceod_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000), program,
                                   unnamed_image(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
                                   unnamed_image(REGION_TYPE_USER1, 0x4000));

constexpr auto pignewt_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000), program,
                                   unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
                                   unnamed_image(REGION_TYPE_USER1, 0x4000));

constexpr auto sindbadm_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000), program, rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_USER1, 0x8000));

// Defined outside the table because the clones below take their unchanged fields from it. The same
// goes for pignewt.
constexpr GameRecord astrob{
    "astrob",     "",          "1981",       "Astro Blaster (version 3)", "Sega", construct_astrob,
    astrob_input, astrob_roms, ORIENT_ROT270};
constexpr GameRecord pignewt{"pignewt",
                             "",
                             "1983",
                             "Pig Newton (version C)",
                             "Sega",
                             construct_pignewt,
                             pignewt_input,
                             pignewt_roms,
                             ORIENT_ROT270 | GAMEFLAG_NO_SOUND};

// A clone names only the fields that differ. A field that is given replaces the parent's outright,
// so astrob1 has to repeat ORIENT_ROT270 beside its own flag or it would lose the rotation.
constexpr GameRecord games[] = {
    astrob,
    clone_of(astrob, "astrob2", "Astro Blaster (version 2)", {.input_port_list = astrob2_input}),
    clone_of(astrob, "astrob1", "Astro Blaster (version 1)",
             {.input_port_list = astrob1_input, .flags = ORIENT_ROT270 | GAMEFLAG_NOT_WORKING}),
    {"005", "", "1981", "005", "Sega", construct_005, input_005, roms_005,
     ORIENT_ROT270 | GAMEFLAG_NO_SOUND},
    {"monsterb", "", "1982", "Monster Bash", "Sega", construct_monsterb, monsterb_input,
     monsterb_roms, ORIENT_ROT270},
    {"spaceod", "", "1981", "Space Odyssey", "Sega", construct_spaceod, spaceod_input, spaceod_roms,
     ORIENT_ROT270},
    pignewt,
    clone_of(pignewt, "pignewta", "Pig Newton (version A)"),
    {"sindbadm", "", "1983", "Sindbad Mystery", "Sega", construct_sindbadm, sindbadm_input,
     sindbadm_roms, ORIENT_ROT270},
};

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is needed for other
// source files to link to the table. It also has to stay outside the unnamed namespace.
extern const GameTable segar_games{games};

}  // namespace vesk
