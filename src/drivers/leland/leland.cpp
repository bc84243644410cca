// The Cinematronics/Leland boards of 1985-1990, Cerberus to Pigout: a master Z80 that runs the
// game and a slave Z80 that draws, both at 6 MHz, with banked program ROM, battery RAM, a serial
// EEPROM, two AY-8910s and analog controls (dials, trackballs, pedals, wheels). The later boards
// add an 80186 sound board. Each family of games switches its banks by a rule of its own.
#include "drivers/leland/leland.h"

#include "audio/psg/ay8910.h"
#include "cpu/z80/z80.h"
#include "devices/eeprom.h"
#include "drivers/driver.h"

namespace vesk::leland {
namespace {

// Emulates a two-Z80 board whose bank layout, port windows and extra controls vary by game. A
// game's init function fills the shared setup record from its Wiring constant and installs port
// handlers; machine_start and machine_reset then prepare the shared board record. In play, port
// writes latch bits into board and call bank_switch, which asks family_banks what the master
// should see. The battery RAM span has to be set by board_start before anything switches banks.
// The functions at the end have external linkage and work on the same two records, so another
// driver that uses them shares this state.
enum class BankFamily { cerberus, mayhem, dangerz, basebal2, redline, viper, offroad };

// Holds what changes while the machine runs. board_start names the fields one by one for the saved
// state, so a new field has to be added there as well, and machine_reset puts back only some of
// them.
struct {
    u8 master_bank = 0;     // port 0xF0, four bits
    u8 top_board_bank = 0;  // bits 6-7 of the analog select
    u8 alternate_bank = 0;  // bits 2 and 5 of the AY-8910s' port A
    u8 sound_port_bank = 0xff;
    bool battery_enabled = false;
    bool palette_enabled = false;
    // Latched when a control is selected and read later through another port, so the game sees the
    // value from the moment of selection.
    u8 analog_result = 0xff;
    Dial dials[3];
    u16 positions[2]{512, 512};  // the trackball-like controls, 0-1023
    u8 last_axis[2]{};
    u8 card_state = 0;  // the reader's last control bits, 0xB0 of them
    bool card_clock = false;
    // Counts falling clocks modulo 8, so it runs from 0 to 7.
    u8 card_bits = 0;
    // Bits enter at bit 7 and move down, so the first one to arrive ends in bit 0.
    u8 card_shift = 0;
    u8 card_bytes[3]{};
    u8 palette[0x800]{};
    u16 interrupt_scanline = 8;
} board;

// What the game's init chooses, once a run.
struct {
    BankFamily family = BankFamily::cerberus;
    u8 eeprom_image[0x100]{};
    // While this is null, nvram_handler does nothing at all, and the battery RAM is not
    // transferred either. Only the pointer is kept, so the interface must outlive the run.
    const EepromInterface* eeprom = nullptr;
    std::span<u8> battery;  // region USER2: the battery RAM, and the Ataxx boards' extra RAM
    u8* alleymas_byte = nullptr;
} setup;

Timer* master_timer = nullptr;

// Asks the active CPU, so it means something only inside a handler that a CPU's access has called.
u32 previous_pc() { return u32(activecpu_get_reg(REG_PREVIOUSPC)); }

// --- Banks --------------------------------------------------------------------------------------

// Bank 1 is the master's 0x2000-0x9FFF, bank 2 its 0xA000-0xDFFF (the battery RAM, when enabled).
struct Banks {
    u32 bank1;
    bool battery;
    // Ignored when battery is true, since bank 2 then shows the battery RAM.
    u32 bank2;
};

// Checks only where the bank starts, not whether the whole window fits. An offset outside the ROM
// falls back to 0x2000, the bank that directly follows the fixed 8 KB.
u32 checked_master_bank(u32 offset) {
    if (offset < region_length(REGION_TYPE_CPU1)) return offset;
    error_log_printf("%04X:Master bank %02X out of range!\n", previous_pc(), board.master_bank);
    return 0x2000;
}

// Works out the banks from the three latches without changing anything, so it can be called again
// whenever one of them changes. Each family looks only at the latches its own case names.
Banks family_banks() {
    const u8 master = board.master_bank;
    const u8 top = board.top_board_bank;
    const u8 alternate = board.alternate_bank;
    switch (setup.family) {
    case BankFamily::cerberus: break;
    case BankFamily::mayhem: {
        // Bit 2 picks the ROM bank, while the battery RAM needs bits 2 and 5 both clear. With 0x20
        // the master gets ROM at 0x10000 and 0x18000; with 0x00 it keeps 0x10000 but sees the
        // battery RAM at 0xA000.
        const u32 bank1 = alternate & 0x04 ? 0x1c000 : 0x10000;
        return {bank1, (alternate & 0x24) == 0, bank1 + 0x8000};
    }
    case BankFamily::dangerz: {
        // Bank 2 follows 32 KB after bank 1, the size of the first window. With bit 0 set they
        // start at 0x12000 and 0x1A000.
        const u32 bank1 = bit(master, 0) ? 0x12000 : 0x2000;
        return {bank1, bit(top, 7), bank1 + 0x8000};
    }
    case BankFamily::basebal2: {
        const bool battery = bit(top, 7);
        // Bit 7 of the analog select decides which latch counts: when set, its bit 6 picks the
        // bank and the battery RAM is in; when clear, the AY-8910 port's bit 2 picks it. So 0xC0
        // gives 0x30000 and 0x80 gives 0x28000.
        const u32 bank1 =
            battery ? (bit(top, 6) ? 0x30000 : 0x28000) : (alternate & 0x04 ? 0x1c000 : 0x10000);
        return {bank1, battery, bank1 + 0x8000};
    }
    case BankFamily::redline: {
        constexpr u32 offsets[4] = {0x10000, 0x18000, 0x2000, 0x2000};
        // Value 1 does two things at once: it selects ROM at 0x18000 and puts the battery RAM in
        // bank 2.
        return {offsets[master & 3], (master & 3) == 1, 0xa000};
    }
    case BankFamily::viper: {
        constexpr u32 offsets[4] = {0x2000, 0x10000, 0x18000, 0x2000};
        // Here the battery RAM has a bit of its own, so it goes with any ROM bank: 0x05 gives ROM
        // at 0x10000 with the battery RAM, 0x01 the same ROM without it.
        return {checked_master_bank(offsets[master & 3]), bit(master, 2), 0xa000};
    }
    case BankFamily::offroad: {
        constexpr u32 offsets[8] = {0x2000,  0x2000,  0x10000, 0x18000,
                                    0x20000, 0x28000, 0x30000, 0x38000};
        // Value 1 brings in the battery RAM and leaves bank 1 at 0x2000, as value 0 does. From 2
        // up, each step is 32 KB further, so 7 gives 0x38000.
        return {checked_master_bank(offsets[master & 7]), (master & 7) == 1, 0xa000};
    }
    }
    return {0x2000, false, 0xa000};
}

// Called after every latch change, at reset and after a state is loaded, because the bank pointers
// are derived from the latches and have to be rebuilt from them.
void bank_switch() {
    if (setup.family == BankFamily::cerberus) return;
    const Banks banks = family_banks();
    // Reads of the battery RAM go straight through bank 2, but writes go through battery_w, which
    // relies on this flag to know what the window shows.
    board.battery_enabled = banks.battery;
    bank_select(1, REGION_TYPE_CPU1, banks.bank1);
    if (banks.battery) {
        bank_set_base(2, setup.battery.data());
    } else {
        bank_select(2, REGION_TYPE_CPU1, banks.bank2);
    }
}

void battery_w(u32 offset, u8 data) {
    if (board.battery_enabled) {
        // The window is 16 KB; the modulo keeps the index inside the battery RAM whatever the
        // offset.
        setup.battery[offset % BATTERY_SIZE] = data;
    } else {
        error_log_printf("%04X:BatteryW@%04X (invalid!)\n", previous_pc(), 0xa000 + offset);
    }
}

void slave_bank(u32 offset, u8 data, u32 size) {
    // The whole window has to fit, not just its start. A bank that runs past the ROM is logged and
    // replaced by the first one at 0x10000.
    if (offset + size > region_length(REGION_TYPE_CPU2)) {
        error_log_printf("%04X:Slave bank %02X out of range!", previous_pc(), data);
        offset = 0x10000;
    }
    bank_select(3, REGION_TYPE_CPU2, offset);
}

// The two 48 KB banks lie end to end: 0x10000 to 0x1BFFF, then 0x1C000 to 0x27FFF, which exactly
// fills a 0x28000-byte slave ROM.
void slave_small_bank_w(u32, u8 data) {
    slave_bank(bit(data, 0) ? 0x1c000 : 0x10000, data, 0xc000);
}

// Sixteen banks of 32 KB. The highest, 0x0F, starts at 0x88000 and ends with a 0x90000-byte slave
// ROM.
void slave_large_bank_w(u32, u8 data) {
    slave_bank(0x10000 + (data & 0x0fu) * 0x8000, data, 0x8000);
}

// --- The master's ports -------------------------------------------------------------------------

void master_bank_w(u32, u8 data) {
    // Only the low four bits choose banks, but the sound control below gets the whole byte, so one
    // write serves both.
    board.master_bank = data & 0x0f;
    bank_switch();
    sound_control_w(data);
}

void analog_select_w(u32, u8 data) {
    // The low four bits count from input port 4: selecting 0 samples port 4, selecting 2 samples
    // port 6. Bits 6-7 of the same byte are bank bits, so choosing a control can also move the
    // master's ROM.
    board.analog_result = u8(input_port_read((data & 0x0f) + 4));
    board.top_board_bank = data & 0xc0;
    bank_switch();
}

// The card reader shifts a bit in on each falling clock, and hands on a byte every eight.
void card_reader_w(u32, u8 data) {
    const u8 state = data & 0xb0;
    const bool clock = bit(data, 6);
    // Going from no control bits to some, or back, starts a new transfer and drops the bytes
    // collected so far. The shift register and bit count are left as they are.
    if ((state == 0) != (board.card_state == 0)) {
        std::fill(std::begin(board.card_bytes), std::end(board.card_bytes), u8{0});
    } else if (state == board.card_state && !clock) {
        // The clock has just fallen: make room for the next bit. The bit itself is taken by a
        // later write that still has the clock low.
        if (board.card_clock) {
            board.card_shift >>= 1;
            board.card_bits = (board.card_bits + 1) & 7;
        } else if (!bit(data, 7)) {
            // Bits 4-5 say which of bits 0-3 carries the data. With 0x25 they give 2, bit 2 is
            // set, and a one goes into bit 7. Bit 7 of the byte must be clear for this path; set,
            // it means reading.
            board.card_shift = u8((board.card_shift & 0x7f) | bit(data, (data >> 4) & 3) << 7);
            // After seven shifts the eighth bit completes the byte, which joins the end of a
            // three-byte queue while the oldest drops out.
            if (board.card_bits == 7) {
                board.card_bytes[0] = board.card_bytes[1];
                board.card_bytes[1] = board.card_bytes[2];
                board.card_bytes[2] = board.card_shift;
            }
        }
    }
    board.card_state = state;
    board.card_clock = clock;
}

// Returns the register's lowest bit, inverted, on the line that bits 4-5 of the last control byte
// select. With control bits 0xA0 and a zero in the register the result is 0x04. Without control
// bit 7 it is 0.
u8 card_reader_r() {
    if (!bit(board.card_state, 7)) return 0;
    // Reading has a side effect here: at a count of one the register is refilled with ones, so
    // this read returns 0.
    if (board.card_bits == 1) board.card_shift = 0xff;
    return u8(!bit(board.card_shift, 0) << ((board.card_state >> 4) & 3));
}

// The offsets count from port 0xFD: the latched control is read at 0xFD, the selection is written
// at 0xFE, and the card reader uses 0xFF both ways.
u8 analog_r(u32 offset) {
    switch (offset) {
    case 0: return board.analog_result;
    case 2: return card_reader_r();
    default: return 0;
    }
}

void analog_w(u32 offset, u8 data) {
    if (offset == 1) analog_select_w(offset, data);
    if (offset == 2) card_reader_w(offset, data);
}

// --- The master's I/O window --------------------------------------------------------------------

void slave_control_w(u8 data) {
    // Reset, NMI and interrupt are active low in this byte: a zero bit asserts the line. Writing
    // 0x00 therefore holds the slave in reset with both interrupts asserted and the palette shut
    // off.
    cpu_drive_reset_line(SLAVE_CPU, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
    board.palette_enabled = bit(data, 1);
    cpu_set_irq_line(SLAVE_CPU, NMI_LINE, bit(data, 2) ? LINE_CLEAR : LINE_ASSERT);
    cpu_set_irq_line(SLAVE_CPU, 0, bit(data, 3) ? LINE_CLEAR : LINE_ASSERT);
    // Bits 4-6 of the same byte drive the EEPROM, so every write for the slave's sake also sets
    // its lines.
    eeprom_lines_w(data);
}

u8 master_input_r(u32 offset) {
    switch (offset & 0x1f) {
    case 0x00: return u8(input_port_read(0));
    // The port's bit 0 idles at one, so the exclusive-or makes it read 0 while the slave is halted
    // and 1 while it runs.
    case 0x01: return u8(input_port_read(1) ^ (slave_halted() ? 1 : 0));
    case 0x02:
    // This read is the acknowledgement: master_vblank asserts the NMI and nothing else here clears
    // it. The value returned carries no information.
    case 0x12: cpu_set_irq_line(MASTER_CPU, NMI_LINE, LINE_CLEAR); return 0xff;
    case 0x03:
    case 0x13: return AY8910_read(0);
    case 0x10: return u8(input_port_read(2));
    // The EEPROM's output replaces bit 0; the other bits come from the port unchanged.
    case 0x11: return u8((input_port_read(3) & 0xfe) | (eeprom_read_bit() & 1));
    default: error_log_printf("Master I/O read offset %02X\n", unsigned(offset)); return 0xff;
    }
}

void master_output_w(u32 offset, u8 data) {
    // Offsets count from the I/O window's base, which differs by game. With the window at 0xC0 the
    // slave control is port 0xC9, and the four scroll registers are 0xCC to 0xCF.
    switch (offset & 0x0f) {
    case 0x09: slave_control_w(data); break;
    case 0x0a: AY8910_write(0, 0, data); break;
    case 0x0b: AY8910_write(0, 1, data); break;
    case 0x0c:
    case 0x0d:
    case 0x0e:
    case 0x0f: scroll_w(offset & 3, data); break;
    default: error_log_printf("Master I/O write offset %02X=%02X\n", unsigned(offset), data); break;
    }
}

// --- Palette ------------------------------------------------------------------------------------

u8 palette_r(u32 offset) { return board.palette_enabled ? paletteram[offset & 0x3ff] : 0xff; }

// Writes are dropped while the slave control's bit 1 is clear, just as reads then give 0xFF, so
// the game must enable the palette first.
void palette_w(u32 offset, u8 data) {
    if (board.palette_enabled) paletteram_BBGGGRRR_w(offset & 0x3ff, data);
}

// --- The AY-8910s' port A -----------------------------------------------------------------------

// Bit 3 and the graphics bank bits that the tile ROMs need go to the video; bits 0-1 gate the
// onboard DACs; bits 2 and 5 are the alternate bank.
u8 sound_port_r(u32) { return board.sound_port_bank; }

void sound_port_w(u32, u8 data) {
    // Three bit planes at 8 bytes each per tile. A 0x18000-byte region holds 0x1000 tiles.
    const u32 tiles = region_length(REGION_TYPE_GFX1) / 3 / 8;
    // For 0x1000 tiles, 4 minus 1 gives 3, so the mask is 0x30 plus 0x08, or 0x38. Below 0x400
    // tiles only bit 3 counts.
    const u32 bank_bits = 0x08 | (tiles >= 0x400 ? ((tiles >> 10) - 1) << 4 : 0);
    // Compared with the previous value, so this has to run before the latch is overwritten. The
    // video is told only when a bit that matters to it changes.
    if ((data ^ board.sound_port_bank) & bank_bits) gfx_bank_w(data);
    board.sound_port_bank = data;
    dac_enable_and(data & 3);
    // With enough tiles, bit 5 is a graphics bank bit and an alternate bank bit at once, so one
    // write can change both.
    board.alternate_bank = data & 0x24;
    bank_switch();
}

// --- Analog controls ----------------------------------------------------------------------------

// A reading's change, taken as the shorter way round.
int wrapped_delta(u8 reading, u8 last) {
    int delta = int(reading) - int(last);
    // From 250 to 5 the plain difference is -245, which becomes 11: the control passed through
    // zero. A difference of exactly 128 either way is left alone.
    if (delta > 128) delta -= 256;
    if (delta < -128) delta += 256;
    return delta;
}

template <int Port, int Buttons>
u8 dial_r(u32) {
    // Input port 4 belongs to dial 0 and port 5 to dial 1, so this template fits only games that
    // put their dials there.
    constexpr int dial = Port - 4;
    const u8 state = board.dials[dial].step(u8(input_port_read(Port)));
    // Packs two sources into one byte: buttons in bits 6-7, the direction in bit 5 and the count
    // in bits 0-4. State 0x81 with both button bits set reads as 0xE1.
    return u8((input_port_read(Buttons) & 0xc0) | (bit(state, 7) ? 0x20 : 0) | (state & 0x1f));
}

// Turns the 8-bit relative readings into absolute 10-bit positions. Every trackball read calls it
// and it updates both axes, so the order in which the game reads its ports does not lose movement.
void update_trackball() {
    for (int axis = 0; axis < 2; ++axis) {
        const u8 reading = u8(input_port_read(4 + axis));
        const int moved = board.positions[axis] + wrapped_delta(reading, board.last_axis[axis]);
        board.last_axis[axis] = reading;
        // The position stops at the ends, and since the last reading has already moved on,
        // movement past an end is forgotten and turning back takes effect at once.
        board.positions[axis] = u16(std::clamp(moved, 0, 1023));
    }
}

u8 trackball_upper_r(u32) {
    update_trackball();
    // Bits 8-9 of the first axis go to bits 6-7, those of the second to bits 0-1. At the reset
    // position of 512 on both axes this reads 0x82 and both low bytes read 0.
    return u8((board.positions[0] >> 2 & 0xc0) | (board.positions[1] >> 8 & 0x03));
}

template <int Axis>
u8 trackball_low_r(u32) {
    update_trackball();
    return u8(board.positions[Axis]);
}

// Redline's pedals: three bits of the buttons' port through the board's encoder.
template <int Port>
u8 pedal_r(u32) {
    constexpr u8 encoder[8] = {0xf0, 0xe0, 0xc0, 0xd0, 0x90, 0xb0, 0x30, 0x70};
    // The port's top three bits index the table: a reading of 0 takes the first entry and 0xE0 the
    // last. The low four bits always read as ones.
    return encoder[input_port_read(Port) >> 5 & 7] | 0x0f;
}

// Hands over the raw dial state, with the direction in bit 7, where dial_r moves it to bit 5 to
// make room for the buttons. Each wheel needs its own index, or two wheels would disturb one
// another's last reading.
template <int Wheel, int Port>
u8 wheel_r(u32) {
    return board.dials[Wheel].step(u8(input_port_read(Port)));
}

template <int Port>
u8 input_r(u32) {
    return u8(input_port_read(Port));
}

// --- Interrupts ---------------------------------------------------------------------------------

// Service and coins call the master at once, through its NMI.
void master_vblank() {
    // The three switches are active low, so 0x0E means that none is pressed. The line stays
    // asserted until the master reads its acknowledge port.
    if ((input_port_read(1) & 0x0e) != 0x0e) cpu_set_irq_line(MASTER_CPU, NMI_LINE, LINE_ASSERT);
}

void master_timer_cb(int scanline) {
    // Kept so that last_interrupt_scanline can tell the line of the latest interrupt instead of
    // the current one.
    board.interrupt_scanline = u16(scanline);
    cpu_set_irq_line(MASTER_CPU, 0, LINE_HOLD);
    const int next = scanline + 16 > 248 ? 8 : scanline + 16;
    timer_arm(master_timer, cpu_time_until_scanline(next), next);
}

// --- The machine --------------------------------------------------------------------------------

constexpr EepromInterface eeprom_interface{
    .address_bits = 6, .data_bits = 16, .cmd_read = "110", .cmd_write = "101", .cmd_erase = "111"};

void machine_start() {
    // Comes first because it sets the battery RAM span, which bank_switch may install as bank 2
    // when a state is loaded or the machine is reset.
    board_start();
    ss_register_postload_func(bank_switch);
    master_timer = board_timer("leland", "master", master_timer_cb);
}

void machine_reset() {
    timer_arm(master_timer, cpu_time_until_scanline(8), 8);
    board.sound_port_bank = 0xff;
    board.palette_enabled = false;
    board.positions[0] = board.positions[1] = 512;
    board.analog_result = 0xff;
    for (Dial& dial : board.dials) dial = {};
    board.card_state = board.card_bits = board.card_shift = 0;
    board.card_clock = false;
    std::fill(std::begin(board.card_bytes), std::end(board.card_bytes), u8{0});
    bank_switch();
    // Bank 3 needs a first target before the slave writes its bank register. A ROM with nothing
    // above 0x10000 has no bank to select.
    if (region_length(REGION_TYPE_CPU2) > 0x10000) {
        bank_select(3, REGION_TYPE_CPU2, 0x10000);
    }
    sound_reset();
}

// clang-format off
constexpr MapRow<u8> master_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x9fff, HANDLER_BANK1, HANDLER_ROM},
    {0xa000, 0xdfff, HANDLER_BANK2, battery_w},
    {0xe000, 0xefff, HANDLER_RAM,   HANDLER_RAM},
    {0xf000, 0xf3ff, palette_r,     palette_w},
    {0xf800, 0xf801, {},            video_address_w<MASTER_CPU>},
};

// The video and I/O windows are absent because their bases differ by game; install_windows adds
// them at init.
constexpr MapRow<u8> master_ports[] = {
    {0xf0, 0xf0, {},                 master_bank_w},
    {0xf2, 0xf2, sound_response_r,   sound_command_low_w},
    {0xf4, 0xf4, {},                 sound_command_high_w},
    {0xfd, 0xff, analog_r,           analog_w},
};

// For slave ROMs of 0x28000 bytes: one 48 KB window, with the bank register up among the video
// registers at 0xF803.
constexpr MapRow<u8> slave_small_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,        HANDLER_ROM},
    {0x2000, 0xdfff, HANDLER_BANK3,      HANDLER_ROM},
    {0xe000, 0xefff, HANDLER_RAM,        HANDLER_RAM},
    {0xf800, 0xf801, {},                 video_address_w<SLAVE_CPU>},
    {0xf802, 0xf802, current_scanline_r, {}},
    {0xf803, 0xf803, {},                 slave_small_bank_w},
};

