// Atari Games' Hard Drivin' boards (1988-1993): a 68010 runs the game and owns the I/O (inputs,
// two analog converters, a 68681 DUART used as a timer, the EEPROM) and windows into the other
// processors: a TMS34010 that draws the picture (the GSP), on the cockpit boards a second one
// (the MSP), and a signal processor for the 3-D arithmetic, an ADSP-2100 or, on the DS III board,
// an ADSP-2105. Race Drivin' adds a DSK board of maths chips; S.T.U.N. Runner and Steel Talons
// have a JSA sound board.
#include "drivers/atari/harddriv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cpu/adsp2100/adsp2100.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {

// Plays the host side of a board with up to five processors: the 68010's handlers, its interrupt
// logic, and the machine, port and ROM tables of the games. This shared object holds the processor
// numbers, which find_processors fills in from the machine description, and a negative number
// marks a processor the board lacks. Interrupt sources set a flag and then call
// hd68k_update_interrupts, which works out one level from all of them. The init functions adapt
// the common 68010 map by installing handlers over it, so what a game finds at an address depends
// on both.
HarddrivWiring harddriv;

namespace {

constexpr int main_clock = 8'000'000;
constexpr int gsp_clock = 6'000'000;
constexpr int msp_clock = 6'250'000;
constexpr int adsp_clock = 8'000'000;
constexpr int ds3_clock = 12'000'000;

// The DUART's counter counts at 2,304,000 Hz.
constexpr double duart_clock_period = 1.0 / 2'304'000;
// Marks the counter as stopped. Reading the stop register in this state gives the full count
// 0xffff.
constexpr double duart_idle = TIMER_NEVER;

// The five interrupt flags hold 0 or 1 and are combined in hd68k_update_interrupts; whoever
// changes one has to call it afterwards. The other fields hold the DUART's registers and the
// latched converter results.
struct {
    u8 timer_int = 0;  // level 5
    u8 gsp_int = 0;    // level 3
    u8 msp_int = 0;    // level 1
    u8 adsp_int = 0;   // level 2
    u8 duart_int = 0;  // level 6
    // Writes and reads have separate arrays because the same register number means different
    // things in the two directions: register 5 is the interrupt mask when written and the
    // interrupt status when read.
    u8 duart_write[16] = {};
    u8 duart_read[16] = {};
    u8 duart_output_port = 0;
    u8 wr0_latch[2] = {};  // the EEPROM's write-enable pair, latches 4 and 5
    // Kept whole so that a byte write can be merged with the other half before the bits are
    // decoded.
    u16 adc_control = 0;
    u8 adc8_select = 0;
    // Sampled when the conversion is started, so it does not follow the input until the next
    // start.
    u8 adc8_data = 0;
    u8 adc12_select = 0;
    // Chooses which part of adc12_data the read handler shows: 0 for the low eight bits, 1 for the
    // upper four.
    u8 adc12_byte = 0;
    u16 adc12_data = 0;
} board;

// Made in harddriv_machine_start, which has to run before the DUART is touched or the machine is
// reset.
Timer* duart_timer = nullptr;

// --- Interrupts ---------------------------------------------------------------------------------

void update_duart_int() {
    // An interrupt needs both its status bit and its mask bit: status 0x08 with mask 0x08 raises
    // level 6, with mask 0x00 it does not. The comparison brings the result down to 0 or 1.
    board.duart_int = (board.duart_read[5] & board.duart_write[5]) != 0;
    hd68k_update_interrupts();
}

// Driven by the timed interrupt set up in add_main_cpu. The request stays up until the program
// writes to 0x60c000.
void hd68k_irq_gen() {
    board.timer_int = 1;
    hd68k_update_interrupts();
}

// Any write in the range acknowledges the timer; address and data do not matter.
void hd68k_irq_ack_w(u32, u16, u16) {
    board.timer_int = 0;
    hd68k_update_interrupts();
}

// The vertical blank raises the services' video state, which no level takes.
void hd68k_vblank_gen() { atarisvc_video_int_raise(); }

// --- Inputs and converters ----------------------------------------------------------------------

u16 hd68k_port0_r(u32, u16) {
    // Bit 1 rests at 1 and goes to 0 during the horizontal blank.
    u16 value = u16(input_port_read(0));
    if (atarisvc_get_hblank()) value ^= 0x0002;
    // Inverts bits 3 and 4, which are declared active high and so rest at 0; the program sees them
    // as 1.
    return u16(value ^ 0x0018);
}

u16 hd68k_adc8_r(u32, u16) { return board.adc8_data; }

u16 hd68k_adc12_r(u32, u16) {
    // A result of 0xab0 reads as 0xb0 with the selector at 0 and as 0x0a with it at 1.
    return board.adc12_byte ? u16(bits(board.adc12_data, 8, 4)) : u16(board.adc12_data & 0xff);
}

// Bits 0-3 run the 8-bit converter and bits 4-7 the 12-bit one. Writing 0x49 starts both: channel
// 1 of the first reads port 3, channel 0 of the second reads port 10, and the low part is
// selected. A write without a start bit keeps the old results, so the program can switch parts
// with bit 7 and read the same sample twice.
void hd68k_adc_control_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.adc_control, data, mem_mask);
    if (bit(board.adc_control, 3)) {
        board.adc8_select = u8(bits(board.adc_control, 0, 3));
        board.adc8_data = u8(input_port_read(board.adc8_select + 2));
    }
    if (bit(board.adc_control, 6)) {
        board.adc12_select = u8(bits(board.adc_control, 4, 2));
        // Widens the 8-bit input to the 12-bit range: 0x80 becomes 0x800 and 0xff becomes 0xff0,
        // so the lowest four bits are always 0.
        board.adc12_data = u16((input_port_read(board.adc12_select + 10) & 0xff) * 16);
    }
    board.adc12_byte = u8(bit(board.adc_control, 7));
}

// The read itself is the command, and the value returned means nothing. It is installed over
// 0x604000-0x607fff on the boards with a JSA, where writes to that range still go to the latches.
u16 hd68k_sound_reset_r(u32, u16) {
    atarijsa_reset();
    return 0xffff;
}

// --- Latches ------------------------------------------------------------------------------------

