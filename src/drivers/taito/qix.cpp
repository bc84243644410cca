// The Qix board: two 6809s. The data CPU runs the game and reaches the controls and the sound board
// through 6821 PIAs; the video CPU draws into a 64 KB bitmap, a byte a pixel, directly through a
// window onto half of it or anywhere through a two-byte address latch, every write through a mask.
// The two share 1 KB of RAM and raise each other's FIRQ. A 6802 on the sound board drives a DAC
// through two more PIAs; some boards add a 68705 that counts the coins and reads the test switches,
// and Slither has two SN76496 in place of the sound board.
#include <algorithm>

#include "audio/pcm/dac.h"
#include "audio/psg/sn76496.h"
#include "cpu/m6805/m6805.h"
#include "cpu/m6809/m6809.h"
#include "devices/pia6821.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// These numbers follow the order in which the construct functions add the CPUs, so the two must
// change together. Slither stops after the first two.
constexpr int data_cpu = 0;
constexpr int video_cpu = 1;
constexpr int sound_cpu = 2;
constexpr int mcu_cpu = 3;

// The state shared by the video, input and 68705 handlers. All of it but the two timers is handed
// to start_state in qix_vh_start.
struct {
    std::array<u8, 0x10000> videoram;
    std::array<u8, 0x400> paletteram;
    u8 videoram_mask = 0xff;
    // Kept in 0-3: each bank is 256 of the 1024 colours.
    u8 palettebank = 0;
    // Set through PIA 3's CB2 output; Slither's trackball handlers use it to choose the player.
    bool cocktail_flip = false;
    std::array<u8, 3> mcu_port_out;
    u8 mcu_port_in = 0;  // what the data CPU last left for the 68705
    u8 coinctrl = 0;
    Timer* scanline_timer = nullptr;
    Timer* vblank_end_timer = nullptr;  // due at line 0, when the vertical blank ends
} board;

// Bound to its storage by the data CPU's map; the video CPU reaches the same bytes through the
// shared_ram handlers in video_rows.
MappedRam<u8> shared_ram;
// Filled by the video CPU at 0x9402 and 0x9403. The row's top bit also steers the direct window.
MappedRam<u8> videoaddress;  // the latch: the row, then the column
MappedRam<u8> mcu_ddr;       // the 68705's direction registers, which lie in its RAM

// --- The two 6809s' handshake -------------------------------------------------------------------

template <int Cpu>
u8 firq_assert_r(u32) {
    // The line stays asserted until the interrupted CPU touches its own acknowledge address. The
    // data CPU raises the video CPU's at 0x8c00, and the video CPU clears it at its 0x8c01.
    cpu_set_irq_line(Cpu, M6809_FIRQ_LINE, LINE_ASSERT);
    return 0xff;
}

// The access itself is the signal: a write works like a read, and its data is ignored.
template <int Cpu>
void firq_assert_w(u32, u8) {
    cpu_set_irq_line(Cpu, M6809_FIRQ_LINE, LINE_ASSERT);
}

// Each CPU's map names that CPU here, so it clears its own line and not the other's.
template <int Cpu>
u8 firq_ack_r(u32) {
    cpu_set_irq_line(Cpu, M6809_FIRQ_LINE, LINE_CLEAR);
    return 0xff;
}

template <int Cpu>
void firq_ack_w(u32, u8) {
    cpu_set_irq_line(Cpu, M6809_FIRQ_LINE, LINE_CLEAR);
}

// --- Video RAM ----------------------------------------------------------------------------------

void write_video(u32 address, u8 data) {
    u8& byte = board.videoram[address & 0xffff];
    // Bits clear in the mask keep their old value. With a mask of 0x0f, writing 0x34 over 0xab
    // leaves 0xa4.
    byte = u8((byte & ~board.videoram_mask) | (data & board.videoram_mask));
}

// The direct window shows the upper half of the bitmap while bit 7 of the latched row is set.
u32 window_address(u32 offset) {
    // With a latched row of 0x90, window offset 0x0105 reaches 0x8105; with a row of 0x10 it
    // reaches 0x0105.
    return (offset & 0x7fff) | (bit(videoaddress[0], 7) ? 0x8000 : 0);
}
// The row is the high byte, as in the bitmap itself: row 0x12 and column 0x34 give 0x1234.
u32 latched_address() { return u32(videoaddress[0]) << 8 | videoaddress[1]; }

