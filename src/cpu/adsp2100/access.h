// The stacks of the ADSP-2100 family's program sequencer: program counter, loop counter, status
// and loops. A status that is popped may let an interrupt in.
#pragma once

#include <utility>

#include "cpu/adsp2100/state.h"

namespace vesk::adsp2100 {

inline void adsp2100_check_irqs();

// The banks swap only when the bit changes, so writing the same value twice leaves them alone; the
// comparison needs the old mstat.
inline void adsp2100_set_mstat(u32 value) {
    if (bit(value ^ cpu.mstat, ALTERNATE_BANK)) std::swap(cpu.regs, cpu.alt_regs);
    cpu.mstat = value & 0x7f;
}

inline void adsp2100_pc_push(u32 address) { cpu.pc_stack.push(address, cpu.sstat); }
inline u32 adsp2100_pc_pop() { return cpu.pc_stack.pop(cpu.sstat); }

inline void adsp2100_cntr_push() { cpu.cntr_stack.push(cpu.cntr, cpu.sstat); }
inline void adsp2100_cntr_pop() { cpu.cntr = cpu.cntr_stack.pop(cpu.sstat); }

inline void adsp2100_status_push() {
    cpu.status_stack.push(cpu.mstat | cpu.imask << 8 | cpu.astat << 16, cpu.sstat);
}

// Undoes the packing of adsp2100_status_push: 0x040201 gives mstat 0x01, imask 0x02 and astat
// 0x04. Interrupts are checked last, once the restored mask is in place.
inline void adsp2100_status_pop() {
    const u32 status = cpu.status_stack.pop(cpu.sstat);
    adsp2100_set_mstat(bits(status, 0, 8));
    cpu.imask = bits(status, 8, 8);
    cpu.astat = bits(status, 16, 8);
    adsp2100_check_irqs();
}

// Unpacks the top loop, so it must follow each change of the stack: 0x1234e means end address
// 0x1234 and condition 0xe.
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

}  // namespace vesk::adsp2100
