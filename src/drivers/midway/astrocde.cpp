// Midway's and Bally Midway's games on the Astrocade chips: one Z80, the Astrocade video and
// magic RAM (astrocde_video.cpp), one or two Astrocade sound chips, and on Wizard of Wor and
// Gorf speech from recorded words (astrocde_audio.cpp).
//
// Several ports read the upper eight lines of the port's address, which the Z80 drives with A
// or B: the handlers look at the whole address through `port_address`.
#include "audio/psg/astrocade.h"
#include "drivers/driver.h"
#include "drivers/midway/astrocde_audio.h"
#include "drivers/midway/astrocde_video.h"

namespace vesk {
namespace {

// What has to outlive a single port access: the axis last chosen for Extra Bases, and the count
// that gorf_timer_r steps. Both start at zero, so axis 0 is read until the game chooses another.
struct {
    u8 trackball_select = 0;
    int gorf_timer = 0;
} board;

void machine_start_astrocade() {
    start_state("astrocade", board, board.trackball_select, board.gorf_timer);
}

// A machine has one start function, and Wizard of Wor and Gorf put this one in place of the plain
// start, so it has to call that itself or the board's own state would be left out.
void machine_start_speech() {
    machine_start_astrocade();
    astrocade_speech_start();
}

// --- Controls -----------------------------------------------------------------------------------

u8 gray(u8 n) { return n ^ (n >> 1); }

// The periscopes turn Gray-coded wheels; each reads the other player's port.
template <int Port>
u8 seawolf2_controller_r(u32) {
    // Only the six position bits are coded; bits 6 and 7, with the fire button in bit 7, pass
    // through. Gray code of a six-bit number stays within six bits, so the sum cannot disturb
    // them. A step from 0x1f to 0x20 reads as 0x10 then 0x30, one bit changed where plain binary
    // would change six.
    const u8 value = u8(input_port_read(Port));
    return u8((value & 0xc0) + gray(value & 0x3f));
}

constexpr auto& seawolf2_controller1_r = seawolf2_controller_r<1>;
constexpr auto& seawolf2_controller2_r = seawolf2_controller_r<0>;

// Bit 4 switches the lamp, and the two ports are crossed: offset 0, port 0x42, drives LED 1, and
// offset 1, port 0x43, drives LED 0.
void seawolf2_lamps_w(u32 offset, u8 data) { board_led_set(offset ^ 1, bit(data, 4)); }

void ebases_trackball_select_w(u32, u8 data) { board.trackball_select = data; }

u8 ebases_trackball_r(u32) {
    // Input ports 0 to 2 are ordinary ones, so axis 0 lies at input port 3. Writing 2 to port 0x28
    // makes reads of 0x13 return input port 5, the second player's X axis, until another axis is
    // written.
    const int port = board.trackball_select + 3;
    const u16 value = input_port_read(port);
    error_log_printf("Port %d = %d\n", board.trackball_select, value);
    return u8(value);
}

// Gorf's own revision checks a counter at 0xd0a5 that the real board's timing keeps moving.
u8 gorf_timer_r(u32) {
    const u8* const memory = region_base(REGION_TYPE_CPU1);
    // No program ROM is loaded at 0x5a93: the map gives 0x4000 to 0x7fff to video RAM. The byte is
    // therefore fetched afresh on each read, and the answer follows what it holds at that moment.
    const u8 revision = memory[0x5a93];
    if (revision != 0xa0 && revision != 0x04) return memory[0xd0a5];
    // Only a read made by the instruction at 0x3086 moves the count; reads from elsewhere see it
    // standing still. From the initial 0 the decrement gives -1, which wraps to 2, so that
    // instruction sees 2, 1, 0, 2, 1, 0 and so on.
    if (activecpu_get_reg(REG_PREVIOUSPC) == 0x3086 && --board.gorf_timer < 0) board.gorf_timer = 2;
    return u8(board.gorf_timer);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> astrocade_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, astrocade_magicram_w},
    {0x4000, 0x7fff, HANDLER_RAM, {astrocade_videoram_w, &videoram, &videoram_size}},
    {0x8000, 0xcfff, HANDLER_ROM, HANDLER_ROM},
    {0xd000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
};

// Only reads of this one byte are diverted. Writes still land in the RAM below, which gorf_timer_r
// needs, since it returns that byte whenever it is not counting.
constexpr auto gorf_map = amend_map(astrocade_map, {
    {0xd0a5, 0xd0a5, gorf_timer_r, {}},
});

// Magic RAM is written over its whole 16 KB, though only the lower half has ROM to read: one row,
// so that a write's offset is its place in video RAM.
constexpr MapRow<u8> seawolf2_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, {}},
    {0x0000, 0x3fff, {},          astrocade_magicram_w},
    {0x4000, 0x7fff, HANDLER_RAM, {astrocade_videoram_w, &videoram, &videoram_size}},
    {0xc000, 0xc3ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> robby_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, astrocade_magicram_w},
    {0x4000, 0x7fff, HANDLER_RAM, {astrocade_videoram_w, &videoram, &videoram_size}},
    {0x8000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Its video RAM cannot be read back.
constexpr auto profpac_map = amend_map(robby_map, {
    {0x4000, 0x7fff, HANDLER_UNMAPPED, {}},
});

constexpr MapRow<u8> video_ports[] = {
    {0x00, 0x07, {},                        astrocade_colour_register_w},
    {0x08, 0x08, astrocade_intercept_r,     astrocade_mode_w},
    {0x09, 0x09, {},                        astrocade_colour_split_w},
    {0x0a, 0x0a, {},                        astrocade_vertical_blank_w},
    {0x0b, 0x0b, {},                        astrocade_colour_block_w},
    {0x0c, 0x0c, {},                        astrocade_magic_control_w},
    {0x0d, 0x0d, {},                        astrocade_interrupt_vector_w},
    {0x0e, 0x0e, astrocade_video_retrace_r, astrocade_interrupt_enable_w},
    {0x0f, 0x0f, {},                        astrocade_interrupt_w},
    {0x10, 0x10, in_port_0_r,               {}},
    {0x11, 0x11, in_port_1_r,               {}},
    {0x12, 0x12, in_port_2_r,               {}},
    {0x13, 0x13, in_port_3_r,               {}},
    {0x19, 0x19, {},                        astrocade_magic_expand_color_w},
};

// Sound chip 0 is written at addresses where the input ports are read. The two do not clash,
// because each of those rows fills one direction only. Writes to 0x5b are accepted and dropped.
constexpr auto astrocade_io = join_maps(video_ports, std::array<MapRow<u8>, 4>{{
    {0x10, 0x18, {}, astrocade_chip0_w},
    {0x50, 0x58, {}, astrocade_chip1_w},
    {0x5b, 0x5b, {}, HANDLER_NOP},
    {0x78, 0x7e, {}, astrocade_pattern_board_w},
}});

// Built on video_ports and not on astrocade_io, so writes to the sound chips and the pattern board
// have no row here; the machine adds no sound either.
constexpr auto seawolf2_io = amend_map(video_ports, {
    {0x10, 0x10, seawolf2_controller1_r, {}},
    {0x11, 0x11, seawolf2_controller2_r, {}},
    {0x40, 0x41, {},                       HANDLER_NOP},
    {0x42, 0x43, {},                       seawolf2_lamps_w},
});

constexpr auto ebases_io = amend_map(astrocade_io, {
    {0x13, 0x13, ebases_trackball_r, {}},
    {0x28, 0x28, {},                 ebases_trackball_select_w},
});

// Reads of 0x15 and 0x17 work as outputs: their handlers take a command from the upper address
// lines. 0x12 still gives input port 2, but with bit 7 replaced by whether the speech channel is
// idle.
constexpr auto wow_io = amend_map(astrocade_io, {
    {0x12, 0x12, wow_status_r, {}},
    {0x15, 0x15, wow_io_r,     {}},
    {0x17, 0x17, wow_speech_r, {}},
});

constexpr auto gorf_io = amend_map(astrocade_io, {
    {0x12, 0x12, gorf_status_r, {}},
    {0x15, 0x16, gorf_io_r,     {}},
    {0x17, 0x17, gorf_speech_r, {}},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr int astrocade_clock = 1'789'773;

constexpr AstrocadeInterface one_chip{.num = 1, .baseclock = astrocade_clock, .volume = {255}};
constexpr AstrocadeInterface two_chips{
    .num = 2, .baseclock = astrocade_clock, .volume = {255, 255}};

// Doubles as the base of the other machines: construct_astrocade runs it first and then replaces
// what differs. A change to the clock, timing, screen or palette here therefore reaches every game
// in the table, not Sea Wolf II alone.
void construct_seawolf2(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, astrocade_clock)
        ->memory(seawolf2_map)
        .ports(seawolf2_io)
        .vblank_irq(astrocade_interrupt, 256);
    md.machine_start_fn = machine_start_astrocade;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 204, {0, 319, 0, 203});
    mdesc_set_palette(md, 256, 0, palette_init_astrocade);
    mdesc_set_video(md, video_start_astrocade, video_update_seawolf2);
}

template <const auto& Map, const auto& Io, const AstrocadeInterface& Sound>
void construct_astrocade(MachineDescription& md) {
    construct_seawolf2(md);
    // The CPU is looked up by the name that construct_seawolf2 gave it, so that call has to come
    // first. Its clock and interrupt stay as they were; the maps, the video update and the sound
    // are what change.
    mdesc_find_cpu(md, "main")->memory(Map).ports(Io);
    md.video_update_fn = video_update_astrocade;
    mdesc_add_sound(md, "astrocade", Sound);
}

void construct_wow(MachineDescription& md) {
    construct_astrocade<astrocade_map, wow_io, two_chips>(md);
    md.machine_start_fn = machine_start_speech;
    md.video_start_fn = video_start_astrocade_stars;
    mdesc_add_sound(md, "samples", wow_samples);
    mdesc_add_sound(md, "speech", astrocade_speech);
}

void construct_gorf(MachineDescription& md) {
    construct_astrocade<gorf_map, gorf_io, two_chips>(md);
    mdesc_find_cpu(md, "main")->vblank_irq(gorf_interrupt, 256);
    md.machine_start_fn = machine_start_speech;
    md.video_start_fn = video_start_astrocade_stars;
    mdesc_add_sound(md, "samples", gorf_samples);
    mdesc_add_sound(md, "speech", astrocade_speech);
}

constexpr auto construct_spacezap = construct_astrocade<astrocade_map, astrocade_io, two_chips>;
constexpr auto construct_ebases = construct_astrocade<astrocade_map, ebases_io, one_chip>;
constexpr auto construct_robby = construct_astrocade<robby_map, astrocade_io, two_chips>;
constexpr auto construct_profpac = construct_astrocade<profpac_map, astrocade_io, two_chips>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto wow_player(int player) {
    // The two buttons have opposite senses: button 2 reads 1 when pressed, button 1 reads 0. In
    // player 1's port, speech_status replaces bit 7 before the game sees it.
    return join(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                active_high(0x10, IPT_BUTTON2 | ipf_player(player)),
                active_low(0x20, IPT_BUTTON1 | ipf_player(player)), active_low(0xc0, IPT_UNKNOWN));
}

// clang-format off
constexpr auto wow_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         service_mode(0x08), active_low(0x10, IPT_TILT), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_START2), on_when_low(0x80, "Flip Screen")),
    port(wow_player(2)),
    port(wow_player(1)),
    port(dip(0x01, "Coin A", {{0x00, "2 Coins/1 Credit"}, {0x01, "1 Coin/1 Credit", is_default}}),
         dip(0x06, "Coin B", {{0x04, "2 Coins/1 Credit"}, {0x06, "1 Coin/1 Credit", is_default},
                              {0x02, "1 Coin/3 Credits"}, {0x00, "1 Coin/5 Credits"}}),
         dip(0x08, "Language", {{0x08, "English", is_default}, {0x00, "Foreign (NEED ROM)"}}),
         dip(0x10, "Lives", {{0x10, "2 / 5"}, {0x00, "3 / 7", is_default}}),
         dip(0x20, "Bonus Life", {{0x20, "3rd Level", is_default}, {0x00, "4th Level"}}),
         dip(0x40, "Free Play", {{0x40, "Off", is_default}, {0x00, "On"}}),
         dip(0x80, "Demo Sounds", {{0x00, "Off"}, {0x80, "On", is_default}})));

