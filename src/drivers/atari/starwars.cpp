// Atari's Star Wars board: a 6809 draws through the colour analog vector generator and does its
// three-dimensional arithmetic on a microcoded math box and a hardware divider; a second 6809
// runs the sound board, with four POKEYs, a TMS5220 and a 6532 of RAM, ports and a timer. The
// two CPUs pass bytes through a mailbox in each direction, whose flags sit on the 6532's port A.
// The Empire Strikes Back adds a second ROM bank and a security device of its own.
#include "audio/psg/pokey.h"
#include "audio/speech/tms5220.h"
#include "drivers/atari/atari_vector.h"

namespace vesk {
namespace {

// Connects two processors and the arithmetic hardware of one of them. The main program puts
// operands in mathbox_ram and starts microcode or a division through swmathbox_w; both finish
// within that write, so the next read finds the result. Each mailbox write stores a byte and
// raises a flag in board.port_a, and the read on the other side clears both. The init functions
// set is_esb and unpack the microcode, on which select_banks and run_mbox depend. Sound, speech
// and the timer are reached through the 6532 handlers.
constexpr int main_clock = 1'500'000;
constexpr int sound_cpu = 1;
constexpr u32 microcode_steps = 1024;
// run_mbox works inside a single memory write, so without a limit a looping microcode program
// would hang the emulation.
constexpr u32 mathbox_step_budget = 100'000;

// The math box's microcode, from its four PROMs; the same for the whole run.
struct Microcode {
    u8 strobe[microcode_steps] = {};
    u8 address[microcode_steps] = {};
    bool direct[microcode_steps] = {};  // the address is its own, not the block counter's
};

Microcode microcode;
// Lives outside board and keeps its value from one game to the next, which is why both init
// functions set it.
bool is_esb = false;  // chosen by the game's init

MappedRam<u8> mathbox_ram;  // the math box's words, high byte first

// The math box's strobes, each a step's action.
enum Strobe : unsigned {
    LOAD_ACC = 0,
    STORE_ACC = 1,
    HALT = 2,
    INCREMENT_BIC = 3,
    CLEAR_ACC = 4,
    MULTIPLY = 5,
    LOAD_A = 6,
    LOAD_C = 7,
};

// The 6532's port A: the mailboxes' flags and the speech chip's strobe.
enum PortA : unsigned { SPEECH_STROBE = 0, RESPONSE_PENDING = 6, COMMAND_PENDING = 7 };

struct {
    // Ten bits: run_mbox reduces it modulo 1024 before looking up a step.
    u16 mpa = 0;  // the microcode's program address
    // Nine bits, written in two parts by swmathbox_w and counted up by the microcode.
    u16 bic = 0;  // the block index counter
    u16 acc = 0;
    u16 a = 0;
    u16 c = 0;
    u16 prn = 0;
    u16 dividend = 0;
    u16 divisor = 0;
    u16 quotient = 0;
    u8 control = 0;  // the analog input chosen
    u8 command = 0;
    u8 response = 0;
    // Holds the port's outputs and both mailbox flags together, so each writer must leave the
    // other bits as they are.
    u8 port_a = 0;
    u8 port_b = 0;
    u8 ddr_a = 0;
    u8 ddr_b = 0;
    u8 irq_flags = 0;
    u8 irq_enable = 0;
    Timer* riot_timer = nullptr;
} board;

// Declared ahead because starwars_machine_start needs its address for the timer.
void riot_timer_expired(int);

void starwars_machine_start() {
    // The timer is not in this list; it is set up on its own below, and a new field of board has
    // to be added by hand.
    start_state("starwars", board, board.mpa, board.bic, board.acc, board.a, board.c, board.prn,
                board.dividend, board.divisor, board.quotient, board.control, board.command,
                board.response, board.port_a, board.port_b, board.ddr_a, board.ddr_b,
                board.irq_flags, board.irq_enable);
    board.riot_timer = board_timer("starwars", "riot", riot_timer_expired);
}

// --- The math box -------------------------------------------------------------------------------

void swmathbox_init() {
    const u8* const proms = region_base(REGION_TYPE_PROMS);
    for (u32 i = 0; i < microcode_steps; ++i) {
        // Each PROM gives four bits, the first the highest. Nibbles 0, 1, 8 and 5 make 0x0185:
        // strobe 0x01 is LOAD_ACC, bit 7 marks the address as direct, and the address is 5.
        const u32 value = u32(proms[i] & 15) << 12 | u32(proms[0x400 + i] & 15) << 8 |
                          u32(proms[0x800 + i] & 15) << 4 | (proms[0xc00 + i] & 15);
        microcode.strobe[i] = u8(value >> 8);
        microcode.address[i] = u8(value & 0x7f);
        microcode.direct[i] = bit(value, 7);
    }
}

// ACC, A and C keep their values through a reset.
void swmathbox_reset() { board.mpa = board.bic = board.prn = 0; }

// The address counts bytes. The highest that run_mbox forms is 2 x 2047 = 4094, so the second byte
// still lies within the 0x1000 bytes at 0x5000-0x5fff.
u16 mathbox_word(u32 address) { return u16(mathbox_ram[address] << 8 | mathbox_ram[address + 1]); }

void store_mathbox_word(u32 address, u16 word) {
    mathbox_ram[address] = u8(word >> 8);
    mathbox_ram[address + 1] = u8(word);
}

// ACC += (C - A) x D, scaled back to 16 bits and rounded.
u16 multiply_step(u16 acc, u16 a, u16 c, u16 d) {
    // The difference is taken in 64 bits, so C - A may exceed the range of i16 without wrapping.
    const i64 product = (i64(i16(c)) - i16(a)) * i16(d);
    // Divides by 0x4000, adding a half on the way, so 0x4000 stands for 1. With C 0x4000, A 0 and
    // D 0x2000 the product is 0x8000000, and 0x2000 is added to ACC. The sum itself wraps at 16
    // bits.
    return u16(acc + u16(((product >> 13) + 1) >> 1));
}

// A program that never halts stops after its budget of steps.
void run_mbox() {
    error_log_printf("Running Mathbox...\n");
    for (StepBudget budget{mathbox_step_budget}; budget.take();) {
        const u32 mpa = board.mpa % microcode_steps;
        const u8 strobe = microcode.strobe[mpa];
        u32 ma = microcode.address[mpa];
        // The counter picks a block of four words and the step's low two bits a word in it. With
        // BIC 0x10 and address 0x46 the word is 0x40 | 2 = 0x42, which the main processor sees at
        // 0x5084.
        if (!microcode.direct[mpa]) ma = (ma & 3) | u32(board.bic & 0x1ff) << 2;
        const u32 address = 2 * ma;
        // Read once before any strobe acts, so a step that stores ACC and loads A or C still loads
        // the old word.
        const u16 d = mathbox_word(address);
        error_log_printf("MATH ADDR: %x, CPU ADDR: %x, RAMWORD: %x\n", ma, 0x5000 + address, d);

        // One step can carry several strobes, and their order here matters. ACC is loaded before
        // it is stored and cleared before the product is added. A and C change after the
        // multiplication, which therefore uses the values from earlier steps.
        if (bit(strobe, LOAD_ACC)) board.acc = d;
        if (bit(strobe, STORE_ACC)) store_mathbox_word(address, board.acc);
        // The address of this step is already formed, so the new count takes effect from the next
        // one.
        if (bit(strobe, INCREMENT_BIC)) board.bic = (board.bic + 1) & 0x1ff;
        if (bit(strobe, CLEAR_ACC)) board.acc = 0;
        if (bit(strobe, MULTIPLY)) board.acc = multiply_step(board.acc, board.a, board.c, d);
        if (bit(strobe, LOAD_A)) board.a = d;
        if (bit(strobe, LOAD_C)) board.c = d;
        // Counts within a page of 256 steps: after 0x1ff comes 0x100, not 0x200.
        board.mpa = u16((board.mpa & 0x300) | ((board.mpa + 1) & 0xff));
        // Tested last, so a halting step still carries out its other strobes.
        if (bit(strobe, HALT)) return;
    }
}

// The divider gives dividend / divisor with 14 bits of fraction, and saturates where that would
// not fit, a zero divisor among them.
void divide() {
    // A quotient below 2 stays below 0x8000 once scaled. 3 / 2 gives (3 << 14) / 2 = 0x6000, which
    // is 1.5. With a divisor of 0 the comparison fails for any dividend, so the division is never
    // reached.
    board.quotient = board.dividend < 2 * u32(board.divisor)
                         ? u16((u32(board.dividend) << 14) / board.divisor)
                         : 0x7fff;
}

void swmathbox_w(u32 offset, u8 data) {
    switch (offset % 8) {
    // The start address is in units of four steps: data 0x10 starts at step 0x40. The microcode
    // runs to its end before the write returns.
    case 0: board.mpa = u16(data << 2); return run_mbox();
    case 1: board.bic = u16((board.bic & 0xff) | (data & 1) << 8); return;
    case 2: board.bic = u16((board.bic & 0x100) | data); return;
    case 4: board.divisor = u16((board.divisor & 0xff) | data << 8); return;
    // The low byte of the divisor starts the division, so the dividend and the divisor's high byte
    // have to be written before it. Writing the dividend alone leaves the old quotient.
    case 5: board.divisor = u16((board.divisor & 0xff00) | data); return divide();
    case 6: board.dividend = u16((board.dividend & 0xff) | data << 8); return;
    case 7: board.dividend = u16((board.dividend & 0xff00) | data); return;
    default: return;
    }
}

u8 reh_r(u32) { return u8(board.quotient >> 8); }
u8 rel_r(u32) { return u8(board.quotient); }

u8 prng_r(u32) {
    // Not random but a fixed sequence that advances with each read. From 0 the first two values
    // are 0x2366 and 0x46c8, read as 0x66 and 0xc8.
    board.prn = u16((board.prn + 0x2364) ^ 2);
    return u8(board.prn);
}

// --- The main board -----------------------------------------------------------------------------

void starwars_irq_ack_w(u32, u8) { cpu_set_irq_line(0, 0, LINE_CLEAR); }

// Bit 7 answers while the program waits in one of its two loops for the generator.
u8 starwars_input_1_r(u32) {
    u32 res = input_port_read(1) & 0x3f;
    // The address of the instruction that does the reading. The two constants belong to particular
    // program code, so a program with its loops elsewhere would see bit 7 low.
    const u32 pc = activecpu_get_reg(REG_PREVIOUSPC);
    if (pc == 0xf978 || pc == 0xf655) res |= 0x80;
    if (vg_done_r()) res |= 0x40;
    return u8(res);
}

// The channel is the address offset, 0 to 2, and the data is ignored. It must be written before
// starwars_adc_r is read.
void starwars_adc_select_w(u32 offset, u8) { board.control = u8(offset); }

u8 starwars_adc_r(u32) {
    if (board.control > 1) return 0;
    // Channel 0 is port 4, the vertical stick, and channel 1 is port 5, the horizontal one. Higher
    // channels have already returned 0.
    return u8(input_port_read(4 + board.control));
}

void select_banks(bool upper) {
    // Bank 1 shows 8 KB at 0x6000, from either half of the ROM that was split there on loading.
    bank_select(1, REGION_TYPE_CPU1, upper ? 0x10000 : 0x6000);
    // Bank 2 spans 0xa000-0xffff, 0x6000 bytes, so the upper choice runs from 0x1c000 to the end
    // of the 0x22000 region. Both banks switch together.
    if (is_esb) bank_select(2, REGION_TYPE_CPU1, upper ? 0x1c000 : 0xa000);
}

void starwars_out_w(u32 offset, u8 data) {
    switch (offset % 8) {
    case 0: return coin_counter_update(0, data != 0);
    case 1: return coin_counter_update(1, data != 0);
    // The lamps light on a low bit 7, hence the inversion.
    case 2: return board_led_set(2, !bit(data, 7));
    case 3: return board_led_set(1, !bit(data, 7));
    case 4: return select_banks(bit(data, 7));
    // Restarts the sequence of prng_r from its beginning.
    case 5: board.prn = 0; return;
    case 6: return board_led_set(0, !bit(data, 7));
    default: error_log_printf("recall\n"); return;
    }
}

void starwars_machine_init() {
    // Bank 2 includes the top of memory, where the 6809 finds its reset vector, so the lower banks
    // are put in place on reset.
    if (is_esb) starwars_out_w(4, 0);
    swmathbox_reset();
}

void init_starwars() {
    is_esb = false;
    swmathbox_init();
}

void init_esb() {
    // Has to be set for select_banks to switch the second window, which esb_map adds at
    // 0xa000-0xffff.
    is_esb = true;
    swmathbox_init();
}

// --- The mailboxes and the sound board's 6532 ---------------------------------------------------

void starwars_main_wr_w(u32, u8 data) {
    board.command = data;
    board.port_a |= 1 << COMMAND_PENDING;
    // The sound processor is interrupted if it has written a value other than 0 to the enable
    // register; otherwise it must poll bit 7 of port A. One byte is held, so a second command
    // replaces an unread one.
    if (board.irq_enable) cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

u8 starwars_sin_r(u32) {
    // Taken before the mailbox is emptied, as the byte is cleared on reading. A second read
    // without a new command returns 0.
    const u8 command = board.command;
    board.port_a &= u8(~(1 << COMMAND_PENDING));
    board.command = 0;
    return command;
}

// The answer causes no interrupt; the main program finds it by polling starwars_main_ready_flag_r.
void starwars_sout_w(u32, u8 data) {
    board.response = data;
    board.port_a |= 1 << RESPONSE_PENDING;
}

u8 main_read_r(u32) {
    error_log_printf("main_read_r\n");
    const u8 response = board.response;
    board.port_a &= u8(~(1 << RESPONSE_PENDING));
    board.response = 0;
    return response;
}

// Gives 0x40 or 0. Looking does not clear the flag; only fetching the byte with main_read_r, or a
// sound reset, does so here.
u8 starwars_main_ready_flag_r(u32) { return board.port_a & (1 << RESPONSE_PENDING); }

void starwars_soundrst_w(u32, u8) {
    // Drops both flags so that neither side waits for or acts on a byte from before the reset. The
    // bytes themselves stay.
    board.port_a &= u8(~(1 << RESPONSE_PENDING | 1 << COMMAND_PENDING));
    cpu_drive_reset_line(sound_cpu, LINE_PULSE);
}

// Leaves bit 7 set in the flags so that the sound program can tell the timer from a command by
// reading offset 5.
void riot_timer_expired(int) {
    board.irq_flags |= 0x80;
    cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

u8 starwars_m6532_r(u32 offset) {
    switch (offset) {
    // Bit 2 is low when the speech chip is ready for a byte. Bit 4 always reads high. The stored
    // bits bring the two mailbox flags along at 6 and 7.
    case 0: return u8(board.port_a | 0x10 | (tms5220_ready_r() ? 0 : 0x04));
    case 1: return board.ddr_a;
    case 2: return board.port_b;
    case 3: return board.ddr_b;
    case 5: {
        // Reading acknowledges the flags, so a copy has to be taken before they are cleared.
        const u8 flags = board.irq_flags;
        board.irq_flags = 0;
        return flags;
    }
    default: return 0;
    }
}

// The speech chip takes port B as port A's strobe bit falls.
void write_port_a(u8 data) {
    const u8 before = board.port_a;
    // Just the bits set as outputs in ddr_a change, which protects the mailbox flags. With port A
    // at 0x81, ddr_a 0x01 and data 0, the result is 0x80: the strobe falls and the waiting command
    // stays flagged.
    board.port_a = u8((before & ~board.ddr_a) | (data & board.ddr_a));
    // Acts on the falling edge alone, so repeated writes with the strobe low send nothing. The
    // speech byte must be in port B beforehand.
    if (bit(before, SPEECH_STROBE) && !bit(board.port_a, SPEECH_STROBE)) {
        tms5220_data_w(0, board.port_b);
    }
}

void starwars_m6532_w(u32 offset, u8 data) {
    switch (offset) {
    case 0: return write_port_a(data);
    case 1: board.ddr_a = data; return;
    case 2: board.port_b = data; return;
    case 3: board.ddr_b = data; return;
    case 7: board.irq_enable = data; return;
    // One count lasts 682 microseconds, about 1024 cycles at 1.5 MHz, so data 10 expires after
    // 6.82 ms.
    case 0x1f: return timer_arm(board.riot_timer, data * 682e-6);
    default: return;
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x2fff, HANDLER_RAM,                {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x3000, 0x3fff, HANDLER_ROM,                HANDLER_ROM},
    {0x4300, 0x431f, in_port_0_r,                {}},
    {0x4320, 0x433f, starwars_input_1_r,         {}},
    {0x4340, 0x435f, in_port_2_r,                {}},
    {0x4360, 0x437f, in_port_3_r,                {}},
    {0x4380, 0x439f, starwars_adc_r,             {}},
    {0x4400, 0x4400, main_read_r,                starwars_main_wr_w},
    {0x4401, 0x4401, starwars_main_ready_flag_r, {}},
    {0x4500, 0x45ff, HANDLER_RAM,                {HANDLER_RAM, &generic_nvram_base,
                                                  &generic_nvram_length}},
    {0x4600, 0x461f, {},                         vg_go_w},
    {0x4620, 0x463f, {},                         vg_reset_w},
    {0x4640, 0x465f, {},                         watchdog_kick_w},
    {0x4660, 0x467f, {},                         starwars_irq_ack_w},
    {0x4680, 0x4687, {},                         starwars_out_w},
    {0x46a0, 0x46bf, {},                         HANDLER_NOP},
    {0x46c0, 0x46c2, {},                         starwars_adc_select_w},
    {0x46e0, 0x46e0, {},                         starwars_soundrst_w},
    {0x4700, 0x4700, reh_r,                      {}},
    {0x4701, 0x4701, rel_r,                      {}},
    {0x4703, 0x4703, prng_r,                     {}},
    {0x4700, 0x4707, {},                         swmathbox_w},
    {0x4800, 0x4fff, HANDLER_RAM,                HANDLER_RAM},
    {0x5000, 0x5fff, HANDLER_RAM,                {HANDLER_RAM, &mathbox_ram}},
    {0x6000, 0x7fff, HANDLER_BANK1,              HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};

// The security device at 0x8000-0x9fff is not known: those addresses read the plain ROM region,
// which no file fills.
constexpr auto esb_map = amend_map(main_map, {
    {0xa000, 0xffff, HANDLER_BANK2, HANDLER_ROM},
});

// The mailboxes answer over whole 2 KB ranges, so any address there reaches the same byte. The 128
// bytes at 0x1000 are the 6532's RAM, with its registers just above.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x07ff, {},               starwars_sout_w},
    {0x0800, 0x0fff, starwars_sin_r,   {}},
    {0x1000, 0x107f, HANDLER_RAM,      HANDLER_RAM},
    {0x1080, 0x109f, starwars_m6532_r, starwars_m6532_w},
    {0x1800, 0x183f, {},               POKEY_quad_w},
    {0x2000, 0x27ff, HANDLER_RAM,      HANDLER_RAM},
    {0x4000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr POKEYInterface starwars_pokey{
    .num = 4, .baseclock = main_clock, .mixing_level = {20, 20, 20, 20}};
// The speech chip makes one sample every 80 clocks, so 640 kHz gives 8000 samples a second.
constexpr TMS5220Interface starwars_tms5220{.baseclock = 640'000, .mixing_level = 50};

void construct_starwars(MachineDescription& md) {
    // The interrupt is asserted six times a frame, 180 times a second at 30 frames, and stays up
    // until the program writes to starwars_irq_ack_w.
    mdesc_add_cpu(md, "main", CPU_M6809, main_clock)
        ->memory(main_map)
        .vblank_irq(gen_irq0_assert, 6);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, main_clock)->memory(sound_map);
    md.machine_start_fn = starwars_machine_start;
    md.machine_reset_fn = starwars_machine_init;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 30, 0);
    mdesc_set_vector_screen(md, {0, 250, 0, 280}, vg_palette_rgb, avg_video_start_type8);
    mdesc_add_sound(md, "pokey", starwars_pokey);
    mdesc_add_sound(md, "tms", starwars_tms5220);
}

void construct_esb(MachineDescription& md) {
    // Comes first, as the processor must exist before its map can be exchanged.
    construct_starwars(md);
    mdesc_find_cpu(md, "main")->memory(esb_map);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto starwars_controls = join(
    port(active_low(0x01, IPT_COIN2), active_low(0x02, IPT_COIN1),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_TILT), service_mode(0x10),
         active_low(0x20, IPT_UNUSED), active_low(0x40, IPT_BUTTON4),
         active_low(0x80, IPT_BUTTON1)),
    port(active_high(0xcb, IPT_UNUSED),
         with_key(active_low(0x04, IPT_SERVICE_SWITCH, "Diagnostic Step"), KEY_F1),
         active_low(0x10, IPT_BUTTON3), active_low(0x20, IPT_BUTTON2)));

// The Empire Strikes Back says "None" with all three bits set.
template <u16 None>
constexpr auto starwars_coins() {
    // None is the setting of bits 5-7 that means no bonus: 0x00 for Star Wars, 0xe0 for the other
    // game.
    return port(
        dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                              {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
        dip(0x0c, "Coin B", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                             {0x0c, "*6"}}),
        dip(0x10, "Coin A", {{0x00, "*1", is_default}, {0x10, "*2"}}),
        dip(0xe0, "Bonus Coinage", {{0x20, "2 gives 1"}, {0x60, "4 gives 2"}, {0xa0, "3 gives 1"},
                                    {0x40, "4 gives 1"}, {0x80, "5 gives 1"},
                                    {None, "None", is_default}}));
}

// These become ports 4 and 5, vertical first, which is the order starwars_adc_r counts on. Both
// rest in the middle at 0x80.
constexpr auto starwars_sticks = join(
    port(analog(0xff, IPT_AD_STICK_Y, {.rest = 0x80, .min = 0, .max = 255, .sensitivity = 70,
                                       .key_delta = 30})),
    port(analog(0xff, IPT_AD_STICK_X, {.rest = 0x80, .min = 0, .max = 255, .sensitivity = 50,
                                       .key_delta = 30})));

// The position is the port number: controls 0 and 1, then shields and difficulty 2, coins 3 and
// sticks 4 and 5.
constexpr auto starwars_ports = join(
    starwars_controls,
    port(dip(0x03, "Starting Shields", {{0x00, "6", is_default}, {0x01, "7"}, {0x02, "8"},
                                        {0x03, "9"}}),
         dip(0x0c, "Difficulty", {{0x00, "Easy", is_default}, {0x04, "Moderate"},
                                  {0x08, "Hard"}, {0x0c, "Hardest"}}),
         dip(0x30, "Bonus Shields", {{0x00, "0", is_default}, {0x10, "1"}, {0x20, "2"},
                                     {0x30, "3"}}),
         dip(0x40, "Demo Sounds", {{0x40, "Off"}, {0x00, "On", is_default}}),
         on_when_low(0x80, "Freeze")),
    starwars_coins<0x00>(), starwars_sticks);

// Same port numbers as starwars_ports, but the switch settings mean other things, so the values
// cannot be carried across.
constexpr auto esb_ports = join(
    starwars_controls,
    port(dip(0x03, "Starting Shields", {{0x01, "2"}, {0x00, "3"}, {0x03, "4", is_default},
                                        {0x02, "5"}}),
         dip(0x0c, "Difficulty", {{0x08, "Easy"}, {0x0c, "Moderate", is_default},
                                  {0x00, "Hard"}, {0x04, "Hardest"}}),
         dip(0x30, "Jedi-Letter Mode", {{0x00, "Level Only"}, {0x10, "Level"},
                                        {0x20, "Increment Only"},
                                        {0x30, "Increment", is_default}}),
         dip(0x40, "Demo Sounds", {{0x00, "Off"}, {0x40, "On", is_default}}),
         on_when_low(0x80, "Freeze")),
    starwars_coins<0xe0>(), starwars_sticks);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr u32 half = 0x2000;

// The order of the names matters: swmathbox_init takes the first PROM as the top four bits of each
// step.
constexpr auto starwars_proms(const char* const (&names)[4]) {
    return rom_region_series(REGION_TYPE_PROMS, 0x1000, names);
}

constexpr auto starwars_set(const char* banked) {
    // The banked ROM is 16 KB: its first half goes to 0x6000 and the rest to 0x10000, the two
    // places select_banks points at. The sound ROMs are loaded twice so that the upper copies
    // supply the vectors at the top of memory.
    return join(rom_region(REGION_TYPE_CPU1, 0x12000), rom_load("136021.105", 0x3000, 0x1000),
                rom_load(banked, 0x6000, half), rom_continue(0x10000, half),
                rom_series(0x8000, half, {"136021.102", "136021.203", "136021.104", "136021.206"}),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("136021.107", 0x4000, half),
                rom_reload(0xc000, half), rom_load("136021.208", 0x6000, half),
                rom_reload(0xe000, half),
                starwars_proms({"136021.110", "136021.111", "136021.112", "136021.113"}));
}

// The two revisions differ in the banked ROM alone.
constexpr auto starwars_roms = starwars_set("136021.214");
constexpr auto starwar1_roms = starwars_set("136021.114");

// Each 16 KB ROM of the banked areas has its halves in the two banks.
constexpr auto esb_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x22000), rom_load("136031.111", 0x3000, 0x1000),
    rom_load("136031.101", 0x6000, half), rom_continue(0x10000, half),
    rom_load("136031.102", 0xa000, half), rom_continue(0x1c000, half),
    rom_load("136031.203", 0xc000, half), rom_continue(0x1e000, half),
    rom_load("136031.104", 0xe000, half), rom_continue(0x20000, half),
    rom_series(0x14000, 0x4000, {"136031.105", "136031.106"}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("136031.113", 0x4000, half),
    rom_continue(0xc000, half), rom_load("136031.112", 0x6000, half), rom_continue(0xe000, half),
    starwars_proms({"136031.110", "136031.109", "136031.108", "136031.107"}));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord starwars{"starwars",     "",
                              "1983",         "Star Wars (rev 2)",
                              "Atari",        construct_starwars,
                              starwars_ports, starwars_roms,
                              ORIENT_ROT0,    init_starwars};

// starwar1 replaces just the ROM list and takes the rest, including init_starwars, from its
// parent. esb is a full record with its own init.
constexpr GameRecord games[] = {
    starwars,
    clone_of(starwars, "starwar1", "Star Wars (rev 1)", {.rom_list = starwar1_roms}),
    // The security device pages the program ROMs 136031.105 and .106 into 0x8000-0x9fff; without
    // it that window reads no program at all, so the game cannot run.
    {"esb", "", "1985", "The Empire Strikes Back", "Atari Games", construct_esb, esb_ports,
     esb_roms, ORIENT_ROT0 | GAMEFLAG_PROTECTION | GAMEFLAG_NOT_WORKING, init_esb},
};

}  // namespace

extern const GameTable starwars_games{games};

}  // namespace vesk
