// Midway's T-unit (1992-1994): one TMS34010 at 6.25 MHz runs the game from a copy of its program
// ROMs, drawing into a 512 x 1024 video RAM of 16-bit pixels through a DMA blitter that reads up
// to 12 MB of graphics ROM. The sound is Williams's ADPCM board (Mortal Kombat, NBA Jam) or its
// DCS board (Mortal Kombat II), reached through a command port with a status word.
#include <algorithm>

#include "core/nvram.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/driver.h"
#include "drivers/midway/tunit_video.h"
#include "drivers/midway/unit_accel.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {
namespace {

// Runs the T-unit games: their memory map, sound port, start-up copies, inputs and game records. A
// game's init function calls wmstunit_board_init, which copies the program and graphics ROMs into
// mapped memory and notes the sound board in sound_type, then installs the game's idle loop over
// the scratch RAM. From then on sound_type steers the command, status, reply and reset handlers to
// the ADPCM or the DCS board. A command also starts the count that the status handler runs down.
// The init function therefore has to run before a reset or a sound access.
enum SoundType : u8 {
    SOUND_ADPCM_MK = 1,  // the ADPCM board with Mortal Kombat's layout of sound ROMs
    SOUND_ADPCM_NBAJAM,  // and with NBA Jam's
    SOUND_DCS,
};

// A command keeps the status busy for this many reads.
constexpr u8 busy_reads = 128;

struct {
    // Status reads still to be answered as busy; one byte, so busy_reads cannot go above 255.
    u8 sound_busy_reads = 0;
} board;

SoundType sound_type = SOUND_ADPCM_MK;
MappedRam<u16> program_copy;
MappedRam<u16> image_rom;
MappedRam<u16> scratch_ram;

// This asks for the active CPU's register, so it gives the main program's position only when
// called from one of the main CPU's own handlers.
u32 main_pc() { return activecpu_get_reg(TMS34010_REG_PC); }

// With a sample rate of 0 a DCS game is treated like an ADPCM one: its status comes from the read
// count and its reply is 0xffff.
bool dcs_heard() { return sound_type == SOUND_DCS && Machine->audio_sample_rate != 0; }

// --- The main CPU -------------------------------------------------------------------------------

u16 wmstunit_ports_r(u32 offset, u16) { return u16(input_port_read(int(offset % 4))); }

// The write is accepted and dropped. The battery RAM is mapped as plain RAM, so it takes writes
// whether or not this address was written first.
void wmstunit_battery_unlock_w(u32, u16, u16) {}

// The port is two words wide: word 1 takes the command, and word 0 is only logged. A write that
// masks off part of the word is dropped, since the command needs both the low byte and bit 8.
void wmstunit_sndcmd_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 0) {
        error_log_printf("%08X:Unexpected write to sound (lo) = %04X\n", main_pc(), data);
        return;
    }
    if (mem_mask != 0) return;
    // Nonzero while bit 8 is clear: 0x0142 lets the board run and sends 0x42, while 0x0042 gives
    // 0x100 and holds it in reset.
    const int held_in_reset = ~data & 0x100;
    if (sound_type == SOUND_DCS) {
        error_log_printf("%08X:Sound write = %04X\n", main_pc(), data);
        // The reset line is set before the byte is sent, so a single word can release the board
        // and then carry a command to it.
        williams_dcs_board_reset_w(held_in_reset);
        williams_dcs_board_data_w(data & 0xff);
    } else {
        williams_adpcm_board_reset_w(held_in_reset);
        williams_adpcm_board_data_w(data & 0xff);
    }
    // The count starts afresh and does not add up: a second command after 100 reads makes the
    // status busy for 128 more, not 156.
    board.sound_busy_reads = busy_reads;
}