// The word offset's bits 0-2 choose the latch and bit 3 is its value; the data is not used.
void hd68k_wr0_w(u32 offset, u16, u16) {
    // Word offset 4 clears latch 4 and word offset 13 (binary 1101) sets latch 5; these two writes
    // together open the EEPROM.
    const int value = int(bit(offset, 3));
    switch (offset & 7) {
    case 0:
    case 1: board_led_set(offset & 7, value); break;
    case 3: error_log_printf("Write to LC2(%d)\n", value); break;
    case 4:
    case 5: board.wr0_latch[(offset & 7) - 4] = u8(value); break;
    case 6:
        error_log_printf("Write to /GSPRES(%d)\n", value);
        // A latch value of 1 lets the processor run and 0 holds it in reset. The index test covers
        // boards without that processor, where the write is just logged.
        if (harddriv.gsp >= 0) cpu_drive_reset_line(harddriv.gsp, value ? LINE_CLEAR : LINE_ASSERT);
        break;
    case 7:
        error_log_printf("Write to /MSPRES(%d)\n", value);
        if (harddriv.msp >= 0) cpu_drive_reset_line(harddriv.msp, value ? LINE_CLEAR : LINE_ASSERT);
        break;
    default: break;
    }
}

// The sound board's latches, on the boards that run without it.
void hd68k_nwr_w(u32 offset, u16 data, u16) {
    // One bit for each offset that is accepted without a log line; 0, 5, 8 and 13 are the ones
    // below 16 that are logged.
    constexpr u32 quiet = 1u << 1 | 1u << 2 | 1u << 3 | 1u << 4 | 1u << 6 | 1u << 7 | 1u << 9 |
                          1u << 10 | 1u << 11 | 1u << 12 | 1u << 14 | 1u << 15;
    // The range test stands first so that an offset of 16 or more is logged without being looked
    // up in the mask.
    if (offset >= 16 || !bit(quiet, offset)) error_log_printf("/WR1(%04X)=%02X\n", offset, data);
}

// Has no effect beyond the log, and offset 0 is passed over in silence. The same goes for
// hd68k_wr2_w.
void hd68k_wr1_w(u32 offset, u16 data, u16) {
    if (offset != 0) error_log_printf("/WR1(%04X)=%02X\n", offset, data);
}

void hd68k_wr2_w(u32 offset, u16 data, u16) {
    if (offset != 0) error_log_printf("/WR2(%04X)=%02X\n", offset, data);
}

// --- The EEPROM ---------------------------------------------------------------------------------

u16 hd68k_eeprom_r(u32 offset, u16) { return atarisvc_eeprom[offset]; }

// A write counts only with latch 4 at 0 and latch 5 at 1. As both latches start at 0, the chip is
// closed until the program sets latch 5. A refused write is dropped without notice.
void hd68k_eeprom_w(u32 offset, u16 data, u16 mem_mask) {
    if (board.wr0_latch[0] == 0 && board.wr0_latch[1] == 1) {
        combine_data(atarisvc_eeprom[offset], data, mem_mask);
    }
}

// A blank chip of 2048 words, in word form.
constexpr u16 blank_eeprom[] = {0x0001, 0xff00, 0xff00, 0xff00, 0xff00, 0xff00,
                                0xff00, 0xff00, 0xff00, 0x0800, 0x0000};

// --- The host windows into the TMS34010s --------------------------------------------------------

int host_register(u32 offset) { return int(((offset >> 1) ^ 1) & 3); }

// The register number is the word offset halved with its lowest bit inverted: offsets 0-1 reach
// register 1, 2-3 register 0, 4-5 register 3 and 6-7 register 2. The pattern repeats through the
// window. A board without the processor reads all ones.
u16 hd68k_gsp_io_r(u32 offset, u16) {
    return harddriv.gsp >= 0 ? tms34010_host_control_r(harddriv.gsp, host_register(offset))
                             : 0xffff;
}

void hd68k_gsp_io_w(u32 offset, u16 data, u16) {
    if (harddriv.gsp >= 0) tms34010_host_control_w(harddriv.gsp, host_register(offset), data);
}

// Works as the GSP's window does. The S.T.U.N. Runner machine has no second TMS34010, so there
// reads give 0xffff and writes are ignored.
u16 hd68k_msp_io_r(u32 offset, u16) {
    return harddriv.msp >= 0 ? tms34010_host_control_r(harddriv.msp, host_register(offset))
                             : 0xffff;
}

void hd68k_msp_io_w(u32 offset, u16 data, u16) {
    if (harddriv.msp >= 0) tms34010_host_control_w(harddriv.msp, host_register(offset), data);
}

// --- The DUART: only its counter is used, as a timer
// ----------------------------------------------

void check_duart_clock_mode() {
    // The clock mode sits in bits 4-6 of register 4. The periods are computed for mode 3, so
    // another setting is reported in the log but does not change the timing.
    const int mode = int(bits(board.duart_write[4], 4, 3));
    if (mode != 3) error_log_printf("DUART: unsupported clock mode %d\n", mode);
}

// The counter does not stop at zero: it goes round through the full 0x10000 counts, about 28.4 ms,
// until a read of register 15 stops it. The status bit is set just when the mask has bit 3.
void hd68k_duart_callback(int) {
    error_log_printf("DUART timer fired\n");
    if (bit(board.duart_write[5], 3)) {
        error_log_printf("DUART interrupt generated\n");
        board.duart_read[5] |= 0x08;
        update_duart_int();
    }
    check_duart_clock_mode();
    timer_arm(duart_timer, 0x10000 * duart_clock_period);
}

// Reading registers 14 and 15 are commands, which start and stop the counter and return 0.
// Registers 0 and 8 give back what was last written, and the others return the read-side array.
u8 duart_read_byte(u32 offset) {
    switch (offset) {
    case 0x00:
    case 0x08: return board.duart_write[offset];
    case 0x0e: {
        // Registers 6 and 7 hold the high and low byte of the start count. With 0x09 and 0x00 that
        // is 2304 counts, or exactly 1 ms.
        const double period =
            (board.duart_write[6] << 8 | board.duart_write[7]) * duart_clock_period;
        timer_arm(duart_timer, period);
        error_log_printf("DUART timer started (period=%f)\n", period);
        check_duart_clock_mode();
        return 0x00;
    }
    case 0x0f: {
        // Turns the time left back into counts, so the program sees how far the counter had got.
        const double remaining = timer_remaining(duart_timer) / duart_clock_period;
        // The limit is tested before rounding, since a stopped timer has a remaining time far too
        // large for the conversion; it yields 0xffff.
        const u32 count = remaining < 65536.0 ? u32(std::lround(remaining)) : 0xffff;
        timer_arm(duart_timer, duart_idle);
        // The count is left in read registers 6 and 7, where the program fetches it with two
        // ordinary reads. A count of 0x0480 is stored as 0x04 and 0x80.
        board.duart_read[6] = u8(count >> 8);
        board.duart_read[7] = u8(count);
        error_log_printf("DUART timer stopped (final count=%04X)\n", count);
        // Stopping the counter also clears its status bit, and the update that follows lowers
        // level 6. This is how the program acknowledges the interrupt.
        board.duart_read[5] &= ~0x08;
        update_duart_int();
        return 0x00;
    }
    default: return board.duart_read[offset & 15];
    }
}