// For slave ROMs of 0x90000 bytes: a 32 KB window from 0x4000, with its bank register just above
// it at 0xC000. That base is why these ROMs are rotated twice.
constexpr MapRow<u8> slave_large_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,        HANDLER_ROM},
    {0x4000, 0xbfff, HANDLER_BANK3,      HANDLER_ROM},
    {0xc000, 0xc000, {},                 slave_large_bank_w},
    {0xe000, 0xefff, HANDLER_RAM,        HANDLER_RAM},
    {0xf800, 0xf801, {},                 video_address_w<SLAVE_CPU>},
    {0xf802, 0xf802, current_scanline_r, {}},
};

// Both ranges have the same handlers, so the slave reaches the video through either.
constexpr MapRow<u8> slave_ports[] = {
    {0x00, 0x1f, video_port_r<SLAVE_CPU, PortOrder::leland>, video_port_w<SLAVE_CPU, PortOrder::leland>},
    {0x40, 0x5f, video_port_r<SLAVE_CPU, PortOrder::leland>, video_port_w<SLAVE_CPU, PortOrder::leland>},
};
// clang-format on

constexpr GraphicsLayout tile_layout = planar_layout(8, 3);

constexpr GraphicsDecodeEntry gfx_decode[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 8},
};

// Both chips share one pair of port handlers, so a port A write on either one replaces the same
// latch.
constexpr AY8910Interface ay8910_interface{
    .num = 2,
    .baseclock = 1'666'666,
    .mixing_level = {25, 25},
    .portAread = {sound_port_r, sound_port_r},
    .portAwrite = {sound_port_w, sound_port_w},
};