constexpr auto periscope(int player) {
    return analog(0x3f, IPT_PADDLE | IPF_REVERSE | ipf_player(player),
                  {.rest = 0x20, .min = 0, .max = 0x3f, .sensitivity = 20, .key_delta = 5});
}

// By their labels the two language switches work together: bit 6 of the first port picks French or
// hands the choice to bit 3 of the third, which picks English or German. The defaults, both bits
// set, give English. Bits 0 to 5 of the first two ports are the positions that
// seawolf2_controller_r codes.
constexpr auto seawolf2_ports = join(
    port(periscope(1), dip(0x40, "Language 1", {{0x40, "Language 2", is_default}, {0x00, "French"}}),
         active_high(0x80, IPT_BUTTON1 | ipf_player(1))),
    port(periscope(2), active_high(0x40, IPT_UNKNOWN), active_high(0x80, IPT_BUTTON1 | ipf_player(2))),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_START1), active_high(0x04, IPT_START2),
         dip(0x08, "Language 2", {{0x08, "English", is_default}, {0x00, "German"}}),
         active_high(0xf0, IPT_UNKNOWN)),
    port(unknown_settings<0x03>("Coinage"), unknown_settings<0x0c>("Play Time"),
         unknown_settings<0x10>("2 Players Game"), unknown_settings<0x20>("Extended Play"),
         unknown_settings<0x40>("Monitor"), unknown_settings<0x80>("Service Mode")));
