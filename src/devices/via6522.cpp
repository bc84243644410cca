// The counters are never stepped: a running one is worked out from its timer, a stopped one from
// the time since it ran out.
#include "devices/via6522.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/bits.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/timer.h"

namespace vesk {
namespace {

// clang-format off
enum Register {
    // In the order of the chip's register offsets, because the low four bits of an offset are cast
    // straight to this type.
    ORB, ORA, DDRB, DDRA, T1_LOW, T1_HIGH, T1_LATCH_LOW, T1_LATCH_HIGH,
    T2_LOW, T2_HIGH, SR, ACR, PCR, IFR, IER, ORA_NO_HANDSHAKE
};
// clang-format on

enum Side { A, B };

// Interrupt flags.
constexpr u8 C2_FLAG[] = {0x01, 0x08};
// Both flag tables are indexed by Side.
constexpr u8 C1_FLAG[] = {0x02, 0x10};
constexpr u8 SR_FLAG = 0x04;
constexpr u8 T2_FLAG = 0x20;
constexpr u8 T1_FLAG = 0x40;
constexpr u8 ANY_FLAG = 0x80;

// The auxiliary control register. Its two lowest bits latch the ports on C1.
constexpr u8 T2_COUNTS_PULSES = 0x20;
constexpr u8 T1_FREE_RUNS = 0x40;
constexpr u8 T1_DRIVES_PB7 = 0x80;
enum ShiftMode { SHIFT_IN_EXTERNAL = 3, SHIFT_OUT_SYSTEM = 6, SHIFT_OUT_EXTERNAL = 7 };

// One side's half of the peripheral control register.
struct LineControl {
    // Side A takes bits 0-3 of the register and side B bits 4-7.
    u32 nibble;

    bool c1_rising() const { return bit(nibble, 0); }
    bool c2_is_input() const { return !bit(nibble, 3); }
    bool c2_rising() const { return bit(nibble, 2); }
    // As an independent input, C2 keeps its flag when the port is accessed; see clear_port_flags.
    bool c2_is_independent() const { return c2_is_input() && bit(nibble, 1); }
    bool c2_handshakes() const { return bits(nibble, 2, 2) == 2; }
    // Nibble 0xc holds C2 low and 0xe holds it high.
    bool c2_is_manual() const { return bits(nibble, 2, 2) == 3; }
    bool c2_level() const { return bit(nibble, 1); }
};

// While the counter runs, its value comes from the timer. Once it has stopped, the value follows
// from stopped_at, and latch is what the next start counts from.
struct Counter {
    u16 latch = 0;
    u16 loaded = 0;
    double stopped_at = 0;
    Timer* timer = nullptr;
    bool running = false;

    // Joins the new high byte to the low byte already latched: low 0x34, then high 0x12, loads
    // 0x1234.
    void load_high(u8 data) { loaded = latch = make_word(data, low_byte(latch)); }
    // Touches the latch alone, so a count in progress is not disturbed.
    void load_low(u8 data) { latch = make_word(high_byte(latch), data); }
    void stop() {
        running = false;
        stopped_at = timer_current_time();
    }
};

void t1_callback(int which);
void t2_callback(int which);

class Via6522 {
public:
    // Has to come before the reset that is to use it, because reset makes the timers and registers
    // the saved state.
    void configure(const Via6522Interface& interface, int clock) {
        wiring_ = interface;
        t1_.latch = 0xb5f3;
        t2_.latch = 0xffff;
        t1_.stopped_at = t2_.stopped_at = timer_current_time();
        set_clock(clock);
        registers_state_ = true;
    }

    void reset(int which) {
        which_ = which;
        ports_ = {};
        sr_ = acr_ = pcr_ = ifr_ = ier_ = 0;
        // The latch and the stop time outlive a reset, while the loaded value and the running flag
        // are cleared.
        t1_ = {.latch = t1_.latch, .stopped_at = t1_.stopped_at, .timer = timer_new(t1_callback)};
        t2_ = {.latch = t2_.latch, .stopped_at = t2_.stopped_at, .timer = timer_new(t2_callback)};
        // Comes after the timers are made, since their schedules are registered too.
        if (registers_state_) save_state();
        registers_state_ = false;
    }

    // At least 1, because start() divides by it.
    void set_clock(int clock) { clock_ = std::max(clock, 1); }