u8 qix_videoram_r(u32 offset) { return board.videoram[window_address(offset)]; }
void qix_videoram_w(u32 offset, u8 data) { write_video(window_address(offset), data); }
// Reading and writing leave the latch as it is, so a program moving along a row sets the column
// again itself.
u8 qix_addresslatch_r(u32) { return board.videoram[latched_address()]; }
void qix_addresslatch_w(u32, u8 data) { write_video(latched_address(), data); }
// Slither's map alone has this register; on the other boards the mask keeps the 0xff set at the
// video start.
void qix_videoram_mask_w(u32, u8 data) { board.videoram_mask = data; }

// Each gun's level is its two bits and the two of intensity together.
constexpr u8 gun_levels[16] = {0,  18,  36,  73,  18,  36,  73,  146,
                               91, 109, 146, 219, 127, 145, 182, 255};

void set_color(u32 color) {
    const u8 byte = board.paletteram[color & 0x3ff];
    const u32 intensity = byte & 3;
    // Byte 0xe5 has an intensity of 1 and gun values 3, 2 and 1, so it takes entries 13, 9 and 5:
    // levels 145, 109 and 36. A gun value of 0 is black only at intensity 0; at intensity 3 it
    // still gives 73.
    const auto gun = [&](int shift) { return gun_levels[((byte >> shift) & 3) * 4 + intensity]; };
    palette_set_color(color & 0x3ff, gun(6), gun(4), gun(2));
}

// The program reads its colours back.
u8 qix_paletteram_r(u32 offset) { return board.paletteram[offset & 0x3ff]; }

void qix_paletteram_w(u32 offset, u8 data) {
    board.paletteram[offset & 0x3ff] = data;
    // Sets the colour at once, whichever bank is showing, so the palette always follows the last
    // byte written.
    set_color(offset);
}

// The lines the beam has passed keep the bank they were drawn in.
void qix_palettebank_w(u32, u8 data) {
    // Only the low two bits count. Choosing the bank already in use returns early and spares a
    // needless partial draw.
    if ((data & 3) == board.palettebank) return;
    // Must come before the bank changes, because qix_vh_update reads the bank as it stands when it
    // draws.
    screen_update_partial(cpu_current_scanline() - 1);
    board.palettebank = data & 3;
}

u8 qix_scanline_r(u32) {
    const int scanline = cpu_current_scanline();
    return scanline >= 256 ? 0 : u8(scanline);
}

// Draws what the beam has passed in strips of four lines, so a change to the bitmap in mid-frame
// shows from there down. The timer arms itself again each time, carrying its line as the
// parameter: 0, 4, 8 and so on to 252, then 4 in the next frame.
void qix_scanline_callback(int scanline) {
    screen_update_partial(scanline - 1);
    scanline += 4;
    if (scanline >= 256) scanline = 4;
    timer_arm(board.scanline_timer, cpu_time_until_scanline(scanline), scanline);
}

void qix_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    // The bank is applied as the line is drawn, not stored with the pixels, so one bank change
    // recolours the lines drawn after it without touching the bitmap.
    const std::span<const u32> pens = Machine->pens.subspan(board.palettebank * 256u, 256);
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        // The row is cut to 8 bits, which keeps the 256 bytes taken inside the 64 KB.
        const std::span<const u8> row(board.videoram.data() + u32(y & 0xff) * 256, 256);
        bitmap_draw_row8(bitmap, 0, y, row, pens);
    }
}

// The colours come back with the palette's own state, as the run that saved it had them: colours
// the program never set still show the palette's first ones, not what their zeroed RAM would give.
void postload() { board.palettebank &= 3; }

// The data CPU's PIA sees the vertical blank on CB1.
void qix_vblank_stop(int) { pia6821_set_cb1(3, false); }

