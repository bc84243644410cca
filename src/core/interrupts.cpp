/*
 * Queues changes of CPU interrupt lines on zero-delay timers, applies them to the core when the
 * timer fires, and answers the core when it takes an interrupt. A setter packs the change into one
 * int; the callback unpacks it, records state and vector, then drives the core. On acknowledge the
 * recorded state decides whether the line drops, and the recorded vector is the reply unless a
 * driver callback supplies one. Initialisation has to come first, as it fills in the default
 * vectors and registers the arrays for saved states.
 */
#include "core/interrupts.h"

#include <algorithm>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/timer.h"

namespace vesk {
namespace {

// The lines that have a state and a vector of their own. NMI has a state only, so that a held
// NMI drops when it is taken, as a held line does.
constexpr int line_count = 16;

struct {
    u8 interrupt_enable[MAX_CPUS];
    i32 interrupt_vector[MAX_CPUS * line_count];  // what the next change of a line will carry
    u8 irqline_state[MAX_CPUS * line_count];
    i32 irqline_vector[MAX_CPUS * line_count];  // what the last change did carry
    u8 nmi_state[MAX_CPUS];
    IrqAckCallback driver_ack_callback[MAX_CPUS];
} interrupts;

bool is_cpu(int cpu) { return cpu >= 0 && cpu < cpu_count; }
bool is_ordinary(int line) { return line >= 0 && line < line_count; }
int index_of(int cpu, int line) { return cpu * line_count + line; }

// One change of a line, as it travels in a timer's parameter.
struct IrqLineChange {
    int cpu;
    int state;
    int line;
    int vector;

    int pack() const {
        return int(bits(cpu, 0, 4) | bits(state, 0, 4) << 4 | bits(line, 0, 7) << 8 |
                   bits(vector, 0, 16) << 16);
    }
    // The signed shift restores the vector's sign: -1 travels as 0xffff in the upper half and
    // comes back as -1.
    static IrqLineChange unpack(int param) {
        return {int(bits(param, 0, 4)), int(bits(param, 4, 4)), int(bits(param, 8, 7)),
                param >> 16};
    }
};

void cpu_manualirqcallback(int param) {
    const auto [cpu, state, line, vector] = IrqLineChange::unpack(param);
    if (is_ordinary(line)) {
        interrupts.irqline_state[index_of(cpu, line)] = u8(state);
        interrupts.irqline_vector[index_of(cpu, line)] = vector;
    } else if (line == NMI_LINE) {
        interrupts.nmi_state[cpu] = u8(state);
    }

    if (state > LINE_PULSE) {
        error_log_printf("cpu_manualirqcallback cpu #%d, line %d, unknown state %d\n", cpu, line,
                         state);
    } else {
        const CpuContextScope context(cpu);
        // A pulse passes both tests and so raises and lowers the line at once. A held line is
        // raised here and stays up until `acknowledge` finds LINE_HOLD in the recorded state.
        if (state != LINE_CLEAR) activecpu_set_irq_line(line, LINE_ASSERT_INTERNAL);
        if (state == LINE_CLEAR || state == LINE_PULSE) {
            activecpu_set_irq_line(line, LINE_CLEAR_INTERNAL);
        }
    }
    if (state != LINE_CLEAR) cpu_fire_int_trigger(cpu);
}

// Lowers the core's inputs but leaves the recorded states and vectors as they are.
void clear_all_irq_lines(int cpu) {
    const CpuContextScope context(cpu);
    activecpu_set_irq_line(NMI_LINE, LINE_CLEAR_INTERNAL);
    for (int line = 0; line < cpunum_entry(cpu).irq_line_count; ++line) {
        activecpu_set_irq_line(line, LINE_CLEAR_INTERNAL);
    }
}

// Works on the active CPU, so it relies on being called while the acknowledging core runs.
void release_if_held(u8& state, int line) {
    if (state != LINE_HOLD) return;
    state = LINE_CLEAR;
    activecpu_set_irq_line(line, LINE_CLEAR_INTERNAL);
}

int acknowledge(int cpu, int line) {
    int vector = 0xff;
    if (is_ordinary(line)) {
        vector = interrupts.irqline_vector[index_of(cpu, line)];
        release_if_held(interrupts.irqline_state[index_of(cpu, line)], line);
    }
    // A core that names interrupt levels takes NMI as one of them.
    if (line == cpunum_entry(cpu).nmi_acknowledged_as) {
        release_if_held(interrupts.nmi_state[cpu], NMI_LINE);
    }
    const IrqAckCallback driver = interrupts.driver_ack_callback[cpu];
    // The driver is asked after the release, so a held line drops whichever side gives the vector.
    return driver ? driver(line) : vector;
}

template <int... Cpu>
constexpr auto make_acknowledgers(std::integer_sequence<int, Cpu...>) {
    // The callback type has room for the line alone, so each CPU gets a captureless lambda with
    // its number compiled in.
    return std::array<IrqAckCallback, MAX_CPUS>{[](int line) { return acknowledge(Cpu, line); }...};
}

void set_enable_latch(int cpu, u8 value) {
    interrupts.interrupt_enable[cpu] = value;
    if (value == 0) timer_fire_once(0, cpu, clear_all_irq_lines);
}

}  // namespace

void interrupt_system_init() {
    interrupts = {};
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        interrupt_reset_cpu(cpu);
        // The vectors last carried are set here and not in `interrupt_reset_cpu`, so resetting one
        // CPU keeps them.
        std::fill_n(&interrupts.irqline_vector[index_of(cpu, 0)], line_count,
                    cpunum_default_irq_vector(cpu));
    }
    const size_t lines = size_t(cpu_count) * line_count;
    state_save_add_u8("cpu", 0, "irq enable", interrupts.interrupt_enable, cpu_count);
    state_save_add_i32("cpu", 0, "irq vector", interrupts.interrupt_vector, lines);
    state_save_add_u8("cpu", 0, "irqline state", interrupts.irqline_state, lines);
    state_save_add_i32("cpu", 0, "irqline vector", interrupts.irqline_vector, lines);
    state_save_add_u8("cpu", 0, "nmi state", interrupts.nmi_state, cpu_count);
}

