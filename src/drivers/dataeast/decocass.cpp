// Data East's cassette system: one board on which every game comes on an audio tape. The main
// 6502 starts from a 4 KB program that has the board's Intel 8041 read the tape into RAM, and then
// runs the game from there. The 8041 runs the tape motor from its port 1 and samples the tape's
// clock, data and end-of-tape lines on its port 2; the main CPU sees it only through its host
// interface. A second 6502 plays the sound on two AY-3-8910s, and talks back through a latch of
// its own. The video is that of decocass_video.cpp.
#include "audio/psg/ay8910.h"
#include "cpu/i8x41/i8x41.h"
#include "cpu/m6502/m6502.h"
#include "drivers/dataeast/deco_unclaimed.h"
#include "drivers/dataeast/decocass_tape.h"
#include "drivers/dataeast/decocass_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// These numbers follow the order of the mdesc_add_cpu calls in construct_decocass, so a CPU added
// or moved there has to be renumbered here too.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;
constexpr int mcu = 2;

// The start-up program has 12 ticks of blank tape to run before the first hole.
constexpr double tape_start = 2.4975;
// In seconds: 912 NMIs a second while the sound program has them enabled.
constexpr double sound_nmi_period = 1.0 / 912;

// Bits of the sound handshake.
constexpr u8 command_pending = 0x80;
constexpr u8 data_pending = 0x40;

enum Led { MOTOR_LED, END_LED, DATA_LED };

// Everything the handlers share. machine_start_decocass registers most of it for saved states; the
// timer pointer, tape.started and tape_last_slot are left out, and the first two mean something
// only within the running session.
struct {
    CassetteTape tape;
    int tape_bot_eot = 0;
    u8 decocass_reset = 0;
    u8 i8041_p1 = 0xff;
    u8 i8041_p2 = 0xff;
    u8 sound_ack = 0;
    std::array<u8, 4> quadrature_decoder{};
    int tape_last_slot = -1;
    Timer* sound_nmi_timer = nullptr;
} board;

// The contents of the cassette, one region of 0x10000 bytes. It is looked up at each use, so the
// board state keeps no pointer to it.
std::span<const u8> tape_image() { return region_bytes(REGION_TYPE_USER2); }

// A state holds the tape's position as of the moment it was saved.
void fold_tape_position() {
    // The clock is read once so that time0 and started describe the same instant. The position is
    // worked out before started moves, and from then on time0 alone says where the tape is, which
    // matters because started is not saved.
    const double now = timer_current_time();
    board.tape.time0 = board.tape.position(now);
    board.tape.started = now;
}

// The clock of the session that loads a state has nothing to do with that of the one that saved
// it, so the tape is given the present time again, along with its image.
void tape_state_loaded() { board.tape.loaded(tape_image(), timer_current_time()); }

// A pulse needs no acknowledgement: unlike the command IRQ, no handler here has to clear this
// line.
void decocass_sound_nmi_pulse(int) { cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE); }

// Has to run before machine_init_decocass, which already uses the NMI timer created here. The two
// state callbacks work as a pair: one folds the elapsed time into the tape's position before a
// save, the other restarts it from the current time after a load.
void machine_start_decocass() {
    CassetteTape& tape = board.tape;
    start_state("decocass", board, tape.dir, tape.speed, tape.time0, tape.blocks, tape.length,
                board.tape_bot_eot, tape.crc_low, tape.crc_high, board.decocass_reset,
                board.i8041_p1, board.i8041_p2, board.sound_ack, board.quadrature_decoder);
    board.sound_nmi_timer = board_timer("decocass", "sound_nmi", decocass_sound_nmi_pulse);
    ss_register_presave_func(fold_tape_position);
    ss_register_postload_func(tape_state_loaded);
}

