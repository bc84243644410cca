// Atari's Major Havoc board: the "alpha" 6502 runs the game and draws through the colour analog
// vector generator, with paged RAM and paged program and vector ROM; the "gamma" 6502 makes the
// sound on four POKEYs and reads the controls. The two pass bytes through a mailbox each way,
// and one 4,882 Hz clock with a counter for each CPU gives both their interrupts. Alpha One is
// the prototype with the alpha CPU alone, which drives two POKEYs itself.
#include "drivers/atari/atari_vector.h"

namespace vesk {
namespace {

constexpr int alpha_clock = 2'500'000;
// Also the POKEYs' clock on both boards, including the one without a gamma CPU.
constexpr int gamma_clock = 1'250'000;
// CPUs are numbered in the order they are added, so construct_mhavoc must add the gamma CPU
// second.
constexpr int gamma_cpu = 1;
// About 205 microseconds for each tick.
constexpr double irq_clock_period = 1.0 / 4882;
constexpr double gamma_boost_time = 0.00025;

// Four program pages of 0x2000 bytes end at 0x17fff, and the paged vector ROM follows from 0x18000
// to 0x1ffff.
constexpr u32 rom_pages = 0x10000;  // in the alpha CPU's region
// The two RAM pages lie above the ROM images. Each is 0x600 bytes, the size of the window at
// 0x0200-0x07ff, so they take 0x20200-0x207ff and 0x20800-0x20dff, inside the region's 0x21000
// bytes.
constexpr u32 paged_ram = 0x20200;
constexpr u32 paged_ram_upper = 0x20800;

// The two mailboxes, the interrupt counters and the timers. Each mailbox is a byte and two flags:
// xmtd is set by the sender and means a byte is waiting, rcvd is set by the reader and means it
// was taken. After the first byte the two are opposites; after a reset both are false.
struct {
    u8 alpha_data = 0;
    bool alpha_xmtd = false;
    // Set when the gamma CPU reads alpha_data, so it belongs to the alpha CPU's mailbox in spite
    // of its name; alpha_rcvd likewise goes with gamma_data.
    bool gamma_rcvd = false;
    u8 gamma_data = 0;
    bool gamma_xmtd = false;
    bool alpha_rcvd = false;
    // Chooses what the alpha CPU sees in the top two bits of its input port.
    bool player_1 = false;
    u8 alpha_irq_clock = 0;
    // False from the moment the interrupt is raised until it is acknowledged, so the counter
    // stands still meanwhile.
    bool alpha_irq_clock_enable = true;
    // Left to wrap at 256, a multiple of the 16-tick cycle, so the rhythm of bit 3 is not broken.
    u8 gamma_irq_clock = 0;
    // Neither timer is in the saved list; both are made in mhavoc_machine_start, which has to run
    // before a reset arms the clock.
    Timer* irq_clock = nullptr;
    Timer* gamma_boost = nullptr;
} board;

// The alpha CPU's code serves both boards, so anything that touches the gamma CPU has to ask this
// first.
bool has_gamma_cpu() { return Machine->mdesc->used_cpus().size() > 1; }

// The alpha CPU gets one interrupt 12 ticks after each acknowledge; the gamma CPU's line follows
// bit 3 of its counter.
void mhavoc_cpu_irq_clock(int) {
    if (board.alpha_irq_clock_enable) {
        ++board.alpha_irq_clock;
        // Counting up from 0, bits 2 and 3 are first set together at 12, about 2.5 ms after the
        // acknowledge.
        if ((board.alpha_irq_clock & 0x0c) == 0x0c) {
            cpu_set_irq_line(0, 0, LINE_ASSERT);
            board.alpha_irq_clock_enable = false;
        }
    }
    if (has_gamma_cpu()) {
        ++board.gamma_irq_clock;
        // The line is low for 8 ticks and high for 8, about 305 interrupts a second if nothing is
        // acknowledged. An acknowledge zeroes the counter, so the next one comes 8 ticks later,
        // about 1.6 ms.
        cpu_set_irq_line(gamma_cpu, 0, line_state(bit(board.gamma_irq_clock, 3)));
    }
}

// Only shortens the running CPU's slice, so that the gamma CPU answers soon.
void gamma_boost_done(int) {}

void mhavoc_machine_start() {
    start_state("mhavoc", board, board.alpha_data, board.alpha_xmtd, board.gamma_rcvd,
                board.gamma_data, board.gamma_xmtd, board.alpha_rcvd, board.player_1,
                board.alpha_irq_clock, board.alpha_irq_clock_enable, board.gamma_irq_clock);
    board.irq_clock = board_timer("mhavoc", "irq clock", mhavoc_cpu_irq_clock);
    board.gamma_boost = board_timer("mhavoc", "gamma boost", gamma_boost_done);
}

// Bank 1 is the window at 0x0200-0x07ff; the RAM on either side of it is not paged. Only bit 0 of
// the data counts.
void mhavoc_ram_banksel_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, bit(data, 0) ? paged_ram_upper : paged_ram);
}

