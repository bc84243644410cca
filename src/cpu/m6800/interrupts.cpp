// The 6800 family's interrupts, from its pins and from the on-chip timer.
#include <algorithm>
#include <utility>

#include "cpu/m6800/state.h"

namespace vesk::m6800 {
namespace {

constexpr int entry_cycles = 12;
// Entry is cheaper after WAI, which has already pushed the registers.
constexpr int entry_cycles_after_wai = 4;

bool interrupts_enabled() { return !(cpu.cc & FLAG_I); }

void acknowledge(int line) {
    if (cpu.irq_callback) cpu.irq_callback(line);
}

// The event comes again a full turn of the counter later.
void timer_event(u32& time, u8 flag, Vector vector) {
    if (cpu.timer.counter < time) return;
    time += OnChipTimer::period;
    cpu.timer.raise(flag);
    if (interrupts_enabled() && (cpu.timer.requests() & flag)) enter_interrupt(vector);
}

void timer_input_changed(bool asserted) {
    // Only the edge chosen by TCSR_IEDG counts: assertion when it is set, release when it is
    // clear.
    if (asserted != bool(cpu.timer.tcsr & TCSR_IEDG)) return;
    cpu.timer.raise(TCSR_ICF);
    cpu.timer.input_capture = u16(cpu.timer.counter);
    check_timer_requests();
    check_irq_lines();
}

// Whether the state differs from the line's last one.
bool change_line(u8& line, u8 state) { return std::exchange(line, state) != state; }

}  // namespace

// return_from_interrupt pulls these in reverse, so the two must change together.
void push_registers() {
    push16(cpu.pc);
    push16(cpu.x);
    push(cpu.a);
    push(cpu.b);
    push(cpu.cc);
}

void enter_interrupt(Vector vector) {
    // The exchange ends the wait and tells which kind it was. A sleeping CPU has pushed nothing,
    // so it takes the full path and its 12 cycles.
    if (std::exchange(cpu.wait_state, 0) & M6800_WAI) {
        cpu.extra_cycles += entry_cycles_after_wai;
    } else {
        push_registers();
        cpu.extra_cycles += entry_cycles;
    }
    cpu.cc |= FLAG_I;
    cpu.pc = read16(vector);
}

void check_timer_requests() {
    if (!interrupts_enabled()) return;
    const u8 requests = cpu.timer.requests();
    // At most one request is entered, in the order capture, compare, overflow. Entering sets I,
    // which holds back the others.
    if (requests & TCSR_ICF) {
        enter_interrupt(VECTOR_CAPTURE);
        acknowledge(M6800_LINE_TIN);
    } else if (requests & TCSR_OCF) {
        enter_interrupt(VECTOR_COMPARE);
    } else if (requests & TCSR_TOF) {
        enter_interrupt(VECTOR_OVERFLOW);
    }
}

void check_irq_lines() {
    if (interrupts_enabled() && cpu.irq_state[M6800_LINE_IRQ1] != LINE_CLEAR) {
        enter_interrupt(VECTOR_IRQ1);
        acknowledge(M6800_LINE_IRQ1);
    } else {
        check_timer_requests();
    }
}

void set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    switch (line) {
    case NMI_LINE:
        if (change_line(cpu.nmi_state, state) && asserted) enter_interrupt(VECTOR_NMI);
        break;
    case M6800_LINE_IRQ1:
        if (change_line(cpu.irq_state[line], state) && asserted) check_irq_lines();
        break;
    case M6800_LINE_TIN:
        if (change_line(cpu.irq_state[line], state)) timer_input_changed(asserted);
        break;
    }
}

void check_timer_event() {
    // If both times have been reached, the compare interrupt goes first and sets I; the overflow
    // is then only flagged.
    timer_event(cpu.timer.output_compare, TCSR_OCF, VECTOR_COMPARE);
    timer_event(cpu.timer.overflow_point, TCSR_TOF, VECTOR_OVERFLOW);
    cpu.timer.schedule();
}

void eat_cycles() {
    if (cpu.icount > 0) charge(std::min<u32>(cpu.timer.next_event - cpu.timer.counter, cpu.icount));
}

}  // namespace vesk::m6800
