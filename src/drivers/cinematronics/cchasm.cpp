// Cinematronics' Cosmic Chasm: a 68000 writes a list of coloured vectors into its RAM and starts a
// display processor that walks it; an MC6840 gives the 68000 its timed interrupt. A Z80 sound board
// with a CTC, two AY-8910s and two square waves that the CTC toggles talks to it through four
// latches.
#include <algorithm>
#include <cstdlib>

#include "audio/psg/ay8910.h"
#include "audio/stream.h"
#include "cpu/z80/daisy_chain.h"
#include "devices/z80ctc.h"
#include "drivers/driver.h"
#include "video/vector.h"

namespace vesk {
namespace {

// The index follows the order of the mdesc_add_cpu calls in construct_cchasm: the 68000 is added
// first and is CPU 0, the Z80 second and is CPU 1. Swapping those calls would send the interrupts
// to the wrong processor.
constexpr int sound_cpu = 1;
// One figure clocks both the Z80 and its CTC, so the tones' pitch and the sound program's speed
// change together.
constexpr int sound_clock = 3'584'229;

// chasm_map ties this to the RAM at 0xffb000, so word n of the list is at 68000 address 0xffb000 +
// 2n.
MappedRam<u16> chasm_display_ram;  // the list starts at its first word

// What the board itself remembers. chasm_machine_start passes these fields on one by one, so a
// field added here has to be added there as well.
struct {
    u8 chasm_latch_flags = 0;  // 7: a command waits for the Z80; 6: a reply waits for the 68000
    u8 chasm_led = 0;
    u8 chasm_tone_level[2] = {};
    bool chasm_tone_changed[2] = {};
    u8 chasm_ptm_cr[3] = {};
    u8 chasm_ptm_cr_select = 2;  // which register offset 0 writes: 0 or 2
    u8 chasm_ptm_msb[3] = {};
    u8 chasm_ptm_lsb[3] = {};
    u8 chasm_ptm_status = 0;
} board;

// Handles and values that the start functions set up again on each run. They are kept apart from
// the board's registers and are not passed to start_state.
struct {
    int chasm_xcenter = 0;  // 16.16
    int chasm_ycenter = 0;
    Timer* display_done = nullptr;
    Timer* ptm_timeout = nullptr;
    int tone_channel[2] = {-1, -1};
} machine;

// Level 2 stays asserted until the 68000 writes command 0xf7 to chasm_display_w.
void chasm_display_done(int) { cpu_set_irq_line(0, 2, LINE_ASSERT); }

// The timer sets its flag, and interrupts where control register 2 lets it.
void chasm_ptm_timeout(int) {
    // Bit 1 is timer 2's own flag and bit 7 the chip's summary flag. Both are set even when the
    // interrupt is disabled, so a program can poll the status register instead.
    board.chasm_ptm_status |= 0x82;
    if (bit(board.chasm_ptm_cr[1], 6)) cpu_set_irq_line(0, 4, LINE_ASSERT);
}

void chasm_machine_start() {
    start_state("cchasm", board, board.chasm_latch_flags, board.chasm_led, board.chasm_tone_level,
                board.chasm_tone_changed, board.chasm_ptm_cr, board.chasm_ptm_cr_select,
                board.chasm_ptm_msb, board.chasm_ptm_lsb, board.chasm_ptm_status);
    // Both pointers are null until here, and chasm_display_run and chasm_timer_2_w arm them
    // without a check, so this has to run before the 68000 does.
    machine.display_done = board_timer("cchasm", "display", chasm_display_done);
    machine.ptm_timeout = board_timer("cchasm", "ptm", chasm_ptm_timeout);
}

// --- The display processor -----------------------------------------------------------------------

enum Opcode { HALT, JUMP, COLOR, YSCALE, YPOS, XSCALE, XPOS, LENGTH };

// This is sixteen times the 4,096 words a jump can reach, so a loop within them goes round at
// least sixteen times before it is cut off.
constexpr u32 list_budget = 0x10000;  // words that one refresh may take

// Each gun is a nibble, inverted.
constexpr u32 list_color(u32 operand) {
    // Multiplying by 0x11 spreads a nibble over the full byte, 0 to 255. Operand 0x0f8 gives red
    // 0xff, green 0x00 and blue 0x77, so 0xff0077, while 0xfff gives black, which draw_length
    // takes as beam off.
    const auto gun = [&](int shift) { return ((operand >> shift & 15) ^ 15) * 0x11; };
    return gun(8) << 16 | gun(4) << 8 | gun(0);
}

// Lives for one walk of the list, so position, scales and colour start from zero at each refresh.
// Steps start at 1, so even an empty list takes some time to finish.
struct Beam {
    u32 x = 0, y = 0;  // 16.16; wraps as the hardware's counters do
    int x_scale = 0, y_scale = 0;
    u32 color = 0;
    bool move_pending = false;
    u64 steps = 1;
};

void draw_length(Beam& beam, int length) {
    // A move adds nothing to the vector list by itself. The blank point is added only when a
    // length follows, so several position words in a row cost one point and the next line starts
    // from the final place.
    if (beam.move_pending) {
        vector_append_point(int(beam.x), int(beam.y), 0, 0);
        beam.move_pending = false;
    }
    beam.y += u32(length * beam.y_scale);
    // X is subtracted here and in XPOS, because positive values run to the left on this display;
    // both places have to keep the same sign.
    beam.x -= u32(length * beam.x_scale);
    beam.steps += u64(std::abs(length));
    if (beam.color != 0) {
        vector_append_point(int(beam.x), int(beam.y), beam.color, 255);
    } else {
        // A dark vector only moves the beam, so the next visible one needs a new blank starting
        // point.
        beam.move_pending = true;
    }
}

// The list's word counter has twelve bits, so a jump lands among the first 4,096 words, and a
// list that goes round for ever is cut short.
void chasm_display_run() {
    vector_new_list();
    Beam beam;
    u32 index = 0;
    for (StepBudget budget{list_budget}; budget.take();) {
        const u16 word = chasm_display_ram[index++];
        const int opcode = word >> 12;
        const u32 operand = word & 0xfff;
        // Sign-extends twelve bits: 0x7ff gives 2047, 0x800 gives -2048 and 0xfff gives -1.
        const int signed_operand = int(operand ^ 0x800) - 0x800;
        if (bit(word, 15)) {
            error_log_printf("Unknown refresh proc opcode %x with data %x at pc = %x\n", opcode,
                             operand, index - 1);
            break;
        }
        // HALT is tested outside the switch because a break inside it would leave only the switch
        // and not the loop.
        if (opcode == HALT) break;
        switch (opcode) {
        case JUMP:
            // The processor's address 0xb00 is word 0 of the list. Operand 0xb10 gives word 16,
            // and 0xa00 wraps round to word 0xf00.
            index = (operand - 0xb00) & 0xfff;
            error_log_printf("JUMP to %x\n", index);
            break;
        case COLOR: beam.color = list_color(operand); break;
        case YSCALE: beam.y_scale = signed_operand << 5; break;
        case YPOS:
            // Unsigned arithmetic lets the position wrap without undefined overflow. With the
            // centre at 383, an operand of 100 puts the beam at 483.
            beam.y = u32(signed_operand) * 0x10000 + u32(machine.chasm_ycenter);
            beam.move_pending = true;
            break;
        case XSCALE: beam.x_scale = signed_operand << 5; break;
        case XPOS:
            beam.x = u32(machine.chasm_xcenter) - u32(signed_operand) * 0x10000;
            beam.move_pending = true;
            break;
        case LENGTH: draw_length(beam, signed_operand); break;
        }
    }
    // Reached however the walk ended, by HALT, unknown opcode or spent budget, so the 68000 gets
    // its interrupt in each case. Each unit of length costs 0.166 us: lengths of 100 and -50 make
    // 151 steps, about 25 us.
    timer_arm(machine.display_done, double(beam.steps) * 1.66e-7);
}

void chasm_display_w(u32, u16 data, u16 mem_mask) {
    // A set bit in mem_mask marks a part of the word that this access does not write, so a write
    // to the lower byte alone is ignored.
    if (mem_mask & 0xff00) return;  // the upper byte is the command
    switch (data >> 8) {
    case 0x37: chasm_display_run(); break;
    case 0xf7: cpu_set_irq_line(0, 2, LINE_CLEAR); break;
    }
}

bool chasm_video_start() {
    const Rectangle& visible = Machine->visible_area;
    // The visible area of 0 to 1023 by 0 to 767 gives the centre 511, 383 in whole pixels, since
    // the division comes before the shift.
    machine.chasm_xcenter = ((visible.min_x + visible.max_x) / 2) << 16;
    machine.chasm_ycenter = ((visible.min_y + visible.max_y) / 2) << 16;
    // This has to agree with the 16.16 coordinates that draw_length hands to vector_append_point.
    vector_set_fraction_bits(16);
    return vector_video_start();
}

// --- The MC6840 ----------------------------------------------------------------------------------

// The counters are not modelled: timer 2 fires once, after as many periods of 1.25 us as its
// latches hold, when control register 2 has it count the E clock.
void chasm_ptm_control_w(u8 data) {
    // The select is 2 at start, so offset 0 writes control register 3 until control register 2 is
    // written with bit 0 set. Masking with 2 keeps the index at 0 or 2.
    const int selected = board.chasm_ptm_cr_select & 2;
    board.chasm_ptm_cr[selected] = data;
    if (selected == 0) {
        if (bit(data, 0)) {
            error_log_printf("MC6840: Internal reset\n");
            for (int n = 0; n < 3; ++n) board.chasm_ptm_msb[n] = board.chasm_ptm_lsb[n] = 0xff;
        } else {
            error_log_printf("MC6840: Timers go!\n");
        }
    } else if (bit(data, 0)) {
        error_log_printf("MC6840: Divide by 8 prescaler selected\n");
    }
    error_log_printf(bit(data, 1) ? "MC6840: Internal clock selected on CR %d\n"
                                  : "MC6840: External clock selected on CR %d\n",
                     selected + 1);
    error_log_printf(bit(data, 2) ? "MC6840: Dual 8 bit count mode selected on CR %d\n"
                                  : "MC6840: 16 bit count mode selected on CR %d\n",
                     selected + 1);
    error_log_printf(" Write %02x to control register 1/3\n", data);
}

void chasm_ptm_cr2_w(u8 data) {
    board.chasm_ptm_cr[1] = data;
    board.chasm_ptm_cr_select = bit(data, 0) ? 0 : 2;
    error_log_printf(bit(data, 0) ? "MC6840: Control register 1 selected\n"
                                  : "MC6840: Control register 3 selected\n");
    if (bit(data, 7)) error_log_printf("MC6840: Cr2 Timer output enabled\n");
    if (bit(data, 6)) error_log_printf("MC6840: Cr2 interrupt output enabled\n");
    error_log_printf(" Write %02x to control register 2\n", data);
}

void chasm_timer_2_w(bool msb, u8 data) {
    // Writing either half of the latch acknowledges the timer: its flag goes and level 4 drops. An
    // interrupt handler that reloads the timer needs no separate acknowledge.
    board.chasm_ptm_status &= ~0x02;
    cpu_set_irq_line(0, 4, LINE_CLEAR);
    if (!msb) {
        board.chasm_ptm_lsb[1] = data;
        error_log_printf(" Write %02x to LSB of Timer 2\n", data);
        return;
    }
    board.chasm_ptm_msb[1] = data;
    // Only the MSB write arms the timeout, using the LSB already stored, so the LSB has to be
    // written first. Latches of 0x03 and 0xe8 make 1000 periods, or 1.25 ms. With any of bits 3 to
    // 5 of control register 2 set, the value is stored but nothing is armed.
    if (bits(board.chasm_ptm_cr[1], 3, 3) == 0) {
        const u32 count = u32(board.chasm_ptm_msb[1]) << 8 | board.chasm_ptm_lsb[1];
        timer_arm(machine.ptm_timeout, count * 1.25e-6);
    }
    error_log_printf(" Write %02x to MSB of Timer 2\n", data);
}

void chasm_ptm_w(u32 offset, u16 data, u16 mem_mask) {
    // The chip sits on the lower half of the data bus, so an access that leaves that byte out does
    // nothing.
    if (mem_mask & 0x00ff) return;
    const u8 byte = u8(data);
    switch (offset & 7) {
    case 0: chasm_ptm_control_w(byte); break;
    case 1: chasm_ptm_cr2_w(byte); break;
    case 2:
    case 3: {
        const bool msb = (offset & 7) == 2;
        (msb ? board.chasm_ptm_msb : board.chasm_ptm_lsb)[0] = byte;
        board.chasm_ptm_status &= ~0x01;
        error_log_printf(
            msb ? " Write %02x to MSB of Timer 1\n" : " Write %02x to LSB of Timer 1\n", byte);
        break;
    }
    case 4:
    case 5: chasm_timer_2_w((offset & 7) == 4, byte); break;
    case 6:
    case 7: {
        const bool msb = (offset & 7) == 6;
        (msb ? board.chasm_ptm_msb : board.chasm_ptm_lsb)[2] = byte;
        board.chasm_ptm_status &= ~0x04;
        error_log_printf(
            msb ? " Write %02x to MSB of Timer 3\n" : " Write %02x to LSB of Timer 3\n", byte);
        break;
    }
    }
}

// A timer read returns the latch as last written or reset, not a running count, and reading
// changes no state.
u16 chasm_ptm_r(u32 offset, u16) {
    switch (offset & 7) {
    case 0: error_log_printf("Read from unimplemented port...\n"); return 0;
    case 1: error_log_printf("Read status register\n"); return board.chasm_ptm_status;
    case 2:
        error_log_printf("Read MSB of timer 1 (%d)\n", board.chasm_ptm_msb[0]);
        return board.chasm_ptm_msb[0];
    case 3: error_log_printf("Read LSB of timer 1\n"); return board.chasm_ptm_lsb[0];
    case 4:
        error_log_printf("Read MSB of timer 2 %i\n", board.chasm_ptm_msb[1]);
        return board.chasm_ptm_msb[1];
    case 5:
        error_log_printf("Read LSB of timer 2 %i\n", board.chasm_ptm_lsb[1]);
        return board.chasm_ptm_lsb[1];
    case 6:
        error_log_printf("Read MSB of timer 3 (%d)\n", board.chasm_ptm_msb[2]);
        return board.chasm_ptm_msb[2];
    default: error_log_printf("Read LSB of timer 3\n"); return board.chasm_ptm_lsb[2];
    }
}

// --- The latches between the CPUs ----------------------------------------------------------------

u16 chasm_main_port_r(u32 offset, u16) {
    switch (offset & 15) {
    case 0: return u16(sound_latch_read(3) << 8);
    // Taking the reply clears bit 6, which the Z80 set when it wrote latch 4 in
    // chasm_sound_port_w. Latch 3 at offset 0 has no such flag.
    case 1: board.chasm_latch_flags &= ~0x40; return u16(sound_latch_read(4) << 8);
    // Both handshake flags share this byte with the low three bits of input port 3, and bit 3
    // always reads as 1. With a command waiting and those inputs idle, the word is 0x8f00.
    case 2: return u16((board.chasm_latch_flags | (input_port_read(3) & 7) | 8) << 8);
    case 5: return u16(input_port_read(2) << 8);
    case 8: return u16(input_port_read(1) << 8);
    default: return 0xff00;
    }
}

void chasm_main_port_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask & 0xff00) return;
    const u8 byte = u8(data >> 8);
    switch (offset & 15) {
    case 0: sound_latch_write(1, byte); break;
    case 1:
        // Flag and latch are set before the Z80 is signalled, so its NMI routine finds the command
        // in place. CTC input 2 stays high until the Z80 reads latch 2.
        board.chasm_latch_flags |= 0x80;
        sound_latch_write(2, byte);
        z80ctc_trigger(0, 2, true);
        cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
        break;
    case 2: board.chasm_led = byte; break;
    }
}