// Without a DCS board to ask, the status is busy for a while after each command.
u16 wmstunit_sndstat_r(u32, u16) {
    error_log_printf("%08X:Sound status read\n", main_pc());
    if (dcs_heard()) return u16(williams_dcs_board_control_r() >> 4);
    // After a command, reads 1 to 128 return 0 and the 129th returns 0xffff. Testing for zero
    // before the decrement keeps the byte from wrapping to 255.
    if (board.sound_busy_reads == 0) return 0xffff;
    --board.sound_busy_reads;
    return 0;
}

// Only the DCS board is asked for a reply; the other cases read as all ones.
u16 wmstunit_sndreply_r(u32, u16) {
    error_log_printf("%08X:Sound data read\n", main_pc());
    return dcs_heard() ? u16(williams_dcs_board_data_r()) : 0xffff;
}

// Addresses here count bytes, while the TMS34010's own count bits: its 0xff800000 is 0x1ff00000 in
// this map. The rows that name scratch_ram, image_rom and program_copy tie those variables to
// their memory, which the init functions then use.
constexpr MapRow<u16> wmstunit_map[] = {
    {0x00000000, 0x0007ffff, wmstunit_pixels_r, wmstunit_pixels_w},
    {0x00200000, 0x0027ffff, HANDLER_RAM, {HANDLER_RAM, &scratch_ram}},
    {0x00280000,
     0x00283fff,
     HANDLER_RAM,
     {HANDLER_RAM, &generic_nvram<u16>, &generic_nvram_length}},
    {0x00290000, 0x0029ffff, {}, wmstunit_battery_unlock_w},
    {0x002c0000, 0x002c0007, wmstunit_ports_r, {}},
    {0x00300000, 0x0030ffff, HANDLER_RAM, {wmstunit_colors_w, &tunit_palette_ram}},
    {0x00350000, 0x0035001f, wmstunit_blitter_r, wmstunit_blitter_w},
    {0x00360000, 0x00360003, {}, wmstunit_sysctl_w},
    {0x003a0000, 0x003a0003, wmstunit_sndstat_r, {}},
    {0x003a0204, 0x003a0207, wmstunit_sndreply_r, wmstunit_sndcmd_w},
    {0x003b020c, 0x003b020f, {}, watchdog_kick16_w},
    {0x003e0000, 0x003e0003, {}, wmstunit_sysctl_w},
    {0x00400000, 0x00ffffff, wmstunit_romview_r, {HANDLER_ROM, &image_rom}},
    {0x18000000, 0x1800003f, tms34010_io_register_r, tms34010_io_register_w},
    {0x1ff00000, 0x1fffffff, HANDLER_ROM, {HANDLER_ROM, &program_copy}},
};

// --- Start-up -----------------------------------------------------------------------------------

void copy_within(std::span<u8> region, u32 from, u32 to) {
    constexpr u32 length = 0x20000;
    // Both blocks have to lie wholly inside the region. NBA Jam's highest, at 0x1a0000, ends at
    // 0x1c0000, exactly the size of its region.
    if (region.size() < std::max(from, to) + length) {
        error_log_printf("T-unit: sound region too short to copy %X to %X\n", from, to);
        return;
    }
    // The two blocks must not overlap. The tables keep to this because their offsets are multiples
    // of the block's length and no row copies a block to itself.
    std::copy_n(region.begin() + from, length, region.begin() + to);
}

// Byte offsets into the sample region, each the start of a 128 KB block.
struct Copy {
    u32 from;
    u32 to;
};

// The ADPCM board's sample banks, as each game's sound ROMs fill them.
constexpr Copy mk_sound_copies[] = {{0x20000, 0xa0000}, {0x60000, 0x80000}, {0x20000, 0x60000}};
// The order of the rows matters. 0x80000 is read by the second row before the sixth overwrites it,
// and the last five rows read 0x1a0000, which the first row has filled.
constexpr Copy nbajam_sound_copies[] = {
    {0x60000, 0x1a0000},  {0x80000, 0x180000},  {0xa0000, 0x140000}, {0xc0000, 0x100000},
    {0xe0000, 0xc0000},   {0x0, 0x80000},       {0x40000, 0x0},      {0x20000, 0x40000},
    {0x1a0000, 0x160000}, {0x1a0000, 0x120000}, {0x1a0000, 0xe0000}, {0x1a0000, 0xa0000},
    {0x1a0000, 0x20000},
};