// Puts the tape back near its beginning with the motor stopped, and both 8041 ports to all ones.
// The NMI timer is stopped as well, so the sound program has to enable it again after each reset.
void machine_init_decocass() {
    CassetteTape& tape = board.tape;
    tape.dir = 0;
    tape.speed = 0;
    tape.load(tape_image());
    tape.time0 = tape_start;
    tape.started = timer_current_time();
    board.tape_bot_eot = 0;
    board.decocass_reset = 0;
    board.i8041_p1 = 0xff;
    board.i8041_p2 = 0xff;
    board.sound_ack = 0;
    board.quadrature_decoder.fill(0);
    // No real slot is negative, so the first slot seen after a reset counts as a change.
    board.tape_last_slot = -1;
    timer_set_enabled(board.sound_nmi_timer, false);
}

// --- The tape, as the 8041 sees it --------------------------------------------------------------

void decocass_tape_update() {
    // The time is turned into a tape tick, and the tick into the levels of the three lines at that
    // moment. Nothing advances the tape in the background: the signal is worked out only when the
    // 8041 reads port 2.
    const TapeSignal signal =
        board.tape.signal(board.tape.tick(timer_current_time()), tape_image());
    // The lamp is driven only when the level changes. The stored copy also serves the main CPU's
    // status byte in decocass_e5xx_r.
    if (signal.bot_eot != bool(board.tape_bot_eot)) {
        board.tape_bot_eot = signal.bot_eot;
        board_led_set(END_LED, signal.bot_eot);
    }
    // A negative slot leaves the last one as it was. The data lamp changes only on entering slot
    // 34 or 296, so repeated samples within one slot do not drive it again.
    if (signal.slot >= 0) {
        if (signal.slot != board.tape_last_slot) {
            if (signal.slot == 34) board_led_set(DATA_LED, true);
            if (signal.slot == 296) board_led_set(DATA_LED, false);
        }
        board.tape_last_slot = signal.slot;
    }
    // Bits 0 to 4 stay as the 8041 last wrote them; bits 5 to 7 are replaced by end-of-tape, clock
    // and data. With 0xff in the latch, only the clock high gives 0x1f | 0x40 = 0x5f.
    board.i8041_p2 =
        u8((board.i8041_p2 & 0x1f) | signal.bot_eot << 5 | signal.clock << 6 | signal.data << 7);
}

u8 i8041_p1_r(u32) { return board.i8041_p1; }

// The motor lines are active low: going from 0xff to 0xef changes bit 4 alone, and as that bit is
// now 0 the lamp lights.
void i8041_p1_w(u32, u8 data) {
    const u8 changed = board.i8041_p1 ^ data;
    // The tape is given both the old and the new value, so this call must come before i8041_p1 is
    // overwritten below.
    board.tape.motor_w(board.i8041_p1, data, timer_current_time());
    if (bit(changed, 4)) board_led_set(MOTOR_LED, !bit(data, 4));
    if (bit(changed, 5)) board_led_set(MOTOR_LED, !bit(data, 5));
    board.i8041_p1 = data;
}

// The tape lines are refreshed first, so the 8041 samples them as they are at the moment of its
// read.
u8 i8041_p2_r(u32) {
    decocass_tape_update();
    return board.i8041_p2;
}

// Replaces all eight bits, the tape's three included; those are put right by the update at the
// next read.
void i8041_p2_w(u32, u8 data) { board.i8041_p2 = data; }

// --- The 8041's host interface and the board's status ------------------------------------------

u8 decocass_e5xx_r(u32 offset) {
    // Only the low two address bits count, so the registers repeat every four bytes through
    // 0xe500-0xe5ff. With bit 1 set the board's own status is read: 8041 port 1 bit 7 in bit 0,
    // port 2 bits 0 to 2 in bits 1 to 3, end-of-tape in bit 4, and bits 5 and 6 always set. Both
    // ports at 0xff and no end-of-tape give 0x01 | 0x0e | 0x60 = 0x6f.
    if (bit(offset, 1)) {
        return u8(bit(board.i8041_p1, 7) | (board.i8041_p2 & 7) << 1 | board.tape_bot_eot << 4 |
                  0x60);
    }
    // With bit 1 clear, bit 0 chooses between the 8041's status (0xe501) and its data (0xe500).
    return u8(cpunum_get_reg(mcu, bit(offset, 0) ? UPI41_HOST_STATUS : UPI41_HOST_DATA));
}