// A coin bit is active low; bit 3 is set unless all three are idle.
u8 coin_bits() {
    const u8 coins = bits(input_port_read(3), 4, 3);
    // With no coin the low bits are 7. With the first coin switch closed they are 6 and bit 3
    // joins them, giving 0x0e, with the latch flags on top.
    return u8(coins | (coins == 7 ? 0 : 8) | board.chasm_latch_flags);
}

u8 chasm_sound_port_r(u32 offset) {
    // Only address bits 0, 5 and 6 are decoded, so the ports repeat throughout the 4K block:
    // offset 0x9e reaches the same port as offset 0x00.
    switch (offset & 0x61) {
    case 0x00: return coin_bits();
    case 0x01: return AY8910_read(0);
    case 0x21: return AY8910_read(1);
    case 0x40: return u8(sound_latch_read(1));
    case 0x41:
        // The Z80's read is the acknowledge: the 68000 sees bit 7 fall, and CTC input 2 drops so
        // that the next command can raise it again.
        board.chasm_latch_flags &= ~0x80;
        z80ctc_trigger(0, 2, false);
        return u8(sound_latch_read(2));
    default:
        error_log_printf("Read from unmapped internal IO device at 0x%x\n", offset + 0x6000);
        return 0;
    }
}

void chasm_sound_port_w(u32 offset, u8 data) {
    switch (offset & 0x61) {
    case 0x00: AY8910_write(0, 0, data); break;
    case 0x01: AY8910_write(0, 1, data); break;
    case 0x20: AY8910_write(1, 0, data); break;
    case 0x21: AY8910_write(1, 1, data); break;
    case 0x40: sound_latch_write(3, data); break;
    case 0x41:
        // The mirror of the command path: flag and latch first, then level 1 on the 68000, which
        // clears the flag when it reads the reply.
        board.chasm_latch_flags |= 0x40;
        sound_latch_write(4, data);
        cpu_set_irq_line(0, 1, LINE_HOLD);
        break;
    // Drops the CTC input that chasm_sound_poll raised for a coin, so that a later coin can make a
    // new edge.
    case 0x61: z80ctc_trigger(0, 0, false); break;
    default:
        error_log_printf("Write %x to unmapped internal IO device at 0x%x\n", data,
                         offset + 0x6000);
        break;
    }
}