// Makes the timers but doesn't arm them: the scanline timer is started by qix_machine_init and the
// other by each vertical blank.
bool qix_vh_start() {
    // The board's own state lives with the video: the bitmap is most of it.
    start_state("qix", board, board.videoram, board.paletteram, board.videoram_mask,
                board.palettebank, board.cocktail_flip, board.mcu_port_out, board.mcu_port_in,
                board.coinctrl);
    // A mask of 0 would make write_video store nothing, and most of these maps offer no register
    // to open it.
    board.videoram_mask = 0xff;
    board.scanline_timer = board_timer("qix", "scanline", qix_scanline_callback);
    board.vblank_end_timer = board_timer("qix", "vblank end", qix_vblank_stop);
    ss_register_postload_func(postload);
    return true;
}

// --- The data CPU's PIAs ------------------------------------------------------------------------

void qix_vblank_start() {
    pia6821_set_cb1(3, true);
    timer_arm(board.vblank_end_timer, cpu_time_until_scanline(0));
}

// Undoes the packing below: register 2 with data 0x41 travels as 0x241, the register above bit 8
// and the data in the low byte.
void deferred_pia0_write(int param) { pia6821_write(0, u32(param) >> 8, u8(param)); }

void qix_deferred_pia_w(u32 offset, u8 data) {
    // The write goes through a timer of zero delay and isn't done inside the CPU's access. The
    // register is cut to two bits, as the mapped range repeats the PIA's four.
    timer_fire_once(0, int((offset & 3) << 8 | data), deferred_pia0_write);
}

// Zoo Keeper's and Kram's boards lose the data written to a port register.
void zookeep_pia_0_w(u32 offset, u8 data) {
    // Register 0 alone receives 0; the other three pass their data on. The write is still deferred
    // like that of the other boards.
    qix_deferred_pia_w(offset, (offset & 3) == 0 ? 0 : data);
}

void zookeep_pia_2_w(u32 offset, u8 data) {
    // The same rule for PIA 2, but written at once.
    pia6821_write(2, offset, (offset & 3) == 0 ? 0 : data);
}

void qix_data_irq(int state) { cpu_set_irq_line(data_cpu, M6809_IRQ_LINE, line_state(state != 0)); }
void qix_sound_irq(int state) {
    cpu_set_irq_line(sound_cpu, M6809_IRQ_LINE, line_state(state != 0));
}

// PIA 3's port A output ends here, on the input side of PIA 4's port A, where the sound CPU reads
// it.
void sound_command_arrives(int data) { pia6821_set_input_a(4, u8(data)); }
void qix_sound_command_w(u32, u8 data) { timer_fire_once(0, data, sound_command_arrives); }
void qix_cocktail_flip_w(u32, u8 data) { board.cocktail_flip = data != 0; }

void qix_coinctl_w(u32, u8 data) {
    // The lockout is the complement of its bit: data 0x04 lets coins in and 0x00 refuses them. The
    // counter follows bit 1 directly.
    coin_lockout_set(0, !bit(data, 2));
    coin_counter_update(0, bit(data, 1));
}

void slither_coinctl_w(u32, u8 data) {
    // The same two signals as on the Qix board, found at bits 6 and 5.
    coin_lockout_set(0, !bit(data, 6));
    coin_counter_update(0, bit(data, 5));
}

// --- The 68705 ----------------------------------------------------------------------------------

u8 mcu_port_read(int port, u8 input) {
    const u8 ddr = mcu_ddr[u32(port)];
    // A set direction bit reads back the output latch, a clear one the pin. With direction 0xf0,
    // latch 0xa5 and input 0x3c the result is 0xac.
    return u8((board.mcu_port_out[u32(port)] & ddr) | (input & ~ddr));
}

u8 qix_68705_portA_r(u32) { return mcu_port_read(0, board.mcu_port_in); }

// The test switches, and the tilt on bit 4.
u8 qix_68705_portB_r(u32) {
    const u32 switches = input_port_read(1);
    // The switches keep bits 0-3, and the tilt moves from bit 7 to bit 4. All are active low: the
    // tilt alone turns the port's 0xff into 0x7f, and this input from 0x1f into 0x0f.
    return mcu_port_read(1, u8((switches & 0x0f) | (switches >> 3 & 0x10)));
}

// The coins, and the complement of the coin line the data CPU drives.
u8 qix_68705_portC_r(u32) {
    const u32 switches = input_port_read(1);
    // The three coins move from bits 4-6 to bits 0-2. Bit 3 reads 1 while the data CPU holds its
    // line at 0.
    return mcu_port_read(2, u8((switches >> 4 & 0x07) | (bit(board.coinctrl, 3) ? 0 : 0x08)));
}

