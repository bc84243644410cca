// Incredible Technologies' 8-bit boards of 1989-1992: a 6809 (a 68000 on Ninja Clowns) with a
// TMS34061 and a custom blitter, a 6809 sound board with an OKIM6295 and a YM2203 or a YM3812,
// and battery RAM. The later sound boards carry a VIA whose first timer paces the music.
#include "drivers/itech/itech8.h"

#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "core/nvram.h"
#include "cpu/m68000/m68000.h"
#include "cpu/m6809/m6809.h"
#include "cpu/z80/z80.h"
#include "devices/pia6821.h"
#include "devices/ticket_dispenser.h"
#include "devices/tms34061.h"
#include "drivers/common/games.h"
#include "drivers/common/guest.h"
#include "drivers/common/inputs.h"
#include "drivers/common/roms.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/itech/itech_sound.h"

namespace vesk {
namespace itech8 {
namespace {

// Turns each game of these boards into a machine description and carries its CPUs' bus traffic to
// the video, sound and input devices. A record in games[] names a construct function, which calls
// construct_board first and then adds the sound chip, a sensor CPU or a different main CPU; some
// records also name an init function that lays handlers over the finished map. At run time the map
// rows send reads and writes to small handlers, which work on the shared `board` struct or on a
// device. Interrupt sources meet in update_interrupts, whose behaviour depends on the main CPU
// type that machine_start records, so that function has to run before any interrupt is driven.
// Commands to the sound CPU go through a latch and hold its IRQ until it reads them.
constexpr int MAIN_CPU = 0;
using itech::SOUND_CPU;

// Set by machine_start from the kind of machine being started, then read by the interrupt code and
// by machine_reset. It is not among the fields handed to start_state, since the start function
// chosen for the game settles it each time.
struct {
    bool main_is_68000 = false;
} config;

// --- Interrupts ---------------------------------------------------------------------------------

void drive_main_lines() {
    // On a 6809 board this does nothing, because update_interrupts drives a separate line for each
    // source there.
    if (config.main_is_68000) {
        // The TMS34061 does not interrupt the 68000.
        const int level = board.periodic_int ? 3 : board.blitter_int ? 2 : 0;
        // The periodic interrupt wins when both are pending: periodic and blitter together give
        // level 3, and the blitter's level 2 is chosen by a later call, once periodic_int is
        // false.
        if (level) {
            cpu_set_irq_line(MAIN_CPU, level, LINE_ASSERT);
        } else {
            cpu_set_irq_line(MAIN_CPU, 7, LINE_CLEAR);
        }
    }
}

}  // namespace

// Each argument is 1 to raise, 0 to drop, or UNCHANGED (-1) to leave that source alone. On a 6809
// the periodic source drives NMI, the TMS34061 IRQ and the blitter FIRQ; on a 68000 the sources
// share one priority level, worked out from the stored flags.
void update_interrupts(int periodic, int tms34061, int blitter) {
    // The 68000's level depends on more than one flag, so the new values are all stored before the
    // level is worked out. With periodic_int false, a call of (UNCHANGED, UNCHANGED, 1) yields
    // level 2.
    if (config.main_is_68000) {
        if (periodic != UNCHANGED) board.periodic_int = periodic != 0;
        if (tms34061 != UNCHANGED) board.tms34061_int = tms34061 != 0;
        if (blitter != UNCHANGED) board.blitter_int = blitter != 0;
        drive_main_lines();
        return;
    }
    // The test is against UNCHANGED and not for truth, since 0 is a real request to drop the line.
    if (periodic != UNCHANGED) {
        board.periodic_int = periodic != 0;
        cpu_set_irq_line(MAIN_CPU, NMI_LINE, line_state(board.periodic_int));
    }
    if (tms34061 != UNCHANGED) {
        board.tms34061_int = tms34061 != 0;
        cpu_set_irq_line(MAIN_CPU, M6809_IRQ_LINE, line_state(board.tms34061_int));
    }
    if (blitter != UNCHANGED) {
        board.blitter_int = blitter != 0;
        cpu_set_irq_line(MAIN_CPU, M6809_FIRQ_LINE, line_state(board.blitter_int));
    }
}

namespace {

// A pulse as long as VBLANK is on the real board; here the line is raised and dropped at once.
void generate_vblank() {
    // The 6809's NMI is triggered by an edge, so the rise is what counts; the drop that follows
    // readies the line for the next frame's edge.
    update_interrupts(1, UNCHANGED, UNCHANGED);
    update_interrupts(0, UNCHANGED, UNCHANGED);
}

// The 68000's counterpart of generate_vblank. It sets level 3 itself, then lets drive_main_lines
// settle what remains pending.
void generate_vblank_68000() {
    board.periodic_int = true;
    cpu_set_irq_line(MAIN_CPU, 3, LINE_ASSERT);
    // The flag must fall before drive_main_lines runs. Were it still set, level 3 would be chosen
    // again; with it cleared, a pending blitter interrupt gives level 2 and otherwise the clearing
    // branch is taken.
    board.periodic_int = false;
    drive_main_lines();
}

// --- The main CPU's I/O -------------------------------------------------------------------------

// Column from the low byte, function from bits 9-11; for the registers bit 1 is inverted, so that
// an address with bit 1 clear reaches a register's high byte.
int window_function(u32 offset) { return int(offset >> 9) & 7; }
// Bit 8 of the offset takes part in neither the column nor the function, so each function's 256
// columns appear twice in its 512 bytes. Offset 0x412 gives function 2 and low byte 0x12, and the
// inverted bit 1 makes that column 0x10.
int window_column(u32 offset) {
    const int func = window_function(offset);
    return int(offset & 0xff) ^ (func == 0 || func == 2 ? 2 : 0);
}

u8 tms34061_window_r(u32 offset) {
    return tms34061_host_r(window_column(offset), 0xff, window_function(offset));
}

void tms34061_window_w(u32 offset, u8 data) {
    tms34061_host_w(window_column(offset), 0xff, window_function(offset), data);
}

// Passed as a template argument to command_w wherever a main CPU sends a command. The state is
// LINE_ASSERT and not a pulse, so the sound CPU's IRQ stays up until sound_data_r drops it.
constexpr SoundCommand sound_command{
    .cpu = SOUND_CPU, .line = M6809_IRQ_LINE, .state = LINE_ASSERT};

// Reading the command is also the acknowledgement: the handler drops the IRQ that the write
// raised. Without that the sound CPU would enter its interrupt routine again as soon as it left
// it.
u8 sound_data_r(u32) {
    cpu_set_irq_line(SOUND_CPU, M6809_IRQ_LINE, LINE_CLEAR);
    return sound_latch_r(0);
}

// Golden Tee Golf II's board crosses the lines of the sound data.
void gtg2_sound_data_w(u32 offset, u8 data) {
    // The table is a permutation, each target bit appearing once, so no two data bits merge and
    // none is lost. For example 0x81 becomes 0x03: bit 0 moves to bit 1, and bit 7 moves to bit 0.
    constexpr u8 to[8] = {1, 6, 3, 4, 5, 2, 7, 0};  // bit n goes to bit to[n]
    u8 crossed = 0;
    for (unsigned n = 0; n < 8; ++n) crossed |= u8(bit(data, n) << to[n]);
    command_w<sound_command>(offset, crossed);
}

// Bit 0 of the control port is masked out and replaced by bit 0 of the sound board's output port,
// which is why switches_port assigns nothing to that bit.
u8 input_port_0_r(u32) { return u8((input_port_read(0) & ~1u) | (itech::output_port() & 1)); }

void grom_bank_w(u32, u8 data) { board.grom_bank = data; }
void display_page_w(u32, u8 data) { board.display_page = data; }

// Register 7 also chooses which 48 KB of program ROM lie at 0x4000.
void blitter_bank_w(u32 offset, u8 data) {
    // Registers lie two addresses apart, so offsets 14 and 15 both mean register 7. Bit 5 of the
    // data picks region offset 0x4000 when clear or 0x10000 when set, the two bank starts that
    // program_roms<2> lays out. The write still goes on to the blitter afterwards.
    if ((offset & 0x1e) == 14) bank_select(1, REGION_TYPE_CPU1, 0x4000 + 0xc000 * bit(data, 5));
    blitter_w(offset, data);
}

// Four banks instead of two: data 0 to 3 select region offsets 0x4000, 0x10000, 0x1c000 and
// 0x28000. The mask keeps the choice inside the region that program_roms<4> reserves.
void rimrockn_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x4000 + 0xc000 * (data & 3u));
}

// Io is the base of the I/O registers and Tms that of the TMS34061 window; RAM and banked ROM from
// 0x2000 up are the same for both uses. Within the blitter's 32 addresses writes go to the blitter
// throughout, while reads of the last eight return control ports 3 to 6, so the read and write
// rows differ in length on purpose.
template <u32 Io, u32 Tms>
constexpr MapRow<u8> main_map[] = {
    {Tms, Tms + 0xfff, tms34061_window_r, tms34061_window_w},
    {Io + 0x00, Io + 0x00, {}, HANDLER_NOP},
    {Io + 0x20, Io + 0x20, {}, command_w<sound_command>},
    {Io + 0x40, Io + 0x40, input_port_0_r, grom_bank_w},
    {Io + 0x60, Io + 0x60, in_port_1_r, display_page_w},
    {Io + 0x80, Io + 0x80, in_port_2_r, tms34061_latch_value_w},
    {Io + 0xa0, Io + 0xa0, {}, HANDLER_NOP},
    {Io + 0xc0, Io + 0xd7, blitter_r, {}},
    {Io + 0xc0, Io + 0xdf, {}, blitter_bank_w},
    {Io + 0xd8, Io + 0xd9, in_port_3_r, {}},
    {Io + 0xda, Io + 0xdb, in_port_4_r, {}},
    {Io + 0xdc, Io + 0xdd, in_port_5_r, {}},
    {Io + 0xde, Io + 0xdf, in_port_6_r, {}},
    {Io + 0xe0, Io + 0xe0, {}, palette_address_w},
    {Io + 0xe2, Io + 0xe3, {}, palette_data_w},
    {0x2000, 0x3fff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x4000, 0xffff, HANDLER_BANK1, HANDLER_ROM},
};

// I/O from 0x0100 and the video window at 0x1000-0x1fff. init_rimrockn writes its addresses out
// for this layout.
constexpr auto& low_map = main_map<0x0100, 0x1000>;
// The two areas change places: the video window fills 0x0000-0x0fff and the I/O starts at 0x1100.
constexpr auto& high_map = main_map<0x1100, 0x0000>;

// clang-format off
constexpr MapRow<u8> gtg2_map[] = {
    {0x0100, 0x0100, in_port_0_r,    HANDLER_NOP},
    {0x0120, 0x0120, in_port_1_r,    display_page_w},
    {0x0140, 0x0140, in_port_2_r,    palette_address_w},
    {0x0142, 0x0143, {},             palette_data_w},
    {0x0160, 0x0160, {},             grom_bank_w},
    {0x0180, 0x0197, blitter_r,      {}},
    {0x0180, 0x019f, {},             blitter_bank_w},
    {0x0198, 0x0199, in_port_3_r,    {}},
    {0x019a, 0x019b, in_port_4_r,    {}},
    {0x019c, 0x019d, in_port_5_r,    {}},
    {0x019e, 0x019f, in_port_6_r,    {}},
    {0x01c0, 0x01c0, {},             gtg2_sound_data_w},
    {0x01e0, 0x01e0, {},             tms34061_latch_value_w},
    {0x1000, 0x1fff, tms34061_window_r, tms34061_window_w},
    {0x2000, 0x3fff, HANDLER_RAM,    {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x4000, 0xffff, HANDLER_BANK1,  HANDLER_ROM},
};
// clang-format on

// --- Ninja Clowns' 68000 ------------------------------------------------------------------------

// The word at word offset n is the pair of bytes at 2n and 2n + 1; an XY access moves the XY
// address, so it is made once and the byte returned in both halves.
u16 tms34061_68000_r(u32 offset, u16) {
    // Word offsets are doubled into byte offsets, and the mask holds them to the 4 KB window that
    // the decoding helpers expect.
    const u32 byte = offset * 2 & 0xfff;
    if (window_function(byte) == 1) {
        const u8 data = tms34061_window_r(byte);
        return make_word(data, data);
    }
    // The even byte is the upper half of the word, in the 68000's big-endian order.
    return make_word(tms34061_window_r(byte), tms34061_window_r(byte + 1));
}

// One byte an access: the upper when it is written, else the lower.
void tms34061_68000_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) {
        tms34061_window_w(offset * 2 & 0xfff, high_byte(data));
    } else {
        tms34061_window_w((offset * 2 + 1) & 0xfff, low_byte(data));
    }
}

