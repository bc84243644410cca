// The Taito SJ system: a Z80 game board with a Z80 sound CPU, four AY-8910s and a DAC. The game
// copies its graphics out of a ROM that it reads a byte at a time through a self-advancing pointer
// into character RAM, from which the video builds everything. Later boards add a 68705 that trades
// bytes with the Z80 through two latches and can itself read and write the Z80's memory.
#include "drivers/taito/taito_sj.h"

#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "cpu/m6805/m6805.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// These indices must match the order of the mdesc_add_cpu calls: the game's Z80 first, the sound
// Z80 second, and the 68705 third where construct_mcu adds it.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;
constexpr int mcu_cpu = 2;

// Besides the sound mask, this is the whole link between the Z80 and the 68705: a latch and a flag
// each way, the two sides of port A, and the address that the 68705 uses to reach the Z80's
// memory. The flags have opposite senses, so after a reset zready is true and zaccept false, and
// both mean that no byte is waiting.
struct {
    // Set, it keeps a sound command from raising the sound CPU's NMI.
    bool sndnmi_disable = true;
    u8 fromz80 = 0;
    u8 toz80 = 0;
    bool zaccept = false;  // set while the 68705 has not taken the Z80's byte
    bool zready = false;   // clear while a byte from the 68705 waits for the Z80
    // What the 68705 next reads at port A. It is filled either from the Z80's latch or from a byte
    // of the Z80's memory, and the later of the two stands.
    u8 porta_in = 0;
    // The last byte written to port A. It does nothing until a port B line gives it a use: as a
    // byte for the Z80, a byte for memory, or half of the address.
    u8 porta_out = 0;
    u16 spaddress = 0;
} board;

// The map binds this to 0xd509-0xd50a, so the program sets it with plain writes, while
// taitosj_gfxrom_r moves it on with each read.
MappedRam<u8> gfxpointer;  // low byte, then high

void taitosj_machine_start() {
    start_state("taitosj", board, board.sndnmi_disable, board.fromz80, board.toz80, board.zaccept,
                board.zready, board.porta_in, board.porta_out, board.spaddress);
    // Sound NMIs start masked, until the sound program writes a value with bit 0 clear to the port
    // behind taitosj_sndnmi_msk_w. The machine reset leaves the mask as it is.
    board.sndnmi_disable = true;
}

void taitosj_machine_reset() {
    // Offset 0x6000 is the ROM that follows on from the fixed 0x0000-0x5fff, the same choice as a
    // bank write with bit 7 clear.
    bank_select(1, REGION_TYPE_CPU1, 0x6000);
    board.zready = true;
    board.zaccept = false;
    // Boards without the 68705 have two CPUs, so the line is touched only when a third exists.
    if (cpu_count > mcu_cpu) cpu_set_irq_line(mcu_cpu, M6805_LINE_IRQ, LINE_CLEAR);
}

// The pointer advances as a 16-bit count; its upper half reaches no ROM.
u8 taitosj_gfxrom_r(u32) {
    // With 0xff in the low byte and 0x12 in the high one, the read returns the byte at 0x12ff and
    // leaves 0x1300 behind. The carry into the high byte is what lets one setting of the pointer
    // copy a long block.
    const u16 address = u16(gfxpointer[1] << 8 | gfxpointer[0]);
    const u16 next = u16(address + 1);
    gfxpointer[0] = u8(next);
    gfxpointer[1] = u8(next >> 8);
    // The pointer has already moved on by now, so reads in the upper half return 0 but still
    // count.
    if (bit(address, 15)) return 0;
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    // The remainder keeps the index inside the region whatever its size, and the test for an empty
    // region keeps the division from being by zero.
    return rom.empty() ? 0 : rom[address % rom.size()];
}

void taitosj_bankswitch_w(u32, u8 data) {
    // Bit 7 swaps 0x6000-0x7fff between the ROM's own place and the extra 0x2000 bytes loaded at
    // 0x10000. The other bits are ignored.
    bank_select(1, REGION_TYPE_CPU1, bit(data, 7) ? 0x10000 : 0x6000);
}