    u8 read(Register reg) {
        switch (reg) {
        case ORB: {
            // A copy, so that treating bit 7 as an output for this read leaves the direction
            // register alone.
            ParallelPort port = sampled(B);
            if (acr_ & T1_DRIVES_PB7) port.direction |= 0x80;
            // Reading port B clears the flags but does not pull CB2 low, whereas reading port A
            // does the full handshake.
            clear_port_flags(B);
            return port.value();
        }
        case ORA: {
            const u8 value = sampled(A).value();
            handshake(A);
            return value;
        }
        // Leaves both the flags and CA2 as they are.
        case ORA_NO_HANDSHAKE: return sampled(A).value();
        case DDRB: return ports_[B].direction;
        case DDRA: return ports_[A].direction;
        // Reading the low byte acknowledges the timer's interrupt; reading the high byte does not.
        case T1_LOW: clear(T1_FLAG); return low_byte(t1_count());
        case T1_HIGH: return high_byte(t1_count());
        case T1_LATCH_LOW: return low_byte(t1_.latch);
        case T1_LATCH_HIGH: return high_byte(t1_.latch);
        case T2_LOW: clear(T2_FLAG); return low_byte(t2_count());
        case T2_HIGH: return high_byte(t2_count());
        case SR: return sr_;
        case ACR: return acr_;
        case PCR: return pcr_;
        case IFR: return ifr_;
        default: return ier_ | 0x80;
        }
    }

    void write(Register reg, u8 data) {
        switch (reg) {
        case ORB:
            // While T1 owns PB7, the written bit 7 gives way to the current one: output 0x80 and
            // data 0x01 send 0x81.
            if (acr_ & T1_DRIVES_PB7) data = with_bit(data, 7, bit(ports_[B].output, 7));
            output(B, data);
            // The data goes out before C2 falls, so it is already there when the other side sees
            // the handshake.
            return handshake(B);
        case ORA: output(A, data); return handshake(A);
        case ORA_NO_HANDSHAKE: return output(A, data);
        case DDRB: return ports_[B].set_direction(data, wiring_.out_b);
        case DDRA: return ports_[A].set_direction(data, wiring_.out_a);
        case T1_LOW:
        case T1_LATCH_LOW: return t1_.load_low(data);
        // Sets the latch and clears the flag without starting the timer.
        case T1_LATCH_HIGH: t1_.load_high(data); return clear(T1_FLAG);
        case T1_HIGH: return start_t1(data);
        case T2_LOW: return t2_.load_low(data);
        case T2_HIGH: return start_t2(data);
        case SR: return shift_out(data);
        case ACR: return set_auxiliary_control(data);
        case PCR: return set_peripheral_control(data);
        // Each 1 bit clears its flag, and a byte with bit 7 set clears all seven.
        case IFR: return clear(data & ANY_FLAG ? 0x7f : data);
        case IER: return set_enables(data);
        }
    }

    u8 get_input(PortInput input) const { return ports_[side_of(input)].get(input); }

    void set_input(PortInput input, u8 data) {
        const Side side = Side(side_of(input));
        ParallelPort& port = ports_[side];
        const LineControl control = line_control(side);
        // The comparisons depend on the order of PortInput: the ports, then the C1 lines, then the
        // C2 lines.
        if (input <= INPUT_PORT_B) {
            port.input = data;
        } else if (input >= INPUT_CA2) {
            // While C2 is an output, an input level is dropped and not even remembered.
            if (!control.c2_is_input()) return;
            if (active_edge(port.c2_in, data != 0, control.c2_rising())) raise(C2_FLAG[side]);
        } else if (active_edge(port.c1, data != 0, control.c1_rising())) {
            // With latching on, port reads return this sample, so it is taken before the interrupt
            // is raised.
            if (latches(side)) port.sample(input_pins(side));
            raise(C1_FLAG[side]);
            // The active C1 edge completes the handshake and lets C2 go high again.
            if (control.c2_handshakes()) set_c2(side, true);
        }
    }

    void shift_in(u8 data) {
        raise(SR_FLAG);
        sr_ = data;
    }

    void t1_expires() {
        u8 port_b = ports_[B].output;
        // In free run PB7 flips at every expiry, 0x80 to 0x00 and back. In one-shot mode it goes
        // high, ending the low pulse that start_t1 began.
        if (acr_ & T1_DRIVES_PB7) port_b = acr_ & T1_FREE_RUNS ? port_b ^ 0x80 : port_b | 0x80;
        // Free run arms the next period from the latch, so a latch written meanwhile takes effect
        // here.
        acr_& T1_FREE_RUNS ? start(t1_) : t1_.stop();
        output(B, port_b);
        if (!(ifr_ & T1_FLAG)) raise(T1_FLAG);
    }

