// The MC6840's counters run on timers: a reload arms the counter's timer for the clocks until it
// reaches zero, and a read works out where it stands from the time left.
#include "devices/mc6840.h"

#include <string>

#include "core/save_state.h"
#include "core/timer.h"
#include "devices/pins.h"

namespace vesk {
namespace {

// The code uses these control bits: 0x02 picks the internal clock, 0x04 the two 8-bit halves, 0x10
// keeps a latch write from reloading, and 0x40 lets an expiry interrupt. Bit 0 acts differently
// for each counter; see `mc6840_write`. While the timer runs, `count` stays at the value loaded,
// and `current` works out the live one.
struct Counter {
    u8 control = 0;
    u16 latch = 0xffff;
    u16 count = 0xffff;
    bool timer_active = false;
};

struct {
    Counter counter[3];
    u8 status = 0;       // bit n: counter n has expired; bit 7: the interrupt
    u8 status_read = 0;  // the expiries the CPU has seen in a status read
    u8 msb_buffer = 0;
    u16 lsb_buffer = 0;
} ptm;

Mc6840Interface wiring;
Timer* timers[3] = {};

bool dual_8bit(const Counter& c) { return c.control & 0x04; }
bool internal_clock(const Counter& c) { return c.control & 0x02; }

double period_of(int n) {
    const Counter& c = ptm.counter[n];
    return internal_clock(c) ? wiring.internal_period : wiring.external_period[n];
}

// Bit 7 is derived from the expiry bits and their enables, so it is rebuilt here and the line
// follows it.
void update_interrupt() {
    bool irq = false;
    for (int n = 0; n < 3; ++n) {
        if ((ptm.status >> n & 1) && (ptm.counter[n].control & 0x40)) irq = true;
    }
    ptm.status = u8((ptm.status & 0x7f) | (irq ? 0x80 : 0));
    drive(wiring.irq, irq);
}

void fire(int n) {
    ptm.status |= u8(1 << n);
    // Forgetting the earlier status read makes the CPU read the status again before a counter read
    // can clear this new expiry.
    ptm.status_read &= u8(~(1 << n));
    update_interrupt();
}

void disarm(int n) {
    timer_set_enabled(timers[n], false);
    ptm.counter[n].timer_active = false;
}

void reload(int n) {
    Counter& c = ptm.counter[n];
    c.count = c.latch;
    const double period = period_of(n);
    // Without a period the board supplies the clocks: the counter is loaded but has no timer, and
    // `subtract` moves it.
    if (period <= 0) {
        disarm(n);
        return;
    }
    // Zero counts as a step, hence the added ones. A latch of 0x0102 takes 2 * 3 = 6 clocks as two
    // halves and 259 as one counter.
    const u32 clocks =
        dual_8bit(c) ? ((c.latch >> 8) + 1u) * ((c.latch & 0xffu) + 1u) : c.latch + 1u;
    // The parameter carries the counter in its low two bits and the clocks above: counter 1 with 6
    // clocks gives 25, which `expired` splits again.
    timer_arm(timers[n], period * clocks, n + 4 * int(clocks));
    c.timer_active = true;
}

// Counts down by so many clocks at once: the counter wraps to its latch as often as it must, and
// an expiry among them sets the status, however many there were.
void subtract(int n, int clocks) {
    Counter& c = ptm.counter[n];
    if (dual_8bit(c)) {
        const int lsb_period = (c.latch & 0xff) + 1;
        const int msb_reload = (c.latch >> 8) + 1;
        int lsb = (c.count & 0xff) - clocks;
        int msb = c.count >> 8;
        if (lsb < 0) {
            // Rounds up to the number of times the low half passes zero. From 0x0102 with the same
            // latch, 4 clocks take the low half to -2; one borrow of 3 brings it to 1, and the
            // count is 0x0001.
            const int borrows = (-lsb + lsb_period - 1) / lsb_period;
            lsb += borrows * lsb_period;
            if (borrows > msb) {
                // The high byte runs out, reloads, and runs out again every msb_reload + 1 borrows.
                msb = msb_reload - (borrows - msb - 1) % (msb_reload + 1);
                fire(n);
            } else {
                msb -= borrows;
            }
        }
        c.count = u16(msb << 8 | lsb);
    } else {
        int word = int(c.count) - clocks;
        if (word < 0) {
            const int period = c.latch + 1;
            // C++ remainders keep the sign, so the period is added before the second one. With
            // latch and count at 9, 10 clocks give -1, which becomes 9 again.
            word = (word % period + period) % period;
            fire(n);
        }
        c.count = u16(word);
    }
}

void expired(int param) {
    const int n = param & 3;
    if (n > 2) return;
    ptm.counter[n].timer_active = false;
    // The count still holds the loaded value, so taking off the timer's full span passes zero once
    // and sets the expiry.
    subtract(n, param >> 2);
}

u16 current(int n) {
    const Counter& c = ptm.counter[n];
    const double period = period_of(n);
    if (!c.timer_active || period <= 0) return c.count;
    const u32 remaining = u32(timer_remaining(timers[n]) / period);
    if (!dual_8bit(c)) return u16(remaining);
    // The divisor comes from the loaded count and not the latch, which may have been rewritten
    // without a reload. With 0x0102 loaded and 4 clocks left, the result is 0x0101.
    const u32 d = (c.count & 0xffu) + 1u;
    return u16((remaining / d) << 8 | remaining % d);
}

}  // namespace

void mc6840_start(const Mc6840Interface& interface) {
    wiring = interface;
    ptm = {};
    for (int n = 0; n < 3; ++n) {
        Counter& c = ptm.counter[n];
        state_save_add("mc6840", n, "control", c.control);
        state_save_add("mc6840", n, "latch", c.latch);
        state_save_add("mc6840", n, "count", c.count);
        state_save_add("mc6840", n, "timer_active", c.timer_active);
        timers[n] = timer_new(expired);
        timer_save_schedule(timers[n], "mc6840", "counter" + std::to_string(n));
    }
    state_save_add("mc6840", 3, "status", ptm.status);
    state_save_add("mc6840", 3, "status_read", ptm.status_read);
    state_save_add("mc6840", 3, "msb_buffer", ptm.msb_buffer);
    state_save_add("mc6840", 3, "lsb_buffer", ptm.lsb_buffer);
}

// Needs the timers that `mc6840_start` makes. Clearing the state does not stop them, so each is
// disarmed as well.
void mc6840_reset() {
    ptm = {};
    for (int n = 0; n < 3; ++n) disarm(n);
    drive(wiring.irq, false);
}

void mc6840_write(u32 offset, u8 data) {
    switch (offset & 7) {
    case 0:
    case 1: {
        // Offset 0 is shared: bit 0 of counter 1's control sends the write to counter 0 when set
        // and to counter 2 when clear.
        const int n = (offset & 7) == 1 ? 1 : (ptm.counter[1].control & 1) ? 0 : 2;
        Counter& c = ptm.counter[n];
        const u8 diffs = c.control ^ data;
        c.control = data;
        // Bit 0 of counter 0's control acts on all three: setting it stops them, and clearing it
        // reloads them together.
        if (n == 0 && (diffs & 1)) {
            for (int m = 0; m < 3; ++m) {
                if (data & 1) {
                    disarm(m);
                } else {
                    reload(m);
                }
            }
            ptm.status = 0;
            update_interrupt();
        }
        // The timer was armed with the old clock's period, so a change of source has to arm it
        // anew.
        if (diffs & 2) reload(n);
        break;
    }
    case 2:
    case 4:
    // One buffer serves the three counters, so a high byte must be followed by its own counter's
    // low byte, which commits both.
    case 6: ptm.msb_buffer = data; break;
    default: {
        const int n = int(((offset & 7) - 2) / 2);
        Counter& c = ptm.counter[n];
        c.latch = u16(ptm.msb_buffer << 8 | data);
        ptm.status &= u8(~(1 << n));
        update_interrupt();
        if (!(c.control & 0x10)) reload(n);
        break;
    }
    }
}

u8 mc6840_read(u32 offset) {
    switch (offset & 7) {
    case 0: return 0;
    case 1: ptm.status_read |= ptm.status & 7; return ptm.status;
    case 3:
    case 5:
    case 7: return u8(ptm.lsb_buffer);
    default: {
        const int n = int(((offset & 7) - 2) / 2);
        const u16 value = current(n);
        // An expiry is cleared in two steps, a status read and then a read of that counter, so one
        // that the CPU has not seen survives.
        if (ptm.status_read >> n & 1) ptm.status &= u8(~(1 << n));
        update_interrupt();
        // The low byte is kept from the same moment as the high one, so a count that moves between
        // the two reads cannot tear.
        ptm.lsb_buffer = value;
        return u8(value >> 8);
    }
    }
}

bool mc6840_timer_active(int counter) { return ptm.counter[counter % 3].timer_active; }

void mc6840_count_external(int counter, int clocks) { subtract(counter % 3, clocks); }

}  // namespace vesk
