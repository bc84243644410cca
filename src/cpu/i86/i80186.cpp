// The 80186's peripheral control block as its boards use it. Registers are 16 bits wide and reached
// a byte at a time: the even byte is held until the odd one completes the word.
#include "cpu/i86/i80186.h"

#include <algorithm>
#include <bit>
#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "cpu/i86/i86.h"

namespace vesk {
namespace {

constexpr double COUNT_RATE = 2'000'000;  // a quarter of the CPU's clock
constexpr u32 PERIPHERAL_AREA = 0x300;
constexpr u16 DEFAULT_RELOCATION = 0x20ff;  // I/O at 0xFF00

// Interrupt sources, in the controller's order of equal priority, with their request bits.
enum Source : u16 {
    // One bit stands for all three timers; which of them is asking is kept in the low bits of the
    // status word.
    TIMER_BIT = 0x01,
    DMA0_BIT = 0x04,
    DMA1_BIT = 0x08,
    INT0_BIT = 0x10,
};

// The DMA and INT vectors run on from their first, so a channel or line number is added to DMA0 or
// INT0. The timers' vectors have a gap and need a table.
enum Vector : u8 { TIMER0 = 8, DMA0 = 10, DMA1 = 11, INT0 = 12, TIMER1 = 18, TIMER2 = 19 };

// Control words: the priority in bits 0-2, masked by bit 3.
constexpr u16 MASKED = 0x08;

// Timer control bits.
constexpr u16 ENABLE = 0x8000;
// A write changes ENABLE only if this bit comes with it. The bit itself is not stored.
constexpr u16 ENABLE_CHANGE = 0x4000;
constexpr u16 INTERRUPT = 0x2000;
constexpr u16 KEPT = 0x1fc0;  // bits 6-12 are not written
constexpr u16 MAX_COUNT = 0x0020;
constexpr u16 MODE = 0x001c;
constexpr u16 CONTINUOUS = 0x0001;

// DMA control bits.
constexpr u16 START = 0x0002;
// Does for START what ENABLE_CHANGE does for a timer's ENABLE.
constexpr u16 START_CHANGE = 0x0004;
constexpr u16 DMA_INTERRUPT = 0x0100;
constexpr u16 UNSUPPORTED_DMA = 0x6811;

// A running timer is not stepped count by count. Its count is worked out from the time passed
// whenever somebody needs it, and a scheduler timer is armed only for the moment when an interrupt
// is due.
struct CountingTimer {
    u16 control = 0;
    u16 max_a = 0;
    u16 max_b = 0;
    u16 count = 0;
    bool active = false;
    double last_sync = 0;  // when `count` was last true
};

struct {
    CountingTimer timers[3];
    I80186Dma dma[2];

    u8 priority_mask = 7;
    u16 in_service = 0;
    u16 request = 0;
    // The timers' requests live here and not in `request`; a read of the request register folds
    // them into its bit 0.
    u16 status = 0;  // timers' bits 0-2
    // Bit 15 tells that an interrupt waits to be acknowledged, and the low five bits hold its
    // vector.
    u16 poll_status = 0;
    // The control words start as 0x0F: lowest priority and masked, so no source interrupts until
    // the program unmasks it.
    u16 timer_control = 0x0f;
    u16 dma_control[2]{0x0f, 0x0f};
    u16 int_control[4]{0x0f, 0x0f, 0x0f, 0x0f};
    // The request bit of the interrupt last raised. The acknowledge moves it into `in_service`.
    u16 ack_mask = 0;
    // True from raising the line to the acknowledge, so that the line is asserted once for each
    // interrupt taken.
    bool pending = false;