// The chip is wired to the upper half of the data bus, so its byte is shifted up and the lower
// half reads as ones.
u16 hd68k_duart_r(u32 offset, u16) { return u16(duart_read_byte(offset & 15) << 8 | 0xff); }

// Only writes that include the upper byte reach the chip; others are logged. Registers 14 and 15
// set and clear output bits by mask: with 0x05 in force, writing 0x04 to register 15 leaves 0x01.
void hd68k_duart_w(u32 offset, u16 data, u16 mem_mask) {
    offset &= 15;
    if (accessing_high_byte(mem_mask)) {
        const u8 value = high_byte(data);
        board.duart_write[offset] = value;
        if (offset == 0x0e) board.duart_output_port |= value;
        if (offset == 0x0f) board.duart_output_port &= ~value;
        error_log_printf("DUART write %02X @ %02X\n", value, offset);
    } else {
        error_log_printf("Unexpected DUART write %02X @ %02X\n", data, offset);
    }
}

// --- The 68010's map ----------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> hd68k_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,      HANDLER_ROM},
    {0x604000, 0x607fff, {},               hd68k_wr0_w},
    {0x608000, 0x60bfff, {},               HANDLER_NOP},
    {0x60c000, 0x60ffff, {},               hd68k_irq_ack_w},
    {0xa00000, 0xa7ffff, {},               hd68k_nwr_w},
    {0xa80000, 0xafffff, in_port_1_word_r, hd68k_wr1_w},
    {0xb00000, 0xb7ffff, hd68k_adc8_r,     hd68k_wr2_w},
    {0xb80000, 0xbfffff, hd68k_adc12_r,    hd68k_adc_control_w},
    {0xc00000, 0xc03fff, hd68k_gsp_io_r,   hd68k_gsp_io_w},
    {0xc04000, 0xc07fff, hd68k_msp_io_r,   hd68k_msp_io_w},
    {0xff0000, 0xff001f, hd68k_duart_r,    hd68k_duart_w},
    {0xff4000, 0xff4fff, hd68k_eeprom_r,   {hd68k_eeprom_w, &atarisvc_eeprom}},
    {0xff8000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};
// clang-format on

// --- Racing's banked ROM window -----------------------------------------------------------------

// Four banks of 16K words at 0x0e0000; the device that picks one is not known, so the first
// stays selected and writes are dropped.
struct {
    u8 bank = 0;
} rom_window;

// A bank is 0x8000 bytes, so bank 1 would begin at 0x0e8000. The offset is cut to 14 bits, which
// makes the chosen bank appear four times in the window: word offset 0x4001 in bank 0 reads the
// word at 0x0e0002.
u16 hd68k_banked_rom_r(u32 offset, u16) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
    const u32 at = 0x0e0000 + (u32(rom_window.bank & 3) * 0x4000 + (offset & 0x3fff)) * 2;
    // A region too short to hold the word reads as 0. The copy below takes the two bytes as they
    // are stored, with no demand on their alignment.
    if (at + 2 > rom.size()) return 0;
    u16 word = 0;
    std::memcpy(&word, &rom[at], 2);
    return word;
}

void hd68k_banked_rom_w(u32, u16, u16) {}

// Goes over the last 0x20000 bytes of the first megabyte, which the common map treats as plain
// program ROM.
void install_banked_rom() {
    install_mem_read16_handler(0, 0x0e0000, 0x0fffff, hd68k_banked_rom_r);
    install_mem_write16_handler(0, 0x0e0000, 0x0fffff, hd68k_banked_rom_w);
}

// --- Machine start and reset --------------------------------------------------------------------

void find_processors() {
    // All numbers return to -1 first, so a processor that this machine lacks cannot keep a number
    // from an earlier search.
    harddriv.gsp = harddriv.msp = harddriv.adsp = harddriv.jsa = -1;
    const std::span<const CpuSlot> cpus = Machine->mdesc->used_cpus();
    // Slot 0 is the 68010, which all the machines add first.
    for (int cpu = 1; cpu < int(cpus.size()); ++cpu) {
        switch (cpus[size_t(cpu)].type()) {
        // The conditional picks the variable to assign to: the first TMS34010 found becomes the
        // GSP and the second the MSP. The machine functions must therefore add the GSP ahead of
        // the MSP.
        case CPU_TMS34010: (harddriv.gsp < 0 ? harddriv.gsp : harddriv.msp) = cpu; break;
        case CPU_ADSP2100:
        case CPU_ADSP2105: harddriv.adsp = cpu; break;
        case CPU_M6502: harddriv.jsa = cpu; break;
        default: break;
        }
    }
}

// The DUART timer is created and the processors are numbered here, ahead of hdadsp_start, so both
// are ready when that runs. Two state groups are registered, one for the board and one for the ROM
// window.
void harddriv_machine_start() {
    atarisvc_start();
    start_state("harddriv", board, board.timer_int, board.gsp_int, board.msp_int, board.adsp_int,
                board.duart_int, board.duart_write, board.duart_read, board.duart_output_port,
                board.wr0_latch, board.adc_control, board.adc8_select, board.adc8_data,
                board.adc12_select, board.adc12_byte, board.adc12_data);
    start_state("harddriv_rom", rom_window, rom_window.bank);
    duart_timer = board_timer("harddriv", "duart", hd68k_duart_callback);
    find_processors();
    hdadsp_start();
}

void harddriv_machine_reset() {
    atarisvc_eeprom_reset();
    rom_window.bank = 0;
    // Registers the function that works out the level, so that the shared services call this
    // board's priorities.
    atarisvc_interrupt_reset(hd68k_update_interrupts);
    find_processors();
    if (harddriv.jsa >= 0) atarijsa_reset();
    harddriv_video_reset();
    hdadsp_reset();
    // Cleared after the video and ADSP resets, so a request raised during either of them does not
    // outlast the reset.
    board.timer_int = board.gsp_int = board.msp_int = board.adsp_int = board.duart_int = 0;
    std::fill(std::begin(board.duart_write), std::end(board.duart_write), 0);
    std::fill(std::begin(board.duart_read), std::end(board.duart_read), 0);
    board.duart_output_port = 0;
    timer_arm(duart_timer, duart_idle);
    // The flags above were changed directly, so the 68010's level has to be worked out once more.
    hd68k_update_interrupts();
}

