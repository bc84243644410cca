// The Bally/Sente sound board: a Z80 that sets the voltages of six CEM3394 synthesizers through
// one 12-bit DAC and a sample-and-hold for each of their inputs, and an 8253 counter/timer. Its
// counter 0 counts a flip-flop that the synthesizers' own oscillation clocks, counter 1 is gated by
// counter 0's output, and counter 2 interrupts the Z80. A 6850 ACIA on each board carries bytes
// between the 6809 and the Z80; the 6809's take 500 us to arrive.
#include "audio/analog/cem3394.h"
#include "audio/mixer.h"
#include "drivers/midway/balsente.h"

namespace vesk {
namespace {

constexpr int counter_clock = 2'000'000;
constexpr double acia_transfer = 500e-6;

// Counter 0 lives by count alone, decremented by clock_counter0. Counters 1 and 2 run on a board
// timer: while timer_active is set, count holds the value the timer was armed with, and the
// present one has to come from remaining_count.
struct Counter {
    bool timer_active = false;
    i32 initial = 0;
    i32 count = 0;
    bool gate = false;
    bool out = false;
    u8 mode = 0;
    // False means that the next read gives the low byte; write_msb does the same for writes.
    bool read_msb = false;
    bool write_msb = false;
};

struct Acia {
    u8 status = 0;  // bit 0 received, bit 1 transmitter empty, bit 5 overrun, bit 7 interrupt
    // Bits 0 and 1 both set hold the ACIA in reset, bits 5 and 6 equal to 01 enable the transmit
    // interrupt, and bit 7 enables the receive interrupt.
    u8 control = 0;
    u8 rx = 0;
    u8 tx = 0;
};

struct {
    Counter counter[3];
    u8 counter_control = 0;
    // Loaded from bit 3 of counter_control on each oscillation clock. Counter 0 steps when it goes
    // from set to clear.
    bool counter0_ff = false;
    bool counter0_timer_active = false;
    u16 dac_value = 0;
    u8 dac_register = 0;
    // One bit for each synthesizer, selected while its bit is 0, so 0x3f selects none.
    u8 chip_select = 0x3f;
    // Fixed point: 14 bits of fraction below a 17-bit index into noise_tables. Overflow of the 32
    // bits does no harm, as the index repeats every 31 bits.
    u32 noise_position[6] = {};
    Acia main_acia;
    Acia sound_acia;
    bool tx_pending = false;
    DelayedBytes tx_starts;  // written by the 6809, not yet taken by its transmitter
    DelayedBytes tx_line;    // on their way to the Z80
    Timer* tx_start_timer = nullptr;
    Timer* tx_line_timer = nullptr;
    Timer* counter_timer[3] = {};
    Timer* counter0_timer = nullptr;
} sound;

Poly17 noise_tables;

// The Z80 is taken to be the machine's last CPU, so balsente_sound_add has to come after any other
// CPU is added.
int sound_cpu() { return cpu_count - 1; }

// --- The serial link ----------------------------------------------------------------------------

bool acia_interrupting(const Acia& acia) {
    // The receive side interrupts for a byte waiting or an overrun (0x21), the transmit side for
    // an empty transmitter.
    return (bit(acia.control, 7) && (acia.status & 0x21)) ||
           ((acia.control & 0x60) == 0x20 && bit(acia.status, 1));
}

// Bit 7 of the status remembers what was last signalled, so the CPU's line is touched only when
// the condition changes.
void drive_acia_line(Acia& acia, bool condition, int cpu, int line) {
    if (condition && !bit(acia.status, 7)) {
        cpu_set_irq_line(cpu, line, LINE_ASSERT);
        acia.status |= 0x80;
    } else if (!condition && bit(acia.status, 7)) {
        cpu_set_irq_line(cpu, line, LINE_CLEAR);
        acia.status &= 0x7f;
    }
}

void receive(Acia& to, Acia& from, u8 byte) {
    // This test must come before bit 0 is set below, or every byte would count as an overrun. An
    // unread byte is replaced by the new one.
    if (bit(to.status, 0)) to.status |= 0x20;
    to.rx = byte;
    to.status |= 0x01;
    from.status |= 0x02;
}

// Settles both ACIAs after a change to either. The order matters: bytes move first, then a reset
// wipes the flags they set, and the interrupt lines follow from the final flags.
void balsente_acia_update() {
    Acia& main = sound.main_acia;
    Acia& z80 = sound.sound_acia;
    // The Z80's bytes cross without delay: a clear transmitter-empty bit means that one is
    // waiting, and receive sets the bit again at once. The 6809's wait for tx_pending instead.
    if (!bit(z80.status, 1)) receive(main, z80, z80.tx);
    if (sound.tx_pending) {
        receive(z80, main, main.tx);
        sound.tx_pending = false;
    }
    if ((main.control & 3) == 3) {
        main.status = 0x02;
        sound.tx_pending = false;
    }
    if ((z80.control & 3) == 3) z80.status = 0x02;
    drive_acia_line(main, acia_interrupting(main), 0, 1);  // the 6809's FIRQ
    // The NMI also needs bit 5 of counter_control, which is why a write to that register ends with
    // an update.
    drive_acia_line(z80, acia_interrupting(z80) && bit(sound.counter_control, 5), sound_cpu(),
                    NMI_LINE);
}

void balsente_acia_tx_done(int) {
    const std::optional<u8> data =
        delayed_arrival(sound.tx_line, sound.tx_line_timer, acia_transfer);
    if (!data) return;
    // The byte reaches tx only now, on arrival. Until then it waits in tx_line, so a later write
    // cannot overwrite it.
    sound.main_acia.tx = *data;
    sound.tx_pending = true;
    balsente_acia_update();
}

// Taken at the moment of the write, once the other CPU has caught up with it.
void balsente_acia_tx_start(int) {
    const std::optional<u8> data = delayed_arrival(sound.tx_starts, sound.tx_start_timer, 0);
    if (!data) return;
    // The transmitter reads as busy from here until receive marks it empty. The update comes
    // straight after, so that a transmit interrupt drops as the byte sets off.
    sound.main_acia.status &= ~0x02;
    balsente_acia_update();
    delayed_send(sound.tx_line, sound.tx_line_timer, acia_transfer, *data);
}

// Reading the data clears the received and overrun flags, and the update then lowers the interrupt
// if nothing else holds it. The byte is copied first because the update may put a new one in rx.
u8 read_data(Acia& acia) {
    acia.status &= ~0x21;
    const u8 data = acia.rx;
    balsente_acia_update();
    return data;
}

u8 balsente_sound_acia_r(u32 offset) {
    // Only the first address gives the status; every other one in the range gives data. The 6809's
    // side goes by the lowest address bit instead.
    if (offset == 0) return sound.sound_acia.status;
    return read_data(sound.sound_acia);
}

void balsente_sound_acia_w(u32 offset, u8 data) {
    if (offset == 0) {
        sound.sound_acia.control = data;
    } else {
        sound.sound_acia.tx = data;
        sound.sound_acia.status &= ~0x02;
    }
    balsente_acia_update();
}

// --- The counters -------------------------------------------------------------------------------

Counter& counter(u32 n) { return wrapped(sound.counter, n); }

// Turns the seconds left into ticks of the 2 MHz clock: 1 ms gives 2000. The result is never below
// zero.
i32 remaining_count(int n) {
    return std::max(0, i32(timer_remaining(sound.counter_timer[n]) * counter_clock));
}

// A count of 2000 expires after 1 ms. The last argument tells balsente_counter_expired which
// counter it was.
void start_counter_timer(int n) {
    Counter& c = sound.counter[n];
    timer_arm(sound.counter_timer[n], double(c.count) / counter_clock, n);
    c.timer_active = true;
}

// Leaves count as it was, so a caller that wants the remainder must take it before this call, as
// closing the gate does.
void stop_counter_timer(int n) {
    timer_set_enabled(sound.counter_timer[n], false);
    sound.counter[n].timer_active = false;
}

// Declared ahead because outputs and gates call each other. The chain ends at counter 1, whose
// output drives no gate.
void balsente_counter_set_gate(int n, bool gate);

// Counter 2's output is the Z80's interrupt; counter 0's gates counter 1, inverted.
void balsente_counter_set_out(int n, bool out) {
    if (n == 2) cpu_set_irq_line(sound_cpu(), 0, line_state(out));
    // When counter 0 runs out and its output rises, counter 1's gate closes and its count freezes.
    // When the output drops, counter 1 goes on.
    if (n == 0) balsente_counter_set_gate(1, !out);
    sound.counter[n].out = out;
}

// Acts on edges only; setting the gate to the state it is in changes nothing.
void balsente_counter_set_gate(int n, bool gate) {
    Counter& c = sound.counter[n];
    const bool old = c.gate;
    c.gate = gate;
    if (!old && gate) {
        // In mode 1 the opening gate is the trigger: the output drops and the count starts over.
        // An initial value of 1999 gives 2000 ticks, or 1 ms.
        if (c.mode == 1) {
            balsente_counter_set_out(n, false);
            c.count = c.initial + 1;
        }
        if (n > 0 && !c.timer_active) start_counter_timer(n);
    } else if (old && !gate) {
        if (n > 0 && c.timer_active) {
            // Keeps what is left of the count, so that a mode 0 count resumes from there when the
            // gate reopens.
            c.count = remaining_count(n);
            stop_counter_timer(n);
        }
        c.timer_active = false;
    }
}

void balsente_counter_expired(int n) {
    Counter& c = sound.counter[n & 3];
    c.timer_active = false;
    c.count = 0;
    if (c.mode <= 1) balsente_counter_set_out(n & 3, true);
}

// Successive reads give the low byte, then the high: 0x1234 reads as 0x34 and 0x12. A full count
// of 0x10000 reads as two zeros.
u8 balsente_counter_r(u32 offset) {
    const u32 n = offset & 3;
    if (n == 3) return 0;
    Counter& c = counter(n);
    if (c.timer_active && n > 0) c.count = remaining_count(int(n));
    c.read_msb = !c.read_msb;
    return c.read_msb ? u8(c.count) : u8(c.count >> 8);
}

void balsente_counter_w(u32 offset, u8 data) {
    const u32 n = offset & 3;
    if (n == 3) {
        // The top two bits pick the counter, and 3 is not one.
        if (data >= 0xc0) return;
        // A control word drops the output of modes 0 and 1 as a count does: counter 2's takes
        // the Z80's interrupt with it, and counter 0's opens counter 1's gate.
        const int m = data >> 6;
        Counter& c = counter(u32(m));
        if (c.mode <= 1) balsente_counter_set_out(m, false);
        // The mode is in bits 1 to 3: 0xb2 puts counter 2 in mode 1.
        c.mode = bits(data, 1, 3);
        if (c.mode == 0) balsente_counter_set_out(m, false);
        return;
    }
    Counter& c = counter(n);
    // In mode 0 either byte of a new count drops the output, which for counter 2 also ends the
    // Z80's interrupt.
    if (c.mode == 0) balsente_counter_set_out(int(n), false);
    if (!c.write_msb) {
        // The mask also removes bit 16, left over from an earlier count of 0x10000.
        c.count = (c.count & 0xff00) | data;
        c.initial = (c.initial & 0xff00) | data;
        c.write_msb = true;
        return;
    }
    c.count = (c.count & 0x00ff) | data << 8;
    c.initial = (c.initial & 0x00ff) | data << 8;
    c.write_msb = false;
    // A count of zero stands for 65536, which is 32.768 ms on counters 1 and 2.
    if ((c.count & 0xffff) == 0) c.count = c.initial = 0x10000;
    c.count &= 0x1ffff;
    c.initial &= 0x1ffff;
    // The timer was armed with the old count, so it has to stop before the new one can start.
    if (n > 0 && c.timer_active) stop_counter_timer(int(n));
    // Mode 0 starts as soon as the high byte is in, if the gate is open. Mode 1 waits with its
    // output high for the gate to open.
    if (c.mode == 0 && n > 0 && c.gate) start_counter_timer(int(n));
    if (c.mode == 1) balsente_counter_set_out(int(n), true);
}

u8 balsente_counter_state_r(u32) {
    return u8((sound.counter0_ff ? 0 : 1) | sound.counter[0].out << 1);
}

// One clock of counter 0, from the flip-flop.
void clock_counter0() {
    Counter& c = sound.counter[0];
    // A clock counts only if the flip-flop was set, and clears it, so a second clock in a row does
    // nothing. A count already at zero stays there.
    if (sound.counter0_ff && c.count > 0 && c.gate) {
        if (--c.count == 0) {
            c.timer_active = false;
            if (c.mode <= 1) balsente_counter_set_out(0, true);
        }
    }
    sound.counter0_ff = false;
}

// With bit 3 high the flip-flop is set and nothing counts; the next oscillation with bit 3 low
// counts one. The Z80 must therefore raise the bit again for each count.
void balsente_counter0_clock(int) {
    const bool b = bit(sound.counter_control, 3);
    if (!b) clock_counter0();
    sound.counter0_ff = b;
}

// Counter 0 counts at the frequency of the loudest synthesizer, its filter's when it resonates.
void balsente_counter0_retime() {
    timer_set_enabled(sound.counter0_timer, false);
    sound.counter0_timer_active = false;
    double highest = 0;
    for (int chip = 0; chip < 6; ++chip) {
        // Chips whose gain parameter reads 10.0 or more are passed over. Of the rest the highest
        // frequency wins: 440 Hz and 1300 Hz give 1300 clocks a second.
        if (CEM3394_get_parameter(chip, CEM3394_FINAL_GAIN) >= 10.0) continue;
        const double f = CEM3394_get_parameter(chip, CEM3394_FILTER_RESONANCE) > 0.9
                             ? CEM3394_get_parameter(chip, CEM3394_FILTER_FREQUENCY)
                             : CEM3394_get_parameter(chip, CEM3394_VCO_FREQUENCY);
        highest = std::max(highest, f);
    }
    if (highest > 0) {
        timer_arm(sound.counter0_timer, 1.0 / highest, 0, 1.0 / highest);
        sound.counter0_timer_active = true;
    }
}

void set_synth_volumes(int volume) {
    for (int channel = 0; channel < 16; ++channel) {
        const char* const name = mixer_get_channel_name(channel);
        // The channels are found by name, so this depends on the synthesizers' channels having
        // 3394 in theirs.
        if (name && std::string_view(name).find("3394") != std::string_view::npos) {
            mixer_set_channel_volume(channel, volume);
        }
    }
}

void balsente_counter_control_w(u32, u8 data) {
    const u8 diff = data ^ sound.counter_control;
    const bool old_gate = bit(sound.counter_control, 1);
    sound.counter_control = data;
    if (bit(diff, 0)) set_synth_volumes(bit(data, 0) ? 100 : 0);
    // The oscillation timer runs only while bit 1 holds counter 0's gate open, and its rate is
    // worked out afresh at each opening.
    if (!old_gate && bit(data, 1) && !sound.counter0_timer_active) balsente_counter0_retime();
    if (old_gate && !bit(data, 1) && sound.counter0_timer_active) {
        timer_set_enabled(sound.counter0_timer, false);
        sound.counter0_timer_active = false;
    }
    balsente_counter_set_gate(0, bit(data, 1));
    // Bit 2 low sets the flip-flop and bit 4 low clocks it clear, in that order. A write with both
    // low thus takes one off counter 0, if its gate, updated just above, is open.
    if (!bit(data, 2)) sound.counter0_ff = true;
    if (!bit(data, 4)) clock_counter0();
    balsente_acia_update();
}

// --- The synthesizers ---------------------------------------------------------------------------

// The DAC's registers: which input of the synthesizers it sets.
constexpr CEM3394Input register_inputs[8] = {CEM3394_VCO_FREQUENCY,    CEM3394_FINAL_GAIN,
                                             CEM3394_FILTER_RESONANCE, CEM3394_FILTER_FREQUENCY,
                                             CEM3394_MIXER_BALANCE,    CEM3394_MODULATION_AMOUNT,
                                             CEM3394_PULSE_WIDTH,      CEM3394_WAVE_SELECT};

void balsente_chip_select_w(u32, u8 data) {
    // The 12-bit value spans -4 V to just under +4 V: 0 gives -4, 2048 gives 0.
    const double volts = sound.dac_value * 8.0 / 4096.0 - 4.0;
    const CEM3394Input input = wrapped(register_inputs, sound.dac_register);
    const u8 old = sound.chip_select;
    sound.chip_select = data;
    for (int chip = 0; chip < 6; ++chip) {
        // An input takes its voltage when its chip is deselected, as its bit goes from 0 to 1.
        // Going from 0x3e to 0x3f sets chip 0.
        if (bit(u8(old ^ data), chip) && bit(data, chip)) CEM3394_set_voltage(chip, input, volts);
    }
    // A new voltage may have changed the frequency that clocks counter 0.
    if (sound.counter0_timer_active) balsente_counter0_retime();
}

// The even port takes the upper six bits from bits 0 to 5 of the data, the odd port the lower six
// from bits 2 to 7. Writing 0x20 and then 0x00 gives 0x800, or 0 V.
void balsente_dac_w(u32 offset, u8 data) {
    if (offset & 1) {
        sound.dac_value = u16((sound.dac_value & 0xfc0) | (data >> 2));
    } else {
        sound.dac_value = u16((sound.dac_value & 0x03f) | (data & 0x3f) << 6);
    }
    // A chip still selected follows the DAC, so it is deselected for a moment to take the new
    // voltage and then selected again. The selection is saved first because the call overwrites
    // it.
    if ((sound.chip_select & 0x3f) != 0x3f) {
        const u8 selected = sound.chip_select;
        balsente_chip_select_w(0, 0x3f);
        balsente_chip_select_w(0, selected);
    }
}

// Three bits keep the index within the eight entries of register_inputs.
void balsente_register_select_w(u32, u8 data) { sound.dac_register = data & 7; }

// The synthesizers' external input: the polynomial counter's bit at 100 kHz.
void balsente_noise_gen(int chip, std::span<i16> buffer) {
    const int rate = Machine->audio_sample_rate;
    if (rate == 0 || noise_tables.bit.empty()) return;
    u32& position = wrapped(sound.noise_position, u32(chip));
    // 100,000 steps a second times 16384, over the sample rate: at 48 kHz the step is 34133, about
    // 2.08 counter steps a sample.
    const u32 step = u32(1'638'400'000u / u32(rate));
    for (i16& sample : buffer) {
        sample = i16(noise_tables.bit[(position >> 14) & 0x1ffff] << 12);
        position += step;
    }
}

// clang-format off
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,  HANDLER_ROM},
    {0x2000, 0x5fff, HANDLER_RAM,  HANDLER_RAM},
    {0x6000, 0x7fff, {},           balsente_sound_acia_w},
    {0xe000, 0xffff, balsente_sound_acia_r, {}},
};

// Reads and writes of the same ports are separate rows. Offsets count from the start of a row, so
// port 0x0b is the DAC's odd offset.
constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x03, balsente_counter_r,       balsente_counter_w},
    {0x08, 0x0f, balsente_counter_state_r, {}},
    {0x08, 0x09, {},              balsente_counter_control_w},
    {0x0a, 0x0b, {},              balsente_dac_w},
    {0x0c, 0x0d, {},              balsente_register_select_w},
    {0x0e, 0x0f, {},              balsente_chip_select_w},
};
// clang-format on