// Half of a two-way mailbox: the data CPU reads this byte through PIA 0's port B, and its own
// writes there come back through mcu_port_in.
void qix_68705_portA_w(u32, u8 data) { board.mcu_port_out[0] = data; }

// On these boards the 68705 works the lockout and the counter, so the data CPU's PIA 2 drives
// qixmcu_coinctrl_w in place of qix_coinctl_w.
void qix_68705_portB_w(u32, u8 data) {
    board.mcu_port_out[1] = data;
    coin_lockout_set(0, !bit(data, 6));
    coin_counter_update(0, bit(data, 7));
}

void qix_68705_portC_w(u32, u8 data) { board.mcu_port_out[2] = data; }

// Returns the latch as last written, whatever the 68705's direction register says.
u8 qixmcu_portb_r(u32) { return board.mcu_port_out[0]; }
void qixmcu_portb_w(u32, u8 data) { board.mcu_port_in = data; }

// Bit 2 is the 68705's interrupt, held for as long as the bit stays set. The whole byte is kept
// because port C reads its bit 3.
void qixmcu_coinctrl_w(u32, u8 data) {
    if (bit(data, 2)) {
        cpu_set_irq_line(mcu_cpu, M6805_LINE_IRQ, LINE_ASSERT);
        // The CPU that wrote waits 50 microseconds, which gives the 68705 time to answer before
        // the program goes on to look for its reply.
        cpu_spin_for_time(50e-6);
    } else {
        cpu_set_irq_line(mcu_cpu, M6805_LINE_IRQ, LINE_CLEAR);
    }
    board.coinctrl = data;
}

// --- Slither ------------------------------------------------------------------------------------

template <int Chip, int Pia>
void slither_76489_w(u32, u8 data) {
    SN76496_write(Chip, data);
    // The low then high pulse on CB1 gives the PIA both edges straight after the write, so a
    // program waiting for the sound chip finds it ready at once.
    pia6821_set_cb1(Pia, false);
    pia6821_set_cb1(Pia, true);
}

// Ports 3 and 4 are the first player's trackball, 5 and 6 the second's; the order of slither_ports
// must agree with these numbers.
u8 slither_trak_ud_r(u32) { return u8(input_port_read(board.cocktail_flip ? 6 : 4)); }
u8 slither_trak_lr_r(u32) { return u8(input_port_read(board.cocktail_flip ? 5 : 3)); }

// --- Wiring -------------------------------------------------------------------------------------

constexpr Pia6821Interface qix_pia0{.in_a = in_port_0_r, .in_b = in_port_1_r};
// Port B is the mailbox to the 68705 here, so the data CPU doesn't read the coins and test
// switches directly as it does on the Qix board.
constexpr Pia6821Interface qixmcu_pia0{
    .in_a = in_port_0_r, .in_b = qixmcu_portb_r, .out_b = qixmcu_portb_w};
constexpr Pia6821Interface qix_pia1{.in_a = in_port_2_r, .in_b = in_port_3_r};
constexpr Pia6821Interface qix_pia2{.in_a = in_port_4_r, .out_b = qix_coinctl_w};
constexpr Pia6821Interface qixmcu_pia2{.in_a = in_port_4_r, .out_b = qixmcu_coinctrl_w};
// The data CPU's side of the sound link: port A carries the command and CA2 strobes CA1 of PIA 4.
// Its two interrupt outputs go to the data CPU.
constexpr Pia6821Interface qix_pia3{.out_a = qix_sound_command_w,
                                    .out_ca2 = pia6821_input_w<4, INPUT_CA1>,
                                    .out_cb2 = qix_cocktail_flip_w,
                                    .irq_a = qix_data_irq,
                                    .irq_b = qix_data_irq};
// The sound CPU's side: it reads the command on port A and answers by writing the same port, which
// lands on PIA 3's port A input, with CA2 strobing CA1 there.
constexpr Pia6821Interface qix_pia4{.in_a = pia6821_input_r<4, INPUT_PORT_A>,
                                    .out_a = pia6821_input_w<3, INPUT_PORT_A>,
                                    .out_b = DAC_data_0_w,
                                    .out_ca2 = pia6821_input_w<3, INPUT_CA1>,
                                    .irq_a = qix_sound_irq,
                                    .irq_b = qix_sound_irq};