// --- The machines -------------------------------------------------------------------------------

void add_main_cpu(MachineDescription& md) {
    // Must be called before any other processor is added: the handler installs and find_processors
    // count on the 68010 being number 0. The timed interrupt feeds level 5, the vertical blank
    // feeds none.
    mdesc_add_cpu(md, "main", CPU_M68010, main_clock)
        ->memory(hd68k_map)
        .vblank_irq(hd68k_vblank_gen)
        .timed_irq(hd68k_irq_gen, 244);
}

// The map is passed in because the cockpit board and the multisync boards lay out the GSP's memory
// differently.
void add_gsp(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "gsp", CPU_TMS34010, gsp_clock)->memory(map).configuration(&hdgsp_config);
}

void add_msp(MachineDescription& md) {
    mdesc_add_cpu(md, "msp", CPU_TMS34010, msp_clock)
        ->memory(hdmsp_map)
        .configuration(&hdmsp_config);
}

// Holds what the four machine functions have in common. The screen size is left out, as it
// differs, and each caller sets it afterwards.
void set_board_timing(MachineDescription& md) {
    md.slices_per_frame = 10;
    md.machine_start_fn = harddriv_machine_start;
    md.machine_reset_fn = harddriv_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, harddriv_video_start, harddriv_video_update);
    md.video_eof_fn = harddriv_video_eof;
}

// Processors come out as GSP 1, MSP 2 and ADSP 3. Race Drivin' uses this machine as well and adds
// its DSK board in its init function.
void harddriv_machine(MachineDescription& md) {
    add_main_cpu(md);
    add_gsp(md, hdgsp_standard_map);
    add_msp(md);
    mdesc_add_cpu(md, "adsp", CPU_ADSP2100, adsp_clock)->memory(hdadsp_map);
    set_board_timing(md);
    mdesc_set_screen(md, 512, 384, {0, 511, 0, 383});
}

// Builds the cockpit machine and then replaces two things, the GSP's memory map and the screen
// size. The processor is looked up by the name given in add_gsp.
void harddrvc_machine(MachineDescription& md) {
    harddriv_machine(md);
    mdesc_find_cpu(md, "gsp")->memory(hdgsp_multisync_map);
    mdesc_set_screen(md, 512, 288, {0, 511, 0, 287});
}

// Without an MSP the processors number GSP 1 and ADSP 2, which leaves 3 for the sound board's
// 6502. The init function passes that number as a constant, so adding a processor here means
// changing it there.
void stunrun_machine(MachineDescription& md) {
    add_main_cpu(md);
    add_gsp(md, hdgsp_multisync_map);
    mdesc_add_cpu(md, "adsp", CPU_ADSP2100, adsp_clock)->memory(hdadsp_map);
    set_board_timing(md);
    mdesc_set_screen(md, 512, 240, {0, 511, 0, 239});
    jsa_ii_config(md);
}

// With an MSP present the sound board's 6502 becomes processor 4, the number that init_steeltal
// and init_hdrivair pass on.
void steeltal_machine(MachineDescription& md) {
    add_main_cpu(md);
    add_gsp(md, hdgsp_multisync_map);
    add_msp(md);
    mdesc_add_cpu(md, "adsp", CPU_ADSP2105, ds3_clock)->memory(hdds3_map);
    set_board_timing(md);
    mdesc_set_screen(md, 512, 288, {0, 511, 0, 287});
    jsa_iii_config(md);
}

// --- What each game's init installs -------------------------------------------------------------

// The sample ROMs of the boards without sound hold their 16-bit words one bit to the left.
void shift_sound_words() {
    // Shifts each word right by one, so 0x2468 becomes 0x1234. It works in place, and a second run
    // would shift the samples again, so an init function calls it once. An odd byte at the end
    // would be left as it is.
    const std::span<u8> sound = region_bytes(REGION_TYPE_SOUND1);
    for (size_t i = 0; i + 2 <= sound.size(); i += 2) {
        u16 word = 0;
        std::memcpy(&word, &sound[i], 2);
        word >>= 1;
        std::memcpy(&sound[i], &word, 2);
    }
}

// The boards with a sound board answer at 0x600000 through its latches.
void install_sound_board_latches() {
    // The sound latches take over 0x600000, where the cockpit boards have their first input port.
    // That port moves to 0x60c000 for reads, while writes there still acknowledge the timer.
    install_mem_read16_handler(0, 0x600000, 0x600001, atarisvc_sound_upper_r);
    install_mem_write16_handler(0, 0x600000, 0x600001, atarisvc_sound_upper_w);
    install_mem_read16_handler(0, 0x60c000, 0x60c001, hd68k_port0_r);
}

// The common part for the boards with the multisync video: it sets the flag, chooses the EEPROM's
// default contents and puts the sound latches in place. The games' own installs follow it.
void init_multisync(bool cockpit_eeprom) {
    harddriv.multisync = 1;
    atarisvc_eeprom_default =
        cockpit_eeprom ? std::span<const u16>(blank_eeprom) : std::span<const u16>{};
    install_sound_board_latches();
}

// The cockpit counterpart of init_multisync: it clears the flag, supplies the blank EEPROM image
// and answers the first input port at 0x600000.
void init_cockpit() {
    harddriv.multisync = 0;
    atarisvc_eeprom_default = blank_eeprom;
    install_mem_read16_handler(0, 0x600000, 0x600001, hd68k_port0_r);
    install_mem_write16_handler(harddriv.gsp, 0x400000, 0x40ffff, hdgsp_vram_1bpp_w);
}

// Beyond the cockpit setup it gives the GSP, the MSP and the ADSP their speedups, and turns the
// sample words into their normal position.
void init_harddriv() {
    init_cockpit();
    hdadsp_install_windows();
    hdgsp_install_speedups(0xffc00f10);
    hdmsp_install_speedups();
    hdadsp_install_speedups(0x139);
    shift_sound_words();
}

void init_harddrvc() {
    init_multisync(false);
    hdadsp_install_windows();
    shift_sound_words();
}

