// Toshiba TMP68301's interrupt controller and timers. Each interrupt that the chip raises holds
// its level until the CPU acknowledges it, and the vector it then supplies is the last one raised
// at that level.
#include "devices/tmp68301.h"

#include <algorithm>
#include <array>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "core/timer.h"

namespace vesk {
namespace {

// Word offsets of the registers.
constexpr u32 icr0 = 0x80 / 2;
constexpr u32 timer_level0 = 0x8e / 2;
// A set bit masks its source: bits 0 to 2 the external inputs, bits 8 to 10 the timers.
constexpr u32 imr = 0x94 / 2;
constexpr u32 ivnr = 0x9a / 2;
constexpr u32 tcr0 = 0x200 / 2;
constexpr u32 timer_words = 0x20 / 2;
constexpr u32 max1 = 2;  // from a timer's TCR
constexpr u32 max2 = 3;

constexpr int timers = 3;
constexpr int external_inputs = 3;

struct {
    std::array<u16, 0x200> regs{};
    std::array<u8, 8> vector{};  // the last raised for each level
    std::array<bool, external_inputs> pending_external{};
} chip;

std::array<Timer*, timers> timer{};

u16 tcr(int t) { return chip.regs[tcr0 + timer_words * u32(t)]; }

void raise(u32 level, u8 vector) {
    // Level 0 is no interrupt at all to the 68000.
    if (level == 0) return;
    // Stored before the line is raised, so that the acknowledge finds it.
    chip.vector[level] = vector;
    cpu_set_irq_line(0, int(level), LINE_HOLD);
}

int vector_r(int line) { return chip.vector[u32(line) & 7]; }

// Restarts the count from the registers as they now stand. A maximum of 1000 with prescale 2 on a
// 16 MHz CPU gives 4000 / 16000000 s, or 0.25 ms.
void timer_start(int t) {
    timer_arm(timer[t], TIMER_NEVER, t);
    const u16 control = tcr(t);
    const u32 base = tcr0 + timer_words * u32(t);
    const u32 max_select = bits(control, 4, 2);
    const u32 max = max_select == 1   ? chip.regs[base + max1]
                    : max_select == 2 ? chip.regs[base + max2]
                                      : 0;
    double period = 0;
    // Only clock source 0 yields a period; any other leaves it 0, as does a zero maximum.
    if (bits(control, 14, 2) == 0 && max != 0) {
        const u32 prescale = std::min(8u, bits(control, 10, 4));
        const int clock = Machine->mdesc->cpus[0].clock;
        if (clock > 0) period = double(max << prescale) / clock;
    }
    // Tested before the period, so a timer halted with no maximum set logs no error.
    if (bit(control, 1)) return;
    if (period == 0) {
        error_log_printf("CPU #0 PC %06X: TMP68301 error, timer %d duration is 0\n",
                         activecpu_get_pc_byte(), t);
        return;
    }
    timer_arm(timer[t], period, t);
}

void timer_fire(int t) {
    t = std::clamp(t, 0, timers - 1);
    const u16 control = tcr(t);
    // Needs the timer's own enable and a clear mask bit. With 0x40 in the vector register, timer 1
    // supplies 0x40 + 4 + 1 = 0x45.
    if (bit(control, 2) && !bit(chip.regs[imr], 8 + t)) {
        const u32 level = chip.regs[timer_level0 + u32(t)] & 7;
        raise(level, u8((chip.regs[ivnr] & 0xe0) + 4 + t));
    }
    // Each arming is for one shot, so a repeating timer starts again here and picks up a maximum
    // changed meanwhile.
    if (bit(control, 7)) timer_start(t);
}

}  // namespace

void tmp68301_start() {
    chip = {};
    state_save_add("tmp68301", 0, "regs", chip.regs);
    state_save_add("tmp68301", 0, "vector", chip.vector);
    state_save_add("tmp68301", 0, "pending_external", chip.pending_external);
    for (int t = 0; t < timers; ++t) {
        timer[t] = timer_new(timer_fire);
        timer_save_schedule(timer[t], "tmp68301", "timer" + std::to_string(t));
    }
}

void tmp68301_machine_reset() {
    for (int t = 0; t < timers; ++t) timer_arm(timer[t], TIMER_NEVER, t);
    cpu_set_irq_ack_callback(0, vector_r);
}

u16 tmp68301_register_r(u32 offset, u16) { return chip.regs[offset % chip.regs.size()]; }

void tmp68301_register_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= chip.regs.size();
    combine_data(chip.regs[offset], data, mem_mask);
    // Only a write that reaches the low byte of a control word starts or halts a timer; a new
    // maximum alone leaves the running count as it is. The offset test also keeps the subtraction
    // below from wrapping.
    if (!accessing_low_byte(mem_mask) || offset < tcr0) return;
    const u32 t = (offset - tcr0) / timer_words;
    if (t < timers && (offset - tcr0) % timer_words == 0) timer_start(int(t));
}

void tmp68301_external_irq() {
    chip.pending_external[0] = true;
    for (int i = 0; i < external_inputs; ++i) {
        // A masked request stays pending and is considered again at the next call.
        if (!chip.pending_external[i] || bit(chip.regs[imr], i)) continue;
        chip.pending_external[i] = false;
        raise(chip.regs[icr0 + u32(i)] & 7, u8((chip.regs[ivnr] & 0xe0) + i));
    }
}

}  // namespace vesk