void interrupt_reset_cpu(int cpu) {
    interrupts.interrupt_enable[cpu] = 1;
    std::fill_n(&interrupts.interrupt_vector[index_of(cpu, 0)], line_count,
                cpunum_default_irq_vector(cpu));
    interrupts.driver_ack_callback[cpu] = nullptr;
}

void cpu_set_irq_line(int cpu, int line, int state) {
    if (!is_cpu(cpu)) return;
    // The vector is read now, not when the timer fires: a later `cpu_set_irq_vector` does not
    // alter a change already queued.
    const int vector = is_ordinary(line) ? interrupts.interrupt_vector[index_of(cpu, line)] : 0xff;
    cpu_set_irq_line_with_vector(cpu, line, state, vector);
}

void cpu_set_irq_line_with_vector(int cpu, int line, int state, int vector) {
    if (!cpu_is_running(cpu)) return;
    timer_fire_once(0, IrqLineChange{cpu, state, line, vector}.pack(), cpu_manualirqcallback);
}

void cpu_set_irq_vector(int cpu, int line, int vector) {
    if (is_cpu(cpu) && is_ordinary(line)) interrupts.interrupt_vector[index_of(cpu, line)] = vector;
}

void cpu_set_irq_ack_callback(int cpu, IrqAckCallback callback) {
    if (is_cpu(cpu)) interrupts.driver_ack_callback[cpu] = callback;
}

IrqAckCallback standard_irq_ack(int cpu) {
    // Built at compile time; `at` throws for a number outside 0 to MAX_CPUS - 1.
    static constexpr auto table = make_acknowledgers(std::make_integer_sequence<int, MAX_CPUS>());
    return table.at(cpu);
}

void cpu_set_interrupt_enable(int cpu, bool enabled) {
    if (is_cpu(cpu)) set_enable_latch(cpu, enabled);
}

u8 interrupt_enable_r(u32) {
    return has_active_cpu(__func__) ? interrupts.interrupt_enable[active_cpu] : 1;
}

void interrupt_enable_w(u32, u8 data) {
    if (has_active_cpu(__func__)) set_enable_latch(active_cpu, data);
}

void interrupt_vector_w(u32, u8 data) {
    if (!has_active_cpu(__func__)) return;
    // Writing the vector already in place leaves the lines alone; a different one clears them all.
    if (std::exchange(interrupts.interrupt_vector[index_of(active_cpu, 0)], data) != data) {
        timer_fire_once(0, active_cpu, clear_all_irq_lines);
    }
}

void generate_interrupt(int line, LineState state) {
    // The one place that tests the latch, so direct calls to `cpu_set_irq_line` pass while it is
    // 0.
    if (is_cpu(active_cpu) && interrupts.interrupt_enable[active_cpu]) {
        cpu_set_irq_line(active_cpu, line, state);
    }
}

}  // namespace vesk