// The sound reset read goes over the latch range 0x604000. In the JSA call 3 is the 6502's
// processor number and 14 the port with the coins, which is the last one in stunrun_ports.
void init_stunrun() {
    init_multisync(false);
    install_mem_read16_handler(0, 0x604000, 0x607fff, hd68k_sound_reset_r);
    hdadsp_install_windows();
    atarijsa_init(3, 14, 0, 0x0020);
    atarisvc_init_6502_speedup(3, 0x4159, 0x4171);
    hdgsp_install_speedups(0xfff41070);
    hdadsp_install_speedups(0x147);
}

// Race Drivin' is the Hard Drivin' cockpit plus the DSK board and the ROM window. The speedups of
// init_harddriv are not installed, as their addresses belong to that program.
void init_racedriv() {
    init_cockpit();
    hdadsp_install_windows();
    hddsk_install();
    install_banked_rom();
    shift_sound_words();
}

// The same additions as in init_racedriv, on top of the multisync setup.
void init_racedrvc() {
    init_multisync(false);
    hdadsp_install_windows();
    hddsk_install();
    install_banked_rom();
    shift_sound_words();
}

// Uses the DS III windows in place of the ADSP-2100 ones, to match the ADSP-2105 in
// steeltal_machine. The sound board's 6502 is processor 4 here, one higher than on S.T.U.N.
// Runner, because this machine has an MSP.
void init_steeltal() {
    init_multisync(false);
    install_mem_read16_handler(0, 0x604000, 0x607fff, hd68k_sound_reset_r);
    hdds3_install_windows();
    install_banked_rom();
    atarijsa3_init_adpcm(REGION_TYPE_SOUND1);
    atarijsa_init(4, 14, 0, 0x0020);
}

// The prototypes have the JSA III board of Steel Talons' machine, which is set up as there.
void init_hdrivair() {
    init_multisync(false);
    hdadsp_install_windows();
    atarijsa_init(4, 14, 0, 0x0020);
}

// --- Inputs -------------------------------------------------------------------------------------

// Bits 8-15 are spare: 0 on Hard Drivin' and S.T.U.N. Runner, 1 on the others.
template <Active Spare>
constexpr auto system_port = port(active_low(0x0003, IPT_UNUSED), active_low(0x0004, IPT_VBLANK),
                                  active_high(0x0018, IPT_UNUSED), service_mode(0x0020),
                                  active_low(0x0040, IPT_COIN2), active_low(0x0080, IPT_COIN1),
                                  input_bit(Spare, 0xff00, IPT_UNUSED));

// Gives no resting value, unlike the range below, which rests at 0x80 in the middle of its travel.
constexpr AnalogRange pedal_range{.min = 0x00, .max = 0xff, .sensitivity = 25, .key_delta = 10};
constexpr AnalogRange centred_range{
    .rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 25, .key_delta = 10};

// Idle value 0x80: bit 7 rests high and the other seven rest low.
constexpr auto spare_0x80 = port(active_low(0x80, IPT_UNUSED), active_high(0x7f, IPT_UNUSED));
constexpr auto spare_0xff = port(active_low(0xff, IPT_UNUSED));

// Supplies ports 2-13 in the order hd68k_adc_control_w counts them: eight for the 8-bit converter,
// then four for the 12-bit one. The two pedals are channels 0 and 1 of the first, the wheel and
// the reversed pedal channels 0 and 1 of the second. The spare value is a parameter because the
// games idle differently.
constexpr auto driving_controls(const auto& spare) {
    return join(port(analog(0xff, IPT_PEDAL | ipf_player(1), pedal_range)),
                port(analog(0xff, IPT_PEDAL | ipf_player(3), pedal_range)), spare, spare, spare,
                spare, spare, spare, port(analog(0xff, IPT_PADDLE | ipf_player(1), centred_range)),
                port(analog(0xff, IPT_PEDAL | ipf_player(2) | IPF_REVERSE, pedal_range)),
                spare_0xff, spare_0xff);
}

// Also twelve ports, so that what follows lands on port 14. The stick's x and y are channels 0 and
// 2 of the 8-bit converter.
constexpr auto flying_controls =
    join(port(analog(0xff, IPT_AD_STICK_X | ipf_player(1), centred_range)), spare_0xff,
         port(analog(0xff, IPT_AD_STICK_Y | ipf_player(1), centred_range)), spare_0xff, spare_0xff,
         spare_0xff, spare_0xff, spare_0xff, spare_0xff, spare_0xff, spare_0xff, spare_0xff);

// Becomes port 1, which the 68010 reads as a word at 0xa80000.
constexpr auto start_and_abort =
    port(active_low(0x0001, IPT_START1), active_low(0x0002, IPT_BUTTON2 | ipf_player(1)),
         active_low(0xfffc, IPT_UNUSED));

constexpr auto harddriv_ports =
    join(system_port<Active::high>, start_and_abort, driving_controls(spare_0x80));

constexpr auto racedriv_ports =
    join(system_port<Active::low>, start_and_abort, driving_controls(spare_0xff));

// The last entry is port 14, handed to the sound board in init_stunrun. Its coins are active high,
// while those in the system port are active low.
constexpr auto stunrun_ports =
    join(system_port<Active::high>,
         port(active_low(0x0001, IPT_BUTTON1 | ipf_player(1)),
              active_low(0x0002, IPT_BUTTON2 | ipf_player(1)), active_low(0x0004, IPT_START1),
              active_low(0xfff8, IPT_UNUSED)),
         flying_controls,
         port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
              active_high(0x04, IPT_COIN3), active_high(0x38, IPT_UNUSED),
              active_low(0x40, IPT_UNUSED), active_high(0x80, IPT_UNUSED)));

// Port 14 differs from S.T.U.N. Runner's: coins 1 and 2 change places, bit 2 is the tilt switch
// and bit 3 a service switch.
constexpr auto steeltal_ports = join(
    system_port<Active::low>,
    port(buttons(1, {0x0001, 0x0002, 0x0004}), active_low(0xfff8, IPT_UNUSED)), flying_controls,
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1), active_high(0x04, IPT_TILT),
         service_switch(0x08, Active::high), active_high(0xf0, IPT_UNUSED)));

constexpr auto hdrivair_ports = join(system_port<Active::low>, start_and_abort, flying_controls);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr u32 word_region = REGIONFLAG_16BIT | REGIONFLAG_BIG_ENDIAN;

// Sample ROMs on the even bytes of a 16-bit region.
constexpr auto even_bytes(const char* name, u32 offset) {
    // A file of 0x10000 bytes spreads over 0x20000 addresses, which is why the offsets used with
    // it go up in steps of 0x20000.
    return rom_load(name, offset, 0x10000, every_other_byte);
}