// --- The tone channels ---------------------------------------------------------------------------

void chasm_tone_render(int channel, StreamBuffer buffer) {
    const int n = channel & 1;
    // The high level is 0x7f * 256 = 32512, which fits an i16. A channel that has not toggled
    // since its last render gives silence, so a stopped counter does not leave a constant level in
    // the output.
    const i16 level =
        board.chasm_tone_changed[n] ? i16((board.chasm_tone_level[n] & 0x7f) * 256) : 0;
    std::ranges::fill(buffer, level);
    board.chasm_tone_changed[n] = false;
}

template <int Channel>
void chasm_ctc_zc_w(u32, u8 data) {
    // Only the rising half of a CTC pulse toggles the level between 0 and 0x7f, so the square wave
    // has half the frequency of the pulses.
    if (data == 0) return;
    board.chasm_tone_level[Channel] ^= 0x7f;
    board.chasm_tone_changed[Channel] = true;
    // The level and the changed flag are set before this call because chasm_tone_render reads both
    // and then clears the flag.
    stream_catch_up(machine.tone_channel[Channel]);
}

// CTC outputs 1 and 2 drive tone indexes 0 and 1, so the numbers differ by one.
constexpr auto& chasm_ctc_zc1_w = chasm_ctc_zc_w<0>;
constexpr auto& chasm_ctc_zc2_w = chasm_ctc_zc_w<1>;