// The board without its sound.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "master", CPU_Z80, 6'000'000)
        ->memory(master_map)
        .ports(master_ports)
        .vblank_irq(master_vblank);
    mdesc_add_cpu(md, "slave", CPU_Z80, 6'000'000)->memory(slave_small_map).ports(slave_ports);
    mdesc_set_timing(md, 60, 1041);
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 239});
    md.gfx_decode_list = gfx_decode;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start, video_update);
    md.video_eof_fn = video_eof;
    md.machine_start_fn = machine_start;
    md.machine_reset_fn = machine_reset;
    md.nvram_fn = nvram_handler;
    mdesc_add_sound(md, "ay8910", ay8910_interface);
}

void construct_base(MachineDescription& md) {
    construct_board(md);
    add_sound(md, SoundBoard::onboard);
}

void construct_redline(MachineDescription& md) {
    construct_board(md);
    // The 80186 is added after the two Z80s, which keeps master and slave at the positions in the
    // CPU list that the indices expect.
    add_i186_cpu(md, true);
    add_sound(md, SoundBoard::redline);
}

void construct_quarterb(MachineDescription& md) {
    construct_board(md);
    add_i186_cpu(md, false);
    add_sound(md, SoundBoard::i186);
}

void construct_lartnset(MachineDescription& md) {
    construct_quarterb(md);
    // Overrides the small map that construct_board has already given the slave, so it must follow
    // that call.
    md.cpus[SLAVE_CPU].memory(slave_large_map);
}