    void t2_expires() {
        report_t2();
        t2_.stop();
        if (!(ifr_ & T2_FLAG)) raise(T2_FLAG);
    }

private:
    // The wiring and the clock are not saved; they come from configuration and set_clock.
    void save_state() {
        const std::string_view module = "via6522";
        for (const Side side : {A, B}) {
            ParallelPort& port = ports_[side];
            const std::string name = side == A ? "a " : "b ";
            state_save_add(module, which_, name + "input", port.input);
            state_save_add(module, which_, name + "output", port.output);
            state_save_add(module, which_, name + "direction", port.direction);
            state_save_add(module, which_, name + "c1", port.c1);
            state_save_add(module, which_, name + "c2 in", port.c2_in);
            state_save_add(module, which_, name + "c2 out", port.c2_out);
        }
        for (Counter* counter : {&t1_, &t2_}) {
            const std::string name = counter == &t1_ ? "t1" : "t2";
            state_save_add(module, which_, name + " latch", counter->latch);
            state_save_add(module, which_, name + " loaded", counter->loaded);
            state_save_add(module, which_, name + " stopped at", counter->stopped_at);
            state_save_add(module, which_, name + " running", counter->running);
            timer_save_schedule(counter->timer, module, name + "." + std::to_string(which_));
        }
        state_save_add(module, which_, "sr", sr_);
        state_save_add(module, which_, "acr", acr_);
        state_save_add(module, which_, "pcr", pcr_);
        state_save_add(module, which_, "ifr", ifr_);
        state_save_add(module, which_, "ier", ier_);
    }

    LineControl line_control(Side side) const { return {bits(pcr_, 4 * side, 4)}; }
    // Relies on A being 0 and B being 1, the control bits for the two ports.
    bool latches(Side side) const { return bit(acr_, side); }
    u32 shift_mode() const { return bits(acr_, 2, 3); }
    InputPins input_pins(Side side) const { return side == A ? wiring_.in_a : wiring_.in_b; }

    const ParallelPort& sampled(Side side) {
        // With latching off the pins are sampled at each read; with it on, the sample from the
        // last active C1 edge stands.
        if (!latches(side)) ports_[side].sample(input_pins(side));
        return ports_[side];
    }

    void output(Side side, u8 data) {
        ports_[side].output = data;
        ports_[side].send(side == A ? wiring_.out_a : wiring_.out_b);
    }

    void set_c2(Side side, bool level) {
        change_line(ports_[side].c2_out, level, side == A ? wiring_.out_ca2 : wiring_.out_cb2);
    }

    void clear_port_flags(Side side) {
        clear(C1_FLAG[side] | (line_control(side).c2_is_independent() ? 0 : C2_FLAG[side]));
    }

    void handshake(Side side) {
        clear_port_flags(side);
        if (line_control(side).c2_handshakes()) set_c2(side, false);
    }

    // Since set_enables keeps bit 7 out of ier_, the summary flag never counts as a source of its
    // own.
    bool interrupt_wanted() const { return (ifr_ & ier_) != 0; }

    void raise(u8 flag) {
        ifr_ |= flag;
        if (!interrupt_wanted()) return;
        ifr_ |= ANY_FLAG;
        drive(wiring_.irq, 1);
    }

    void clear(u8 flags) {
        ifr_ &= ~flags;
        // Bit 7 follows the remaining enabled flags, so the line drops only when none is left.
        ifr_ = with_bit(ifr_, 7, interrupt_wanted());
        if (!interrupt_wanted()) drive(wiring_.irq, 0);
    }

    void set_enables(u8 data) {
        // Bit 7 of the data chooses between setting and clearing the enables: 0xc0 enables T1 and
        // 0x40 disables it.
        ier_ = (bit(data, 7) ? ier_ | data : ier_ & ~data) & 0x7f;
        // Bit 7 of ifr_ still holds the old state, so the line is driven only when the answer
        // changes.
        if (interrupt_wanted() == bit(ifr_, 7)) return;
        ifr_ ^= ANY_FLAG;
        drive(wiring_.irq, interrupt_wanted());
    }

    void start(Counter& counter) const {
        // In seconds: a latch of 997 at 1 MHz gives 1000 cycles, or 1 ms.
        timer_arm(counter.timer, (counter.latch + 3) / clock_, which_);
        counter.running = true;
    }

    // A loaded state may put any time there, or none.
    u64 cycles_since_stop(const Counter& counter) const {
        const double since = timer_current_time() - counter.stopped_at;
        // The cap keeps the product within what a u64 can hold.
        return since > 0 ? u64(std::min(since * clock_, 1e18)) : 0;
    }

    // A counter that has run out goes on down from 0xffff.
    u16 count(const Counter& counter) const {
        // The complement counts down from the top: 0 cycles give 0xffff and 5 give 0xfffa.
        if (!counter.running) return u16(~cycles_since_stop(counter));
        // The time left times the clock: 0.5 ms at 1 MHz reads as 500. The clamp keeps the
        // conversion to u32 in range.
        return u16(u32(std::clamp(timer_remaining(counter.timer) * clock_, 0.0, 1e9)));
    }

