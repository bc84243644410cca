// The program sequencer of the ADSP-2100 family: its stacks, conditions, loops and interrupts.
#pragma once

#include <span>
#include <utility>

#include "cpu/adsp2100/state.h"

namespace vesk::adsp2100 {

inline void adsp2100_check_irqs();

inline void adsp2100_set_mstat(u32 value) {
    if (bit(value ^ cpu.mstat, ALTERNATE_BANK)) std::swap(cpu.regs, cpu.alt_regs);
    cpu.mstat = value & 0x7f;
}

// --- Stacks -------------------------------------------------------------------------------------

inline void adsp2100_pc_push(u32 address) { cpu.pc_stack.push(address, cpu.sstat); }
inline u32 adsp2100_pc_pop() { return cpu.pc_stack.pop(cpu.sstat); }

inline void adsp2100_cntr_push() { cpu.cntr_stack.push(cpu.cntr, cpu.sstat); }
inline void adsp2100_cntr_pop() { cpu.cntr = cpu.cntr_stack.pop(cpu.sstat); }

inline void adsp2100_status_push() {
    cpu.status_stack.push(cpu.mstat | cpu.imask << 8 | cpu.astat << 16, cpu.sstat);
}

inline void adsp2100_status_pop() {
    const u32 status = cpu.status_stack.pop(cpu.sstat);
    adsp2100_set_mstat(bits(status, 0, 8));
    cpu.imask = bits(status, 8, 8);
    cpu.astat = bits(status, 16, 8);
    adsp2100_check_irqs();
}

inline void watch_innermost_loop() {
    const u32 loop = cpu.loop_stack.top();
    cpu.loop_end = cpu.loop_stack.depth == 0 ? NO_LOOP : bits(loop, 4, 14);
    cpu.loop_condition = bits(loop, 0, 4);
}

inline void adsp2100_loop_push(u32 loop) {
    if (cpu.loop_stack.push(loop, cpu.sstat)) watch_innermost_loop();
}

inline void adsp2100_loop_pop() {
    cpu.loop_stack.pop(cpu.sstat);
    watch_innermost_loop();
}

// --- Conditions ---------------------------------------------------------------------------------

inline constexpr u32 COUNTER_NOT_EXPIRED = 14;

// For each value of ASTAT, a bit for each condition that holds.
inline constexpr auto adsp2100_condition_table = [] {
    std::array<u16, 256> table{};
    for (u32 astat = 0; astat < table.size(); ++astat) {
        const bool less = bit(astat, AN) != bit(astat, AV);
        const bool greater = !less && !bit(astat, AZ);

        // EQ, GT, LT, AV, AC, NEG and MV, each followed by its opposite. Code 15 always holds.
        const bool even_codes[] = {bit(astat, AZ), greater,        less,           bit(astat, AV),
                                   bit(astat, AC), bit(astat, AS), bit(astat, MV), false};
        for (u32 pair = 0; pair < std::size(even_codes); ++pair) {
            table[astat] |= 1 << (2 * pair + !even_codes[pair]);
        }
    }
    return table;
}();

// Testing the counter counts it down, and restores the outer count once it has expired.
inline bool adsp2100_condition_true(u32 code) {
    if (code != COUNTER_NOT_EXPIRED) return bit(adsp2100_condition_table[cpu.astat], code);
    if (--cpu.cntr != 0) return true;
    adsp2100_cntr_pop();
    return false;
}

// A loop is decided as its last instruction is fetched, so a jump there has the last word.
inline u32 address_after(u32 pc) {
    if (pc == cpu.loop_end) {
        if (adsp2100_condition_true(cpu.loop_condition)) return cpu.pc_stack.top();
        adsp2100_loop_pop();
        adsp2100_pc_pop();
    }
    return (pc + 1) & ADDRESS_MASK;
}

// --- Interrupts ---------------------------------------------------------------------------------

struct InterruptSource {
    int line;
    unsigned imask_bit;
    u32 vector;
};

// Highest priority first, which is also the order of their bits in IMASK.
inline constexpr InterruptSource SOURCES_2100[] = {{3, 3, 3}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}};
inline constexpr InterruptSource SOURCES_2105[] = {{2, 5, 0x04}, {1, 2, 0x10}, {0, 1, 0x14}};

inline constexpr unsigned ICNTL_NESTING = 4;  // the bits below make the lines edge-sensitive

inline bool is_pending(const InterruptSource& source) {
    if (!bit(cpu.imask, source.imask_bit)) return false;
    return bit(cpu.icntl, source.line) ? cpu.irq_latch[source.line]
                                       : cpu.irq_state[source.line] != 0;
}

// Nothing polls: this runs after whatever can make an interrupt pending.
inline void adsp2100_check_irqs() {
    using Sources = std::span<const InterruptSource>;
    const Sources sources = cpu.is_2105 ? Sources(SOURCES_2105) : Sources(SOURCES_2100);
    for (const InterruptSource& source : sources) {
        if (!is_pending(source)) continue;
        cpu.irq_latch[source.line] = false;
        adsp2100_pc_push(cpu.pc);
        adsp2100_status_push();
        cpu.pc = source.vector;

        const InterruptSource& highest_masked = bit(cpu.icntl, ICNTL_NESTING) ? source : sources[0];
        cpu.imask &= ~low_mask(highest_masked.imask_bit + 1);
        return;
    }
}

}  // namespace vesk::adsp2100