// --- Per-game set-up ----------------------------------------------------------------------------

struct Wiring {
    // Used as a template argument, so its values are constants at compile time. The initialisers
    // in the games' list must name the fields in this order, and each must give a family, which
    // has no default.
    u8 eeprom_fill = 0xff;
    BankFamily family;
    u32 video = 0x00;  // the master's video ports
    u32 io = 0xc0;     // and its I/O window
    u32 second_video = NO_WINDOW;
    u32 second_io = NO_WINDOW;
    u8 rotations = 0;  // 1: the master's ROM; 2: also the slave's, twice
    u32 speedup = 0;
    // One past the highest 8-bit port number, so it cannot be mistaken for a real window base.
    static constexpr u32 NO_WINDOW = 0x100;
};

void install_windows(u32 video, u32 io) {
    install_port_read_handler(MASTER_CPU, video, video + 0x1f,
                              video_port_r<MASTER_CPU, PortOrder::leland>);
    install_port_write_handler(MASTER_CPU, video, video + 0x1f,
                               video_port_w<MASTER_CPU, PortOrder::leland>);
    install_port_read_handler(MASTER_CPU, io, io + 0x1f, master_input_r);
    // The I/O window is 32 ports wide for reads but only 16 for writes.
    install_port_write_handler(MASTER_CPU, io, io + 0x0f, master_output_w);
}