void chasm_ctc_irq(int state) {
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, z80_daisy_vector(0, state));
}

bool chasm_sound_start(const SoundSlot&) {
    const int rate = Machine->audio_sample_rate;
    // The streams are created before the CTC is given its callbacks, because those callbacks use
    // the channel numbers. The fourth argument comes back to chasm_tone_render as its channel.
    machine.tone_channel[0] = stream_create("CTC sound 1", 50, rate, 0, chasm_tone_render);
    machine.tone_channel[1] = stream_create("CTC sound 2", 50, rate, 1, chasm_tone_render);
    z80ctc_config({.clock = {sound_clock},
                   .intr = {chasm_ctc_irq},
                   .zc1 = {chasm_ctc_zc1_w},
                   .zc2 = {chasm_ctc_zc2_w}});
    return machine.tone_channel[0] != NO_CHANNEL && machine.tone_channel[1] != NO_CHANNEL;
}

// A coin counts on CTC channel 0.
void chasm_sound_poll() {
    // The input is raised at each poll while any coin switch is closed, and is lowered only by the
    // Z80's write to offset 0x61.
    if (bits(input_port_read(3), 4, 3) != 7) z80ctc_trigger(0, 0, true);
}

// --- The maps ------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> chasm_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x040000, 0x04000f, chasm_ptm_r,       chasm_ptm_w},
    {0x050000, 0x050001, {},                chasm_display_w},
    {0x060000, 0x060001, in_port_0_word_r,  HANDLER_NOP},
    {0x070000, 0x070001, {},                watchdog_kick16_w},
    {0xf80000, 0xf800ff, chasm_main_port_r, chasm_main_port_w},
    {0xffb000, 0xffffff, HANDLER_RAM,       {HANDLER_RAM, &chasm_display_ram}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,        HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,        HANDLER_RAM},
    {0x5000, 0x53ff, HANDLER_RAM,        HANDLER_RAM},
    {0x6000, 0x6fff, chasm_sound_port_r, chasm_sound_port_w},
};