// Word n holds register n in both bytes; each written byte goes to the register in turn, so a
// whole word written to the start register starts two blits.
u16 blitter_68000_r(u32 offset, u16) {
    // The word offset is the register number, and blitter_r expects registers two addresses apart,
    // hence the doubling: word 7 becomes offset 14.
    const u8 data = blitter_r(offset * 2);
    return make_word(data, data);
}

// Goes straight to blitter_w and not through blitter_bank_w, because this map shows the program
// ROM whole and has no bank to switch.
void blitter_68000_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) blitter_w(offset * 2, high_byte(data));
    if (accessing_low_byte(mem_mask)) blitter_w(offset * 2, low_byte(data));
}

// This board's page bits arrive inverted. They are turned over here so that the video code can
// read bit 7 of display_page in the same sense for all the boards: a written 0x00 is stored as
// 0xff.
void ninclown_display_page_w(u32, u8 data) { board.display_page = u8(~data); }

// clang-format off
constexpr MapRow<u16> ninclown_map[] = {
    {0x000000, 0x00007f, HANDLER_RAM,                 HANDLER_RAM},
    {0x000080, 0x003fff, HANDLER_RAM,                 {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
    {0x004000, 0x07ffff, HANDLER_ROM,                 HANDLER_ROM},
    {0x100080, 0x100081, {},                          msb_w<command_w<sound_command>>},
    {0x100100, 0x100101, msb_r<in_port_0_r>,          msb_w<grom_bank_w>},
    {0x100180, 0x100181, msb_r<in_port_1_r>,          msb_w<ninclown_display_page_w>},
    {0x100240, 0x100241, {},                          msb_w<tms34061_latch_value_w>},
    {0x100280, 0x100281, msb_r<in_port_2_r>,          HANDLER_NOP},
    {0x100300, 0x10031f, blitter_68000_r,             blitter_68000_w},
    {0x100380, 0x100381, {},                          msb_w<palette_address_w>},
    {0x1003a0, 0x1003a1, {},                          msb_w<palette_data_w>},
    {0x110000, 0x110fff, tms34061_68000_r,            tms34061_68000_w},
};
// clang-format on

// --- The sound board ----------------------------------------------------------------------------

void pia_porta_out(u32, u8 data) { error_log_printf("PIA port A write = %02x\n", data); }
// The YM3812 has no port B handler in its interface, so on the PIA boards this port does the job
// that the YM2203's own port B does elsewhere. The two handlers pass the data to the same function
// and differ in its last argument.
void pia_portb_out(u32, u8 data) {
    error_log_printf("PIA port B write = %02x\n", data);
    itech::output_port_w(data, 4);
}
void ym2203_portb_out(u32, u8 data) {
    error_log_printf("YM2203 port B write = %02x\n", data);
    itech::output_port_w(data, 7);
}

// Both FM chip interfaces name this as their interrupt handler, which leaves the 6809's IRQ to the
// sound command and its FIRQ to the music chip.
void sound_firq(int state) { cpu_set_irq_line(SOUND_CPU, M6809_FIRQ_LINE, line_state(state != 0)); }

// clang-format off
constexpr MapRow<u8> sound_ym2203_map[] = {
    {0x0000, 0x0000, {},                  HANDLER_NOP},
    {0x1000, 0x1000, sound_data_r,        {}},
    {0x2000, 0x2000, YM2203_status_0_r,   YM2203_select_0_w},
    {0x2001, 0x2001, {},                  YM2203_data_0_w},
    {0x2002, 0x2002, YM2203_status_0_r,   YM2203_select_0_w},
    {0x2003, 0x2003, {},                  YM2203_data_0_w},
    {0x3000, 0x37ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4000, 0x4000, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// The mask keeps the register number in 0-3, the four addresses that sound_ym3812_map gives the
// PIA.
u8 pia_r(u32 offset) { return pia6821_read(0, offset & 3); }
void pia_w(u32 offset, u8 data) { pia6821_write(0, offset & 3, data); }

// The YM3812 boards: a PIA at 0x5000, or the VIA in its place.
template <u32 End, ReadFunction<u8> Read, WriteFunction<u8> Write>
struct SoundOplMap {
static constexpr MapRow<u8> rows[] = {
    {0x0000, 0x0000, {},                  HANDLER_NOP},
    {0x1000, 0x1000, sound_data_r,        {}},
    {0x2000, 0x2000, YM3812_status_0_r,   YM3812_select_0_w},
    {0x2001, 0x2001, {},                  YM3812_data_0_w},
    {0x3000, 0x37ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4000, 0x4000, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x5000, End,    Read,                Write},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
};

// The PIA takes four addresses, 0x5000-0x5003.
constexpr auto& sound_ym3812_map = SoundOplMap<0x5003, pia_r, pia_w>::rows;
// The VIA takes sixteen, 0x5000-0x500f. Apart from this row the map equals the PIA boards' one.
constexpr auto& sound_via_map = SoundOplMap<0x500f, itech::via_r, itech::via_w>::rows;
// clang-format on

// --- The machines -------------------------------------------------------------------------------

void machine_start(bool is_68000) {
    start_state("itech8", board, board.blitter, board.palette_index, board.palette_data,
                board.palette_count, board.grom_bank, board.display_page, board.periodic_int,
                board.tms34061_int, board.blitter_int);
    itech::sound_board_start();
    config.main_is_68000 = is_68000;
}

void machine_reset() {
    // A 6809 fetches its reset vector from 0xfffe, inside the banked area, so bank 1 must point at
    // valid program before the CPU runs. The 68000 map has no banked row and skips this.
    if (!config.main_is_68000) bank_select(1, REGION_TYPE_CPU1, 0x4000);
    // The PIA is configured whatever the board, although only sound_ym3812_map lets a CPU reach
    // it. Its handlers are given before pia6821_reset_all is called.
    pia6821_configure(
        0, PIA_STANDARD_ORDERING,
        {.in_b = ticket_dispenser_status_r, .out_a = pia_porta_out, .out_b = pia_portb_out});
    pia6821_reset_all();
    itech::sound_board_reset();
    ticket_dispenser_setup(200, true, false);
}

void machine_start_6809() { machine_start(false); }
// Used by the two games with a sensor CPU. The sensor keeps its state in a struct of its own, so
// it needs its own start call after the board's.
void machine_start_sensor() {
    machine_start(false);
    sensor_start();
}
void machine_start_68000() { machine_start(true); }

constexpr OKIM6295Interface oki_7812{
    .num = 1, .frequency = {7812}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {75}};
// Arlington Horse Racing's sample rate; construct_arlingtn puts this in place of oki_7812.
constexpr OKIM6295Interface oki_6060{
    .num = 1, .frequency = {6060}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {75}};
// Port B of this chip is wired to the output port handler, so boards with a YM2203 need neither a
// PIA nor a VIA in their sound map.
constexpr YM2203Interface ym2203_interface{.num = 1,
                                           .baseclock = 4'000'000,
                                           .mixing_level = {level_pair(7, 75)},
                                           .portBwrite = {ym2203_portb_out},
                                           .irq_handler = {sound_firq}};
constexpr YM3812Interface ym3812_interface{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {75}, .irq_handler = {sound_firq}};

// The board, less its main CPU's map and its sound chip.
void construct_board(MachineDescription& md, const AddressMap& map, int visible_min_x,
                     int visible_max_x) {
    // The order of the added CPUs sets their indices: main must come first and sound second,
    // because MAIN_CPU and SOUND_CPU are used later to index md.cpus.
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)->memory(map).vblank_irq(generate_vblank);
    // The sound CPU gets no memory map here. A caller must follow with add_ym2203 or add_ym3812,
    // which supply the map along with the chip it addresses.
    mdesc_add_cpu(md, "sound", CPU_M6809, 2'000'000);
    mdesc_set_timing(md, 60, 1457);
    mdesc_set_screen(md, 512, 263, {visible_min_x, visible_max_x, 0, 239});
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start, video_update);
    md.machine_start_fn = machine_start_6809;
    md.machine_reset_fn = machine_reset;
    md.nvram_fn = itech::battery_ram_handler<u8>;
    // Added before the FM chip, so the OKIM6295 is entry 0 of md.sounds; construct_arlingtn relies
    // on that index.
    mdesc_add_sound(md, "oki", oki_7812);
}

void add_ym2203(MachineDescription& md) {
    md.cpus[SOUND_CPU].memory(sound_ym2203_map);
    mdesc_add_sound(md, "ym", ym2203_interface);
}

// The map defaults to the PIA version; boards with the VIA pass sound_via_map instead.
void add_ym3812(MachineDescription& md, const AddressMap& sound_map = sound_ym3812_map) {
    md.cpus[SOUND_CPU].memory(sound_map);
    mdesc_add_sound(md, "ym", ym3812_interface);
}

void construct_low_ym2203(MachineDescription& md) {
    construct_board(md, low_map, 0, 255);
    add_ym2203(md);
}

void construct_high_ym2203(MachineDescription& md) {
    construct_board(md, high_map, 0, 255);
    add_ym2203(md);
}

// The sensor CPU's ROM; its first bytes cannot be written.
constexpr MapRow<u8> sensor_map[] = {
    {0x0000, 0x007f, HANDLER_ROM, HANDLER_NOP},
    {0x0080, 0x07ff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> sensor_ports[] = {
    {0x00, 0x00, sensor_z80_port_r, sensor_z80_port_w},
};

// Call this after construct_board: the Z80 must become the third CPU, index 2, which the sensor
// code uses to stop and start it. The later calls also replace settings that construct_board made.
void add_sensor(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 4'000'000)->memory(sensor_map).ports(sensor_ports);
    // One colour more than the usual 256. The extra pen, 256, draws the ball's path, so it never
    // changes a colour that the game itself uses.
    mdesc_set_palette(md, 257);
    mdesc_set_video(md, slikshot_video_start, video_update);
    md.machine_start_fn = machine_start_sensor;
}

void construct_slikshot(MachineDescription& md) {
    construct_low_ym2203(md);
    add_sensor(md);
}

// The same additions as Slick Shot on the high map, which is why its game record uses
// init_sensor<0x1100> and not the 0x0100 form.
void construct_sstrike(MachineDescription& md) {
    construct_high_ym2203(md);
    add_sensor(md);
}

void construct_hstennis(MachineDescription& md) {
    construct_board(md, low_map, 0, 375);
    add_ym3812(md);
}

void construct_arlingtn(MachineDescription& md) {
    construct_board(md, low_map, 16, 389);
    add_ym3812(md);
    // Swaps only the interface of the sound already added, keeping its tag and position.
    md.sounds[0].interface = &oki_6060;
}

void construct_peggle(MachineDescription& md) {
    construct_board(md, high_map, 18, 367);
    add_ym3812(md);
}

void construct_rimrockn(MachineDescription& md) {
    construct_board(md, low_map, 24, 375);
    // Overrides the 2 MHz given by construct_board, so it has to come after that call.
    md.cpus[MAIN_CPU].clock = 3'000'000;
    add_ym3812(md, sound_via_map);
}

void construct_ninclown(MachineDescription& md) {
    construct_board(md, low_map, 64, 423);
    // The slot is emptied and filled again in place, not removed, so the sound CPU keeps its
    // index. The low_map handed to construct_board above is thrown away with the rest of the
    // entry, and the type, clock, tag, map and interrupt must all be set anew.
    md.cpus[MAIN_CPU] = {};
    md.cpus[MAIN_CPU].cpu_type = CPU_M68000;
    md.cpus[MAIN_CPU].clock = 12'000'000;
    md.cpus[MAIN_CPU].tag = "main";
    md.cpus[MAIN_CPU].memory(ninclown_map).vblank_irq(generate_vblank_68000);
    md.machine_start_fn = machine_start_68000;
    // The 16-bit form matches ninclown_map, whose battery RAM row fills generic_nvram16_base and
    // not the byte pointer.
    md.nvram_fn = itech::battery_ram_handler<u16>;
    add_ym3812(md, sound_via_map);
}

// Only the parent set uses this board's own map. Its two clones swap in the YM2203 constructors
// for the low and high maps.
void construct_gtg2(MachineDescription& md) {
    construct_board(md, gtg2_map, 0, 255);
    add_ym3812(md, sound_via_map);
}

void construct_neckneck(MachineDescription& md) {
    construct_board(md, high_map, 8, 375);
    add_ym3812(md);
}

// Io must equal the I/O base of the map that the game's constructor chose, or the handlers would
// land on unrelated addresses.
template <u32 Io>
void init_sensor() {
    // Replaces the map's read of control port 2 with the byte the Z80 sent; reading it also tells
    // the Z80 that it may send again.
    install_mem_read_handler(MAIN_CPU, Io + 0x80, Io + 0x80, sensor_data_r);
    // This address lies inside the blitter's range, at offset 15, so its reads and writes are
    // taken away from the blitter. Register 7 and its bank bit stay reachable at offset 14.
    install_mem_read_handler(MAIN_CPU, Io + 0xcf, Io + 0xcf, sensor_control_r);
    install_mem_write_handler(MAIN_CPU, Io + 0xcf, Io + 0xcf, sensor_control_w);
}

// Rim Rockin' Basketball reads a fifth control, has a bank register of its own, and writes the
// blitter without the bank select of register 7.
void init_rimrockn() {
    // Five addresses in a row return ports 3 to 7: the four sticks, then the fifth port. The map's
    // own read of port 1 at 0x0160 is left as it was.
    install_mem_read_handler(MAIN_CPU, 0x0161, 0x0161, in_port_3_r);
    install_mem_read_handler(MAIN_CPU, 0x0162, 0x0162, in_port_4_r);
    install_mem_read_handler(MAIN_CPU, 0x0163, 0x0163, in_port_5_r);
    install_mem_read_handler(MAIN_CPU, 0x0164, 0x0164, in_port_6_r);
    install_mem_read_handler(MAIN_CPU, 0x0165, 0x0165, in_port_7_r);
    // In low_map a write here is ignored, so nothing else is displaced by the bank register.
    install_mem_write_handler(MAIN_CPU, 0x01a0, 0x01a0, rimrockn_bank_w);
    install_mem_write_handler(MAIN_CPU, 0x01c0, 0x01df, blitter_w);
}

// --- The controls -------------------------------------------------------------------------------

// Port 0: the switches, with the service switch on bit 7; bit 0 is the sound board's answer.
constexpr auto switches_port = port(unknown_switches<0x7e>(), service_switch(0x80));

// All inputs are active low: the port reads 0xff at rest, and 0xfe while the first coin switch is
// closed.
constexpr auto coins_port = port(
    active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
    active_low(0x08, IPT_START2), active_low(0x10, IPT_BUTTON1 | ipf_player(1)),
    active_low(0x20, IPT_BUTTON2 | ipf_player(1)), active_low(0x40, IPT_BUTTON1 | ipf_player(2)),
    active_low(0x80, IPT_BUTTON2 | ipf_player(2)));

constexpr auto buttons_port = port(active_low(0x01, IPT_BUTTON3 | ipf_player(1)),
                                   active_low(0x02, IPT_BUTTON3 | ipf_player(2)),
                                   active_low(0x04, IPT_SERVICE1), active_low(0xf8, IPT_UNUSED));

// One axis fills a whole port, so each player needs two ports. The list above them puts X before Y
// and player 1 before player 2, on ports 3 to 6.
constexpr auto trackball(u32 axis, int player) {
    return port(analog(0xff, axis | ipf_player(player), {.sensitivity = 25, .key_delta = 32}));
}

// The bowling and golf games: a trackball for each player.
constexpr auto trackball_ports =
    join(switches_port, coins_port, buttons_port, trackball(IPT_TRACK_X, 1),
         trackball(IPT_TRACK_Y, 1), trackball(IPT_TRACK_X, 2), trackball(IPT_TRACK_Y, 2));

constexpr auto dial(int player) {
    return port(analog(0xff, IPT_DIAL | ipf_player(player), {.sensitivity = 50, .key_delta = 16}));
}

// A port's place in the list is its number, the one that the in_port_N_r handlers read. The two
// unused ports at the end keep 5 and 6 present, since the maps read them on these boards too.
constexpr auto dial_ports =
    join(switches_port, coins_port, buttons_port, dial(1), dial(2),
         port(active_low(0xff, IPT_UNUSED)), port(active_low(0xff, IPT_UNUSED)));

// The directions fill the low four bits and the high four are unused, so a centred stick reads
// 0xff.
constexpr auto stick(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                active_low(0xf0, IPT_UNUSED));
}

constexpr auto joystick_ports =
    join(switches_port, coins_port, buttons_port, stick(1), stick(2),
         port(active_low(0xff, IPT_UNUSED)), port(active_low(0xff, IPT_UNUSED)));

// The sensor-ball games: the "Roll" button on port 2 bit 0, the ball's speeds across and forward
// on ports 3 and 4, its place across the lane on port 5. The program never reads port 2, whose
// address the sensor's data takes: only the ball's launch sees the button.
constexpr auto sensor_ports_list =
    join(switches_port, coins_port,
         port(active_low(0x01, IPT_BUTTON3 | ipf_player(1), "Roll"), active_low(0xfe, IPT_UNUSED)),
         port(analog(0xff, IPT_AD_STICK_X | ipf_player(1),
                     {.rest = 0, .min = 0x80, .max = 0x7f, .sensitivity = 25, .key_delta = 32})),
         port(analog(0xff, IPT_AD_STICK_Y | ipf_player(1),
                     {.rest = 0, .min = 0x80, .max = 0x7f, .sensitivity = 25, .key_delta = 32})),
         port(analog(0xff, IPT_PADDLE | ipf_player(1),
                     {.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 25, .key_delta = 32})),
         port(active_low(0xff, IPT_UNUSED)));

// Ninja Clowns' 68000 reads ports 0-2 alone, and where its players' sticks lie in them is not
// known: none is listed, and the game cannot be played.
constexpr auto ninclown_ports = join(switches_port, coins_port, buttons_port);

// Rim Rockin' Basketball has four players' sticks and a fifth control port.
constexpr auto rimrockn_ports = join(switches_port, coins_port, buttons_port, stick(1), stick(2),
                                     stick(3), stick(4), port(active_low(0xff, IPT_UNUSED)));

// --- The ROMs -----------------------------------------------------------------------------------

// Each 48 KB bank of program is 16 KB of its own at 0x4000 (0x10000, ...) and the common 32 KB
// behind it.
template <int Banks>
constexpr auto program_roms() {
    RomRows<2 + 2 * Banks> rows;
    // The first 0x4000 bytes belong to no bank and keep bank 0 at the same offsets as its CPU
    // addresses. Two banks need 0x1c000 bytes and four need 0x34000.
    rows.append(rom_region(REGION_TYPE_CPU1, 0x4000 + 0xc000 * Banks));
    rows.append(rom_load("cpu1-1.bin", 0x8000, 0x8000));
    // The reloads repeat the file loaded just before, so they must stay directly behind the load
    // of the common ROM. They make addresses from 0x8000 up, vectors included, read the same in
    // any bank: with bank 1 chosen, 0xfffe maps to 0xfffe - 0x4000 + 0x10000 = 0x1bffe, the end of
    // the copy at 0x14000.
    for (int bank = 1; bank < Banks; ++bank)
        rows.append(rom_reload(0x14000 + 0xc000 * (bank - 1), 0x8000));
    // File numbers start at 2, after the common ROM. Bank 0 loads at 0x4000, bank 1 at 0x10000 and
    // bank 3 at 0x28000, each filling the 16 KB in front of its common copy.
    for (int bank = 0; bank < Banks; ++bank) {
        rows.append(rom_load(unknown_file_name(REGION_TYPE_CPU1, 2 + bank),
                             bank == 0 ? 0x4000 : 0x10000 + 0xc000 * (bank - 1), 0x4000));
    }
    return rows;
}

// The sound program's 32 KB go to 0x8000, where both kinds of sound map show ROM. The graphics
// length is a parameter because the larger games carry twice the 0x80000 bytes of the others.
constexpr auto board_roms(u32 grom_length) {
    return join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x8000, 0x8000),
                unnamed_image(REGION_TYPE_GFX1, grom_length),
                unnamed_image(REGION_TYPE_SOUND1, 0x40000, REGIONFLAG_SOUND_ONLY));
}

constexpr auto itech8_roms = join(program_roms<2>(), board_roms(0x80000));
constexpr auto rimrockn_roms = join(program_roms<4>(), board_roms(0x100000));
// The sensor CPU's 2 KB image is repeated four times over the first 8 KB. The third CPU region
// goes with the CPU that add_sensor appends.
constexpr auto slikshot_roms =
    join(itech8_roms, rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("cpu3.bin", 0, 0x800),
         rom_reload(0x800, 0x800), rom_reload(0x1000, 0x800), rom_reload(0x1800, 0x800));
// The two files supply alternate bytes of the 68000's words. ninclown_map lays RAM over the first
// 0x4000 bytes and shows ROM from there on.
constexpr auto ninclown_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x80000),
         rom_interleaved(0x00000, 0x40000, {"cpu1-1.bin", "cpu1-2.bin"}), board_roms(0x100000));