// A view of the same memory, not a copy: writes through it change the words, whose bytes appear in
// the host's order.
template <typename T>
std::span<u8> bytes_of(std::span<T> words) {
    return {reinterpret_cast<u8*>(words.data()), words.size_bytes()};
}

// The graphics ROM's four quarters, interleaved byte by byte.
void decode_graphics() {
    const std::span<const u8> gfx = region_bytes(REGION_TYPE_GFX1);
    const std::span<u8> pixels = bytes_of(image_rom.span());
    // The blitter's view is set before the size test below, so it points at the mapped memory even
    // when the graphics are too short to decode.
    tunit_image_rom = pixels;
    const size_t quarter = pixels.size() / 4;
    if (gfx.size() < pixels.size()) return;
    for (size_t k = 0; k < quarter; ++k) {
        // With quarters of 0x300000 bytes, k = 1 fills bytes 4 to 7 from 0x000001, 0x300001,
        // 0x600001 and 0x900001.
        for (size_t q = 0; q < 4; ++q) pixels[4 * k + q] = gfx[q * quarter + k];
    }
}

// Both ROM regions copied here are marked for disposal, so this has to run while they are still
// loaded; later code uses only the copies.
void wmstunit_board_init(SoundType type) {
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    const std::span<u8> copy = bytes_of(program_copy.span());
    // The shorter of the two sizes limits the copy, so neither the region nor the mapped memory is
    // overrun.
    std::copy_n(program.begin(), std::min(program.size(), copy.size()), copy.begin());
    decode_graphics();
    sound_type = type;
    if (type == SOUND_DCS) {
        williams_dcs_board_init();
    } else {
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        const std::span<const Copy> copies =
            type == SOUND_ADPCM_MK ? std::span<const Copy>(mk_sound_copies) : nbajam_sound_copies;
        for (const Copy& c : copies) copy_within(samples, c.from, c.to);
        // Wired once in a run; each machine reset holds the board in reset and lets it go.
        williams_adpcm_board_init(1);
    }
    // Called for both kinds of board, so the setting is on for a DCS game and explicitly off for
    // an ADPCM one.
    wmstunit_set_direct_gfx_offsets(type == SOUND_DCS);
}

// The alias at 0x3f00000 is 1 MB long, like the copy itself, so the word offset needs no
// adjustment.
u16 mk_program_alias_r(u32 offset, u16) { return program_copy[offset]; }

template <AccelSettings Loop>
void mktunit_game_init() {
    wmstunit_board_init(SOUND_ADPCM_MK);
    install_mem_read16_handler(0, 0x3f00000, 0x3ffffff, mk_program_alias_r);
    // The range is inclusive, 43 bytes of the sound CPU's space that take its writes as RAM.
    install_mem_write_handler(1, 0xfb9c, 0xfbc6, HANDLER_RAM);
    unit_accel_install(Loop, scratch_ram);
}

// The loop settings are a template argument, so each revision gets a plain function that its game
// record can name. This one adds no program alias and no sound RAM.
template <AccelSettings Loop>
void mk2_game_init() {
    wmstunit_board_init(SOUND_DCS);
    unit_accel_install(Loop, scratch_ram);
}

// RamLo and RamHi are both inclusive. The ranges used below are 43 bytes long, as Mortal Kombat's
// is, and differ only in where they start.
template <u32 RamLo, u32 RamHi, AccelSettings Loop>
void nbajam_game_init() {
    wmstunit_board_init(SOUND_ADPCM_NBAJAM);
    install_mem_write_handler(1, RamLo, RamHi, HANDLER_RAM);
    unit_accel_install(Loop, scratch_ram);
}

// The idle loops: where each game polls, and the lists it sorts meanwhile.
constexpr AccelSettings mk_loop =
    three_lists_loop(0x20a66c, 0, 0xffce2100, 0x104f9d0, 0x104fa10, 0x104fa30);