// The CTC alone is reached by the Z80's I/O instructions; the latches and both AY-8910s are
// memory-mapped in sound_map.
constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x03, z80ctc_chip0_r, z80ctc_chip0_w},
};
// clang-format on

constexpr Z80DaisyList chasm_daisy_chain = {{{z80ctc_reset, z80ctc_interrupt, z80ctc_reti, 0}}};

// --- The machine ---------------------------------------------------------------------------------

constexpr AY8910Interface chasm_ay8910{.num = 2, .baseclock = 1'818'182, .mixing_level = {20, 20}};

// Coins are sampled from the sound update hook, so removing this entry would stop them reaching
// the CTC as well as silence the tones.
constexpr CustomSoundInterface chasm_tones{.start = chasm_sound_start, .update = chasm_sound_poll};

void construct_cchasm(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(chasm_map);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(sound_io)
        .configuration(&chasm_daisy_chain);
    md.machine_start_fn = chasm_machine_start;
    mdesc_set_timing(md, 40, 0);
    md.video_flags = VIDEO_VECTOR | VIDEO_MARKS_DIRTY | VIDEO_RGB_DIRECT;
    // chasm_video_start works out the beam's centre from this visible area, so changing it also
    // shifts the picture.
    mdesc_set_screen(md, 400, 300, {0, 1023, 0, 767});
    mdesc_set_palette(md, 32768);
    mdesc_set_video(md, chasm_video_start, vector_video_update);
    mdesc_add_sound(md, "", chasm_ay8910);
    mdesc_add_sound(md, "tones", chasm_tones);
}

// --- Inputs and ROMs -----------------------------------------------------------------------------

// The switches' names are known, but not their bits: Lives, Bonus Life, Difficulty, Bonus Life,
// Demo Sounds, Coinage, Service Mode.
// clang-format off
constexpr auto cchasm_ports = join(
    port(unknown_switches<0xff>()),
    port(analog(0xff, IPT_DIAL, {.sensitivity = 100, .key_delta = 10})),
    port(buttons(1, {0x01, 0x02, 0x04}), active_low(0x08, IPT_START1),
         active_low(0x10, IPT_START2)),
    port(active_low(0x01, IPT_SERVICE1, "Test 1"), active_low(0x10, IPT_COIN1),
         active_low(0x20, IPT_COIN2), active_low(0x40, IPT_COIN3)));
// clang-format on

constexpr auto cchasm_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x10000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x0000, 0x1000));

constexpr GameRecord cchasm{
    "cchasm",         "",           "1983",      "Cosmic Chasm (set 1)", "Cinematronics / GCE",
    construct_cchasm, cchasm_ports, cchasm_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    cchasm,
    clone_of(cchasm, "cchasm1", "Cosmic Chasm (set 2)"),
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable cchasm_games{games};

}  // namespace vesk
