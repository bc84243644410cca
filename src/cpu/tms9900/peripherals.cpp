// The devices on the TMS9995: its interrupt latches, its flag register, and the decrementer, which
// counts either time or the edges of INT4.
#include "cpu/tms9900/peripherals.h"

#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "cpu/tms9900/tms9900.h"

namespace vesk::tms9900 {
namespace {

// A level is also its bit number in line_state and latched_requests.
constexpr u8 INT1_LEVEL = 1;
constexpr u8 DECREMENTER_LEVEL = 3;
constexpr u8 INT4_LEVEL = 4;

// CRU addresses.
constexpr u32 FIRST_FLAG = 0xf70;
constexpr u32 FLAG_COUNT = 16;
constexpr u32 MID_FLAG = 0xfed;

// Bits of the flag register. Those between the decrementer's and the user's show the latches.
constexpr u32 COUNT_EVENTS = 0;
constexpr u32 DECREMENTER_ENABLE = 1;
constexpr u32 INT1_LATCHED = 2;
constexpr u32 FIRST_USER_FLAG = 5;

constexpr int CYCLES_PER_COUNT = 16;

bool counts_events() { return bit(cpu.internal_flags, COUNT_EVENTS); }
bool counts_time() { return cpu.dec_running && !counts_events(); }

void set_latch(u8 level, bool latched) {
    cpu.latched_requests = with_bit(cpu.latched_requests, level, latched);
    // Levels 3 and 4 show at flag bits of the same number, but level 1 shows at bit 2.
    const u32 flag = level == INT1_LEVEL ? INT1_LATCHED : level;
    cpu.internal_flags = with_bit(cpu.internal_flags, flag, latched);
}

void tms9995_decrementer_expired(int cpu_number) {
    // The scope comes first, as everything below works on the shared `cpu`.
    const CpuContextScope context(cpu_number);
    set_latch(DECREMENTER_LEVEL, true);
    Tms9995::update_pending();
}

double decrementer_period() {
    // One count lasts 16 cycles, so a start value of 100 gives a period of 1600 cycles.
    return cpu.dec_start_value * CYCLES_PER_COUNT * cpu_seconds_per_cycle(active_cpu);
}

void arm_decrementer(double time_left) {
    // A start value of 0 keeps the decrementer stopped even when it is enabled.
    cpu.dec_running = bit(cpu.internal_flags, DECREMENTER_ENABLE) && cpu.dec_start_value != 0;
    if (counts_time()) {
        timer_arm(cpu.dec_timer, time_left, active_cpu, decrementer_period());
    } else {
        // This serves both a stopped decrementer and one that counts events, which must not expire
        // by time.
        timer_arm(cpu.dec_timer, TIMER_NEVER, active_cpu);
    }
}

void tms9995_restart_decrementer() {
    arm_decrementer(decrementer_period());
    if (cpu.dec_running && counts_events()) cpu.dec_event_count = cpu.dec_start_value;
}

void count_event() {
    // With a start value of 3, the third edge latches the request and reloads the count. The
    // caller updates the pending state.
    if (!cpu.dec_running || --cpu.dec_event_count != 0) return;
    set_latch(DECREMENTER_LEVEL, true);
    cpu.dec_event_count = cpu.dec_start_value;
}

}  // namespace

// --- The decrementer ---

u16 Tms9995::read_decrementer() {
    if (counts_events()) return cpu.dec_event_count;
    if (!cpu.dec_running) return 0;
    const double cycles = timer_remaining(cpu.dec_timer) * cpu_cycles_per_second(active_cpu);
    // Partial counts are dropped: 1599 cycles left read as 99.
    return u16(i64(cycles) / CYCLES_PER_COUNT);
}

void Tms9995::write_decrementer(u16 value) {
    cpu.dec_start_value = value;
    tms9995_restart_decrementer();
}

// --- The CRU ---

u8 Tms9995::read_cru_port(u32 port) {
    // The flags start on a port boundary, so each half of the register fills exactly one port.
    if (port == FIRST_FLAG / 8) return low_byte(cpu.internal_flags);
    if (port == FIRST_FLAG / 8 + 1) return high_byte(cpu.internal_flags);
    const u8 value = port_read<u8>(port);
    return port == MID_FLAG / 8 ? with_bit(value, MID_FLAG % 8, cpu.mid_latched) : value;
}

void Tms9995::write_cru_bit(u32 address, bool value) {
    // An address below the flags wraps to a huge unsigned number, so the FLAG_COUNT test sends it
    // to the outside port as well.
    const u32 flag = address - FIRST_FLAG;
    if (address == MID_FLAG) {
        cpu.mid_latched = value;
    } else if (flag >= FLAG_COUNT) {
        port_write<u8>(address, value);
    } else if (flag >= FIRST_USER_FLAG) {
        cpu.internal_flags = with_bit(cpu.internal_flags, flag, value);
    } else if (flag <= DECREMENTER_ENABLE) {
        // Flags 2 to 4 match no branch, so writes to them are dropped and the latches cannot be
        // changed from here. Writing flag 0 or 1 restarts the count from its start value.
        cpu.internal_flags = with_bit(cpu.internal_flags, flag, value);
        tms9995_restart_decrementer();
    }
}

// --- Interrupts ---

void Tms9995::set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    if (line == NMI_LINE) {
        cpu.load_requested = asserted;
        return update_pending();
    }

