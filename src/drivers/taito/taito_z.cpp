// Taito's Z system: two 68000s that share a block of RAM, for driving, flying and gun games. The
// first runs the game and the video (a TC0100SCN, or on Double Axle a TC0480SCP, the sprites and
// the palette); the second reads the controls and on most boards writes the TC0150ROD's road. A
// Z80 behind a TC0140SYT plays a YM2610, except on Battle Shark and Space Gun, where the second
// 68000 drives the YM2610 itself.
#include "drivers/taito/taito_z.h"

#include "audio/mixer.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0150rod.h"
#include "drivers/taito/tc0220ioc.h"
#include "drivers/taito/tc0480scp.h"

namespace vesk {

// Describes nine arcade boards as tables of memory maps, interrupts, inputs and ROM layouts, plus
// the handlers those tables name. A game record picks a construct function, which takes a Board
// and adds the CPUs in an order that fixes their numbers; the start function then stores the
// second 68000's number to match. At run time the two 68000s meet in taitoz_shared_ram: the first
// sees it as plain RAM, the second through shared_r and shared_w. The control word kept in the
// board state is applied to the second CPU when written, at reset and after a saved state is
// loaded.
MappedRam<u16> taitoz_shared_ram;
// Filled by the first 68000 through the sprites_at rows, and declared in the header so that the
// video code can read it.
MappedRam<u16> taitoz_sprite_ram;

namespace {

struct {
    // The control word as last returned by taito_cpu_control_w; kept so that reset and state
    // loading can apply it again.
    u16 cpu_ctrl = 0xff;
    int second_cpu = 2;  // 1 on the boards without a sound Z80
    // Flipped by sci_interrupt before it is tested, so the first interrupt after a false value
    // takes the odd branch.
    bool odd_frame = false;
    // Null until a start function has run; adc_w arms it, so no converter write may come before
    // that.
    Timer* adc_timer = nullptr;
} board;

// Pushes the stored word to the second 68000 without changing it. It needs second_cpu to be set
// already, since 1 and 2 are different processors depending on the board.
void apply_cpu_ctrl() { taito_cpu_control_apply(board.second_cpu, board.cpu_ctrl); }

// The A/D converter's interrupt: the CPU in the parameter's high bits, the line in the low three.
void adc_done(int param) { cpu_set_irq_line(param >> 3, param & 7, LINE_HOLD); }

// Shared by both start functions; the argument must equal the position at which the construct
// function adds the second 68000.
void taitoz_start_with(int second_cpu) {
    taito_board_start();
    // The CPU number and the timer pointer are left out of the saved state because the lines below
    // set them again at each start.
    start_state("taitoz", board, board.cpu_ctrl, board.odd_frame);
    board.cpu_ctrl = 0xff;
    board.second_cpu = second_cpu;
    board.adc_timer = board_timer("taitoz", "adc", adc_done);
    // Loading a state brings back the word but not its effect on the second CPU, so the word is
    // applied once more after the load.
    ss_register_postload_func(apply_cpu_ctrl);
}

void taitoz_start() { taitoz_start_with(2); }
// For the boards built by construct_68000_sound_board, where no Z80 takes number 1 and the second
// 68000 has it.
void bshark_start() { taitoz_start_with(1); }

void taitoz_reset() { apply_cpu_ctrl(); }

// The sample channels' low-pass filter of Continental Circus's and Enforce's sound circuit.
void contcirc_reset() {
    taitoz_reset();
    // Channels 0 to 2 get the filter, and it is set again on each reset after the common reset has
    // run.
    for (int channel = 0; channel < 3; ++channel) mixer_set_channel_lowpass(channel, 20);
}

// The helper merges the written bytes and acts on the CPU; what it returns must be stored, or the
// next reset or state load would apply an old word.
void cpu_ctrl_w(u32, u16 data, u16 mem_mask) {
    board.cpu_ctrl = taito_cpu_control_w(board.second_cpu, data, mem_mask);
}

// The text names CPU 0 because the callers sit in the first 68000's maps. A handler placed in a
// second CPU's map would need other wording.
void log_unmapped(const char* what, u32 offset) {
    error_log_printf("CPU #0 PC %06x: warning - read unmapped %s offset %06x\n",
                     activecpu_get_pc_byte(), what, offset);
}

// --- Interrupts ---------------------------------------------------------------------------------

constexpr double second_irq_cycles = 199'500;

// IRQ 4, and on every other frame IRQ 6 a frame's worth of cycles later.
void sci_interrupt() {
    // Toggled first, and saved with the state, so that the alternation of frames carries on in
    // step after a load.
    board.odd_frame = !board.odd_frame;
    if (board.odd_frame) {
        // At 12 MHz and 60 frames a second a frame is 200,000 cycles, so a delay of 199,500 brings
        // IRQ 6 about 500 cycles before the next frame's interrupt.
        taito_two_interrupts(4, 6, second_irq_cycles);
    } else {
        generate_interrupt(4, LINE_HOLD);
    }
}

// The second 68000's IRQ 4 comes with the first's IRQ 6.
void dblaxle_sub_interrupt() { taito_two_interrupts(4, 6, second_irq_cycles); }

template <int Cpu, int Line>
void adc_w(u32, u16, u16) {
    // The delay is 10,000 cycles of CPU 0 turned into seconds: about 833 microseconds at 12 MHz
    // and 625 at 16 MHz.
    timer_arm(board.adc_timer, 10'000 / cpu_cycles_per_second(0), Cpu << 3 | Line);
}

// --- Controls -----------------------------------------------------------------------------------

u16 shared_r(u32 offset, u16) { return taitoz_shared_ram[offset]; }
// The offset counts 16-bit words from the start of the row. combine_data changes just the bytes
// the access covers, so a byte write leaves the other half of the word as the other CPU wrote it.
void shared_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(taitoz_shared_ram[offset], data, mem_mask);
}

// A wheel from an analog port centred at 128, or from two switches.
struct Wheel {
    // Indexes into the game's input port list, so they must follow the order in which the port
    // tables below are joined.
    int analog_port, digital_port;
    int left, right;  // the digital values
};

// Returns a signed position. The digital values are returned as they are, without scale, so a
// caller gives them already scaled; the analog byte becomes -128 to 127 first and is then scaled.
int wheel(const Wheel& w, int (*scale)(int)) {
    const u32 digital = input_port_read(w.digital_port);
    // Bit 4 chooses the digital wheel. Left is tested first and wins if both switches are closed;
    // with neither closed the wheel is centred at 0.
    if (bit(digital, 4)) return bit(digital, 2) ? w.left : bit(digital, 3) ? w.right : 0;
    return scale(int(input_port_read(w.analog_port) & 0xff) - 128);
}

// Division truncates toward zero: -128 gives -96, and 127 gives 24384 / 256 = 95. These are the
// digital limits that sci_steer_r passes.
int three_quarters(int v) { return v * 192 / 256; }
int unscaled(int v) { return v; }
// Turns -128 to 127 into -64 to 63, the same limits as Double Axle's digital values.
int halved(int v) { return v / 2; }

// The boards mapped with ioc_pair_at reach the I/O chip through one data word and one select word,
// so the meaning of a data read depends on the register selected before it.
u8 selected_register() { return tc0220ioc_select_r(0); }

// Answers registers 8 and 9 with the wheel in place of the I/O chip and passes other registers on
// to it. The position is a signed 16-bit number split into bytes, low in 8 and high in 9: -96 is
// 0xffa0, read as 0xa0 and 0xff.
u16 contcirc_input_r(u32, u16) {
    const int steer = wheel({5, 6, 96, -97}, three_quarters);
    switch (selected_register()) {
    case 8: return u16(steer & 0xff);
    case 9: return u16(steer >> 8 & 0xff);
    default: return tc0220ioc_data_r(0);
    }
}

u16 chasehq_input_r(u32, u16) {
    const u8 reg = selected_register();
    // Registers 8 to 11 map to ports 5 to 8, hence the subtraction of 3. They return before the
    // wheel is sampled.
    if (reg >= 8 && reg <= 11) return u16(input_port_read(reg - 3));
    // This wheel sits at ports 9 and 10 because ports 5 to 8 are taken by the registers above, and
    // it uses the full -128 to 127 range.
    const int steer = wheel({9, 10, -128, 127}, unscaled);
    if (reg == 12) return u16(steer & 0xff);
    if (reg == 13) return u16(steer >> 8 & 0xff);
    return tc0220ioc_data_r(0);
}

// Offsets are words, so 4 and 5 are addresses 0x200018 and 0x20001a. The low byte comes first: 95
// reads as 0x5f, then 0x00.
u16 sci_steer_r(u32 offset, u16) {
    const int steer = wheel({5, 6, -96, 95}, three_quarters);
    if (offset == 4) return u16(steer & 0xff);
    if (offset == 5) return u16(steer >> 8 & 0xff);
    log_unmapped("steer input", offset);
    return 0xff;
}

// The byte order is the reverse of sci_steer_r: offset 4 holds the high byte and offset 5 the low
// one, so -64 reads as 0xff, then 0xc0.
u16 dblaxle_steer_r(u32 offset, u16) {
    const int steer = wheel({5, 6, -64, 63}, halved);
    if (offset == 4) return u16(steer >> 8 & 0xff);
    if (offset == 5) return u16(steer & 0xff);
    error_log_printf("CPU #0 PC %06x: warning - read unmapped steer input offset %02x\n",
                     activecpu_get_pc_byte(), offset);
    return 0;
}

u16 bshark_stick_r(u32 offset, u16) {
    // Word offsets 0 to 3 are ports 5 to 8, which stick_ports fills with X, Y and two unused
    // ports.
    if (offset < 4) return u16(input_port_read(int(offset) + 5));
    log_unmapped("stick", offset);
    return 0xff;
}

// The stick's travel as the board's converter reads it: a dead centre, and the two halves
// folded round it.
constexpr u8 nightstr_stick_value(u32 i) {
    // Takes a step from 0 to 99. Steps 0 to 48 give 184 to 232, step 49 gives 0, and steps 50 to
    // 99 give 24 to 73. Read as signed bytes that is -72 to -24, then 0, then 24 to 73, with a
    // jump on both sides of the centre.
    return i < 49 ? u8(184 + i) : i == 49 ? 0 : u8(24 + (i - 50));
}

u16 nightstr_stick_r(u32 offset, u16) {
    if (offset < 2) {
        // The mask keeps the raw value within 0 to 255, which in turn keeps the step below 100.
        const u32 raw = input_port_read(int(offset) + 5) & 0xff;
        // Multiplying before shifting gives the step: 0 stays 0, 127 becomes 12700 >> 8 = 49, the
        // centre, and 255 becomes 25500 >> 8 = 99.
        return nightstr_stick_value(raw * 100 >> 8);
    }
    // The remaining two channels return their ports unchanged, without the folding used for X and
    // Y.
    if (offset < 4) return u16(input_port_read(int(offset) + 5));
    log_unmapped("stick", offset);
    return 0xff;
}

// Offsets 0 to 3 are ports 5 to 8: X and Y of the first gun, then X and Y of the second. The
// mapped row is eight bytes long, so these four words cover it.
u16 spacegun_lightgun_r(u32 offset, u16) {
    return offset < 4 ? u16(input_port_read(int(offset) + 5)) : 0;
}

// The motor controller of the cabinet is not there: its status byte is noise, and its
// identification answers as the program expects.
u16 chasehq_motor_r(u32 offset, u16) {
    // A fresh value from 0 to 255 on each read, taken from the emulator's own noise source.
    if (offset == 0) return u16(machine_noise.below(256));
    // A word offset, so this answer is found at address 0xe00202.
    if (offset == 0x101) return 0x55;
    error_log_printf("CPU #0 PC %06x: warning - read motor cpu %03x\n", activecpu_get_pc_byte(),
                     offset);
    return 0;
}

// Writes are logged and dropped; nothing written here can be read back through chasehq_motor_r.
void chasehq_motor_w(u32 offset, u16 data, u16) {
    error_log_printf("CPU #0 PC %06x: warning - write %04x to motor cpu %03x\n",
                     activecpu_get_pc_byte(), data, offset);
}

u16 aquajack_unknown_r(u32, u16) { return 0xff; }

// --- Space Gun's EEPROM -------------------------------------------------------------------------

constexpr u8 spacegun_default_eeprom[128] = {
    0x00, 0x00, 0x00, 0xff, 0x00, 0x01, 0x41, 0x41, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0xf0, 0xf0,
    0x00, 0x00, 0x00, 0xff, 0x00, 0x01, 0x41, 0x41, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0xf0, 0xf0,
    0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x01, 0x40, 0x00, 0x00, 0x00, 0xf0, 0x00,
    0x00, 0x01, 0x42, 0x85, 0x00, 0x00, 0xf1, 0xe3, 0x00, 0x01, 0x40, 0x00, 0x00, 0x00, 0xf0, 0x00,
    0x00, 0x01, 0x42, 0x85, 0x00, 0x00, 0xf1, 0xe3, 0xcc, 0xcb, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

// Called both to save and to load. Saving must return before eeprom_init, which belongs to the
// loading path.
void spacegun_nvram(OsdFile* file, bool write) {
    if (write) {
        // Without a file there is nowhere to save to, and the contents are left alone.
        if (file) eeprom_save(*file);
        return;
    }
    // The chip is set up before its contents, which come either from the saved file or from the
    // default image.
    eeprom_init(taito_gun_eeprom);
    if (file) {
        eeprom_load(*file);
    } else {
        eeprom_set_data(spacegun_default_eeprom);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

template <u32 At, u32 Last>
constexpr MapRow<u16> shared_at[] = {{At, Last, HANDLER_RAM, {HANDLER_RAM, &taitoz_shared_ram}}};
// The second 68000's window on the same RAM. It goes through handlers because the shared_at row
// already owns the memory, and it must not be longer than that row, or offsets would run past its
// end.
template <u32 At, u32 Last>
constexpr MapRow<u16> second_shared_at[] = {{At, Last, shared_r, shared_w}};
// The second entry of the write side binds the row's memory to taitoz_sprite_ram, which is how the
// video code gets at it.
template <u32 At, u32 Last>
constexpr MapRow<u16> sprites_at[] = {{At, Last, HANDLER_RAM, {HANDLER_RAM, &taitoz_sprite_ram}}};
// Eight kilobytes of road RAM. Which 68000 gets this row differs by board: the first on
// Continental Circus, Enforce and Aqua Jack, the second on the others that have a road.
template <u32 At>
constexpr MapRow<u16> road_at[] = {{At, At + 0x1fff, tc0150rod_ram_r, tc0150rod_ram_w}};
// 0x2000 bytes are 4096 words, one for each of the 4096 colours construct_common asks for.
template <u32 At>
constexpr MapRow<u16> palette_at[] = {
    {At, At + 0x1fff, HANDLER_RAM, {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}}};
// Data word first, select word second. The read handler is a parameter so that a game can answer
// some registers with its wheel, while writes go straight to the chip.
template <u32 At, ReadFunction<u16> Read>
constexpr MapRow<u16> ioc_pair_at[] = {
    {At, At + 1, Read, tc0220ioc_data16_w},
    {At + 2, At + 3, tc0220ioc_select16_r, tc0220ioc_select16_w},
};
// The other wiring of the I/O chip: its registers lie side by side in sixteen bytes, so nothing
// has to be selected first.
template <u32 At>
constexpr MapRow<u16> ioc_at[] = {{At, At + 0xf, tc0220ioc_reg16_r, tc0220ioc_reg16_w}};
// ROM from address 0 up to Last, plus one block of work RAM. Last is the length of the program's
// ROM region minus one, so the two must be changed together.
template <u32 Last, u32 RamAt, u32 RamLast>
constexpr MapRow<u16> program[] = {
    {0x000000, Last, HANDLER_ROM, HANDLER_ROM},
    {RamAt, RamLast, HANDLER_RAM, HANDLER_RAM},
};
// For the boards where the second 68000 drives the sound chip. The two select and data pairs take
// four words; the last word of them has no read handler, and writes from 0xc to 0xf are accepted
// and ignored.
template <u32 At>
constexpr MapRow<u16> ym2610_at[] = {
    {At, At + 1, YM2610_status_a_0_lsb_r, YM2610_select_a_0_lsb_w},
    {At + 2, At + 3, YM2610_data_0_lsb_r, YM2610_data_a_0_lsb_w},
    {At + 4, At + 5, YM2610_status_b_0_lsb_r, YM2610_select_b_0_lsb_w},
    {At + 6, At + 7, {}, YM2610_data_b_0_lsb_w},
    {At + 0xc, At + 0xf, {}, HANDLER_NOP},
};
template <u32 At>
constexpr MapRow<u16> cpu_ctrl_at[] = {{At, At + 1, {}, cpu_ctrl_w}};

// clang-format off
constexpr MapRow<u16> contcirc_rows[] = {
    {0x100000, 0x100003, tc0110pcr_data_r, tc0110pcr_indexed_bgr_w},
};
constexpr auto contcirc_map = join_maps(program<0x3ffff, 0x80000, 0x83fff>,
    shared_at<0x84000, 0x87fff>, contcirc_rows, tc0100scn_at<0, 0x200000>, road_at<0x300000>,
    sprites_at<0x400000, 0x4006ff>);
// The sound link is on this bus; the first 68000's map has no row for it, so its sound requests
// have to travel through the shared RAM.
constexpr auto contcirc_sub_map = join_maps(program<0x3ffff, 0x80000, 0x83fff>,
    second_shared_at<0x84000, 0x87fff>, ioc_pair_at<0x100000, contcirc_input_r>,
    tc0140syt_lsb_at<0x200000>);

constexpr MapRow<u16> enforce_rows[] = {{0x500000, 0x500003, {}, tc0110pcr_indexed_bgr_w}};
constexpr auto enforce_map = join_maps(program<0x3ffff, 0x100000, 0x103fff>,
    shared_at<0x104000, 0x107fff>, cpu_ctrl_at<0x200000>, sprites_at<0x300000, 0x3006ff>,
    road_at<0x400000>, enforce_rows, tc0100scn_at<0, 0x600000>);
constexpr auto enforce_sub_map = join_maps(program<0x3ffff, 0x100000, 0x103fff>,
    second_shared_at<0x104000, 0x107fff>, tc0140syt_lsb_at<0x200000>,
    ioc_pair_at<0x300000, contcirc_input_r>);

// The first row is work RAM beyond the shared block, which splits the first CPU's RAM in two:
// 0x100000 to 0x107fff, then 0x10c000 to 0x10ffff.
constexpr MapRow<u16> chasehq_rows[] = {
    {0x10c000, 0x10ffff, HANDLER_RAM,      HANDLER_RAM},
    {0xa00000, 0xa00003, tc0110pcr_data_r, tc0110pcr_indexed_w},
    {0xe00000, 0xe003ff, chasehq_motor_r,  chasehq_motor_w},
};
constexpr auto chasehq_map = join_maps(program<0x7ffff, 0x100000, 0x107fff>,
    shared_at<0x108000, 0x10bfff>, chasehq_rows, ioc_pair_at<0x400000, chasehq_input_r>,
    cpu_ctrl_at<0x800000>, tc0140syt_lsb_at<0x820000>, tc0100scn_at<0, 0xc00000>,
    sprites_at<0xd00000, 0xd007ff>);
constexpr auto chasehq_sub_map = join_maps(program<0x1ffff, 0x100000, 0x103fff>,
    second_shared_at<0x108000, 0x10bfff>, road_at<0x800000>);

// Reads return the stick and writes to the same eight bytes start a conversion, which ends with
// IRQ 6 on CPU 0.
constexpr MapRow<u16> nightstr_rows[] = {
    {0xa00000, 0xa00003, tc0110pcr_data_r, tc0110pcr_indexed_w},
    {0xe40000, 0xe40007, nightstr_stick_r, adc_w<0, 6>},
};
constexpr auto nightstr_map = join_maps(program<0x7ffff, 0x100000, 0x10ffff>,
    shared_at<0x110000, 0x113fff>, nightstr_rows, ioc_at<0x400000>, cpu_ctrl_at<0x800000>,
    tc0140syt_lsb_at<0x820000>, tc0100scn_at<0, 0xc00000>, sprites_at<0xd00000, 0xd007ff>);
// The shared RAM is at 0x104000 here and at 0x110000 for the first CPU. The addresses may differ,
// but both windows are 0x4000 bytes long.
constexpr auto nightstr_sub_map = join_maps(program<0x3ffff, 0x100000, 0x103fff>,
    second_shared_at<0x104000, 0x107fff>, road_at<0x800000>);

constexpr MapRow<u16> bshark_rows[] = {{0x800000, 0x800007, bshark_stick_r, adc_w<0, 6>}};
constexpr auto bshark_map = join_maps(program<0x7ffff, 0x100000, 0x10ffff>,
    shared_at<0x110000, 0x113fff>, ioc_at<0x400000>, cpu_ctrl_at<0x600000>, bshark_rows,
    palette_at<0xa00000>, sprites_at<0xc00000, 0xc00fff>, tc0100scn_at<0, 0xd00000>);
// There is no sound link on either of this game's buses; the YM2610 is addressed directly from
// here.
constexpr auto bshark_sub_map = join_maps(program<0x7ffff, 0x108000, 0x10bfff>,
    second_shared_at<0x110000, 0x113fff>, ym2610_at<0x600000>, road_at<0x800000>);

// The steering row starts right after the sixteen bytes of I/O registers that ioc_at<0x200000>
// maps.
constexpr MapRow<u16> sci_rows[] = {
    {0x10c000, 0x10ffff, HANDLER_RAM,       HANDLER_RAM},
    {0x200010, 0x20001f, sci_steer_r,       {}},
    {0xc08000, 0xc08001, sci_spriteframe_r, sci_spriteframe_w},
};
// 0x4000 bytes of sprite RAM form two halves of 0x2000; the word at 0xc08000 selects the one
// shown.
constexpr auto sci_map = join_maps(program<0x7ffff, 0x100000, 0x107fff>,
    shared_at<0x108000, 0x10bfff>, sci_rows, ioc_at<0x200000>, tc0140syt_lsb_at<0x420000>,
    palette_at<0x800000>, tc0100scn_at<0, 0xa00000>, sprites_at<0xc00000, 0xc03fff>);
constexpr auto sci_sub_map = join_maps(program<0x1ffff, 0x200000, 0x203fff>,
    second_shared_at<0x208000, 0x20bfff>, road_at<0xa00000>);

constexpr MapRow<u16> aquajack_rows[] = {{0x300000, 0x300003, tc0110pcr_data_r, tc0110pcr_indexed_w}};
constexpr auto aquajack_map = join_maps(program<0x3ffff, 0x100000, 0x103fff>,
    shared_at<0x104000, 0x107fff>, cpu_ctrl_at<0x200000>, aquajack_rows, road_at<0x800000>,
    tc0100scn_at<0, 0xa00000>, sprites_at<0xc40000, 0xc403ff>);
constexpr MapRow<u16> aquajack_sub_rows[] = {{0x800800, 0x80083f, aquajack_unknown_r, {}}};
constexpr auto aquajack_sub_map = join_maps(program<0x3ffff, 0x100000, 0x103fff>,
    second_shared_at<0x104000, 0x107fff>, ioc_at<0x200000>, tc0140syt_lsb_at<0x300000>,
    aquajack_sub_rows);

constexpr MapRow<u16> spacegun_rows[] = {{0xb00000, 0xb00003, tc0110pcr_data_r, tc0110pcr_indexed_bgr_w}};
// This CPU has no row for controls or sound. Guns, buttons, EEPROM and YM2610 are on the second
// 68000's bus, and what the game needs of them passes through the shared RAM.
constexpr auto spacegun_map = join_maps(program<0x7ffff, 0x30c000, 0x30ffff>,
    shared_at<0x310000, 0x31ffff>, sprites_at<0x500000, 0x5005ff>, tc0100scn_at<0, 0x900000>,
    spacegun_rows);
constexpr MapRow<u16> spacegun_sub_rows[] = {
    {0x800000, 0x80000f, taito_ioc_eeprom_r,  taito_ioc_eeprom_w},
    {0xf00000, 0xf00007, spacegun_lightgun_r, adc_w<1, 5>},
};
constexpr auto spacegun_sub_map = join_maps(program<0x3ffff, 0x20c000, 0x20ffff>,
    second_shared_at<0x210000, 0x21ffff>, spacegun_sub_rows, ym2610_at<0xc00000>);

// The tilemap chip's RAM is writable at two addresses, 0x900000 and 0xa00000, through the same
// handler, but readable just at the second.
constexpr MapRow<u16> dblaxle_rows[] = {
    {0x400000, 0x40000f, tc0510nio_swapped16_r, tc0510nio_swapped16_w},
    {0x400010, 0x40001f, dblaxle_steer_r,       {}},
    {0x900000, 0x90ffff, {},                    tc0480scp_ram_w},
    {0xa00000, 0xa0ffff, tc0480scp_ram_r,       tc0480scp_ram_w},
    {0xa30000, 0xa3002f, tc0480scp_ctrl_r,      tc0480scp_ctrl_w},
    {0xc08000, 0xc08001, sci_spriteframe_r,     sci_spriteframe_w},
};
constexpr auto dblaxle_map = join_maps(program<0x7ffff, 0x200000, 0x203fff>,
    shared_at<0x210000, 0x21ffff>, dblaxle_rows, cpu_ctrl_at<0x600000>,
    tc0140syt_lsb_at<0x620000>, palette_at<0x800000>, sprites_at<0xc00000, 0xc03fff>);
// A second block of work RAM for this CPU, apart from the one at 0x100000.
constexpr MapRow<u16> dblaxle_sub_rows[] = {{0x500000, 0x503fff, HANDLER_RAM, HANDLER_RAM}};
constexpr auto dblaxle_sub_map = join_maps(program<0x3ffff, 0x100000, 0x103fff>,
    second_shared_at<0x110000, 0x11ffff>, road_at<0x300000>, dblaxle_sub_rows);

// Bank 10 is named twice, as the window the Z80 reads and as the bank the write handler switches;
// the two must stay equal.
constexpr auto& sound_map = taito_ym2610_sound_map<HANDLER_BANK10, taito_sound_bank_w<10, 7>>;
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

template <const GraphicsLayout& Sprites>
constexpr GraphicsDecodeEntry scn_graphics[] = {
    {REGION_TYPE_GFX2, 0, &Sprites, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
};
// The third set, from GFX4, needs the extra ROM region that chasehq_roms and nightstr_roms add. As
// in the other lists, sprites come first and tiles second, so the index of a set is part of what
// the drawing code relies on.
constexpr GraphicsDecodeEntry chasehq_graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_chunk_16x16_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
    {REGION_TYPE_GFX4, 0, &taito_chunk_16x16_layout, 0, 256},
};
constexpr GraphicsDecodeEntry dblaxle_graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_chunk_16x8_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_scp_tile_layout, 0, 256},
};

// Given to the YM2610 on the boards without a Z80, so that the chip's interrupt signal does
// nothing.
void no_sound_irq(int) {}

using VideoUpdate = void (*)(Bitmap*, const Rectangle*);

// What one game's board wires differently.
struct Board {
    // Pointers, so the address maps they refer to must be objects with static lifetime, as the
    // constants below are.
    const AddressMap* map;
    const AddressMap* sub_map;
    // Used for both 68000s; the Z80 has its own fixed clock.
    int clock = 12'000'000;
    // With the default bottom this shows 16 to 255, 240 lines; Continental Circus's 24 to 247
    // gives 224.
    int top = 16;  // the first visible line
    int bottom = 255;
    // How finely a frame is divided when the CPUs take turns. More slices let one CPU see the
    // other's writes to shared RAM sooner, at the cost of more switching.
    int slices = 1;
    void (*main_irq)() = gen_irq4_hold;
    void (*sub_irq)() = gen_irq4_hold;
    std::span<const GraphicsDecodeEntry> graphics = scn_graphics<taito_chunk_16x8_layout>;
    // Has no working default; each board below sets it.
    VideoUpdate update = nullptr;
    // Chooses contcirc_reset over taitoz_reset. It is read by construct_z80_board alone.
    bool low_pass = false;
};

// Must run before any other CPU is added, so that the game's 68000 becomes CPU 0, the number adc_w
// uses for its timing.
void construct_common(MachineDescription& md, const Board& b) {
    mdesc_add_cpu(md, "main", CPU_M68000, b.clock)->memory(*b.map).vblank_irq(b.main_irq);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = b.slices;
    mdesc_set_screen(md, 320, 256, {0, 319, b.top, b.bottom});
    md.gfx_decode_list = b.graphics;
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, taitoz_video_start, b.update);
    md.sound_flags = SOUNDFLAG_STEREO;
}

// With a sound Z80 as CPU 1 and the second 68000 as CPU 2.
template <const Board& B>
void construct_z80_board(MachineDescription& md) {
    // Adding main, sound and sub in this order gives numbers 0, 1 and 2. taitoz_start relies on
    // the 2, and the ROM tables put the second program in the third CPU's region for the same
    // reason.
    construct_common(md, B);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_add_cpu(md, "sub", CPU_M68000, B.clock)->memory(*B.sub_map).vblank_irq(B.sub_irq);
    md.machine_start_fn = taitoz_start;
    md.machine_reset_fn = B.low_pass ? contcirc_reset : taitoz_reset;
    mdesc_add_sound(md, "", taito_ym2610<>);
}

// The second 68000 as CPU 1, with the YM2610 on its own bus.
template <const Board& B>
void construct_68000_sound_board(MachineDescription& md) {
    // With no Z80 between them the second 68000 is CPU 1. That matches bshark_start, the CPU2 ROM
    // region and Space Gun's adc_w<1, 5>.
    construct_common(md, B);
    mdesc_add_cpu(md, "sub", CPU_M68000, B.clock)->memory(*B.sub_map).vblank_irq(B.sub_irq);
    md.machine_start_fn = bshark_start;
    md.machine_reset_fn = taitoz_reset;
    mdesc_add_sound(md, "", taito_ym2610<no_sound_irq>);
}

void construct_spacegun(MachineDescription& md);

// Named constants rather than temporaries, because the Board entries below keep their addresses.
constexpr AddressMap contcirc_address_map{contcirc_map}, contcirc_sub{contcirc_sub_map};
constexpr AddressMap enforce_address_map{enforce_map}, enforce_sub{enforce_sub_map};
constexpr AddressMap chasehq_address_map{chasehq_map}, chasehq_sub{chasehq_sub_map};
constexpr AddressMap nightstr_address_map{nightstr_map}, nightstr_sub{nightstr_sub_map};
constexpr AddressMap bshark_address_map{bshark_map}, bshark_sub{bshark_sub_map};
constexpr AddressMap sci_address_map{sci_map}, sci_sub{sci_sub_map};
constexpr AddressMap aquajack_address_map{aquajack_map}, aquajack_sub{aquajack_sub_map};
constexpr AddressMap spacegun_address_map{spacegun_map}, spacegun_sub{spacegun_sub_map};
constexpr AddressMap dblaxle_address_map{dblaxle_map}, dblaxle_sub{dblaxle_sub_map};

// Both CPUs take IRQ 6 at vertical blank here and on Enforce, in place of the default IRQ 4.
constexpr Board contcirc_board{.map = &contcirc_address_map,
                               .sub_map = &contcirc_sub,
                               .top = 24,
                               .bottom = 247,
                               .main_irq = gen_irq6_hold,
                               .sub_irq = gen_irq6_hold,
                               .update = contcirc_video_update,
                               .low_pass = true};
constexpr Board enforce_board{.map = &enforce_address_map,
                              .sub_map = &enforce_sub,
                              .bottom = 247,
                              .slices = 10,
                              .main_irq = gen_irq6_hold,
                              .sub_irq = gen_irq6_hold,
                              .update = contcirc_video_update,
                              .low_pass = true};
constexpr Board chasehq_board{.map = &chasehq_address_map,
                              .sub_map = &chasehq_sub,
                              .graphics = chasehq_graphics,
                              .update = chasehq_video_update};
// Uses Chase H.Q.'s graphics sets and drawing, but divides the frame into 100 slices.
constexpr Board nightstr_board{.map = &nightstr_address_map,
                               .sub_map = &nightstr_sub,
                               .slices = 100,
                               .graphics = chasehq_graphics,
                               .update = chasehq_video_update};
constexpr Board bshark_board{.map = &bshark_address_map,
                             .sub_map = &bshark_sub,
                             .slices = 100,
                             .update = bshark_video_update};
// The two CPUs differ: the first alternates between IRQ 4 alone and IRQ 4 with IRQ 6, while the
// second keeps the default IRQ 4.
constexpr Board sci_board{.map = &sci_address_map,
                          .sub_map = &sci_sub,
                          .slices = 50,
                          .main_irq = sci_interrupt,
                          .update = sci_video_update};
// The finest division of all the boards: 12,000,000 / 60 / 500 is 400 cycles for each 68000 per
// slice.
constexpr Board aquajack_board{.map = &aquajack_address_map,
                               .sub_map = &aquajack_sub,
                               .slices = 500,
                               .update = aquajack_video_update};
constexpr Board spacegun_board{.map = &spacegun_address_map,
                               .sub_map = &spacegun_sub,
                               .clock = 16'000'000,
                               .update = spacegun_video_update};
// The first CPU gets IRQ 6 on alternate frames, the second on each frame.
constexpr Board dblaxle_board{.map = &dblaxle_address_map,
                              .sub_map = &dblaxle_sub,
                              .clock = 16'000'000,
                              .slices = 10,
                              .main_irq = sci_interrupt,
                              .sub_irq = dblaxle_sub_interrupt,
                              .graphics = dblaxle_graphics,
                              .update = dblaxle_video_update};

void construct_spacegun(MachineDescription& md) {
    // Must come first: it installs the common video start, which the next line replaces with Space
    // Gun's own.
    construct_68000_sound_board<spacegun_board>(md);
    mdesc_set_video(md, spacegun_video_start, spacegun_video_update);
    md.nvram_fn = spacegun_nvram;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto switches = port(unknown_switches<0xff>());
// Fills ports 0 to 4: two banks of switches, two players and the system port. Whatever a game
// joins after it starts at port 5, the number the steering and stick handlers count from.
constexpr auto standard_ports =
    join(switches, switches, port(taito_player(1)), port(taito_player(2)), taito_system);

// The rest position 0x80 is 128, which wheel() turns into 0, straight ahead.
constexpr auto steering_wheel =
    port(analog(0xff, IPT_PADDLE, {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 50}));
// The cabinet's choice of wheel (bit 4) and the switches of the digital one.
constexpr auto digital_wheel =
    port(active_high(0x04, IPT_STICK_LEFT), active_high(0x08, IPT_STICK_RIGHT),
         on_when_high(0x10, "Digital Steering"), active_high(0xe3, IPT_UNUSED));
// Holds a place in the list, so that the ports after it keep the numbers the handlers use.
constexpr auto unused_port = port(active_high(0xff, IPT_UNUSED));

constexpr auto stick(u32 type) {
    return port(analog(0xff, type, {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 50}));
}

// Puts the analog wheel at port 5 and the digital one at port 6.
constexpr auto wheel_ports = join(standard_ports, steering_wheel, digital_wheel);
// The four unused ports are 5 to 8, which chasehq_input_r returns for registers 8 to 11; they push
// the two wheels to 9 and 10.
constexpr auto chasehq_ports = join(standard_ports, unused_port, unused_port, unused_port,
                                    unused_port, steering_wheel, digital_wheel);
// X and Y become ports 5 and 6. The unused 7 and 8 are there because the stick handlers read four
// channels.
constexpr auto stick_ports =
    join(standard_ports, stick(IPT_AD_STICK_X), stick(IPT_AD_STICK_Y), unused_port, unused_port);
// One axis of one gun. The four that spacegun_ports joins must land on ports 5 to 8, in the order
// X, Y of player 1, then X, Y of player 2.
constexpr auto gun(u32 type, int player) {
    return port(analog(0xff, type | ipf_player(player), {.sensitivity = 25, .key_delta = 15}));
}
// The I/O chip's fourth register is the EEPROM's, so no player's port sits there: both guns'
// buttons share the third, where a stick would be of no use.
constexpr auto spacegun_ports = join(
    switches, switches,
    port(buttons(2, {0x01, 0x02, 0x04}), active_low(0x08, IPT_UNKNOWN),
         buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNKNOWN)),
    unused_port, taito_system, gun(IPT_AD_STICK_X, 1), gun(IPT_AD_STICK_Y, 1),
    gun(IPT_AD_STICK_X, 2), gun(IPT_AD_STICK_Y, 2), port(on_when_high(0x01, "Show Gun Target")));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto second_program(int region, u32 length) {
    RomRows<4> rows;
    // The region's own row has to come first, since the file rows after it load into that region.
    rows.append(rom_region(region, length));
    // Two files of half the length each supply alternate bytes of the 68000's 16-bit words.
    for (const RomModule& row : rom_interleaved(0, length / 2, {"", ""})) rows.append(row);
    return rows;
}

constexpr auto disposed(int region, u32 length) {
    // The flag lets the memory go once the graphics are decoded, so it suits the tile and sprite
    // regions. Data read while the game runs must use a plain rom_image.
    return rom_image(region, "", length, REGIONFLAG_DISPOSE);
}

// Tiles, sprite chunks, road lines, the sprite map and the YM2610's samples.
constexpr auto z_graphics(u32 sprites) {
    // The road lines and the sprite map are kept, unlike the tiles and sprites before them,
    // because they are looked up during drawing.
    return join(disposed(REGION_TYPE_GFX1, 0x80000), disposed(REGION_TYPE_GFX2, sprites),
                rom_image(REGION_TYPE_GFX3, "", 0x80000), rom_image(REGION_TYPE_USER1, "", 0x80000),
                rom_image(REGION_TYPE_SOUND1, "", 0x80000),
                rom_image(REGION_TYPE_SOUND2, "", 0x80000));
}

// Both lengths must agree with the program rows of the maps: 0x40000 here goes with a Last of
// 0x3ffff there.
template <u32 Program, u32 Second>
constexpr auto z80_board_roms = unnamed(join(taito_program(Program, Program / 2),
                                             taito_sound_program(3),
                                             second_program(REGION_TYPE_CPU3, Second),
                                             z_graphics(0x200000)));

constexpr auto chasehq_roms =
    unnamed(join(z80_board_roms<0x80000, 0x20000>, disposed(REGION_TYPE_GFX4, 0x200000)));
constexpr auto nightstr_roms =
    unnamed(join(z80_board_roms<0x80000, 0x40000>, disposed(REGION_TYPE_GFX4, 0x200000)));
// Written out in full because the tile, sprite and first sample regions are larger than those
// z_graphics gives.
constexpr auto dblaxle_roms = unnamed(
    join(taito_program(0x80000, 0x40000), taito_sound_program(3),
         second_program(REGION_TYPE_CPU3, 0x40000), disposed(REGION_TYPE_GFX1, 0x200000),
         disposed(REGION_TYPE_GFX2, 0x400000), rom_image(REGION_TYPE_GFX3, "", 0x80000),
         rom_image(REGION_TYPE_USER1, "", 0x80000), rom_image(REGION_TYPE_SOUND1, "", 0x100000),
         rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// The second program goes in the CPU2 region, and there is no Z80 program, to match the numbering
// of construct_68000_sound_board.
template <u32 Second>
constexpr auto sound_on_68000_roms = unnamed(join(taito_program(0x80000, 0x40000),
                                                  second_program(REGION_TYPE_CPU2, Second),
                                                  z_graphics(0x200000)));

// --- Games --------------------------------------------------------------------------------------

constexpr auto taito = "Taito Corporation";
constexpr auto taito_japan = "Taito Corporation Japan";
constexpr auto taito_america = "Taito America Corporation";
// Set on all the games here except Space Gun.
constexpr u32 imperfect = GAMEFLAG_IMPERFECT_VIDEO;

// Games with clones are separate constants, because clone_of takes the parent record and replaces
// just the fields given. Those without are written directly in the table.
constexpr GameRecord contcirc{"contcirc",
                              "",
                              "1989",
                              "Continental Circus (World)",
                              taito_japan,
                              construct_z80_board<contcirc_board>,
                              wheel_ports,
                              z80_board_roms<0x40000, 0x40000>,
                              ORIENT_ROT0 | imperfect};
constexpr GameRecord chasehq{"chasehq",
                             "",
                             "1988",
                             "Chase H.Q. (World)",
                             taito_japan,
                             construct_z80_board<chasehq_board>,
                             chasehq_ports,
                             chasehq_roms,
                             ORIENT_ROT0 | imperfect};
// The picture is mirrored left to right, as it is for Space Gun.
constexpr GameRecord bshark{"bshark",
                            "",
                            "1989",
                            "Battle Shark (US)",
                            taito_america,
                            construct_68000_sound_board<bshark_board>,
                            stick_ports,
                            sound_on_68000_roms<0x80000>,
                            ORIENT_FLIP_X | imperfect};
constexpr GameRecord sci{"sci",
                         "",
                         "1989",
                         "Special Criminal Investigation (World set 1)",
                         taito_japan,
                         construct_z80_board<sci_board>,
                         wheel_ports,
                         z80_board_roms<0x80000, 0x20000>,
                         ORIENT_ROT0 | imperfect};
// Has no analog ports: standard_ports ends at port 4, and this game's maps use no handler that
// reads beyond it.
constexpr GameRecord aquajack{"aquajack",
                              "",
                              "1990",
                              "Aqua Jack (World)",
                              taito_japan,
                              construct_z80_board<aquajack_board>,
                              standard_ports,
                              z80_board_roms<0x40000, 0x40000>,
                              ORIENT_ROT0 | imperfect};
constexpr GameRecord dblaxle{"dblaxle",
                             "",
                             "1991",
                             "Double Axle (US)",
                             taito_america,
                             construct_z80_board<dblaxle_board>,
                             wheel_ports,
                             dblaxle_roms,
                             ORIENT_ROT0 | imperfect};

// clang-format off
constexpr GameRecord games[] = {
    contcirc,
    clone_of(contcirc, "contcrcu", "Continental Circus (US)", {.manufacturer = taito_america}),
    chasehq,
    clone_of(chasehq, "chasehqj", "Chase H.Q. (Japan)", {.manufacturer = taito}),
    {"enforce", "", "1988", "Enforce (Japan)", taito, construct_z80_board<enforce_board>,
     standard_ports, z80_board_roms<0x40000, 0x40000>, ORIENT_ROT0 | imperfect},
    bshark,
    clone_of(bshark, "bsharkj", "Battle Shark (Japan)", {.manufacturer = taito}),
    sci,
    clone_of(sci, "scia", "Special Criminal Investigation (World set 2)"),
    clone_of(sci, "sciu", "Special Criminal Investigation (US)", {.manufacturer = taito_america}),
    {"nightstr", "", "1989", "Night Striker (US)", taito_america,
     construct_z80_board<nightstr_board>, stick_ports, nightstr_roms, ORIENT_ROT0 | imperfect},
    aquajack,
    clone_of(aquajack, "aquajckj", "Aqua Jack (Japan)", {.manufacturer = taito}),
    {"spacegun", "", "1990", "Space Gun (World)", taito_japan, construct_spacegun,
     spacegun_ports, sound_on_68000_roms<0x40000>, ORIENT_FLIP_X},
    dblaxle,
    clone_of(dblaxle, "pwheelsj", "Power Wheels (Japan)", {.manufacturer = taito}),
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program, while the records stay in the unnamed namespace.
extern const GameTable taito_z_games{games};

}  // namespace vesk