    u16 upper_cs = 0;
    u16 lower_cs = 0;
    u16 peripheral_cs = 0;
    u16 middle_cs = 0;
    u16 middle_p_cs = 0;
    u16 relocation = DEFAULT_RELOCATION;
    bool peripherals_mapped = false;
    // One holding byte serves the whole block, so the two halves of a word have to be written one
    // right after the other, even half first.
    u8 even_byte = 0;
} chip;

I80186Wiring wiring{.cpu = -1};  // none until the board starts it
Timer* timer_expiry[3]{};
Timer* dma_expiry[2]{};

u32 pc() { return u32(activecpu_get_reg(REG_PC)); }

// --- Interrupts ---------------------------------------------------------------------------------

void clear_line() {
    // When the CPU itself is running, as in its own acknowledge, its line is dropped directly;
    // from elsewhere the request goes through the interrupt system.
    if (active_cpu == wiring.cpu) {
        i86_set_irq_line(0, LINE_CLEAR);
    } else {
        cpu_set_irq_line(wiring.cpu, 0, LINE_CLEAR);
    }
}

void raise(u16 mask, u8 vector) {
    // Overwritten even while an earlier interrupt is still pending, so the acknowledge delivers
    // the source chosen last, which may be of higher priority than the first.
    chip.ack_mask = mask;
    chip.poll_status = u16(0x8000 | vector);
    if (!chip.pending) {
        chip.pending = true;
        cpu_set_irq_line(wiring.cpu, 0, LINE_ASSERT);
    }
    // Fired on each call, even when the line was already up. A trigger of 0 means that the board
    // wants none.
    if (wiring.resume_trigger) cpu_fire_trigger(wiring.resume_trigger);
}

// Serves both the CPU's acknowledge and a read of the poll register. It turns the waiting
// interrupt into one in service, which then holds back its equals and inferiors until the end of
// interrupt.
int acknowledge(int) {
    clear_line();
    chip.pending = false;
    const u8 vector = chip.poll_status & 0x1f;
    chip.request &= u16(~chip.ack_mask);
    chip.in_service |= chip.ack_mask;
    if (chip.ack_mask == TIMER_BIT) {
        // Only the timer whose vector is delivered loses its status bit. If timers 0 and 1 both
        // wait, status 3 becomes 2, and timer 1 gets its turn after the end of interrupt.
        chip.status &= u16(~(vector == TIMER0 ? 1 : vector == TIMER1 ? 2 : 4));
    }
    chip.ack_mask = 0;
    chip.poll_status &= 0x7fff;
    return vector;
}

// Each source at each priority level in turn; one in service holds off everything after it.
void update_interrupt_status() {
    // A masked source has bit 3 set, so its low four bits are 8 or more and match no level up to
    // 7. The priority mask cuts the scan short: with a mask of 3, sources at levels 4 to 7 are not
    // reached.
    for (u16 level = 0; level <= chip.priority_mask; ++level) {
        if ((chip.timer_control & 0x0f) == level) {
            if (chip.in_service & TIMER_BIT) return;
            if (chip.status & 7) {
                // The lowest set bit wins: status 6 gives index 1, hence timer 1 before timer 2.
                const int timer = std::countr_zero(unsigned(chip.status & 7));
                constexpr u8 vectors[3] = {TIMER0, TIMER1, TIMER2};
                return raise(TIMER_BIT, vectors[timer]);
            }
        }
        for (int n = 0; n < 2; ++n) {
            if ((chip.dma_control[n] & 0x0f) != level) continue;
            const u16 mask = u16(DMA0_BIT << n);
            // The test for service comes before the one for a request, so a source cannot
            // interrupt its own handler, and the return also shuts out whatever the scan has not
            // reached yet.
            if (chip.in_service & mask) return;
            if (chip.request & mask) return raise(mask, u8(DMA0 + n));
        }
        for (int n = 0; n < 4; ++n) {
            // Bits above the low four, such as the trigger mode in bit 4, take no part in the
            // priority.
            if ((chip.int_control[n] & 0x0f) != level) continue;
            const u16 mask = u16(INT0_BIT << n);
            if (chip.in_service & mask) return;
            if (chip.request & mask) return raise(mask, u8(INT0 + n));
        }
    }
}

// Without a vector: the source in service of the highest priority, masked ones included.
void end_of_interrupt() {
    int best = -1;
    u16 best_mask = 0;
    const auto consider = [&](u16 control, u16 mask) {
        // The strict comparison keeps the first of several equals, which matches the order of the
        // scan above. With nothing in service the mask stays 0 and nothing changes.
        if ((chip.in_service & mask) && (best < 0 || (control & 7) < best)) {
            best = control & 7;
            best_mask = mask;
        }
    };
    consider(chip.timer_control, TIMER_BIT);
    for (int n = 0; n < 2; ++n) consider(chip.dma_control[n], u16(DMA0_BIT << n));
    for (int n = 0; n < 4; ++n) consider(chip.int_control[n], u16(INT0_BIT << n));
    chip.in_service &= u16(~best_mask);
}

// --- Timers -------------------------------------------------------------------------------------

void synchronise(CountingTimer& timer) {
    const double now = timer_current_time();
    const double elapsed = std::max(0.0, (now - timer.last_sync) * COUNT_RATE);
    // Limited before the conversion, since a double too large for the integer type has no defined
    // result.
    const u64 counts = elapsed < 1e12 ? u64(elapsed) : u64(1e12);
    // Moves on by whole counts only, so the fraction is not lost: after 1.25 microseconds, 2.5
    // counts have passed, 2 are taken, and the half stays for the next call.
    timer.last_sync += double(counts) / COUNT_RATE;
    const u64 total = timer.count + counts;
    // Reaching the maximum wraps the count: with a maximum of 100, a count of 90 and 25 more give
    // 115, which sets MAX_COUNT and leaves 15. A maximum of 0 lets the count wrap at 16 bits.
    if (timer.max_a && total >= timer.max_a) timer.control |= MAX_COUNT;
    timer.count = u16(timer.max_a ? total % timer.max_a : total);
}

// A maximum of zero stands for the full 65536 counts.
u32 period_of(u16 max) { return max ? max : 0x10000; }

// Schedules the expiry from the stored count. A timer that is stopped, or that asks for no
// interrupt, gets no scheduler event; its count is still found by synchronise.
void arm(int n) {
    CountingTimer& timer = chip.timers[n];
    if ((timer.control & (ENABLE | INTERRUPT)) != (ENABLE | INTERRUPT)) {
        timer_arm(timer_expiry[n], TIMER_NEVER);
        return;
    }
    // From 40 to a maximum of 100 there are 60 counts left, or 30 microseconds. With both at zero
    // the difference is 0, and the correction below makes it the full 65536.
    int counts = int(timer.max_a) - int(timer.count);
    if (counts <= 0) counts += 0x10000;
    timer_arm(timer_expiry[n], counts / COUNT_RATE, n);
}

// A loaded state may hold any parameter.
void timer_expired(int param) {
    const int n = int(u32(param) % 3);
    CountingTimer& timer = chip.timers[n];
    timer.control |= MAX_COUNT;
    // Set to zero together with the sync time, because the scheduler has already accounted for the
    // elapsed counts; a later synchronise would otherwise add them again.
    timer.count = 0;
    timer.last_sync = timer_current_time();
    if (timer.control & INTERRUPT) {
        // The status bit has to be set before the update, which looks there for the timer to
        // raise.
        chip.status |= u16(1 << n);
        update_interrupt_status();
    }
    if (timer.control & CONTINUOUS) {
        // The count has just restarted, so the next expiry lies a whole period away. A timer that
        // is not continuous switches itself off instead.
        timer_arm(timer_expiry[n], period_of(timer.max_a) / COUNT_RATE, n);
    } else {
        timer.control &= u16(~ENABLE);
        timer.active = false;
    }
}

// When the board uses timer 1 just to set a rate, a new maximum leaves its schedule as it was. The
// board still learns of the change through `max_count_written`.
bool rearms_on_max_write(int n) { return !(n == 1 && wiring.timer1_only_sets_rate); }

void timer_count_w(int n, u16 data) {
    CountingTimer& timer = chip.timers[n];
    // The computed count is replaced at once; what matters is that the sync time moves to the
    // present, so that the new count starts from here.
    if (timer.control & ENABLE) synchronise(timer);
    timer.count = data;
    arm(n);
}

void timer_max_w(int n, bool max_b, u16 data) {
    CountingTimer& timer = chip.timers[n];
    u16& max = max_b ? timer.max_b : timer.max_a;
    // Writing the same value again has no effect at all: the board is not told, and the schedule
    // stays.
    if (data == max) return;
    // Done before the new maximum is stored, since the wrap of the past counts depends on the old
    // one. Max B has no part in the counting and needs no sync.
    if (!max_b && (timer.control & ENABLE)) synchronise(timer);
    max = data;
    if (wiring.max_count_written) wiring.max_count_written(n, max_b, data);
    if (rearms_on_max_write(n)) arm(n);
}

void timer_control_w(int n, u16 data) {
    CountingTimer& timer = chip.timers[n];
    const u16 old = timer.control;
    u16 value = u16((data & ~KEPT) | (old & KEPT));
    // Without ENABLE_CHANGE the old ENABLE stays. On a running timer, writing 0x2001 stores
    // 0xA001: the interrupt is switched on and the timer runs on.
    if (!(data & ENABLE_CHANGE)) value = u16((value & ~ENABLE) | (old & ENABLE));
    value &= u16(~ENABLE_CHANGE);
    // Reported when the mode bits change, but the value is stored all the same.
    if ((value ^ old) & MODE) {
        error_log_printf("%05X:ERROR! - unsupported timer mode %04X\n", pc(), value);
    }
    const bool was_on = old & ENABLE;
    const bool is_on = value & ENABLE;
    if (!was_on && is_on) {
        timer.active = true;
        // A stopped timer does not follow the clock, so counting begins at this moment. An older
        // sync time would add the whole pause to the count.
        timer.last_sync = timer_current_time();
    } else if (was_on && !is_on) {
        // Freezes the count at its present value, as later reads of a stopped timer return the
        // stored one.
        synchronise(timer);
        timer.active = false;
    } else if (is_on && ((value ^ old) & INTERRUPT)) {
        synchronise(timer);
    }
    timer.control = value;
    arm(n);
}

u16 timer_count_r(int n) {
    CountingTimer& timer = chip.timers[n];
    // For a stopped timer the stored count is already right, and a sync would count the time it
    // stood still.
    if (timer.control & ENABLE) synchronise(timer);
    return timer.count;
}

// --- DMA ----------------------------------------------------------------------------------------

void catch_up_dma() {
    if (wiring.catch_up_dma) wiring.catch_up_dma();
}

void dma_expired(int n) {
    catch_up_dma();
    // The parameter may come from a loaded state, so it is cut to a valid channel.
    I80186Dma& dma = chip.dma[n & 1];
    dma.control &= u16(~START);
    // Whatever the board has not yet played is skipped over, leaving the source just past the end
    // of the block. Addresses wrap at 20 bits: 0xFFFF0 with 0x20 left ends at 0x00010.
    dma.source = (dma.source + dma.count) & 0xfffff;
    dma.count = 0;
    if (dma.control & DMA_INTERRUPT) {
        chip.request |= u16(DMA0_BIT << (n & 1));
        update_interrupt_status();
    }
}

void dma_control_w(int n, u16 data) {
    I80186Dma& dma = chip.dma[n];
    const u16 old = dma.control;
    // Without START_CHANGE the channel keeps running or stays stopped, whatever START says in the
    // written word.
    if (!(data & START_CHANGE)) data = u16((data & ~START) | (old & START));
    data &= u16(~START_CHANGE);
    if ((data ^ old) & UNSUPPORTED_DMA) {
        error_log_printf("%05X:ERROR! - unsupported DMA mode %04X\n", pc(), data);
    }
    dma.control = data;
    // Only the step from stopped to started goes on. Rewriting the control of a started channel
    // must not restart its timing.
    if (!(data & START) || (old & START)) return;

    // Cleared before the checks, so that a start turned down below does not keep the target of an
    // earlier one.
    dma.target = -1;
    if ((data & 0xfe00) != 0x1600) {
        error_log_printf("Unexpected DMA control %02X\n", data);
        return;
    }
    const int target = wiring.dma_target ? wiring.dma_target(dma.destination) : -1;
    if (target < 0) {
        error_log_printf("Unexpected DMA destination %02X\n", dma.destination);
        return;
    }
    dma.target = target;
    dma.finished = false;
    const double frequency = wiring.target_frequency ? wiring.target_frequency(target) : 0;
    // A DAC without a rate never drains its channel.
    timer_arm(dma_expiry[n], frequency > 0 ? dma.count / frequency : TIMER_NEVER, n);
}

// --- Where the block and the peripheral area lie ------------------------------------------------

u32 peripheral_base() { return u32(chip.peripheral_cs >> 6) << 10; }
bool peripherals_in_memory() { return bit(chip.middle_p_cs, 6); }

// The block answers at its reset place in I/O, and where the relocation register last put it.
bool block_at(u32 address, bool memory, u32& offset) {
    offset = address & 0xff;
    if (!memory && (address & 0xff00) == 0xff00) return true;
    // Bit 12 of the relocation register chooses memory over I/O. With 0x1080 the block lies in
    // memory at 0x08000, from bits 0-11; in I/O, bits 0-7 alone give the base.
    if (bit(chip.relocation, 12) != memory) return false;
    const u32 base = memory ? u32(chip.relocation & 0xfff) << 8 : u32(chip.relocation & 0xff) << 8;
    return (address & ~0xffu) == base;
}

// In I/O only the low 16 lines of the peripheral chip select's base count.
bool peripheral_at(u32 address, bool memory, u32& offset) {
    if (!chip.peripherals_mapped || peripherals_in_memory() != memory) return false;
    const u32 base = memory ? peripheral_base() : peripheral_base() & 0xfc00;
    // The subtraction is unsigned and wraps for an address below the base, hence the separate
    // comparison in the return.
    offset = address - base;
    return address >= base && offset < PERIPHERAL_AREA;
}

// The controller answers the CPU's acknowledge from here on: through the interrupt system, so
// that a state loaded into a new run, where the program does not place its peripherals again,
// answers it too.
void map_peripherals() {
    chip.peripherals_mapped = true;
    cpu_set_irq_ack_callback(wiring.cpu, acknowledge);
}

// --- The control block --------------------------------------------------------------------------

void block_w(u32 offset, u16 data) {
    switch (offset) {
    case 0x22:
        end_of_interrupt();
        // With the finished source out of service, one that it held back can now be raised.
        update_interrupt_status();
        break;
    case 0x24:
        error_log_printf("%05X:ERROR - write to 80186 interrupt poll = %04X\n", pc(), data);
        break;
    case 0x26:
        error_log_printf("%05X:ERROR - write to 80186 interrupt poll status = %04X\n", pc(), data);
        break;
    case 0x28: {
        // Touches bit 3 alone, so the priority in each control word survives masking and
        // unmasking.
        const auto set_mask = [](u16& control, bool masked) {
            control = u16((control & ~MASKED) | (masked ? MASKED : 0));
        };
        set_mask(chip.timer_control, bit(data, 0));
        set_mask(chip.dma_control[0], bit(data, 2));
        set_mask(chip.dma_control[1], bit(data, 3));
        for (int n = 0; n < 4; ++n) set_mask(chip.int_control[n], bit(data, 4 + n));
        update_interrupt_status();
        break;
    }
    case 0x2a:
        chip.priority_mask = data & 7;
        update_interrupt_status();
        break;
    case 0x2c:
        chip.in_service = data & 0xff;
        update_interrupt_status();
        break;
    case 0x2e:
        // Bits 6 and 7 are the only ones a program can write; the other requests come from the DMA
        // channels and the board.
        chip.request = u16((chip.request & ~0xc0) | (data & 0xc0));
        update_interrupt_status();
        break;
    case 0x30:
        chip.status = u16((chip.status & ~0x8007) | (data & 0x8007));
        update_interrupt_status();
        break;
    case 0x32: chip.timer_control = data & 0x0f; break;
    case 0x34: chip.dma_control[0] = data & 0x0f; break;
    case 0x36: chip.dma_control[1] = data & 0x0f; break;
    // The first two INT words keep seven bits and the last two keep five. Bit 4, kept in all four,
    // is what `i80186_level_triggered` reports.
    case 0x38: chip.int_control[0] = data & 0x7f; break;
    case 0x3a: chip.int_control[1] = data & 0x7f; break;
    case 0x3c: chip.int_control[2] = data & 0x1f; break;
    case 0x3e: chip.int_control[3] = data & 0x1f; break;
    case 0x50: timer_count_w(0, data); break;
    case 0x52: timer_max_w(0, false, data); break;
    case 0x54: timer_max_w(0, true, data); break;
    case 0x56: timer_control_w(0, data); break;
    case 0x58: timer_count_w(1, data); break;
    case 0x5a: timer_max_w(1, false, data); break;
    case 0x5c: timer_max_w(1, true, data); break;
    case 0x5e: timer_control_w(1, data); break;
    case 0x60: timer_count_w(2, data); break;
    case 0x62: timer_max_w(2, false, data); break;
    case 0x66: timer_control_w(2, data); break;
    // The bits forced on here and in the next four cases read back as ones, whatever was written.
    case 0xa0: chip.upper_cs = data | 0xc038; break;
    case 0xa2: chip.lower_cs = u16((data & 0x3fff) | 0x38); break;
    case 0xa4: chip.peripheral_cs = data | 0x38; break;
    case 0xa6: chip.middle_cs = data | 0x1f8; break;
    case 0xa8:
        // Besides holding the chip select, this write switches the peripheral area on: until then
        // `peripheral_at` turns down each address.
        chip.middle_p_cs = data | 0x8038;
        map_peripherals();
        break;
    case 0xc0:
    case 0xd0: {
        catch_up_dma();
        // Bit 4 of the offset tells the channels apart: 0xC0 is channel 0 and 0xD0 is channel 1.
        I80186Dma& dma = chip.dma[bit(offset, 4)];
        // The 20-bit address arrives in two words, each leaving the other's bits in place. Writing
        // 0x1234 here and 0x0003 to the next register gives 0x31234.
        dma.source = (dma.source & 0xf0000) | data;
        break;
    }
    case 0xc2:
    case 0xd2: {
        catch_up_dma();
        I80186Dma& dma = chip.dma[bit(offset, 4)];
        dma.source = (dma.source & 0x0ffff) | u32(data & 0x0f) << 16;
        break;
    }
    case 0xc4:
    case 0xd4: {
        catch_up_dma();
        I80186Dma& dma = chip.dma[bit(offset, 4)];
        dma.destination = (dma.destination & 0xf0000) | data;
        break;
    }
    case 0xc6:
    case 0xd6: {
        catch_up_dma();
        I80186Dma& dma = chip.dma[bit(offset, 4)];
        dma.destination = (dma.destination & 0x0ffff) | u32(data & 0x0f) << 16;
        break;
    }
    case 0xc8:
    case 0xd8:
        catch_up_dma();
        chip.dma[bit(offset, 4)].count = data;
        break;
    case 0xca:
    case 0xda:
        // The board first plays up to the present under the old control word, before the new one
        // can stop or restart the channel.
        catch_up_dma();
        dma_control_w(bit(offset, 4), data);
        break;
    case 0xfe: chip.relocation = data; break;
    default: error_log_printf("%05X:80186 port %02X = %04X\n", pc(), unsigned(offset), data); break;
    }
}

// Reads that act (the poll) act on each byte read.
u16 block_r(u32 offset) {
    switch (offset) {
    case 0x22: error_log_printf("%05X:ERROR - read from 80186 EOI\n", pc()); return 0;
    case 0x24:
        if (chip.poll_status & 0x8000) acknowledge(0);
        return chip.poll_status;
    case 0x26: return chip.poll_status;
    case 0x28: {
        // The mask register has no storage of its own. It is put together from bit 3 of the
        // control words, at the same positions that the write to 0x28 takes apart.
        const auto masked = [](u16 control, int at) { return (control & MASKED) ? 1 << at : 0; };
        int mask = masked(chip.timer_control, 0) | masked(chip.dma_control[0], 2) |
                   masked(chip.dma_control[1], 3);
        for (int n = 0; n < 4; ++n) mask |= masked(chip.int_control[n], 4 + n);
        return u16(mask);
    }
    case 0x2a: return chip.priority_mask;
    case 0x2c: return chip.in_service;
    // Bit 0 shows that at least one timer waits, drawn from the status word.
    case 0x2e: return u16(chip.request | ((chip.status & 7) ? 1 : 0));
    case 0x30: return chip.status;
    case 0x32: return chip.timer_control;
    case 0x34: return chip.dma_control[0];
    case 0x36: return chip.dma_control[1];
    case 0x38: return chip.int_control[0];
    case 0x3a: return chip.int_control[1];
    case 0x3c: return chip.int_control[2];
    case 0x3e: return chip.int_control[3];
    case 0x50: return timer_count_r(0);
    case 0x52: return chip.timers[0].max_a;
    case 0x54:
        error_log_printf("%05X:read 80186 Timer %d max B\n", pc(), 0);
        return chip.timers[0].max_b;
    case 0x56: return chip.timers[0].control;
    case 0x58: return timer_count_r(1);
    case 0x5a: return chip.timers[1].max_a;
    case 0x5c:
        error_log_printf("%05X:read 80186 Timer %d max B\n", pc(), 1);
        return chip.timers[1].max_b;
    case 0x5e: return chip.timers[1].control;
    case 0x60: return timer_count_r(2);
    case 0x62: return chip.timers[2].max_a;
    case 0x66: return chip.timers[2].control;
    case 0xa0: return chip.upper_cs;
    case 0xa2: return chip.lower_cs;
    case 0xa4: return chip.peripheral_cs;
    case 0xa6: return chip.middle_cs;
    case 0xa8: return chip.middle_p_cs;
    case 0xc0:
    case 0xd0: catch_up_dma(); return u16(chip.dma[bit(offset, 4)].source);
    case 0xc2:
    case 0xd2: catch_up_dma(); return u16(chip.dma[bit(offset, 4)].source >> 16);
    case 0xc4:
    case 0xd4: catch_up_dma(); return u16(chip.dma[bit(offset, 4)].destination);
    case 0xc6:
    case 0xd6: catch_up_dma(); return u16(chip.dma[bit(offset, 4)].destination >> 16);
    case 0xc8:
    case 0xd8: catch_up_dma(); return chip.dma[bit(offset, 4)].count;
    case 0xca:
    case 0xda: catch_up_dma(); return chip.dma[bit(offset, 4)].control;
    case 0xfe: return chip.relocation;
    default: error_log_printf("%05X:read 80186 port %02X\n", pc(), unsigned(offset)); return 0;
    }
}

u8 block_byte_r(u32 offset) {
    const u16 word = block_r(offset & 0xfe);
    return bit(offset, 0) ? high_byte(word) : low_byte(word);
}

void block_byte_w(u32 offset, u8 data) {
    if (!bit(offset, 0)) {
        chip.even_byte = data;
        return;
    }
    // Only the odd byte reaches the register: 0x34 to 0x50 and then 0x12 to 0x51 write 0x1234
    // once. Acting on the even byte as well would run side effects such as a DMA start on half a
    // word.
    block_w(offset & 0xfe, make_word(data, chip.even_byte));
}

u8 read_at(u32 address, bool memory) {
    u32 offset = 0;
    // The control block is asked first, so it wins where the peripheral area overlaps it.
    if (block_at(address, memory, offset)) return block_byte_r(offset);
    if (peripheral_at(address, memory, offset) && wiring.peripheral_r) {
        return wiring.peripheral_r(offset);
    }
    error_log_printf("%05X:80186 %s read %05X with nothing there\n", pc(),
                     memory ? "memory" : "port", address);
    return 0;
}

void write_at(u32 address, bool memory, u8 data) {
    u32 offset = 0;
    if (block_at(address, memory, offset)) return block_byte_w(offset, data);
    if (peripheral_at(address, memory, offset) && wiring.peripheral_w) {
        return wiring.peripheral_w(offset, data);
    }
    error_log_printf("%05X:80186 %s write %05X=%02X with nothing there\n", pc(),
                     memory ? "memory" : "port", address, data);
}

}  // namespace

// --- The doors ----------------------------------------------------------------------------------

void i80186_start(const I80186Wiring& board) {
    wiring = board;
    // The state is assigned in place, here and in the reset. The fields registered below therefore
    // keep their addresses for the whole run.
    chip = {};
    const auto save = [](const std::string& name, auto& field) {
        state_save_add("i80186", 0, name, field);
    };
    for (int n = 0; n < 3; ++n) {
        const std::string name = "timer" + std::to_string(n);
        timer_expiry[n] = timer_new(timer_expired);
        // The schedule is saved along with the registers, so that an expiry under way goes on
        // after a load.
        timer_save_schedule(timer_expiry[n], "i80186", name);
        CountingTimer& timer = chip.timers[n];
        save(name + "_control", timer.control);
        save(name + "_max_a", timer.max_a);
        save(name + "_max_b", timer.max_b);
        save(name + "_count", timer.count);
        save(name + "_active", timer.active);
        save(name + "_last_sync", timer.last_sync);
    }
    for (int n = 0; n < 2; ++n) {
        const std::string name = "dma" + std::to_string(n);
        dma_expiry[n] = timer_new(dma_expired);
        timer_save_schedule(dma_expiry[n], "i80186", name);
        I80186Dma& dma = chip.dma[n];
        save(name + "_source", dma.source);
        save(name + "_destination", dma.destination);
        save(name + "_count", dma.count);
        save(name + "_control", dma.control);
        save(name + "_finished", dma.finished);
        save(name + "_target", dma.target);
    }
    save("priority_mask", chip.priority_mask);
    save("in_service", chip.in_service);
    save("request", chip.request);
    save("status", chip.status);
    save("poll_status", chip.poll_status);
    save("timer_control", chip.timer_control);
    save("dma_control", chip.dma_control);
    save("int_control", chip.int_control);
    save("ack_mask", chip.ack_mask);
    save("pending", chip.pending);
    save("upper_cs", chip.upper_cs);
    save("lower_cs", chip.lower_cs);
    save("peripheral_cs", chip.peripheral_cs);
    save("middle_cs", chip.middle_cs);
    save("middle_p_cs", chip.middle_p_cs);
    save("relocation", chip.relocation);
    save("peripherals_mapped", chip.peripherals_mapped);
    save("even_byte", chip.even_byte);
    // The callback is not part of the saved fields, so it is attached again once
    // `peripherals_mapped` has been loaded.
    ss_register_postload_func([] {
        if (chip.peripherals_mapped) map_peripherals();
    });
}

// The timers that belong to the run stay; everything they drive starts again.
void i80186_reset() {
    // The wiring stays, but the peripheral area is unmapped until the program writes its chip
    // select again. Needs `i80186_start` to have made the timers.
    chip = {};
    for (Timer* timer : timer_expiry) timer_arm(timer, TIMER_NEVER);
    for (Timer* timer : dma_expiry) timer_arm(timer, TIMER_NEVER);
}

u8 i80186_port_r(u32 port) { return read_at(port & 0xffff, false); }
void i80186_port_w(u32 port, u8 data) { write_at(port & 0xffff, false, data); }
u8 i80186_memory_read(u32 address) { return read_at(address & 0xfffff, true); }
void i80186_memory_write(u32 address, u8 data) { write_at(address & 0xfffff, true, data); }

// Changes the request bits and no more. The board follows it with `i80186_update_interrupts` to
// have a new request raised.
void i80186_request(u16 bits, bool on) {
    chip.request = on ? u16(chip.request | bits) : u16(chip.request & ~bits);
}

bool i80186_level_triggered(int line) { return bit(chip.int_control[line & 3], 4); }

void i80186_update_interrupts() { update_interrupt_status(); }

// Hands out the live channel, not a copy, so the board's changes to source and count show up in
// the registers.
I80186Dma& i80186_dma(int channel) { return chip.dma[channel & 1]; }

}  // namespace vesk