// clang-format on

// What the other games' bits are for is not known.
constexpr auto unknown_port = port(active_low(0xff, IPT_UNKNOWN));
constexpr auto unknown_ports = join(unknown_port, unknown_port, unknown_port, unknown_port);

// Extra Bases' two trackballs, each axis a port of its own that port 0x28 chooses.
constexpr auto trackball_axis(u32 axis, int player) {
    return port(analog(0xff, axis | ipf_player(player), {.sensitivity = 100, .key_delta = 10}));
}
// The three leading ports are needed to put the axes at input ports 3 to 6, where
// ebases_trackball_r looks. The order makes choices 0 and 1 the X and Y of player 1, and 2 and 3
// those of player 2.
constexpr auto ebases_ports = join(unknown_port, unknown_port, unknown_port,
                                   trackball_axis(IPT_TRACK_X, 1), trackball_axis(IPT_TRACK_Y, 1),
                                   trackball_axis(IPT_TRACK_X, 2), trackball_axis(IPT_TRACK_Y, 2));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program_region = rom_region(REGION_TYPE_CPU1, 0x10000);

constexpr auto seawolf2_roms =
    join(program_region, unnamed_series<4>(REGION_TYPE_CPU1, 0x0000, 0x0800));

constexpr auto wow_roms = join(program_region, unnamed_series<4>(REGION_TYPE_CPU1, 0x0000, 0x1000),
                               unnamed_series<3>(REGION_TYPE_CPU1, 0x8000, 0x1000, 5));