// Each program pair covers 0x20000 bytes, with nothing loaded between 0x040000 and 0x09ffff.
// Several processor regions are declared without a file, which keeps the later regions under their
// own numbers.
constexpr auto harddriv_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x200000),
    rom_interleaved(0x000000, 0x10000, {"hd_200.r", "hd_210.r"}),
    rom_interleaved(0x020000, 0x10000, {"hd_200.s", "hd_210.s"}),
    rom_interleaved(0x0a0000, 0x10000, {"hd_200.w", "hd_210.w"}),
    rom_interleaved(0x0c0000, 0x10000, {"hd_200.x", "hd_210.x"}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_region(REGION_TYPE_CPU4, 0x20000), rom_region(REGION_TYPE_CPU5, 0x20000),
    rom_interleaved(0x00000, 0x8000, {"hd_s.70n", "hd_s.45n"}),
    rom_region(REGION_TYPE_CPU6, 0x10000), rom_region(REGION_TYPE_USER1, 0x60000, word_region),
    rom_interleaved(0x00000, 0x10000, {"hd_dsp.10h", "hd_dsp.10k"}),
    rom_interleaved(0x20000, 0x10000, {"hd_dsp.10j", "hd_dsp.10l"}),
    rom_region(REGION_TYPE_USER2, 0x8000), rom_region(REGION_TYPE_SOUND1, 0x80000, word_region),
    even_bytes("hd_s.65a", 0x00000), even_bytes("hd_s.55a", 0x20000),
    even_bytes("hd_s.45a", 0x40000), even_bytes("hd_s.30a", 0x60000));

// The DSP files and three of the four sample files are the cockpit set's; the third sample file is
// replaced.
constexpr auto harddrvc_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x200000),
         rom_interleaved(0x000000, 0x10000, {"068-2102.00r", "068-2101.10r"}),
         rom_interleaved(0x020000, 0x10000, {"068-2104.00s", "068-2103.10s"}),
         rom_interleaved(0x0a0000, 0x10000, {"068-1112.00w", "068-1111.10w"}),
         rom_interleaved(0x0c0000, 0x10000, {"068-1114.00x", "068-1113.10x"}),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_region(REGION_TYPE_CPU4, 0x20000), rom_region(REGION_TYPE_CPU5, 0x10000),
         rom_region(REGION_TYPE_CPU6, 0x50000),
         rom_interleaved(0x00000, 0x8000, {"052-3122.70n", "052-3121.45n"}),
         rom_region(REGION_TYPE_CPU7, 0x10000), rom_region(REGION_TYPE_USER1, 0x60000, word_region),
         rom_interleaved(0x00000, 0x10000, {"hd_dsp.10h", "hd_dsp.10k"}),
         rom_interleaved(0x20000, 0x10000, {"hd_dsp.10j", "hd_dsp.10l"}),
         rom_region(REGION_TYPE_USER2, 0x8000), rom_region(REGION_TYPE_USER3, 0x20000, word_region),
         rom_region(REGION_TYPE_SOUND1, 0x80000, word_region), even_bytes("hd_s.65a", 0x00000),
         even_bytes("hd_s.55a", 0x20000), even_bytes("052-3125.30a", 0x40000),
         even_bytes("hd_s.30a", 0x60000));

// The released game and the prototype differ in the pairs at 0x020000 and 0x040000, so just those
// names are parameters.
constexpr auto stunrun_program(const char* s_even, const char* s_odd, const char* t_even,
                               const char* t_odd) {
    return join(rom_region(REGION_TYPE_CPU1, 0x200000),
                rom_interleaved(0x000000, 0x10000, {"sr_200.r", "sr_210.r"}),
                rom_interleaved(0x020000, 0x10000, {s_even, s_odd}),
                rom_interleaved(0x040000, 0x10000, {t_even, t_odd}),
                rom_interleaved(0x060000, 0x10000, {"sr_200.u", "sr_210.u"}),
                rom_interleaved(0x080000, 0x10000, {"sr_200.v", "sr_210.v"}),
                rom_interleaved(0x0a0000, 0x10000, {"sr_200.w", "sr_210.w"}));
}

// The JSA's program: its first 16 KB go above the banked window.
constexpr auto jsa_program(int region, const char* name) {
    // The file's first 0x4000 bytes go to 0x10000-0x13fff and the remaining 0xc000 to
    // 0x4000-0xffff, where they end at the top of the 6502's address space. The region is 0x14000
    // bytes long to hold both.
    return join(rom_region(region, 0x14000), rom_load(name, 0x10000, 0x4000),
                rom_continue(0x04000, 0xc000));
}

// The four sample files fill the lower 0x40000 bytes of a 0x100000 region.
constexpr auto stunrun_others =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_region(REGION_TYPE_CPU3, 0x20000),
         jsa_program(REGION_TYPE_CPU4, "sr_snd.10c"),
         rom_region(REGION_TYPE_USER1, 0x60000, word_region),
         rom_interleaved(0x00000, 0x10000, {"sr_dsp_9.10h", "sr_dsp_9.10k"}),
         rom_interleaved(0x20000, 0x10000, {"sr_dsp.10h", "sr_dsp.10k"}),
         rom_interleaved(0x40000, 0x10000, {"sr_dsp.9h", "sr_dsp.9k"}),
         rom_region(REGION_TYPE_USER2, 0x8000), rom_region(REGION_TYPE_SOUND1, 0x100000),
         rom_series(0x00000, 0x10000, {"sr_snd.1fh", "sr_snd.1ef", "sr_snd.1de", "sr_snd.1cd"}));

constexpr auto stunrun_roms =
    join(stunrun_program("sr_200.s", "sr_210.s", "sr_200.t", "sr_210.t"), stunrun_others);
constexpr auto stunrnp_roms = join(
    stunrun_program("prog-hi0.s20", "prog-lo0.s21", "prog-hi.t20", "prog-lo1.t21"), stunrun_others);

template <size_t N>
constexpr auto program_pairs(const char* const (&names)[N]) {
    // Names alternate between even and odd bytes, and two of them fill 0x20000. Name 5 goes to (5
    // / 2) * 0x20000 + 1 = 0x40001. An odd file given in an even place would swap the bytes of
    // each program word.
    RomRows<N> rows;
    for (size_t i = 0; i < N; ++i) {
        rows.append(
            rom_load(names[i], u32(i / 2) * 0x20000 + u32(i & 1), 0x10000, every_other_byte));
    }
    return rows;
}