void decocass_e5xx_w(u32 offset, u8 data) {
    // The board's status cannot be written, so such writes are dropped. Below, the same odd
    // address that reads as status takes commands.
    if (bit(offset, 1)) return;
    cpunum_set_reg(mcu, bit(offset, 0) ? UPI41_HOST_COMMAND : UPI41_HOST_DATA, data);
}

// --- The main CPU's other registers -------------------------------------------------------------

u8 decocass_input_r(u32 offset) {
    // The eight registers repeat through the page. 0 to 2 read ports directly, 3 to 6 give the
    // latched stick values and 7 reads as 0xff. At 0xe60b, 0x0b & 7 = 3, which is
    // quadrature_decoder[0].
    const u32 which = offset & 7;
    if (which < 3) return u8(input_port_read(int(which)));
    if (which < 7) return board.quadrature_decoder[which - 3];
    return 0xff;
}

// Copies the four stick axes, input ports 3 to 6, into the latches that decocass_input_r returns.
// The program sees no stick movement until it writes here again; the value written does not
// matter.
void decocass_quadrature_decoder_reset_w(u32, u8) {
    for (int n = 0; n < 4; ++n) board.quadrature_decoder[size_t(n)] = u8(input_port_read(3 + n));
}

// Bit 0 holds the sound CPU in reset; bit 3 lets the 8041 run.
void decocass_reset_w(u32, u8 data) {
    // The two reset bits have opposite senses: 0x08 lets both CPUs run, 0x01 holds both, and 0x00
    // runs the sound CPU while holding the 8041.
    board.decocass_reset = data;
    cpu_drive_reset_line(sound_cpu, line_state(bit(data, 0)));
    // A sound CPU held in reset must not go on receiving NMIs. Releasing it does not start the
    // timer again; its program does that through 0x1000-0x17ff.
    if (bit(data, 0)) timer_set_enabled(board.sound_nmi_timer, false);
    cpu_drive_reset_line(mcu, line_state(!bit(data, 3)));
}

// The write itself releases the line, whatever its value.
void decocass_nmi_reset_w(u32, u8) { cpu_set_irq_line(main_cpu, NMI_LINE, LINE_CLEAR); }

// Whatever the decoder does not claim lands in RAM.
void decocass_unmapped_w(u32 address, u8 data) {
    // The map row for this handler starts at 0, so the offset is the full address. Writes to the
    // start-up program at 0xf000-0xffff do not get here, because that range has a row of its own
    // that ignores them.
    log_unclaimed_write(address, data);
    const std::span<u8> memory = region_bytes(REGION_TYPE_CPU1);
    if (address < memory.size()) memory[address] = data;
}

// --- The sound link -----------------------------------------------------------------------------

void decocass_sound_command_w(u32, u8 data) {
    // Latch 1 carries commands to the sound CPU and latch 2 carries its replies. The command is
    // stored before the IRQ is raised, so the interrupt handler finds the new value.
    sound_latch_write(1, data);
    // The mask clears both flags before command_pending is set, so a new command also withdraws
    // the notice of an earlier reply: 0x40 becomes 0x80.
    board.sound_ack = u8((board.sound_ack & 0x3f) | command_pending);
    cpu_set_irq_line(sound_cpu, 0, LINE_ASSERT);
}

// Reading the command is also its acknowledgement: it drops the IRQ raised by
// decocass_sound_command_w and clears command_pending, which tells the main CPU that the command
// was taken.
u8 decocass_sound_command_r(u32) {
    cpu_set_irq_line(sound_cpu, 0, LINE_CLEAR);
    board.sound_ack &= u8(~command_pending);
    return u8(sound_latch_read(1));
}

// No interrupt goes to the main CPU; it learns of the reply by polling data_pending at 0xe701.
void decocass_sound_data_w(u32, u8 data) {
    sound_latch_write(2, data);
    board.sound_ack |= data_pending;
}