// Shares DAC 0 with PIA 4, so whichever port B was written last sets the level.
constexpr Pia6821Interface qix_pia5{.out_a = pia6821_input_w<3, INPUT_PORT_A>,
                                    .out_b = DAC_data_0_w,
                                    .out_ca2 = pia6821_input_w<3, INPUT_CA1>};

// Each port B feeds one sound chip. The second template argument must be the PIA's own number,
// since that is whose CB1 gets pulsed.
constexpr Pia6821Interface slither_pia1{.in_a = slither_trak_ud_r, .out_b = slither_76489_w<0, 1>};
constexpr Pia6821Interface slither_pia2{.in_a = slither_trak_lr_r, .out_b = slither_76489_w<1, 2>};
constexpr Pia6821Interface slither_pia3{.in_a = in_port_2_r,
                                        .out_b = slither_coinctl_w,
                                        .out_cb2 = qix_cocktail_flip_w,
                                        .irq_a = qix_data_irq,
                                        .irq_b = qix_data_irq};

// A PIA's number is its place in the argument list, and the fold over the comma runs from left to
// right. The maps and cross-links name PIAs by number, so reordering a list would rewire the
// board.
template <const Pia6821Interface&... Pias>
void configure_pias() {
    pia6821_clear_all();
    int which = 0;
    (pia6821_configure(which++, PIA_STANDARD_ORDERING, Pias), ...);
}

constexpr auto qix_machine_start =
    configure_pias<qix_pia0, qix_pia1, qix_pia2, qix_pia3, qix_pia4, qix_pia5>;
constexpr auto qixmcu_machine_start =
    configure_pias<qixmcu_pia0, qix_pia1, qixmcu_pia2, qix_pia3, qix_pia4, qix_pia5>;
constexpr auto slither_machine_start =
    configure_pias<qix_pia0, slither_pia1, slither_pia2, slither_pia3>;

void qix_machine_init() {
    // Starts the chain that qix_scanline_callback then keeps going by itself.
    timer_arm(board.scanline_timer, cpu_time_until_scanline(0), 0);
    pia6821_reset_all();
}

void qixmcu_machine_init() {
    qix_machine_init();
    // Puts the coin line back to 0, which the 68705 reads as a 1 on bit 3 of port C.
    board.coinctrl = 0;
}