template <Wiring W>
void init_board() {
    setup.family = W.family;
    // The setup record outlives a game, so a pointer left by an earlier one has to go. It is
    // cleared here, before the extra steps run, because alleymas_patch sets it again.
    setup.alleymas_byte = nullptr;
    set_eeprom_default(eeprom_interface, W.eeprom_fill, {}, false);
    install_windows(W.video, W.io);
    if constexpr (W.second_video != Wiring::NO_WINDOW) install_windows(W.second_video, W.second_io);
    if (W.rotations >= 1) rotate_rom_blocks(REGION_TYPE_CPU1);
    // The slave's second rotation matches its window, which starts at 0x4000 instead of the
    // master's 0x2000.
    if (W.rotations >= 2) {
        rotate_rom_blocks(REGION_TYPE_CPU2);
        rotate_rom_blocks(REGION_TYPE_CPU2);
    }
    set_sound_speedup(W.speedup);
}

// The extras run after the common set-up, so they can take over single ports inside a window
// already installed, as Cerberus does with 0x80 and 0x90.
template <Wiring W, auto... Extra>
void init_game() {
    init_board<W>();
    (Extra(), ...);
}

template <u32 Port, auto Handler>
void read_port() {
    install_port_read_handler(MASTER_CPU, Port, Port, Handler);
}

void cerberus_dials() {
    // Ports 0x80 and 0x90 are offsets 0x00 and 0x10 of this game's I/O window, where the two
    // players' buttons would otherwise be read.
    read_port<0x80, dial_r<4, 0>>();
    read_port<0x90, dial_r<5, 2>>();
}

void trackball_at(u32 upper, u32 x, u32 y) {
    install_port_read_handler(MASTER_CPU, upper, upper, trackball_upper_r);
    install_port_read_handler(MASTER_CPU, x, x, trackball_low_r<0>);
    install_port_read_handler(MASTER_CPU, y, y, trackball_low_r<1>);
}

void dangerz_trackball() { trackball_at(0xf4, 0xf8, 0xfc); }
void viper_trackball() { trackball_at(0xa4, 0xb8, 0xbc); }

void redline_controls() {
    // The pedals take over offsets 0x00 and 0x10 of the I/O window at 0xC0, since the pedals use
    // the top bits of input ports 0 and 2.
    read_port<0xc0, pedal_r<0>>();
    read_port<0xd0, pedal_r<2>>();
    read_port<0xfb, wheel_r<0, 4>>();
    read_port<0xf8, wheel_r<1, 5>>();
}

void teamqb_ports() {
    // Input ports 10 and 11 are the third and fourth players in board_ports.
    read_port<0x7c, input_r<10>>();
    read_port<0x7f, input_r<11>>();
}

void offroad_wheels() {
    // Input ports 7 to 9 hold the wheels and feed dials 0 to 2; the external ports do not follow
    // the same order.
    read_port<0xf9, wheel_r<0, 7>>();
    read_port<0xfb, wheel_r<1, 8>>();
    read_port<0xf8, wheel_r<2, 9>>();
}