void taitosj_soundcommand_w(u32, u8 data) {
    // The latch is written before the NMI, so the sound program finds the new command there. With
    // the mask set the byte still lands, but no NMI is kept for later: clearing the mask raises
    // none.
    sound_latch_write(1, data);
    if (!board.sndnmi_disable) cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

// The sound CPU reaches this through port B of the fourth AY-8910; a set bit 0 masks the NMI.
void taitosj_sndnmi_msk_w(u32, u8 data) { board.sndnmi_disable = bit(data, 0); }

// --- The 68705 link -----------------------------------------------------------------------------

u32 mcu_pc() { return activecpu_get_reg(REG_PREVIOUSPC); }

// The last step of a Z80 write: the latch is filled, zaccept marks it full, and the interrupt line
// stays asserted until mcu_took_byte clears it.
void byte_from_z80(int data) {
    board.zaccept = true;
    cpu_set_irq_line(mcu_cpu, M6805_LINE_IRQ, LINE_ASSERT);
    board.fromz80 = u8(data);
}

// The write only sets a timer with no delay and hands it the byte. Latch, flag and interrupt line
// then change together in the callback, not in the middle of the Z80's write handler.
void taitosj_mcu_data_w(u32, u8 data) { timer_fire_once(0, data, byte_from_z80); }

void z80_took_byte(int) { board.zready = true; }

u8 taitosj_mcu_data_r(u32) {
    // The byte is returned at once, but zready turns true in the callback. A second read gives the
    // same byte again, as the latch is not emptied.
    timer_fire_once(0, 0, z80_took_byte);
    return board.toz80;
}

u8 taitosj_mcu_status_r(u32) {
    // A program that polls this register gives up 5 microseconds at each read, which leaves the
    // 68705 time to move the flag it waits for.
    cpu_yield_for_time(5e-6);
    // The flags are inverted here and the unused upper bits read as ones. After a reset the value
    // is 0xfd: bit 0 set says that the Z80 may send, and bit 1 clear that nothing waits for it.
    // Once the 68705 has sent a byte, bit 1 is set.
    return u8(~(u8(board.zready) << 1 | u8(board.zaccept)));
}

u8 taitosj_68705_portA_r(u32) {
    error_log_printf("%04x: 68705 port A read %02x\n", mcu_pc(), board.porta_in);
    return board.porta_in;
}

void taitosj_68705_portA_w(u32, u8 data) {
    error_log_printf("%04x: 68705 port A write %02x\n", mcu_pc(), data);
    board.porta_out = data;
}

u8 taitosj_68705_portC_r(u32) {
    // The same two flags as in the Z80's status, but not inverted: 0x02 after a reset, and 0x03
    // once a byte from the Z80 waits.
    const u8 status = u8(u8(board.zready) << 1 | u8(board.zaccept));
    error_log_printf("%04x: 68705 port C read %02x\n", mcu_pc(), status);
    return status;
}

// Ends the exchange that byte_from_z80 began. Port A receives the latch as it stands when the
// callback runs, and the cleared flag tells the Z80 that it may send again.
void mcu_took_byte(int) {
    board.zaccept = false;
    cpu_set_irq_line(mcu_cpu, M6805_LINE_IRQ, LINE_CLEAR);
    board.porta_in = board.fromz80;
}

void mcu_sent_byte(int) {
    // Port A's output is read when the callback runs, not when the line was pulled low. Clearing
    // zready shows the Z80 that a byte waits, until its read sets the flag again.
    board.toz80 = board.porta_out;
    board.zready = false;
}

// Each line acts while it is low.
void taitosj_68705_portB_w(u32, u8 data) {
    const u32 pc = mcu_pc();
    error_log_printf("%04x: 68705 port B write %02x\n", pc, data);
    if (!bit(data, 0)) error_log_printf("%04x: 68705  68INTRQ **NOT SUPPORTED**!\n", pc);
    // The lines are tested as levels at every write: a write that leaves one low repeats its
    // action. Several may be low in one write, and then they act in the order of these tests.
    if (!bit(data, 1)) {
        error_log_printf("%04x: 68705 <- Z80 %02x\n", pc, board.fromz80);
        timer_fire_once(0, 0, mcu_took_byte);
    }
    if (!bit(data, 2)) {
        error_log_printf("%04x: 68705 -> Z80 %02x\n", pc, board.porta_out);
        timer_fire_once(0, 0, mcu_sent_byte);
    }
    if (!bit(data, 4)) {
        error_log_printf("%04x: 68705 write %02x to address %04x\n", pc, board.porta_out,
                         board.spaddress);
        // The write uses the address as it stood before this port write, because the lines that
        // change its halves are tested further down.
        cpunum_write_byte(main_cpu, board.spaddress, board.porta_out);
        // Only the low byte counts up, without a carry: 0x80ff is followed by 0x8000. A longer
        // block needs its high byte set again at each 256 bytes.
        board.spaddress = u16((board.spaddress & 0xff00) | ((board.spaddress + 1) & 0xff));
    }
    if (!bit(data, 5)) {
        // Unlike the write, a read leaves the address where it is. With both lines low in one
        // write, it reads from the address that the memory write has already moved on.
        board.porta_in = cpunum_read_byte(main_cpu, board.spaddress);
        error_log_printf("%04x: 68705 read %02x from address %04x\n", pc, board.porta_in,
                         board.spaddress);
    }
    if (!bit(data, 6)) {
        board.spaddress = u16((board.spaddress & 0xff00) | board.porta_out);
        error_log_printf("%04x: 68705 address low %02x\n", pc, board.porta_out);
    }
    if (!bit(data, 7)) {
        // The halves are set one at a time, each from port A and each keeping the other: 0x81 here
        // turns 0x0034 into 0x8134.
        board.spaddress = u16((board.spaddress & 0x00ff) | board.porta_out << 8);
        error_log_printf("%04x: 68705 address high %02x\n", pc, board.porta_out);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> board_rows[] = {
    {0x0000, 0x5fff, HANDLER_ROM,             HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_BANK1,           HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,             HANDLER_RAM},
    {0x9000, 0xbfff, {},                      taitosj_characterram_w},
    {0xc400, 0xc7ff, HANDLER_RAM,             {taitosj_videoram_w, &taitosj_videoram}},
    {0xc800, 0xcbff, HANDLER_RAM,             taitosj_videoram2_w},
    {0xcc00, 0xcfff, HANDLER_RAM,             taitosj_videoram3_w},
    {0xd000, 0xd05f, {},                      {HANDLER_RAM, &taitosj_colscrolly}},
    {0xd100, 0xd17f, HANDLER_RAM,             {HANDLER_RAM, &taitosj_spriteram}},
    {0xd200, 0xd27f, {},                      taitosj_paletteram_w},
    {0xd300, 0xd300, {},                      {HANDLER_RAM, &taitosj_video_priority}},
    {0xd400, 0xd403, taitosj_collision_reg_r, {}},
    {0xd404, 0xd404, taitosj_gfxrom_r,        {}},
    {0xd408, 0xd408, in_port_0_r,             {}},
    {0xd409, 0xd409, in_port_1_r,             {}},
    {0xd40a, 0xd40a, in_port_5_r,             {}},
    {0xd40b, 0xd40b, in_port_2_r,             {}},
    {0xd40c, 0xd40c, in_port_3_r,             {}},
    {0xd40d, 0xd40d, in_port_4_r,             {}},
    {0xd40e, 0xd40e, {},                      AY8910_select_0_w},
    {0xd40f, 0xd40f, AY8910_data_0_r,         AY8910_data_0_w},
    {0xd500, 0xd505, {},                      {HANDLER_RAM, &taitosj_scroll}},
    {0xd506, 0xd507, {},                      taitosj_colorbank_w},
    {0xd508, 0xd508, {},                      taitosj_collision_reg_clear_w},
    {0xd509, 0xd50a, {},                      {HANDLER_RAM, &gfxpointer}},
    {0xd50b, 0xd50b, {},                      taitosj_soundcommand_w},
    {0xd50e, 0xd50e, {},                      taitosj_bankswitch_w},
    {0xd600, 0xd600, {},                      taitosj_videoenable_w},
    {0xe000, 0xefff, HANDLER_ROM,             HANDLER_ROM},
};

// The board without the 68705 reads back only the first columns' scrolls.
constexpr MapRow<u8> plain_rows[] = {
    {0xd000, 0xd015, HANDLER_RAM, {}},
    {0xd50d, 0xd50d, {},          HANDLER_RAM},
    {0xd50f, 0xd50f, {},          HANDLER_NOP},
};

// The 68705 board adds its data latch and status at 0x8800-0x8801, and reads back all 96 column
// scrolls.
constexpr MapRow<u8> mcu_rows[] = {
    {0x8800, 0x8800, taitosj_mcu_data_r,   taitosj_mcu_data_w},
    {0x8801, 0x8801, taitosj_mcu_status_r, {}},
    {0xd000, 0xd05f, HANDLER_RAM,          {}},
    {0xd50d, 0xd50d, {},                   watchdog_kick_w},
};

// This covers the same range as a row of board_rows and differs in the writer, which changes the
// data bits before storing them.
constexpr MapRow<u8> junglhbr_rows[] = {
    {0x9000, 0xbfff, {}, junglhbr_characterram_w},
};

// The special rows stand before the common ones. The order matters where both name a range, as
// junglhbr_rows and board_rows do for character RAM.
constexpr auto plain_map = join_maps(plain_rows, board_rows);
constexpr auto junglhbr_map = join_maps(junglhbr_rows, plain_rows, board_rows);
constexpr auto mcu_map = join_maps(mcu_rows, board_rows);

// Chips 1-3 sit here, each with a select and a data address; chip 0 is on the game CPU's map at
// 0xd40e. Commands from the game arrive at 0x5000.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,     HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,     HANDLER_RAM},
    {0x4800, 0x4800, {},              AY8910_select_1_w},
    {0x4801, 0x4801, AY8910_data_1_r, AY8910_data_1_w},
    {0x4802, 0x4802, {},              AY8910_select_2_w},
    {0x4803, 0x4803, AY8910_data_2_r, AY8910_data_2_w},
    {0x4804, 0x4804, {},              AY8910_select_3_w},
    {0x4805, 0x4805, AY8910_data_3_r, AY8910_data_3_w},
    {0x5000, 0x5000, sound_latch_r,   {}},
    {0xe000, 0xefff, HANDLER_ROM,     HANDLER_ROM},
};

// Port B reads as 0xff, so the program can't read back the lines it drives. Port C has no write
// handler, and RAM starts right after it at 0x0003.
constexpr MapRow<u8> m68705_map[] = {
    {0x0000, 0x0000, taitosj_68705_portA_r, taitosj_68705_portA_w},
    {0x0001, 0x0001, constant_r<0xff>,      taitosj_68705_portB_w},
    {0x0002, 0x0002, taitosj_68705_portC_r, {}},
    {0x0003, 0x007f, HANDLER_RAM,           HANDLER_RAM},
    {0x0080, 0x07ff, HANDLER_ROM,           HANDLER_ROM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr int psg_level = mixer_level(15, MIXER_PAN_BOTH, 1);

// Places in each list are chip numbers. Chip 0 reads two input ports, chip 1's port A drives the
// DAC, and chip 3's port B masks the sound NMI; an empty place has no handler.
constexpr AY8910Interface taitosj_ay8910{
    .num = 4,
    .baseclock = 1'500'000,
    .mixing_level = {psg_level, psg_level, psg_level, psg_level},
    .portAread = {in_port_6_r},
    .portBread = {in_port_7_r},
    .portAwrite = {{}, DAC_data_0_w},
    .portBwrite = {{}, {}, {}, taitosj_sndnmi_msk_w},
};

constexpr DACInterface taitosj_dac{.num = 1, .mixing_level = {15}};

// One body builds all three boards, and the main CPU's map is what sets them apart. As a template
// argument the map must be a constant with static storage.
template <const auto& Map>
void construct_taitosj(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(Map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .timed_irq(gen_irq0_hold, 27'306'667);
    md.machine_start_fn = taitosj_machine_start;
    md.machine_reset_fn = taitosj_machine_reset;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = taitosj_graphics;
    mdesc_set_palette(md, 64, 128, taitosj_init_palette);
    mdesc_set_video(md, taitosj_vh_start, taitosj_vh_update);
    mdesc_add_sound(md, "", taitosj_ay8910);
    mdesc_add_sound(md, "", taitosj_dac);
}

constexpr auto construct_plain = construct_taitosj<plain_map>;
constexpr auto construct_junglhbr = construct_taitosj<junglhbr_map>;

void construct_mcu(MachineDescription& md) {
    // The common part must run first: it adds CPUs 0 and 1, so the 68705 becomes number 2, the
    // index that mcu_cpu and the check in the reset rely on.
    construct_taitosj<mcu_map>(md);
    mdesc_add_cpu(md, "", CPU_M68705, 1'500'000)->memory(m68705_map);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    // Four directions in bits 0-3, two buttons in bits 4-5 and the unused 0xc0 account for all
    // eight bits of the port.
    return port(joystick_4way(n, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto taitosj_ports = join(
    player(1), player(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_TILT), active_low(0xfc, IPT_UNUSED)),
    port(active_low(0xff, IPT_UNUSED)), port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto board_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x12000), unnamed_series<1>(REGION_TYPE_CPU1, 0x0000, 0x8000, 1),
    unnamed_series<1>(REGION_TYPE_CPU1, 0xe000, 0x1000, 2),
    unnamed_series<1>(REGION_TYPE_CPU1, 0x10000, 0x2000, 3), rom_region(REGION_TYPE_CPU2, 0x10000),
    unnamed_series<1>(REGION_TYPE_CPU2, 0x0000, 0x4000, 1),
    unnamed_series<1>(REGION_TYPE_CPU2, 0xe000, 0x1000, 2), unnamed_image(REGION_TYPE_GFX1, 0x8000),
    unnamed_image(REGION_TYPE_PROMS, 0x100));

// The same ROMs and, in a region for the third CPU, the 68705's 0x800 bytes, the size of its
// address space in m68705_map.
constexpr auto mcu_roms = join(board_roms, unnamed_image(REGION_TYPE_CPU3, 0x800));

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord plain_game(const char* name, const char* description, u32 flags) {
    return {name,          "",         "19??", description, taito, construct_plain,
            taitosj_ports, board_roms, flags};
}

constexpr GameRecord mcu_game(const char* name, const char* description, u32 flags) {
    return {name, "", "19??", description, taito, construct_mcu, taitosj_ports, mcu_roms, flags};
}

// Games with clones get names of their own, since clone_of takes the parent's record.
constexpr GameRecord junglek = plain_game("junglek", "Jungle King", ORIENT_ROT0);
constexpr GameRecord alpine = plain_game("alpine", "Alpine Ski", ORIENT_ROT270);
constexpr GameRecord wwestern = plain_game("wwestern", "Wild Western", ORIENT_ROT270);
constexpr GameRecord elevator = mcu_game("elevator", "Elevator Action", ORIENT_ROT0);

// A clone names just what differs from its parent. Elevator Action's bootleg has to change both
// the constructor and the ROM list, because its parent has the 68705 and it runs on the plain
// board.
constexpr GameRecord games[] = {
    plain_game("spaceskr", "Space Seeker", ORIENT_ROT180),
    junglek,
    clone_of(junglek, "junglkj2", "Jungle King (set 2)"),
    clone_of(junglek, "jungleh", "Jungle Hunt"),
    clone_of(junglek, "junglhbr", "Jungle Hunt (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_junglhbr}),
    alpine,
    clone_of(alpine, "alpinea", "Alpine Ski (set 2)"),
    plain_game("timetunl", "Time Tunnel", ORIENT_ROT0),
    wwestern,
    clone_of(wwestern, "wwester1", "Wild Western (set 2)"),
    mcu_game("frontlin", "Front Line", ORIENT_ROT270),
    elevator,
    clone_of(elevator, "elevatob", "Elevator Action (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_plain, .rom_list = board_roms}),
    plain_game("waterski", "Water Ski", ORIENT_ROT270),
    plain_game("bioatack", "Bio Attack", ORIENT_ROT270),
    mcu_game("tinstar", "The Tin Star", ORIENT_ROT0),
    mcu_game("sfposeid", "Sea Fighter Poseidon", ORIENT_ROT0),
    plain_game("hwrace", "High Way Race", ORIENT_ROT270),
    mcu_game("kikstart", "Kick Start Wheelie King", ORIENT_ROT0 | GAMEFLAG_NOT_WORKING),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets other files link
// to the table.
extern const GameTable taito_sj_games{games};

}  // namespace vesk