// Bank 2 is the window at 0x2000-0x3fff. Page 2 begins at 0x10000 + 2 * 0x2000 = 0x14000, the
// start of the second chip when both are present.
void mhavoc_rom_banksel_w(u32, u8 data) {
    bank_select(2, REGION_TYPE_CPU1, rom_pages + bits(data, 0, 2) * 0x2000);
}

// The clock is made once in the run; a reset only restarts it.
void mhavoc_init_machine() {
    // Goes through the write handlers so that both windows point at page 0 before the program
    // first uses them.
    mhavoc_ram_banksel_w(0, 0);
    mhavoc_rom_banksel_w(0, 0);
    board.alpha_data = board.gamma_data = 0;
    board.alpha_xmtd = board.gamma_rcvd = board.gamma_xmtd = board.alpha_rcvd = false;
    board.player_1 = false;
    board.alpha_irq_clock = board.gamma_irq_clock = 0;
    board.alpha_irq_clock_enable = true;
    // The period is passed a second time to make the clock repeat; the boost timer is armed
    // without one and fires once.
    timer_arm(board.irq_clock, irq_clock_period, 0, irq_clock_period);
}

// All three steps are needed: without the clear the line stays up, and without the enable the
// counter never moves again and this was the last interrupt. Zeroing it gives the full 12 ticks.
void mhavoc_alpha_irq_ack_w(u32, u8) {
    cpu_set_irq_line(0, 0, LINE_CLEAR);
    board.alpha_irq_clock = 0;
    board.alpha_irq_clock_enable = true;
}

void mhavoc_gamma_irq_ack_w(u32, u8) {
    cpu_set_irq_line(gamma_cpu, 0, LINE_CLEAR);
    board.gamma_irq_clock = 0;
}

// --- The mailboxes ------------------------------------------------------------------------------

void delayed_gamma_w(int data) {
    // Both flags change together with the byte. An earlier byte that was not yet read is replaced,
    // so the sending program has to watch its status bits.
    board.gamma_rcvd = false;
    board.alpha_xmtd = true;
    board.alpha_data = u8(data);
    // Comes after the byte and flags are in place, so the NMI routine finds them ready.
    cpu_set_irq_line(gamma_cpu, NMI_LINE, LINE_PULSE);
    // For the next 250 microseconds a timer is pending. The callback itself does nothing; its
    // being due is what counts.
    timer_arm(board.gamma_boost, gamma_boost_time);
}

// The alpha CPU's write. Nothing in the mailbox changes here: a timer with no delay carries the
// byte to delayed_gamma_w, which makes the change outside the write itself.
void mhavoc_gamma_w(u32, u8 data) {
    error_log_printf("  writing to gamma processor: %02x (%d %d)\n", data, board.gamma_rcvd,
                     board.alpha_xmtd);
    timer_fire_once(0, data, delayed_gamma_w);
}

// Called by the gamma CPU, at its 0x3000. The read is what marks the byte as taken, so it has a
// side effect; reading again returns the same byte.
u8 mhavoc_alpha_r(u32) {
    error_log_printf("\t\t\t\t\treading from alpha processor: %02x (%d %d)\n", board.alpha_data,
                     board.gamma_rcvd, board.alpha_xmtd);
    board.gamma_rcvd = true;
    board.alpha_xmtd = false;
    return board.alpha_data;
}