    u16 t1_count() const {
        // A latch of 0 takes the plain count, as the modulo below would divide by zero.
        if (t1_.running || !(acr_ & T1_FREE_RUNS) || t1_.latch == 0) return count(t1_);
        // Repeats over the latch's length: with a latch of 100, 250 cycles after the stop it reads
        // 100 - 50 - 1 = 49.
        return u16(t1_.latch - cycles_since_stop(t1_) % t1_.latch - 1);
    }

    u16 t2_count() const {
        // In pulse mode a stopped T2 reads as the value last loaded, whatever time has passed.
        return !t2_.running && (acr_ & T2_COUNTS_PULSES) ? t2_.loaded : count(t2_);
    }

    void start_t1(u8 high) {
        t1_.load_high(high);
        clear(T1_FLAG);
        // PB7 goes low for the length of the count.
        if (acr_ & T1_DRIVES_PB7) output(B, ports_[B].output & 0x7f);
        start(t1_);
    }

    void report_t2() const {
        if (wiring_.t2_callback) wiring_.t2_callback(timer_elapsed(t2_.timer));
    }

    void start_t2(u8 high) {
        t2_.load_high(high);
        clear(T2_FLAG);
        if (acr_ & T2_COUNTS_PULSES) {
            // No timer is started. The time is noted so that the count runs on from here if pulse
            // mode is switched off.
            t2_.stopped_at = timer_current_time();
        } else {
            // Comes before start(), which rearms the timer whose elapsed time is reported.
            report_t2();
            start(t2_);
        }
    }

    void shift_out(u8 data) {
        sr_ = data;
        if (shift_mode() == SHIFT_OUT_SYSTEM && wiring_.out_shift) wiring_.out_shift(data);
        if (shift_mode() == SHIFT_OUT_EXTERNAL && wiring_.out_shift_ext) {
            wiring_.out_shift_ext(data);
            // Only the external-clock mode raises the shift flag here.
            raise(SR_FLAG);
        }
    }

    void set_auxiliary_control(u8 data) {
        acr_ = data;
        // When T1 takes over PB7, the pin goes low if the timer is running and high if it is
        // stopped.
        if (acr_ & T1_DRIVES_PB7) output(B, with_bit(ports_[B].output, 7, !t1_.running));
        // Every write with the free-run bit set begins a fresh period, even if T1 is already
        // running.
        if (acr_ & T1_FREE_RUNS) start(t1_);
        if (shift_mode() == SHIFT_IN_EXTERNAL && wiring_.si_ready) wiring_.si_ready();
    }

    void set_peripheral_control(u8 data) {
        pcr_ = data;
        for (const Side side : {A, B}) {
            // Manual levels take effect with the write itself; in the other modes C2 stays as it
            // was.
            if (line_control(side).c2_is_manual()) set_c2(side, line_control(side).c2_level());
        }
    }

    Via6522Interface wiring_;
    int which_ = 0;
    double clock_ = 1;
    bool registers_state_ = false;  // once a run, at the reset that follows configuring
    std::array<ParallelPort, 2> ports_;
    Counter t1_;
    Counter t2_;
    u8 sr_ = 0;
    u8 acr_ = 0;
    u8 pcr_ = 0;
    u8 ifr_ = 0;
    u8 ier_ = 0;
};

std::array<Via6522, MAX_VIAS> chips;

// The chip comes back as the timer's parameter, which a loaded state may hold anything in.
void t1_callback(int which) {
    if (which >= 0 && which < MAX_VIAS) chips[size_t(which)].t1_expires();
}

void t2_callback(int which) {
    if (which >= 0 && which < MAX_VIAS) chips[size_t(which)].t2_expires();
}

}  // namespace

void via6522_configure(int which, const Via6522Interface& interface) {
    if (which < 0 || which >= MAX_VIAS) return;
    // The clock starts out as that of the machine's first CPU; via6522_set_clock replaces it.
    chips[which].configure(interface, Machine->mdesc->cpus[0].clock);
}

void via6522_reset() {
    // Chips that were not configured are reset as well, and get timers.
    for (int which = 0; which < MAX_VIAS; ++which) chips[which].reset(which);
}

void via6522_set_clock(int which, int clock) { chips.at(which).set_clock(clock); }
// Only the low four bits of the offset count, so the registers repeat every 16 addresses. A chip
// number out of range throws here, whereas via6522_configure ignores it.
u8 via6522_read(int which, u32 offset) { return chips.at(which).read(Register(offset & 15)); }

void via6522_write(int which, u32 offset, u8 data) {
    chips.at(which).write(Register(offset & 15), data);
}

void via6522_set_shift_register(int which, u8 data) { chips.at(which).shift_in(data); }
void via6522_set_input(int which, PortInput input, u8 data) {
    chips.at(which).set_input(input, data);
}
u8 via6522_get_input(int which, PortInput input) { return chips.at(which).get_input(input); }

}  // namespace vesk