constexpr CEM3394Interface synthesizers{
    .numchips = 6,
    .volume = {90, 90, 90, 90, 90, 90},
    .vco_zero_freq = {431.894, 431.894, 431.894, 431.894, 431.894, 431.894},
    .filter_zero_freq = {1300.0, 1300.0, 1300.0, 1300.0, 1300.0, 1300.0},
    .external = {balsente_noise_gen, balsente_noise_gen, balsente_noise_gen, balsente_noise_gen,
                 balsente_noise_gen, balsente_noise_gen}};

}  // namespace

void balsente_sound_add(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map).ports(sound_io);
    mdesc_add_sound(md, "", synthesizers);
}

void balsente_sound_start() {
    // The counters and ACIAs are saved below, each under its own instance number. A field added to
    // sound must be registered here too, or a loaded state will not restore it.
    start_state("balsente_sound", sound, sound.counter_control, sound.counter0_ff,
                sound.counter0_timer_active, sound.dac_value, sound.dac_register, sound.chip_select,
                sound.noise_position, sound.tx_pending, sound.tx_starts.bytes, sound.tx_starts.gaps,
                sound.tx_starts.head, sound.tx_starts.count, sound.tx_line.bytes,
                sound.tx_line.gaps, sound.tx_line.head, sound.tx_line.count);
    sound.tx_start_timer = board_timer("balsente_sound", "tx_start", balsente_acia_tx_start);
    sound.tx_line_timer = board_timer("balsente_sound", "tx_line", balsente_acia_tx_done);
    for (int n = 0; n < 3; ++n) {
        Counter& c = sound.counter[n];
        const std::string name = "counter" + std::to_string(n);
        state_save_add("balsente_sound", n + 1, "timer_active", c.timer_active);
        state_save_add("balsente_sound", n + 1, "initial", c.initial);
        state_save_add("balsente_sound", n + 1, "count", c.count);
        state_save_add("balsente_sound", n + 1, "gate", c.gate);
        state_save_add("balsente_sound", n + 1, "out", c.out);
        state_save_add("balsente_sound", n + 1, "mode", c.mode);
        state_save_add("balsente_sound", n + 1, "read_msb", c.read_msb);
        state_save_add("balsente_sound", n + 1, "write_msb", c.write_msb);
        // Counter 0 gets no timer of this kind, since counter0_timer clocks it one step at a time.
        if (n > 0)
            sound.counter_timer[n] = board_timer("balsente_sound", name, balsente_counter_expired);
    }
    for (Acia* acia : {&sound.main_acia, &sound.sound_acia}) {
        const int instance = acia == &sound.main_acia ? 4 : 5;
        state_save_add("balsente_sound", instance, "status", acia->status);
        state_save_add("balsente_sound", instance, "control", acia->control);
        state_save_add("balsente_sound", instance, "rx", acia->rx);
        state_save_add("balsente_sound", instance, "tx", acia->tx);
    }
    sound.counter0_timer = board_timer("balsente_sound", "counter0", balsente_counter0_clock);
    noise_tables = make_poly17();
}