// --- The games ----------------------------------------------------------------------------------

constexpr const char* maker = "Incredible Technologies";

// Records that clones refer to are named on their own ahead of games[], because clone_of takes the
// parent record as an argument.
constexpr GameRecord wfortune{"wfortune",         "",          "????",
                              "Wheel Of Fortune", maker,       construct_low_ym2203,
                              dial_ports,         itech8_roms, ORIENT_ROT0};
// init_rimrockn uses fixed addresses from 0x0161 to 0x01df, so this record has to keep a
// constructor built on low_map.
constexpr GameRecord rimrockn{"rimrockn",     "",
                              "????",         "Rim Rockin' Basketball",
                              maker,          construct_rimrockn,
                              rimrockn_ports, rimrockn_roms,
                              ORIENT_ROT0,    init_rimrockn};
// The 0x0100 here must agree with the low map that construct_slikshot picks.
constexpr GameRecord slikshot{"slikshot",
                              "",
                              "????",
                              "Slick Shot",
                              maker,
                              construct_slikshot,
                              sensor_ports_list,
                              slikshot_roms,
                              ORIENT_ROT90,
                              init_sensor<0x0100>};
// The trackball clone changes the port list alone and keeps this record's board and ROM layout.
constexpr GameRecord peggle{"peggle",       "",          "????",
                            "Peggle",       maker,       construct_peggle,
                            joystick_ports, itech8_roms, ORIENT_ROT90};