// Revisions share the three lists and differ in what they poll and where. The range is a byte
// address in the scratch RAM, but the pc is a bit address: 0xff80db70 / 8 is 0x1ff01b6e, inside
// the program copy.
constexpr AccelSettings mk2_loop(u32 range, u32 word, u32 pc) {
    return three_lists_loop(range, word, pc, 0x105d480, 0x105d4a0, 0x105d4c0);
}

constexpr AccelSettings nbajam_loop(u32 range, u32 pc, u32 head) {
    return one_list_loop(AccelKind::sort16, range, 0, pc, head, 0xd0, 0xb0);
}

// Asserting and then releasing the line restarts the sound board with the machine. The pulse goes
// to the board that sound_type names, so that must be set by then.
void wmstunit_machine_reset() {
    if (sound_type == SOUND_DCS) {
        williams_dcs_board_reset_w(1);
        williams_dcs_board_reset_w(0);
    } else {
        williams_adpcm_board_reset_w(1);
        williams_adpcm_board_reset_w(0);
    }
}

// The field is listed beside its struct; a field added to board has to be added here too.
void board_start() { start_state("wmstunit", board, board.sound_busy_reads); }

// --- Machines -----------------------------------------------------------------------------------

constexpr Tms34010Config cpu_config{.to_shiftreg = wmstunit_vram_to_shifter,
                                    .from_shiftreg = wmstunit_shifter_to_vram};

// The main CPU is added first and so is CPU 0, the number that the program alias is installed on.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_TMS34010, 6'250'000)->memory(wmstunit_map).configuration(&cpu_config);
    mdesc_set_timing(md, 53.204948f, 0);
    mdesc_set_screen(md, 512, 288, {56, 450, 0, 253});
    // One colour for each 16-bit word of the 64 KB palette RAM.
    mdesc_set_palette(md, 32768);
    mdesc_set_video(md, wmstunit_video_start, wmstunit_screen_update);
    md.machine_start_fn = board_start;
    md.machine_reset_fn = wmstunit_machine_reset;
    md.nvram_fn = generic_nvram16_handler_00;
}

// The sound board follows construct_board, which makes its CPU number 1; the init functions rely
// on that when they open its RAM.
void wmstunit_machine_adpcm(MachineDescription& md) {
    construct_board(md);
    williams_adpcm_board_add(md);
}

// Pairs with mk2_game_init: a record's machine and init function have to agree on the sound board,
// as nothing checks them against each other.
void wmstunit_machine_dcs(MachineDescription& md) {
    construct_board(md);
    williams_dcs_board_add(md);
}

// --- Inputs -------------------------------------------------------------------------------------

// The joystick, then buttons 2, 3 and 1; a second player a byte above.
template <int Player, u16 Shift>
constexpr auto player_controls = join(joystick_8way(Player, {.up = u16(0x01 << Shift),
                                                             .down = u16(0x02 << Shift),
                                                             .left = u16(0x04 << Shift),
                                                             .right = u16(0x08 << Shift)}),
                                      buttons(Player, {u16(0x40 << Shift), u16(0x10 << Shift),
                                                       u16(0x20 << Shift)}),
                                      active_low(u16(0x80 << Shift), IPT_UNUSED));

// Player 2's controls are player 1's shifted by eight, so up is 0x0001 for one and 0x0100 for the
// other.
constexpr auto two_players = port(player_controls<1, 0>, player_controls<2, 8>);

// Takes bits 0 to 8, leaving each game to define the port from 0x0200 up.
constexpr auto system_controls = join(
    active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2), active_low(0x0004, IPT_START1),
    active_low(0x0008, IPT_TILT), service_mode(0x0010), active_low(0x0020, IPT_START2),
    active_low(0x0040, IPT_SERVICE1), active_low(0x0080, IPT_COIN3), active_low(0x0100, IPT_COIN4));