void balsente_sound_reset() {
    for (Counter& c : sound.counter) c = {};
    // Nothing drives counter 2's gate, so it is opened here and stays open; otherwise its timer
    // would not start.
    sound.counter[2].gate = true;
    for (Timer* timer : sound.counter_timer) timer_set_enabled(timer, false);
    timer_set_enabled(sound.counter0_timer, false);
    sound.counter_control = 0;
    sound.counter0_ff = false;
    sound.counter0_timer_active = false;
    sound.dac_value = 0;
    sound.dac_register = 0;
    sound.chip_select = 0x3f;
    std::ranges::fill(sound.noise_position, 0u);
    sound.tx_pending = false;
    // A control value of 3 puts each ACIA in reset, with an empty transmitter and nothing
    // received, until its CPU writes another value.
    balsente_acia_w(0, 3);
    balsente_sound_acia_w(0, 3);
}

u8 balsente_acia_r(u32 offset) {
    if ((offset & 1) == 0) return sound.main_acia.status;
    return read_data(sound.main_acia);
}

void balsente_acia_w(u32 offset, u8 data) {
    if ((offset & 1) == 0) {
        sound.main_acia.control = data;
        balsente_acia_update();
    } else {
        // The status does not change yet: the transmitter turns busy when balsente_acia_tx_start
        // takes the byte.
        delayed_send(sound.tx_starts, sound.tx_start_timer, 0, data);
    }
}

}  // namespace vesk