// Reading the reply leaves data_pending set. The flag falls when the sound CPU accesses
// 0x1800-0x1fff or when the main CPU sends its next command.
u8 decocass_sound_data_r(u32) { return u8(sound_latch_read(2)); }
// Bit 7 is set while a command waits to be read and bit 6 once a reply has been posted; the read
// changes neither.
u8 decocass_sound_ack_r(u32) { return board.sound_ack; }

void decocass_sound_data_ack_reset_w(u32, u8) { board.sound_ack &= u8(~data_pending); }

// The access alone does the work, so a read has the same effect as a write, and the value returned
// carries no information.
u8 decocass_sound_data_ack_reset_r(u32) {
    decocass_sound_data_ack_reset_w(0, 0);
    return 0xff;
}

// The first NMI comes one full period after the access, and the rest follow at the same interval
// until decocass_reset_w or a machine reset stops the timer.
void decocass_sound_nmi_enable_w(u32, u8) {
    timer_arm(board.sound_nmi_timer, sound_nmi_period, 0, sound_nmi_period);
}

// As with the acknowledgement above, reading the address is enough to trigger it.
u8 decocass_sound_nmi_enable_r(u32) {
    decocass_sound_nmi_enable_w(0, 0);
    return 0xff;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> decocass_map[] = {
    {0x0000, 0x5fff, HANDLER_RAM,               HANDLER_RAM},
    {0x6000, 0xbfff, HANDLER_RAM,               {decocass_charram_w, &decocass_charram}},
    {0xc000, 0xc3ff, HANDLER_RAM,               {decocass_fgvideoram_w, &decocass_fgvideoram}},
    {0xc400, 0xc7ff, HANDLER_RAM,               {decocass_colorram_w, &decocass_colorram}},
    {0xc800, 0xcbff, decocass_mirrorvideoram_r, decocass_mirrorvideoram_w},
    {0xcc00, 0xcfff, decocass_mirrorcolorram_r, decocass_mirrorcolorram_w},
    {0xd000, 0xd7ff, HANDLER_RAM,               {decocass_tileram_w, &decocass_tileram}},
    {0xd800, 0xdbff, HANDLER_RAM,               {decocass_objectram_w, &decocass_objectram}},
    {0xe000, 0xe0ff, {},                        {decocass_paletteram_w, &paletteram}},
    {0xe300, 0xe300, in_port_7_r,               decocass_watchdog_count_w},
    {0xe301, 0xe301, in_port_8_r,               decocass_watchdog_flip_w},
    {0xe302, 0xe302, {},                        decocass_color_missiles_w},
    {0xe400, 0xe400, {},                        decocass_reset_w},
    {0xe402, 0xe402, {},                        decocass_mode_set_w},
    {0xe403, 0xe403, {},                        decocass_back_h_shift_w},
    {0xe404, 0xe404, {},                        decocass_back_vl_shift_w},
    {0xe405, 0xe405, {},                        decocass_back_vr_shift_w},
    {0xe406, 0xe406, {},                        decocass_part_h_shift_w},
    {0xe407, 0xe407, {},                        decocass_part_v_shift_w},
    {0xe410, 0xe410, {},                        decocass_color_center_bot_w},
    {0xe411, 0xe411, {},                        decocass_center_h_shift_space_w},
    {0xe412, 0xe412, {},                        decocass_center_v_shift_w},
    {0xe413, 0xe413, {},                        HANDLER_NOP},  // the coin counters
    {0xe414, 0xe414, {},                        decocass_sound_command_w},
    {0xe415, 0xe416, {},                        decocass_quadrature_decoder_reset_w},
    {0xe417, 0xe417, {},                        decocass_nmi_reset_w},
    {0xe420, 0xe42f, {},                        HANDLER_NOP},  // the converter's channel
    {0xe500, 0xe5ff, decocass_e5xx_r,           decocass_e5xx_w},
    {0xe600, 0xe6ff, decocass_input_r,          unclaimed_port_w<0xe600>},
    {0xe700, 0xe701, {},                        unclaimed_port_w<0xe700>},
    {0xe700, 0xe700, decocass_sound_data_r,     {}},
    {0xe701, 0xe701, decocass_sound_ack_r,      {}},
    {0xf000, 0xffff, HANDLER_ROM,               HANDLER_NOP},
    {0x0000, 0xffff, {},                        decocass_unmapped_w},
};

// Each device answers throughout a block of 2 KB or 4 KB. Each AY-3-8910 has two such blocks: a
// register number goes to the select address first, then its value to the data address. The
// program ends at 0xffff, where a 6502 finds its vectors.
constexpr MapRow<u8> decocass_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,                     HANDLER_RAM},
    {0x1000, 0x17ff, decocass_sound_nmi_enable_r,     decocass_sound_nmi_enable_w},
    {0x1800, 0x1fff, decocass_sound_data_ack_reset_r, decocass_sound_data_ack_reset_w},
    {0x2000, 0x2fff, {},                              AY8910_data_0_w},
    {0x4000, 0x4fff, {},                              AY8910_select_0_w},
    {0x6000, 0x6fff, {},                              AY8910_data_1_w},
    {0x8000, 0x8fff, {},                              AY8910_select_1_w},
    {0xa000, 0xafff, decocass_sound_command_r,        {}},
    {0xc000, 0xcfff, {},                              decocass_sound_data_w},
    {0xf800, 0xffff, HANDLER_ROM,                     HANDLER_ROM},
};