// Called by the gamma CPU, at its 0x5000. Unlike the other direction it takes effect at once and
// raises no interrupt; the alpha CPU learns of the byte by polling bit 2 of its port 0.
void mhavoc_alpha_w(u32, u8 data) {
    error_log_printf("\t\t\t\t\twriting to alpha processor: %02x %d %d\n", data, board.alpha_rcvd,
                     board.gamma_xmtd);
    board.alpha_rcvd = false;
    board.gamma_xmtd = true;
    board.gamma_data = data;
}

// The alpha CPU's read, at its 0x1000. It frees the mailbox, which the gamma CPU sees as bit 1 of
// its port 1.
u8 mhavoc_gamma_r(u32) {
    error_log_printf("  reading from gamma processor: %02x (%d %d)\n", board.gamma_data,
                     board.alpha_rcvd, board.gamma_xmtd);
    board.alpha_rcvd = true;
    board.gamma_xmtd = false;
    return board.gamma_data;
}

// --- Status, inputs and outputs -----------------------------------------------------------------

// The low bits: the slow clock and the generator's idle flag.
u32 alpha_status(u32 res) {
    // Bit 10 of the cycle count changes every 1,024 cycles, and its inverse is reported. At 2.5
    // MHz that is a square wave of about 1.2 kHz.
    if (!bit(cpu_gettotalcycles(), 10)) res |= 0x02;
    if (vg_done_r()) res |= 0x01;
    return res;
}

u8 mhavoc_port_0_r(u32) {
    const u32 port0 = input_port_read(0);
    // Bits 4 and 5 come from port 0 either way. Bits 6 and 7 are the two coin switches, or, with
    // player_1 set, the "Credit to start" and service switches of port 5. The low four bits are
    // cleared for the flags added below.
    u32 res = board.player_1 ? (port0 & 0x30) | (input_port_read(5) & 0xc0) : port0 & 0xf0;
    // Bit 3 says the gamma CPU took the last byte; bit 2, set below, says that one from it is
    // waiting.
    if (board.gamma_rcvd) res |= 0x08;
    if (board.gamma_xmtd) res |= 0x04;
    return u8(alpha_status(res));
}

// With no gamma CPU there are no mailbox flags to show, so bits 2-7 come straight from the port.
u8 alphaone_port_0_r(u32) { return u8(alpha_status(input_port_read(0) & 0xfc)); }

// The gamma CPU's view of the mailboxes: bit 1 says its last byte was taken and bit 0 that a new
// one waits. The buttons fill bits 4-7.
u8 mhavoc_port_1_r(u32) {
    u32 res = input_port_read(1) & 0xfc;
    if (has_gamma_cpu()) {
        if (board.alpha_rcvd) res |= 0x02;
        if (board.alpha_xmtd) res |= 0x01;
    }
    return u8(res);
}

MappedRam<u8> gamma_ram;  // 2 KB, seen three times

// The mask folds the range, so offsets 0x000, 0x800 and 0x1000 all reach the same byte. The write
// below must use the same mask.
u8 mhavoc_gamma_mirror_r(u32 offset) { return gamma_ram[offset & 0x7ff]; }
void mhavoc_gamma_mirror_w(u32 offset, u8 data) { gamma_ram[offset & 0x7ff] = data; }

// Bit 3 holds the gamma CPU in reset while it is 0.
void mhavoc_out_0_w(u32, u8 data) {
    board.player_1 = bit(data, 5);
    cpu_drive_reset_line(gamma_cpu, bit(data, 3) ? LINE_CLEAR : LINE_ASSERT);
    // A byte under way means nothing to a CPU that starts afresh, so both mailboxes are emptied;
    // otherwise a flag from before the reset would still show afterwards. The data bytes stay as
    // they were. Each write with bit 3 at 0 does this again.
    if (!bit(data, 3)) {
        error_log_printf("\t\t\t\t*** resetting gamma processor. ***\n");
        board.alpha_rcvd = board.alpha_xmtd = board.gamma_rcvd = board.gamma_xmtd = false;
    }
    board_led_set(0, bit(data, 0));
}

// Bits and counters are crossed: bit 1 drives counter 0 and bit 0 drives counter 1. The gamma CPU
// makes this write, though the alpha CPU drives the lamp.
void mhavoc_out_1_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 0));
}