// The cockpit's DSK region spans the board's RAMs above its ROM; the compact's holds the ROM only.
// The RAMs themselves are kept with the rest of the DSK board.
constexpr auto racedriv_others(u32 dsk_region) {
    // The two versions of Race Drivin' share these files and differ in the size of the DSK region
    // alone. The last sample file starts at 0x100000, which leaves 0x80000-0xfffff without a file.
    return join(
        rom_region(REGION_TYPE_CPU2, 0x10000), rom_region(REGION_TYPE_CPU3, 0x10000),
        rom_region(REGION_TYPE_CPU4, 0x20000), rom_region(REGION_TYPE_CPU5, 0x10000),
        rom_region(REGION_TYPE_CPU6, 0x50000),
        rom_interleaved(0x00000, 0x8000, {"rd1033.bin", "rd1032.bin"}),
        rom_region(REGION_TYPE_CPU7, 0x10000), rom_region(REGION_TYPE_USER1, 0x60000, word_region),
        rom_interleaved(0x00000, 0x10000, {"rd2021.bin", "rd2023.bin"}),
        rom_interleaved(0x20000, 0x10000, {"rd2022.bin", "rd2024.bin"}),
        rom_region(REGION_TYPE_USER2, 0x8000),
        rom_region(REGION_TYPE_USER3, dsk_region, word_region),
        rom_interleaved(0x00000, 0x10000, {"rd1030.bin", "rd1031.bin"}),
        rom_region(REGION_TYPE_SOUND1, 0x120000, word_region), even_bytes("rd1123.bin", 0x00000),
        even_bytes("rd1124.bin", 0x20000), even_bytes("rd3125.bin", 0x40000),
        even_bytes("rd1126.bin", 0x60000), even_bytes("rd1017.bin", 0x100000));
}

// Sixteen files make eight pairs, and the last pair lands at 0x0e0000, the window that
// install_banked_rom covers. Its 0x20000 bytes are the window's four banks.
constexpr auto racedriv_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x200000),
         program_pairs({"077-3002", "077-3001", "077-2004", "077-2003", "077-2006", "077-2005",
                        "077-2008", "077-2007", "077-2010", "077-2009", "rd1012.bin", "rd1011.bin",
                        "rd1014.bin", "rd1013.bin", "077-1016", "077-1015"}),
         racedriv_others(0x31000));

constexpr auto racedrvc_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x200000),
         program_pairs({"rd2002.bin", "rd2001.bin", "rd1004.bin", "rd1003.bin", "rd1006.bin",
                        "rd1005.bin", "rd1008.bin", "rd1007.bin", "rd1010.bin", "rd1009.bin",
                        "rd1012.bin", "rd1011.bin", "rd1014.bin", "rd1013.bin", "rd1016.bin",
                        "rd1015.bin"}),
         racedriv_others(0x20000));

// The DSP pair fills 0x40000 of its 0x60000 region. The samples begin at 0x80000, and four files
// of 0x20000 bytes take them to the region's end.
constexpr auto steeltal_others =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_region(REGION_TYPE_CPU4, 0x20000), jsa_program(REGION_TYPE_CPU5, "stsnd.1f"),
         rom_image(REGION_TYPE_CPU6, "stdspcom.5f", 0x10000),
         rom_region(REGION_TYPE_USER1, 0x60000, word_region),
         rom_interleaved(0x00000, 0x20000, {"stds3.2lm", "stds3.2t"}),
         rom_region(REGION_TYPE_USER2, 0x8000), rom_region(REGION_TYPE_SOUND1, 0x100000),
         rom_series(0x80000, 0x20000, {"stsnd.1m", "stsnd.1n", "stsnd.1p", "stsnd.1r"}));

// The debug set differs in its first two pairs.
constexpr auto steeltal_program(const char* r_even, const char* r_odd, const char* s_even,
                                const char* s_odd) {
    // The last pair falls on the banked window at 0x0e0000, just as in the Race Drivin' sets.
    return join(rom_region(REGION_TYPE_CPU1, 0x200000),
                program_pairs({r_even, r_odd, s_even, s_odd, "st_200.t", "st_210.t", "st_200.u",
                               "st_210.u", "st_200.v", "st_210.v", "st_200.w", "st_210.w",
                               "st_200.x", "st_210.x", "st_200.y", "st_210.y"}));
}

constexpr auto steeltal_roms =
    join(steeltal_program("st_200.r", "st_210.r", "st_200.s", "st_210.s"), steeltal_others);
constexpr auto steeltdb_roms =
    join(steeltal_program("sta200r", "sta210r", "xprog200.s", "xprog210.s"), steeltal_others);

// The lengths of the prototypes' files are not known beyond their places: each pair of the
// DS III, DSK, object and road ROMs fills the region from its start.
constexpr auto airborne_roms(const char* const (&program)[12], const char* const (&board)[20],
                             const char* const (&boot)[2]) {
    // The 48 places are an upper limit: 8 regions, 12 program files, 20 board files and 2 boot
    // files come to 42 rows. Adding files must keep the total within it.
    RomRows<48> rows;
    rows.append(rom_region(REGION_TYPE_CPU1, 0x200000));
    // A pair covers 0x40000 bytes. The slots at 0x080000 and 0x100000 have no files, so the
    // addresses cannot be computed from the index and are listed.
    constexpr u32 program_at[6] = {0x000000, 0x040000, 0x0c0000, 0x140000, 0x180000, 0x1c0000};
    for (size_t i = 0; i < 12; ++i) {
        rows.append(
            rom_load(program[i], program_at[i / 2] + u32(i & 1), 0x20000, every_other_byte));
    }
    rows.append(rom_region(REGION_TYPE_CPU2, 0x10000));
    rows.append(rom_region(REGION_TYPE_CPU3, 0x10000));
    rows.append(rom_region(REGION_TYPE_CPU4, 0x20000));
    rows.append(rom_region(REGION_TYPE_CPU5, 0x50000));
    rows.append(rom_region(REGION_TYPE_USER1, 0x60000));
    rows.append(rom_region(REGION_TYPE_USER2, 0x8000));
    rows.append(rom_region(REGION_TYPE_USER3, 0x100000, word_region));
    for (size_t i = 0; i < 20; ++i) {
        // Even and odd files of 0x80000 bytes together span the whole 0x100000 region.
        rows.append(rom_load(board[i], u32(i & 1), 0x80000, every_other_byte));
    }
    for (const char* name : boot) rows.append(rom_load(name, 0, 0x10000));
    return rows;
}