void pigout_port() { read_port<0x7f, input_r<4>>(); }

// A patch in its battery RAM: the game looks for its initials there.
void alleymas_w(u32, u8 data) {
    // A write from the instruction at 0x1827 stores 1 whatever its data; other writes pass
    // through. The handler replaces the normal store, so it must put the byte in memory itself.
    if (setup.alleymas_byte) *setup.alleymas_byte = previous_pc() == 0x1827 ? 1 : data;
    // Zeros are what a battery RAM that was never saved holds. The bytes are written directly,
    // without regard to which bank is showing.
    if (setup.battery[0] == 0) {
        setup.battery[0] = 0x43;
        setup.battery[1] = 0x49;
        setup.battery[2] = 0x4e;
    }
}

void alleymas_patch() {
    setup.alleymas_byte = install_mem_write_handler(MASTER_CPU, 0xe0ca, 0xe0ca, alleymas_w);
}

// clang-format off
constexpr auto& init_cerberus = init_game<Wiring{.eeprom_fill = 0x00, .family = BankFamily::cerberus, .video = 0x40, .io = 0x80}, cerberus_dials>;
constexpr auto& init_mayhem   = init_game<Wiring{.eeprom_fill = 0x00, .family = BankFamily::mayhem}>;
constexpr auto& init_powrplay = init_game<Wiring{.family = BankFamily::mayhem, .video = 0x40, .io = 0x80}>;
constexpr auto& init_alleymas = init_game<Wiring{.family = BankFamily::mayhem}, alleymas_patch>;
constexpr auto& init_dangerz  = init_game<Wiring{.family = BankFamily::dangerz, .video = 0x40, .io = 0x80}, dangerz_trackball>;
constexpr auto& init_basebal2 = init_game<Wiring{.family = BankFamily::basebal2}>;
constexpr auto& init_dblplay  = init_game<Wiring{.family = BankFamily::basebal2, .video = 0x80, .io = 0x40}>;
constexpr auto& init_strkzone = init_game<Wiring{.family = BankFamily::basebal2, .io = 0x40}>;
constexpr auto& init_redlin2p = init_game<Wiring{.family = BankFamily::redline, .rotations = 1, .speedup = 0x828}, redline_controls>;
constexpr auto& init_quarterb = init_game<Wiring{.family = BankFamily::viper, .video = 0x40, .io = 0x80, .rotations = 1, .speedup = 0x9bc}>;
constexpr auto& init_viper    = init_game<Wiring{.family = BankFamily::viper, .rotations = 2, .speedup = 0x788}, viper_trackball>;
constexpr auto& init_teamqb   = init_game<Wiring{.family = BankFamily::viper, .video = 0x40, .io = 0x80, .rotations = 2, .speedup = 0x788}, teamqb_ports>;
constexpr auto& init_aafb     = init_game<Wiring{.family = BankFamily::viper, .rotations = 2, .speedup = 0x788}, teamqb_ports>;
constexpr auto& init_aafbb    = init_game<Wiring{.family = BankFamily::viper, .video = 0x80, .io = 0x40, .rotations = 2, .speedup = 0x788}, teamqb_ports>;
constexpr auto& init_aafbd2p  = init_game<Wiring{.family = BankFamily::viper, .io = 0x40, .rotations = 2, .speedup = 0x788}, teamqb_ports>;
// Answers at two pairs of windows, 0x00 with 0xC0 and 0x40 with 0x80, through the same handlers.
constexpr auto& init_offroad  = init_game<Wiring{.family = BankFamily::offroad, .second_video = 0x40, .second_io = 0x80, .rotations = 2, .speedup = 0x788}, offroad_wheels>;
constexpr auto& init_offroadt = init_game<Wiring{.family = BankFamily::offroad, .video = 0x80, .io = 0x40, .rotations = 2, .speedup = 0x788}, offroad_wheels>;
constexpr auto& init_pigout   = init_game<Wiring{.family = BankFamily::offroad, .io = 0x40, .rotations = 2, .speedup = 0x788}, pigout_port>;
// clang-format on

// --- The controls -------------------------------------------------------------------------------

// Port 1: bit 0 reads back the slave's HALT, bit 1 the service switch, bits 2-3 the coins.
constexpr auto coin_port =
    port(active_low(0x01, IPT_UNUSED), service_switch(0x02), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0xf0, IPT_UNUSED));

// Port 3: bit 0 is the EEPROM's data, bit 1 VBLANK.
constexpr auto start_port =
    port(active_low(0x01, IPT_UNUSED), active_high(0x02, IPT_VBLANK), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED));

constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20, 0x40, 0x80}));
}

constexpr auto unused_port = port(active_low(0xff, IPT_UNUSED));

// The order is fixed by the handlers, which read ports by number: 0 to 3 for the I/O window, 4 and
// up for the analog select, 10 and 11 for players three and four. The unused ports hold the places
// between.
constexpr auto board_ports(const auto& analog4, const auto& analog5) {
    return join(player_port(1), coin_port, player_port(2), start_port, analog4, analog5,
                unused_port, unused_port, unused_port, unused_port, player_port(3), player_port(4));
}

constexpr auto joystick_ports = board_ports(unused_port, unused_port);

constexpr auto dial(int player) {
    return port(analog(0xff, IPT_DIAL | ipf_player(player), {.sensitivity = 50, .key_delta = 10}));
}

// Cerberus reads its players' ports only through the dials' bytes, which keep bits 6-7 of them.
constexpr auto dial_buttons(int player) {
    return port(active_low(0x3f, IPT_UNUSED), buttons(player, {0x40, 0x80}));
}

// The dials must be ports 4 and 5, since dial_r derives the dial's index from the port number.
constexpr auto dial_ports =
    join(dial_buttons(1), coin_port, dial_buttons(2), start_port, dial(1), dial(2), unused_port);

constexpr auto trackball_ports = board_ports(track(IPT_TRACK_X, 1), track(IPT_TRACK_Y, 1));

