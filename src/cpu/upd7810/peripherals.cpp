#include "cpu/upd7810/peripherals.h"

#include <algorithm>
#include <array>

#include "cpu/upd7810/state.h"

namespace vesk::upd7810 {
namespace {

// Cycles for each step.
constexpr int fast_timer_period = 12;
constexpr int fast_serial_period = 24;
constexpr int slow_period = 384;
constexpr int timer_output_period = 3;

template <typename Step>
void run_clock(i32& accumulator, int cycles, int period, Step step) {
    for (accumulator += cycles; accumulator >= period;) {
        accumulator -= period;
        step();
    }
}

u8 tell_board(int line, u8 level) {
    return cpu.line_callback ? cpu.line_callback(line, level) : level;
}

// --- Ports ---

// Any other value of MM's low three bits gives port D to the memory bus.
enum PortDMode { PORT_D_INPUT, PORT_D_OUTPUT };
u32 port_d_mode() { return bits(cpu.mm, 0, 3); }

u8 select_bits(u8 mask, u8 where_set, u8 where_clear) {
    return (where_set & mask) | (where_clear & ~mask);
}

u8 control_pins() {
    const u8 pins[] = {cpu.txd, cpu.rxd, cpu.sck, cpu.ti, cpu.to, cpu.ci, cpu.co0, cpu.co1};
    u8 levels = 0;
    for (unsigned n = 0; n < std::size(pins); ++n) levels |= bit(pins[n], 0) << n;
    return levels;
}

u8 port_value(Upd7810Port port) {
    constexpr u8 address_lines_of_f[] = {0x00, 0x0f, 0x3f, 0xff};
    const u8 pins = cpu.port_in[port], latch = cpu.port_out[port];
    switch (port) {
    case UPD7810_PORT_A: return select_bits(cpu.ma, pins, latch);
    case UPD7810_PORT_B: return select_bits(cpu.mb, pins, latch);
    case UPD7810_PORT_C:
        return select_bits(cpu.mcc, control_pins(), select_bits(cpu.mc, pins, latch));
    case UPD7810_PORT_D:
        if (port_d_mode() == PORT_D_INPUT) return pins;
        return port_d_mode() == PORT_D_OUTPUT ? latch : 0xff;
    default: return select_bits(cpu.mf, pins, latch) | address_lines_of_f[bits(cpu.mm, 1, 2)];
    }
}

// --- Timers ---

// TMM has three bits for each timer, two for its clock and one that stops it, above two for TO.
enum TimerMode { TIMER_FAST, TIMER_SLOW, TIMER_EXTERNAL, TIMER_CHAINED, TIMER_STOPPED };
constexpr u32 timer_mode(u8 tmm, int timer) { return bits(tmm, 2 + 3 * timer, 3); }
u32 timer_mode(int timer) { return timer_mode(cpu.tmm, timer); }

constexpr int TO_FROM_CLOCK = 2;  // 0 and 1: from that timer
int timer_output_source() { return bits(cpu.tmm, 0, 2); }

// What a value of TMM asks of each timer, decoded once for all 256, since the clocks look at it
// before every instruction.
struct TimerClock {
    u16 period = 0;        // cycles a step, or 0 where the timer does not count the clock
    bool stopped = false;  // its count is held at 0
};

constexpr auto timer_clocks = [] {
    std::array<std::array<TimerClock, 2>, 256> table{};
    for (unsigned tmm = 0; tmm < table.size(); ++tmm) {
        for (const int timer : {0, 1}) {
            const u32 mode = timer_mode(u8(tmm), timer);
            TimerClock& clock = table[tmm][timer];
            clock.stopped = mode >= TIMER_STOPPED;
            if (mode == TIMER_FAST) clock.period = fast_timer_period;
            if (mode == TIMER_SLOW) clock.period = slow_period;
        }
    }
    return table;
}();

void toggle_timer_output() {
    cpu.to ^= 1;
    tell_board(UPD7810_REG_TO, cpu.to);
}

void count_timer(int timer) {
    if (++cpu.cnt[timer] != cpu.tm[timer]) return;
    cpu.cnt[timer] = 0;
    cpu.irr |= timer == 0 ? IRR_TIMER0 : IRR_TIMER1;
    if (timer_output_source() == timer) toggle_timer_output();
    if (timer == 0 && timer_mode(1) == TIMER_CHAINED) count_timer(1);
}

template <int Timer>
void run_timer(int cycles) {
    const TimerClock& clock = timer_clocks[cpu.tmm][Timer];
    if (clock.period != 0) {
        run_clock(cpu.ovc[Timer], cycles, clock.period, [] { count_timer(Timer); });
    } else if (clock.stopped) {
        cpu.cnt[Timer] = 0;
    }
}

// --- The event counter ---

// The fields of ETMM.
enum CounterInput { INPUT_CLOCK, INPUT_CLOCK_WHILE_CI };
enum CounterMode { COUNTER_STOPPED, COUNTER_FLAGS_OVERFLOW, COUNTER_FREE, COUNTER_UP_TO_ETM1 };
enum OutputEvent { EVENT_NEVER = 1, EVENT_EITHER_MATCH = 3 };  // else: the output's own match
u32 counter_input() { return bits(cpu.etmm, 0, 2); }
u32 counter_mode() { return bits(cpu.etmm, 2, 2); }
u32 output_event(int output) { return bits(cpu.etmm, 4 + 2 * output, 2); }

// EOM has four bits for each output: one that acts at once, below three for the action.
enum OutputAction { OUTPUT_TOGGLE = 1, OUTPUT_CLEAR = 2, OUTPUT_SET = 4 };

void act_on_output(int output) {
    // Bit 0 is the pin, bit 1 the level that a toggle gives it next.
    u8& level = output == 0 ? cpu.co0 : cpu.co1;
    switch (bits(cpu.eom, 1 + 4 * output, 3)) {
    case OUTPUT_TOGGLE: level = level >> 1 | (~level & 2); break;
    case OUTPUT_CLEAR: level = 0; break;
    case OUTPUT_SET: level = 1; break;
    }
}

void count_event() {
    ++cpu.ecnt;
    if (counter_mode() == COUNTER_FLAGS_OVERFLOW && cpu.ecnt == 0) cpu.irr |= IRR_COUNTER_OVERFLOW;
    if (counter_mode() == COUNTER_UP_TO_ETM1 && cpu.ecnt == cpu.etm[1]) cpu.ecnt = 0;

    for (const int output : {0, 1}) {
        const u32 event = output_event(output);
        const bool matches = cpu.ecnt == cpu.etm[output] ||
                             (event == EVENT_EITHER_MATCH && cpu.ecnt == cpu.etm[1 - output]);
        if (matches && event != EVENT_NEVER) act_on_output(output);
    }
}

bool counts_events() {
    return counter_input() == INPUT_CLOCK ||
           (counter_input() == INPUT_CLOCK_WHILE_CI && cpu.ci != 0);
}

void run_event_counter(int cycles) {
    if (counter_mode() == COUNTER_STOPPED) {
        cpu.ecnt = 0;
    } else if (counts_events()) {
        run_clock(cpu.ovc_ecnt, cycles, fast_timer_period, count_event);
    }
}

// --- The serial port ---

enum SerialClock { SERIAL_SLOW = 1, SERIAL_FAST = 2 };  // the low two bits of SMH
constexpr u8 SMH_TRANSMIT = 0x04;
constexpr u8 SMH_RECEIVE = 0x08;
constexpr u8 SMH_START_RECEIVING = 0x40;  // in synchronous mode
constexpr int synchronous_bits = 8;

bool is_synchronous() { return bits(cpu.sml, 0, 2) == 0; }

// An asynchronous frame, as SML has it. The start bit is bit 0.
struct FrameFormat {
    unsigned data_bits = 7 + bit(cpu.sml, 2);
    bool has_parity = bit(cpu.sml, 4);
    bool odd_parity = bit(cpu.sml, 5);
    unsigned stop_bits = 1 + bit(cpu.sml, 7);
    bool is_valid = bit(cpu.sml, 3) && bit(cpu.sml, 6);