constexpr auto hdrivair_roms = airborne_roms(
    {"stesthi.bin", "stestlo.bin", "drivehi.bin", "drivelo.bin", "wavehi.bin", "wavelo.bin",
     "ms2pics.hi", "ms2pics.lo", "univhi.bin", "univlo.bin", "coprochi.bin", "coproclo.bin"},
    {"ds3rom0.bin", "ds3rom1.bin", "ds3rom2.bin", "ds3rom3.bin", "ds3rom4.bin",
     "ds3rom5.bin", "ds3rom6.bin", "ds3rom7.bin", "dsk2phi.bin", "dsk2plo.bin",
     "obj0h.bin",   "obj0l.bin",   "obj1h.bin",   "obj1l.bin",   "obj2h.bin",
     "obj2l.bin",   "roads0.bin",  "roads1.bin",  "roads2.bin",  "roads3.bin"},
    {"sboot.bin", "xboot.bin"});

constexpr auto hdrivaip_roms = airborne_roms(
    {"stest.0h", "stest.0l", "drive.hi", "drive.lo", "wave1.hi", "wave1.lo", "ms2pics.hi",
     "ms2pics.lo", "ms2univ.hi", "ms2univ.lo", "ms2cproc.0h", "ms2cproc.0l"},
    {"ds3rom.0",   "ds3rom.1",   "ds3rom.2",   "ds3rom.3",   "ds3rom.4",
     "ds3rom.5",   "ds3rom.6",   "ds3rom.7",   "dskpics.hi", "dskpics.lo",
     "objects.0h", "objects.0l", "objects.1h", "objects.1l", "objects.2h",
     "objects.2l", "roads.0",    "roads.1",    "roads.2",    "roads.3"},
    {"sboota.bin", "xboota.bin"});

// --- Games --------------------------------------------------------------------------------------

constexpr const char* atari_games = "Atari Games";
// The boards without a sound board have no sound in these machines, so their games carry this
// mark; S.T.U.N. Runner and Steel Talons do not.
constexpr u32 silent = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_SOUND;
// The security device of Race Drivin' and Steel Talons is not known.
constexpr u32 secured = GAMEFLAG_PROTECTION;

constexpr GameRecord harddriv_game{"harddriv",     "",
                                   "1988",         "Hard Drivin'",
                                   atari_games,    harddriv_machine,
                                   harddriv_ports, harddriv_roms,
                                   silent,         init_harddriv};
constexpr GameRecord stunrun{
    "stunrun",     "",           "1989",      "S.T.U.N. Runner", atari_games, stunrun_machine,
    stunrun_ports, stunrun_roms, ORIENT_ROT0, init_stunrun};
// Shares the Hard Drivin' cockpit machine; its own ports, ROMs and init function make the
// difference.
constexpr GameRecord racedriv{"racedriv",       "",
                              "1990",           "Race Drivin' (upgrade)",
                              atari_games,      harddriv_machine,
                              racedriv_ports,   racedriv_roms,
                              silent | secured, init_racedriv};
constexpr GameRecord steeltal{"steeltal",
                              "",
                              "1990",
                              "Steel Talons",
                              atari_games,
                              steeltal_machine,
                              steeltal_ports,
                              steeltal_roms,
                              ORIENT_ROT0 | GAMEFLAG_NOT_WORKING | secured,
                              init_steeltal};
// Runs on Steel Talons' machine with the driving ports' start and abort switches but the flying
// controls.
constexpr GameRecord hdrivair{"hdrivair",
                              "",
                              "1993",
                              "Hard Drivin's Airborne (prototype)",
                              atari_games,
                              steeltal_machine,
                              hdrivair_ports,
                              hdrivair_roms,
                              ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
                              init_hdrivair};

// Clones override just the fields they name. The compact Race Drivin' takes its ports and flags
// from the cockpit record and its machine from the compact Hard Drivin'.
constexpr GameRecord games[] = {
    harddriv_game,
    clone_of(harddriv_game, "harddrvc", "Hard Drivin' (compact)",
             {.year = "1990",
              .construct_fn = harddrvc_machine,
              .rom_list = harddrvc_roms,
              .init_fn = init_harddrvc}),
    stunrun,
    clone_of(stunrun, "stunrnp", "S.T.U.N. Runner (prototype)", {.rom_list = stunrnp_roms}),
    racedriv,
    clone_of(
        racedriv, "racedrvc", "Race Drivin' (compact)",
        {.construct_fn = harddrvc_machine, .rom_list = racedrvc_roms, .init_fn = init_racedrvc}),
    steeltal,
    clone_of(steeltal, "steeltdb", "Steel Talons (debug)", {.rom_list = steeltdb_roms}),
    hdrivair,
    clone_of(hdrivair, "hdrivaip", "Hard Drivin's Airborne (prototype, early rev)",
             {.rom_list = hdrivaip_roms}),
};

}  // namespace

// --- Interrupts, as the other processors raise them ---------------------------------------------

// Each later source that is set overrides those before it.
void hd68k_update_interrupts() {
    // With the MSP and the GSP both waiting the level is 3; once the GSP's flag clears, the next
    // call gives 1, so the weaker request is still served. Level 4 comes from the shared services
    // and not from a flag here. With nothing set the level is 0.
    int level = 0;
    if (board.msp_int) level = 1;
    if (board.adsp_int) level = 2;
    if (board.gsp_int) level = 3;
    if (atarisvc_sound_int_state()) level = 4;
    if (board.timer_int) level = 5;
    if (board.duart_int) level = 6;
    atarisvc_main_irq_level(level);
}

// The argument is a level and not a pulse: any value but 0 raises the request, and it stays until
// a call with 0. The MSP and ADSP versions below work the same way.
void hdgsp_irq_gen(int state) {
    board.gsp_int = state != 0;
    hd68k_update_interrupts();
}

void hdmsp_irq_gen(int state) {
    board.msp_int = state != 0;
    hd68k_update_interrupts();
}

void hd68k_set_adsp_irq(int state) {
    board.adsp_int = state != 0;
    hd68k_update_interrupts();
}

// Returns the stored request as 0 or 1, even while a higher level hides it from the 68010.
int hd68k_adsp_irq_state() { return board.adsp_int; }

// Declared extern so that this const table can be reached from outside its source file, although
// the records it refers to are local.
extern const GameTable harddriv_games{games};

}  // namespace vesk