// Redline Racer: each player's pedal in the top three bits of the buttons' port, which the board's
// encoder turns into its code; the wheels through ports 4 and 5.
constexpr auto redline_pedal(int player) {
    return port(active_low(0x1f, IPT_UNUSED),
                analog(0xe0, IPT_PEDAL | ipf_player(player), {.max = 0xe0, .key_delta = 16}));
}

constexpr auto redline_ports = join(redline_pedal(1), coin_port, redline_pedal(2), start_port,
                                    track(IPT_DIAL, 1), track(IPT_DIAL, 2));

// Super Off-Road: three pedals through the analog select, three wheels read directly.
constexpr auto offroad_ports =
    join(player_port(1), coin_port, player_port(2), start_port, pedal(1), pedal(2), pedal(3),
         track(IPT_DIAL, 1), track(IPT_DIAL, 2), track(IPT_DIAL, 3), unused_port, player_port(3));

// --- The ROMs -----------------------------------------------------------------------------------

// Master: the fixed 8 KB, then the banks from 0x2000 and from 0x10000. Slave likewise. The 80186
// boards add their sound program; the tiles stay whole, since the background is composed from them.
constexpr auto board_roms(u32 master, u32 slave) {
    return join(unnamed_image(REGION_TYPE_CPU1, master), unnamed_image(REGION_TYPE_CPU2, slave),
                unnamed_image(REGION_TYPE_GFX1, 0x18000), unnamed_image(REGION_TYPE_USER1, 0x20000),
                rom_region(REGION_TYPE_USER2, BATTERY_SIZE));
}

// The 80186's program fills its address space above the RAM.
constexpr auto sound_roms = join(rom_region(REGION_TYPE_CPU3, 0x100000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU3), 0x20000, 0xe0000));

// --- The games ----------------------------------------------------------------------------------

constexpr const char* cinematronics = "Cinematronics";
constexpr const char* leland_corp = "Leland Corporation";

// clang-format off
constexpr auto cerberus_roms  = board_roms(0x10000, 0x28000);
// The highest bank starts at 0x1C000; its two windows take 0x8000 and 0x4000 bytes, which ends
// exactly at 0x28000.
constexpr auto mayhem_roms    = board_roms(0x28000, 0x28000);
constexpr auto dangerz_roms   = board_roms(0x20000, 0x28000);
constexpr auto basebal2_roms  = board_roms(0x40000, 0x28000);
constexpr auto redline_roms   = join(board_roms(0x20000, 0x28000), sound_roms);
constexpr auto viper_roms     = join(board_roms(0x20000, 0x90000), sound_roms);
// The master's highest bank, 0x38000, plus its 32 KB window ends exactly at 0x40000.
constexpr auto offroad_roms   = join(board_roms(0x40000, 0x90000), sound_roms);

// Records that have clones stand outside the table so that clone_of can take them as its base.
constexpr GameRecord quarterb{"quarterb", "", "????", "Quarterback", leland_corp, construct_quarterb, joystick_ports, redline_roms, ORIENT_ROT270, init_quarterb};
constexpr GameRecord teamqb{"teamqb", "", "????", "John Elway's Team Quarterback", leland_corp, construct_lartnset, joystick_ports, viper_roms, ORIENT_ROT270, init_teamqb};
constexpr GameRecord aafb{"aafb", "", "????", "All American Football (rev E)", leland_corp, construct_lartnset, joystick_ports, viper_roms, ORIENT_ROT270, init_aafb};
constexpr GameRecord pigout{"pigout", "", "????", "Pigout", leland_corp, construct_lartnset, joystick_ports, offroad_roms, ORIENT_ROT0, init_pigout};

constexpr GameRecord games[] = {
    {"cerberus", "", "????", "Cerberus", cinematronics, construct_base, dial_ports, cerberus_roms, ORIENT_ROT0, init_cerberus},
    {"mayhem", "", "????", "Mayhem 2002", cinematronics, construct_base, joystick_ports, mayhem_roms, ORIENT_ROT0, init_mayhem},
    {"powrplay", "", "????", "Power Play", cinematronics, construct_base, joystick_ports, mayhem_roms, ORIENT_ROT0, init_powrplay},
    {"wseries", "", "????", "World Series: The Season", cinematronics, construct_base, joystick_ports, mayhem_roms, ORIENT_ROT0, init_powrplay},
    {"alleymas", "", "????", "Alley Master", cinematronics, construct_base, joystick_ports, mayhem_roms, ORIENT_ROT270, init_alleymas},
    {"dangerz", "", "????", "Danger Zone", cinematronics, construct_base, trackball_ports, dangerz_roms, ORIENT_ROT0, init_dangerz},
    {"basebal2", "", "????", "Baseball: The Season II", cinematronics, construct_base, joystick_ports, basebal2_roms, ORIENT_ROT0, init_basebal2},
    {"dblplay", "", "????", "Super Baseball Double Play Home Run Derby", leland_corp, construct_base, joystick_ports, basebal2_roms, ORIENT_ROT0, init_dblplay},
    {"strkzone", "", "????", "Strike Zone Baseball", leland_corp, construct_base, joystick_ports, basebal2_roms, ORIENT_ROT0, init_strkzone},
    {"redlin2p", "", "????", "Redline Racer (2 players)", cinematronics, construct_redline, redline_ports, redline_roms, ORIENT_ROT270, init_redlin2p},
    quarterb,
    clone_of(quarterb, "quartrba", "Quarterback (set 2)"),
    {"viper", "", "????", "Viper", leland_corp, construct_lartnset, trackball_ports, viper_roms, ORIENT_ROT0, init_viper},
    teamqb,
    clone_of(teamqb, "teamqb2", "John Elway's Team Quarterback (set 2)"),
    aafb,
    clone_of(aafb, "aafbd2p", "All American Football (rev D, 2 Players)", {.init_fn = init_aafbd2p}),
    clone_of(aafb, "aafbc", "All American Football (rev C)", {.init_fn = init_aafbb}),
    clone_of(aafb, "aafbb", "All American Football (rev B)", {.init_fn = init_aafbb}),
    {"offroad", "", "????", "Ironman Ivan Stewart's Super Off-Road", leland_corp, construct_lartnset, offroad_ports, offroad_roms, ORIENT_ROT0, init_offroad},
    {"offroadt", "", "????", "Ironman Ivan Stewart's Super Off-Road Track-Pak", leland_corp, construct_lartnset, offroad_ports, offroad_roms, ORIENT_ROT0, init_offroadt},
    pigout,
    clone_of(pigout, "pigouta", "Pigout (alternate)"),
};
// clang-format on

}  // namespace