    u8 length() const { return 1 + data_bits + has_parity + stop_bits; }

    u16 frame_of(u8 byte) const {
        const u32 data = bits(byte, 0, data_bits);
        const bool parity = has_parity && has_even_parity(data) == odd_parity;
        return data << 1 | parity << (1 + data_bits) |
               low_mask(stop_bits) << (length() - stop_bits);
    }
};

void load_transmitter() {
    cpu.tx_pending = false;
    if (is_synchronous()) {
        cpu.tx_shift = cpu.txb;
        cpu.tx_bits_left = synchronous_bits;
    } else if (const FrameFormat format; format.is_valid) {
        cpu.tx_shift = format.frame_of(cpu.txb);
        cpu.tx_bits_left = format.length();
    }
}

void upd7810_serial_tx_step() {
    if (cpu.tx_bits_left != 0) {
        cpu.txd = bit(cpu.tx_shift, 0);
        tell_board(UPD7810_REG_TXD, cpu.txd);
        cpu.tx_shift >>= 1;
        if (--cpu.tx_bits_left == 0) cpu.irr |= IRR_SENT;
    } else if ((cpu.smh & SMH_TRANSMIT) && cpu.tx_pending) {
        load_transmitter();
    }
}

// There is no search for a start bit.
void start_receiver() {
    if (is_synchronous()) {
        if (cpu.smh & SMH_START_RECEIVING) cpu.rx_bits_left = synchronous_bits;
    } else if (const FrameFormat format; format.is_valid) {
        cpu.rx_bits_left = format.length();
    }
}

void unload_receiver() {
    cpu.smh &= ~SMH_START_RECEIVING;
    cpu.irr |= IRR_RECEIVED;
    if (is_synchronous()) {
        cpu.rx_shift >>= 16 - synchronous_bits;
        cpu.rxb = low_byte(cpu.rx_shift);
        cpu.rx_bits_left = synchronous_bits;
    } else if (const FrameFormat format; format.is_valid) {
        cpu.rx_shift >>= 16 - format.length();
        cpu.rxb = bits(cpu.rx_shift, 1, format.data_bits);
        if (cpu.rx_shift != format.frame_of(cpu.rxb)) cpu.irr |= IRR_RECEIVE_ERROR;
    }
}

void upd7810_serial_rx_step() {
    if (cpu.rx_bits_left != 0) {
        cpu.rxd = tell_board(UPD7810_REG_RXD, cpu.rxd);
        cpu.rx_shift = cpu.rx_shift >> 1 | bit(cpu.rxd, 0) << 15;
        if (--cpu.rx_bits_left == 0) unload_receiver();
    } else if (cpu.smh & SMH_RECEIVE) {
        start_receiver();
    }
}

void step_serial_clock() {
    cpu.edges = !cpu.edges;
    if (cpu.edges) {
        upd7810_serial_tx_step();
    } else {
        upd7810_serial_rx_step();
    }
}

// Cycles a step, or 0 where SMH gives the serial port no clock of its own.
int serial_period() {
    switch (bits(cpu.smh, 0, 2)) {
    case SERIAL_SLOW: return slow_period;
    case SERIAL_FAST: return fast_serial_period;
    default: return 0;
    }
}

void run_serial_clock(int cycles) {
    if (const int period = serial_period(); period != 0) {
        run_clock(cpu.ovcs, cycles, period, step_serial_clock);
    }
}

}  // namespace

u8 upd7810_read_port(Upd7810Port port) {
    cpu.port_in[port] = port_read<u8>(port);
    return port_value(port);
}

void upd7810_write_port(Upd7810Port port, u8 value) {
    cpu.port_out[port] = value;
    if (port == UPD7810_PORT_D && port_d_mode() > PORT_D_OUTPUT) return;
    port_write(port, port_value(port));
}

void upd7810_write_eom() {
    for (const int output : {0, 1}) {
        if (bit(cpu.eom, 4 * output)) act_on_output(output);
    }
}

void upd7810_timers(int cycles) {
    run_timer<0>(cycles);
    run_timer<1>(cycles);
    if (!cpu.other_clocks) return;
    if (timer_output_source() == TO_FROM_CLOCK) {
        run_clock(cpu.ovcf, cycles, timer_output_period, toggle_timer_output);
    }
    run_event_counter(cycles);
    run_serial_clock(cycles);
}

// A stopped event counter is held at 0, and so has work too.
void upd7810_clocks_changed() {
    cpu.other_clocks = timer_output_source() == TO_FROM_CLOCK ||
                       counter_mode() == COUNTER_STOPPED || counts_events() || serial_period() != 0;
}

void upd7810_after_load() {
    for (i32* cycles : {&cpu.ovc[0], &cpu.ovc[1], &cpu.ovc_ecnt, &cpu.ovcf, &cpu.ovcs}) {
        *cycles = std::clamp(*cycles, -slow_period, slow_period);
    }
    upd7810_clocks_changed();
}

}  // namespace vesk::upd7810