// Has to stay the fourth port of each game, because wmstunit_ports_r turns the word offset
// straight into a port number from 0 to 3.
constexpr auto dip_port = port(unknown_switches<0xffff>());

// Button 3 shows on two ports at once: for player 1 it pulls down 0x0020 of the first and 0x8000
// of the second. The unused third port keeps the switches in fourth place.
constexpr auto mk_ports =
    join(two_players,
         port(system_controls, active_low(0x0200, IPT_BUTTON4 | ipf_player(2)),
              active_low(0x0400, IPT_BUTTON5 | ipf_player(2)),
              active_low(0x0800, IPT_BUTTON3 | ipf_player(2)),
              active_low(0x1000, IPT_BUTTON4 | ipf_player(1)),
              active_low(0x2000, IPT_BUTTON5 | ipf_player(1)), active_low(0x4000, IPT_UNUSED),
              active_low(0x8000, IPT_BUTTON3 | ipf_player(1))),
         port(active_low(0xffff, IPT_UNUSED)), dip_port);

// Buttons 4 and 5 are on the third port here, and only player 1's button 3 is repeated on the
// second.
constexpr auto mk2_ports =
    join(two_players,
         port(system_controls, active_low(0x7e00, IPT_UNUSED),
              active_low(0x8000, IPT_BUTTON3 | ipf_player(1))),
         port(active_low(0x0001, IPT_BUTTON4 | ipf_player(1)),
              active_low(0x0002, IPT_BUTTON5 | ipf_player(1)), active_low(0x000c, IPT_UNUSED),
              active_low(0x0010, IPT_BUTTON4 | ipf_player(2)),
              active_low(0x0020, IPT_BUTTON5 | ipf_player(2)), active_low(0xffc0, IPT_UNUSED)),
         dip_port);

// Players 3 and 4 use the third port with the same bits as players 1 and 2 on the first.
constexpr auto nbajam_ports =
    join(two_players,
         port(system_controls, active_low(0x0200, IPT_START3), active_low(0x0400, IPT_START4),
              active_low(0xf800, IPT_UNUSED)),
         port(player_controls<3, 0>, player_controls<4, 8>), dip_port);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10), rom_region(REGION_TYPE_USER1, 0x100000, REGIONFLAG_DISPOSE),
    rom_interleaved(
        0, 0x80000,
        {unknown_file_name(REGION_TYPE_USER1, 1), unknown_file_name(REGION_TYPE_USER1, 2)}));

// Four ROMs of 0x300000 bytes make 0xc00000, the size of the mapped image ROM; a smaller region
// would leave the graphics undecoded.
constexpr auto graphics_roms = join(rom_region(REGION_TYPE_GFX1, 0xc00000, REGIONFLAG_DISPOSE),
                                    unnamed_series<4>(REGION_TYPE_GFX1, 0, 0x300000));

// The two sample ROMs fill the first 0x80000 bytes of their region; the start-up copies fill the
// remaining 0x40000.
constexpr auto mk_roms = join(program_roms, rom_region(REGION_TYPE_CPU2, 0x50000),
                              unnamed_series<1>(REGION_TYPE_CPU2, 0x10000, 0x40000),
                              rom_region(REGION_TYPE_SOUND1, 0xc0000),
                              unnamed_series<2>(REGION_TYPE_SOUND1, 0, 0x40000), graphics_roms);

// The sample ROM covers the first megabyte, and the start-up copies fill the six blocks from
// 0x100000 to the end.
constexpr auto nbajam_roms = join(
    program_roms, rom_region(REGION_TYPE_CPU2, 0x50000),
    unnamed_series<1>(REGION_TYPE_CPU2, 0x10000, 0x40000), rom_region(REGION_TYPE_SOUND1, 0x1c0000),
    unnamed_series<1>(REGION_TYPE_SOUND1, 0, 0x100000), graphics_roms);