void zookeep_bankswitch_w(u32, u8 data) {
    // Both choices fill the 8 KB window at 0xa000: bit 2 clear shows the ROM that lies there
    // anyway, bit 2 set the extra bank.
    bank_select(1, REGION_TYPE_CPU2, bit(data, 2) ? 0x10000 : 0xa000);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> data_map[] = {
    {0x8000, 0x83ff, HANDLER_RAM,          {HANDLER_RAM, &shared_ram}},
    {0x8400, 0x87ff, HANDLER_RAM,          HANDLER_RAM},
    {0x8800, 0x8800, HANDLER_NOP,          {}},
    {0x8c00, 0x8c00, firq_assert_r<video_cpu>, firq_assert_w<video_cpu>},
    {0x8c01, 0x8c01, firq_ack_r<data_cpu>, firq_ack_w<data_cpu>},
    {0x9000, 0x93ff, pia6821_r<3>,         pia6821_w<3>},
    {0x9400, 0x97ff, pia6821_r<0>,         qix_deferred_pia_w},
    {0x9800, 0x9bff, pia6821_r<1>,         pia6821_w<1>},
    {0x9c00, 0x9fff, pia6821_r<2>,         pia6821_w<2>},
    {0xa000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

// Takes the place of data_map's row for the same range; the rest of Kram's data map is the common
// one.
constexpr MapRow<u8> kram_data_map[] = {
    {0x9400, 0x97ff, pia6821_r<0>, zookeep_pia_0_w},
};

// The RAM, handshake and PIAs lie 0x8000 lower than in data_map, which frees the whole upper half
// for 32 KB of ROM.
constexpr MapRow<u8> zookeep_data_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,          {HANDLER_RAM, &shared_ram}},
    {0x0400, 0x07ff, HANDLER_RAM,          HANDLER_RAM},
    {0x0800, 0x0800, HANDLER_NOP,          {}},
    {0x0c00, 0x0c00, firq_assert_r<video_cpu>, firq_assert_w<video_cpu>},
    {0x0c01, 0x0c01, firq_ack_r<data_cpu>, firq_ack_w<data_cpu>},
    {0x1000, 0x13ff, pia6821_r<3>,         pia6821_w<3>},
    {0x1400, 0x17ff, pia6821_r<0>,         zookeep_pia_0_w},
    {0x1900, 0x1bff, pia6821_r<1>,         pia6821_w<1>},
    {0x1c00, 0x1fff, pia6821_r<2>,         zookeep_pia_2_w},
    {0x8000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

// The rows common to all the video CPUs. They stop short of the ROM, which is joined on per board
// because Zoo Keeper banks part of it.
constexpr MapRow<u8> video_rows[] = {
    {0x0000, 0x7fff, qix_videoram_r,        qix_videoram_w},
    {0x8000, 0x83ff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
    {0x8400, 0x87ff, HANDLER_RAM,           {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x8800, 0x8800, {},                    qix_palettebank_w},
    {0x8c00, 0x8c00, firq_assert_r<data_cpu>, firq_assert_w<data_cpu>},
    {0x8c01, 0x8c01, firq_ack_r<video_cpu>, firq_ack_w<video_cpu>},
    {0x9000, 0x93ff, qix_paletteram_r,      qix_paletteram_w},
    {0x9400, 0x9400, qix_addresslatch_r,    qix_addresslatch_w},
    {0x9402, 0x9403, {},                    {HANDLER_RAM, &videoaddress}},
    {0x9800, 0x9800, qix_scanline_r,        {}},
    {0x9c00, 0x9fff, {},                    HANDLER_RAM},
};

constexpr MapRow<u8> video_rom[] = {
    {0xa000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// The bank register sits just after the palette bank's address. Above the window, the ROM from
// 0xc000 stays fixed, so code there survives a bank change.
constexpr MapRow<u8> zookeep_video_rom[] = {
    {0x8801, 0x8801, {},            zookeep_bankswitch_w},
    {0xa000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

constexpr MapRow<u8> slither_video_mask[] = {
    {0x9401, 0x9401, {}, qix_videoram_mask_w},
};

constexpr auto video_map = join_maps(video_rows, video_rom);
// The board's own rows stand ahead of the common ones, as in Slither's map below.
constexpr auto zookeep_video_map = join_maps(zookeep_video_rom, video_rows);
constexpr auto slither_video_map = join_maps(slither_video_mask, video_rows, video_rom);
constexpr auto kram_map = amend_map(data_map, kram_data_map);

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,  HANDLER_RAM},
    {0x2000, 0x2003, pia6821_r<5>, pia6821_w<5>},
    {0x4000, 0x4003, pia6821_r<4>, pia6821_w<4>},
    {0xd000, 0xffff, HANDLER_ROM,  HANDLER_ROM},
};

// The direction registers are plain RAM to the 68705, and the binding to mcu_ddr lets
// mcu_port_read look them up by port number.
constexpr MapRow<u8> mcu_map[] = {
    {0x0000, 0x0000, qix_68705_portA_r, qix_68705_portA_w},
    {0x0001, 0x0001, qix_68705_portB_r, qix_68705_portB_w},
    {0x0002, 0x0002, qix_68705_portC_r, qix_68705_portC_w},
    {0x0004, 0x0007, HANDLER_RAM,       {HANDLER_RAM, &mcu_ddr}},
    {0x0010, 0x007f, HANDLER_RAM,       HANDLER_RAM},
    {0x0080, 0x07ff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr DACInterface qix_dac{.num = 1, .mixing_level = {100}};
// Both chips run at the clock that construct_slither gives the CPUs, so the two figures belong
// together.
constexpr SN76496Interface slither_sn76496{
    .num = 2, .baseclock = {1'331'250, 1'331'250}, .mixing_level = {50, 50}};

// The data CPU must be added first and the video CPU second, to match data_cpu and video_cpu
// above. The vertical blank interrupt hangs on the first, as it drives that CPU's PIA.
template <const auto& Data, const auto& Video>
void construct_cpus(MachineDescription& md, int clock) {
    mdesc_add_cpu(md, "main", CPU_M6809, clock)->memory(Data).vblank_irq(qix_vblank_start);
    mdesc_add_cpu(md, "video", CPU_M6809, clock)->memory(Video);
    mdesc_set_timing(md, 60, 2500);
    md.nvram_fn = generic_nvram_handler_00;
    // Four banks of 256, one entry for each byte of palette RAM.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, qix_vh_start, qix_vh_update);
}

template <const auto& Data = data_map, const auto& Video = video_map>
void construct_qix(MachineDescription& md) {
    construct_cpus<Data, Video>(md, 1'250'000);
    // Added third, which makes it number 2, the sound_cpu that qix_sound_irq addresses.
    mdesc_add_cpu(md, "sound", CPU_M6802 | CPU_FLAG_AUDIO, 921'600)->memory(sound_map);
    md.machine_start_fn = qix_machine_start;
    md.machine_reset_fn = qix_machine_init;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    mdesc_add_sound(md, "dac", qix_dac);
}

template <const auto& Data = data_map, const auto& Video = video_map>
void construct_qixmcu(MachineDescription& md) {
    // Builds the plain board first, then adds the 68705 as number 3. The start and reset functions
    // are replaced afterwards, since construct_qix sets its own.
    construct_qix<Data, Video>(md);
    mdesc_add_cpu(md, "", CPU_M68705, 1'000'000)->memory(mcu_map);
    md.machine_start_fn = qixmcu_machine_start;
    md.machine_reset_fn = qixmcu_machine_init;
}

constexpr auto construct_kram = construct_qixmcu<kram_map>;
constexpr auto construct_zookeep = construct_qixmcu<zookeep_data_map, zookeep_video_map>;

// Has no sound CPU, so it configures four PIAs and not six, and PIA 3 serves as an input and
// control port.
void construct_slither(MachineDescription& md) {
    construct_cpus<data_map, slither_video_map>(md, 1'331'250);
    md.machine_start_fn = slither_machine_start;
    md.machine_reset_fn = qix_machine_init;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    mdesc_add_sound(md, "", slither_sn76496);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player_stick(int n) {
    // Leaves bits 0x20 and 0x40 free, which the first port gives to the start buttons and the
    // fifth marks unused.
    return join(joystick_4way(n, {.up = 0x01, .down = 0x04, .left = 0x08, .right = 0x02}),
                buttons(n, {0x10, 0x80}));
}

// The 68705 reads the test switches, coins and tilt from the second port by these bits.
constexpr auto test_and_coins =
    port(active_low(0x01, IPT_SERVICE1, "Test Advance"),
         active_low(0x02, IPT_SERVICE2, "Test Next line"),
         active_low(0x04, IPT_SERVICE3, "Test Slew Up"),
         active_low(0x08, IPT_SERVICE4, "Test Slew Down"), active_low(0x10, IPT_COIN1),
         active_low(0x20, IPT_COIN2), active_low(0x40, IPT_COIN3), active_low(0x80, IPT_TILT));

// The PIAs fetch these by position, through in_port_0_r to in_port_4_r, so the order is part of
// the wiring. The two unused ports in the middle hold the second player's controls at number 4.
constexpr auto qix_ports =
    join(port(player_stick(1), active_low(0x20, IPT_START1), active_low(0x40, IPT_START2)),
         test_and_coins, port(active_low(0xff, IPT_UNUSED)), port(active_low(0xff, IPT_UNUSED)),
         port(player_stick(2), active_low(0x60, IPT_UNUSED)));

constexpr AnalogRange trackball{.sensitivity = 50, .key_delta = 10};

// Numbers 3 to 6 are X and Y for player 1, then X and Y for player 2, as the slither_trak handlers
// expect.
constexpr auto slither_ports = join(
    port(buttons(1, {0x01, 0x02}), buttons(2, {0x04, 0x08}), active_low(0xf0, IPT_UNUSED)),
    test_and_coins,
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0xfc, IPT_UNUSED)),
    port(analog(0xff, IPT_TRACK_X | ipf_player(1), trackball)),
    port(analog(0xff, IPT_TRACK_Y | ipf_player(1), trackball)),
    port(analog(0xff, IPT_TRACK_X | ipf_player(2), trackball)),
    port(analog(0xff, IPT_TRACK_Y | ipf_player(2), trackball)));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto program(int region, u32 from) {
    // The image fills the top of the CPU's 64 KB: from 0xa000 it is 0x6000 bytes long, and from
    // 0xd000 it is 0x3000. That way the 6809's and 6802's vectors at the very end come from ROM.
    return join(rom_region(region, 0x10000),
                rom_load(unknown_file_name(region), from, 0x10000 - from));
}

constexpr auto qix_roms = join(program(REGION_TYPE_CPU1, 0xa000), program(REGION_TYPE_CPU2, 0xa000),
                               program(REGION_TYPE_CPU3, 0xd000));

// The 68705's image is 2 KB, the whole of the address space that mcu_map covers.
constexpr auto qixmcu_roms = join(qix_roms, unnamed_image(REGION_TYPE_CPU4, 0x800));

// Zoo Keeper's video CPU has a second bank of 8 KB from 0x10000.
constexpr auto zookeep_roms =
    join(program(REGION_TYPE_CPU1, 0x8000), rom_region(REGION_TYPE_CPU2, 0x12000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2, 1), 0xa000, 0x6000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2, 2), 0x10000, 0x2000),
         program(REGION_TYPE_CPU3, 0xd000), unnamed_image(REGION_TYPE_CPU4, 0x800));

// Two programs only, to match the two CPUs that construct_slither adds.
constexpr auto slither_roms =
    join(program(REGION_TYPE_CPU1, 0xa000), program(REGION_TYPE_CPU2, 0xa000));

constexpr const char* taito_america = "Taito America Corporation";

// Qix and its clones run without the 68705: construct_qix reads the coins through PIA 0, and its
// ROM list has no fourth region.
constexpr GameRecord qix{"qix",           "",        "19??",   "Qix",        taito_america,
                         construct_qix<>, qix_ports, qix_roms, ORIENT_ROT270};
constexpr GameRecord sdungeon{
    "sdungeon",         "",        "19??",      "Space Dungeon", taito_america,
    construct_qixmcu<>, qix_ports, qixmcu_roms, ORIENT_ROT270};
constexpr GameRecord elecyoyo{
    "elecyoyo",         "",        "19??",      "The Electric Yo-Yo", taito_america,
    construct_qixmcu<>, qix_ports, qixmcu_roms, ORIENT_ROT270};
constexpr GameRecord kram{"kram",         "",        "19??",      "Kram",     taito_america,
                          construct_kram, qix_ports, qixmcu_roms, ORIENT_ROT0};
// Needs its own ROM list as well as its own maps, because the data CPU's program starts at 0x8000
// and the video CPU's region reaches past 64 KB.
constexpr GameRecord zookeep{
    "zookeep",         "",        "19??",       "Zoo Keeper", taito_america,
    construct_zookeep, qix_ports, zookeep_roms, ORIENT_ROT0};
constexpr GameRecord slither{
    "slither",     "",           "19??",       "Slither", taito_america, construct_slither,
    slither_ports, slither_roms, ORIENT_ROT270};

// A clone is made from its parent's record with a new name and title, so a change to a parent's
// machine, inputs or ROM layout reaches its clones too.
constexpr GameRecord games[] = {
    qix,
    clone_of(qix, "qixa", "Qix (set 2)"),
    clone_of(qix, "qixb", "Qix (set 3)"),
    clone_of(qix, "qix2", "Qix II"),
    sdungeon,
    elecyoyo,
    clone_of(elecyoyo, "elecyoy2", "The Electric Yo-Yo (set 2)"),
    kram,
    clone_of(kram, "kram2", "Kram (set 2)"),
    clone_of(kram, "kram3", "Kram (set 3)"),
    zookeep,
    clone_of(zookeep, "zookeep2", "Zoo Keeper (set 2)"),
    clone_of(zookeep, "zookeep3", "Zoo Keeper (set 3)"),
    slither,
    clone_of(slither, "slithera", "Slither (set 2)"),
};

}  // namespace

// A const at namespace scope is private to its file by default; extern gives the table a name that
// other files can link to.
extern const GameTable qix_games{games};

}  // namespace vesk