// The lamps are active low here, unlike the one in mhavoc_out_0_w, and there is no reset bit
// because there is no second CPU.
void alphaone_out_0_w(u32, u8 data) {
    board_led_set(0, !bit(data, 5));
    board_led_set(1, !bit(data, 4));
    coin_counter_update(1, bit(data, 1));
    coin_counter_update(0, bit(data, 0));
    error_log_printf("alphaone_out_0_w(%02X)\n", data);
}

// Address bit 3 picks the POKEY, and bit 4 its upper eight registers.
u32 alphaone_register(u32 offset) { return (offset & 7) | (offset & 0x10) >> 1; }

// Offset 0x1b has bit 3 set, so it is the second POKEY, and its register is 3 + 8 = 11. Writes
// decode the address in the same way.
u8 alphaone_pokey_r(u32 offset) {
    return POKEY_register_r(bit(offset, 3), alphaone_register(offset));
}

void alphaone_pokey_w(u32 offset, u8 data) {
    POKEY_register_w(bit(offset, 3), alphaone_register(offset), data);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> alpha_memory[] = {
    {0x0000, 0x01ff, HANDLER_RAM,   HANDLER_RAM},
    {0x0200, 0x07ff, HANDLER_BANK1, HANDLER_BANK1},
    {0x0800, 0x09ff, HANDLER_RAM,   HANDLER_RAM},
    {0x2000, 0x3fff, HANDLER_BANK2, HANDLER_ROM},
    {0x4000, 0x4fff, HANDLER_RAM,   {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x5000, 0x5fff, HANDLER_ROM,   {}},
    {0x6000, 0x7fff, HANDLER_BANK3, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// Only the addresses that differ from Alpha One's; the memory rows are joined on below. The alpha
// CPU sends to the mailbox at 0x17c0 and reads the reply at 0x1000.
constexpr MapRow<u8> mhavoc_io[] = {
    {0x1000, 0x1000, mhavoc_gamma_r,  {}},
    {0x1200, 0x1200, mhavoc_port_0_r, HANDLER_NOP},
    {0x1400, 0x141f, {},              vg_colorram_w},
    {0x1600, 0x1600, {},              mhavoc_out_0_w},
    {0x1640, 0x1640, {},              vg_go_w},
    {0x1680, 0x1680, {},              watchdog_kick_w},
    {0x16c0, 0x16c0, {},              vg_reset_w},
    {0x1700, 0x1700, {},              mhavoc_alpha_irq_ack_w},
    {0x1740, 0x1740, {},              mhavoc_rom_banksel_w},
    {0x1780, 0x1780, {},              mhavoc_ram_banksel_w},
    {0x17c0, 0x17c0, {},              mhavoc_gamma_w},
    {0x1800, 0x1fff, HANDLER_RAM,     HANDLER_RAM},
};

// The gamma CPU does the board's input work: POKEYs, buttons, roller and DIP switches are all on
// this side. Address 0x4000 has two uses, a read for the coinage switches and a write to
// acknowledge the interrupt.
constexpr MapRow<u8> gamma_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,           HANDLER_RAM},
    {0x0800, 0x1fff, mhavoc_gamma_mirror_r, {mhavoc_gamma_mirror_w, &gamma_ram}},
    {0x2000, 0x203f, POKEY_quad_r,          POKEY_quad_w},
    {0x2800, 0x2800, mhavoc_port_1_r,       {}},
    {0x3000, 0x3000, mhavoc_alpha_r,        {}},
    {0x3800, 0x3803, in_port_2_r,           {}},
    {0x4000, 0x4000, in_port_4_r,           mhavoc_gamma_irq_ack_w},
    {0x4800, 0x4800, {},                    mhavoc_out_1_w},
    {0x5000, 0x5000, {},                    mhavoc_alpha_w},
    {0x6000, 0x61ff, HANDLER_RAM,           {HANDLER_RAM, &generic_nvram_base,
                                             &generic_nvram_length}},
    {0x8000, 0xffff, HANDLER_ROM,           {}},
};

// The single CPU reads the roller and drives the POKEYs itself, so the mailbox rows are gone. The
// bank, acknowledge and vector generator handlers are the same as on the other board at new
// addresses.
constexpr MapRow<u8> alphaone_io[] = {
    {0x1020, 0x103f, alphaone_pokey_r,  alphaone_pokey_w},
    {0x1040, 0x1040, alphaone_port_0_r, HANDLER_NOP},
    {0x1060, 0x1060, in_port_1_r,       {}},
    {0x1080, 0x1080, in_port_2_r,       {}},
    {0x10a0, 0x10a0, {},                alphaone_out_0_w},
    {0x10a4, 0x10a4, {},                vg_go_w},
    {0x10a8, 0x10a8, {},                watchdog_kick_w},
    {0x10ac, 0x10ac, {},                vg_reset_w},
    {0x10b0, 0x10b0, {},                mhavoc_alpha_irq_ack_w},
    {0x10b4, 0x10b4, {},                mhavoc_rom_banksel_w},
    {0x10b8, 0x10b8, {},                mhavoc_ram_banksel_w},
    {0x10e0, 0x10ff, {},                vg_colorram_w},
    {0x1800, 0x18ff, HANDLER_RAM,       {HANDLER_RAM, &generic_nvram_base,
                                         &generic_nvram_length}},
};
// clang-format on

constexpr auto mhavoc_map = join_maps(mhavoc_io, alpha_memory);
// Both maps end in the same alpha_memory rows, so a change to those affects both boards.
constexpr auto alphaone_map = join_maps(alphaone_io, alpha_memory);

// --- Machines -----------------------------------------------------------------------------------

constexpr POKEYInterface mhavoc_pokey{.num = 4,
                                      .baseclock = gamma_clock,
                                      .mixing_level = {25, 25, 25, 25},
                                      .allpot_r = {in_port_3_r}};
// No allpot reader is given, as Alpha One's ports have no DIP switches.
constexpr POKEYInterface alphaone_pokey{
    .num = 2, .baseclock = gamma_clock, .mixing_level = {50, 50}};

// The alpha CPU's side, which both boards have.
void construct_alpha_board(MachineDescription& md) {
    // Starts with Alpha One's map; construct_mhavoc swaps in its own.
    mdesc_add_cpu(md, "alpha", CPU_M6502, alpha_clock)->memory(alphaone_map);
    md.machine_start_fn = mhavoc_machine_start;
    md.machine_reset_fn = mhavoc_init_machine;
    md.nvram_fn = generic_nvram_handler_ff;
    mdesc_set_timing(md, 50, 0);
    mdesc_set_vector_screen(md, {0, 580, 0, 500}, vg_palette_rgb, avg_video_start_type7);
}

void construct_alphaone(MachineDescription& md) {
    construct_alpha_board(md);
    mdesc_add_sound(md, "pokey", alphaone_pokey);
}

// Builds on the common side and overrides three of its choices: the alpha CPU's map, the visible
// area and the vector generator's start function. The gamma CPU is added after the alpha CPU,
// which gives it number 1.
void construct_mhavoc(MachineDescription& md) {
    construct_alpha_board(md);
    mdesc_find_cpu(md, "alpha")->memory(mhavoc_map);
    mdesc_add_cpu(md, "gamma", CPU_M6502, gamma_clock)->memory(gamma_map);
    md.initial_visible_area = {0, 300, 0, 260};
    md.video_start_fn = avg_video_start_type6;
    mdesc_add_sound(md, "pokey", mhavoc_pokey);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto roller =
    port(analog(0xff, IPT_DIAL | IPF_REVERSE, {.sensitivity = 100, .key_delta = 40}));

// One port holds both players' buttons, the second player's in bits 4-5 and the first's in 6-7.
// The low bits are free because mhavoc_port_1_r puts the mailbox flags in bits 0 and 1.
constexpr auto mhavoc_buttons =
    port(active_low(0x0f, IPT_UNKNOWN), active_low(0x10, IPT_BUTTON2 | ipf_player(2)),
         active_low(0x20, IPT_BUTTON1 | ipf_player(2)), active_low(0x40, IPT_BUTTON2),
         active_low(0x80, IPT_BUTTON1));

// Bits 5-7 of port 0 on both versions. The two coin bits reach the program only while player_1 is
// false.
constexpr auto mhavoc_coin_side =
    join(with_key(active_low(0x20, IPT_SERVICE_SWITCH, "Diag Step/Coin C"), KEY_F1),
         active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2));

// clang-format off
constexpr auto mhavoc_settings_tail = join(
    dip(0x0c, "Bonus Life", {{0x0c, "50000"}, {0x00, "100000", is_default}, {0x04, "200000"},
                             {0x08, "None"}}),
    dip(0x30, "Difficulty", {{0x10, "Easy"}, {0x00, "Medium", is_default}, {0x30, "Hard"},
                             {0x20, "Demo"}}),
    dip(0xc0, "Lives", {{0x00, "3 (2 in Free Play)", is_default}, {0xc0, "4 (3 in Free Play)"},
                        {0x80, "5 (4 in Free Play)"}, {0x40, "6 (5 in Free Play)"}}));

// This is two ports, numbers 4 and 5 of the list. The gamma CPU reads the first directly; the top
// two bits of the second reach the alpha CPU through mhavoc_port_0_r.
constexpr auto mhavoc_coins = join(
    port(dip(0x03, "Coinage", {{0x02, "2 Coins/1 Credit"}, {0x03, "1 Coin/1 Credit", is_default},
                               {0x00, "1 Coin/2 Credits"}, {0x01, "Free Play"}}),
         dip(0x0c, "Right Coin Mechanism", {{0x0c, "x1", is_default}, {0x08, "x4"},
                                            {0x04, "x5"}, {0x00, "x6"}}),
         dip(0x10, "Left Coin Mechanism", {{0x10, "x1", is_default}, {0x00, "x2"}}),
         dip(0xe0, "Bonus Credits", {{0x80, "2 each 4"}, {0x40, "1 each 3"}, {0xa0, "1 each 4"},
                                     {0x60, "1 each 5"}, {0xe0, "None", is_default}})),
    port(active_low(0x3f, IPT_UNUSED),
         dip(0x40, "Credit to start", {{0x40, "1", is_default}, {0x00, "2"}}),
         service_mode(0x80)));

// The handlers read ports by number, so the order matters: 0 controls and coins, 1 buttons, 2
// roller, 3 the switches read through the first POKEY, then the two in mhavoc_coins.
constexpr auto mhavoc_ports = join(
    port(active_low(0x03, IPT_UNUSED),
         joystick_8way(1, {.up = 0x10, .left = 0x04, .right = 0x08}),
         mhavoc_coin_side),
    mhavoc_buttons, roller,
    port(dip(0x01, "Adaptive Difficulty", {{0x01, "Off"}, {0x00, "On", is_default}}),
         dip(0x02, "Demo Sounds", {{0x02, "Off"}, {0x00, "On", is_default}}),
         mhavoc_settings_tail),
    mhavoc_coins);

// The prototype keeps the same port numbers, but has no joystick in port 0, and its port 3 uses
// bits 0-1 for a choice of four where the later sets have two separate switches.
constexpr auto mhavocp_ports = join(
    port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_UNKNOWN), mhavoc_coin_side),
    mhavoc_buttons, roller,
    port(dip(0x03, "Lives", {{0x00, "1", is_default}, {0x01, "2"}, {0x02, "3"}, {0x03, "4"}}),
         mhavoc_settings_tail),
    mhavoc_coins);