constexpr GameRecord gtg2{
    "gtg2",          "",          "????",     "Golden Tee Golf II", maker, construct_gtg2,
    trackball_ports, itech8_roms, ORIENT_ROT0};

// Clones state only what differs from their parent: the Golden Tee Golf II ones replace the
// construct function, which changes the address map and the sound chip while the controls and ROM
// layout stay.
constexpr GameRecord games[] = {
    wfortune,
    clone_of(wfortune, "wfortuna", "Wheel Of Fortune (alternate)"),
    {"stratab", "", "????", "Strata Bowling", maker, construct_low_ym2203, trackball_ports,
     itech8_roms, ORIENT_ROT270},
    {"sstrike", "", "????", "Super Strike Bowling", maker, construct_sstrike, sensor_ports_list,
     slikshot_roms, ORIENT_ROT270 | GAMEFLAG_NOT_WORKING, init_sensor<0x1100>},
    {"gtg", "", "????", "Golden Tee Golf", maker, construct_low_ym2203, trackball_ports,
     itech8_roms, ORIENT_ROT0},
    slikshot,
    clone_of(slikshot, "sliksh17", "Slick Shot (V1.7)"),
    {"hstennis", "", "????", "Hot Shots Tennis", maker, construct_hstennis, joystick_ports,
     itech8_roms, ORIENT_ROT90},
    {"arlingtn", "", "????", "Arlington Horse Racing", maker, construct_arlingtn, joystick_ports,
     itech8_roms, ORIENT_ROT0},
    peggle,
    clone_of(peggle, "pegglet", "Peggle (Trackball)", {.input_port_list = dial_ports}),
    rimrockn,
    clone_of(rimrockn, "rimrck20", "Rim Rockin' Basketball (V2.0)"),
    clone_of(rimrockn, "rimrck16", "Rim Rockin' Basketball (V1.6)"),
    clone_of(rimrockn, "rimrck12", "Rim Rockin' Basketball (V1.2)"),
    {"ninclown", "", "????", "Ninja Clowns", maker, construct_ninclown, ninclown_ports,
     ninclown_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
    gtg2,
    clone_of(gtg2, "gtg2t", "Golden Tee Golf II (low map board)",
             {.construct_fn = construct_low_ym2203}),
    clone_of(gtg2, "gtg2j", "Golden Tee Golf II (high map board)",
             {.construct_fn = construct_high_ym2203}),
    {"neckneck", "", "????", "Neck-n-Neck", maker, construct_neckneck, joystick_ports, itech8_roms,
     ORIENT_ROT0},
};

}  // namespace
}  // namespace itech8

// A const object at namespace scope is private to its file unless it is declared extern, so the
// keyword lets other files link to the table.
extern const GameTable itech8_games{itech8::games};

}  // namespace vesk