    const u8 level = line == TMS9995_INT1_LINE ? INT1_LEVEL : INT4_LEVEL;
    // Only a change goes further, so a line that is asserted twice in a row gives one edge.
    if (bit(cpu.line_state, level) == asserted) return;
    cpu.line_state = with_bit(cpu.line_state, level, asserted);
    if (asserted && line == TMS9995_INT4_LINE && counts_events()) {
        count_event();
    } else if (asserted) {
        // The latch keeps the request even if the line is released before the CPU takes it.
        set_latch(level, true);
    }
    update_pending();
}

void Tms9995::update_pending() {
    // LOAD ignores the interrupt mask and goes ahead of every level.
    if (cpu.load_requested) {
        cpu.interrupt_pending = true;
        return;
    }
    // While INT4 feeds the decrementer, its line is not an interrupt request.
    const u8 lines = counts_events() ? with_bit(cpu.line_state, INT4_LEVEL, false) : cpu.line_state;
    // The lowest set bit is the most urgent level: latches 3 and 4 give 3. The extra bit 16 yields
    // NO_LEVEL when nothing is asking, and as the mask ends at 15, that level is never unmasked.
    cpu.pending_level = u8(std::countr_zero(u32(lines | cpu.latched_requests | 1 << NO_LEVEL)));
    cpu.interrupt_pending = is_unmasked(cpu.pending_level);
}

void Tms9995::acknowledge(u8 level) {
    // The overflow level has no latch to clear.
    if (level == overflow_level) return;
    set_latch(level, false);
    // The decrementer is on the chip, so no outside device is told.
    if (level != DECREMENTER_LEVEL && cpu.acknowledge_callback) {
        cpu.acknowledge_callback(level == INT1_LEVEL ? TMS9995_INT1_LINE : TMS9995_INT4_LINE);
    }
}

// --- Life cycle ---

void Tms9995::init() { cpu.dec_timer = timer_new(tms9995_decrementer_expired); }

void Tms9995::reset_peripherals(const void* configuration) {
    const auto* const config = static_cast<const Tms9995Config*>(configuration);
    // Without a configuration the wait states are on. A word costs two byte waits plus 4 cycles,
    // since it moves as two bytes.
    const bool waits = !config || config->wait_states_on;
    cpu.byte_wait_cycles = waits ? 4 : 0;
    cpu.word_wait_cycles = waits ? 12 : 4;

    cpu.mid_latched = false;
    cpu.latched_requests = 0;
    // Flags 5 to 15 survive a reset. The enable flag must be cleared before the restart below,
    // which then stops the decrementer.
    cpu.internal_flags &= ~low_mask(FIRST_USER_FLAG);
    tms9995_restart_decrementer();
}

void Tms9995::before_save() {
    cpu.dec_time_left = counts_time() ? timer_remaining(cpu.dec_timer) : 0;
}

void Tms9995::after_load() {
    const double period = decrementer_period();
    // The time left is limited to one period. Arming instead of restarting keeps the loaded event
    // count.
    arm_decrementer(cpu.dec_time_left <= period ? cpu.dec_time_left : period);
}

}  // namespace vesk::tms9900