// Bits 0 and 1 of port 0 are only placeholders, since alphaone_port_0_r puts the clock and the
// vector generator's flag there.
constexpr auto alphaone_ports = join(
    port(active_low(0x03, IPT_UNUSED), active_low(0x7c, IPT_UNKNOWN),
         active_low(0x80, IPT_BUTTON1)),
    port(active_low(0x0f, IPT_UNKNOWN), service_mode(0x10), active_low(0x20, IPT_COIN3),
         active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    roller);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr u32 alpha_region = 0x21000;
// The size of one paged chip, twice the bank window, so each program chip supplies two pages.
constexpr u32 page = 0x4000;

// The chips of one set, by their place in memory; mhavoc_set turns them into a load list, so the
// sets differ only in names.
struct HavocRoms {
    const char* vectors;     // at 0x5000
    const char* program[2];  // at 0x8000 and 0xc000
    const char* pages[2];    // the paged program
    const char* vector_pages[2];
    // A 16 KB chip loaded at both 0x8000 and 0xc000; the second copy supplies the 6502's vectors
    // at the top of memory.
    const char* gamma;
};

// Order matters: each load goes into the region opened before it, so the gamma chip must follow
// the second rom_region, and the reload repeats the load just before it.
constexpr auto mhavoc_set(const HavocRoms& roms) {
    return join(rom_region(REGION_TYPE_CPU1, alpha_region), rom_load(roms.vectors, 0x5000, 0x2000),
                rom_series(0x8000, page, roms.program), rom_series(rom_pages, page, roms.pages),
                rom_series(0x18000, page, roms.vector_pages), rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(roms.gamma, 0x8000, page), rom_reload(0xc000, page));
}

constexpr auto mhavoc_roms = mhavoc_set({"136025.210",
                                         {"136025.216", "136025.217"},
                                         {"136025.215", "136025.318"},
                                         {"136025.106", "136025.107"},
                                         "136025.108"});
// Shares its paged vector chips and gamma program with rev 3; the alpha CPU's own chips are what
// differ.
constexpr auto mhavoc2_roms = mhavoc_set({"136025.110",
                                          {"136025.103", "136025.104"},
                                          {"136025.101", "136025.109"},
                                          {"136025.106", "136025.107"},
                                          "136025.108"});
constexpr auto mhavocrv_roms = mhavoc_set({"136025.210",
                                           {"136025.916", "136025.917"},
                                           {"136025.915", "136025.918"},
                                           {"136025.106", "136025.907"},
                                           "136025.908"});
constexpr auto mhavocp_roms = mhavoc_set({"136025.010",
                                          {"136025.016", "136025.017"},
                                          {"136025.015", "136025.018"},
                                          {"136025.006", "136025.007"},
                                          "136025.008"});

// The sets differ in the chip at 0xc000, passed in as third. The 4 KB chip at 0xe000 is repeated
// at 0xf000 to put the vectors in place. The one paged program chip fills pages 0 and 1, and no
// region is opened for a second CPU.
constexpr auto alphaone_set(const char* third) {
    return join(rom_region(REGION_TYPE_CPU1, alpha_region), rom_load("vec5000.tw", 0x5000, 0x1000),
                rom_series(0x8000, 0x2000, {"8000.tw", "a000.tw", third}),
                rom_load("e000.tw", 0xe000, 0x1000), rom_reload(0xf000, 0x1000),
                rom_load("page01.tw", rom_pages, page),
                rom_series(0x18000, page, {"vec_pg01.tw", "vec_pg23.tw"}));
}

constexpr auto alphaone_roms = alphaone_set("twjk1.bin");
constexpr auto alphaona_roms = alphaone_set("c000.tw");

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord mhavoc{
    "mhavoc",     "",          "1983",     "Major Havoc (rev 3)", "Atari", construct_mhavoc,
    mhavoc_ports, mhavoc_roms, ORIENT_ROT0};

// The clones name only what differs from the parent. For the Alpha One sets that includes the
// construct function, which adds no gamma CPU and so makes has_gamma_cpu false.
constexpr GameRecord games[] = {
    mhavoc,
    clone_of(mhavoc, "mhavoc2", "Major Havoc (rev 2)", {.rom_list = mhavoc2_roms}),
    clone_of(mhavoc, "mhavocrv", "Major Havoc (Return to Vax)",
             {.manufacturer = "hack", .rom_list = mhavocrv_roms}),
    clone_of(mhavoc, "mhavocp", "Major Havoc (prototype)",
             {.input_port_list = mhavocp_ports, .rom_list = mhavocp_roms}),
    clone_of(mhavoc, "alphaone", "Alpha One (prototype, 3 lives)",
             {.construct_fn = construct_alphaone,
              .input_port_list = alphaone_ports,
              .rom_list = alphaone_roms}),
    clone_of(mhavoc, "alphaona", "Alpha One (prototype, 5 lives)",
             {.construct_fn = construct_alphaone,
              .input_port_list = alphaone_ports,
              .rom_list = alphaona_roms}),
};

}  // namespace

extern const GameTable mhavoc_games{games};

}  // namespace vesk