// Where the chips lie is not known: one file for all the program.
constexpr auto default_map_roms =
    join(program_region, rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x0000, 0x4000),
         rom_continue(0x8000, 0x5000));

constexpr auto robby_roms =
    join(program_region, rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x0000, 0x4000),
         rom_continue(0x8000, 0x6000));

constexpr auto profpac_roms = join(robby_roms, unnamed_image(REGION_TYPE_USER1, 0x4000));

// Where the bits of a game's coins and starts are not known, it cannot be played.
constexpr u32 no_coin = GAMEFLAG_NOT_WORKING;

// clang-format off
constexpr GameRecord gorf{"gorf", "", "1981", "Gorf", "Midway",
    construct_gorf, unknown_ports, default_map_roms, ORIENT_ROT270 | no_coin};

constexpr GameRecord games[] = {
    {"seawolf2", "", "1978", "Sea Wolf II", "Midway",
     construct_seawolf2, seawolf2_ports, seawolf2_roms, GAMEFLAG_NO_SOUND},
    {"spacezap", "", "1980", "Space Zap", "Midway",
     construct_spacezap, unknown_ports, default_map_roms, no_coin},
    {"ebases", "", "1980", "Extra Bases", "Midway",
     construct_ebases, ebases_ports, default_map_roms, no_coin},
    {"wow", "", "1980", "Wizard of Wor", "Midway",
     construct_wow, wow_ports, wow_roms, 0},
    gorf,
    clone_of(gorf, "gorfpgm1", "Gorf (Program 1)"),
    {"robby", "", "1981", "Robby Roto", "Bally Midway",
     construct_robby, unknown_ports, robby_roms, no_coin},
    {"profpac", "", "1983", "Professor PacMan", "Bally Midway",
     construct_profpac, unknown_ports, profpac_roms, no_coin},
};
// clang-format on

}  // namespace

// A const object at namespace scope would be private to this source file; extern, and a place
// outside the unnamed namespace, let the rest of the program link to the table.
extern const GameTable astrocde_games{games};

}  // namespace vesk