// --- What the Ataxx boards share ----------------------------------------------------------------

u8 Dial::step(u8 reading) {
    // Keeps a 5-bit count that rises with movement in either direction, and a direction in bit 7.
    // From 0x1E a move of -3 sets bit 7 and wraps the count to 1, giving 0x81. Without movement
    // the direction stays.
    const int delta = wrapped_delta(reading, last);
    last = reading;
    if (delta < 0) state |= 0x80;
    if (delta > 0) state &= 0x7f;
    // Capped at 31, because a step of 32 would wrap the count to where it began and look like no
    // movement.
    state = u8((state & 0x80) | ((state + std::min(std::abs(delta), 31)) & 0x1f));
    return state;
}

int last_interrupt_scanline() { return board.interrupt_scanline; }

bool slave_halted() { return cpunum_get_reg(SLAVE_CPU, Z80_REG_HALT) != 0; }

void eeprom_lines_w(u8 data) {
    // The data bit is set before the clock line, so a clock edge in this byte meets the data bit
    // that came with it.
    eeprom_write_bit(bit(data, 4));
    eeprom_set_reset_line(!bit(data, 6));
    eeprom_set_clock_line(bit(data, 5) ? LINE_ASSERT : LINE_CLEAR);
}

// The state that the Ataxx boards share.
void board_start() {
    start_state("leland", board, board.master_bank, board.top_board_bank, board.alternate_bank,
                board.sound_port_bank, board.battery_enabled, board.palette_enabled,
                board.analog_result, board.dials[0].last, board.dials[0].state, board.dials[1].last,
                board.dials[1].state, board.dials[2].last, board.dials[2].state, board.positions,
                board.last_axis, board.card_state, board.card_clock, board.card_bits,
                board.card_shift, board.card_bytes, board.palette, board.interrupt_scanline);
    // The palette lives inside the board record, so its contents are among the fields listed
    // above.
    paletteram = board.palette;
    // The battery RAM is the region that the game's records give it; no file fills it.
    setup.battery = region_bytes(REGION_TYPE_USER2);
    // The code indexes up to BATTERY_SIZE without checking the span, so a shorter region is
    // replaced by a static buffer that stays valid for the whole run.
    if (setup.battery.size() < BATTERY_SIZE) {
        static u8 unbacked[BATTERY_SIZE + EXTRA_RAM_SIZE];
        error_log_printf("The battery RAM region is too short\n");
        setup.battery = unbacked;
    }
    state_save_add_items("leland", 0, "battery", setup.battery.data(), setup.battery.size());
}

std::span<u8> battery_ram() { return setup.battery; }

void set_interrupt_scanline(int scanline) { board.interrupt_scanline = u16(scanline); }

// Builds the image in layers: the fill, then the given words, then the checksum over both. Words
// are stored high byte first, so 0x1234 at address 0x3F puts 0x12 at 0x7E and 0x34 at 0x7F;
// addresses wrap within the 256 bytes.
void set_eeprom_default(const EepromInterface& interface, u8 fill,
                        std::span<const EepromWord> words, bool checksum) {
    setup.eeprom = &interface;
    std::fill(std::begin(setup.eeprom_image), std::end(setup.eeprom_image), fill);
    for (const EepromWord& word : words) {
        setup.eeprom_image[(word.address * 2u) & 0xff] = u8(word.value >> 8);
        setup.eeprom_image[(word.address * 2u + 1) & 0xff] = u8(word.value);
    }
    if (checksum) {
        u16 sum = 0;
        // Adds the first 254 bytes modulo 0x10000 and stores the complement in the last two. With
        // every byte 0xFF the sum is 0xFD02, so 0x02 and 0xFD are stored.
        for (int i = 0; i < 0xfe; ++i) sum = u16(sum + setup.eeprom_image[i]);
        sum = u16(~sum);
        setup.eeprom_image[0xfe] = u8(sum >> 8);
        setup.eeprom_image[0xff] = u8(sum);
    }
}

// The EEPROM, then the battery RAM. Never saved, the EEPROM holds the game's defaults and the
// battery RAM zeros.
void nvram_handler(OsdFile* file, bool write) {
    if (!setup.eeprom) return;
    // Leaves out any extra RAM behind the battery RAM, which is therefore not written to the file.
    const std::span<u8> battery = setup.battery.first(BATTERY_SIZE);
    // The chip has to be described before its contents are loaded or set.
    if (!write) eeprom_init(*setup.eeprom);
    if (file) {
        write ? eeprom_save(*file) : eeprom_load(*file);
    } else if (!write) {
        // The number of words times two bytes: 6 address bits give 128. The image holds 256 bytes,
        // which caps the size for larger chips.
        const size_t size = (size_t{1} << setup.eeprom->address_bits) * 2;
        eeprom_set_data(
            std::span<const u8>(setup.eeprom_image).first(std::min<size_t>(size, 0x100)));
    }
    nvram_transfer(file, write, battery, 0);
}

void rotate_rom_blocks(int region) {
    const std::span<u8> rom = region_bytes(region);
    // Moves the first 8 KB of each 32 KB block to its end. The master's window starts at 0x2000,
    // so a block's byte 0x2000 then appears at address 0x2000 and its byte 0 at 0x8000, as if the
    // address lines reached the ROM directly. The fixed part below 0x10000 and an incomplete last
    // block stay as they are.
    for (size_t start = 0x10000; start + 0x8000 <= rom.size(); start += 0x8000) {
        std::rotate(rom.begin() + ptrdiff_t(start), rom.begin() + ptrdiff_t(start + 0x2000),
                    rom.begin() + ptrdiff_t(start + 0x8000));
    }
}

}  // namespace vesk::leland

namespace vesk {
// The extern is needed because a const at namespace scope otherwise has internal linkage and could
// not be found from other units.
extern const GameTable leland_games{leland::games};
}  // namespace vesk