// The DCS board's program and sound ROMs lie from 128 KB into its region.
constexpr auto mk2_roms =
    join(program_roms, rom_region(REGION_TYPE_CPU2, 0x820000),
         unnamed_series<1>(REGION_TYPE_CPU2, 0x20000, 0x800000), graphics_roms);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord mk{"mk",        "",
                        "1992",      "Mortal Kombat (rev 5.0 T-Unit 03/19/93)",
                        "Midway",    wmstunit_machine_adpcm,
                        mk_ports,    mk_roms,
                        ORIENT_ROT0, mktunit_game_init<mk_loop>};
constexpr GameRecord mk2{"mk2",       "",
                         "1993",      "Mortal Kombat II (rev L3.1)",
                         "Midway",    wmstunit_machine_dcs,
                         mk2_ports,   mk2_roms,
                         ORIENT_ROT0, mk2_game_init<mk2_loop(0x20d1cc, 1, 0xff80db70)>};
constexpr GameRecord nbajam{
    "nbajam",     "",
    "1993",       "NBA Jam (rev 3.01 04/07/93)",
    "Midway",     wmstunit_machine_adpcm,
    nbajam_ports, nbajam_roms,
    ORIENT_ROT0,  nbajam_game_init<0xfbaa, 0xfbd4, nbajam_loop(0x20ea98, 0xff833480, 0x1008040)>};
// Only the pc differs from the parent's settings; the sound RAM and the polled address are the
// same.
constexpr auto nbajamr2_game_init =
    nbajam_game_init<0xfbaa, 0xfbd4, nbajam_loop(0x20ea98, 0xff833520, 0x1008040)>;
constexpr auto nbajamte_game_init =
    nbajam_game_init<0xfbec, 0xfc16, nbajam_loop(0x20da90, 0xff84e480, 0x1000040)>;

// A clone without its own init function, such as mkr4 or mk2r42, keeps its parent's loop
// addresses. A revision whose code or data lies elsewhere needs its own, as mk2r14 has.
constexpr GameRecord games[] = {
    mk,
    clone_of(mk, "mkr4", "Mortal Kombat (rev 4.0 T-Unit 02/11/93)"),
    mk2,
    clone_of(mk2, "mk2r32", "Mortal Kombat II (rev L3.2 (European))"),
    clone_of(mk2, "mk2r21", "Mortal Kombat II (rev L2.1)",
             {.init_fn = mk2_game_init<mk2_loop(0x20d1c8, 0, 0xff80db70)>}),
    clone_of(mk2, "mk2r14", "Mortal Kombat II (rev L1.4)",
             {.init_fn = mk2_game_init<mk2_loop(0x20d1bc, 0, 0xff80d960)>}),
    clone_of(mk2, "mk2r42", "Mortal Kombat II (rev L4.2, hack)", {.manufacturer = "hack"}),
    clone_of(mk2, "mk2r91", "Mortal Kombat II (rev L9.1, hack)", {.manufacturer = "hack"}),
    clone_of(mk2, "mk2chal", "Mortal Kombat II Challenger (hack)", {.manufacturer = "hack"}),
    nbajam,
    clone_of(nbajam, "nbajamr2", "NBA Jam (rev 2.00 02/10/93)", {.init_fn = nbajamr2_game_init}),
    clone_of(nbajam, "nbajamte", "NBA Jam TE (rev 4.0 03/23/94)",
             {.year = "1994", .init_fn = nbajamte_game_init}),
    clone_of(nbajam, "nbajamt1", "NBA Jam TE (rev 1.0 01/17/94)",
             {.year = "1994", .init_fn = nbajamte_game_init}),
    clone_of(nbajam, "nbajamt2", "NBA Jam TE (rev 2.0 01/28/94)",
             {.year = "1994", .init_fn = nbajamte_game_init}),
    clone_of(nbajam, "nbajamt3", "NBA Jam TE (rev 3.0 03/04/94)",
             {.year = "1994", .init_fn = nbajamte_game_init}),
};

}  // namespace

// A const object is private to its source file by default; extern makes this table visible to
// others while the records stay hidden.
extern const GameTable tunit_games{games};

}  // namespace vesk