// The 8041's internal RAM is reached through the same map as its 1 KB program, in a range set by
// the core's own constants.
constexpr MapRow<u8> decocass_mcu_map[] = {
    {0x000, 0x3ff, HANDLER_ROM, HANDLER_ROM},
    {UPI41_RAM_START, UPI41_RAM_START + UPI41_RAM_SIZE - 1, HANDLER_RAM, HANDLER_RAM},
};

// These are the 8041's own port numbers. Reading port 2 is what brings the tape signal up to date,
// so it must go through i8041_p2_r rather than a plain latch.
constexpr MapRow<u8> decocass_mcu_ports[] = {
    {0x01, 0x01, i8041_p1_r, i8041_p1_w},
    {0x02, 0x02, i8041_p2_r, i8041_p2_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr AY8910Interface decocass_ay8910_interface{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {40, 40}};

// The main CPU, the sound CPU and the 8041 must be added in this order, to match the indices at
// the top.
void construct_decocass(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6502, 750'000)->memory(decocass_map);
    mdesc_add_cpu(md, "", CPU_M6502, 500'000)->memory(decocass_sound_map);
    mdesc_add_cpu(md, "", CPU_I8X41, 500'000)->memory(decocass_mcu_map).ports(decocass_mcu_ports);
    mdesc_set_timing(md, 57, 3072);
    // The CPUs wait on each other's flags and latches, so each frame is cut into slices that let
    // them take turns: 57 x 7 = 399 slices a second.
    md.slices_per_frame = 7;
    md.machine_start_fn = machine_start_decocass;
    md.machine_reset_fn = machine_init_decocass;
    // The limits are inclusive, so 240 x 240 pixels of the 256 x 256 bitmap are shown.
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = decocass_gfxdecodeinfo;
    mdesc_set_palette(md, 32, 56, palette_init_decocass);
    mdesc_set_video(md, video_start_decocass, video_update_decocass);
    mdesc_add_sound(md, "", decocass_ay8910_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number) {
    // Fills the low six bits of one port: right, left, up and down in bits 0 to 3 and the two
    // buttons in bits 4 and 5, a set bit meaning pressed.
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01},
                              Active::high),
                buttons(number, {0x10, 0x20}, Active::high));
}

// One axis takes a whole port, centred on 0x80. The main CPU gets it through the latches, not
// directly.
constexpr auto analog_stick(int number, u32 axis) {
    return port(analog(0xff, axis | ipf_player(number), {.rest = 0x80, .min = 0, .max = 0xff}));
}

// The values are those of the two-bit field before it is moved into place, so one table serves
// both coin slots: the default 3 is 0x03 for Coin A and 0x0c for Coin B.
constexpr DipSetting coinage[] = {
    {0, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
    {1, "1 Coin/3 Credits"},
};

// The handlers reach these ports by position, so their order is fixed: 0 and 1 are the players, 2
// the start buttons and coins, 3 to 6 the sticks (X then Y for each player), and 7 and 8 the
// switches read at 0xe300 and 0xe301. Port 7 also carries the vertical blank in bit 7.
constexpr auto input_ports_decocass = join(
    player(1), player(2),
    port(active_high(0x08, IPT_START1 | ipf_impulse(1)),
         active_high(0x10, IPT_START2 | ipf_impulse(1)),
         active_low(0x40, IPT_COIN2 | ipf_impulse(1)),
         active_low(0x80, IPT_COIN1 | ipf_impulse(1))),
    analog_stick(1, IPT_AD_STICK_X), analog_stick(1, IPT_AD_STICK_Y),
    analog_stick(2, IPT_AD_STICK_X), analog_stick(2, IPT_AD_STICK_Y),
    port(dip_field(0x03, "Coin A", coinage), dip_field(0x0c, "Coin B", coinage),
         dip(0x30, "Board type",
             {{0x00, "old"}, {0x10, "invalid?"}, {0x20, "invalid?"}, {0x30, "new", is_default}}),
         cabinet(0x40, 0x00), active_high(0x80, IPT_VBLANK)),
    port(dip(0x01, "Lives", {{0x01, "3", is_default}, {0x00, "5"}}),
         dip(0x06, "Bonus Life",
             {{0x06, "20000", is_default}, {0x04, "30000"}, {0x02, "40000"}, {0x00, "50000"}}),
         dip(0x08, "Enemies", {{0x08, "4", is_default}, {0x00, "6"}}),
         dip(0x10, "End of Level Pepper", {{0x10, "No", is_default}, {0x00, "Yes"}}),
         on_when_low(0x20, "Unknown", is_default), on_when_low(0x40, "Unknown"),
         on_when_low(0x80, "Unknown", is_default)));

// --- ROMs and games -----------------------------------------------------------------------------

// The board's own: the start-up program, the sound program, the 8041's and three PROMs that no
// program reads.
constexpr auto board_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0xf000, 0x1000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xf800, 0x0800),
         rom_region(REGION_TYPE_CPU3, 0x1000), rom_load("", 0x0000, 0x0400),
         rom_region(REGION_TYPE_PROMS, 0x60), rom_load("", 0x00, 0x20), rom_load("", 0x20, 0x20),
         rom_load("", 0x40, 0x20));

// The board with no cassette in it, so there is no tape region.
constexpr auto decocass_roms = unnamed(board_roms);

// A game is the board and its tape: 256 blocks of 256 bytes.
constexpr auto game_roms =
    unnamed(join(board_roms, rom_region(REGION_TYPE_USER2, 0x10000), rom_load("", 0, 0x10000)));

constexpr u32 imperfect = GAMEFLAG_IMPERFECT_VIDEO;
constexpr u32 not_working = GAMEFLAG_NOT_WORKING;

// Fills in what the cassettes share: machine, inputs, ROM layout and rotation. Only the names, the
// year and any extra flags differ, and the flags are combined with the rotation.
constexpr GameRecord cassette(const char* name, const char* parent, const char* description,
                              const char* year, u32 flags = 0) {
    return {name,
            parent,
            year,
            description,
            "DECO",
            construct_decocass,
            input_ports_decocass,
            game_roms,
            ORIENT_ROT270 | flags};
}

// The bare system is written out in full because it has its own ROM list and is flagged as not a
// game. Each cassette names it as parent, except alternative versions, which name the cassette
// they vary.
constexpr GameRecord games[] = {
    {"decocass", "", "1981", "Cassette System", "DECO", construct_decocass, input_ports_decocass,
     decocass_roms, ORIENT_ROT270 | GAMEFLAG_NOT_A_GAME},
    cassette("ctsttape", "decocass", "Cassette: Test Tape", "1981"),
    cassette("clocknch", "decocass", "Cassette: Lock'n'Chase", "1981"),
    cassette("ctisland", "decocass", "Cassette: Treasure Island (set 1)", "1981", imperfect),
    cassette("ctislnd2", "ctisland", "Cassette: Treasure Island (set 2)", "1981", imperfect),
    cassette("ctislnd3", "ctisland", "Cassette: Treasure Island (set 3)", "1981",
             not_working | imperfect),
    cassette("csuperas", "decocass", "Cassette: Super Astro Fighter", "1981"),
    cassette("castfant", "decocass", "Cassette: Astro Fantasia", "1981"),
    cassette("cluckypo", "decocass", "Cassette: Lucky Poker", "1981"),
    cassette("cterrani", "decocass", "Cassette: Terranean", "1981"),
    cassette("cexplore", "decocass", "Cassette: Explorer", "1982", not_working),
    cassette("cprogolf", "decocass", "Cassette: Pro Golf", "1981"),
    cassette("cmissnx", "decocass", "Cassette: Mission-X", "1982"),
    cassette("cdiscon1", "decocass", "Cassette: Disco No 1", "1982"),
    cassette("csweetht", "cdiscon1", "Cassette: Sweet Heart", "1982"),
    cassette("cptennis", "decocass", "Cassette: Pro Tennis", "1982"),
    cassette("ctornado", "decocass", "Cassette: Tornado", "1982"),
    cassette("cburnrub", "decocass", "Cassette: Burnin' Rubber (set 1)", "1982"),
    cassette("cburnrb2", "cburnrub", "Cassette: Burnin' Rubber (set 2)", "1982"),
    cassette("cbnj", "cburnrub", "Cassette: Bump N Jump", "1982"),
    cassette("cbtime", "decocass", "Cassette: Burger Time", "1983"),
    cassette("cgraplop", "decocass", "Cassette: Graplop (aka Cluster Buster) (set 1)", "1983"),
    cassette("cgraplp2", "cgraplop", "Cassette: Graplop (aka Cluster Buster) (set 2)", "1983",
             not_working),
    cassette("clapapa", "decocass", "Cassette: Rootin' Tootin' (aka La.Pa.Pa)", "1983"),
    cassette("clapapa2", "clapapa", "Cassette: Rootin' Tootin'", "1983"),
    cassette("cfghtice", "decocass", "Cassette: Fighting Ice Hockey", "1984"),
    cassette("cprobowl", "decocass", "Cassette: Pro Bowling", "1983"),
    cassette("cnightst", "decocass", "Cassette: Night Star (set 1)", "1983"),
    cassette("cnights2", "cnightst", "Cassette: Night Star (set 2)", "1983"),
    cassette("cprosocc", "decocass", "Cassette: Pro Soccer", "1983"),
    cassette("cppicf", "decocass", "Cassette: Peter Pepper's Ice Cream Factory (set 1)", "1984"),
    cassette("cppicf2", "cppicf", "Cassette: Peter Pepper's Ice Cream Factory (set 2)", "1984"),
    cassette("cscrtry", "decocass", "Cassette: Scrum Try (set 1)", "1984"),
    cassette("cscrtry2", "cscrtry", "Cassette: Scrum Try (set 2)", "1984"),
    cassette("cbdash", "decocass", "Cassette: Boulder Dash", "1985"),
    cassette("chwy", "decocass", "Cassette: Highway Chase?", "1985", not_working),
    cassette("cflyball", "decocass", "Cassette: Flying Ball?", "1985", not_working),
    cassette("czeroize", "decocass", "Cassette: Zeroize?", "1985", not_working),
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes this
// table visible to the rest of the program.
extern const GameTable decocass_games{games};

}  // namespace vesk
